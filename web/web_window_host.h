#pragma once

#include "protocol/web_messages.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

namespace tolvane {

class Form;

// How long the web windows' process waits with no window before it says it may end.
inline constexpr std::chrono::minutes kWebIdleTime{1};

// The web windows' process as the tray program drives it: shows each window it is asked for
// and answers once it is up, says when a window has closed and when it has had no window for a
// while, and ends when the tray program stops talking to it.
class WebWindowHost : public QObject {
    Q_OBJECT
public:
    // show shows a window for the site at the given host; reply sends a line back.
    using Show = std::function<Form*(WebWindow window, const QString& siteHost)>;
    using Reply = std::function<void(const QByteArray& line)>;

    WebWindowHost(Show show, Reply reply, std::chrono::milliseconds idleTime = kWebIdleTime);

    // Bytes from the tray program.
    void received(const QByteArray& bytes);
    // The tray program has closed its end, or has gone.
    void inputEnded();

signals:
    // The process should end.
    void ended();

private:
    void windowGone();
    void idleTimeUp();

    Show show_;
    Reply reply_;
    LineReader lines_;
    QTimer idle_;
    struct Shown {
        WebWindow kind;
        QPointer<Form> form;
    };
    std::vector<Shown> windows_;
};

}  // namespace tolvane
