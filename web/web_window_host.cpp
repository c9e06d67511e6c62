#include "web/web_window_host.h"

#include "ui/form.h"

#include <algorithm>

namespace tolvane {

WebWindowHost::WebWindowHost(Show show, Reply reply, std::chrono::milliseconds idleTime)
    : show_(std::move(show)), reply_(std::move(reply)) {
    idle_.setSingleShot(true);
    idle_.setInterval(idleTime);
    connect(&idle_, &QTimer::timeout, this, &WebWindowHost::idleTimeUp);
    // Started for a window that never comes, too.
    idle_.start();
}

void WebWindowHost::received(const QByteArray& bytes) {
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
                connect(window, &Form::unloaded, this, &WebWindowHost::windowGone);
                // A window destroyed without a close is looked at once it is gone: while it is
                // torn down it is no Form any more, though its pointer is not yet cleared.
                connect(window, &QObject::destroyed, this, &WebWindowHost::windowGone,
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

void WebWindowHost::inputEnded() {
    emit ended();
}

void WebWindowHost::windowGone() {
    std::erase_if(windows_, [this](const Shown& shown) {
        if (!shown.form.isNull() && !shown.form->isUnloaded())
            return false;
        reply_(WebMessage{WebMessage::Kind::Closed, shown.kind, {}}.line());
        return true;
    });
    if (windows_.empty() && !idle_.isActive())
        idle_.start();
}

void WebWindowHost::idleTimeUp() {
    if (windows_.empty())
        reply_(WebMessage{}.line());
}

}  // namespace tolvane
