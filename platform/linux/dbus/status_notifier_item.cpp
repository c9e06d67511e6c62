/*
 * Shows the program's tray icon on D-Bus through the StatusNotifierItem protocol.
 * StatusNotifierItem holds the connection, icon, tooltip, menu and published flag, and creates a
 * StatusNotifierItemAdaptor as its child; Qt exports the adaptor at /StatusNotifierItem, where it
 * answers hosts' property reads and calls by reading back from the item. publish registers the
 * object and any menu exporter, claims a per-process bus name, then announces that name to the
 * watcher without blocking; withdraw undoes these steps. sniPixmaps and the streaming operators
 * turn a QIcon into the wire form of the icon properties.
 */
#include "platform/linux/dbus/status_notifier_item.h"

#include "platform/linux/dbus/dbus_menu_exporter.h"
#include "platform/linux/dbus/dbus_structure.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QImage>
#include <QtEndian>

namespace tolvane {
namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kBusService = QStringLiteral("org.freedesktop.DBus");
// The bus itself answers at once; a bus that does not must not hold the tray up.
constexpr int kBusTimeoutMs = 2000;

// Builds a call to the bus daemon itself, with the name as first argument followed by any extra
// arguments in order, e.g. RequestName(name, flags).
QDBusMessage busCall(const QString& method, const QString& name, const QList<QVariant>& more = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kBusService, QStringLiteral("/org/freedesktop/DBus"), kBusService, method);
    call << name;
    for (const QVariant& argument : more)
        call << argument;
    return call;
}

}  // namespace

// Renders the icon at five sizes and skips any size that gives a null image, so an empty icon
// yields an empty list. Each ARGB32 pixel is a 32-bit word in host order; swapping it to
// big-endian makes its bytes go out as A, R, G, B.
SniPixmaps sniPixmaps(const QIcon& icon) {
    SniPixmaps pixmaps;
    for (int size : {16, 22, 24, 32, 48}) {
        // The drawn pixmap can differ from the size asked for, so width and height are taken from
        // the image and not from size.
        QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        SniPixmap pixmap{image.width(), image.height(), {}};
        // Four bytes per pixel, with the product computed in qsizetype rather than int.
        pixmap.argb.resize(qsizetype(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                *out++ = qToBigEndian(line[x]);
        }
        pixmaps.append(pixmap);
    }
    return pixmaps;
}

StatusNotifierItem::StatusNotifierItem(QDBusConnection connection, QObject* parent)
    : QObject(parent), connection_(std::move(connection)) {
    // Counts items made in this process so that each item gets a distinct name, e.g. pid 4242 and
    // a second item give org.kde.StatusNotifierItem-4242-2; the count is never reset.
    static int instances = 0;
    serviceName_ = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(++instances);
    // The custom types are registered with Qt D-Bus once per process, on the first construction,
    // before any property can be marshalled.
    static const bool registered = [] {
        qDBusRegisterMetaType<SniPixmap>();
        qDBusRegisterMetaType<SniPixmaps>();
        qDBusRegisterMetaType<SniToolTip>();
        return true;
    }();
    Q_UNUSED(registered);
    // The adaptor is a child of this object, which is what lets registerObject with ExportAdaptors
    // put its interface on the bus.
    adaptor_ = new StatusNotifierItemAdaptor(this);
}

StatusNotifierItem::~StatusNotifierItem() {
    withdraw();
}

void StatusNotifierItem::setIcon(const QIcon& icon) {
    icon_ = icon;
    // Clears the adaptor's cached pixmaps and emits NewIcon, so hosts fetch the new drawing.
    adaptor_->iconChanged();
}

// Hosts get no signal here; the new tip shows at their next read of ToolTip.
void StatusNotifierItem::setToolTip(const QString& tip) {
    toolTip_ = tip;
}

// Passing the same menu again does nothing, so its exporter is not rebuilt. A different or null
// menu replaces the exporter, and the new one goes on the bus only if the item is already there.
void StatusNotifierItem::setMenu(QMenu* menu) {
    if (menu_ == menu)
        return;
    menu_ = menu;
    exporter_.reset(menu ? new DBusMenuExporter(menu) : nullptr);
    if (exporter_ && published_)
        exporter_->publish(connection_, kMenuPath);
}

// Returns false, with nothing changed, when the bus is down. The first success registers the
// object, then the menu, then asks for the name; a refused name undoes both registrations so a
// later call starts afresh. Once the item is published, calls go straight to announcing again.
bool StatusNotifierItem::publish() {
    if (!connection_.isConnected())
        return false;
    if (!published_) {
        if (!connection_.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors))
            return false;
        if (exporter_)
            exporter_->publish(connection_, kMenuPath);
        // Not queued: a name another copy holds would leave this item waiting unseen.
        constexpr uint kDoNotQueue = 4;
        constexpr uint kPrimaryOwner = 1;
        // Blocks for at most kBusTimeoutMs; an error or a timeout gives a non-reply message and
        // fails like a refusal.
        const QDBusMessage reply = connection_.call(
            busCall(QStringLiteral("RequestName"), serviceName_, {QVariant(kDoNotQueue)}),
            QDBus::Block, kBusTimeoutMs);
        // Any first argument other than 1 counts as refusal; a reply with no arguments reads as 0.
        if (reply.type() != QDBusMessage::ReplyMessage ||
            reply.arguments().value(0).toUInt() != kPrimaryOwner) {
            if (exporter_)
                exporter_->withdraw();
            connection_.unregisterObject(kItemPath);
            return false;
        }
        published_ = true;
    }
    // Sent even when the item was already published, which is how a watcher that is new learns of
    // the item.
    announce();
    return true;
}

void StatusNotifierItem::announce() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kWatcherService, QStringLiteral("/StatusNotifierWatcher"), kWatcherService,
        QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    // Parented to this item so it is destroyed along with it; announced reports whether the reply
    // was an error, timeouts included.
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(call, kBusTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* p) {
        p->deleteLater();
        emit announced(!p->isError());
    });
}

// Clears published_ first, so a second call returns at once; then it releases the name, withdraws
// the menu and unregisters the object, in the reverse order of publish.
void StatusNotifierItem::withdraw() {
    if (!published_)
        return;
    published_ = false;
    // The host watches the name: once it is released, the icon goes.
    connection_.call(busCall(QStringLiteral("ReleaseName"), serviceName_), QDBus::Block,
                     kBusTimeoutMs);
    if (exporter_)
        exporter_->withdraw();
    connection_.unregisterObject(kItemPath);
}

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem* item)
    : QDBusAbstractAdaptor(item), item_(item) {}

SniPixmaps StatusNotifierItemAdaptor::iconPixmap() const {
    // Drawn when a host first asks, not before: a desktop with another kind of tray never does.
    if (pixmaps_.isEmpty())
        pixmaps_ = sniPixmaps(item_->icon());
    return pixmaps_;
}

SniToolTip StatusNotifierItemAdaptor::toolTip() const {
    // Only the title field is filled, taken from the item's tooltip text; icon name, pixmaps and
    // description stay empty.
    return {{}, {}, item_->toolTip(), {}};
}

QDBusObjectPath StatusNotifierItemAdaptor::menu() const {
    // With no menu, a placeholder path is still given, because the property must always hold an
    // object path.
    return QDBusObjectPath(item_->hasMenu() ? kMenuPath : QStringLiteral("/NO_DBUSMENU"));
}

void StatusNotifierItemAdaptor::iconChanged() {
    // Clearing the cache makes the next IconPixmap read redraw from the current icon.
    pixmaps_.clear();
    emit NewIcon();
}

// Host calls are passed on as the item's signals, with the position the host gave.
void StatusNotifierItemAdaptor::Activate(int x, int y) {
    emit item_->activated(QPoint(x, y));
}

void StatusNotifierItemAdaptor::SecondaryActivate(int x, int y) {
    emit item_->secondaryActivated(QPoint(x, y));
}

void StatusNotifierItemAdaptor::ContextMenu(int x, int y) {
    emit item_->contextMenuRequested(QPoint(x, y));
}

// The slot exists so that Scroll is callable on the bus, but it does nothing.
void StatusNotifierItemAdaptor::Scroll(int, const QString&) {}

// Written as the (iiay) and (sa(iiay)ss) structures in member order; the readers use the same
// order, so each pair must change together.
QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap) {
    return writeStructure(argument, pixmap.width, pixmap.height, pixmap.argb);
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap) {
    return readStructure(argument, pixmap.width, pixmap.height, pixmap.argb);
}

QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& tip) {
    return writeStructure(argument, tip.iconName, tip.pixmaps, tip.title, tip.description);
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& tip) {
    return readStructure(argument, tip.iconName, tip.pixmaps, tip.title, tip.description);
}

}  // namespace tolvane
