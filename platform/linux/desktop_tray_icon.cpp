/*
 * Shows the program's tray icon in one of two ways: as a StatusNotifierItem on the session bus,
 * or, on X11 only, as an XEmbed QSystemTrayIcon. Which one is chosen depends on whether the
 * watcher service's name has an owner. The constructor asks the bus for that owner without
 * blocking and then follows owner changes. watcherSeen records the answer, and follow picks the
 * route while shown_ is set. Activations from either route become TrayEvent notifications, and a
 * right click first stores the point where the menu should open.
 */
#include "platform/linux/desktop_tray_icon.h"

#include <QCursor>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace tolvane {
namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
// Long enough for a panel to restart, short enough that an icon is not missed for long.
constexpr int kEmbedGraceMs = 3000;

// "xcb" is the name of Qt's X11 platform plugin; on any other platform the embedded icon is never
// made.
bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

}  // namespace

DesktopTrayIcon::DesktopTrayIcon(QDBusConnection session)
    : session_(std::move(session)),
      item_(session_),
      pairing_(QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
    // clock_ supplies the millisecond stamps that itemActivated hands to pairing_ to tell a second
    // activation from a first.
    clock_.start();
    embedLater_.setSingleShot(true);
    embedLater_.setInterval(kEmbedGraceMs);
    // The timer runs only after a watcher that was present has left. If the watcher returns within
    // 3000 ms, watcherSeen sets Present and stops the timer, so this handler does nothing.
    connect(&embedLater_, &QTimer::timeout, this, [this] {
        if (shown_ && watcherState_ == Watcher::Absent)
            showEmbedded();
    });

    connect(&item_, &StatusNotifierItem::activated, this, &DesktopTrayIcon::itemActivated);
    connect(&item_, &StatusNotifierItem::secondaryActivated, this,
            [this] { emit notified(TrayEvent::MiddleButtonUp); });
    connect(&item_, &StatusNotifierItem::contextMenuRequested, this,
            &DesktopTrayIcon::itemContextMenu);
    connect(&item_, &StatusNotifierItem::announced, this, [this](bool taken) {
        // A watcher that will not take the item leaves the icon to the XEmbed tray, if any.
        if (!shown_ || watcherState_ != Watcher::Present)
            return;
        if (taken)
            hideEmbedded();
        else
            showEmbedded();
    });
    qGuiApp->installEventFilter(this);

    // Without a session bus no watcher can ever be seen, so the state is settled as Absent at
    // once, and add goes straight to the embedded icon.
    if (!session_.isConnected()) {
        watcherState_ = Watcher::Absent;
        return;
    }
    watcher_.setConnection(session_);
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    watcher_.addWatchedService(kWatcherService);
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                watcherSeen(!newOwner.isEmpty());
            });
    // Asked without waiting: the icon is shown once the answer is in.
    QDBusPendingCall call =
        session_.interface()->asyncCall(QStringLiteral("NameHasOwner"), kWatcherService);
    // The pending watcher is parented to this icon, so it goes away with the icon even if no reply
    // ever arrives.
    auto* pending = new QDBusPendingCallWatcher(call, this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* p) {
        p->deleteLater();
        const QDBusPendingReply<bool> reply = *p;
        // A change seen meanwhile is newer than this answer.
        if (watcherState_ == Watcher::Unknown)
            watcherSeen(!reply.isError() && reply.value());
    });
}

DesktopTrayIcon::~DesktopTrayIcon() = default;

void DesktopTrayIcon::add(const QIcon& icon, const QString& tip) {
    if (shown_)
        return;
    // shown_ is set before follow, because follow and watcherSeen do nothing while it is false. A
    // second add returns early, so it cannot change the icon or tip.
    shown_ = true;
    icon_ = icon;
    tip_ = tip;
    item_.setIcon(icon);
    item_.setToolTip(tip);
    follow();
}

void DesktopTrayIcon::remove() {
    // Clearing shown_ and stopping the timer keeps a pending grace timeout, or a late announced
    // signal, from showing the icon again.
    shown_ = false;
    embedLater_.stop();
    item_.withdraw();
    hideEmbedded();
}

void DesktopTrayIcon::setMenu(QMenu* menu) {
    item_.setMenu(menu);
}

// The transitions are: Present to Absent starts the grace timer; Unknown or Absent to Absent shows
// the embedded icon through follow; any change to Present stops the timer and publishes the item.
void DesktopTrayIcon::watcherSeen(bool present) {
    const Watcher before = watcherState_;
    watcherState_ = present ? Watcher::Present : Watcher::Absent;
    if (!shown_)
        return;
    if (present) {
        embedLater_.stop();
        follow();
    } else if (before == Watcher::Present) {
        embedLater_.start();
    } else {
        follow();
    }
}

void DesktopTrayIcon::follow() {
    if (!shown_)
        return;
    switch (watcherState_) {
        case Watcher::Present:
            // If publishing fails the icon falls back to XEmbed. Otherwise any embedded icon stays
            // up until announced reports that the item was taken.
            if (!item_.publish())
                showEmbedded();
            // Hidden once the watcher has taken the item.
            break;
        case Watcher::Absent:
            showEmbedded();
            break;
        // Nothing is shown until the NameHasOwner reply or an owner change settles the state.
        case Watcher::Unknown:
            break;
    }
}

void DesktopTrayIcon::showEmbedded() {
    // XEmbed is X11's alone; elsewhere the icon waits for a watcher.
    if (!onX11())
        return;
    if (!embedded_) {
        embedded_ = new QSystemTrayIcon(this);
        connect(embedded_, &QSystemTrayIcon::activated, this, &DesktopTrayIcon::embeddedActivated);
    }
    // An icon that is already visible is left alone; its image and tip are not set again.
    if (embedded_->isVisible())
        return;
    embedded_->setIcon(icon_);
    embedded_->setToolTip(tip_);
    embedded_->show();
}

void DesktopTrayIcon::hideEmbedded() {
    if (embedded_)
        embedded_->hide();
}

void DesktopTrayIcon::embeddedActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            emit notified(TrayEvent::LeftButtonUp);
            break;
        case QSystemTrayIcon::DoubleClick:
            emit notified(TrayEvent::LeftDoubleClick);
            break;
        case QSystemTrayIcon::MiddleClick:
            emit notified(TrayEvent::MiddleButtonUp);
            break;
        case QSystemTrayIcon::Context:
            // If the right button is still down, the tray reported the press. The event filter
            // then waits for the release before the menu is asked for.
            if (QGuiApplication::mouseButtons() & Qt::RightButton) {
                awaitingRightRelease_ = true;
            } else {
                menuPosition_ = QCursor::pos();
                emit notified(TrayEvent::RightButtonUp);
            }
            break;
        case QSystemTrayIcon::Unknown:
            break;
    }
}

void DesktopTrayIcon::itemActivated() {
    // The interval is read again on every activation, so a changed double-click setting applies
    // from the next click.
    pairing_.setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool second = pairing_.activate(clock_.elapsed()) == ActivatePairing::Click::Double;
    emit notified(second ? TrayEvent::LeftDoubleClick : TrayEvent::LeftButtonUp);
}

void DesktopTrayIcon::itemContextMenu(QPoint at) {
    // A Wayland client cannot place a menu of its own at a point of the screen; there the
    // host shows the item's laid-out menu instead.
    if (!onX11())
        return;
    // A null point from the host means no position was given, and the cursor position is used
    // instead.
    menuPosition_ = at.isNull() ? QCursor::pos() : at;
    emit notified(TrayEvent::RightButtonUp);
}

bool DesktopTrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (awaitingRightRelease_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        awaitingRightRelease_ = false;
        menuPosition_ = QCursor::pos();
        emit notified(TrayEvent::RightButtonUp);
    }
    // The filter never consumes an event; each one is passed on after the release check.
    return TrayIcon::eventFilter(watched, event);
}

}  // namespace tolvane
