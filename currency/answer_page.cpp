/*
 * Turns what the web view reports into what the converter window shows. progressFigures scales a
 * progress and its maximum, both given as text, to a bar width and a rounded percentage.
 * readAnswer picks the status line out of an answer page, or falls back to numberedFailure's
 * message or to a fixed one.
 */
#include "currency/answer_page.h"

#include <climits>
#include <cmath>

namespace tolvane {
namespace {

constexpr QStringView kFailedPageStart = u"<HEAD><TITLE>Cannot find server</TITLE>";
constexpr QStringView kResultStart = u"<P><BIG>";
constexpr QStringView kResultEnd = u"</BIG>";

std::optional<double> number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

ProgressFigures progressFigures(const QString& progress, const QString& maximum) {
    ProgressFigures figures;
    const std::optional<double> p = number(progress);
    const std::optional<double> m = number(maximum);
    // A maximum of 0 would divide by zero, so both figures stay missing.
    if (!p || !m || *m == 0)
        return figures;
    // 5835 / 100 * (p * 10) / (m / 10) reduces to 5835 * p / m; for example, 50 of 200 gives
    // 1458.75.
    figures.barTwips = static_cast<float>(5835.0 / 100 * (*p * 10) / (*m / 10));
    // Halves go to the even neighbour, as the display has always rounded.
    const double percent = std::nearbyint(*p * 10 / (*m / 10));
    // A percentage that is infinite or beyond int's range leaves percent missing, even when the
    // bar width was set.
    if (std::isfinite(percent) && percent >= INT_MIN && percent <= INT_MAX)
        figures.percent = QString::number(static_cast<int>(percent)) + u'%';
    return figures;
}

QString numberedFailure(const Error& error, const QString& homePage) {
    return QStringLiteral("תקלה מ''ס ") + QString::number(error.number) + QStringLiteral(", ") +
           error.description + QStringLiteral(", אם תקלה זה נמשכת אנא פנה לאתר:\r\n") + homePage;
}

AnswerReading readAnswer(const DocumentMarkup& markup, const QString& homePage) {
    if (!markup)
        return {numberedFailure(markup.error(), homePage)};
    const QString& text = *markup;
    if (text.isEmpty() || text.startsWith(kFailedPageStart)) {
        return {QStringLiteral("לא היה ניתן להקים קשר עם השרת. בדוק את ההתחברות שלך לאינטרנט. "
                               "אם בעיה זה נמשכת אנא פנה לאתר: ") +
                homePage + QStringLiteral(" לעזרה נוספת.")};
    }
    // The markers match case-sensitively. The end is searched only after the start, so a "</BIG>"
    // before the start does not count.
    const qsizetype start = text.indexOf(kResultStart);
    if (start >= 0) {
        const qsizetype valueStart = start + kResultStart.size();
        const qsizetype end = text.indexOf(kResultEnd, valueStart);
        if (end >= 0)
            return {text.mid(valueStart, end - valueStart), true};
    }
    return {QStringLiteral("תקלה מ''ס 10101, אם תקלה זה נמשכת אנא פנה לאתר:\r\n") + homePage};
}

}  // namespace tolvane
