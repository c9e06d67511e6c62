#pragma once

#include "site/access/site_settings.h"
#include "site/rates/daily_refresher.h"

#include <QSemaphore>
#include <QThread>

#include <chrono>

namespace tolvane {

class SiteServer;

// The site on a thread of its own, so that a request, the first reading of the rates or a slow
// client never holds up a window. The server is made, run and destroyed on that thread; the
// thread that owns this object only asks it for its port.
class SiteThread : public QThread {
    Q_OBJECT
public:
    // When the daily files were last tried, kept from a site that ran before.
    struct RefreshAttempts {
        DailyRefresher::Attempt ecb;
        DailyRefresher::Attempt market;
    };

    explicit SiteThread(SiteSettings settings, RefreshAttempts attempts = {});
    // Stops the site and waits for its thread to end.
    ~SiteThread() override;
    SiteThread(const SiteThread&) = delete;
    SiteThread& operator=(const SiteThread&) = delete;

    // See SiteServer::ensureStarted; waits for the site's thread to answer.
    quint16 ensureStarted();
    // How long the site has had no request (since it started, if it has had none).
    std::chrono::milliseconds quietFor() const;
    // When the daily files were last tried; complete once the thread has ended.
    RefreshAttempts refreshAttempts() const { return attempts_; }

protected:
    void run() override;

private:
    SiteSettings settings_;
    RefreshAttempts attempts_;
    SiteServer* server_ = nullptr;  // lives in run()
    QSemaphore made_;
};

}  // namespace tolvane
