/*
 * Tests programFilesIn and LinuxAppInfo::dataFolder against an installed-style tree in a temporary
 * folder. XDG_DATA_HOME points into that folder, so the user data folder lands there as well. One
 * test lays out both helper programs and checks companions, module folders and where the lists go.
 * The other shows that a non-executable file or a directory under the web program's name leaves
 * the tree not installed, so the program folder keeps the lists.
 */
#include "platform/linux/linux_app_info.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tolvane {
namespace {

// A folder tree as `cmake --install` leaves it, under a prefix of the test's own.
class InstalledTree : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(bin()));
        ASSERT_TRUE(QDir().mkpath(helperFolder()));
        // The old value is kept so TearDown can put it back for later tests. QStandardPaths reads
        // XDG_DATA_HOME for the generic data location.
        savedData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir_.filePath("data").toUtf8());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", savedData_); }

    QString bin() const { return dir_.filePath("prefix/bin"); }
    QString helperFolder() const {
        // cleanPath removes any ".." the folder name carries, so the expected paths compare with
        // ProgramFiles' results as plain text.
        return QDir::cleanPath(QDir(bin()).filePath(QStringLiteral(TOLVANE_HELPER_FOLDER)));
    }
    QString moduleFolder() const {
        return QDir::cleanPath(QDir(bin()).filePath(QStringLiteral(TOLVANE_MODULE_FOLDER)));
    }
    QString lock() const { return dir_.filePath("run/tolvane.lock"); }
    static void putProgram(const QString& path, bool executable = true) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        // Only the owner execute bit is added, which is enough for QFileInfo::isExecutable when
        // the test runs as that owner.
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
    }

    QTemporaryDir dir_;
    QByteArray savedData_;
};

TEST_F(InstalledTree, TheInstalledProgramFindsItsOwnFoldersAndKeepsListsInTheDataFolder) {
    putProgram(helperFolder() + "/tolvane-web");
    putProgram(helperFolder() + "/tolvane-splash");
    const ProgramFiles files = programFilesIn(bin());
    ASSERT_TRUE(files.installed());
    EXPECT_EQ(files.companionProgram("tolvane-web"), helperFolder() + "/tolvane-web");
    EXPECT_EQ(files.companionProgram("tolvane-splash"), helperFolder() + "/tolvane-splash");
    // Modules are looked for in the program folder first, then in the installed module folder.
    EXPECT_EQ(files.moduleFolders(), QStringList({bin(), moduleFolder()}));

    // The prefix is writable here, as it is for root or under the home folder: still not there.
    LinuxAppInfo app(lock(), files);
    // The "data" folder is XDG_DATA_HOME here, so an installed program keeps its lists in
    // "tolvane" under it.
    EXPECT_EQ(app.dataFolder(), dir_.filePath("data/tolvane"));
    EXPECT_TRUE(QFileInfo(dir_.filePath("data/tolvane")).isDir());
}

TEST_F(InstalledTree, OnlyAnExecutableFileCountsAsTheWebWindowsProgram) {
    putProgram(helperFolder() + "/tolvane-web", false);
    EXPECT_FALSE(programFilesIn(bin()).installed());
    QFile::remove(helperFolder() + "/tolvane-web");
    // A directory under the program's name fails the isFile check, just as the non-executable file
    // did.
    ASSERT_TRUE(QDir().mkpath(helperFolder() + "/tolvane-web"));
    EXPECT_FALSE(programFilesIn(bin()).installed());

    // Not installed, a writable program folder keeps the lists.
    LinuxAppInfo app(lock(), programFilesIn(bin()));
    // The tree is not installed and bin is writable, so the lists stay in the program folder
    // itself.
    EXPECT_EQ(app.dataFolder(), bin());
}

}  // namespace
}  // namespace tolvane
