#include "core/open_target.h"

#include <QRegularExpression>

namespace tolvane {
namespace {

// A scheme of two or more letters, so that a drive such as "C:" is not taken for one,
// and not a host followed by its port.
const QRegularExpression kScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:(?![0-9])"));
// A host name with at least one dot, then nothing or a path.
const QRegularExpression kBareHost(
    QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+(:[0-9]+)?([/\\\\?#].*)?$"));

// Schemes whose addresses name a host and a path, where a backslash was always a slash.
bool isWebScheme(QStringView scheme) {
    return scheme.compare(u"http", Qt::CaseInsensitive) == 0 ||
           scheme.compare(u"https", Qt::CaseInsensitive) == 0 ||
           scheme.compare(u"ftp", Qt::CaseInsensitive) == 0;
}

// The backslashes of the host and path as slashes; the query and the fragment stay as typed.
QString withSlashesBeforeQuery(QStringView address) {
    qsizetype end = 0;
    while (end < address.size() && address[end] != u'?' && address[end] != u'#')
        ++end;
    QString slashed = address.first(end).toString();
    slashed.replace(u'\\', u'/');
    return slashed.append(address.sliced(end));
}

// "http:\\host\path" and "http://host\path" read as "http://host/path"; other addresses with
// a scheme unchanged, unless they begin "\\" as the first does.
QString withForwardSlashes(const QRegularExpressionMatch& scheme, const QString& target) {
    const QStringView rest = QStringView(target).sliced(scheme.capturedLength());
    const QStringView name = QStringView(target).first(scheme.capturedLength() - 1);
    if (!isWebScheme(name) && !rest.startsWith(u"\\\\"))
        return target;
    return scheme.captured() + withSlashesBeforeQuery(rest);
}

OpenAction urlAction(const QString& text) {
    QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return {};
    return {OpenAction::Kind::OpenUrl, {}, url};
}

}  // namespace

OpenAction resolveOpenTarget(const QString& target,
                             const std::function<PathFacts(const QString&)>& probe) {
    if (target.isEmpty())
        return {};

    const auto scheme = kScheme.match(target);
    if (scheme.hasMatch())
        return urlAction(withForwardSlashes(scheme, target));

    const PathFacts facts = probe(target);
    if (facts.exists) {
        if (!facts.isDir && facts.isExecutable)
            return {OpenAction::Kind::Start, target, {}};
        return {OpenAction::Kind::OpenFile, target, {}};
    }

    if (kBareHost.match(target).hasMatch())
        return urlAction(QStringLiteral("http://") + withSlashesBeforeQuery(target));
    return {};
}

QUrl navigationUrl(const QString& address) {
    const QString text = address.trimmed();
    if (text.isEmpty())
        return QUrl(QStringLiteral("about:blank"));
    const auto scheme = kScheme.match(text);
    if (scheme.hasMatch())
        return QUrl(withForwardSlashes(scheme, text), QUrl::TolerantMode);
    if (text.startsWith(u'/'))
        return QUrl::fromLocalFile(text);
    return QUrl(QStringLiteral("http://") + withSlashesBeforeQuery(text), QUrl::TolerantMode);
}

}  // namespace tolvane
