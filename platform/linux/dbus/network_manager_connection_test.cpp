/*
 * Tests NetworkManagerConnection against a mocked NetworkManager on a private bus. FixedConnection
 * stands in for the kernel's routes, which the connection falls back to while NetworkManager is
 * absent or unreadable. The fixture starts the mock from a JSON parameter string and drives its
 * global state through mock calls. Because updates arrive by signal through the event loop, it
 * polls the connection's state until a timeout. stateSource values are compared to show which
 * source answered, and the mock's recorded calls show which saved or active connections dial and
 * hangUp touched.
 */
#include "platform/linux/dbus/network_manager_connection.h"
#include "tests/support/private_system_bus.h"

#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QTest>

namespace tolvane {
namespace {

using State = InternetConnection::State;

const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManager = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kSettings = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
// Object the mock's control methods, such as SetGlobalConnectionState, SetStateReadable and
// ClearCalls, are called on; it is distinct from the manager object at kManager.
const QString kMainObject = QStringLiteral("/org/freedesktop");
// Upper bound for every wait on bus traffic; qWaitFor returns as soon as its condition holds, so
// the full time passes only on failure.
constexpr int kWaitMs = 10000;

// Stands for the kernel's routes; its answer tells the test who was asked.
class FixedConnection : public InternetConnection {
public:
    State state() override { return answer; }
    void dial() override {}
    void hangUp() override {}
    // Starts as Failed; tests set it so they can tell whether a state came from here or from
    // NetworkManager.
    State answer = State::Failed;
};

// Object path the mock gives the saved connection at a position in the JSON Connections list, e.g.
// index 2 gives .../Settings/2.
QString settingsPath(int index) {
    return QStringLiteral("/org/freedesktop/NetworkManager/Settings/") + QString::number(index);
}
// Active connections are numbered like the settings they come from, as in the hang-up test where
// ActivatingConnection 1 is expected as ActiveConnection/1.
QString activePath(int index) {
    return QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/") +
           QString::number(index);
}

// Turns a recorded call's arguments into their object paths; an argument that is not an object
// path yields an empty string.
QStringList paths(const QVariantList& arguments) {
    QStringList paths;
    for (const QVariant& argument : arguments)
        paths.append(argument.value<QDBusObjectPath>().path());
    return paths;
}

class NetworkManagerConnectionTest : public testing::Test {
protected:
    // A PrivateSystemBus that failed to start reports why through error(), and each test stops
    // here instead of running against no bus.
    void SetUp() override { ASSERT_EQ(bus.error(), QString()); }

    // parameters is the JSON the mock template reads: the initial State, plus optional
    // Connections, StateReadable and active-connection indices.
    void startNetworkManager(const QByteArray& parameters) {
        ASSERT_TRUE(
            bus.startMock(kNetworkManager, QStringLiteral(TOLVANE_NM_MOCK_TEMPLATE), parameters))
            << bus.error().toStdString();
    }
    void setNetworkManagerState(uint nmState) {
        ASSERT_TRUE(bus.callMock(kNetworkManager, kMainObject,
                                 QStringLiteral("SetGlobalConnectionState"), {nmState}))
            << bus.error().toStdString();
    }
    // Spins the event loop until state() equals expected or kWaitMs passes, since changes reach
    // the connection asynchronously.
    bool becomes(NetworkManagerConnection& connection, State expected) {
        return QTest::qWaitFor([&] { return connection.state() == expected; }, kWaitMs);
    }
    QList<QVariantList> managerCalls(const QString& method) {
        return bus.calls(kNetworkManager, kManager, method);
    }

    PrivateSystemBus bus;
    // Handed to each connection by reference, so a test can change answer afterwards and the
    // connection's next state() sees it.
    FixedConnection kernelRoutes;
};

// 70 is the only state here that must map to Connected; each other value must turn the connection
// NotConnected and back, so both directions of every change are seen.
TEST_F(NetworkManagerConnectionTest, ConnectedExactlyWhileNetworkManagerReportsTheInternet) {
    startNetworkManager(R"({"State": 70})");
    NetworkManagerConnection connection(bus.connection(), kernelRoutes);
    // Read at start, before any change is announced.
    ASSERT_TRUE(becomes(connection, State::Connected));

    // Site-only and local connectivity are not the Internet.
    for (uint nmState : {60U, 50U, 20U}) {
        setNetworkManagerState(nmState);
        EXPECT_TRUE(becomes(connection, State::NotConnected)) << nmState;
        setNetworkManagerState(70);
        EXPECT_TRUE(becomes(connection, State::Connected)) << nmState;
    }
}

// While nothing owns the NetworkManager name, state() gives the routes' answer straight away;
// stateSource is never read for its value, only required to change at each switch of source.
TEST_F(NetworkManagerConnectionTest, TheKernelsRoutesAnswerWhileNetworkManagerIsAway) {
    kernelRoutes.answer = State::NotConnected;
    NetworkManagerConnection connection(bus.connection(), kernelRoutes);
    EXPECT_EQ(connection.state(), State::NotConnected);
    const quint64 routes = connection.stateSource();

    startNetworkManager(R"({"State": 70})");
    EXPECT_TRUE(becomes(connection, State::Connected));
    const quint64 networkManager = connection.stateSource();
    EXPECT_NE(networkManager, routes);

    // Stopping the mock takes NetworkManager off the bus. The routes still answer NotConnected, so
    // that is seen first, and only afterwards are the routes made to answer Connected.
    ASSERT_TRUE(bus.stopMock(kNetworkManager)) << bus.error().toStdString();
    EXPECT_TRUE(becomes(connection, State::NotConnected));
    kernelRoutes.answer = State::Connected;
    EXPECT_EQ(connection.state(), State::Connected);
    const quint64 routesAgain = connection.stateSource();
    EXPECT_NE(routesAgain, networkManager) << "a state from elsewhere is no edge";

    // Back again, with its own word on the state rather than the routes'.
    startNetworkManager(R"({"State": 20})");
    // NetworkManager's own state 20 must override the routes' Connected, and the source must
    // change once more.
    EXPECT_TRUE(becomes(connection, State::NotConnected));
    EXPECT_NE(connection.stateSource(), routesAgain);
}

// StateReadable false makes the mock refuse the first read of State, so the connection uses the
// routes until a signal, or a later read, brings NetworkManager's own word.
TEST_F(NetworkManagerConnectionTest, AStateThatCouldNotBeReadComesBySignalOrAtTheNextLook) {
    // There, but its state cannot be read at first, as when it does not answer in time.
    startNetworkManager(R"({"State": 70, "StateReadable": false})");
    kernelRoutes.answer = State::Connected;
    NetworkManagerConnection connection(bus.connection(), kernelRoutes);
    EXPECT_EQ(connection.state(), State::Connected) << "the routes, meanwhile";
    setNetworkManagerState(20);
    EXPECT_TRUE(becomes(connection, State::NotConnected)) << "the signal carries the state";

    // Made after the signal, this one has only its failed read to go by, until it reads again.
    NetworkManagerConnection later(bus.connection(), kernelRoutes);
    // SetStateReadable lets the mock answer reads again; the later connection, which never saw the
    // earlier signal, must then still reach NotConnected.
    ASSERT_TRUE(bus.callMock(kNetworkManager, kMainObject, QStringLiteral("SetStateReadable"), {}));
    EXPECT_TRUE(becomes(later, State::NotConnected));
}

// The address points at no bus, so the connection never connects. state() then reports whatever
// the routes answer, and dial and hangUp must simply return.
TEST(NetworkManagerConnectionWithoutBus, FailsWhenTheRoutesCannotTellEitherAndDoesNothingElse) {
    FixedConnection kernelRoutes;
    NetworkManagerConnection connection(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                      QStringLiteral("no-bus")),
        kernelRoutes);
    EXPECT_EQ(connection.state(), State::Failed);
    connection.dial();
    connection.hangUp();
    kernelRoutes.answer = State::NotConnected;
    EXPECT_EQ(connection.state(), State::NotConnected);
    // Drops the named connection so the name no-bus is free again.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

// The expectation picks settings 2, Home Wi-Fi: Old cable has the lower priority (0 against 5) and
// By hand has autoconnect off. Work VPN and the access-point Hotspot are passed over despite their
// priority 9.
TEST_F(NetworkManagerConnectionTest, DialActivatesTheConnectionNetworkManagerWouldPickItself) {
    startNetworkManager(R"({"State": 20, "Connections": [
        {"id": "Old cable", "type": "802-3-ethernet", "priority": 0, "timestamp": 100},
        {"id": "By hand", "type": "802-3-ethernet", "autoconnect": false, "priority": 9},
        {"id": "Home Wi-Fi", "type": "802-11-wireless", "priority": 5, "timestamp": 50},
        {"id": "Work VPN", "type": "vpn", "priority": 9, "timestamp": 900},
        {"id": "Hotspot", "type": "802-11-wireless", "mode": "ap", "priority": 9}]})");
    NetworkManagerConnection connection(bus.connection(), kernelRoutes);
    ASSERT_TRUE(becomes(connection, State::NotConnected));

    connection.dial();
    ASSERT_TRUE(becomes(connection, State::Connected));
    const QList<QVariantList> activations = managerCalls(QStringLiteral("ActivateConnection"));
    ASSERT_EQ(activations.size(), 1);
    // ActivateConnection takes the settings path, a device and a specific object; / for the last
    // two leaves NetworkManager to choose them.
    EXPECT_EQ(paths(activations[0]),
              QStringList({settingsPath(2), QStringLiteral("/"), QStringLiteral("/")}));

    // Already connected: no connection is looked at.
    for (const QString& object : {kManager, kSettings})
        ASSERT_TRUE(bus.callMock(kNetworkManager, object, QStringLiteral("ClearCalls"), {}));
    // ClearCalls emptied the records on both objects, so any ListConnections or ActivateConnection
    // seen from here on comes from this second dial.
    connection.dial();
    EXPECT_TRUE(bus.calls(kNetworkManager, kSettings, QStringLiteral("ListConnections")).isEmpty());
    EXPECT_TRUE(managerCalls(QStringLiteral("ActivateConnection")).isEmpty());
}

// The mock starts with connection 0 already activating; dial must read both saved settings yet
// activate nothing.
TEST_F(NetworkManagerConnectionTest, DialLeavesAConnectionThatIsComingUpAlone) {
    startNetworkManager(R"({"State": 40, "Connections": [
        {"id": "Home Wi-Fi", "type": "802-11-wireless", "priority": 5},
        {"id": "Cable", "type": "802-3-ethernet"}],
        "ActivatingConnection": 0})");
    NetworkManagerConnection connection(bus.connection(), kernelRoutes);
    ASSERT_TRUE(becomes(connection, State::NotConnected));

    connection.dial();
    // Once every saved connection has been read, the choice is made as their answers come in;
    // a state change NetworkManager announces after those answers shows it has been made.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return bus.calls(kNetworkManager, settingsPath(0), QStringLiteral("GetSettings"))
                           .size() == 1 &&
                   bus.calls(kNetworkManager, settingsPath(1), QStringLiteral("GetSettings"))
                           .size() == 1;
        },
        kWaitMs));
    setNetworkManagerState(70);
    ASSERT_TRUE(becomes(connection, State::Connected));
    // An empty record shows that dial left the activating connection alone instead of starting
    // another.
    EXPECT_TRUE(managerCalls(QStringLiteral("ActivateConnection")).isEmpty());
}

// Four connections are active: 0 as primary, 1 activating, and 2 and 3 as others. hangUp must
// deactivate only 1 and 0, leaving the VPN and the bridge up.
TEST_F(NetworkManagerConnectionTest, HangUpTakesDownOnlyThePrimaryAndTheActivatingConnection) {
    startNetworkManager(R"({"State": 70, "Connections": [
        {"id": "Cable", "type": "802-3-ethernet"},
        {"id": "Home Wi-Fi", "type": "802-11-wireless"},
        {"id": "Work VPN", "type": "vpn"},
        {"id": "Bridge", "type": "bridge"}],
        "PrimaryConnection": 0, "ActivatingConnection": 1, "OtherActive": [2, 3]})");
    NetworkManagerConnection connection(bus.connection(), kernelRoutes);
    ASSERT_TRUE(becomes(connection, State::Connected));

    connection.hangUp();
    ASSERT_TRUE(becomes(connection, State::NotConnected));
    QStringList deactivated;
    for (const QVariantList& call : managerCalls(QStringLiteral("DeactivateConnection")))
        deactivated += paths(call);
    // Order is part of the expectation: the activating connection goes down before the primary.
    EXPECT_EQ(deactivated, QStringList({activePath(1), activePath(0)}));
}

}  // namespace
}  // namespace tolvane
