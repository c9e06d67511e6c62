#include "site/access/site_module.h"

#include "site/site_thread.h"

#include <memory>

namespace {

std::unique_ptr<tolvane::SiteThread>& runningSite() {
    static std::unique_ptr<tolvane::SiteThread> site;
    return site;
}

// Carried from one run of the site to the next, so that a stop and a start do not make the
// daily files be fetched more than once a day.
tolvane::SiteThread::RefreshAttempts& rememberedAttempts() {
    static tolvane::SiteThread::RefreshAttempts attempts;
    return attempts;
}

}  // namespace

quint16 tolvaneStartSite(const tolvane::SiteSettings* settings) {
    std::unique_ptr<tolvane::SiteThread>& site = runningSite();
    if (!site)
        site = std::make_unique<tolvane::SiteThread>(*settings, rememberedAttempts());
    return site->ensureStarted();
}

void tolvaneStopSite() {
    std::unique_ptr<tolvane::SiteThread>& site = runningSite();
    if (!site)
        return;
    // The thread has ended once the object is gone: its attempts are read before that.
    site->quit();
    site->wait();
    rememberedAttempts() = site->refreshAttempts();
    site.reset();
}

qint64 tolvaneSiteQuietTime() {
    const std::unique_ptr<tolvane::SiteThread>& site = runningSite();
    return site ? site->quietFor().count() : -1;
}
