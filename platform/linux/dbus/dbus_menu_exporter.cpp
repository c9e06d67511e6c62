/*
 * Publishes a QMenu on D-Bus under com.canonical.dbusmenu. DBusMenuExporter gives each QAction a
 * numeric id on first sight, with 0 standing for the menu itself, and answers layout and property
 * queries by reading the live menu. DBusMenuAdaptor turns the bus calls into calls on the exporter
 * and relays its layoutUpdated signal. Changes to any watched menu raise the revision once per
 * event-loop turn. The marshalling operators at the end write and read the four structures in
 * their dbusmenu signatures.
 */
#include "platform/linux/dbus/dbus_menu_exporter.h"

#include "platform/linux/dbus/dbus_structure.h"

#include <QAction>
#include <QActionEvent>
#include <QDBusMetaType>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>

namespace tolvane {

// Every underscore is doubled, "&&" becomes a literal ampersand, and any other "&" becomes the
// access-key underscore. For example, "Save &As_" gives "Save _As__" and "R&&D" gives "R&D".
QString dbusMenuLabel(const QString& qtCaption) {
    QString label;
    label.reserve(qtCaption.size());
    for (qsizetype i = 0; i < qtCaption.size(); ++i) {
        const QChar c = qtCaption.at(i);
        if (c == u'_') {
            label += QStringLiteral("__");
        } else if (c == u'&') {
            if (i + 1 < qtCaption.size() && qtCaption.at(i + 1) == u'&') {
                label += u'&';
                ++i;
            } else if (i + 1 < qtCaption.size()) {
                // An ampersand at the very end has no key to mark and is dropped.
                label += u'_';
            }
        } else {
            label += c;
        }
    }
    return label;
}

DBusMenuExporter::DBusMenuExporter(QMenu* menu, QObject* parent) : QObject(parent), menu_(menu) {
    // The adaptor is parented to this exporter, and it must exist before publish registers the
    // object with ExportAdaptors.
    registerTypes();
    new DBusMenuAdaptor(this);
    watch(menu);
}

void DBusMenuExporter::registerTypes() {
    // The static local runs the registrations once per process, however many exporters are made.
    static const bool registered = [] {
        qDBusRegisterMetaType<DBusMenuLayoutItem>();
        qDBusRegisterMetaType<DBusMenuItemProperties>();
        qDBusRegisterMetaType<QList<DBusMenuItemProperties>>();
        qDBusRegisterMetaType<DBusMenuItemKeys>();
        qDBusRegisterMetaType<QList<DBusMenuItemKeys>>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<QList<DBusMenuEvent>>();
        return true;
    }();
    Q_UNUSED(registered);
}

bool DBusMenuExporter::publish(QDBusConnection connection, const QString& path) {
    // Once published, further calls return true without registering again, even for another path.
    if (!path_.isEmpty())
        return true;
    if (!connection.registerObject(path, this, QDBusConnection::ExportAdaptors))
        return false;
    connection_ = connection;
    path_ = path;
    return true;
}

void DBusMenuExporter::withdraw() {
    if (path_.isEmpty())
        return;
    connection_.unregisterObject(path_);
    path_.clear();
}

int DBusMenuExporter::idOf(QAction* action) {
    auto found = ids_.constFind(action);
    // Reusing an id also requires that actions_ still maps it back to this very action. Ids are
    // never handed out twice: nextId_ only grows from 1, leaving 0 for the root.
    if (found != ids_.constEnd() && actions_.value(*found) == action)
        return *found;
    const int id = nextId_++;
    ids_.insert(action, id);
    actions_.insert(id, action);
    // An action's address may be taken again by a new one once it is gone.
    connect(action, &QObject::destroyed, this, [this, action, id] {
        ids_.remove(action);
        actions_.remove(id);
    });
    return id;
}

QAction* DBusMenuExporter::actionOf(int id) const {
    return actions_.value(id).data();
}

QList<QAction*> DBusMenuExporter::childrenOf(int id) {
    QMenu* menu = nullptr;
    // Id 0 is the root menu, which can be null if the QMenu is gone. Unknown ids and actions
    // without submenus have no children.
    if (id == 0) {
        menu = menu_;
    } else if (QAction* action = actionOf(id)) {
        menu = action->menu();
    }
    if (!menu)
        return {};
    // A submenu is watched from the first time its children are listed, so its later changes are
    // announced.
    watch(menu);
    return menu->actions();
}

QVariantMap DBusMenuExporter::propertiesOf(QAction* action) const {
    QVariantMap properties;
    // A null action stands for the root.
    if (!action) {
        // The root: the menu itself.
        properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        return properties;
    }
    if (action->isSeparator()) {
        properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        properties.insert(QStringLiteral("label"), dbusMenuLabel(action->text()));
        if (action->menu())
            properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    }
    // Enabled and visible are sent only when false, leaving the desktop to assume the default
    // otherwise.
    if (!action->isEnabled())
        properties.insert(QStringLiteral("enabled"), false);
    if (!action->isVisible())
        properties.insert(QStringLiteral("visible"), false);
    return properties;
}

namespace {

QVariantMap only(const QVariantMap& properties, const QStringList& names) {
    // An empty list of names asks for every property.
    if (names.isEmpty())
        return properties;
    QVariantMap kept;
    for (const QString& name : names) {
        auto found = properties.constFind(name);
        if (found != properties.constEnd())
            kept.insert(name, *found);
    }
    return kept;
}

}  // namespace

DBusMenuLayoutItem DBusMenuExporter::layout(int parentId, int depth,
                                            const QStringList& propertyNames) {
    DBusMenuLayoutItem item;
    item.id = parentId;
    QAction* action = parentId == 0 ? nullptr : actionOf(parentId);
    // An unknown id comes back as a bare item with that id, and without properties or children.
    if (parentId != 0 && !action)
        return item;
    item.properties = only(propertiesOf(action), propertyNames);
    // A depth of 0 gives the item alone. A negative depth is kept at -1 and so descends without
    // limit, while depth 2 stops after the grandchildren.
    if (depth == 0)
        return item;
    for (QAction* child : childrenOf(parentId))
        item.children.append(layout(idOf(child), depth < 0 ? -1 : depth - 1, propertyNames));
    return item;
}

QList<DBusMenuItemProperties> DBusMenuExporter::properties(const QList<int>& ids,
                                                           const QStringList& names) {
    QList<DBusMenuItemProperties> found;
    for (int id : ids) {
        QAction* action = id == 0 ? nullptr : actionOf(id);
        // Unknown ids are left out of the reply rather than reported.
        if (id == 0 || action)
            found.append({id, only(propertiesOf(action), names)});
    }
    return found;
}

bool DBusMenuExporter::deliver(int id, const QString& eventId) {
    QAction* action = actionOf(id);
    // The root, id 0, accepts events without effect.
    if (id != 0 && !action)
        return false;
    if (eventId == QLatin1String("clicked") && action && !action->menu() &&
        !action->isSeparator()) {
        // After the reply, so that the desktop is not kept waiting by a window or a message box.
        QTimer::singleShot(0, this, [item = QPointer<QAction>(action)] {
            // Only clicks on plain items are acted on. The QPointer and the repeated checks cover
            // the action being deleted, disabled or hidden before the deferred trigger runs.
            if (item && item->isEnabled() && item->isVisible())
                item->trigger();
        });
    }
    return true;
}

void DBusMenuExporter::watch(QMenu* menu) {
    if (!menu || watched_.contains(menu))
        return;
    watched_.insert(menu);
    menu->installEventFilter(this);
    connect(menu, &QObject::destroyed, this, [this, menu] { watched_.remove(menu); });
}

bool DBusMenuExporter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
        case QEvent::ActionChanged:
            layoutChanged();
            break;
        default:
            break;
    }
    // The event is only observed and is still passed on to the menu.
    return QObject::eventFilter(watched, event);
}

void DBusMenuExporter::layoutChanged() {
    // A rebuild of the shortcut items changes many at once: the desktop hears of it once.
    if (updatePending_)
        return;
    // Any further changes before the timer fires are folded into this one announcement. The
    // revision starts at 1 and rises by one per announcement, and parent 0 marks the whole tree as
    // changed.
    updatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        updatePending_ = false;
        ++revision_;
        emit layoutUpdated(revision_, 0);
    });
}

DBusMenuAdaptor::DBusMenuAdaptor(DBusMenuExporter* exporter)
    : QDBusAbstractAdaptor(exporter), exporter_(exporter) {
    connect(exporter, &DBusMenuExporter::layoutUpdated, this, &DBusMenuAdaptor::LayoutUpdated);
}

QString DBusMenuAdaptor::textDirection() const {
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                 : QStringLiteral("ltr");
}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayoutItem& layout) {
    layout = exporter_->layout(parentId, recursionDepth, propertyNames);
    // The revision is read after the layout is built, and both reflect the menu at the time of the
    // call.
    return exporter_->revision();
}

QList<DBusMenuItemProperties> DBusMenuAdaptor::GetGroupProperties(
    const QList<int>& ids, const QStringList& propertyNames) {
    return exporter_->properties(ids, propertyNames);
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name) {
    const QList<DBusMenuItemProperties> found = exporter_->properties({id}, {name});
    // An unknown id and a property left at its default both give an empty variant.
    return QDBusVariant(found.isEmpty() ? QVariant() : found.first().properties.value(name));
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    exporter_->deliver(id, eventId);
}

QList<int> DBusMenuAdaptor::EventGroup(const QList<DBusMenuEvent>& events) {
    QList<int> unknown;
    for (const DBusMenuEvent& event : events) {
        if (!exporter_->deliver(event.id, event.eventId))
            unknown.append(event.id);
    }
    // The reply lists the ids that name no entry.
    return unknown;
}

bool DBusMenuAdaptor::AboutToShow(int) {
    // The layout is announced as it changes; nothing is made at the last moment.
    return false;
}

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    for (int id : ids) {
        // With no names, properties() is empty only when the id is unknown.
        if (exporter_->properties({id}, {}).isEmpty())
            idErrors.append(id);
    }
    // No entry ever needs an update before showing.
    return {};
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    // The children are an array of variants (av), each wrapping a whole item recursively. Naming
    // the element type lets even an empty array carry the right signature.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const DBusMenuLayoutItem& child : item.children)
        argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    // Children are cleared first, so the result never keeps entries from what item held before.
    item.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        item.children.append(qdbus_cast<DBusMenuLayoutItem>(child.variant()));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item) {
    // The remaining structures are flat and are written or read field by field in signature order.
    return writeStructure(argument, item.id, item.properties);
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item) {
    return readStructure(argument, item.id, item.properties);
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemKeys& item) {
    return writeStructure(argument, item.id, item.keys);
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemKeys& item) {
    return readStructure(argument, item.id, item.keys);
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event) {
    return writeStructure(argument, event.id, event.eventId, event.data, event.timestamp);
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event) {
    return readStructure(argument, event.id, event.eventId, event.data, event.timestamp);
}

}  // namespace tolvane
