/*
 * Writes each web message as one blank-separated line and reads such lines back. One table maps
 * every window to the word that stands for it, in both directions. parse accepts only the exact
 * word counts that line writes, so anything malformed yields nothing. LineReader sits in front of
 * parse and holds bytes until a line end arrives.
 */
#include "protocol/web_messages.h"

#include <array>
#include <utility>

namespace tolvane {
namespace {

// The names here are the words on the wire, used both to write a window and to read one back.
constexpr std::array<std::pair<WebWindow, const char*>, 3> kWindowNames{{
    {WebWindow::Curr, "Curr"},
    {WebWindow::Tran, "Tran"},
    {WebWindow::WebBrowser, "WebBrowser"},
}};

QByteArray windowName(WebWindow window) {
    for (const auto& [known, name] : kWindowNames) {
        if (known == window)
            return name;
    }
    return {};
}

std::optional<WebWindow> windowNamed(const QByteArray& name) {
    for (const auto& [window, known] : kWindowNames) {
        if (name == known)
            return window;
    }
    return std::nullopt;
}

// A host has no blanks; "-" stands for none.
bool isHostWord(const QByteArray& word) {
    return !word.isEmpty() && !word.contains(' ') && !word.contains('\t');
}

}  // namespace

QByteArray WebMessage::line() const {
    switch (kind) {
        case Kind::Show: {
            const QByteArray host = siteHost.toUtf8();
            // A host with a blank, or an empty one, cannot ride as one word, so it is sent as "-".
            // For example "a b\nshow" goes out as "show Curr -".
            return "show " + windowName(window) + ' ' + (isHostWord(host) ? host : "-") + '\n';
        }
        case Kind::Shown:
            return "shown " + windowName(window) + '\n';
        case Kind::Closed:
            return "closed " + windowName(window) + '\n';
        case Kind::Idle:
            return "idle\n";
    }
    return {};
}

std::optional<WebMessage> WebMessage::parse(const QByteArray& line) {
    // Splitting on single blanks means a doubled blank makes an empty word: "show Curr  -" gives
    // four words and is refused.
    const QList<QByteArray> words = line.split(' ');
    if (words.size() == 1 && words[0] == "idle")
        return WebMessage{};
    if (words.size() < 2)
        return std::nullopt;
    const std::optional<WebWindow> window = windowNamed(words[1]);
    if (!window)
        return std::nullopt;
    if (words.size() == 2 && words[0] == "shown")
        return WebMessage{Kind::Shown, *window, {}};
    if (words.size() == 2 && words[0] == "closed")
        return WebMessage{Kind::Closed, *window, {}};
    if (words.size() == 3 && words[0] == "show" && isHostWord(words[2])) {
        // "-" turns back into an empty host, so a Show with no host reads back equal to what was
        // written.
        const QString host = words[2] == "-" ? QString() : QString::fromUtf8(words[2]);
        return WebMessage{Kind::Show, *window, host};
    }
    return std::nullopt;
}

// pending_ keeps an unfinished tail across calls. Feeding "show Cu" returns nothing, and a later
// "rr -\nidle\n" completes two lines.
QList<QByteArray> LineReader::feed(const QByteArray& bytes) {
    pending_ += bytes;
    QList<QByteArray> lines;
    qsizetype end = 0;
    while ((end = pending_.indexOf('\n')) >= 0) {
        lines.append(pending_.left(end));
        pending_.remove(0, end + 1);
    }
    return lines;
}

}  // namespace tolvane
