/*
 * Tests RuntimeFolderFiles on real temporary folders: the modes it makes, replacing and removing
 * files, refusing names outside its folder and planted links, passing over unusable runtime
 * folders for a mkdtemp folder, and removing that folder on destruction.
 */
#include "platform/linux/runtime_folder_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <cerrno>

namespace tolvane {
namespace {

mode_t modeOf(const QString& path) {
    struct stat facts {};
    // lstat reports a link's own mode, not its target's; a failed call leaves the zeroed struct,
    // so the result is 0.
    lstat(QFile::encodeName(path).constData(), &facts);
    return facts.st_mode & 0777;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // A marker unlike any contents the tests write, so a missing file fails the comparison
    // visibly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(RuntimeFolderFilesTest, WritesReplacesAndRemovesFilesInAPrivateFolder) {
    QTemporaryDir runtime;
    RuntimeFolderFiles files(runtime.path());
    const Result<QString> first = files.write("Currencies.htm", "first");
    ASSERT_TRUE(first.ok()) << first.error().description.toStdString();
    EXPECT_EQ(*first, runtime.filePath("tolvane/Currencies.htm"));
    // The folder made in the runtime folder and the file in it are closed to group and others.
    EXPECT_EQ(modeOf(runtime.filePath("tolvane")), 0700u);
    EXPECT_EQ(modeOf(*first), 0600u);
    // A second write to the same name truncates rather than appends, so only "2nd" remains.
    ASSERT_TRUE(files.write("Currencies.htm", "2nd").ok());
    EXPECT_EQ(contentsOf(*first), "2nd");

    EXPECT_TRUE(files.remove("Currencies.htm"));
    EXPECT_FALSE(QFileInfo::exists(*first));
    // Missing already: the removal did not succeed.
    EXPECT_FALSE(files.remove("Currencies.htm"));
    // A name holding a slash is refused with EINVAL before the folder is opened.
    const Result<QString> escape = files.write("../escape.htm", "x");
    ASSERT_FALSE(escape.ok());
    EXPECT_EQ(escape.error(), systemError(EINVAL));
}

TEST(RuntimeFolderFilesTest, ALinkPlantedInTheFilesPlaceIsNotFollowed) {
    QTemporaryDir runtime;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("victim");
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("precious");
    victim.close();
    // A valid private "tolvane" is prepared so that the link is met in the file's place rather
    // than as the folder; the chmod sets the mode mkpath leaves to the umask.
    ASSERT_TRUE(QDir().mkpath(runtime.filePath("tolvane")));
    ASSERT_EQ(chmod(QFile::encodeName(runtime.filePath("tolvane")).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(target, runtime.filePath("tolvane/Currencies.htm")));

    RuntimeFolderFiles files(runtime.path());
    const Result<QString> written = files.write("Currencies.htm", "page");
    ASSERT_FALSE(written.ok());
    // The number the user is shown is the system's, with its words.
    EXPECT_EQ(written.error(), systemError(ELOOP));
    EXPECT_EQ(contentsOf(target), "precious");
}

// Where the file went when the runtime folder could not be used: a folder of the process's own
// under the temporary directory.
bool wentToOwnFolder(const Result<QString>& written) {
    // The parent must be a "tolvane-" folder under the temporary directory with mode 0700, as
    // mkdtemp makes it.
    return written.ok() && written->startsWith(QDir::tempPath() + "/tolvane-") &&
           modeOf(QFileInfo(*written).absolutePath()) == 0700u;
}

TEST(RuntimeFolderFilesTest, AnUnusableRuntimeFolderIsPassedOverForAFolderOfItsOwn) {
    // A "tolvane" others may enter, and one that is a link to another folder.
    QTemporaryDir open;
    ASSERT_TRUE(QDir().mkpath(open.filePath("tolvane")));
    ASSERT_EQ(chmod(QFile::encodeName(open.filePath("tolvane")).constData(), 0777), 0);
    QTemporaryDir linked;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), linked.filePath("tolvane")));
    // A runtime folder anyone may write to, one that is no folder, one that is not there and a
    // relative one.
    QTemporaryDir shared;
    ASSERT_EQ(chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    QTemporaryDir holder;
    QFile notAFolder(holder.filePath("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();

    // Each one fails a different check: open's "tolvane" has group and other bits, linked's is
    // refused by O_NOFOLLOW, shared is writable by others, the file is no folder, missing fails
    // stat, relative fails the absolute-path test.
    for (const QString& runtime : {open.path(), linked.path(), shared.path(), notAFolder.fileName(),
                                   holder.filePath("missing"), QStringLiteral("relative/run")}) {
        RuntimeFolderFiles files(runtime);
        const Result<QString> written = files.write("Currencies.htm", "page");
        ASSERT_TRUE(written.ok()) << runtime.toStdString() << ": "
                                  << written.error().description.toStdString();
        EXPECT_TRUE(wentToOwnFolder(written))
            << runtime.toStdString() << ": " << written->toStdString();
        EXPECT_EQ(contentsOf(*written), "page");
        EXPECT_TRUE(files.remove("Currencies.htm"));
    }
    // Nothing reached a runtime folder or the link's target; shared got no "tolvane" since its
    // check fails before mkdir, and no relative folder appeared in the working directory.
    EXPECT_FALSE(QFileInfo::exists(open.filePath("tolvane/Currencies.htm")));
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath("Currencies.htm")));
    EXPECT_FALSE(QFileInfo::exists(shared.filePath("tolvane")));
    EXPECT_FALSE(QFileInfo::exists("relative"));
}

TEST(RuntimeFolderFilesTest, WithoutARuntimeFolderAFolderOfItsOwnIsMadeAndRemoved) {
    QString folder;
    {
        RuntimeFolderFiles files{QString()};
        const Result<QString> written = files.write("Currencies.htm", "page");
        ASSERT_TRUE(written.ok());
        folder = QFileInfo(*written).absolutePath();
        EXPECT_TRUE(folder.startsWith(QDir::tempPath() + "/tolvane-"));
        EXPECT_EQ(modeOf(folder), 0700u);
    }
    // Destroying the object removed its own temporary folder with the file still in it.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace
}  // namespace tolvane
