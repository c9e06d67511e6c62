#pragma once

#include "site/access/site_settings.h"
#include "site/http/site_listener.h"
#include "site/rates/daily_refresher.h"
#include "site/rates/rate_service.h"
#include "site/site_router.h"

#include <QHostAddress>
#include <QObject>

#include <atomic>
#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace tolvane {

// Tolvane's own web site on 127.0.0.1, served on the event loop of the thread that makes it
// (SiteThread gives it one of its own). HTTP/1.0 answers, the connection kept open when the
// client asks for it (HTTP/1.1, or "Connection: keep-alive"): Qt 6.4's QHttpServer is only a
// technology preview and would need extra packages for a handful of fixed pages.
class SiteServer : public QObject {
    Q_OBJECT
public:
    explicit SiteServer(const SiteSettings& settings, QObject* parent = nullptr);
    ~SiteServer() override;

    // Starts listening on first use: on the preferred port, or a free one when that is taken.
    // The port, or 0 when no port could be had at all (tried again on the next call).
    quint16 ensureStarted();
    // "http://127.0.0.1:<port><path>", starting the site if need be.
    QString address(QStringView path);

    QHostAddress listeningAddress() const { return listener_.address(); }
    // When the last request came, or the site started; read from any thread.
    std::chrono::steady_clock::time_point lastRequest() const {
        return std::chrono::steady_clock::time_point(
            std::chrono::steady_clock::duration(lastRequest_.load(std::memory_order_relaxed)));
    }
    DailyRefresher& ecbRefresher() { return ecbRefresher_; }
    DailyRefresher& marketRefresher() { return marketRefresher_; }

private:
    HttpResponse respond(const HttpRequest& request);
    QNetworkAccessManager& network();

    SiteSettings settings_;
    RateService rates_;
    SiteRouter router_;
    // Made only when a refresh first fetches.
    std::unique_ptr<QNetworkAccessManager> network_;
    DailyRefresher ecbRefresher_;
    DailyRefresher marketRefresher_;
    SiteListener listener_;
    std::atomic<std::chrono::steady_clock::rep> lastRequest_;
};

}  // namespace tolvane
