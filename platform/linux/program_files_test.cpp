#include "platform/linux/program_files.h"

#include <gtest/gtest.h>

#include <QSet>

namespace tolvane {
namespace {

// The program files of a program in programFolder, on a disk where only the given programs are.
ProgramFiles filesOf(
    const QString& programFolder, const QStringList& programs,
    const QString& helperFolder = QStringLiteral("../libexec/tolvane"),
    const QString& moduleFolder = QStringLiteral("../lib/x86_64-linux-gnu/tolvane")) {
    const QSet<QString> present(programs.begin(), programs.end());
    return ProgramFiles(programFolder, helperFolder, moduleFolder,
                        [present](const QString& path) { return present.contains(path); });
}

TEST(ProgramFiles, AnInstallationFindsItsCompanionsInItsOwnFoldersWhereverItWasMoved) {
    for (const QString& prefix : {QStringLiteral("/usr"), QStringLiteral("/tmp/x y/prefix")}) {
        const ProgramFiles files = filesOf(
            prefix + "/bin",
            {prefix + "/libexec/tolvane/tolvane-web", prefix + "/libexec/tolvane/tolvane-splash"});
        EXPECT_TRUE(files.installed());
        EXPECT_EQ(files.companionProgram("tolvane-web"), prefix + "/libexec/tolvane/tolvane-web");
        EXPECT_EQ(files.companionProgram("tolvane-splash"),
                  prefix + "/libexec/tolvane/tolvane-splash");
        EXPECT_EQ(files.moduleFolders(),
                  QStringList({prefix + "/bin", prefix + "/lib/x86_64-linux-gnu/tolvane"}));
    }
    // Folders given whole, as a distribution may place them.
    const ProgramFiles placed = filesOf("/usr/bin", {"/usr/lib/tolvane/tolvane-web"},
                                        "/usr/lib/tolvane", "/usr/lib/tolvane");
    EXPECT_TRUE(placed.installed());
    EXPECT_EQ(placed.companionProgram("tolvane-web"), "/usr/lib/tolvane/tolvane-web");
    EXPECT_EQ(placed.moduleFolders(), QStringList({"/usr/bin", "/usr/lib/tolvane"}));
}

TEST(ProgramFiles, ABuildTreeOrACopiedFolderUsesWhatIsBesideTheProgram) {
    const QString build = QStringLiteral("/home/dev/tolvane/build");
    const ProgramFiles tree =
        filesOf(build + "/", {build + "/tolvane-web", build + "/tolvane-splash"});
    EXPECT_FALSE(tree.installed());
    EXPECT_EQ(tree.companionProgram("tolvane-web"), build + "/tolvane-web");
    EXPECT_EQ(tree.moduleFolders().first(), build);

    // A folder copied whole wins over an installation that happens to sit next to it.
    const ProgramFiles copied =
        filesOf("/opt/t/bin", {"/opt/t/bin/tolvane-web", "/opt/t/libexec/tolvane/tolvane-web"});
    EXPECT_FALSE(copied.installed());
    EXPECT_EQ(copied.companionProgram("tolvane-web"), "/opt/t/bin/tolvane-web");
}

TEST(ProgramFiles, AProgramWithoutItsCompanionsLooksNowhereElse) {
    // A lone copy of a program: the web windows' program is found neither beside it nor in an
    // installation's folder, and the path given is the first place looked in, never the folder
    // some other build left its programs in.
    const ProgramFiles lone = filesOf("/tmp/e2e/app", {"/home/dev/tolvane/build/tolvane-web"});
    EXPECT_FALSE(lone.installed());
    EXPECT_EQ(lone.companionProgram("tolvane-web"), "/tmp/e2e/app/tolvane-web");
    EXPECT_EQ(lone.moduleFolders(),
              QStringList({"/tmp/e2e/app", "/tmp/e2e/lib/x86_64-linux-gnu/tolvane"}));
    // Only the web windows' program tells an installation: a splash's program alone does not.
    EXPECT_FALSE(filesOf("/usr/bin", {"/usr/libexec/tolvane/tolvane-splash"}).installed());
}

TEST(ProgramFiles, ListsStayOutOfAnInstallationsFolderEvenWhereItCouldBeWritten) {
    const QString data = QStringLiteral("/home/u/.local/share");
    // Installed under the home folder, or run as root: the folder is writable, but not the place.
    const ProgramFiles installed =
        filesOf("/home/u/.local/bin", {"/home/u/.local/libexec/tolvane/tolvane-web"});
    EXPECT_EQ(installed.listFolder(true, data), data + "/tolvane");
    EXPECT_EQ(installed.listFolder(false, data), data + "/tolvane");

    // A build tree or a copied folder keeps them beside the program while it may write there.
    const ProgramFiles copied =
        filesOf("/media/stick/tolvane", {"/media/stick/tolvane/tolvane-web"});
    EXPECT_EQ(copied.listFolder(true, data), "/media/stick/tolvane");
    EXPECT_EQ(copied.listFolder(false, data), data + "/tolvane");
}

}  // namespace
}  // namespace tolvane
