/*
 * Turns splash messages into single text lines and back, with one fixed word per kind and a UTF-8
 * target after "open ".
 */
#include "protocol/splash_messages.h"

namespace tolvane {

QByteArray SplashMessage::line() const {
    switch (kind) {
        case Kind::Raise:
            return "raise\n";
        case Kind::Raised:
            return "raised\n";
        case Kind::Open: {
            const QByteArray bytes = target.toUtf8();
            // A line break would end the line early and let the target be read as a message of its
            // own, so such a target yields no line.
            if (bytes.isEmpty() || bytes.contains('\n') || bytes.contains('\r'))
                return {};
            return "open " + bytes + '\n';
        }
    }
    return {};
}

std::optional<SplashMessage> SplashMessage::parse(const QByteArray& line) {
    if (line == "raise")
        return SplashMessage{Kind::Raise, {}};
    if (line == "raised")
        return SplashMessage{Kind::Raised, {}};
    // Exactly "open " with nothing after it is five bytes long, so it is refused.
    if (line.startsWith("open ") && line.size() > 5)
        return SplashMessage{Kind::Open, QString::fromUtf8(line.mid(5))};
    return std::nullopt;
}

}  // namespace tolvane
