#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

class QAction;
class QMenu;

namespace tolvane {

// One entry of a menu's layout as com.canonical.dbusmenu carries it: (ia{sv}av).
struct DBusMenuLayoutItem {
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuLayoutItem> children;
};

// An entry's properties: (ia{sv}).
struct DBusMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};

// An entry's properties that fell back to their defaults: (ias).
struct DBusMenuItemKeys {
    int id = 0;
    QStringList keys;
};

// One event of EventGroup: (isvu).
struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};

// A menu caption as dbusmenu writes it: an underscore marks the access key, where a Qt menu
// uses an ampersand.
QString dbusMenuLabel(const QString& qtCaption);

// Lays a widget menu out on the session bus for a desktop that shows it by itself (a
// StatusNotifierItem host). The menu stays the program's: it is read afresh whenever the desktop
// asks, every change to its items or its submenus is announced, and an item the desktop reports
// chosen is triggered as if chosen in the menu itself, once the call has been answered.
class DBusMenuExporter : public QObject {
    Q_OBJECT
public:
    DBusMenuExporter(QMenu* menu, QObject* parent = nullptr);

    // Puts the menu on the connection at the path; false when the path is taken.
    bool publish(QDBusConnection connection, const QString& path);
    void withdraw();

    uint revision() const { return revision_; }
    DBusMenuLayoutItem layout(int parentId, int depth, const QStringList& propertyNames);
    QList<DBusMenuItemProperties> properties(const QList<int>& ids, const QStringList& names);
    // An event the desktop reports on an entry ("clicked", "hovered", ...); false when the
    // menu has no such entry.
    bool deliver(int id, const QString& eventId);

    static void registerTypes();

signals:
    void layoutUpdated(uint revision, int parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int idOf(QAction* action);
    QAction* actionOf(int id) const;
    QVariantMap propertiesOf(QAction* action) const;
    QList<QAction*> childrenOf(int id);
    void watch(QMenu* menu);
    void layoutChanged();

    QPointer<QMenu> menu_;
    QHash<QAction*, int> ids_;
    QHash<int, QPointer<QAction>> actions_;
    QSet<QMenu*> watched_;
    int nextId_ = 1;
    uint revision_ = 1;
    bool updatePending_ = false;
    QDBusConnection connection_{QString()};
    QString path_;
};

// com.canonical.dbusmenu, as the desktop calls it.
class DBusMenuAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    explicit DBusMenuAdaptor(DBusMenuExporter* exporter);

    uint version() const { return 3; }
    QString textDirection() const;
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   tolvane::DBusMenuLayoutItem& layout);
    QList<tolvane::DBusMenuItemProperties> GetGroupProperties(const QList<int>& ids,
                                                              const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<tolvane::DBusMenuEvent>& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    void ItemsPropertiesUpdated(const QList<tolvane::DBusMenuItemProperties>& updatedProps,
                                const QList<tolvane::DBusMenuItemKeys>& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    DBusMenuExporter* exporter_;
};

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemKeys& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemKeys& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event);

}  // namespace tolvane

Q_DECLARE_METATYPE(tolvane::DBusMenuLayoutItem)
Q_DECLARE_METATYPE(tolvane::DBusMenuItemProperties)
Q_DECLARE_METATYPE(tolvane::DBusMenuItemKeys)
Q_DECLARE_METATYPE(tolvane::DBusMenuEvent)
