/*
 * Checks writeFileAtomically in a fresh temporary folder. A write that fails, whether short or
 * refused from the first byte, must leave the old bytes and no staging file. A later save removes
 * its own file's leftovers only, even when the name holds wildcard characters. A symbolic link and
 * the file's permissions survive a save. Each test builds its files with put and compares the
 * folder's full listing through entries, so any stray file shows in the failure message.
 */
#include "core/atomic_file.h"

#include "tests/support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tolvane {
namespace {

// Each test gets its own QTemporaryDir, which is deleted with the fixture, so no leftover from one
// test reaches the next.
class AtomicFileTest : public testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("SC.Dat")) const {
        return folder.filePath(name);
    }
    static QByteArray contents(const QString& path) {
        QFile file(path);
        // An unreadable file gives a marker text rather than empty bytes, so a file that failed to
        // appear cannot pass for one saved empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    static void put(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        // A fatal assertion in this helper returns only from the helper, not from the test that
        // called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Every name in the folder, in order, one text so that a failure shows them.
    QString entries() const {
        // Hidden and system entries are listed too, so the dot-named staging files show, and
        // sorting by name keeps the expected text fixed.
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name)
            .join(u' ');
    }

    QTemporaryDir folder;
};

TEST_F(AtomicFileTest, AWriteTheDiskCannotTakeLeavesTheOldFileAndSaysSo) {
    put(path(), "old\r\n");
    // 64 KiB, far above the 4096-byte limit, so part of the write fits and the rest is refused.
    const QByteArray large(qsizetype{65536}, 'x');
    {
        // The first bytes go, the rest do not: a short write is a failed one too.
        const FileSizeLimit nearlyFull(4096);
        EXPECT_FALSE(writeFileAtomically(path(), large));
    }
    EXPECT_EQ(contents(path()), "old\r\n");
    // The failed save cancelled its staging file, so only the old file is listed.
    EXPECT_EQ(entries(), "SC.Dat") << "nothing of the new version stays";
    {
        // With a limit of 0 not even the first byte fits.
        const FileSizeLimit full(0);
        const Result<void> written = writeFileAtomically(path(), "new\r\n");
        ASSERT_FALSE(written.ok());
        EXPECT_NE(written.error().number, 0);
        EXPECT_FALSE(written.error().description.isEmpty()) << "the failure is told in words";
    }
    EXPECT_EQ(contents(path()), "old\r\n");
    EXPECT_EQ(entries(), "SC.Dat");

    // Each limit ended with its braces, so the same 64 KiB that failed before now fits.
    EXPECT_TRUE(writeFileAtomically(path(), large)) << "with room again";
    EXPECT_EQ(contents(path()), large);
}

TEST_F(AtomicFileTest, WhatAKilledSaveLeftGoesAtTheNextSaveAndNothingElseDoes) {
    put(path(), "old\r\n");
    // A new version renamed into place but not over the file, and one still being written
    // under a temporary name.
    put(path(".SC.Dat.tolvane-new"), "half");
    // The staging name followed by a dot and any suffix counts as a leftover, as the staging name
    // alone does.
    put(path(".SC.Dat.tolvane-new.AbC123"), "ha");
    // The user's own files, and another file's leftover, stay.
    put(path("SC.Dat.backup"), "mine");
    // This name begins with the staging name but not with the staging name plus a dot, so the
    // prefix test keeps it.
    put(path(".SC.Dat.tolvane-newer"), "mine too");
    put(path(".Timing.Dat.tolvane-new"), "the task list's");

    EXPECT_TRUE(writeFileAtomically(path(), "new\r\n"));
    EXPECT_EQ(contents(path()), "new\r\n");
    EXPECT_EQ(entries(), ".SC.Dat.tolvane-newer .Timing.Dat.tolvane-new SC.Dat SC.Dat.backup");
}

// Read as a pattern, ".[a]*.Dat.tolvane-new" would match ".a.Dat.tolvane-new" and
// ".abc.Dat.tolvane-new.XyZ987". Names are compared as plain text, so those stay.
TEST_F(AtomicFileTest, AFileNamedLikeAPatternClearsOnlyItsOwnLeftovers) {
    const QString odd = path("[a]*.Dat");
    put(odd, "old");
    put(path(".[a]*.Dat.tolvane-new"), "half");
    put(path(".[a]*.Dat.tolvane-new.XyZ987"), "ha");
    // Another file's leftovers, which the name read as a pattern would match.
    put(path(".a.Dat.tolvane-new"), "a's");
    put(path(".abc.Dat.tolvane-new.XyZ987"), "abc's");
    // A leftover of another file whose own name holds a star stays too.
    put(path(".SC.Dat.tolvane-new.*"), "SC.Dat's");

    EXPECT_TRUE(writeFileAtomically(odd, "new"));
    EXPECT_EQ(contents(odd), "new");
    EXPECT_EQ(entries(),
              ".SC.Dat.tolvane-new.* .a.Dat.tolvane-new .abc.Dat.tolvane-new.XyZ987 [a]*.Dat");
}

TEST_F(AtomicFileTest, ALinkStaysALinkAndTheFileKeepsItsPermissions) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("real"));
    const QString real = path("real/SC.Dat");
    put(real, "old\r\n");
    // Owner read and write plus group read, and nothing for others.
    const auto ownerAndGroupRead = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QFile::setPermissions(real, ownerAndGroupRead);
    // path() becomes a symbolic link to real/SC.Dat. The save replaces the target, so the link
    // itself is never renamed over.
    ASSERT_TRUE(QFile::link(real, path()));

    EXPECT_TRUE(writeFileAtomically(path(), "new\r\n"));
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(contents(real), "new\r\n");
    // The user bits report the running user's own access, so they are masked off before the bits
    // set above are compared.
    EXPECT_EQ(QFile::permissions(real) & ~(QFile::ReadUser | QFile::WriteUser), ownerAndGroupRead);
    // The staging file was made beside the real file, and after the rename nothing of it is left
    // there.
    EXPECT_EQ(QDir(folder.filePath("real")).entryList(QDir::Files | QDir::Hidden).join(u' '),
              "SC.Dat");

    // The folder "new" does not exist yet. The save must create it before staging in it.
    EXPECT_TRUE(writeFileAtomically(path("new/Timing.Dat"), "made\r\n"))
        << "a missing folder is made";
    EXPECT_EQ(contents(path("new/Timing.Dat")), "made\r\n");
}

}  // namespace
}  // namespace tolvane
