#pragma once

#include "platform/linux/dbus/activate_pairing.h"
#include "platform/linux/dbus/status_notifier_item.h"
#include "platform/tray_icon.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <QTimer>

namespace tolvane {

// The icon in whatever tray the desktop has. Where a StatusNotifierItem watcher runs on the
// session bus (KDE Plasma, GNOME's AppIndicator extension, XFCE, LXQt, Wayland panels) the icon
// is an item on the bus and its menu is laid out for the host to show; otherwise, on X11, it is
// an icon window docked in the XEmbed tray. The choice follows the desktop while the program
// runs: a watcher that comes later takes the icon over, one that leaves for good hands it back.
class DesktopTrayIcon : public TrayIcon {
    Q_OBJECT
public:
    explicit DesktopTrayIcon(QDBusConnection session);
    ~DesktopTrayIcon() override;

    void add(const QIcon& icon, const QString& tip) override;
    void remove() override;
    void setMenu(QMenu* menu) override;
    QPoint menuPosition() const override { return menuPosition_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Watcher { Unknown, Present, Absent };

    void watcherSeen(bool present);
    // Shows the icon through the tray the desktop has now.
    void follow();
    void showEmbedded();
    void hideEmbedded();
    void embeddedActivated(QSystemTrayIcon::ActivationReason reason);
    void itemActivated();
    void itemContextMenu(QPoint at);

    QDBusConnection session_;
    StatusNotifierItem item_;
    QDBusServiceWatcher watcher_;
    Watcher watcherState_ = Watcher::Unknown;
    // Made only when first needed: Qt settles a program's tray protocol when its first
    // QSystemTrayIcon is made, and this one must be the XEmbed kind.
    QSystemTrayIcon* embedded_ = nullptr;
    // A watcher that leaves and comes back at once (a panel restarting) keeps the item.
    QTimer embedLater_;
    ActivatePairing pairing_;
    QElapsedTimer clock_;
    bool shown_ = false;
    // Some trays report the right button as it goes down; the menu waits for its release.
    bool awaitingRightRelease_ = false;
    QIcon icon_;
    QString tip_;
    QPoint menuPosition_;
};

}  // namespace tolvane
