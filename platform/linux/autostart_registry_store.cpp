/*
 * Wraps another registry store and mirrors one value, the program's startup entry under the
 * machine's Run key, into a desktop autostart file at entryPath. Every call goes to the inner
 * store first. Saving that value then rewrites the file from it, and deleting it removes the file.
 */
#include "platform/linux/autostart_registry_store.h"

#include "core/atomic_file.h"
#include "core/registry_paths.h"
#include "core/registry_tree.h"
#include "platform/linux/desktop_entry.h"

#include <QFile>

namespace tolvane {

AutostartRegistryStore::AutostartRegistryStore(RegistryStore& inner, QString entryPath)
    : inner_(inner), entryPath_(std::move(entryPath)) {}

bool AutostartRegistryStore::isStartupValue(RegistryRoot root, const QString& path,
                                            const QString& name) {
    // The key and name are compared through RegistryTree. So, as the tests show, an upper-cased
    // key with a trailing backslash and a lower-cased name still match.
    return root == RegistryRoot::LocalMachine && RegistryTree::sameKey(path, kRunKey) &&
           RegistryTree::sameName(name, kRunValue);
}

void AutostartRegistryStore::savestring(RegistryRoot root, const QString& path, const QString& name,
                                        const QString& text) {
    // The inner store is written first, whatever becomes of the file. A failed QFile::remove in
    // DeleteValue is likewise ignored.
    inner_.savestring(root, path, name, text);
    if (!isStartupValue(root, path, name))
        return;
    // As with the registry's own file, a failure leaves the entry as it was, unreported.
    static_cast<void>(writeFileAtomically(entryPath_, autostartEntry(text).toUtf8()));
}

std::optional<QString> AutostartRegistryStore::getstring(RegistryRoot root, const QString& path,
                                                         const QString& name) {
    return inner_.getstring(root, path, name);
}

void AutostartRegistryStore::DeleteValue(RegistryRoot root, const QString& path,
                                         const QString& name) {
    inner_.DeleteValue(root, path, name);
    if (isStartupValue(root, path, name))
        QFile::remove(entryPath_);
}

}  // namespace tolvane
