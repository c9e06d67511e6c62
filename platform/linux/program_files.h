#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace tolvane {

// Where the program finds what it starts or loads (the web windows' program, the splash's
// program, the site's module) and where it keeps its list files.
//
// A build tree, or a folder copied whole, has those files beside the program and keeps the lists
// there too while it may write them. An installation has the programs in a folder of its own
// under libexec and the module in one under the library folder, both named relative to the
// program's folder so that an installed tree still works when moved whole, and keeps the lists
// in the user's data folder even where it could write its own (run as root, or installed under
// the home folder): an installed program's folder is no place for a user's data. Nothing is
// looked for where the program was built: an installed program finds only its own files.
class ProgramFiles {
public:
    // Whether a path names a program that may be started.
    using IsProgram = std::function<bool(const QString& path)>;

    // programFolder: the running executable's; helperFolder and moduleFolder: the
    // installation's folders of the programs it starts and of the module it loads, relative to
    // programFolder or absolute.
    ProgramFiles(const QString& programFolder, const QString& helperFolder,
                 const QString& moduleFolder, IsProgram isProgram);

    // The path of the named program: beside the program, else in the helper folder; beside the
    // program when neither has it, so that a failure to start names the first place looked in.
    QString companionProgram(const QString& name) const;
    // The folders the site's module is looked for in, first to last, each once: beside the
    // program, the module folder.
    QStringList moduleFolders() const;
    // Whether the program runs from an installation: the web windows' program is not beside it
    // but in the helper folder.
    bool installed() const { return installed_; }
    // Where the list files go: beside the program when it is not installed and its folder is
    // writable, otherwise "tolvane" in the user's data folder.
    QString listFolder(bool programFolderWritable, const QString& userDataFolder) const;

    QString programFolder() const { return programFolder_; }

private:
    QString programFolder_;
    QString helperFolder_;
    QString moduleFolder_;
    IsProgram isProgram_;
    bool installed_ = false;
};

// The file names of the web windows' program and of the splash's program.
inline constexpr QStringView kWebProgramName = u"tolvane-web";
inline constexpr QStringView kSplashProgramName = u"tolvane-splash";

}  // namespace tolvane
