/*
 * Tests the router and its helpers directly, with requests built in memory and no socket. The
 * tests cover the fixed pages, the converter's result text, the dictionary redirect's Location,
 * the error pages and the response wire format. The RateService has an empty cache folder, so only
 * the shipped tables are used and nothing is cached between tests. The expected conversion results
 * therefore depend on those tables alone.
 */
#include "site/site_router.h"
#include "site/http/http_response.h"
#include "site/rates/rate_service.h"

#include "site/site_test_support.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Only a content-type header is ever added. The default contentType is a null QByteArray, so the
// request has no such header, and the converter accepts that as a form.
HttpRequest request(QByteArray method, QByteArray path, QByteArray query = {}, QByteArray body = {},
                    QByteArray contentType = {}) {
    HttpRequest made{std::move(method), std::move(path), std::move(query), {}, std::move(body)};
    if (!contentType.isNull()) {
        made.headers.append({"content-type", std::move(contentType)});
    }
    return made;
}

// What the currency window reads out of an answer: the text between the first "<P><BIG>"
// and the first "</BIG>" after it, case-sensitively.
QString resultBetweenMarkers(const QByteArray& page) {
    // Here is an example with "x<P><BIG>5</BIG>". The marker starts at 1 and "</BIG>" at 10, so
    // mid(1 + 8, 10 - 1 - 8) gives "5". The 8 is the length of "<P><BIG>".
    const QString text = QString::fromUtf8(page);
    const qsizetype start = text.indexOf(QStringLiteral("<P><BIG>"));
    // The search for the end starts at start, so a "</BIG>" before the opening marker is ignored.
    // With no opening marker the result is an empty string.
    const qsizetype end = start < 0 ? -1 : text.indexOf(QStringLiteral("</BIG>"), start);
    return end < 0 ? QString() : text.mid(start + 8, end - start - 8);
}

class SiteRouterTest : public testing::Test {
protected:
    // An empty cache folder means no daily file is read from or written to disk.
    RateService rates_{QString()};
    SiteRouter router_{rates_, DictionaryLink(DictionaryLink::defaultTemplate())};
};

TEST_F(SiteRouterTest, MakersPagesAreHebrewRightToLeft) {
    // Each page is checked for status, content type, right-to-left Hebrew markup and charset.
    for (const char* path : {"/", "/cp/support.html", "/cp/contact.html"}) {
        const HttpResponse response = router_.respond(request("GET", path));
        EXPECT_EQ(response.status, 200) << path;
        EXPECT_EQ(response.contentType, "text/html; charset=utf-8");
        EXPECT_TRUE(response.body.contains("<html dir=\"rtl\" lang=\"he\">")) << path;
        EXPECT_TRUE(response.body.contains("<meta charset=\"utf-8\">")) << path;
    }
    const QString home = QString::fromUtf8(router_.respond(request("GET", "/")).body);
    // The home page must name each section and link to both other pages.
    for (const char* item : {"קיצורי דרך", "תזמון משימות", "מחשבון", "המרת מטבעות", "תרגומי מילים",
                             "דפדפן", "הגדרות", "אודות", "/cp/support.html", "/cp/contact.html"}) {
        EXPECT_TRUE(home.contains(QString::fromUtf8(item))) << item;
    }
    const QByteArray support = router_.respond(request("GET", "/cp/support.html")).body;
    // The support page must name the data files and the XDG folders where they are kept.
    for (const char* place :
         {"SC.Dat", "Timing.Dat", "$XDG_DATA_HOME/tolvane/",
          "$XDG_CONFIG_HOME/tolvane/registry.json", "$XDG_CACHE_HOME/tolvane/"}) {
        EXPECT_TRUE(support.contains(place)) << place;
    }
}

TEST_F(SiteRouterTest, ConverterAnswersTheRequestPagesForm) {
    // This request has no content-type header and carries extra fields besides value, exch and
    // expr.
    const HttpResponse response = router_.respond(request(
        "POST", "/converter/classic", {},
        "lang=en&user=roamguide&level=release&date_fmt=normal&value=250&exch=GBP&expr=EUR"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.count("<P><BIG>"), 1);
    EXPECT_EQ(response.body.count("</BIG>"), 1);
    EXPECT_EQ(resultBetweenMarkers(response.body),
              QStringLiteral("250 GBP = 291.316 EUR (market rate of 2026-09-29)"));

    const HttpResponse gold =
        router_.respond(request("POST", "/converter/classic", {}, "value=1&exch=XAU&expr=ILS",
                                "application/x-www-form-urlencoded; charset=UTF-8"));
    EXPECT_EQ(resultBetweenMarkers(gold.body),
              QStringLiteral("1 XAU = 12691.7 ILS (market rates of 2026-09-29)"));
    const HttpResponse badAmount = router_.respond(
        request("POST", "/converter/classic", {}, "value=%3Cb%3E&exch=USD&expr=ILS"));
    EXPECT_EQ(resultBetweenMarkers(badAmount.body),
              QStringLiteral("The amount must be a plain number, such as 250, 12.5 or 1,000."));
}

TEST_F(SiteRouterTest, DictionaryRedirectsWithThePercentEncodedWord) {
    // Every dictionary answer must be a 302 with a body, whatever the word.
    const auto locationFor = [&](QByteArray query) {
        const HttpResponse response =
            router_.respond(request("GET", "/cgi-bin/trans.cgi", std::move(query)));
        EXPECT_EQ(response.status, 302);
        EXPECT_FALSE(response.body.isEmpty());
        return response.location;
    };
    EXPECT_EQ(locationFor("layout=babylonhp.txt&word=dog&lang=heb"),
              "https://translate.google.com/m?sl=auto&tl=iw&q=dog");
    // A Hebrew word that is already percent-encoded as UTF-8 goes out with the same bytes.
    EXPECT_EQ(locationFor("layout=babylonhp.txt&word=%D7%9B%D7%9C%D7%91&lang=heb"),
              "https://translate.google.com/m?sl=auto&tl=iw&q=%D7%9B%D7%9C%D7%91");
    // '+' decodes to a space, which is encoded again as %20 rather than '+'.
    EXPECT_EQ(locationFor("word=ice+cream&lang=heb"),
              "https://translate.google.com/m?sl=auto&tl=iw&q=ice%20cream");
    // The CR, LF and ':' stay percent-encoded in the Location, so no raw line break reaches the
    // header.
    EXPECT_EQ(locationFor("word=a%2F..%2F%0D%0ASet-Cookie:x"),
              "https://translate.google.com/m?sl=auto&tl=iw&q=a%2F..%2F%0D%0ASet-Cookie%3Ax");
    // An empty word, or one made only of spaces, gives the site's bare address with no query.
    EXPECT_EQ(locationFor("layout=babylonhp.txt&word=&lang=heb"), "https://translate.google.com/");
    EXPECT_EQ(locationFor("word=+++"), "https://translate.google.com/");
    // The translator puts the word in as typed: a "%" that escapes nothing is the word's own.
    EXPECT_EQ(locationFor("word=100%&lang=heb"),
              "https://translate.google.com/m?sl=auto&tl=iw&q=100%25");
    // Neither '%' in "%zz%2" starts a valid escape, so each becomes %25.
    EXPECT_EQ(locationFor("word=%zz%2"),
              "https://translate.google.com/m?sl=auto&tl=iw&q=%25zz%252");
}

TEST(DictionaryLink, TemplateIsASettingWithASafeFallback) {
    // "{word}" is replaced by the word's UTF-8 bytes, percent-encoded. An empty word leaves
    // nothing in its place.
    const DictionaryLink morfix(QStringLiteral("https://www.morfix.co.il/{word}"));
    EXPECT_EQ(morfix.addressFor(u"שלום"), "https://www.morfix.co.il/%D7%A9%D7%9C%D7%95%D7%9D");
    EXPECT_EQ(morfix.addressFor(u""), "https://www.morfix.co.il/");
    // Each of these falls back to the default template: an empty one, one without the placeholder,
    // one with a file: or javascript: scheme, and one that is not a URL.
    for (const char* unusable : {"", "https://example.org/no-placeholder", "file:///etc/{word}",
                                 "javascript:alert('{word}')", "not a url {word}"}) {
        EXPECT_EQ(DictionaryLink(QString::fromLatin1(unusable)).urlTemplate(),
                  DictionaryLink::defaultTemplate())
            << unusable;
    }
}

TEST_F(SiteRouterTest, BadInputGetsAnErrorPage) {
    const struct {
        HttpRequest request;
        int status;
    } cases[] = {
        {request("GET", "/nothing-here"), 404},
        {request("GET", "/cp/../cp/support.html"), 404},
        {request("GET", "/index.html"), 404},
        {request("POST", "/"), 405},
        {request("DELETE", "/cp/contact.html"), 405},
        {request("GET", "/converter/classic"), 405},
        {request("POST", "/cgi-bin/trans.cgi"), 405},
        {request("POST", "/converter/classic", {}, "value=1%"), 400},
        {request("POST", "/converter/classic", {}, "--x\r\n", "multipart/form-data; boundary=x"),
         415},
    };
    for (const auto& [badRequest, status] : cases) {
        const HttpResponse response = router_.respond(badRequest);
        EXPECT_EQ(response.status, status)
            << badRequest.method.toStdString() << ' ' << badRequest.path.toStdString();
        // Every error answer is a whole HTML page, checked by its closing tag.
        EXPECT_TRUE(response.body.contains("</html>"));
    }
    // The 405 for a GET of the converter names POST in Allow.
    EXPECT_EQ(router_.respond(request("GET", "/converter/classic")).allow, "POST");
}

TEST(HttpResponse, WireFormatClosesTheConnectionAndCountsTheBody) {
    // The wire format is the HTTP/1.0 status line, then fixed headers in this order with Location
    // last, a blank line, and the body. Content-Length 8 is the byte count of "<p>x</p>".
    HttpResponse redirect{302, "text/html; charset=utf-8", "<p>x</p>", "https://a.example/", {}};
    EXPECT_EQ(redirect.toBytes(),
              "HTTP/1.0 302 Found\r\nContent-Type: text/html; charset=utf-8\r\n"
              "Content-Length: 8\r\nConnection: close\r\nCache-Control: no-store\r\n"
              "X-Content-Type-Options: nosniff\r\nLocation: https://a.example/\r\n\r\n<p>x</p>");
    // Passing true to toBytes switches the Connection header to keep-alive.
    EXPECT_TRUE(redirect.toBytes(true).contains("\r\nConnection: keep-alive\r\n"));
    // Each listed status needs a page naming its number and a reason phrase of its own, not the
    // fallback "Error".
    for (const int status : {400, 404, 405, 408, 411, 413, 414, 415, 431, 500, 501, 505}) {
        const HttpResponse error = errorResponse(status);
        EXPECT_TRUE(error.body.contains(QByteArray::number(status))) << status;
        EXPECT_TRUE(error.body.contains("dir=\"rtl\"")) << status;
        EXPECT_NE(reasonPhrase(status), "Error") << status;
    }
}

}  // namespace
}  // namespace tolvane
