/*
 * Tests the web window host with a show callback that makes one visible Form on the first request
 * and returns that same form until it is destroyed, and a reply callback that collects each line.
 * The idle time is 50 ms, so the waits of 120 ms cover it more than twice.
 */
#include "web/web_window_host.h"

#include "ui/form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace tolvane {
namespace {

class WebWindowHostTest : public testing::Test {
protected:
    WebWindowHostTest()
        : host(
              [this](WebWindow window, const QString& host) -> Form* {
                  // Every request is recorded, repeated ones too.
                  asked.emplace_back(window, host);
                  if (!window_) {
                      window_ = new Form(QStringLiteral("Curr"));
                      window_->show();
                  }
                  return window_;
              },
              [this](const QByteArray& line) { replies.append(line); },
              std::chrono::milliseconds(50)) {}
    // window_ is null if a test already destroyed it, and deleting null does nothing.
    ~WebWindowHostTest() override { delete window_.data(); }

    void closeWindow() {
        window_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<Form> window_;
    std::vector<std::pair<WebWindow, QString>> asked;
    QList<QByteArray> replies;
    WebWindowHost host;
};

TEST_F(WebWindowHostTest, EachRequestIsShownAndAnsweredHoweverItArrives) {
    host.received("show Curr 127.0.0.1:5");
    EXPECT_TRUE(asked.empty());
    host.received("2731\nshow Tran -\nnonsense\n");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::make_pair(WebWindow::Curr, QStringLiteral("127.0.0.1:52731")));
    EXPECT_EQ(asked[1], std::make_pair(WebWindow::Tran, QString()));
    EXPECT_EQ(replies, (QList<QByteArray>{"shown Curr\n", "shown Tran\n"}));
}

TEST_F(WebWindowHostTest, SaysItIsIdleOnlyOnceNoWindowHasBeenOpenForAWhile) {
    host.received("show Curr -\n");
    // Open, it is never idle.
    QTest::qWait(120);
    EXPECT_FALSE(replies.contains("idle\n"));
    closeWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return replies.contains("idle\n"); }, 2000));
    EXPECT_EQ(replies, (QList<QByteArray>{"shown Curr\n", "closed Curr\n", "idle\n"}));

    // A window shown again before the time is up puts the idle time off.
    replies.clear();
    host.received("show Curr -\n");
    closeWindow();
    // This show stops the idle timer that the close above had started, before it can fire.
    host.received("show Curr -\n");
    QTest::qWait(120);
    EXPECT_FALSE(replies.contains("idle\n"));
}

TEST_F(WebWindowHostTest, AWindowDestroyedWithoutACloseCountsAsGone) {
    host.received("show Curr -\n");
    // Deleted without a close, so only the queued destroyed signal reports it, and it still yields
    // exactly one closed line.
    delete window_.data();
    EXPECT_TRUE(QTest::qWaitFor([this] { return replies.contains("idle\n"); }, 2000));
    EXPECT_EQ(replies.count("closed Curr\n"), 1);
}

TEST_F(WebWindowHostTest, EndsWhenTheTrayProgramStopsTalking) {
    QSignalSpy ended(&host, &WebWindowHost::ended);
    host.inputEnded();
    EXPECT_EQ(ended.size(), 1);
}

}  // namespace
}  // namespace tolvane
