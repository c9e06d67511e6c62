#include "web/web_shell.h"

#include "ui/form.h"

#include <algorithm>

namespace tolvane {

WebShell::WebShell(Show show, Reply reply, std::chrono::milliseconds idleTime)
    : show_(std::move(show)), reply_(std::move(reply)) {
    idle_.setSingleShot(true);
    idle_.setInterval(idleTime);
    connect(&idle_, &QTimer::timeout, this, &WebShell::idleTimeUp);
    // Started for a window that never comes, too.
    idle_.start();
}

void WebShell::received(const QByteArray& bytes) {
    for (const QByteArray& line : lines_.feed(bytes)) {
        const std::optional<WebMessage> message = WebMessage::parse(line);
        if (!message || message->kind != WebMessage::Kind::Show)
            continue;
        idle_.stop();
        Form* window = show_(message->window, message->siteHost);
        if (window) {
            if (std::none_of(windows_.begin(), windows_.end(),
                             [window](const Shown& shown) { return shown.form == window; })) {
                windows_.push_back({message->window, window});
                connect(window, &Form::unloaded, this, &WebShell::windowGone);
                // A window destroyed without a close is looked at once it is gone: while it is
                // torn down it is no Form any more, though its pointer is not yet cleared.
                connect(window, &QObject::destroyed, this, &WebShell::windowGone,
                        Qt::QueuedConnection);
            }
        }
        // Answered even when the window could not be shown, so that it is not asked again; it
        // is not open then.
        reply_(WebMessage{WebMessage::Kind::Shown, message->window, {}}.line());
        if (!window)
            reply_(WebMessage{WebMessage::Kind::Closed, message->window, {}}.line());
        windowGone();
    }
}

void WebShell::inputEnded() {
    emit ended();
}

void WebShell::windowGone() {
    std::erase_if(windows_, [this](const Shown& shown) {
        if (!shown.form.isNull() && !shown.form->isUnloaded())
            return false;
        reply_(WebMessage{WebMessage::Kind::Closed, shown.kind, {}}.line());
        return true;
    });
    if (windows_.empty() && !idle_.isActive())
        idle_.start();
}

void WebShell::idleTimeUp() {
    if (windows_.empty())
        reply_(WebMessage{}.line());
}

}  // namespace tolvane
