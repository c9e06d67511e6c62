/*
 * Tests HttpRequestParser and UrlEncodedForm. The parser takes bytes through one or more feed()
 * calls, and each call returns its State. Once the state is Complete, request() gives the method,
 * path, query, headers and body. Once it is Failed, failureStatus() gives the HTTP status to
 * answer with. The tests check that the result does not depend on how the bytes are split, that
 * each broken limit gives its own status, that bytes after a whole request are noticed but not
 * taken, how keep-alive is decided, and how form names and values are decoded.
 */
#include "site/http/http_request.h"
#include "site/http/form_decoding.h"

#include "site/site_test_support.h"

#include <gtest/gtest.h>

#include <QUrl>

namespace tolvane {
namespace {

using State = HttpRequestParser::State;

// Feeds every byte in one call and returns the parser by value, so its state and request can be
// checked afterwards.
HttpRequestParser parsed(QByteArrayView bytes) {
    HttpRequestParser parser;
    parser.feed(bytes);
    return parser;
}

// Content-Length 20 covers exactly "value=250&exch=GBP&e". The remaining "xch=EUR" is excess, not
// body.
constexpr QByteArrayView kFormPost =
    "POST /converter/classic HTTP/1.1\r\n"
    "Host: 127.0.0.1:52731\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n"
    "Content-Length: 20\r\n"
    "\r\n"
    "value=250&exch=GBP&expr=EUR";  // more than the length: the rest is not the body

TEST(HttpRequestParser, ReadsRequestLineHeadersAndBody) {
    const HttpRequestParser parser = parsed(kFormPost);
    ASSERT_EQ(parser.state(), State::Complete);
    EXPECT_EQ(parser.request().method, "POST");
    EXPECT_EQ(parser.request().path, "/converter/classic");
    EXPECT_EQ(parser.request().header("content-type"), "application/x-www-form-urlencoded");
    // The body is cut at exactly 20 bytes, however many more follow.
    EXPECT_EQ(parser.request().body, "value=250&exch=GBP&e");

    // An empty line before the request line is tolerated, as are bare LF line endings. The target
    // is split at '?' into path and query, and header names are looked up case-insensitively.
    const HttpRequestParser get = parsed(
        "\r\nGET /cgi-bin/trans.cgi?word=a&lang=heb HTTP/1.0\n"
        "X-Empty:\n\n");
    ASSERT_EQ(get.state(), State::Complete);
    EXPECT_EQ(get.request().path, "/cgi-bin/trans.cgi");
    EXPECT_EQ(get.request().query, "word=a&lang=heb");
    // A header with nothing after its colon gives an empty value.
    EXPECT_EQ(get.request().header("x-empty"), "");
    EXPECT_TRUE(get.request().body.isEmpty());
}

TEST(HttpRequestParser, PiecesOfAnySizeGiveTheSameRequest) {
    // Each piece size is fed in turn, and the last slice takes only what is left, through
    // std::min. All sizes must give the same 20-byte body.
    for (const qsizetype piece : {1, 2, 3, 7, 64}) {
        HttpRequestParser parser;
        State state = State::Incomplete;
        for (qsizetype at = 0; at < kFormPost.size(); at += piece) {
            state = parser.feed(kFormPost.sliced(at, std::min(piece, kFormPost.size() - at)));
        }
        ASSERT_EQ(state, State::Complete) << piece;
        EXPECT_EQ(parser.request().body, "value=250&exch=GBP&e") << piece;
    }
    // The request completes only with the LF of the blank line, so a split between CR and LF
    // leaves it Incomplete.
    HttpRequestParser waiting;
    EXPECT_EQ(waiting.feed("GET / HTTP/1.0\r\n"), State::Incomplete);
    EXPECT_EQ(waiting.feed("\r"), State::Incomplete);
    EXPECT_EQ(waiting.feed("\n"), State::Complete);
}

TEST(HttpRequestParser, BadRequestsFailWithTheirStatus) {
    // The target here is 66001 bytes, beyond the target limit, and the loop below builds 70 header
    // lines, beyond the header count limit.
    const QByteArray longTarget = "GET /" + QByteArray(66000, 'a') + " HTTP/1.0\r\n\r\n";
    QByteArray manyHeaders = "GET / HTTP/1.0\r\n";
    for (int i = 0; i < 70; ++i) {
        manyHeaders += "X-" + QByteArray::number(i) + ": 1\r\n";
    }
    // Cases in order: no version or a doubled space gives 400, an absolute-form target gives 400,
    // HTTP/2.0 gives 505, and a line without a colon, a folded line or a control byte in a value
    // gives 400. A POST with no length gives 411. A huge length, or 1048577, which is one byte
    // over 1 MiB, gives 413. A negative length or two lengths give 400, and chunked gives 501. The
    // last cases give 414 and 431 for size: an 85000-byte header section never ended gives 431,
    // and 70000 bytes with no line end give 414.
    const struct {
        QByteArray request;
        int status;
    } cases[] = {
        {"\x16\x03\x01\x02\x05\x01\xfc\x03\x03\r\n\r\n", 400},  // TLS hello
        {"GET /\r\n\r\n", 400},
        {"GET  / HTTP/1.0\r\n\r\n", 400},
        {"GET http://example.org/ HTTP/1.0\r\n\r\n", 400},
        {"GET / HTTP/2.0\r\n\r\n", 505},
        {"GET / HTTP/1.0\r\nNo colon here\r\n\r\n", 400},
        {"GET / HTTP/1.0\r\nA: 1\r\n folded\r\n\r\n", 400},
        {"GET / HTTP/1.0\r\nA: bell\x07\r\n\r\n", 400},
        {"POST /converter/classic HTTP/1.0\r\n\r\n", 411},
        {"POST / HTTP/1.0\r\nContent-Length: 999999999999\r\n\r\n", 413},
        {"POST / HTTP/1.0\r\nContent-Length: 1048577\r\n\r\n", 413},
        {"POST / HTTP/1.0\r\nContent-Length: -1\r\n\r\n", 400},
        {"POST / HTTP/1.0\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
        {longTarget, 414},
        {manyHeaders + "\r\n", 431},
        {"GET / HTTP/1.0\r\nX: " + QByteArray(85000, 'a'), 431},
        {QByteArray(70000, 'G'), 414},
    };
    for (const auto& [request, status] : cases) {
        const HttpRequestParser parser = parsed(request);
        // Only the first 60 bytes go into a failure message, because some requests are tens of
        // kilobytes.
        EXPECT_EQ(parser.state(), State::Failed) << request.left(60).toStdString();
        EXPECT_EQ(parser.failureStatus(), status) << request.left(60).toStdString();
    }
}

// The answer to a bad request must not depend on how its bytes arrived.
TEST(HttpRequestParser, ALongRequestLineFailsAlikeWholeOrInPieces) {
    // A 70000-byte method followed by a control byte must give 414, not 400. The length limit
    // decides before the token check, however the bytes are split.
    const QByteArray longMethod =
        QByteArray(70000, 'G') + "\x01 / HTTP/1.1\r\nA: 1\r\n\r\n";  // not even a token
    // A request line over the limit, followed by a 14000-byte header, still gives the 414 of the
    // line.
    const QByteArray longLineThenLongHead =
        "GET /" + QByteArray(66000, 'a') + " HTTP/1.1\r\nX: " + QByteArray(14000, 'b') + "\r\n\r\n";
    for (const QByteArray& request : {longMethod, longLineThenLongHead}) {
        // Each request is cut at three points: at 0, at a third of its length, and at 65600,
        // inside the long part.
        for (const qsizetype cut : {qsizetype{0}, request.size() / 3, qsizetype{65600}}) {
            HttpRequestParser parser;
            parser.feed(QByteArrayView(request).first(cut));
            parser.feed(QByteArrayView(request).sliced(cut));
            EXPECT_EQ(parser.state(), State::Failed) << cut;
            EXPECT_EQ(parser.failureStatus(), 414) << cut;
        }
    }
}

TEST(HttpRequestParser, WhatAUserMayTypeFitsItsLimits) {
    // A word of 10,000 Hebrew letters in the dictionary's address, escaped as a browser sends it.
    const QByteArray word = QUrl::toPercentEncoding(QString(10000, QChar(0x05D0)));
    // U+05D0 takes two UTF-8 bytes, each escaped as "%XX", so 10000 letters give 10000 × 2 × 3 =
    // 60000 bytes.
    ASSERT_EQ(word.size(), 60000);
    // The target is somewhat over 60000 bytes and must pass, while the 66001-byte target above
    // fails, so the target limit lies between the two.
    const QByteArray lookup = "GET /cgi-bin/trans.cgi?layout=babylonhp.txt&word=" + word +
                              "&lang=heb HTTP/1.1\r\n"
                              "Host: 127.0.0.1:52731\r\nUser-Agent: " +
                              QByteArray(300, 'u') + "\r\n\r\n";
    const HttpRequestParser looked = parsed(lookup);
    ASSERT_EQ(looked.state(), State::Complete);
    EXPECT_TRUE(looked.request().query.contains(word));
    // An amount of 100,000 characters, and of 100,000 letters that take three bytes each.
    for (const QByteArray& amount :
         {QByteArray(100000, '7'), QUrl::toPercentEncoding(QString(100000, QChar(0x4E00)))}) {
        const QByteArray body = "lang=en&value=" + amount + "&exch=USD&expr=ILS";
        const HttpRequestParser posted =
            parsed("POST /converter/classic HTTP/1.1\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\n\r\n" + body);
        ASSERT_EQ(posted.state(), State::Complete) << body.size();
        EXPECT_EQ(posted.request().body, body);
    }
}

// After Complete, further feeds keep the state and the first request unchanged and only set
// hasExcess().
TEST(HttpRequestParser, NothingMoreIsTakenOnceDoneButTheExcessIsNoticed) {
    HttpRequestParser parser;
    ASSERT_EQ(parser.feed("GET / HTTP/1.0\r\n\r\n"), State::Complete);
    EXPECT_FALSE(parser.hasExcess());
    EXPECT_EQ(parser.feed("GET /other HTTP/1.0\r\n\r\n"), State::Complete);
    EXPECT_EQ(parser.request().path, "/");
    EXPECT_TRUE(parser.hasExcess());
    EXPECT_TRUE(parsed(kFormPost).hasExcess()) << "a body longer than its length";
    EXPECT_TRUE(parsed("GET / HTTP/1.1\r\n\r\nGET / HTTP/1.1\r\n\r\n").hasExcess());
    // A body of exactly its Content-Length leaves no excess.
    EXPECT_FALSE(parsed("POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc").hasExcess());
}

// HTTP/1.1 keeps the connection alive unless a close token is present. HTTP/1.0 keeps it only with
// Keep-Alive. Tokens in a comma list are matched case-insensitively, and close wins over
// keep-alive.
TEST(HttpRequestParser, KeepAliveAsTheClientAsks) {
    const struct {
        const char* request;
        bool keepAlive;
    } cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nConnection: Upgrade, CLOSE\r\n\r\n", false},
        {"GET / HTTP/1.0\r\n\r\n", false},
        {"GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", true},
        {"GET / HTTP/1.0\r\nConnection: keep-alive, close\r\n\r\n", false},
    };
    for (const auto& [request, keepAlive] : cases) {
        const HttpRequestParser parser = parsed(request);
        ASSERT_EQ(parser.state(), State::Complete) << request;
        EXPECT_EQ(parser.request().wantsKeepAlive(), keepAlive) << request;
    }
}

// "+" becomes a space, and %XX escapes are decoded to bytes and read as UTF-8. A name without "="
// gets an empty but non-null value, and "a=b=c" splits at the first "=".
TEST(FormDecoding, PlusPercentAndUtf8) {
    const auto form = UrlEncodedForm::read(
        "value=1%2C5&exch=U+S&word=%D7%A9%D7%9C%D7%95%D7%9D&&flag&a=b=c&%77ord=late&x=1&x=2");
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->field(u"value"), QStringLiteral("1,5"));
    EXPECT_EQ(form->field(u"exch"), QStringLiteral("U S"));
    EXPECT_EQ(form->field(u"word"), QStringLiteral("שלום"));
    EXPECT_EQ(form->field(u"flag"), QStringLiteral(""));
    EXPECT_FALSE(form->field(u"flag").isNull());
    EXPECT_EQ(form->field(u"a"), QStringLiteral("b=c"));
    EXPECT_TRUE(form->field(u"missing").isNull());
    // With a repeated name, field() gives the first value. The same holds for "%77ord", which
    // decodes to "word" and loses to the earlier "word".
    EXPECT_EQ(form->field(u"x"), QStringLiteral("1"));
    // Names are decoded like values before they are compared.
    const auto escapedNames = UrlEncodedForm::read("%76alue=5&ex+ch=6&%D7%A9=7&value=8");
    ASSERT_TRUE(escapedNames.has_value());
    EXPECT_EQ(escapedNames->field(u"value"), QStringLiteral("5"));
    EXPECT_EQ(escapedNames->field(u"ex ch"), QStringLiteral("6"));
    EXPECT_EQ(escapedNames->field(u"ש"), QStringLiteral("7"));
    // All four pairs are kept, including the repeated "value".
    EXPECT_EQ(escapedNames->allFields().size(), 4);
}

TEST(FormDecoding, BadEscapesAreRefusedUnlessTakenLiterally) {
    // By default, any "%" not followed by two hex digits, in a name or a value, makes the whole
    // read fail.
    for (const char* bad :
         {"value=100%", "value=%4", "value=%zz", "%g0=1", "a=1&b=%%41", "%=1", "a=%4&b=1"}) {
        EXPECT_FALSE(UrlEncodedForm::read(bad).has_value()) << bad;
    }
    // An empty input is a valid form with no fields.
    EXPECT_TRUE(UrlEncodedForm::read("").has_value());
    const auto literal = UrlEncodedForm::read("word=100%&x=%4&y=%%41%2", StrayPercent::Literal);
    ASSERT_TRUE(literal.has_value());
    EXPECT_EQ(literal->field(u"word"), QStringLiteral("100%"));
    EXPECT_EQ(literal->field(u"x"), QStringLiteral("%4"));
    // In "%%41%2" the first "%" stays literal, "%41" decodes to 'A', and the trailing "%2" stays
    // literal.
    EXPECT_EQ(literal->field(u"y"), QStringLiteral("%A%2"));
}

}  // namespace
}  // namespace tolvane
