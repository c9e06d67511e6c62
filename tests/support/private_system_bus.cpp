/*
 * Runs a private dbus-daemon in a temporary folder, reads the address it prints, and opens one
 * named Qt connection to it. python-dbusmock processes are then started with that address as their
 * system bus and kept in mocks_ by bus name. startMock and stopMock watch the bus until the name
 * appears or leaves, so they return only once a mock is usable or gone. calls and callMock use the
 * mock's org.freedesktop.DBus.Mock interface over the same connection, and any failure is recorded
 * in error_. The destructor kills the mocks first, then drops the connection, then kills the
 * daemon.
 */
#include "tests/support/private_system_bus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QSignalSpy>
#include <QUuid>

#include <sys/prctl.h>

#include <csignal>

namespace tolvane {
namespace {

// The start timeout bounds waits for the daemon's address, a process start and a name coming or
// going. The call timeout bounds each blocking D-Bus call and the wait after a kill.
constexpr int kStartTimeoutMs = 20000;
constexpr int kCallTimeoutMs = 5000;

// Debian's own interpreter: the one that has the dbus module and python3-dbusmock.
const char* const kPython = "/usr/bin/python3";

// The modifier runs in the child before exec, so the kernel sends it SIGKILL when the test process
// dies, even in a crash that skips the destructor.
void diesWithTheTest(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// A process that has already ended is left as it is. Otherwise it is killed and reaped, so it is
// gone before the caller goes on.
void end(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(kCallTimeoutMs);
}

}  // namespace

// The UUID makes the connection name unique to this object, so two buses in one test process never
// share a Qt connection.
PrivateSystemBus::PrivateSystemBus()
    : connectionName_(QStringLiteral("private-system-bus-") + QUuid::createUuid().toString()) {
    diesWithTheTest(daemon_);
    // It complains about fd limits it may not raise; a failure shows as no address below.
    daemon_.setStandardErrorFile(QProcess::nullDevice());
    // --print-address makes the daemon write its address as one line on stdout. --nofork keeps the
    // daemon as this QProcess's own child, so end() can kill it.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=" TOLVANE_SYSTEM_BUS_CONFIG),
                   QStringLiteral("--address=unix:dir=") + folder_.path(),
                   QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    // The loop body is empty because the condition does the work: it waits until a whole line is
    // buffered, or until a wait times out or the daemon exits.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(kStartTimeoutMs)) {
    }
    // If no line came, readLine gives nothing, address_ stays empty, and that empty address is the
    // failure checked next.
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty()) {
        error_ = QStringLiteral("dbus-daemon did not start: ") + daemon_.errorString();
        return;
    }
    // Opening the connection here reports a failure at construction. Later calls to connection()
    // get this same connection back by its name.
    if (!connection().isConnected())
        error_ = QStringLiteral("cannot connect to ") + address_;
}

// Mocks are ended while the bus still runs. The connection is dropped before the daemon goes away.
PrivateSystemBus::~PrivateSystemBus() {
    for (auto& [name, mock] : mocks_)
        end(*mock);
    QDBusConnection::disconnectFromBus(connectionName_);
    end(daemon_);
}

QDBusConnection PrivateSystemBus::connection() const {
    return QDBusConnection::connectToBus(address_, connectionName_);
}

bool PrivateSystemBus::startMock(const QString& busName, const QString& templateName,
                                 const QByteArray& parametersJson) {
    // The watcher and spy exist before the process starts, so a name registered very quickly is
    // still caught.
    QDBusServiceWatcher watcher(busName, connection(), QDBusServiceWatcher::WatchForRegistration);
    QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);

    auto mock = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
    mock->setProcessEnvironment(environment);
    mock->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    diesWithTheTest(*mock);
    // The call log goes to a file rather than into the test's output.
    mock->start(QString::fromLatin1(kPython),
                {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                 QStringLiteral("--template"), templateName, QStringLiteral("-l"),
                 folder_.filePath(busName + QStringLiteral(".log")), QStringLiteral("-p"),
                 QString::fromUtf8(parametersJson)});
    // The process goes into the map before the waits, so even one that failed to start or register
    // is ended by stopMock or the destructor.
    QProcess& started = *mock;
    mocks_[busName] = std::move(mock);
    if (!started.waitForStarted(kStartTimeoutMs)) {
        error_ = busName + QStringLiteral(" did not start: ") + started.errorString();
        return false;
    }
    if (!registered.wait(kStartTimeoutMs)) {
        error_ = busName + QStringLiteral(" did not come onto the bus");
        return false;
    }
    return true;
}

// An unknown name counts as already stopped.
bool PrivateSystemBus::stopMock(const QString& busName) {
    const auto found = mocks_.find(busName);
    if (found == mocks_.end())
        return true;
    // Watching starts before the kill so that the name leaving is not missed.
    QDBusServiceWatcher watcher(busName, connection(), QDBusServiceWatcher::WatchForUnregistration);
    QSignalSpy unregistered(&watcher, &QDBusServiceWatcher::serviceUnregistered);
    end(*found->second);
    // The entry is erased before the wait, so a timeout still forgets the process.
    mocks_.erase(found);
    if (!unregistered.wait(kStartTimeoutMs)) {
        error_ = busName + QStringLiteral(" did not leave the bus");
        return false;
    }
    return true;
}

QList<QVariantList> PrivateSystemBus::calls(const QString& busName, const QString& objectPath,
                                            const QString& method) {
    // GetMethodCalls returns the mock's log for one method name.
    QDBusMessage ask = QDBusMessage::createMethodCall(busName, objectPath,
                                                      QStringLiteral("org.freedesktop.DBus.Mock"),
                                                      QStringLiteral("GetMethodCalls"));
    ask << method;
    const QDBusMessage reply = connection().call(ask, QDBus::Block, kCallTimeoutMs);
    QList<QVariantList> calls;
    // An error reply or a timeout leaves an empty list, and the reason goes to error_.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        error_ = reply.errorMessage();
        return calls;
    }
    // a(tav): when each call came, and its arguments.
    const auto log = reply.arguments().value(0).value<QDBusArgument>();
    log.beginArray();
    while (!log.atEnd()) {
        // Each entry's timestamp is read to advance the stream, then dropped. Only the argument
        // lists are kept, in the order the reply lists them.
        qulonglong when = 0;
        QVariantList arguments;
        log.beginStructure();
        log >> when >> arguments;
        log.endStructure();
        calls.append(arguments);
    }
    log.endArray();
    return calls;
}

bool PrivateSystemBus::callMock(const QString& busName, const QString& objectPath,
                                const QString& method, const QVariantList& arguments) {
    // Calls the named method on the Mock interface and blocks. It succeeds only on a method reply;
    // an error or a timeout records the message in error_.
    QDBusMessage call = QDBusMessage::createMethodCall(
        busName, objectPath, QStringLiteral("org.freedesktop.DBus.Mock"), method);
    call.setArguments(arguments);
    const QDBusMessage reply = connection().call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    error_ = reply.errorMessage();
    return false;
}

}  // namespace tolvane
