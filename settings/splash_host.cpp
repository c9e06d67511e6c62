/*
 * Runs the splash process's side of its link with the tray program. showSplash makes the About
 * window through SingleWindows with this host as its opener, so each link clicked becomes an open
 * line written to the tray program. received splits incoming bytes into lines and answers each
 * raise by bringing a still-loaded splash forward and writing raised. ended fires when the splash
 * unloads or the tray program's input ends.
 */
#include "settings/splash_host.h"

#include "protocol/splash_messages.h"
#include "settings/about.h"
#include "ui/single_windows.h"

namespace tolvane {

SplashHost::SplashHost(SingleWindows& windows, Write write)
    : windows_(windows), write_(std::move(write)) {}

bool SplashHost::showSplash() {
    About* about = windows_.show<About>();
    if (!about)
        return false;
    about->showAsSplash();
    connect(about, &Form::unloaded, this, &SplashHost::ended);
    return true;
}

void SplashHost::ShellDef(const QString& target) {
    const QByteArray line = SplashMessage{SplashMessage::Kind::Open, target}.line();
    // Nothing is written for a message that yields no line.
    if (!line.isEmpty())
        write_(line);
}

void SplashHost::received(const QByteArray& bytes) {
    for (const QByteArray& line : lines_.feed(bytes)) {
        const std::optional<SplashMessage> message = SplashMessage::parse(line);
        if (!message || message->kind != SplashMessage::Kind::Raise)
            continue;
        // Closing, the splash cannot come forward: the tray program then opens the About box.
        About* about = windows_.find<About>();
        if (!about || about->isUnloaded())
            continue;
        SingleWindows::bringUp(about);
        write_(SplashMessage{SplashMessage::Kind::Raised, {}}.line());
    }
}

void SplashHost::inputEnded() {
    emit ended();
}

}  // namespace tolvane
