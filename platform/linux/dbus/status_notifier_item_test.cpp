/*
 * Tests the tray icon end to end over a private bus. DesktopTrayIcon publishes a
 * StatusNotifierItem on the test's connection, while a second connection named the-desktop plays
 * the panel: it owns a FakeWatcher that records announced names and it makes the host's calls.
 * Those calls are made asynchronously and awaited in the test's event loop, because the item
 * answers on the same thread. The fixture's menu holds a hidden action, a submenu and separators.
 * The tests then check properties, menu layout and its updates, menu events, how activations map
 * to tray events, re-announcement to a returning watcher, and name release on removal.
 */
#include "platform/linux/dbus/dbus_menu_exporter.h"
#include "platform/linux/desktop_tray_icon.h"
#include "tests/support/private_system_bus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tolvane {
namespace {

constexpr int kWaitMs = 5000;
const QString kWatcherName = QStringLiteral("org.kde.StatusNotifierWatcher");

// The desktop's side: a watcher that notes the items announced to it, on a connection of its
// own, as a panel's would be.
class FakeWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
public:
    // Each announced service name in arrival order, duplicates kept, so a re-announcement shows up
    // as a second entry.
    QStringList items;

public slots:
    // Q_SCRIPTABLE together with ExportScriptableSlots puts only this slot on the bus.
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service) { items << service; }
};

// Counts a D-Bus signal received through the SLOT-string connection that QDBusConnection::connect
// takes.
class SignalCounter : public QObject {
    Q_OBJECT
public:
    int count = 0;
public slots:
    void seen() { ++count; }
};

class StatusNotifierItemTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.error().isEmpty()) << bus.error().toStdString();
        // A separate named connection, so the host's calls and the watcher's name come from a
        // different bus client than the item's.
        desktop = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("the-desktop")));
        ASSERT_TRUE(desktop->isConnected());

        Menu.setObjectName(QStringLiteral("Menu"));
        browser = Menu.addAction(QStringLiteral("דפדפן"));
        news = Menu.addAction(QStringLiteral("מבזק חדשות"));
        // The hidden action stays in the layout with visible false, which labels() marks with
        // (hidden).
        news->setVisible(false);
        shortcuts = Menu.addMenu(QStringLiteral("קיצורי דרך"));
        shortcuts->addAction(QStringLiteral("ערוך רשימה"));
        shortcuts->addSeparator();
        calculator = Menu.addAction(QStringLiteral("מחשבון"));
        Menu.addSeparator();
        Menu.addAction(QStringLiteral("יציאה"));
    }
    void TearDown() override {
        // The tray goes first and releases its bus name; then the watcher's object goes, then the
        // named connection, so the next test finds the-desktop free.
        tray.reset();
        desktop->unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        QDBusConnection::disconnectFromBus(QStringLiteral("the-desktop"));
    }

    void startWatcher() {
        ASSERT_TRUE(desktop->registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                            QDBusConnection::ExportScriptableSlots));
        ASSERT_TRUE(desktop->registerService(kWatcherName));
    }
    void stopWatcher() { ASSERT_TRUE(desktop->unregisterService(kWatcherName)); }

    void startTray() {
        tray = std::make_unique<DesktopTrayIcon>(bus.connection());
        // The spy is attached before any host call can arrive, so no notified event is missed.
        events = std::make_unique<QSignalSpy>(tray.get(), &TrayIcon::notified);
        tray->setMenu(&Menu);
        tray->add(QIcon(), QStringLiteral("Tolvane"));
    }

    // A call of the host's, answered while the test's own event loop runs the item.
    QDBusMessage ask(const QString& service, const QString& path, const QString& interface,
                     const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
        call.setArguments(arguments);
        QDBusPendingCallWatcher pending(desktop->asyncCall(call, kWaitMs));
        QSignalSpy finished(&pending, &QDBusPendingCallWatcher::finished);
        // Waits only while no reply has arrived; reply() then gives either the answer or an error
        // message.
        if (!pending.isFinished())
            finished.wait(kWaitMs);
        return pending.reply();
    }
    QDBusMessage askItem(const QString& method, const QVariantList& arguments = {}) {
        // Addresses the first name the watcher recorded.
        return ask(watcher.items.value(0), QStringLiteral("/StatusNotifierItem"),
                   QStringLiteral("org.kde.StatusNotifierItem"), method, arguments);
    }
    QDBusMessage askMenu(const QString& method, const QVariantList& arguments = {}) {
        return ask(watcher.items.value(0), QStringLiteral("/MenuBar"),
                   QStringLiteral("com.canonical.dbusmenu"), method, arguments);
    }
    // Reads one property through org.freedesktop.DBus.Properties.Get and unwraps the variant it
    // comes in.
    QVariant itemProperty(const QString& name) {
        const QDBusMessage reply =
            ask(watcher.items.value(0), QStringLiteral("/StatusNotifierItem"),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                {QStringLiteral("org.kde.StatusNotifierItem"), name});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    DBusMenuLayoutItem layout() {
        // GetLayout(0, -1, []) asks for the whole tree from the root with all properties; the
        // layout is the reply's second argument, after the revision.
        const QDBusMessage reply = askMenu(QStringLiteral("GetLayout"), {0, -1, QStringList()});
        return qdbus_cast<DBusMenuLayoutItem>(reply.arguments().value(1));
    }
    // One entry per child: - for a separator, otherwise the label, with (hidden) added when
    // visible is false; a missing visible counts as true.
    static QStringList labels(const DBusMenuLayoutItem& item) {
        QStringList shown;
        for (const DBusMenuLayoutItem& child : item.children) {
            QString text = child.properties.value(QStringLiteral("type")) == "separator"
                               ? QStringLiteral("-")
                               : child.properties.value(QStringLiteral("label")).toString();
            if (child.properties.value(QStringLiteral("visible"), true) == false)
                text += QStringLiteral(" (hidden)");
            shown << text;
        }
        return shown;
    }
    // Asks the bus daemon whether the first announced name has an owner at this moment.
    bool ownerOfItemName() {
        return desktop->interface()->isServiceRegistered(watcher.items.value(0)).value();
    }
    // The first argument of each notified signal, as an int, in arrival order.
    QList<int> notifiedEvents() const {
        QList<int> codes;
        for (const QList<QVariant>& event : *events)
            codes << event.value(0).toInt();
        return codes;
    }

    PrivateSystemBus bus;
    std::unique_ptr<QDBusConnection> desktop;
    FakeWatcher watcher;
    QMenu Menu;
    QAction* browser = nullptr;
    QAction* news = nullptr;
    QMenu* shortcuts = nullptr;
    QAction* calculator = nullptr;
    std::unique_ptr<DesktopTrayIcon> tray;
    std::unique_ptr<QSignalSpy> events;
};

TEST_F(StatusNotifierItemTest, TheItemIsAnnouncedWithItsIconTipAndMenu) {
    startWatcher();
    startTray();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.items.isEmpty(); }, kWaitMs));
    EXPECT_TRUE(watcher.items.first().startsWith("org.kde.StatusNotifierItem-"));
    EXPECT_TRUE(ownerOfItemName());

    EXPECT_EQ(itemProperty("Title").toString(), "Tolvane");
    EXPECT_EQ(itemProperty("Status").toString(), "Active");
    EXPECT_EQ(itemProperty("ItemIsMenu").toBool(), false);
    EXPECT_EQ(itemProperty("Menu").value<QDBusObjectPath>().path(), "/MenuBar");
    const auto tip = qdbus_cast<SniToolTip>(itemProperty("ToolTip"));
    EXPECT_EQ(tip.title, "Tolvane");
}

TEST_F(StatusNotifierItemTest, TheMenuIsLaidOutRightToLeftAndFollowsItsChanges) {
    startWatcher();
    startTray();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.items.isEmpty(); }, kWaitMs));

    const QDBusMessage direction =
        ask(watcher.items.first(), QStringLiteral("/MenuBar"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
            {QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("TextDirection")});
    EXPECT_EQ(direction.arguments().value(0).value<QDBusVariant>().variant(), "rtl");

    DBusMenuLayoutItem menu = layout();
    EXPECT_EQ(labels(menu),
              QStringList({"דפדפן", "מבזק חדשות (hidden)", "קיצורי דרך", "מחשבון", "-", "יציאה"}));
    // The third child is the submenu, marked with children-display submenu; its trailing separator
    // is kept.
    const DBusMenuLayoutItem& submenu = menu.children.at(2);
    EXPECT_EQ(submenu.properties.value("children-display"), "submenu");
    EXPECT_EQ(labels(submenu), QStringList({"ערוך רשימה", "-"}));

    // The shortcut items as a rebuild leaves them: the desktop hears of it once.
    SignalCounter layoutUpdated;
    ASSERT_TRUE(desktop->connect(watcher.items.first(), QStringLiteral("/MenuBar"),
                                 QStringLiteral("com.canonical.dbusmenu"),
                                 QStringLiteral("LayoutUpdated"), &layoutUpdated, SLOT(seen())));
    // Two additions and a text change in a row must produce a single LayoutUpdated. The 50 ms wait
    // after the first signal leaves time for any extra one to be counted.
    QAction* first = shortcuts->addAction(QStringLiteral("Mail & News_1"));
    shortcuts->addAction(QStringLiteral("יומן"));
    first->setText(QStringLiteral("Mail && News_1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return layoutUpdated.count > 0; }, kWaitMs));
    QTest::qWait(50);
    EXPECT_EQ(layoutUpdated.count, 1);
    // Mail && News_1 becomes Mail & News__1: the doubled ampersand is a literal one and the
    // underscore is doubled, as dbusMenuLabel does.
    EXPECT_EQ(labels(layout().children.at(2)),
              QStringList({"ערוך רשימה", "-", "Mail & News__1", "יומן"}));

    delete first;
    // Read with no wait, so the exporter must already leave out the deleted action.
    EXPECT_EQ(labels(layout().children.at(2)), QStringList({"ערוך רשימה", "-", "יומן"}));
}

TEST_F(StatusNotifierItemTest, AnItemChosenInTheHostsMenuRunsItsCommandAfterTheReply) {
    startWatcher();
    startTray();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.items.isEmpty(); }, kWaitMs));
    QSignalSpy calculatorChosen(calculator, &QAction::triggered);
    QSignalSpy hiddenChosen(news, &QAction::triggered);

    const DBusMenuLayoutItem menu = layout();
    // Children 3 and 1 are the calculator and the hidden news item, in the layout order checked in
    // the previous test.
    const int calculatorId = menu.children.at(3).id;
    const int newsId = menu.children.at(1).id;
    // Event takes id, event type, data and timestamp. The reply can come before the action
    // triggers, hence the wait after it.
    const QDBusMessage reply = askMenu(
        QStringLiteral("Event"),
        {calculatorId, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 1234u});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calculatorChosen.count() == 1; }, kWaitMs));

    // Hovering is no choice, and a hidden item cannot be chosen.
    askMenu(QStringLiteral("Event"),
            {calculatorId, QStringLiteral("hovered"), QVariant::fromValue(QDBusVariant(0)), 1235u});
    askMenu(QStringLiteral("Event"),
            {newsId, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 1236u});
    // Gives any queued trigger time to fire before the counts are checked.
    QTest::qWait(50);
    EXPECT_EQ(calculatorChosen.count(), 1);
    EXPECT_EQ(hiddenChosen.count(), 0);
}

TEST_F(StatusNotifierItemTest, TwoActivateCallsAreADoubleClickAndSecondaryActivateIsNothing) {
    startWatcher();
    startTray();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.items.isEmpty(); }, kWaitMs));

    askItem(QStringLiteral("Activate"), {10, 20});
    askItem(QStringLiteral("Activate"), {10, 20});
    askItem(QStringLiteral("SecondaryActivate"), {10, 20});
    // Two Activate calls must give a button-up and then a double click, and SecondaryActivate a
    // middle-button-up: three events in all.
    ASSERT_TRUE(QTest::qWaitFor([&] { return events->count() == 3; }, kWaitMs));
    EXPECT_EQ(notifiedEvents(), QList<int>({TrayEvent::LeftButtonUp, TrayEvent::LeftDoubleClick,
                                            TrayEvent::MiddleButtonUp}));
}

TEST_F(StatusNotifierItemTest, AWatcherThatComesLaterOrComesBackIsToldOfTheItem) {
    startTray();
    QTest::qWait(100);
    // With no watcher on the bus the announcement cannot be delivered, so nothing is recorded.
    EXPECT_TRUE(watcher.items.isEmpty());

    startWatcher();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.items.size() == 1; }, kWaitMs));

    // A panel restarting: its watcher leaves the bus and a new one comes.
    stopWatcher();
    QTest::qWait(100);
    // Taking the name again while the object stays registered looks to the item like a new
    // watcher, which must be told the same name a second time.
    ASSERT_TRUE(desktop->registerService(kWatcherName));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.items.size() == 2; }, kWaitMs));
    EXPECT_EQ(watcher.items.at(0), watcher.items.at(1));
    EXPECT_TRUE(ownerOfItemName());
}

TEST_F(StatusNotifierItemTest, RemovingTheIconTakesTheItemOffTheBusAtOnce) {
    startWatcher();
    startTray();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.items.isEmpty(); }, kWaitMs));
    ASSERT_TRUE(ownerOfItemName());

    tray->remove();
    // Checked with no wait, so the name must already be released when remove returns.
    EXPECT_FALSE(ownerOfItemName());
    // Added again, it comes back under the same name.
    tray->add(QIcon(), QStringLiteral("Tolvane"));
    // A second entry shows a fresh announcement; ownerOfItemName checks the first entry, so the
    // name must be the same as before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.items.size() == 2; }, kWaitMs));
    EXPECT_TRUE(ownerOfItemName());
}

// & marks the access key and becomes _, && is a literal &, a literal _ is doubled, a trailing &
// with nothing after it is dropped, and text with no marks passes unchanged.
TEST(DBusMenuLabelTest, AccessKeysAndLiteralMarksAreWrittenTheDesktopsWay) {
    EXPECT_EQ(dbusMenuLabel("&File"), "_File");
    EXPECT_EQ(dbusMenuLabel("Fish && Chips"), "Fish & Chips");
    EXPECT_EQ(dbusMenuLabel("snake_case"), "snake__case");
    EXPECT_EQ(dbusMenuLabel("trailing&"), "trailing");
    EXPECT_EQ(dbusMenuLabel("קיצורי דרך"), "קיצורי דרך");
}

}  // namespace
}  // namespace tolvane

#include "status_notifier_item_test.moc"
