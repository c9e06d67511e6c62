/*
 * Drives the web windows' child process and tells the user of failures. send() starts the child on
 * demand, queues each request in unanswered_ and writes its line. readReplies() marks windows open
 * on Shown, removes them on Closed, and on Idle with nothing unanswered lets the process go.
 * ended() deals with a process that finished or could not start: it reports any windows that were
 * open and hands unanswered requests to lost(), which sends each once more after retryDelay_ and
 * reports those already resent. Boxes are queued by tell() and shown later from the event loop,
 * one at a time.
 */
#include "platform/linux/web_process.h"

#include "platform/linux/child_process.h"

#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tolvane {
namespace {

// As the tray menu names the window.
QString caption(WebWindow window) {
    switch (window) {
        case WebWindow::Curr:
            return QStringLiteral("המרת מטבעות");
        case WebWindow::Tran:
            return QStringLiteral("תרגומי מילים");
        case WebWindow::WebBrowser:
            return QStringLiteral("דפדפן");
    }
    return {};
}

// Each caption is quoted and the captions are joined with commas: {a, b} gives "a", "b".
QString quoted(const QStringList& captions) {
    return u'"' + captions.join(QStringLiteral("\", \"")) + u'"';
}

QString notOpened(const QStringList& captions, const QString& why) {
    QString text = captions.size() == 1
                       ? QStringLiteral("לא ניתן היה לפתוח את החלון %1.").arg(quoted(captions))
                       : QStringLiteral("לא ניתן היה לפתוח את החלונות %1.").arg(quoted(captions));
    if (!why.isEmpty())
        text += u'\n' + why;
    return text;
}

QString closedByFailure(const QStringList& captions) {
    return captions.size() == 1
               ? QStringLiteral("החלון %1 נסגר בשל תקלה. אפשר לפתוח אותו שוב מהתפריט.")
                     .arg(quoted(captions))
               : QStringLiteral("החלונות %1 נסגרו בשל תקלה. אפשר לפתוח אותם שוב מהתפריט.")
                     .arg(quoted(captions));
}

}  // namespace

WebProcess::WebProcess(QString program, std::function<QString()> siteHost, MessageBoxes& messages,
                       QString title, std::chrono::milliseconds retryDelay)
    : program_(std::move(program)),
      siteHost_(std::move(siteHost)),
      messages_(messages),
      title_(std::move(title)),
      retryDelay_(retryDelay) {}

WebProcess::~WebProcess() {
    if (!process_)
        return;
    endChildProcess(*process_, this);
}

void WebProcess::show(WebWindow window) {
    // siteHost_ is called on every show, so each request carries the host as it is at that moment.
    send({{WebMessage::Kind::Show, window, siteHost_()}});
}

qint64 WebProcess::processId() const {
    return process_ ? process_->processId() : 0;
}

void WebProcess::send(const Request& request) {
    // When start() fails the process is already gone, so the request goes straight to lost() with
    // the failure's reason, and its retry is scheduled.
    if (!process_ && !start()) {
        lost({request}, lastFailure_);
        return;
    }
    unanswered_.push_back(request);
    process_->write(request.message.line());
}

bool WebProcess::start() {
    replies_ = LineReader();
    open_.clear();
    auto* process = new QProcess(this);
    // Set before start(), because errorOccurred can fire inside start(); ended() then clears
    // process_, which is how the return value detects that failure.
    process_ = process;
    process->setProgram(program_);
    // Its complaints go where the tray program's go; its answers come here.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process, &QProcess::readyReadStandardOutput, this, &WebProcess::readReplies);
    // Each handler captures its own process, so ended() ignores a signal from a process that has
    // been let go or replaced.
    connect(process, &QProcess::finished, this, [this, process] { ended(process); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Other errors are left to the finished handler.
        if (error != QProcess::FailedToStart)
            return;
        qWarning("Tolvane: the web windows' program %s could not be started: %s",
                 qPrintable(program_), qPrintable(process->errorString()));
        ended(process);
    });
    process->start(QIODevice::ReadWrite);
    // Without a pipe or a fork to be had, Qt reports the failure before start() returns, and
    // the process is gone already.
    return process_ == process;
}

void WebProcess::readReplies() {
    if (!process_)
        return;
    for (const QByteArray& line : replies_.feed(process_->readAllStandardOutput())) {
        const std::optional<WebMessage> reply = WebMessage::parse(line);
        if (!reply)
            continue;
        switch (reply->kind) {
            case WebMessage::Kind::Shown: {
                open_.insert(reply->window);
                // Only the first request for that window is answered: two Show requests for Curr
                // need two Shown replies.
                const auto answered = std::find_if(
                    unanswered_.begin(), unanswered_.end(),
                    [&reply](const Request& sent) { return sent.message.window == reply->window; });
                if (answered != unanswered_.end())
                    unanswered_.erase(answered);
                break;
            }
            case WebMessage::Kind::Closed:
                open_.erase(reply->window);
                break;
            case WebMessage::Kind::Idle:
                // Nothing is on its way to it: it may end.
                if (unanswered_.empty()) {
                    letGo();
                    // process_ is now null; lines that remain belong to the process that was let
                    // go.
                    return;
                }
                break;
            case WebMessage::Kind::Show:
                break;
        }
    }
}

void WebProcess::letGo() {
    QProcess* process = process_;
    process_ = nullptr;
    open_.clear();
    // Cut off from this object, its end is not taken for a failure; it deletes itself once it has
    // finished, and closing its input makes it end.
    disconnect(process, nullptr, this, nullptr);
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->closeWriteChannel();
    emit processGone();
}

void WebProcess::ended(QProcess* process) {
    if (process != process_)
        return;
    process_ = nullptr;
    // A reason is kept only for a failed start; a process that ran and then ended leaves it empty,
    // and the box then has no second line.
    lastFailure_ = process->error() == QProcess::FailedToStart ? process->errorString() : QString();
    process->deleteLater();
    QStringList wereOpen;
    for (const WebWindow window : std::exchange(open_, {}))
        wereOpen.append(caption(window));
    if (!wereOpen.isEmpty())
        tell(closedByFailure(wereOpen));
    // The exchange empties the queue for the next process. Retries run on a timer, so lost() never
    // re-enters send() here.
    lost(std::exchange(unanswered_, {}), lastFailure_);
    emit processGone();
}

void WebProcess::lost(const std::deque<Request>& requests, const QString& why) {
    // Each is tried once more with a new process, a moment later, so that a passing want of
    // resources may pass; a process that cannot start or show a window is not started over
    // and over.
    QStringList failed;
    for (const Request& request : requests) {
        // With the die host, the first request is lost unmarked and resent after the delay; the
        // second process dies too, and the resent copy is reported, in one box.
        if (!request.resent) {
            QTimer::singleShot(retryDelay_, this, [this, message = request.message] {
                send({message, true});
            });
        } else if (!failed.contains(caption(request.message.window))) {
            failed.append(caption(request.message.window));
        }
    }
    if (!failed.isEmpty())
        tell(notOpened(failed, why));
}

void WebProcess::tell(const QString& text) {
    // A box runs an event loop of its own: never inside the process's own signals.
    untold_.append(text);
    QTimer::singleShot(0, this, &WebProcess::tellWaiting);
}

void WebProcess::tellWaiting() {
    // A box's own event loop may run another queued tellWaiting; it returns here, and the texts it
    // would show are shown by the outer loop.
    if (telling_)
        return;
    telling_ = true;
    const QPointer<WebProcess> self(this);
    while (!untold_.isEmpty()) {
        messages_.show(untold_.takeFirst(), MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical,
                       title_);
        // A box's event loop may have destroyed this object: no member is touched after that.
        if (!self)
            return;
    }
    telling_ = false;
}

}  // namespace tolvane
