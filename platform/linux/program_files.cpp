/*
 * Resolves the helper and module folders once, against the program's folder, and decides at
 * construction whether the program runs from an installation; the companion lookup, the module
 * folders and the list folder then follow from those paths and that flag.
 */
#include "platform/linux/program_files.h"

#include <QDir>

namespace tolvane {

ProgramFiles::ProgramFiles(const QString& programFolder, const QString& helperFolder,
                           const QString& moduleFolder, IsProgram isProgram)
    : programFolder_(QDir::cleanPath(programFolder)),
      helperFolder_(QDir::cleanPath(QDir(programFolder_).filePath(helperFolder))),
      moduleFolder_(QDir::cleanPath(QDir(programFolder_).filePath(moduleFolder))),
      isProgram_(std::move(isProgram)) {
    const QString web = kWebProgramName.toString();
    // The web program beside the executable outweighs one in the helper folder: /opt/t/bin with
    // both copies counts as not installed.
    installed_ = !isProgram_(programFolder_ + u'/' + web) && isProgram_(helperFolder_ + u'/' + web);
}

QString ProgramFiles::companionProgram(const QString& name) const {
    QString beside = programFolder_ + u'/' + name;
    if (isProgram_(beside))
        return beside;
    QString helper = helperFolder_ + u'/' + name;
    if (isProgram_(helper))
        return helper;
    return beside;
}

QStringList ProgramFiles::moduleFolders() const {
    QStringList folders{programFolder_};
    // Where both settings resolve to the same folder, it is listed once.
    if (moduleFolder_ != programFolder_)
        folders.append(moduleFolder_);
    return folders;
}

QString ProgramFiles::listFolder(bool programFolderWritable, const QString& userDataFolder) const {
    if (!installed_ && programFolderWritable)
        return programFolder_;
    return userDataFolder + QStringLiteral("/tolvane");
}

}  // namespace tolvane
