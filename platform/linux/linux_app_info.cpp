/*
 * Answers the program's questions about itself on Linux: its executable path, its data folder and
 * its icon. The data folder comes from ProgramFiles::listFolder, given whether the program folder
 * is writable and given the user's generic data location.
 */
#include "platform/linux/linux_app_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tolvane {

LinuxAppInfo::LinuxAppInfo(const QString& lockPath, ProgramFiles files)
    : lock_(lockPath), files_(std::move(files)) {}

QString LinuxAppInfo::programPath() const {
    return QCoreApplication::applicationFilePath();
}

QString LinuxAppInfo::dataFolder() const {
    QString folder =
        files_.listFolder(QFileInfo(files_.programFolder()).isWritable(),
                          QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // mkpath runs on every call and its result is ignored, so the folder is returned even if it
    // could not be made.
    QDir().mkpath(folder);
    return folder;
}

ProgramFiles programFilesIn(const QString& programFolder) {
    // The predicate decides what counts as a companion program: an existing regular file with
    // execute permission. A directory or a non-executable file of the right name does not count.
    return ProgramFiles(programFolder, QStringLiteral(TOLVANE_HELPER_FOLDER),
                        QStringLiteral(TOLVANE_MODULE_FOLDER), [](const QString& path) {
                            const QFileInfo info(path);
                            return info.isFile() && info.isExecutable();
                        });
}

QIcon LinuxAppInfo::icon() const {
    // The icon is loaded from the resource at the first request and then reused; the mutable
    // member lets this const method fill it.
    if (icon_.isNull())
        icon_ = QIcon(QStringLiteral(":/tolvane/tolvane.svg"));
    return icon_;
}

}  // namespace tolvane
