/*
 * Turns an HttpResponse into HTTP/1.0 bytes and builds error pages. reasonPhrase gives the phrase
 * for a status. toBytes writes the status line and fixed headers, adds Location and Allow only
 * when those fields are set, then writes the blank line and the body. errorResponse makes a
 * right-to-left Hebrew HTML page titled with the status and its phrase, plus a sentence chosen by
 * explanation().
 */
#include "site/http/http_response.h"

#include "core/joined_bytes.h"

#include <QString>

#include <array>
#include <charconv>

namespace tolvane {
namespace {

// The Hebrew sentence of an error page.
QString explanation(int status) {
    // The size and length failures, 411, 413, 414 and 431, share one sentence, and 501 and 505
    // share another. Any unlisted status, 400 among them, gets the default sentence.
    switch (status) {
        case 404:
            return QStringLiteral("הדף המבוקש אינו קיים באתר זה.");
        case 405:
            return QStringLiteral("הכתובת הזאת אינה מקבלת בקשה מסוג זה.");
        case 408:
            return QStringLiteral("הבקשה לא הגיעה בשלמותה בזמן, והחיבור נסגר.");
        case 411:
        case 413:
        case 414:
        case 431:
            return QStringLiteral("הבקשה גדולה מדי או חסר בה אורך התוכן.");
        case 415:
            return QStringLiteral("סוג התוכן שנשלח אינו נתמך.");
        case 500:
            return QStringLiteral("אירעה תקלה פנימית בשרת.");
        case 501:
        case 505:
            return QStringLiteral("השרת אינו תומך בצורת בקשה זו.");
        default:
            return QStringLiteral("הבקשה אינה תקינה.");
    }
}

}  // namespace

// Any status not listed gets "Error", so the status line always carries a phrase.
QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return QByteArrayLiteral("OK");
        case 302:
            return QByteArrayLiteral("Found");
        case 400:
            return QByteArrayLiteral("Bad Request");
        case 404:
            return QByteArrayLiteral("Not Found");
        case 405:
            return QByteArrayLiteral("Method Not Allowed");
        case 408:
            return QByteArrayLiteral("Request Timeout");
        case 411:
            return QByteArrayLiteral("Length Required");
        case 413:
            return QByteArrayLiteral("Content Too Large");
        case 414:
            return QByteArrayLiteral("URI Too Long");
        case 415:
            return QByteArrayLiteral("Unsupported Media Type");
        case 431:
            return QByteArrayLiteral("Request Header Fields Too Large");
        case 500:
            return QByteArrayLiteral("Internal Server Error");
        case 501:
            return QByteArrayLiteral("Not Implemented");
        case 503:
            return QByteArrayLiteral("Service Unavailable");
        case 505:
            return QByteArrayLiteral("HTTP Version Not Supported");
        default:
            return QByteArrayLiteral("Error");
    }
}

QByteArray HttpResponse::toBytes(bool keepAlive) const {
    std::array<char, 8> code{};
    const char* codeEnd = std::to_chars(code.data(), code.data() + code.size(), status).ptr;
    // 24 characters hold the decimal form of any 64-bit body size, which has at most 20 digits.
    std::array<char, 24> length{};
    const char* lengthEnd =
        std::to_chars(length.data(), length.data() + length.size(), body.size()).ptr;
    // When location or allow is empty, its name, value and line end all add nothing to the header
    // section.
    const bool redirect = !location.isEmpty();
    const bool restricted = !allow.isEmpty();
    // The lone "\r\n" ends the headers before the body, and Content-Length is the body's size in
    // bytes.
    return joinedBytes({"HTTP/1.0 ", QByteArrayView(code.data(), codeEnd), " ",
                        reasonPhrase(status), "\r\nContent-Type: ", contentType,
                        "\r\nContent-Length: ", QByteArrayView(length.data(), lengthEnd),
                        keepAlive ? "\r\nConnection: keep-alive" : "\r\nConnection: close",
                        "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n",
                        redirect ? "Location: " : "", location, redirect ? "\r\n" : "",
                        restricted ? "Allow: " : "", allow, restricted ? "\r\n" : "", "\r\n",
                        body});
}

HttpResponse errorResponse(int status) {
    // For 404 the title is "404 Not Found", used in both the title element and the heading.
    const QString title =
        QString::number(status) + u' ' + QString::fromLatin1(reasonPhrase(status));
    // Both %1 are replaced by the title. The heading is set left-to-right so the number and phrase
    // read in order inside the right-to-left page.
    const QString page = QStringLiteral(
                             "<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"he\">\n<head><meta "
                             "charset=\"utf-8\"><title>%1</title></head>\n<body>\n<h1 "
                             "dir=\"ltr\">%1</h1>\n<p>%2</p>\n<p><a href=\"/\">לדף הבית של "
                             "Tolvane</a></p>\n</body>\n</html>\n")
                             .arg(title, explanation(status));
    // Location and allow stay empty, so toBytes adds neither header. The body is the page's UTF-8,
    // matching the charset in htmlContentType().
    return HttpResponse{status, htmlContentType(), page.toUtf8(), {}, {}};
}

}  // namespace tolvane
