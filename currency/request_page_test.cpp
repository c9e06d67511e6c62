/*
 * Checks the HTML request page that carries an amount and a pair of currency codes to the classic
 * converter, and the currency table the codes are drawn from. requestPageTemplate builds the page
 * for an address with default values, and buildRequestPage fills in the amount, the source code
 * and the target code. The page tests compare whole pages, character for character, against
 * expectedPage. The table tests pin the row count, chosen rows and the exact rows each repeated
 * code occupies.
 */
#include "currency/request_page.h"
#include "currency/currency_table.h"

#include <gtest/gtest.h>

#include <map>

namespace tolvane {
namespace {

// The same address appears in the form's action inside expectedPage, so a template built from it
// must match that text exactly.
const QString kAddress = QStringLiteral("http://127.0.0.1:52731/converter/classic");

// The page as it must reach the web view, line by line, for the three values given.
QString expectedPage(const QString& value, const QString& from, const QString& to) {
    // Lines end in CRLF and the three values go in exactly as passed, so the escaping cases pass
    // the already quoted text they expect.
    return QStringLiteral(
               "<html>\r\n<head>\r\n<title>Untitled Document</title>\r\n</head>\r\n"
               "<body bgcolor=\"#FFFFFF\" onLoad=\"javascript:document.dolar.submit()\">\r\n\r\n"
               "  <form name=dolar action=http://127.0.0.1:52731/converter/classic "
               "enctype=x-www-form-encoded method=post>\r\n"
               "    <input name=lang type=hidden value=en>\r\n"
               "    <input name=user type=hidden value=roamguide>\r\n"
               "    <input name=level type=hidden value=release>\r\n"
               "    <input name=date_fmt type=hidden value=normal>\r\n"
               "    <input name=value type=hidden value=") +
           value + QStringLiteral(">\r\n    <input name=exch type=hidden value=") + from +
           QStringLiteral(">\r\n    <input name=expr type=hidden value=") + to +
           QStringLiteral(">\r\n</body>\r\n</html>");
}

TEST(RequestPageTest, TheTemplateIsSixteenLinesAndFillsInOnlyTheThreeValues) {
    const QString pageTemplate = requestPageTemplate(kAddress);
    // The page itself has 15 line breaks; the template carries one more at its end, which
    // buildRequestPage does not keep.
    EXPECT_EQ(pageTemplate.count(QStringLiteral("\r\n")), 16);
    // The template's placeholder values are 1, USD and ILS.
    EXPECT_EQ(pageTemplate, expectedPage("1", "USD", "ILS") + "\r\n");

    EXPECT_EQ(buildRequestPage(pageTemplate, "1", "USD", "ILS"), expectedPage("1", "USD", "ILS"));
    EXPECT_EQ(buildRequestPage(pageTemplate, "250", "GBP", "EUR"),
              expectedPage("250", "GBP", "EUR"));
    // Whatever the address, only the values change.
    const QString longer =
        requestPageTemplate("http://a.very.long.host.example:8080/converter/classic");
    // With a host of unknown length, the expected page is derived from the template: each default
    // is swapped, and the trailing CRLF is cut with chopped(2). This works because each of
    // "value=1>", "value=USD>" and "value=ILS>" occurs once in the page.
    EXPECT_EQ(buildRequestPage(longer, "250", "GBP", "EUR"),
              QString(longer)
                  .replace("value=1>", "value=250>")
                  .replace("value=USD>", "value=GBP>")
                  .replace("value=ILS>", "value=EUR>")
                  .chopped(2));
}

TEST(RequestPageTest, AmountsThatAreNoNumberAreSentAsTyped) {
    const QString pageTemplate = requestPageTemplate(kAddress);
    // An empty amount leaves "value=>", with no quotes added.
    EXPECT_EQ(buildRequestPage(pageTemplate, "", "USD", "ILS"), expectedPage("", "USD", "ILS"));
    EXPECT_EQ(buildRequestPage(pageTemplate, "1,000.5", "USD", "ILS"),
              expectedPage("1,000.5", "USD", "ILS"));
    // Commas, signs and letters alone cause no quoting.
    EXPECT_EQ(buildRequestPage(pageTemplate, "abc-1+2", "USD", "ILS"),
              expectedPage("abc-1+2", "USD", "ILS"));
}

TEST(RequestPageTest, AnAmountThatCouldBeMarkupIsQuotedAndEscaped) {
    const QString pageTemplate = requestPageTemplate(kAddress);
    // Typed amount mapped to the attribute text expected. Each one is wrapped in double quotes
    // with &, <, > and " written as entities, while spaces, line breaks and non-ASCII characters
    // are kept. For example, 1" autofocus x=" becomes "1&quot; autofocus x=&quot;".
    const std::map<QString, QString> written{
        {"1><script>alert(1)</script>", "\"1&gt;&lt;script&gt;alert(1)&lt;/script&gt;\""},
        {"1 onfocus=alert(1)", "\"1 onfocus=alert(1)\""},
        {"1\" autofocus x=\"", "\"1&quot; autofocus x=&quot;\""},
        {"R&D", "\"R&amp;D\""},
        {"12 500", "\"12 500\""},
        {"₪5", "\"₪5\""},
        // Looks like the next field, but stays inside this one.
        {"1>\r\n    <input name=exch type=hidden value=XAU",
         "\"1&gt;\r\n    &lt;input name=exch type=hidden value=XAU\""},
    };
    // The typed text is streamed into a failure so the failing case can be identified.
    for (const auto& [typed, value] : written)
        EXPECT_EQ(buildRequestPage(pageTemplate, typed, "GBP", "EUR"),
                  expectedPage(value, "GBP", "EUR"))
            << typed.toStdString();
}

TEST(CurrencyTableTest, HoldsEveryRowInItsPlaceWithItsDuplicates) {
    ASSERT_EQ(kCurrencies.size(), 174u);
    const auto row = [](int index) {
        return QString::fromLatin1(kCurrencies.at(index).name) + " (" +
               QString::fromLatin1(kCurrencies.at(index).code) + ")";
    };
    // The two named start rows hold the dollar and the shekel, the same pair as the template's
    // defaults.
    EXPECT_EQ(row(kFirstFromRow), "US Dollar (USD)");
    EXPECT_EQ(row(kFirstToRow), "Israeli New Shekel (ILS)");
    EXPECT_EQ(row(23), "British Pound (GBP)");
    EXPECT_EQ(row(60), "Gold (oz.) (XAU)");
    EXPECT_EQ(row(156), "Tongan Pa'anga (TOP)");
    EXPECT_EQ(row(173), "Zimbabwe Dollar (ZWD)");
    // Every code that occurs more than once, with all of its rows in ascending order, as the loop
    // below collects them.
    const std::map<QString, std::vector<int>> duplicates{{"USD", {0, 160}},
                                                         {"EUR", {1, 46}},
                                                         {"GBP", {23, 127, 165}},
                                                         {"NLG", {45, 110}},
                                                         {"KHR", {29, 81}}};
    std::map<QString, std::vector<int>> rowsOfCode;
    for (int index = 0; index < kCurrencyCount; ++index) {
        const QString code = QString::fromLatin1(kCurrencies.at(index).code);
        // Every row's code must be exactly three characters.
        EXPECT_EQ(code.size(), 3) << index;
        rowsOfCode[code].push_back(index);
    }
    for (const auto& [code, rows] : rowsOfCode) {
        if (rows.size() > 1) {
            // at() throws for a repeated code not listed here, which fails the test.
            EXPECT_EQ(duplicates.at(code), rows) << code.toStdString();
        }
    }
    // There are six extra rows: one each for USD, EUR, NLG and KHR, and two for GBP. That leaves
    // 168 distinct codes.
    EXPECT_EQ(rowsOfCode.size(), 174u - 6u);
}

}  // namespace
}  // namespace tolvane
