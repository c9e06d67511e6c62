/*
 * Checks how target texts become desktop actions through resolveOpenTarget, and how typed
 * addresses become web-view addresses through navigationUrl. The fixture stands in for the file
 * system with a map of PathFacts and records every path probed. That record shows whether a target
 * was looked up as a file before being read as a host, and that nothing is probed for an empty
 * target.
 */
#include "core/open_target.h"

#include <gtest/gtest.h>

#include <map>

namespace tolvane {
namespace {

using Kind = OpenAction::Kind;

class OpenTargetTest : public testing::Test {
protected:
    OpenAction resolve(const QString& target) {
        // Each probed path is recorded in order. A path missing from the map gives default
        // PathFacts, which read as not existing.
        return resolveOpenTarget(target, [this](const QString& path) {
            probed.append(path);
            const auto it = files.find(path);
            return it == files.end() ? PathFacts{} : it->second;
        });
    }

    // Facts in field order exists, isDir, isExecutable. "/home/u/bin" is a folder that can be
    // entered, so it opens rather than starts.
    std::map<QString, PathFacts> files{
        {"/usr/bin/gedit", {true, false, true}},
        {"/home/u/My Documents/מכתב.odt", {true, false, false}},
        {"/home/u/bin", {true, true, true}},
        {"notes.txt", {true, false, false}},
    };
    QStringList probed;
};

TEST_F(OpenTargetTest, AnEmptyTargetOpensNothing) {
    EXPECT_EQ(resolve("").kind, Kind::Nothing);
    EXPECT_TRUE(probed.isEmpty());
}

TEST_F(OpenTargetTest, LocalFilesStartOrOpenAsTheyAre) {
    EXPECT_EQ(resolve("/usr/bin/gedit"), (OpenAction{Kind::Start, "/usr/bin/gedit", {}}));
    EXPECT_EQ(resolve("/home/u/My Documents/מכתב.odt"),
              (OpenAction{Kind::OpenFile, "/home/u/My Documents/מכתב.odt", {}}));
    // A folder opens in the file manager even though it can be entered.
    EXPECT_EQ(resolve("/home/u/bin").kind, Kind::OpenFile);
    // The path is passed on unchanged, spaces and all, without added quotes.
    EXPECT_EQ(probed.at(1), "/home/u/My Documents/מכתב.odt");
    // An existing file whose name looks like a host is still the file.
    EXPECT_EQ(resolve("notes.txt").kind, Kind::OpenFile);
}

TEST_F(OpenTargetTest, WindowsStyleAddressesOpenAsWebAddresses) {
    EXPECT_EQ(resolve("http:\\\\www.example.co.il").url, QUrl("http://www.example.co.il"));
    EXPECT_EQ(resolve("http:\\\\www.example.co.il\\cp\\a.html").url,
              QUrl("http://www.example.co.il/cp/a.html"));
    EXPECT_EQ(resolve("www.example.co.il/cp/support.html").url,
              QUrl("http://www.example.co.il/cp/support.html"));
    // "localhost.test:" is not taken as a scheme because a digit follows the colon, so this reads
    // as a host with a port.
    EXPECT_EQ(resolve("localhost.test:8080/x").url, QUrl("http://localhost.test:8080/x"));
    EXPECT_EQ(resolve("https://example.com/a b").kind, Kind::OpenUrl);
    // mailto is not a web scheme and its rest does not begin with two backslashes, so the text
    // goes to QUrl unchanged.
    EXPECT_EQ(resolve("mailto:someone@example.com").url, QUrl("mailto:someone@example.com"));
}

TEST_F(OpenTargetTest, WhatIsNeitherAFileNorAnAddressOpensNothing) {
    // "C" is a single letter, too short for a scheme. The text names no known file and has no
    // dotted host, so nothing happens.
    EXPECT_EQ(resolve("C:\\Mail.exe").kind, Kind::Nothing);
    EXPECT_EQ(resolve("/no/such/program").kind, Kind::Nothing);
    EXPECT_EQ(resolve("just words").kind, Kind::Nothing);
    EXPECT_EQ(resolve("rm -rf ~; echo").kind, Kind::Nothing);
}

TEST(NavigationUrlTest, AddressesReadAsTheOldBrowserControlReadThem) {
    EXPECT_EQ(navigationUrl("http:\\\\127.0.0.1:52731"), QUrl("http://127.0.0.1:52731"));
    EXPECT_EQ(navigationUrl("http:\\\\www.example.co.il\\cp\\a.html"),
              QUrl("http://www.example.co.il/cp/a.html"));
    EXPECT_EQ(navigationUrl("www.example.co.il"), QUrl("http://www.example.co.il"));
    // A scheme must begin with a letter, so the leading digit keeps this from being read as one.
    EXPECT_EQ(navigationUrl("127.0.0.1:8080/x"), QUrl("http://127.0.0.1:8080/x"));
    // Text that begins with a slash is an absolute local path and becomes a file address.
    EXPECT_EQ(navigationUrl("/run/user/1000/tolvane/Currencies.htm"),
              QUrl("file:///run/user/1000/tolvane/Currencies.htm"));
    EXPECT_EQ(navigationUrl("about:blank"), QUrl("about:blank"));
    EXPECT_EQ(navigationUrl("https://example.com/a?q=1"), QUrl("https://example.com/a?q=1"));
    // The text is trimmed first, and text that is then empty gives the blank page.
    EXPECT_EQ(navigationUrl("  "), QUrl("about:blank"));
}

TEST(NavigationUrlTest, ABackslashInAWebAddressesPathIsASlashButTheQueryStaysAsTyped) {
    EXPECT_EQ(navigationUrl("http://127.0.0.1:8080\\x\\y"), QUrl("http://127.0.0.1:8080/x/y"));
    // Web schemes are matched regardless of case, and QUrl lowers the scheme.
    EXPECT_EQ(navigationUrl("HTTPS:\\\\host\\x"), QUrl("https://host/x"));
    // Slashes replace backslashes only up to the first question mark or hash sign. The query and
    // fragment keep their backslashes.
    const QUrl query = navigationUrl("http:\\\\host\\x\\y?q=a\\b#c\\d");
    EXPECT_EQ(query.path(), "/x/y");
    EXPECT_EQ(query.query(QUrl::FullyDecoded), "q=a\\b");
    EXPECT_EQ(query.fragment(QUrl::FullyDecoded), "c\\d");
    const QUrl bare = navigationUrl("127.0.0.1:8080\\x?q=a\\b");
    EXPECT_EQ(bare.adjusted(QUrl::RemoveQuery), QUrl("http://127.0.0.1:8080/x"));
    EXPECT_EQ(bare.query(QUrl::FullyDecoded), "q=a\\b");
    // Other schemes are left alone.
    EXPECT_EQ(navigationUrl("about:blank\\x"), QUrl("about:blank\\x"));
    // The shortcut launcher reads them the same way.
    OpenAction action =
        resolveOpenTarget("http://host.test\\x?q=a\\b", [](const QString&) { return PathFacts{}; });
    EXPECT_EQ(action.url.adjusted(QUrl::RemoveQuery), QUrl("http://host.test/x"));
    EXPECT_EQ(action.url.query(QUrl::FullyDecoded), "q=a\\b");
}

TEST(NavigationUrlTest, TextThatMakesNoAddressIsNoAddress) {
    EXPECT_FALSE(navigationUrl("hello world").isValid());
    EXPECT_FALSE(navigationUrl("http://hello world/").isValid());
    // A single word without a dot still makes a valid host address.
    EXPECT_TRUE(navigationUrl("hello").isValid());
}

}  // namespace
}  // namespace tolvane
