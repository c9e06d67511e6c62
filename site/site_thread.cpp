/*
 * Runs a SiteServer on a thread of its own: the constructor starts the thread and blocks until
 * run() has made the server. Calls for the port are sent to that thread and waited on. When the
 * event loop ends, run() copies the refresh attempts back and clears server_ before the server is
 * destroyed.
 */
#include "site/site_thread.h"

#include "site/site_server.h"

namespace tolvane {

SiteThread::SiteThread(SiteSettings settings, RefreshAttempts attempts)
    : settings_(std::move(settings)), attempts_(std::move(attempts)) {
    setObjectName(QStringLiteral("tolvane-site"));
    start();
    // Waits for run() to release the semaphore once server_ is set, so ensureStarted never reaches
    // a null server.
    made_.acquire();
}

SiteThread::~SiteThread() {
    // quit ends exec() in run(), and wait lets run() store the attempts before this object goes
    // away.
    quit();
    wait();
}

quint16 SiteThread::ensureStarted() {
    quint16 port = 0;
    QMetaObject::invokeMethod(
        server_, [this, &port] { port = server_->ensureStarted(); }, Qt::BlockingQueuedConnection);
    return port;
}

std::chrono::milliseconds SiteThread::quietFor() const {
    // The server lives as long as this object; only its clock is read here.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 server_->lastRequest());
}

void SiteThread::run() {
    {
        SiteServer server(settings_);
        server.ecbRefresher().rememberAttempt(attempts_.ecb);
        server.marketRefresher().rememberAttempt(attempts_.market);
        server_ = &server;
        made_.release();
        exec();
        attempts_ = {server.ecbRefresher().lastAttempt(), server.marketRefresher().lastAttempt()};
        server_ = nullptr;
    }
}

}  // namespace tolvane
