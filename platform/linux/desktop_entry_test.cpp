#include "platform/linux/desktop_entry.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(DesktopExecArgument, QuotesAndEscapesReservedCharacters) {
    EXPECT_EQ(desktopExecArgument("/usr/bin/tolvane"), "\"/usr/bin/tolvane\"");
    EXPECT_EQ(desktopExecArgument("/home/דנה/My Apps/tolvane"), "\"/home/דנה/My Apps/tolvane\"");
    // Inside quotes: \" \` \$ \\ ; then the string escape doubles every backslash.
    EXPECT_EQ(desktopExecArgument("/a\"b"), "\"/a\\\\\"b\"");
    EXPECT_EQ(desktopExecArgument("/a`b$c"), "\"/a\\\\`b\\\\$c\"");
    EXPECT_EQ(desktopExecArgument("/a\\b"), "\"/a\\\\\\\\b\"");
    // A '%' would start a field code.
    EXPECT_EQ(desktopExecArgument("/100%/tolvane"), "\"/100%%/tolvane\"");
    EXPECT_EQ(desktopExecArgument("/a\nb"), "\"/a\\nb\"");
}

TEST(AutostartEntry, TryExecNamesTheSameProgramAsExecEachEscapedForItsKey) {
    EXPECT_EQ(autostartEntry("/usr/bin/tolvane"),
              "[Desktop Entry]\nType=Application\nName=Tolvane\n"
              "TryExec=/usr/bin/tolvane\nExec=\"/usr/bin/tolvane\"\n");
    // TryExec is a plain string: no quotes and no field codes, but backslashes, line breaks and
    // blanks at either end escaped, where Exec quotes the whole path.
    const QString entry = autostartEntry("/opt/100% sure/a\\b/tolvane ");
    EXPECT_TRUE(entry.contains("\nTryExec=/opt/100% sure/a\\\\b/tolvane\\s\n"))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/100%% sure/a\\\\\\\\b/tolvane \"\n"))
        << entry.toStdString();
    EXPECT_EQ(desktopStringValue(" a\tb\nc\r "), "\\sa\\tb\\nc\\r\\s");
}

}  // namespace
}  // namespace tolvane
