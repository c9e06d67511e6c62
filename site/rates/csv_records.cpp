/*
 * Splits a byte text into lines and each line into fields, dropping one trailing CR and skipping
 * empty lines. forEachCsvRecord passes each parsed line to the caller's callback as soon as it is
 * read. It stops at the first malformed line or the first false from the callback. parseCsvRecords
 * is that walk with a callback that keeps every record and never stops it.
 */
#include "site/rates/csv_records.h"

#include <algorithm>

namespace tolvane {
namespace {

std::optional<QList<QByteArray>> parseLine(QByteArrayView line) {
    QList<QByteArray> fields;
    QByteArray field;
    qsizetype i = 0;
    while (true) {
        field.clear();
        // A quote opens a quoted field only as the field's first byte; anywhere else it is kept as
        // an ordinary byte.
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                if (i >= line.size()) {
                    return std::nullopt;
                }
                if (line[i] == '"') {
                    // A doubled quote inside the quotes yields one quote, so the quoted text a""b
                    // reads as a"b.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field.append('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.append(line[i++]);
            }
            if (i < line.size() && line[i] != ',') {
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ',') {
                field.append(line[i++]);
            }
        }
        fields.append(field);
        // A line ending right after a comma goes round once more and adds an empty field, so "a,"
        // gives the two fields "a" and "".
        if (i >= line.size()) {
            return fields;
        }
        ++i;  // the comma
    }
}

}  // namespace

bool forEachCsvRecord(QByteArrayView text,
                      const std::function<bool(const QList<QByteArray>&)>& take) {
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) {
            end = text.size();
        }
        QByteArrayView line = text.sliced(start, end - start);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        start = end + 1;
        if (line.isEmpty()) {
            continue;
        }
        const auto fields = parseLine(line);
        // Records before a malformed line have already reached the callback by the time false
        // comes back.
        if (!fields || !take(*fields)) {
            return false;
        }
    }
    return true;
}

std::optional<QList<QList<QByteArray>>> parseCsvRecords(QByteArrayView text) {
    QList<QList<QByteArray>> records;
    const bool read = forEachCsvRecord(text, [&records](const QList<QByteArray>& fields) {
        records.append(fields);
        return true;
    });
    if (!read) {
        return std::nullopt;
    }
    return records;
}

bool isCurrencyCode(QByteArrayView text) {
    return text.size() == 3 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace tolvane
