#pragma once

#include "site/access/site_settings.h"

#include <QtGlobal>

// The site's server lives in a module of its own, which the program loads when the site is
// first needed: the network libraries it brings are then not loaded at every start.
extern "C" {
// Starts the site on a thread of its own unless it runs; the port it listens on, or 0 when it
// could have none. The settings are copied.
Q_DECL_EXPORT quint16 tolvaneStartSite(const tolvane::SiteSettings* settings);
// Stops the site and ends its thread, before the application object goes, or to give back what
// it holds while it is not needed: it may be started again.
Q_DECL_EXPORT void tolvaneStopSite();
// Milliseconds since the running site's last request (or its start); -1 when none runs.
Q_DECL_EXPORT qint64 tolvaneSiteQuietTime();
}

namespace tolvane {

// The module's base name, "libtolvane_site.so" on disk.
inline constexpr char kSiteModuleName[] = "tolvane_site";
using StartSiteFunction = decltype(&tolvaneStartSite);
using StopSiteFunction = decltype(&tolvaneStopSite);
using SiteQuietTimeFunction = decltype(&tolvaneSiteQuietTime);

}  // namespace tolvane
