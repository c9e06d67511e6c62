/*
 * Exercises the rate parsers on both the shipped data files and small inline inputs, checking what
 * they keep and that damaged input gives nothing, and also covers QuoteTable's choice of day for a
 * pair, the CSV record splitter and the ECB publication calendar. Shipped files are read from Qt
 * resources, while kHistory, daily and kDay build small inputs whose damaged variants come from
 * cutting or replacing text. The tests share no mutable state and can run in any order.
 */
#include "site/rates/rate_files.h"
#include "site/rates/csv_records.h"
#include "site/rates/ecb_calendar.h"

#include <QFile>

#include <utility>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// A missing resource gives an empty array, which the parsers refuse, so an absent file fails the
// has_value assertion instead of crashing.
QByteArray resource(const char* name) {
    QFile file(QStringLiteral(":/tolvane/site/data/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rows are not in date order, each line ends with the ECB's trailing comma, and ROL is quoted only
// on the oldest day, so newest-per-currency selection and N/A skipping are both exercised.
constexpr QByteArrayView kHistory =
    "Date,USD,GBP,ROL,\n"
    "2026-02-20,1.1767,0.8728,N/A,\n"
    "2026-02-19,1.1753,0.8738,N/A,\n"
    "2005-06-30,1.2076,0.6656,36030,\n";

// Wraps the given Cube elements in the ECB's envelope and outer Cube, so a test writes only the
// part it varies.
QByteArray daily(QByteArrayView cubes) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
           "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
           "<gesmes:subject>Reference rates</gesmes:subject>\n<Cube>\n" +
           cubes.toByteArray() + "</Cube>\n</gesmes:Envelope>\n";
}

// One dated Cube with two rates, in single-quoted attributes.
const QByteArray kDay =
    "<Cube time='2026-12-08'><Cube currency='USD' rate='1.2034'/>"
    "<Cube currency='JPY' rate='181.5'/></Cube>\n";

TEST(EcbHistory, ShippedFileKeepsEachCurrencysNewestDay) {
    const auto table = parseEcbHistory(resource("eurofxref-hist.csv"));
    ASSERT_TRUE(table.has_value());
    // The code count, the newest day and the sample figures tie this test to the shipped file's
    // content; replacing the file means updating them.
    EXPECT_EQ(table->codes().size(), 41);
    EXPECT_EQ(table->newestDay(), QDate(2026, 2, 20));
    const auto usd = table->pair(QStringLiteral("USD"), QStringLiteral("EUR"));
    ASSERT_TRUE(usd.has_value());
    EXPECT_EQ(usd->from->figure, "1.1767");
    EXPECT_EQ(usd->to, nullptr) << "the euro is one";
    // Ended series keep their last day, and a pair with one is taken on that day.
    const auto rub = table->pair(QStringLiteral("RUB"), QStringLiteral("USD"));
    ASSERT_TRUE(rub.has_value());
    EXPECT_EQ(rub->day, QDate(2022, 3, 1));
    // HRK, TRL and BGN are series that end before the file's newest day, each still read on its
    // own last day.
    EXPECT_EQ(table->pair(QStringLiteral("HRK"), QStringLiteral("EUR"))->from->figure, "7.5365");
    EXPECT_EQ(table->pair(QStringLiteral("TRL"), QStringLiteral("EUR"))->day, QDate(2004, 12, 31));
    EXPECT_EQ(table->pair(QStringLiteral("BGN"), QStringLiteral("GBP"))->day, QDate(2025, 12, 31));
    // XAU is not in the ECB history, so it has no pair.
    EXPECT_FALSE(table->pair(QStringLiteral("XAU"), QStringLiteral("EUR")).has_value());
}

TEST(EcbHistory, NewestQuoteWinsWhateverTheRowOrderAndNaIsSkipped) {
    const auto table = parseEcbHistory(kHistory);
    ASSERT_TRUE(table.has_value());
    // GBP's 2026-02-20 quote is kept although the 2005 row comes later in the file.
    EXPECT_EQ(table->pair(QStringLiteral("GBP"), QStringLiteral("EUR"))->from->figure, "0.8728");
    const auto rol = table->pair(QStringLiteral("ROL"), QStringLiteral("GBP"));
    ASSERT_TRUE(rol.has_value());
    // ROL's only quote is 2005-06-30, so the pair with GBP is taken on that day and GBP's figure
    // comes from the same row.
    EXPECT_EQ(rol->day, QDate(2005, 6, 30));
    EXPECT_EQ(rol->from->figure, "36030");
    EXPECT_EQ(rol->to->figure, "0.6656") << "both sides from the same day";
}

TEST(QuoteTable, APairTakesTheOlderNewestDayOnlyIfItQuotesBoth) {
    QuoteTable table;
    // USD is quoted on the 19th and 20th, ISK only on the 19th and JPY only on the 18th.
    table.takeDay(QDate(2026, 2, 19),
                  {{QStringLiteral("USD"), "1.1"}, {QStringLiteral("ISK"), "140"}});
    table.takeDay(QDate(2026, 2, 20), {{QStringLiteral("USD"), "1.2"}});
    table.takeDay(QDate(2026, 2, 18), {{QStringLiteral("JPY"), "180"}});
    table.takeDay(QDate(2026, 2, 20), {{QStringLiteral("USD"), "9.9"}});  // same day: no change
    // Euro to dollar takes the dollar's newest day, the 20th, giving 1.2.
    EXPECT_EQ(table.pair(QStringLiteral("EUR"), QStringLiteral("USD"))->to->figure, "1.2");
    const auto isk = table.pair(QStringLiteral("USD"), QStringLiteral("ISK"));
    ASSERT_TRUE(isk.has_value());
    // ISK's newest day is the 19th, when USD was also quoted, so both sides come from that day and
    // USD reads 1.1 rather than 1.2.
    EXPECT_EQ(isk->day, QDate(2026, 2, 19));
    EXPECT_EQ(isk->from->figure, "1.1");
    // JPY's only day has no dollar: the source has no common day for the pair.
    EXPECT_FALSE(table.pair(QStringLiteral("USD"), QStringLiteral("JPY")).has_value());
    // A currency paired with itself gives no pair.
    EXPECT_FALSE(table.pair(QStringLiteral("EUR"), QStringLiteral("EUR")).has_value());
}

TEST(EcbHistory, DamagedFilesAreRefusedWhole) {
    // Removing the last ten bytes leaves "2005-06-30,1.2076,0.66", three fields against the
    // header's four.
    const QByteArray good = kHistory.toByteArray();
    // Cut inside the last line.
    EXPECT_FALSE(parseEcbHistory(good.first(good.size() - 10)));
    // A bad value, a rate of zero, a day that does not exist, a currency's column twice.
    for (const auto& [from, to] :
         {std::pair{"0.8738", "0.87.38"}, std::pair{"0.8738", "0.000"},
          std::pair{"2026-02-19", "2026-02-30"}, std::pair{"ROL", "USD"}}) {
        // Replace changes every match in the copy; "ROL" to "USD" turns the header into
        // Date,USD,GBP,USD, which repeats a column.
        QByteArray damaged = good;
        damaged.replace(from, to);
        EXPECT_FALSE(parseEcbHistory(damaged)) << from << " as " << to;
    }
    // A header with no rows, an empty file and binary bytes each give nothing.
    EXPECT_FALSE(parseEcbHistory("Date,USD,\n"));
    EXPECT_FALSE(parseEcbHistory(""));
    EXPECT_FALSE(parseEcbHistory("\x89PNG\r\n\x1a\n"));
}

TEST(EcbDaily, ReadsOneDaysRates) {
    const auto file = parseEcbDaily(daily(kDay));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->day, QDate(2026, 12, 8));
    EXPECT_EQ(file->quotes,
              (DayQuotes{{QStringLiteral("USD"), "1.2034"}, {QStringLiteral("JPY"), "181.5"}}));
}

TEST(EcbDaily, MalformedOrPartialFilesGiveNothing) {
    const QByteArray whole = daily(kDay);
    // Cuts near the end, in the middle and inside the XML declaration each leave the document
    // unfinished.
    for (const qsizetype cut : {whole.size() - 5, whole.size() / 2, qsizetype{10}}) {
        EXPECT_FALSE(parseEcbDaily(whole.first(cut))) << cut;
    }
    EXPECT_FALSE(parseEcbDaily(daily("")));
    // kDay twice gives two dated Cubes, and the second time attribute is refused.
    EXPECT_FALSE(parseEcbDaily(daily(kDay + kDay))) << "two days";
    // Without a dated Cube the rate's depth cannot match the day's, so it is refused.
    EXPECT_FALSE(parseEcbDaily(daily("<Cube currency='USD' rate='1.2'/>"))) << "no day";
    EXPECT_FALSE(
        parseEcbDaily(daily("<Cube time='2026-12-08'><Cube currency='USD' "
                            "rate='-1.2'/></Cube>")));
    EXPECT_FALSE(
        parseEcbDaily(daily("<Cube time='2026-12-08'><Cube currency='usd' "
                            "rate='1.2'/></Cube>")));
    EXPECT_FALSE(
        parseEcbDaily(daily("<Cube time='yesterday'><Cube currency='USD' "
                            "rate='1.2'/></Cube>")));
    EXPECT_FALSE(
        parseEcbDaily(daily("<Cube time='2026-12-08'><Cube currency='USD' rate='1'/>"
                            "<Cube currency='USD' rate='2'/></Cube>")));
    // A DOCTYPE declaring an entity is refused when the DTD is read, before any rate.
    EXPECT_FALSE(parseEcbDaily("<!DOCTYPE x [<!ENTITY a \"1.2\">]>" + daily(kDay)));
    // An error page whose root is not Envelope.
    EXPECT_FALSE(parseEcbDaily("<html><body>Service unavailable</body></html>"));
}

TEST(MarketRates, ShippedSnapshotAndPegs) {
    const auto market = parseMarketRates(resource("market-rates.csv"));
    ASSERT_TRUE(market.has_value());
    EXPECT_EQ(market->codes().size(), 164);
    EXPECT_EQ(market->newestDay(), QDate(2026, 9, 29));
    EXPECT_EQ(market->pair(QStringLiteral("XAU"), QStringLiteral("EUR"))->from->figure,
              "0.0002751379");
    const auto pegs = parseEuroPegs(resource("euro-pegs.csv"));
    ASSERT_TRUE(pegs.has_value());
    // Counts and sample values tie these checks to the shipped peg and fixed-rate files.
    EXPECT_EQ(pegs->size(), 7);
    EXPECT_EQ(pegs->value(QStringLiteral("CVE")).unitsPerEur, "110.265");
    EXPECT_EQ(pegs->value(QStringLiteral("STN")).since, QDate(2010, 1, 1));
    const auto fixed = parseEuroFixedRates(resource("euro-fixed-rates.csv"));
    ASSERT_TRUE(fixed.has_value());
    EXPECT_EQ(fixed->size(), 21);
    EXPECT_EQ(fixed->value(QStringLiteral("GRD")).unitsPerEur, "340.750");

    const QByteArray header = "code,units_per_eur,date\n";
    // A header alone, a code twice on one day, the euro itself, a zero rate and a short row are
    // each refused.
    EXPECT_FALSE(parseMarketRates(header));
    EXPECT_FALSE(parseMarketRates(header + "USD,1.1,2026-09-29\nUSD,1.2,2026-09-29\n"));
    EXPECT_FALSE(parseMarketRates(header + "EUR,1,2026-09-29\n"));
    EXPECT_FALSE(parseMarketRates(header + "USD,0,2026-09-29\n"));
    EXPECT_FALSE(parseMarketRates(header + "USD,1.1\n"));
    // Two XOF rows differing only in authority still count as a repeated code.
    EXPECT_FALSE(
        parseEuroPegs("code,units_per_eur,since,authority\nXOF,655.957,1999-01-01,a\n"
                      "XOF,655.957,1999-01-01,b\n"));
}

TEST(MarketFeed, KeepsTheKnownCodesWithTheFeedsDigits) {
    // Only these three codes are kept: btc and dem are outside the set, "1inch" is not in it
    // either, and mixed-case "Usd" is skipped so the lower-case usd value stands.
    const QSet<QString> known{QStringLiteral("USD"), QStringLiteral("XAU"), QStringLiteral("LBP")};
    const auto file = parseMarketFeed(
        R"({"date": "2026-12-08", "eur": {"usd": 1.13607202, "xau": 0.0000275, "lbp":
            101923.41060752, "btc": 0.00001, "dem": 1.95583, "1inch": 4, "Usd": 2}})",
        known);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->day, QDate(2026, 12, 8));
    // The digits come back as the feed wrote them, with 0.0000275 in plain decimal form.
    EXPECT_EQ(file->quotes, (DayQuotes{{QStringLiteral("USD"), "1.13607202"},
                                       {QStringLiteral("XAU"), "0.0000275"},
                                       {QStringLiteral("LBP"), "101923.41060752"}}));
    // A bad entry is left out; a file with nothing usable, or no day, gives nothing.
    EXPECT_EQ(parseMarketFeed(R"({"date":"2026-12-08","eur":{"usd":-1,"xau":"1","lbp":2}})", known)
                  ->quotes.keys(),
              QList<QString>{QStringLiteral("LBP")});
    const QByteArray whole = R"({"date": "2026-12-08", "eur": {"usd": 1.1}})";
    // Cut JSON, no date, month 13, only an unknown code, rates in an array instead of an object,
    // and non-JSON each give nothing.
    for (const QByteArray& bad :
         {whole.first(whole.size() - 2), QByteArray(R"({"eur": {"usd": 1.1}})"),
          QByteArray(R"({"date": "2026-13-08", "eur": {"usd": 1.1}})"),
          QByteArray(R"({"date": "2026-12-08", "eur": {"btc": 1.1}})"),
          QByteArray(R"({"date": "2026-12-08", "eur": [1.1]})"), QByteArray("<html/>")}) {
        EXPECT_FALSE(parseMarketFeed(bad, known)) << bad.toStdString();
    }
}

TEST(Redenominations, ShippedFileDropsTheAmbiguousCodeAndNamesItsSuccessors) {
    const auto links = parseRedenominations(resource("redenominations.csv"));
    ASSERT_TRUE(links.has_value());
    // CSK has two successors in the shipped file, so it gets no link and both successors are
    // listed, CZK then SKK.
    EXPECT_FALSE(links->links.contains(QStringLiteral("CSK")));
    EXPECT_EQ(links->ambiguous.value(QStringLiteral("CSK")),
              (QStringList{QStringLiteral("CZK"), QStringLiteral("SKK")}));
    EXPECT_EQ(links->ambiguous.size(), 1);
    const Redenomination trl = links->links.value(QStringLiteral("TRL"));
    EXPECT_EQ(trl.successor, QStringLiteral("TRY"));
    EXPECT_EQ(trl.oldUnitsPerNew, "1000000");
    EXPECT_EQ(links->links.value(QStringLiteral("SUR")).since, QStringLiteral("1998"));
    // AAA repeats one link alike, while CCC gives one successor two ratios.
    const auto twice = parseRedenominations(
        "old_code,new_code,old_units_per_new,effective_date,source\n"
        "AAA,BBB,10,2000,x\nAAA,BBB,10,2000,y\nCCC,DDD,10,2000,x\nCCC,DDD,100,2000,y\n");
    ASSERT_TRUE(twice.has_value());
    EXPECT_TRUE(twice->links.contains(QStringLiteral("AAA"))) << "repeated alike: one link";
    EXPECT_FALSE(twice->links.contains(QStringLiteral("CCC"))) << "two ratios: none";
}

TEST(CsvRecords, QuotedFieldsHoldCommasAndQuotes) {
    // The input holds a quoted field with a comma and doubled quotes, a CRLF ending, a blank line
    // that yields no record, and a trailing comma that yields an empty third field.
    const auto records = parseCsvRecords("a,\"b, \"\"c\"\"\",\r\n\nd\n");
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 2);
    EXPECT_EQ(records->at(0), (QList<QByteArray>{"a", "b, \"c\"", ""}));
    EXPECT_EQ(records->at(1), QList<QByteArray>{"d"});
    // An unclosed quote and text after a closing quote are refused.
    EXPECT_FALSE(parseCsvRecords("a,\"open\n"));
    EXPECT_FALSE(parseCsvRecords("a,\"closed\"stray\n"));
}

// Builds a UTC time on the hour for the calendar tests.
QDateTime utc(int year, int month, int day, int hour) {
    return {QDate(year, month, day), QTime(hour, 0), Qt::UTC};
}

TEST(EcbCalendar, PublicationDaySkipsWeekendsHolidaysAndTheHoursBeforePublication) {
    // On Friday 2026-02-20, 16:00 UTC gives that day and 09:00 the Thursday before.
    EXPECT_EQ(lastEcbPublicationDay(utc(2026, 2, 20, 16)), QDate(2026, 2, 20));
    EXPECT_EQ(lastEcbPublicationDay(utc(2026, 2, 20, 9)), QDate(2026, 2, 19));
    EXPECT_EQ(lastEcbPublicationDay(utc(2026, 2, 22, 18)), QDate(2026, 2, 20));  // Sunday
    // Easter 2026 is 5 April: Good Friday and Easter Monday are closed.
    EXPECT_EQ(lastEcbPublicationDay(utc(2026, 4, 6, 18)), QDate(2026, 4, 2));
    // New Year's Day falls back to the last day of the previous year.
    EXPECT_EQ(lastEcbPublicationDay(utc(2027, 1, 1, 18)), QDate(2026, 12, 31));
    // At 10:00 on Monday the 28th that day's rates count as not yet out, and Friday the 25th and
    // the weekend are passed over, giving Thursday the 24th.
    EXPECT_EQ(lastEcbPublicationDay(utc(2026, 12, 28, 10)), QDate(2026, 12, 24));
}

}  // namespace
}  // namespace tolvane
