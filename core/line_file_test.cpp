/*
 * Checks the line-file layer: the Windows-1255 code page, the splitting and joining of lines, the
 * UTF-8 fallback behind a byte-order mark, and reading and writing real files. kHebrew is the code
 * page for every call. The file tests tell a missing file apart from an unreadable one, because a
 * caller that sees "missing" may write a fresh file over the path.
 */
#include "core/line_file.h"

#include "core/windows_1255.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tolvane {
namespace {

const Windows1255 kHebrew;

// "קיצור" as the Hebrew Windows code page writes it.
const QByteArray kShortcutBytes = QByteArrayLiteral("\xF7\xE9\xF6\xE5\xF8");
const QString kShortcut = QStringLiteral("קיצור");

// All 256 bytes are decoded, one character per byte, and encoded back to the same bytes, so no two
// bytes share a character.
TEST(Windows1255Test, HebrewAndEveryOtherByteReadAndWriteBackUnchanged) {
    EXPECT_EQ(kHebrew.toUnicode(kShortcutBytes), kShortcut);
    EXPECT_EQ(kHebrew.toUnicode("\xA4\x80\xE0\xFA"), QStringLiteral("₪€את"));

    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.append(char(b));
    const QString text = kHebrew.toUnicode(everyByte);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(kHebrew.fromUnicode(text), everyByte);
}

// Text the code page lacks gives nullopt rather than a substitute character. encodeLines depends
// on that to switch the whole file to UTF-8.
TEST(Windows1255Test, TextOutsideTheCodePageIsRefusedNotGuessed) {
    EXPECT_EQ(kHebrew.fromUnicode(QStringLiteral("Привет")), std::nullopt);
    EXPECT_EQ(kHebrew.fromUnicode(QStringLiteral("a😀")), std::nullopt);
    EXPECT_EQ(kHebrew.fromUnicode(QStringLiteral("ĀB")), std::nullopt);
    // Beside the code page's own characters: U+0080 (its byte is the euro sign's) and past the
    // last of them.
    EXPECT_EQ(kHebrew.fromUnicode(QString(QChar(0x80))), std::nullopt);
    EXPECT_EQ(kHebrew.fromUnicode(QString(QChar(0x2123))), std::nullopt);
    EXPECT_EQ(kHebrew.fromUnicode(QString(QChar(0xFFFF))), std::nullopt);
    // Empty text is held, as empty bytes, not refused.
    EXPECT_EQ(kHebrew.fromUnicode(QString()), QByteArray());
}

TEST(LineCodingTest, EveryLineEndFormEndsALine) {
    const QStringList expected = {"a", "b", "c"};
    EXPECT_EQ(decodeLines("a\r\nb\r\nc\r\n", kHebrew), expected);
    EXPECT_EQ(decodeLines("a\rb\rc\r", kHebrew), expected);
    EXPECT_EQ(decodeLines("a\nb\nc\n", kHebrew), expected);
    EXPECT_EQ(decodeLines("a\r\nb\nc", kHebrew), expected) << "the last line needs no ending";
    // Trace of "a\n\rb": the LF ends "a". The CR right after it has no LF behind it, so it ends an
    // empty line. "b" ends the text without an ending.
    EXPECT_EQ(decodeLines("a\n\rb", kHebrew), QStringList({"a", "", "b"}))
        << "LF then CR is two endings";
}

TEST(LineCodingTest, SpacesEmptyLinesAndHebrewAreKeptExactly) {
    const QByteArray bytes = "  Mail \r\n\r\n\t\r\n" + kShortcutBytes + "\r\n";
    EXPECT_EQ(decodeLines(bytes, kHebrew), QStringList({"  Mail ", "", "\t", kShortcut}));
    // No bytes give no lines, while a lone CR LF gives one empty line. The two stay apart as
    // encodeLines writes them.
    EXPECT_EQ(decodeLines("", kHebrew), QStringList());
    EXPECT_EQ(decodeLines("\r\n", kHebrew), QStringList({""}));
}

TEST(LineCodingTest, WritesCrLfAfterEveryLineAndNothingElse) {
    EXPECT_EQ(encodeLines({"n1", "t1", "n2", "t2"}, kHebrew), "n1\r\nt1\r\nn2\r\nt2\r\n");
    // An empty list writes no bytes at all, not a lone line ending.
    EXPECT_EQ(encodeLines({}, kHebrew), QByteArray());
    EXPECT_EQ(encodeLines({""}, kHebrew), "\r\n");
    EXPECT_EQ(encodeLines({kShortcut, "C:\\a b\\x.exe"}, kHebrew),
              kShortcutBytes + "\r\nC:\\a b\\x.exe\r\n");
}

// One line the code page cannot hold sends every line to UTF-8, the Hebrew one too, behind the
// mark.
TEST(LineCodingTest, TextTheCodePageCannotHoldGoesToUtf8AndReadsBack) {
    const QStringList lines = {kShortcut, QStringLiteral("/home/u/Документы/отчёт.odt"),
                               QStringLiteral("😀")};
    const QByteArray bytes = encodeLines(lines, kHebrew);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // No character was replaced by a question mark.
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_EQ(decodeLines(bytes, kHebrew), lines);
}

// Each list must read back as written. The first list's code-page bytes begin with the mark, so it
// is written as UTF-8 instead. When a text beginning with U+FEFF is written as UTF-8, the decoder
// drops only one mark and keeps the next as the first line's character.
TEST(LineCodingTest, AListThatBeginsLikeTheUtf8MarkReadsBackAsWritten) {
    // "ן»¿" is EF BB BF in the code page, the very bytes of the mark.
    for (const QStringList& lines :
         {QStringList{QStringLiteral("ן»¿ שם"), QStringLiteral("/usr/bin/x")},
          QStringList{QStringLiteral("\uFEFFhidden mark"), QStringLiteral("Мир")},
          QStringList{QStringLiteral("\uFEFF")}}) {
        const QByteArray bytes = encodeLines(lines, kHebrew);
        EXPECT_EQ(decodeLines(bytes, kHebrew), lines) << lines.first().toStdString();
    }
    // Not at the start, the same text stays in the code page.
    EXPECT_EQ(encodeLines({"a", QStringLiteral("ן»¿")}, kHebrew), "a\r\n\xEF\xBB\xBF\r\n");
}

// Every file test works on the one file SC.Dat in a fresh temporary folder.
class LineFileTest : public testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("SC.Dat")) const {
        return folder.filePath(name);
    }
    QByteArray contents() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    void put(const QByteArray& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder;
};

TEST_F(LineFileTest, MissingUnreadableAndReadAreTold) {
    const Result<QStringList> missing = readLineFile(path(), kHebrew);
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(isMissingFile(missing.error()));

    // A folder under the file's name exists. The read then fails as unreadable with Qt's words,
    // never as missing.
    ASSERT_TRUE(QDir(folder.path()).mkdir("SC.Dat"));
    const Result<QStringList> folderRead = readLineFile(path(), kHebrew);
    ASSERT_FALSE(folderRead.ok());
    EXPECT_FALSE(isMissingFile(folderRead.error()));
    EXPECT_FALSE(folderRead.error().description.isEmpty());
    ASSERT_TRUE(QDir(folder.path()).rmdir("SC.Dat"));

    put("x\r\ny\r\n");
    const Result<QStringList> read = readLineFile(path(), kHebrew);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, QStringList({"x", "y"}));
}

TEST_F(LineFileTest, ALinkToNothingIsUnreadableNotMissing) {
    // Taken for a first start, the link would be written over with an empty list.
    ASSERT_TRUE(QFile::link(folder.filePath("gone"), path()));
    const Result<QStringList> read = readLineFile(path(), kHebrew);
    ASSERT_FALSE(read.ok());
    EXPECT_FALSE(isMissingFile(read.error()));
}

TEST_F(LineFileTest, WritingReplacesTheFileButNeverAReadOnlyOne) {
    put("old\r\n");
    EXPECT_TRUE(writeLineFile(path(), {"new"}, kHebrew));
    EXPECT_EQ(contents(), "new\r\n");
    // An empty list replaces the file with an empty one.
    EXPECT_TRUE(writeLineFile(path(), {}, kHebrew));
    EXPECT_EQ(contents(), QByteArray());

    put("kept\r\n");
    // With every write bit cleared, the save is refused with EACCES before anything is written.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const Result<void> refused = writeLineFile(path(), {"lost"}, kHebrew);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), systemError(EACCES));
    EXPECT_EQ(contents(), "kept\r\n");
}

TEST(FileInFolderTest, OneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(fileInFolder("/", "SC.Dat"), "/SC.Dat");
    EXPECT_EQ(fileInFolder("/opt/tolvane", "SC.Dat"), "/opt/tolvane/SC.Dat");
    EXPECT_EQ(fileInFolder("/opt/tolvane/", "SC.Dat"), "/opt/tolvane/SC.Dat");
    // The folder already ends with a backslash, so no slash is added after it.
    EXPECT_EQ(fileInFolder("C:\\", "SC.Dat"), "C:\\SC.Dat");
    EXPECT_EQ(fileInFolder("/ab", "SC.Dat"), "/ab/SC.Dat") << "a short folder is no root";
}

}  // namespace
}  // namespace tolvane
