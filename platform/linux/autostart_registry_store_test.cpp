/*
 * Checks that saving and deleting the startup value keeps an autostart desktop file in step with
 * it, and that other values leave the file as it is. Each test uses a fake inner registry and a
 * fresh temporary directory.
 */
#include "platform/linux/autostart_registry_store.h"

#include "tests/support/fake_platform.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tolvane {
namespace {

constexpr auto kRoot = RegistryRoot::LocalMachine;
const QString kRun = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

class AutostartRegistryStoreTest : public testing::Test {
protected:
    // The autostart subdirectory does not exist yet in the fresh directory, so the first save must
    // produce it.
    QString entryPath() const { return dir.filePath("autostart/tolvane.desktop"); }
    QString entry() const {
        QFile file(entryPath());
        // A missing file reads as an empty string.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    FakeRegistry inner;
    // Declared after dir and inner, so both already exist when the store is built from
    // entryPath().
    AutostartRegistryStore store{inner, entryPath()};
};

TEST_F(AutostartRegistryStoreTest, TheStartupValueIsMirroredIntoTheAutostartEntry) {
    store.savestring(kRoot, kRun, "Tolvane", "/opt/my apps/tolvane");
    EXPECT_EQ(inner.getstring(kRoot, kRun, "Tolvane"), QStringLiteral("/opt/my apps/tolvane"));
    // TryExec holds the bare path, while Exec quotes it because of the space.
    EXPECT_EQ(entry(),
              "[Desktop Entry]\nType=Application\nName=Tolvane\nTryExec=/opt/my apps/tolvane\n"
              "Exec=\"/opt/my apps/tolvane\"\n");

    // Rewritten with the value, also through another spelling of the same key.
    store.savestring(kRoot, kRun.toUpper() + "\\", "tolvane", "/usr/bin/tolvane");
    EXPECT_TRUE(entry().contains("Exec=\"/usr/bin/tolvane\"\n"));

    store.DeleteValue(kRoot, kRun, "Tolvane");
    EXPECT_FALSE(QFile::exists(entryPath()));
    EXPECT_EQ(inner.getstring(kRoot, kRun, "Tolvane"), std::nullopt);
}

TEST_F(AutostartRegistryStoreTest, OtherValuesLeaveTheEntryAlone) {
    store.savestring(kRoot, kRun, "Tolvane", "/usr/bin/tolvane");
    store.savestring(kRoot, kRun, "Other", "/usr/bin/other");
    // This is the Run key's parent: the same name under a different key, so the entry keeps the
    // earlier path.
    store.savestring(kRoot, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "Tolvane", "x");
    store.DeleteValue(kRoot, kRun, "Other");
    EXPECT_TRUE(entry().contains("Exec=\"/usr/bin/tolvane\"\n"));
    // Reads go through the wrapper unchanged.
    EXPECT_EQ(store.getstring(kRoot, kRun, "Other"), std::nullopt);
}

}  // namespace
}  // namespace tolvane
