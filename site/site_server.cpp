/*
 * Builds the site from its parts and ties them together. respond() stamps the request time,
 * answers through the router, and queues a check of the daily refreshes after a successful
 * conversion only. That check runs on this object's event loop, after the answer is returned. The
 * network manager is made only when a refresher first asks for it.
 */
#include "site/site_server.h"

#include "site/access/site_addresses.h"

#include <QDateTime>
#include <QNetworkAccessManager>

namespace tolvane {

// Members are built in their declared order. rates_ therefore exists before router_ and both feeds
// take it, and the listener, built last, calls respond() on a fully built object. Each refresher
// gets a function for network() rather than the manager itself, which delays making the manager.
SiteServer::SiteServer(const SiteSettings& settings, QObject* parent)
    : QObject(parent),
      settings_(settings),
      rates_(settings.cacheFolder),
      router_(rates_, DictionaryLink(settings.dictionaryTemplate)),
      ecbRefresher_(ecbDailyFeed(rates_, settings.dailyRatesAddress),
                    [this]() -> QNetworkAccessManager& { return network(); }),
      marketRefresher_(marketRatesFeed(rates_, settings.marketRatesAddresses),
                       [this]() -> QNetworkAccessManager& { return network(); }),
      listener_([this](const HttpRequest& request) { return respond(request); },
                {settings.maxConnections, settings.requestTimeout, settings.idleGrace}),
      lastRequest_(std::chrono::steady_clock::now().time_since_epoch().count()) {}

SiteServer::~SiteServer() = default;

quint16 SiteServer::ensureStarted() {
    return listener_.listen(settings_.preferredPort, settings_.listeningSocket);
}

QString SiteServer::address(QStringView path) {
    return siteAddress(ensureStarted(), path);
}

QNetworkAccessManager& SiteServer::network() {
    if (!network_) {
        network_ = std::make_unique<QNetworkAccessManager>();
    }
    return *network_;
}

HttpResponse SiteServer::respond(const HttpRequest& request) {
    // Made once, as bytes, so it can be compared with the raw request path.
    static const QByteArray converter = site_paths::kConverter.toLatin1();
    // Relaxed order is enough, since readers on other threads need only the value itself.
    lastRequest_.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                       std::memory_order_relaxed);
    HttpResponse response = router_.respond(request);
    // Pages, redirects, errors and failed conversions return here and never start a refresh.
    if (request.path != converter || response.status != 200) {
        return response;
    }
    // Once the answer is on its way, so the converter never waits for the network, nor for
    // the network's first setting up.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (ecbRefresher_.isDue(now) || marketRefresher_.isDue(now)) {
        // Inside, each refresher checks its own due time against the same now, so the one that is
        // not due does nothing.
        QMetaObject::invokeMethod(
            this,
            [this, now] {
                ecbRefresher_.refreshIfDue(now);
                marketRefresher_.refreshIfDue(now);
            },
            Qt::QueuedConnection);
    }
    return response;
}

}  // namespace tolvane
