#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPoint>

#include <memory>

class QMenu;

namespace tolvane {

class DBusMenuExporter;
class StatusNotifierItemAdaptor;

// An icon as a StatusNotifierItem carries it: (iiay), ARGB32 in network byte order.
struct SniPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};
using SniPixmaps = QList<SniPixmap>;

// (sa(iiay)ss): icon name, icon, title, description.
struct SniToolTip {
    QString iconName;
    SniPixmaps pixmaps;
    QString title;
    QString description;
};

// The icon drawn at the sizes a panel asks for most.
SniPixmaps sniPixmaps(const QIcon& icon);

// The program's icon on a desktop that hosts tray icons through the StatusNotifierItem protocol
// (KDE Plasma, GNOME's AppIndicator extension, XFCE, LXQt and every Wayland panel): an object on
// the session bus under a name of its own, announced to the desktop's watcher, with the tray
// menu laid out beside it for the host to show on its own right click.
class StatusNotifierItem : public QObject {
    Q_OBJECT
public:
    StatusNotifierItem(QDBusConnection connection, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    void setIcon(const QIcon& icon);
    void setToolTip(const QString& tip);
    void setMenu(QMenu* menu);

    // Puts the item on the bus, if it is not there yet, and announces it to the watcher;
    // announced again whenever the watcher is new. False when the bus refused the item.
    bool publish();
    // Takes the item off the bus at once: its host drops it.
    void withdraw();
    bool published() const { return published_; }

    QString serviceName() const { return serviceName_; }
    const QIcon& icon() const { return icon_; }
    const QString& toolTip() const { return toolTip_; }
    bool hasMenu() const { return menu_ != nullptr; }

signals:
    // The host's calls, with the position it gives (screen pixels; hosts may give 0, 0).
    void activated(QPoint at);
    void secondaryActivated(QPoint at);
    void contextMenuRequested(QPoint at);
    // The watcher took the item (true) or refused it or could not be reached (false).
    void announced(bool taken);

private:
    void announce();

    QDBusConnection connection_;
    QString serviceName_;
    QIcon icon_;
    QString toolTip_;
    QMenu* menu_ = nullptr;
    std::unique_ptr<DBusMenuExporter> exporter_;
    StatusNotifierItemAdaptor* adaptor_ = nullptr;
    bool published_ = false;
};

// org.kde.StatusNotifierItem, as hosts call it.
class StatusNotifierItemAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ empty)
    Q_PROPERTY(QString IconName READ empty)
    Q_PROPERTY(tolvane::SniPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ empty)
    Q_PROPERTY(tolvane::SniPixmaps OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ empty)
    Q_PROPERTY(tolvane::SniPixmaps AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ empty)
    Q_PROPERTY(tolvane::SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    explicit StatusNotifierItemAdaptor(StatusNotifierItem* item);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QStringLiteral("tolvane"); }
    QString title() const { return QStringLiteral("Tolvane"); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString empty() const { return {}; }
    SniPixmaps iconPixmap() const;
    SniPixmaps noPixmaps() const { return {}; }
    SniToolTip toolTip() const;
    // Left clicks mean something (a double-click opens About): hosts send them.
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const;
    // The icon is drawn afresh at the next look.
    void iconChanged();

public slots:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    StatusNotifierItem* item_;
    mutable SniPixmaps pixmaps_;
};

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& tip);

}  // namespace tolvane

Q_DECLARE_METATYPE(tolvane::SniPixmap)
Q_DECLARE_METATYPE(tolvane::SniToolTip)
