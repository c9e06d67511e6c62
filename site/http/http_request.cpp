/*
 * Parses one HTTP/1.x request incrementally. feed() adds bytes to a bounded buffer, skips leading
 * empty lines, and looks for the empty line that ends the head. parseHead then checks the request
 * line and headers, and the Content-Length decides how many body bytes are still needed. After
 * that, feed() keeps only those bytes and takeBody completes the request. Any violation goes
 * through fail(), which records a status code and drops the buffer; once the parser is complete or
 * failed, further bytes only set the excess flag.
 */
#include "site/http/http_request.h"

#include <algorithm>
#include <optional>

namespace tolvane {
namespace {

// Status codes that failureStatus() can report.
constexpr int kBadRequest = 400;
constexpr int kLengthRequired = 411;
constexpr int kContentTooLarge = 413;
constexpr int kUriTooLong = 414;
constexpr int kHeadersTooLarge = 431;
constexpr int kNotImplemented = 501;
constexpr int kVersionNotSupported = 505;

// Allowed characters for the method and header names: letters, digits and the listed symbols.
bool isTokenChar(char c) {
    static constexpr QByteArrayView kSymbols = "!#$%&'*+-.^_`|~";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kSymbols.contains(c);
}

bool isToken(QByteArrayView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

// A byte above ASCII fails this check whether char is signed or unsigned, and so does a blank.
bool isVisible(char c) {
    return c > 0x20 && c < 0x7f;
}

bool isDigits(QByteArrayView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Field values: visible characters, blanks and tabs, and any byte above ASCII.
bool isFieldValue(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // The cast lets bytes above ASCII pass even where char is signed.
        return byte == '\t' || (byte >= 0x20 && byte != 0x7f);
    });
}

// Splits at LF and drops one CR before it. A head that ends in "\n" yields a last, empty line, and
// the result always holds at least one line.
QList<QByteArrayView> splitLines(QByteArrayView head) {
    QList<QByteArrayView> lines;
    for (qsizetype start = 0; start <= head.size();) {
        qsizetype end = head.indexOf('\n', start);
        if (end < 0) {
            end = head.size();
        }
        QByteArrayView line = head.sliced(start, end - start);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        lines.append(line);
        start = end + 1;
    }
    return lines;
}

// Consecutive blanks yield empty parts, so "GET  / HTTP/1.1" splits into four parts and is
// refused.
QList<QByteArrayView> splitAtBlanks(QByteArrayView line) {
    QList<QByteArrayView> parts;
    qsizetype start = 0;
    for (qsizetype blank = line.indexOf(' '); blank >= 0; blank = line.indexOf(' ', start)) {
        parts.append(line.sliced(start, blank - start));
        start = blank + 1;
    }
    parts.append(line.sliced(start));
    return parts;
}

// Where the empty line that ends the head starts, and how long the terminator is.
std::optional<QPair<qsizetype, qsizetype>> findHeadEnd(QByteArrayView buffer, qsizetype from) {
    for (qsizetype i = from; i < buffer.size(); ++i) {
        if (buffer[i] != '\n') {
            continue;
        }
        if (i + 1 < buffer.size() && buffer[i + 1] == '\n') {
            return QPair<qsizetype, qsizetype>{i, 2};
        }
        if (i + 2 < buffer.size() && buffer[i + 1] == '\r' && buffer[i + 2] == '\n') {
            return QPair<qsizetype, qsizetype>{i, 3};
        }
    }
    return std::nullopt;
}

}  // namespace

// Names were stored in lower case, so a mixed-case name never matches.
QByteArray HttpRequest::header(QByteArrayView name) const {
    for (const auto& [headerName, value] : headers) {
        if (headerName == name) {
            return value;
        }
    }
    return {};
}

bool HttpRequest::wantsKeepAlive() const {
    bool close = false;
    bool keepAlive = false;
    for (const auto& [name, value] : headers) {
        if (name != "connection") {
            continue;
        }
        for (const QByteArray& token : value.split(',')) {
            const QByteArray option = token.trimmed().toLower();
            close = close || option == "close";
            keepAlive = keepAlive || option == "keep-alive";
        }
    }
    // "close" wins over "keep-alive" when the client sends both.
    return !close && (minorVersion >= 1 || keepAlive);
}

HttpRequestParser::State HttpRequestParser::fail(int status) {
    // The buffer is dropped, so a failed parser holds no request bytes.
    failureStatus_ = status;
    buffer_.clear();
    state_ = State::Failed;
    return state_;
}

HttpRequestParser::State HttpRequestParser::feed(QByteArrayView bytes) {
    // A finished parser keeps its result; later bytes only mark excess.
    if (state_ != State::Incomplete) {
        excess_ = excess_ || !bytes.isEmpty();
        return state_;
    }
    if (headDone_) {
        // Only what the body still needs is kept.
        const qsizetype needed = bodySize_ - buffer_.size();
        excess_ = excess_ || bytes.size() > needed;
        buffer_.append(bytes.first(std::min(bytes.size(), needed)));
        return takeBody();
    }
    // Backing up two bytes finds a terminator whose LF and CRLF arrived in different pieces.
    const qsizetype scanFrom = std::max<qsizetype>(0, buffer_.size() - 2);
    // Enough for the largest head with the largest body behind it.
    const qsizetype room = kMaxHeadSize + 3 + kMaxBodySize - buffer_.size();
    excess_ = excess_ || bytes.size() > room;
    buffer_.append(bytes.first(std::min(bytes.size(), room)));
    // Empty lines before the request line are allowed and skipped.
    qsizetype skipped = 0;
    while (skipped < buffer_.size() && (buffer_[skipped] == '\r' || buffer_[skipped] == '\n')) {
        ++skipped;
    }
    // Removing these bytes shifts every offset, which is why the scan start below subtracts
    // skipped.
    buffer_.remove(0, skipped);

    // A request line too long for any target is refused as such before anything else is
    // looked at, however much of it has come: the answer must not depend on how the bytes
    // were cut into pieces.
    const qsizetype lineEnd = buffer_.indexOf('\n');
    // The limit is 65,536 + 64 = 65,600 bytes of request line, checked whether or not the head is
    // complete yet.
    if ((lineEnd < 0 ? buffer_.size() : lineEnd) > kMaxTargetSize + 64) {
        return fail(kUriTooLong);
    }
    const auto end = findHeadEnd(buffer_, std::max<qsizetype>(0, scanFrom - skipped));
    if (!end) {
        // No end of head yet, but already more than a head may hold.
        if (buffer_.size() > kMaxHeadSize) {
            return fail(kHeadersTooLarge);
        }
        return state_;
    }
    const auto [headSize, terminatorSize] = *end;
    if (headSize > kMaxHeadSize) {
        return fail(kHeadersTooLarge);
    }
    // On failure parseHead has already gone through fail().
    if (parseHead(QByteArrayView(buffer_).first(headSize)) == State::Failed) {
        return state_;
    }
    headDone_ = true;
    QByteArray rest = buffer_.mid(headSize + terminatorSize);
    buffer_.clear();
    // With headDone_ set, the rest goes to the body branch. With no Content-Length, bodySize_ is
    // 0: the request completes at once, and any leftover byte counts as excess.
    return feed(rest);
}

HttpRequestParser::State HttpRequestParser::parseHead(QByteArrayView head) {
    const QList<QByteArrayView> lines = splitLines(head);
    // splitLines always returns at least one line, so first() is safe.
    const QList<QByteArrayView> parts = splitAtBlanks(lines.first());
    if (parts.size() != 3 || !isToken(parts[0])) {
        return fail(kBadRequest);
    }
    const QByteArrayView target = parts[1];
    if (target.size() > kMaxTargetSize) {
        return fail(kUriTooLong);
    }
    if (!target.startsWith('/') || !std::all_of(target.begin(), target.end(), isVisible)) {
        return fail(kBadRequest);
    }
    const QByteArrayView version = parts[2];
    // "HTTP/1.1" passes: eight bytes, a digit at 5 and at 7, and a dot at 6.
    if (version.size() != 8 || !version.startsWith("HTTP/") || version[6] != '.' ||
        !isDigits(version.sliced(5, 1)) || !isDigits(version.sliced(7, 1))) {
        return fail(kBadRequest);
    }
    // A well-formed version with another major digit, such as "HTTP/2.0", gets 505 rather than
    // 400.
    if (version[5] != '1') {
        return fail(kVersionNotSupported);
    }
    request_.minorVersion = version[7] - '0';
    request_.method = parts[0].toByteArray();
    // Only the first "?" splits; later ones stay in the query.
    const qsizetype question = target.indexOf('?');
    request_.path = (question < 0 ? target : target.first(question)).toByteArray();
    request_.query = question < 0 ? QByteArray() : target.sliced(question + 1).toByteArray();

    // The request line is not counted among the headers.
    if (lines.size() - 1 > kMaxHeaderCount) {
        return fail(kHeadersTooLarge);
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // A line starting with a blank would continue the previous one: no longer allowed.
        if (colon <= 0 || !isToken(line.first(colon))) {
            return fail(kBadRequest);
        }
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        if (!isFieldValue(value)) {
            return fail(kBadRequest);
        }
        request_.headers.append({line.first(colon).toByteArray().toLower(), value.toByteArray()});
    }

    // Any Transfer-Encoding, even an empty one, is refused with 501.
    if (!request_.header("transfer-encoding").isNull()) {
        return fail(kNotImplemented);
    }
    QByteArray length;
    for (const auto& [name, value] : request_.headers) {
        if (name != "content-length") {
            continue;
        }
        // Repeated Content-Length headers must match as text, so "5" and "05" together are
        // refused.
        if (!isDigits(value) || (!length.isNull() && length != value)) {
            return fail(kBadRequest);
        }
        length = value;
    }
    if (length.isNull()) {
        // A POST without a length gets 411; other methods without one are taken to have no body.
        return request_.method == "POST" ? fail(kLengthRequired) : state_;
    }
    // Nine digits cannot overflow and already exceed every limit.
    if (length.size() > 9 || length.toLongLong() > kMaxBodySize) {
        return fail(kContentTooLarge);
    }
    bodySize_ = length.toLongLong();
    return state_;
}

HttpRequestParser::State HttpRequestParser::takeBody() {
    // The body branch never appends more than bodySize_ bytes, so equality means the body is
    // complete.
    if (buffer_.size() < bodySize_) {
        return state_;
    }
    request_.body = std::move(buffer_);
    buffer_.clear();
    state_ = State::Complete;
    return state_;
}

}  // namespace tolvane
