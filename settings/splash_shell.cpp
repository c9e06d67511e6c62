/*
 * Runs the About window as a splash and talks to the tray program through written text lines.
 * showSplash opens the window and ties its unloading to ended. ShellDef sends an open request for
 * a target. received answers each complete raise request with raised while the window is still
 * loaded. inputEnded also emits ended, so either the window closing or the input closing ends the
 * shell.
 */
#include "settings/splash_shell.h"

#include "core/splash_messages.h"
#include "settings/about_window.h"
#include "ui/window_registry.h"

namespace tolvane {

SplashShell::SplashShell(WindowRegistry& windows, Write write)
    : windows_(windows), write_(std::move(write)) {}

bool SplashShell::showSplash() {
    // A null window means none could be made, and false tells the caller that no splash is up.
    About* about = windows_.show<About>();
    if (!about)
        return false;
    about->showAsSplash();
    connect(about, &Form::unloaded, this, &SplashShell::ended);
    return true;
}

void SplashShell::ShellDef(const QString& target) {
    const QByteArray line = SplashMessage{SplashMessage::Kind::Open, target}.line();
    if (!line.isEmpty())
        write_(line);
}

void SplashShell::received(const QByteArray& bytes) {
    // lines_ keeps an unfinished tail between calls, so "ra" followed by "ise\n" counts as one
    // raise request once the newline arrives.
    for (const QByteArray& line : lines_.feed(bytes)) {
        const std::optional<SplashMessage> message = SplashMessage::parse(line);
        // Lines that fail to parse, and messages of any other kind, get no reply.
        if (!message || message->kind != SplashMessage::Kind::Raise)
            continue;
        // Closing, the splash cannot come forward: the tray program then opens the About box.
        About* about = windows_.find<About>();
        if (!about || about->isUnloaded())
            continue;
        WindowRegistry::bringUp(about);
        // One raised reply is written for each request, and only after the window has been brought
        // forward.
        write_(SplashMessage{SplashMessage::Kind::Raised, {}}.line());
    }
}

void SplashShell::inputEnded() {
    emit ended();
}

}  // namespace tolvane
