#include "platform/linux/web_process.h"
#include "tests/support/file_lines.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

namespace tolvane {
namespace {

// Stands in for the web windows' program: logs each line it is sent and answers as the site
// host it is given says: "die" ends it unanswered, "idle-after" and "idle-first" make it say
// that it is idle after or before answering, "shown-die" and "closed-die" end it once it has
// shown the window, or shown and closed it.
constexpr char kProgram[] = R"(#!/bin/sh
while IFS= read -r line; do
    echo "$line" >> "$WEB_LOG"
    set -- $line
    case "$3" in
        die) exit 1 ;;
        idle-first) echo idle; echo "shown $2" ;;
        idle-after) echo "shown $2"; echo idle ;;
        shown-die) echo "shown $2"; sleep 0.3; exit 1 ;;
        closed-die) echo "shown $2"; echo "closed $2"; sleep 0.3; exit 1 ;;
        *) echo "shown $2" ;;
    esac
done
echo eof >> "$WEB_LOG"
)";

// Keeps every message box it is asked to show.
class Messages : public MessageBoxes {
public:
    Answer show(const QString& text, Buttons, Icon, const QString& title) override {
        shown.append(title + ": " + text);
        return Answer::Ok;
    }
    QStringList shown;
};

// While it lives, this process can open no more files: a pipe cannot be made, as when the
// tray program has used up its descriptors.
class NoMoreFiles {
public:
    NoMoreFiles() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        const rlimit none{static_cast<rlim_t>(lowestFree), saved_.rlim_max};
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoMoreFiles() { setrlimit(RLIMIT_NOFILE, &saved_); }
    NoMoreFiles(const NoMoreFiles&) = delete;
    NoMoreFiles& operator=(const NoMoreFiles&) = delete;

private:
    rlimit saved_{};
};

constexpr char kNotOpened[] = "Tolvane: לא ניתן היה לפתוח את החלון \"המרת מטבעות\".";

class WebProcessTest : public testing::Test {
protected:
    WebProcessTest() {
        const QString path = folder.filePath("tolvane-web");
        QFile program(path);
        program.open(QIODevice::WriteOnly);
        program.write(kProgram);
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("WEB_LOG", QFile::encodeName(log()));
        web = make(path);
    }

    std::unique_ptr<WebProcess> make(const QString& program) {
        return std::make_unique<WebProcess>(
            program, [this] { return host; }, messages, QStringLiteral("Tolvane"),
            std::chrono::milliseconds(100));
    }
    bool waitForMessages(qsizetype count) {
        return QTest::qWaitFor([&] { return messages.shown.size() >= count; }, 5000);
    }

    QString log() const { return folder.filePath("log"); }
    QStringList logged() const { return fileLines(log()); }
    bool waitForLog(qsizetype lines) {
        return QTest::qWaitFor([&] { return logged().size() >= lines; }, 5000);
    }

    QTemporaryDir folder;
    QString host = QStringLiteral("127.0.0.1:52731");
    Messages messages;
    std::unique_ptr<WebProcess> web;
};

TEST_F(WebProcessTest, RequestsMadeWhileTheProcessStartsAllReachOneProcess) {
    web->show(WebWindow::Curr);
    const qint64 process = web->processId();
    host.clear();
    web->show(WebWindow::Curr);
    ASSERT_TRUE(waitForLog(2));
    EXPECT_EQ(logged(), (QStringList{"show Curr 127.0.0.1:52731", "show Curr -"}));
    EXPECT_EQ(web->processId(), process);
}

TEST_F(WebProcessTest, AnIdleProcessIsLetGoAndTheNextRequestStartsAnother) {
    host = QStringLiteral("idle-after");
    web->show(WebWindow::Curr);
    // Let go: its input is closed, so it ends by itself.
    ASSERT_TRUE(waitForLog(2));
    EXPECT_EQ(logged().last(), "eof");
    EXPECT_EQ(web->processId(), 0);

    host = QStringLiteral("127.0.0.1:52731");
    web->show(WebWindow::Curr);
    EXPECT_NE(web->processId(), 0);
    ASSERT_TRUE(waitForLog(3));
    EXPECT_EQ(logged().last(), "show Curr 127.0.0.1:52731");
}

TEST_F(WebProcessTest, IdleIsIgnoredWhileARequestIsOnItsWay) {
    host = QStringLiteral("idle-first");
    web->show(WebWindow::Curr);
    const qint64 process = web->processId();
    ASSERT_TRUE(waitForLog(1));
    // The answer after the idle line has been read, and the process is still there.
    host = QStringLiteral("127.0.0.1:52731");
    web->show(WebWindow::Curr);
    ASSERT_TRUE(waitForLog(2));
    EXPECT_EQ(web->processId(), process);
    EXPECT_EQ(logged(), (QStringList{"show Curr idle-first", "show Curr 127.0.0.1:52731"}));
}

TEST_F(WebProcessTest, ARequestLostWithItsProcessIsSentOnceMoreToANewOneThenTheUserIsTold) {
    host = QStringLiteral("die");
    web->show(WebWindow::Curr);
    ASSERT_TRUE(waitForLog(2));
    ASSERT_TRUE(waitForMessages(1));
    // The second process died on it too: it is not tried a third time.
    EXPECT_EQ(logged(), (QStringList{"show Curr die", "show Curr die"}));
    EXPECT_EQ(messages.shown, QStringList{kNotOpened});
    EXPECT_EQ(web->processId(), 0);
}

TEST_F(WebProcessTest, AProcessThatCannotStartAtOnceNeverCrashesTheTrayProgram) {
#ifdef TOLVANE_SANITIZED
    // Their checks of memory need descriptors of their own, and report every access without.
    GTEST_SKIP() << "the sanitizers cannot run without file descriptors";
#endif
    // Gone at once and back by the time it is tried again: the window opens, nothing is said.
    {
        NoMoreFiles limit;
        web->show(WebWindow::Curr);
        EXPECT_EQ(web->processId(), 0);
    }
    ASSERT_TRUE(waitForLog(1));
    EXPECT_EQ(logged(), QStringList{"show Curr 127.0.0.1:52731"});
    EXPECT_TRUE(messages.shown.isEmpty());
    web.reset();

    // Still gone when tried again: the user is told, and the next choice starts afresh.
    web = make(folder.filePath("tolvane-web"));
    {
        NoMoreFiles limit;
        web->show(WebWindow::Curr);
        ASSERT_TRUE(waitForMessages(1));
    }
    EXPECT_TRUE(messages.shown.first().startsWith(kNotOpened));
    web->show(WebWindow::Curr);
    // The first process's line, its end, then this one's.
    ASSERT_TRUE(waitForLog(3));
    EXPECT_EQ(logged().last(), "show Curr 127.0.0.1:52731");
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(WebProcessTest, AProgramThatIsNotThereIsTriedTwiceThenTheUserIsTold) {
    web = make(folder.filePath("no-such-program"));
    web->show(WebWindow::Curr);
    ASSERT_TRUE(waitForMessages(1));
    QTest::qWait(300);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith(kNotOpened));
    // Why, in the system's words, on a line of its own.
    EXPECT_TRUE(messages.shown.first().contains('\n'));
}

TEST_F(WebProcessTest, AProcessThatEndsWithItsWindowsOpenIsToldOfOnce) {
    QSignalSpy gone(web.get(), &WebProcess::processGone);
    host = QStringLiteral("shown-die");
    web->show(WebWindow::Tran);
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(messages.shown, QStringList{"Tolvane: החלון \"תרגומי מילים\" נסגר בשל תקלה. אפשר "
                                          "לפתוח אותו שוב מהתפריט."});
    EXPECT_EQ(gone.size(), 1);

    // One whose window the user had closed ends unremarked.
    host = QStringLiteral("closed-die");
    web->show(WebWindow::Tran);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.size() == 2; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(WebProcessTest, TheProcessEndsWithTheTrayProgram) {
    web->show(WebWindow::Tran);
    ASSERT_TRUE(waitForLog(1));
    web.reset();
    EXPECT_EQ(logged(), (QStringList{"show Tran 127.0.0.1:52731", "eof"}));
}

}  // namespace
}  // namespace tolvane
