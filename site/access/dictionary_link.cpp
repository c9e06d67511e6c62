/*
 * Builds the addresses that the word translator opens from a template in which "{word}" stands for
 * the word. A template is kept only when a sample word put into it gives a valid http or https
 * address with a host; otherwise the default template is used. addressFor percent-encodes the
 * trimmed word into the template, or gives the site's front page when no word is left.
 */
#include "site/access/dictionary_link.h"

#include <QUrl>

namespace tolvane {
namespace {

constexpr QStringView kWordPlaceholder = u"{word}";

QUrl fill(const QString& urlTemplate, const QString& encodedWord) {
    QString address = urlTemplate;
    // Every occurrence of the placeholder is replaced.
    address.replace(kWordPlaceholder.toString(), encodedWord);
    // StrictMode makes a malformed address invalid instead of having it guessed into shape.
    return {address, QUrl::StrictMode};
}

bool isUsable(const QString& urlTemplate) {
    if (!urlTemplate.contains(kWordPlaceholder)) {
        return false;
    }
    // The template itself is not checked, because its braces are not valid in an address; a
    // filled-in sample is.
    const QUrl sample = fill(urlTemplate, QStringLiteral("word"));
    return sample.isValid() && !sample.host().isEmpty() &&
           (sample.scheme() == u"https" || sample.scheme() == u"http");
}

}  // namespace

QString DictionaryLink::defaultTemplate() {
    return QStringLiteral("https://translate.google.com/m?sl=auto&tl=iw&q={word}");
}

DictionaryLink::DictionaryLink(const QString& urlTemplate)
    : template_(isUsable(urlTemplate) ? urlTemplate : defaultTemplate()) {}

QByteArray DictionaryLink::addressFor(QStringView word) const {
    const QString trimmed = word.trimmed().toString();
    if (trimmed.isEmpty()) {
        QUrl front = fill(template_, QString());
        front.setPath(QStringLiteral("/"));
        front.setQuery(QString());
        front.setFragment(QString());
        return front.toEncoded();
    }
    // The word is encoded as UTF-8 bytes, and every byte outside the unreserved set is escaped, so
    // "a b" becomes "a%20b" before it replaces the placeholder.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(trimmed));
    return fill(template_, encoded).toEncoded();
}

}  // namespace tolvane
