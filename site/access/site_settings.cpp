/*
 * Builds the site's settings from defaults overridden by environment variables. The address
 * variables tell "unset" (the default is used) apart from "set but empty" (that refresh is turned
 * off). The dictionary template and the cache folder instead treat an empty value like an unset
 * one.
 */
#include "site/access/site_settings.h"

#include "site/access/dictionary_link.h"

#include <QDir>
#include <QtGlobal>

namespace tolvane {
namespace {

// The variable's address, or the default when it is not set at all.
QUrl addressFrom(const char* variable, const QString& fallback) {
    // A variable that is set to an empty value gives an empty QUrl, which the settings treat as
    // "no refresh".
    return QUrl(qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : fallback);
}

}  // namespace

SiteSettings SiteSettings::fromEnvironment() {
    SiteSettings settings;
    settings.dictionaryTemplate = qEnvironmentVariable("TOLVANE_DICTIONARY_URL");
    // Unlike the rate addresses, an empty dictionary template falls back to the default, so the
    // dictionary cannot be turned off this way.
    if (settings.dictionaryTemplate.isEmpty()) {
        settings.dictionaryTemplate = DictionaryLink::defaultTemplate();
    }
    settings.dailyRatesAddress = addressFrom(
        "TOLVANE_ECB_DAILY_URL",
        QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"));
    // The primary feed comes first and its fallback second; either one can be emptied on its own.
    settings.marketRatesAddresses = {
        addressFrom("TOLVANE_MARKET_RATES_URL",
                    QStringLiteral("https://cdn.jsdelivr.net/npm/@fawazahmed0/currency-api@latest/"
                                   "v1/currencies/eur.json")),
        addressFrom("TOLVANE_MARKET_RATES_FALLBACK_URL",
                    QStringLiteral("https://currency-api.pages.dev/v1/currencies/eur.json")),
    };
    QString cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored as well as an empty one: the cache always lands under
    // an absolute folder.
    if (cacheHome.isEmpty() || QDir::isRelativePath(cacheHome)) {
        cacheHome = QDir::homePath() + QStringLiteral("/.cache");
    }
    // With XDG_CACHE_HOME unset and a home folder of /home/u, this gives /home/u/.cache/tolvane.
    settings.cacheFolder = cacheHome + QStringLiteral("/tolvane");
    return settings;
}

}  // namespace tolvane
