#include "platform/linux/splash_process.h"
#include "tests/support/file_lines.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace tolvane {
namespace {

// Stands in for the splash's program: says a link was clicked as it starts, answers as many
// requests to come forward as SPLASH_RAISES says, then closes on the next one unanswered, as a
// splash whose timer ran out meanwhile (or right after the last answer, with
// SPLASH_CLOSE_WHEN_ANSWERED); logs each line it is sent, and the end of its input.
constexpr char kProgram[] = R"(#!/bin/sh
echo "open http://site.test/cp/contact.html"
left="$SPLASH_RAISES"
while IFS= read -r line; do
    echo "$line" >> "$SPLASH_LOG"
    [ "$left" -eq 0 ] && exit 0
    left=$((left - 1))
    echo raised
    [ "$left" -eq 0 ] && [ -n "$SPLASH_CLOSE_WHEN_ANSWERED" ] && exit 0
done
echo eof >> "$SPLASH_LOG"
)";

class SplashProcessTest : public testing::Test {
protected:
    SplashProcessTest() {
        QFile program(path());
        program.open(QIODevice::WriteOnly);
        program.write(kProgram);
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("SPLASH_LOG", QFile::encodeName(log()));
        qputenv("SPLASH_RAISES", "1");
        qunsetenv("SPLASH_CLOSE_WHEN_ANSWERED");
    }

    QString path() const { return folder.filePath("tolvane-splash"); }
    QString log() const { return folder.filePath("log"); }
    QStringList logged() const { return fileLines(log()); }

    QTemporaryDir folder;
};

TEST_F(SplashProcessTest, WithoutItsProgramTheSplashIsLeftToTheCaller) {
    SplashProcess splash(folder.filePath("missing"));
    EXPECT_FALSE(splash.show());
    EXPECT_FALSE(splash.bringUp());
    EXPECT_EQ(splash.processId(), 0);
}

TEST_F(SplashProcessTest, LinksComeBackAndARequestMissedByAClosingSplashIsReported) {
    SplashProcess splash(path());
    QSignalSpy links(&splash, &SplashScreen::linkClicked);
    QSignalSpy missed(&splash, &SplashScreen::bringUpMissed);
    ASSERT_TRUE(splash.show());
    // Shown once only while it is up.
    const qint64 process = splash.processId();
    EXPECT_TRUE(splash.show());
    EXPECT_EQ(splash.processId(), process);
    ASSERT_TRUE(links.wait(5000));
    EXPECT_EQ(links.first().first().toString(), "http://site.test/cp/contact.html");

    // Answered: nothing more to do.
    EXPECT_TRUE(splash.bringUp());
    QTest::qWait(200);
    // The second comes as the splash closes: the About window is then wanted all the same.
    EXPECT_TRUE(splash.bringUp());
    ASSERT_TRUE(QTest::qWaitFor([&] { return splash.processId() == 0; }, 5000));
    EXPECT_EQ(missed.size(), 1);
    EXPECT_EQ(logged(), (QStringList{"raise", "raise"}));
    EXPECT_FALSE(splash.bringUp());
}

TEST_F(SplashProcessTest, AnAnsweredRequestLeavesNothingToDoAndTheSplashEndsWithTheProgram) {
    qputenv("SPLASH_CLOSE_WHEN_ANSWERED", "1");
    auto splash = std::make_unique<SplashProcess>(path());
    QSignalSpy missed(splash.get(), &SplashScreen::bringUpMissed);
    ASSERT_TRUE(splash->show());
    EXPECT_TRUE(splash->bringUp());
    ASSERT_TRUE(QTest::qWaitFor([&] { return splash->processId() == 0; }, 5000));
    EXPECT_EQ(missed.size(), 0);

    // Shown again, it is a new process; the tray program ends, and the splash with it.
    qunsetenv("SPLASH_CLOSE_WHEN_ANSWERED");
    ASSERT_TRUE(splash->show());
    EXPECT_NE(splash->processId(), 0);
    splash.reset();
    EXPECT_EQ(logged(), (QStringList{"raise", "eof"}));
}

}  // namespace
}  // namespace tolvane
