/*
 * Maps each complete request to an answer by its exact path. The converter accepts only POST with
 * a form body. The dictionary path accepts only GET and answers with a redirect. The three fixed
 * pages accept only GET. Any other path gets 404 before its method is looked at. Pages are read
 * from resources on their first request and kept in pages_ for later ones.
 */
#include "site/site_router.h"

#include "site/access/site_addresses.h"
#include "site/http/form_decoding.h"
#include "site/pages/conversion_page.h"

#include <QFile>
#include <QString>

#include <algorithm>

namespace tolvane {
namespace {

// The maker's pages, each a resource of its own; the request never names a file.
QString pageResource(QLatin1String path) {
    // The comparison is exact, so paths such as "/cp/../cp/support.html" or "/index.html" match
    // nothing and get 404.
    if (path == site_paths::kHome) {
        return QStringLiteral(":/tolvane/site/pages/index.html");
    }
    if (path == site_paths::kSupport) {
        return QStringLiteral(":/tolvane/site/pages/support.html");
    }
    if (path == site_paths::kContact) {
        return QStringLiteral(":/tolvane/site/pages/contact.html");
    }
    return {};
}

// Builds a 405 answer whose Allow header names the one method the path does accept.
HttpResponse methodNotAllowed(QByteArray allowed) {
    HttpResponse response = errorResponse(405);
    response.allow = std::move(allowed);
    return response;
}

// Only the media type before any ';' is compared, ASCII case-insensitively.
// "Application/X-WWW-Form-Urlencoded; charset=UTF-8" passes, and "multipart/form-data; boundary=x"
// does not. A missing or blank content-type header also passes.
bool isFormEncoded(QByteArrayView contentType) {
    static constexpr QByteArrayView kForm = "application/x-www-form-urlencoded";
    const qsizetype parameters = contentType.indexOf(';');
    const QByteArrayView mediaType =
        (parameters < 0 ? contentType : contentType.first(parameters)).trimmed();
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    // The four-iterator std::equal also requires equal lengths, so a media type that is a prefix
    // of kForm, or longer than it, fails. Only the request's side is lowered, since kForm is
    // already lowercase.
    return mediaType.isEmpty() ||
           std::equal(mediaType.begin(), mediaType.end(), kForm.begin(), kForm.end(),
                      [&lower](char a, char b) { return lower(a) == b; });
}

}  // namespace

SiteRouter::SiteRouter(RateService& rates, DictionaryLink dictionary)
    : rates_(rates), dictionary_(std::move(dictionary)) {}

HttpResponse SiteRouter::respond(const HttpRequest& request) {
    const QLatin1String path(request.path);
    if (path == site_paths::kConverter) {
        return request.method == "POST" ? converter(request) : methodNotAllowed("POST");
    }
    if (path == site_paths::kDictionary) {
        return request.method == "GET" ? dictionaryRedirect(request) : methodNotAllowed("GET");
    }
    const QString resource = pageResource(path);
    if (resource.isEmpty()) {
        return errorResponse(404);
    }
    // The method is checked only after the path is known to be a page. A POST to "/" gets 405,
    // while a POST to an unknown path gets 404.
    if (request.method != "GET") {
        return methodNotAllowed("GET");
    }
    // The cache fills lazily. A resource that will not open gets 500 and is not stored, so it is
    // tried again on the next request.
    auto page = pages_.constFind(resource);
    if (page == pages_.cend()) {
        QFile file(resource);
        if (!file.open(QIODevice::ReadOnly)) {
            return errorResponse(500);
        }
        page = pages_.insert(resource, file.readAll());
    }
    return HttpResponse{200, htmlContentType(), *page, {}, {}};
}

HttpResponse SiteRouter::converter(const HttpRequest& request) {
    // The 415 check comes before decoding, so a body in any other encoding is never parsed.
    if (!isFormEncoded(request.header("content-type"))) {
        return errorResponse(415);
    }
    // A body that does not decode, such as "value=1%", gets 400. A decoded form with an unusable
    // value is passed on to conversionResponse.
    const auto form = UrlEncodedForm::read(request.body);
    if (!form) {
        return errorResponse(400);
    }
    return conversionResponse(*form, rates_);
}

HttpResponse SiteRouter::dictionaryRedirect(const HttpRequest& request) const {
    // The translator window puts the word into the address as typed: a "%" that escapes
    // nothing is the word's own and goes on as "%25".
    const auto form = UrlEncodedForm::read(request.query, StrayPercent::Literal);
    if (!form) {
        return errorResponse(400);
    }
    // The target becomes the Location header and, HTML-escaped, the link in the body, so the body
    // leads to the same address.
    const QByteArray target = dictionary_.addressFor(form->field(u"word"));
    const QString page = QStringLiteral(
                             "<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"he\">\n<head><meta "
                             "charset=\"utf-8\"><title>מילון</title></head>\n<body>\n<p><a "
                             "href=\"%1\">למילון</a></p>\n</body>\n</html>\n")
                             .arg(QString::fromLatin1(target).toHtmlEscaped());
    // The fields are, in order: status, content type, body, Location, Allow.
    return HttpResponse{302, htmlContentType(), page.toUtf8(), target, {}};
}

}  // namespace tolvane
