/*
 * Turns the raw bytes of each rate source into checked tables: the ECB's CSV history and XML daily
 * file, a market snapshot CSV and JSON feed, and CSV lists of fixed euro rates, pegs and
 * redenominations. Most public parsers validate every record and give nothing at the first bad
 * one, so a caller gets a whole table or none; the market feed instead skips entries it cannot
 * use. The anonymous helpers hold the shared checks: parseIsoDate for days, historyHeader and
 * takeHistoryRow for the streamed history, and recordsUnder for small files that must start with
 * an exact header and keep one width. Rates stay as the source's decimal text once
 * isPositiveDecimal accepts them.
 */
#include "site/rates/rate_files.h"

#include "site/rates/csv_records.h"
#include "site/rates/decimal_text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QXmlStreamReader>

#include <QMap>

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

// Only ten-character text reaches Qt's ISO parser, so "2026-2-20" (nine characters) is refused
// here whatever Qt would make of it; an invalid QDate means no day.
QDate parseIsoDate(QByteArrayView text) {
    if (text.size() != 10) {
        return {};
    }
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// Accepts exactly four ASCII digits such as "1998", or a full valid ISO date; "98" or "1998-02" is
// refused.
bool isYearOrDate(const QByteArray& text) {
    const bool year = text.size() == 4 && std::all_of(text.begin(), text.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; });
    return year || parseIsoDate(text).isValid();
}

// The header's currency columns, the ECB's trailing empty column dropped; nothing when it is
// not the history's header.
std::optional<QList<QByteArray>> historyHeader(QList<QByteArray> header) {
    // The ECB ends every line with a comma.
    if (header.size() > 1 && header.last().isEmpty()) {
        header.removeLast();
    }
    // At least one currency column must follow "Date"; "Date,USD,GBP,ROL," becomes Date, USD, GBP,
    // ROL once the empty field is dropped.
    if (header.size() < 2 || header.first() != "Date") {
        return std::nullopt;
    }
    for (qsizetype column = 1; column < header.size(); ++column) {
        // indexOf finds the first occurrence, so a code repeated in a later column fails:
        // "Date,USD,GBP,USD" is refused at column 3.
        if (!isCurrencyCode(header[column]) || header.indexOf(header[column]) != column) {
            return std::nullopt;
        }
    }
    return header;
}

// Takes one day's row; false when the row is malformed.
bool takeHistoryRow(QList<QByteArray> fields, const QList<QByteArray>& header, QuoteTable& table) {
    // Only exactly one extra empty field is dropped, matching the header's own trailing comma; a
    // row of any other width keeps the wrong size.
    if (fields.size() == header.size() + 1 && fields.last().isEmpty()) {
        fields.removeLast();
    }
    // The width is checked before fields are indexed by header column, so a row cut mid-line gets
    // an invalid date and is refused.
    const QDate date = fields.size() == header.size() ? parseIsoDate(fields.first()) : QDate();
    if (!date.isValid()) {
        return false;
    }
    DayQuotes quotes;
    for (qsizetype column = 1; column < header.size(); ++column) {
        // A "N/A" cell leaves that currency out of the day; a row of only N/A still reaches
        // takeDay with no quotes.
        if (fields[column] == "N/A") {
            continue;
        }
        if (!isPositiveDecimal(fields[column])) {
            return false;
        }
        quotes.insert(QString::fromLatin1(header[column]), fields[column]);
    }
    table.takeDay(date, quotes);
    return true;
}

// The records of a small CSV file whose first line must be the given header.
std::optional<QList<QList<QByteArray>>> recordsUnder(QByteArrayView csv,
                                                     const QList<QByteArray>& header) {
    auto records = parseCsvRecords(csv);
    // An empty or unparseable file, or a first line differing from the header in any field or
    // order, gives nothing; a header with no records after it gives an empty list.
    if (!records || records->isEmpty() || records->first() != header) {
        return std::nullopt;
    }
    records->removeFirst();
    for (const QList<QByteArray>& fields : std::as_const(*records)) {
        // Every record must have the header's width, so callers index fields by column without
        // further checks.
        if (fields.size() != header.size()) {
            return std::nullopt;
        }
    }
    return records;
}

std::optional<FixedRates> parseFixedRates(QByteArrayView csv, const QList<QByteArray>& header) {
    const auto records = recordsUnder(csv, header);
    if (!records) {
        return std::nullopt;
    }
    FixedRates rates;
    // Both fixed-rate headers put code, rate and date in columns 0 to 2; the pegs' authority
    // column is width-checked but not kept.
    for (const QList<QByteArray>& fields : *records) {
        const QDate since = parseIsoDate(fields[2]);
        const QString code = QString::fromLatin1(fields[0]);
        // A code listed twice is refused even with identical values, so one file cannot give two
        // rates for a currency.
        if (!isCurrencyCode(fields[0]) || !isPositiveDecimal(fields[1]) || !since.isValid() ||
            rates.contains(code)) {
            return std::nullopt;
        }
        rates.insert(code, {fields[1], since});
    }
    return rates;
}

}  // namespace

std::optional<QuoteTable> parseEcbHistory(QByteArrayView csv) {
    // A record at a time: the history is large, and little of it is kept.
    std::optional<QList<QByteArray>> header;
    qsizetype days = 0;
    QuoteTable table;
    // The first record must be a valid history header and each later one a well-formed day; a
    // false from either step refuses the file.
    const bool read = forEachCsvRecord(csv, [&](const QList<QByteArray>& fields) {
        if (!header) {
            header = historyHeader(fields);
            return header.has_value();
        }
        ++days;
        return takeHistoryRow(fields, *header, table);
    });
    // days counts rows after the header, so a file holding only a header gives nothing.
    if (!read || days == 0) {
        return std::nullopt;
    }
    return table;
}

std::optional<DayFile> parseEcbDaily(QByteArrayView xml) {
    QXmlStreamReader reader(xml.toByteArray());
    DayFile file;
    // depthOfDay is -1 before a dated Cube and -2 after it closes; rate Cubes must sit at
    // depthOfDay + 1, which no element reaches in either state, so rates outside the day's element
    // are refused.
    int depthOfDay = -1;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::DTD:
                return std::nullopt;  // no entity declarations from the network
            case QXmlStreamReader::StartElement: {
                ++depth;
                // name() is the local name, so the prefixed gesmes:Envelope passes; any other
                // root, such as an HTML error page, is refused.
                if (depth == 1 && reader.name() != u"Envelope") {
                    return std::nullopt;
                }
                // Other elements, and a Cube with neither time nor currency such as the outer
                // wrapper, only count toward depth.
                if (reader.name() != u"Cube") {
                    break;
                }
                const QXmlStreamAttributes attributes = reader.attributes();
                if (attributes.hasAttribute(QLatin1String("time"))) {
                    if (file.day.isValid()) {
                        return std::nullopt;  // one day per file
                    }
                    file.day = parseIsoDate(attributes.value(QLatin1String("time")).toLatin1());
                    if (!file.day.isValid()) {
                        return std::nullopt;
                    }
                    depthOfDay = depth;
                } else if (attributes.hasAttribute(QLatin1String("currency"))) {
                    const QByteArray code = attributes.value(QLatin1String("currency")).toLatin1();
                    const QByteArray rate = attributes.value(QLatin1String("rate")).toLatin1();
                    // A currency listed twice in the day is refused rather than letting one value
                    // win.
                    if (depth != depthOfDay + 1 || !isCurrencyCode(code) ||
                        !isPositiveDecimal(rate) ||
                        file.quotes.contains(QString::fromLatin1(code))) {
                        return std::nullopt;
                    }
                    file.quotes.insert(QString::fromLatin1(code), rate);
                }
                break;
            }
            case QXmlStreamReader::EndElement:
                if (depth == depthOfDay) {
                    depthOfDay = -2;  // the day's element is closed; no more rates
                }
                --depth;
                break;
            default:
                break;
        }
    }
    // An XML error, including a document cut short, refuses the file even after some rates were
    // read; a day with no rates is refused too.
    if (reader.hasError() || file.quotes.isEmpty()) {
        return std::nullopt;
    }
    return file;
}

std::optional<QuoteTable> parseMarketRates(QByteArrayView csv) {
    const auto records = recordsUnder(csv, {"code", "units_per_eur", "date"});
    // A header with no rows is refused here, unlike the fixed-rate files.
    if (!records || records->isEmpty()) {
        return std::nullopt;
    }
    // QMap keeps days in ascending order, so takeDay is called oldest first; a code may appear on
    // several days but only once per day.
    QMap<QDate, DayQuotes> days;
    for (const QList<QByteArray>& fields : *records) {
        const QDate day = parseIsoDate(fields[2]);
        const QString code = QString::fromLatin1(fields[0]);
        // Rows are units per euro, so a row for EUR itself is refused.
        if (!isCurrencyCode(fields[0]) || code == u"EUR" || !isPositiveDecimal(fields[1]) ||
            !day.isValid() || days[day].contains(code)) {
            return std::nullopt;
        }
        days[day].insert(code, fields[1]);
    }
    QuoteTable table;
    for (auto day = days.cbegin(); day != days.cend(); ++day) {
        table.takeDay(day.key(), day.value());
    }
    return table;
}

std::optional<DayFile> parseMarketFeed(QByteArrayView json, const QSet<QString>& codes) {
    // Invalid JSON or a non-object root yields an empty object, so the date lookup fails and the
    // file is refused.
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray());
    const QJsonObject root = document.object();
    const QJsonValue rates = root.value(QLatin1String("eur"));
    DayFile file{parseIsoDate(root.value(QLatin1String("date")).toString().toLatin1()), {}};
    if (!file.day.isValid() || !rates.isObject()) {
        return std::nullopt;
    }
    const QJsonObject byCode = rates.toObject();
    for (auto rate = byCode.begin(); rate != byCode.end(); ++rate) {
        const QString code = rate.key().toUpper();
        const double value = rate.value().toDouble(-1);
        // Keys must be all lower-case: "Usd" upper-cases to USD but lower-cases back to "usd", so
        // it is skipped and cannot replace the "usd" entry; codes outside the set, such as "btc"
        // or "1inch", are skipped too.
        if (rate.key() != code.toLower() || !codes.contains(code) || !(value > 0) ||
            !std::isfinite(value)) {
            continue;
        }
        // A double's shortest form gives back the feed's digits: it never writes more than
        // a double holds.
        const QByteArray text = QByteArray::number(value, 'f', QLocale::FloatingPointShortest);
        // The 'f' form avoids exponents, so 0.0000275 is written "0.0000275"; the text is checked
        // once more before it is kept.
        if (isPositiveDecimal(text)) {
            file.quotes.insert(code, text);
        }
    }
    // Bad entries are skipped rather than refusing the file, but a file with no usable entry still
    // gives nothing.
    if (file.quotes.isEmpty()) {
        return std::nullopt;
    }
    return file;
}

std::optional<FixedRates> parseEuroFixedRates(QByteArrayView csv) {
    return parseFixedRates(csv, {"code", "units_per_eur", "effective_date"});
}

std::optional<FixedRates> parseEuroPegs(QByteArrayView csv) {
    return parseFixedRates(csv, {"code", "units_per_eur", "since", "authority"});
}

std::optional<Redenominations> parseRedenominations(QByteArrayView csv) {
    // The source column is width-checked but not kept.
    const auto records = recordsUnder(
        csv, {"old_code", "new_code", "old_units_per_new", "effective_date", "source"});
    if (!records) {
        return std::nullopt;
    }
    Redenominations result;
    for (const QList<QByteArray>& fields : *records) {
        if (!isCurrencyCode(fields[0]) || !isCurrencyCode(fields[1]) || fields[0] == fields[1] ||
            !isPositiveDecimal(fields[2]) || !isYearOrDate(fields[3])) {
            return std::nullopt;
        }
        const QString code = QString::fromLatin1(fields[0]);
        const Redenomination link{QString::fromLatin1(fields[1]), fields[2],
                                  QString::fromLatin1(fields[3])};
        // ambiguous collects each code's successors: one entry per distinct successor, plus one
        // more whenever a row repeats the known successor at a new ratio.
        QStringList& successors = result.ambiguous[code];
        if (!successors.contains(link.successor)) {
            successors.append(link.successor);
        }
        const auto known = result.links.constFind(code);
        // The same successor at another ratio is no single value either.
        if (known != result.links.cend() && known->oldUnitsPerNew != link.oldUnitsPerNew) {
            // For CCC,DDD,10 then CCC,DDD,100 the list becomes DDD, DDD, so its size marks the
            // code ambiguous.
            successors.append(link.successor);
        }
        // A later row overwrites the link; for alike repeats such as AAA,BBB,10 twice nothing kept
        // changes and the list stays BBB alone.
        result.links.insert(code, link);
    }
    for (auto entry = result.ambiguous.begin(); entry != result.ambiguous.end();) {
        // Codes with more than one entry lose their link and keep their distinct successors (CCC
        // keeps just DDD); codes with one are erased, so ambiguous holds only conflicts.
        if (entry->size() > 1) {
            result.links.remove(entry.key());
            entry->removeDuplicates();
            ++entry;
        } else {
            entry = result.ambiguous.erase(entry);
        }
    }
    return result;
}

}  // namespace tolvane
