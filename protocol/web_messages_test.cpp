/*
 * Checks that each kind of web message survives a write and a read. It also checks that hosts
 * which could break a line are replaced, that malformed lines are refused, and that lines cut up
 * by the pipe come out whole.
 */
#include "protocol/web_messages.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(WebMessagesTest, EveryMessageReadsBackAsItWasWritten) {
    const WebMessage messages[] = {
        {WebMessage::Kind::Show, WebWindow::Curr, QStringLiteral("127.0.0.1:52731")},
        {WebMessage::Kind::Show, WebWindow::WebBrowser, QString()},
        {WebMessage::Kind::Shown, WebWindow::Tran, QString()},
        {WebMessage::Kind::Closed, WebWindow::WebBrowser, QString()},
        {},
    };
    for (const WebMessage& message : messages) {
        QByteArray line = message.line();
        ASSERT_TRUE(line.endsWith('\n'));
        // parse takes a line without its end, as LineReader hands it on.
        line.chop(1);
        EXPECT_EQ(WebMessage::parse(line), message) << line.constData();
    }
    EXPECT_EQ(WebMessage{}.line(), "idle\n");
}

TEST(WebMessagesTest, AHostThatCouldSplitTheLineIsNotSent) {
    const WebMessage message{WebMessage::Kind::Show, WebWindow::Curr, QStringLiteral("a b\nshow")};
    EXPECT_EQ(message.line(), "show Curr -\n");
}

TEST(WebMessagesTest, LinesThatAreNoMessageAreRefused) {
    // "show Calc -" names no known window, and "show Curr  -" has a doubled blank.
    for (const char* line : {"", "show", "show Calc -", "show Curr", "shown Curr extra", "closed",
                             "idle now", "SHOW Curr -", "show Curr  -"})
        EXPECT_FALSE(WebMessage::parse(line)) << line;
}

TEST(WebMessagesTest, LinesArriveWholeHoweverThePipeCutsThem) {
    LineReader reader;
    // The second feed completes the first line and carries a whole second one, while "shown" waits
    // for the third.
    EXPECT_TRUE(reader.feed("show Cu").isEmpty());
    EXPECT_EQ(reader.feed("rr -\nidle\nshown"), (QList<QByteArray>{"show Curr -", "idle"}));
    EXPECT_EQ(reader.feed(" Tran\n"), QList<QByteArray>{"shown Tran"});
}

}  // namespace
}  // namespace tolvane
