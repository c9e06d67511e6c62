/*
 * Builds the converter's RateBook on first use from five tables in the Qt resource system, then
 * lays the cached ECB and market daily files from the cache folder over it. Files that arrive
 * later from the network go through the same parsers, are laid over the book, and replace the
 * cached copy unless that copy holds a newer day. A market file can only be parsed once book_
 * exists, because it is read against the book's market codes. Every cache read is capped at
 * kMaxDailyFileSize, and an empty cache folder gives empty paths, so nothing is read or written.
 */
#include "site/rates/rate_service.h"

#include "core/atomic_file.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <limits>

namespace tolvane {
namespace {

// The daily files are a few kilobytes; anything much larger is not one.
constexpr qint64 kMaxDailyFileSize = qint64{1024} * 1024;

// Every failure returns an empty array: an empty path, a file that will not open, or one larger
// than maxSize. Callers therefore treat all of these as empty input. A file of exactly maxSize
// bytes is still read.
QByteArray readWhole(const QString& path, qint64 maxSize) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > maxSize) {
        return {};
    }
    return file.readAll();
}

// Shipped tables are resources, so no size cap applies to them. A missing resource reads as empty.
QByteArray shipped(const char* name) {
    return readWhole(QStringLiteral(":/tolvane/site/data/") + QLatin1String(name),
                     std::numeric_limits<qint64>::max());
}

// Returns an invalid QDate when the XML does not parse, which keepInCache treats as having no
// cached day.
QDate ecbDayOf(const QByteArray& xml) {
    const auto file = parseEcbDaily(xml);
    return file ? file->day : QDate();
}

}  // namespace

RateService::RateService(QString cacheFolder) : cacheFolder_(std::move(cacheFolder)) {}

RateService::~RateService() = default;

// An empty path when there is no cache folder makes readWhole return nothing and keepInCache skip
// the write.
QString RateService::cachedEcbFilePath() const {
    return cacheFolder_.isEmpty()
               ? QString()
               : QDir(cacheFolder_).filePath(QStringLiteral("eurofxref-daily.xml"));
}

QString RateService::cachedMarketFilePath() const {
    return cacheFolder_.isEmpty()
               ? QString()
               : QDir(cacheFolder_).filePath(QStringLiteral("currency-api-eur.json"));
}

// The book is kept after the first success. A failure leaves book_ null, so the next call tries
// all five tables again.
const RateBook* RateService::book() {
    if (book_) {
        return book_.get();
    }
    auto ecb = parseEcbHistory(shipped("eurofxref-hist.csv"));
    auto market = parseMarketRates(shipped("market-rates.csv"));
    auto euroFixed = parseEuroFixedRates(shipped("euro-fixed-rates.csv"));
    auto euroPegs = parseEuroPegs(shipped("euro-pegs.csv"));
    auto redenominations = parseRedenominations(shipped("redenominations.csv"));
    // All five tables are needed. If any one fails to parse, nothing is kept and the result is
    // null.
    if (!ecb || !market || !euroFixed || !euroPegs || !redenominations) {
        return nullptr;
    }
    book_ = std::make_unique<RateBook>(std::move(*ecb), std::move(*market), std::move(*euroFixed),
                                       std::move(*euroPegs), std::move(*redenominations));
    // The cached daily files are laid over only here, when the book is first built. A missing or
    // oversized cache file reads as empty and is skipped.
    if (const auto cached = parseEcbDaily(readWhole(cachedEcbFilePath(), kMaxDailyFileSize))) {
        book_->takeEcbDay(*cached);
    }
    // This must come after book_ is set just above, because readMarketFile returns nothing while
    // book_ is null.
    if (const auto cached = readMarketFile(readWhole(cachedMarketFilePath(), kMaxDailyFileSize))) {
        book_->takeMarketDay(*cached);
    }
    return book_.get();
}

std::optional<DayFile> RateService::readMarketFile(const QByteArray& json) {
    if (book_ == nullptr || json.isEmpty() || json.size() > kMaxDailyFileSize) {
        return std::nullopt;
    }
    return parseMarketFeed(json, book_->marketCodes());
}

bool RateService::takeEcbDailyFile(const QByteArray& xml) {
    // The size is checked before parsing, so an oversized body is never parsed. The ||
    // short-circuits, so a malformed file returns false without loading the tables.
    const auto file = xml.size() <= kMaxDailyFileSize ? parseEcbDaily(xml) : std::nullopt;
    if (!file || book() == nullptr) {
        return false;
    }
    book_->takeEcbDay(*file);
    // The cached copy's own day is found with ecbDayOf, parsing it the same way as the new file.
    keepInCache(cachedEcbFilePath(), xml, file->day, ecbDayOf);
    return true;
}

bool RateService::takeMarketFile(const QByteArray& json) {
    // book() is called first here, unlike takeEcbDailyFile, because readMarketFile parses against
    // the book's market codes.
    if (book() == nullptr) {
        return false;
    }
    const auto file = readMarketFile(json);
    if (!file) {
        return false;
    }
    book_->takeMarketDay(*file);
    keepInCache(cachedMarketFilePath(), json, file->day, [this](const QByteArray& cached) {
        const auto old = readMarketFile(cached);
        return old ? old->day : QDate();
    });
    return true;
}

bool RateService::keepInCache(const QString& path, const QByteArray& file, QDate day,
                              const std::function<QDate(const QByteArray&)>& dayOf) const {
    if (path.isEmpty()) {
        return false;
    }
    // Only a strictly older day is refused. If the cached day is D and the new file is for D-1,
    // nothing is written. A file for D itself overwrites the cache. A missing or unparseable
    // cached copy gives an invalid date, so the new file is written.
    const QDate cachedDay = dayOf(readWhole(path, kMaxDailyFileSize));
    if (cachedDay.isValid() && day < cachedDay) {
        return false;
    }
    // Not QSaveFile alone: on a full disk it can rename a cut-short file over the cache.
    return writeFileAtomically(path, file).ok();
}

}  // namespace tolvane
