/*
 * Turns the converter form's three fields into one line of text and sets it inside a fixed HTML
 * page. lineText makes its checks in a fixed order: the amount, then both currency codes, then
 * that a rate book can be had, then the conversion itself. The first check that fails supplies the
 * whole line as a message, and only when all pass is the "amount FROM = result TO (source)" line
 * built. conversionResponse escapes that line and places it between the page's head and tail,
 * while conversionLine returns the same text unescaped.
 */
#include "site/pages/conversion_page.h"

#include "core/joined_bytes.h"
#include "site/rates/csv_records.h"
#include "site/rates/decimal_text.h"
#include "site/rates/rate_service.h"

#include <algorithm>
#include <array>

namespace tolvane {
namespace {

// Three letters, whatever their case, with blanks around them; empty for anything else.
QString normalisedCode(QStringView field) {
    // Only blanks at the ends are dropped, so " usd " becomes "usd" and then, letter by letter,
    // "USD", while "us d" fails on its length.
    const QStringView code = field.trimmed();
    // Any character above 0x7f sends the code through full Unicode upper-casing, and the result is
    // kept only if isCurrencyCode then finds exactly three ASCII capitals.
    if (std::any_of(code.begin(), code.end(), [](QChar c) { return c.unicode() > 0x7f; })) {
        // Unicode's upper case makes ASCII of some other letters ("ı" gives "I", "ß" "SS").
        const QString upper = code.toString().toUpper();
        return isCurrencyCode(upper.toLatin1()) ? upper : QString();
    }
    if (code.size() != 3) {
        return {};
    }
    QString upper(3, Qt::Uninitialized);
    for (qsizetype i = 0; i < 3; ++i) {
        const char16_t c = code[i].unicode();
        if (c >= u'a' && c <= u'z') {
            upper[i] = QChar(c - u'a' + u'A');
        } else if (c >= u'A' && c <= u'Z') {
            upper[i] = code[i];
        } else {
            return {};
        }
    }
    return upper;
}

QString amountProblem(AmountReading::Problem problem) {
    switch (problem) {
        case AmountReading::Problem::AmbiguousComma:
            return QStringLiteral(
                "A comma in the amount may only separate thousands, as in 1,000 or 12,500; "
                "write a fraction with a point, as in 12.5.");
        case AmountReading::Problem::TooLong:
            return QStringLiteral("The amount may have at most %1 digits.").arg(kMaxAmountDigits);
        case AmountReading::Problem::NotANumber:
        case AmountReading::Problem::None:
            break;
    }
    return QStringLiteral("The amount must be a plain number, such as 250, 12.5 or 1,000.");
}

// A code's three letters as bytes.
std::array<char, 3> codeBytes(const QString& code) {
    // Casting each UTF-16 unit to char keeps the letter only because normalisedCode returns three
    // ASCII capitals or nothing, and lineText calls this only after ruling out the empty case.
    return {static_cast<char>(code[0].unicode()), static_cast<char>(code[1].unicode()),
            static_cast<char>(code[2].unicode())};
}

// The result line in UTF-8.
QByteArray lineText(QStringView value, QStringView fromField, QStringView toField,
                    RateService& rates) {
    // The amount is checked before the codes, so an input with a bad amount and a missing code
    // reports only the amount.
    const AmountReading amount = readAmount(value);
    if (amount.problem != AmountReading::Problem::None) {
        return amountProblem(amount.problem).toUtf8();
    }
    const QString from = normalisedCode(fromField);
    const QString to = normalisedCode(toField);
    if (from.isEmpty() || to.isEmpty()) {
        return QByteArrayLiteral("Choose a currency to convert from and one to convert to.");
    }
    const RateBook* book = rates.book();
    if (book == nullptr) {
        return QByteArrayLiteral("The exchange rates cannot be read at the moment.");
    }
    const Conversion conversion = book->convert(amount.normalised, from, to);
    // An empty result marks a conversion the book could not make, and its problem text then stands
    // as the whole line.
    if (conversion.result.isEmpty()) {
        return conversion.problem.toUtf8();
    }
    const auto fromBytes = codeBytes(from);
    const auto toBytes = codeBytes(to);
    // The parentheses come only around a non-empty source, so an exact conversion ends right after
    // the target code; for example "1,000.50" from " usd " gives a line starting "1000.5 USD = ".
    const bool cited = !conversion.source.isEmpty();
    return joinedBytes({amount.normalised, " ", QByteArrayView(fromBytes), " = ", conversion.result,
                        " ", QByteArrayView(toBytes), cited ? " (" : "", conversion.source,
                        cited ? ")" : ""});
}

// As QString::toHtmlEscaped, on UTF-8, whose multi-byte sequences hold no ASCII. The line
// rarely holds any of the four.
QByteArray htmlEscaped(const QByteArray& text) {
    const auto special = [](char c) { return c == '<' || c == '>' || c == '&' || c == '"'; };
    // When none of the four appears the input is returned as it is; otherwise the loop rebuilds it
    // byte by byte, so "a<b" becomes "a&lt;b".
    if (std::none_of(text.begin(), text.end(), special)) {
        return text;
    }
    QByteArray escaped;
    for (const char c : text) {
        switch (c) {
            case '<':
                escaped.append("&lt;");
                break;
            case '>':
                escaped.append("&gt;");
                break;
            case '&':
                escaped.append("&amp;");
                break;
            case '"':
                escaped.append("&quot;");
                break;
            default:
                escaped.append(c);
        }
    }
    return escaped;
}

}  // namespace

QString conversionLine(QStringView value, QStringView from, QStringView to, RateService& rates) {
    return QString::fromUtf8(lineText(value, from, to, rates));
}

HttpResponse conversionResponse(const UrlEncodedForm& form, RateService& rates) {
    static constexpr QByteArrayView kHead =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\">"
        "<title>Tolvane currency converter</title></head>\n<body>\n"
        "<h1>Currency conversion</h1>\n<P><BIG>";
    static constexpr QByteArrayView kTail =
        "</BIG></P>\n"
        "<p><small>Sources: the ECB's euro foreign exchange reference rates (published for "
        "information only) and the daily rates of the free currency-api feed, each with its "
        "date; the irrevocable euro conversion rates, the euro pegs of central banks and the "
        "fixed links of redenominated currencies, which are exact.</small></p>\n"
        "</body>\n</html>\n";
    // fields returns the values in the order asked for: index 0 is the amount, 1 the code to
    // convert from and 2 the code to convert to.
    const QList<QString> fields = form.fields({u"value", u"exch", u"expr"});
    // The line can carry problem and source text from the rate book, so it is escaped before going
    // into the page.
    const QByteArray line = lineText(fields[0], fields[1], fields[2], rates);
    // Every outcome, including a message about a bad input, is answered with status 200 and the
    // same page around the line.
    return HttpResponse{
        200, htmlContentType(), joinedBytes({kHead, htmlEscaped(line), kTail}), {}, {}};
}

}  // namespace tolvane
