#include "protocol/splash_messages.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Kind = SplashMessage::Kind;

TEST(SplashMessage, EveryMessageReadsBackAsWritten) {
    const SplashMessage messages[] = {
        {Kind::Raise, {}},
        {Kind::Raised, {}},
        {Kind::Open, QStringLiteral("http:\\\\127.0.0.1:52731")},
        // Blanks and Hebrew in a target travel whole.
        {Kind::Open, QStringLiteral("http://example.org/צור קשר.html")},
    };
    for (const SplashMessage& message : messages) {
        const QByteArray line = message.line();
        ASSERT_TRUE(line.endsWith('\n'));
        EXPECT_EQ(SplashMessage::parse(line.chopped(1)), message) << line.constData();
    }
}

TEST(SplashMessage, NothingElseIsAMessage) {
    for (const char* line : {"", "open", "open ", "raise now", "Raise", "shown About", " raise"})
        EXPECT_FALSE(SplashMessage::parse(line)) << line;
    // A target that would break the line, or say nothing, is not sent at all.
    EXPECT_TRUE(SplashMessage({Kind::Open, QStringLiteral("a\nraise")}).line().isEmpty());
    EXPECT_TRUE(SplashMessage({Kind::Open, QStringLiteral("a\rb")}).line().isEmpty());
    EXPECT_TRUE(SplashMessage({Kind::Open, {}}).line().isEmpty());
}

}  // namespace
}  // namespace tolvane
