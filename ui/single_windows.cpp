/*
 * Keeps at most one window per type: load hands out a live one, or else runs the type's maker and
 * its load handler, while loading_ guards against making a type again while that is under way. A
 * window counts as live until it reports unloaded or is destroyed, since live_ holds it by
 * QPointer.
 */
#include "ui/single_windows.h"

namespace tolvane {

// Windows already destroyed read null here, and deleting null does nothing.
SingleWindows::~SingleWindows() {
    for (auto& [type, window] : live_)
        delete window.data();
}

Form* SingleWindows::find(std::type_index type) const {
    const auto live = live_.find(type);
    // A destroyed window leaves a null entry, which falls through to the loading check.
    if (live != live_.end() && live->second)
        return live->second;
    const auto loading = loading_.find(type);
    return loading == loading_.end() ? nullptr : loading->second.data();
}

Form* SingleWindows::load(std::type_index type) {
    const auto live = live_.find(type);
    if (live != live_.end() && live->second)
        return live->second;
    const auto maker = makers_.find(type);
    // A type already loading yields null, so a reentrant request never makes a second window.
    if (maker == makers_.end() || loading_.contains(type))
        return nullptr;

    // Marked before the maker runs, so a request from inside the maker is refused too.
    loading_[type] = nullptr;
    Form* window = maker->second();
    if (window) {
        // A window that set its own icon has WA_SetWindowIcon; only the others get the program's
        // icon, before Form_Load so that handler already sees it.
        if (!icon_.isNull() && !window->testAttribute(Qt::WA_SetWindowIcon))
            window->setWindowIcon(icon_);
        loading_[type] = window;
        window->Form_Load();
    }
    loading_.erase(type);
    // A window may close itself while it loads; it is then already on its way out.
    if (!window || window->isUnloaded())
        return nullptr;

    live_[type] = window;
    // The window is the connection's context, so the lambda goes with it; comparing pointers stops
    // an old window's unload from removing a newer window of the same type.
    QObject::connect(window, &Form::unloaded, window, [this, type, window] {
        const auto it = live_.find(type);
        if (it != live_.end() && it->second == window)
            live_.erase(it);
    });
    return window;
}

void SingleWindows::bringUp(QWidget* window) {
    // Only the minimized flag is cleared, so a maximized window stays maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace tolvane
