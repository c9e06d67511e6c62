#pragma once

#include "platform/message_boxes.h"
#include "platform/web_windows.h"
#include "protocol/web_messages.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <set>

class QProcess;

namespace tolvane {

// Shows the web windows through a process of their own, which is started on the first web
// window and told on its standard input which window to show. It answers each request once
// shown, says when a window has closed, and says when it has had no window for a while; it is
// then let go by closing its input, which also ends it at once when the tray program ends in
// any way. A request that could not reach a process (it could not be started) or that the
// process did not answer before it ended is tried once more with a new one; when that fails
// too, the user is told that the window could not be opened. A process that ends while it has
// windows open is told of once.
class WebProcess : public QObject, public WebWindows {
    Q_OBJECT
public:
    // program: the web windows' executable. siteHost starts the program's own site if need be
    // and gives the host it listens on (empty when another host serves the site). title: the
    // title of the boxes that tell of a failure.
    WebProcess(QString program, std::function<QString()> siteHost, MessageBoxes& messages,
               QString title, std::chrono::milliseconds retryDelay = std::chrono::seconds(1));
    ~WebProcess() override;
    WebProcess(const WebProcess&) = delete;
    WebProcess& operator=(const WebProcess&) = delete;

    void show(WebWindow window) override;

    // The process now running, if any: its id, for the tests.
    qint64 processId() const;
    // Whether the web windows' process runs, so that a web window may be open.
    bool isRunning() const { return process_ != nullptr; }

signals:
    // The web windows' process has ended or been let go: no web window is open.
    void processGone();

private:
    struct Request {
        WebMessage message;
        bool resent = false;
    };

    bool start();
    void send(const Request& request);
    void readReplies();
    void ended(QProcess* process);
    void lost(const std::deque<Request>& requests, const QString& why);
    void letGo();
    void tell(const QString& text);
    void tellWaiting();

    QString program_;
    std::function<QString()> siteHost_;
    MessageBoxes& messages_;
    QString title_;
    std::chrono::milliseconds retryDelay_;
    QProcess* process_ = nullptr;
    LineReader replies_;
    // Sent to the running process and not yet answered.
    std::deque<Request> unanswered_;
    // Why the last process could not be started, if it could not.
    QString lastFailure_;
    // Shown by the running process and not closed since.
    std::set<WebWindow> open_;
    // What the user is still to be told, one box at a time.
    QStringList untold_;
    bool telling_ = false;
};

}  // namespace tolvane
