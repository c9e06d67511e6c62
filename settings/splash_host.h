#pragma once

#include "platform/document_opener.h"
#include "protocol/web_messages.h"

#include <QObject>

#include <functional>

namespace tolvane {

class SingleWindows;

// The splash's own process, around the About window it shows as the splash: the tray program
// asks on this process's standard input to bring the splash forward, and the links clicked on
// it go back to the tray program, which opens them (it may have to serve the maker's site
// first). The process has nothing left to do once the splash has closed.
class SplashHost : public QObject, public DocumentOpener {
    Q_OBJECT
public:
    // Writes a line to the tray program.
    using Write = std::function<void(const QByteArray&)>;
    // windows makes the About window, which opens its links through this host.
    SplashHost(SingleWindows& windows, Write write);

    // Shows the About window as the splash; false when it could not be made.
    bool showSplash();

    // A link of the splash: the tray program opens it.
    void ShellDef(const QString& target) override;

    // Bytes from the tray program.
    void received(const QByteArray& bytes);
    // The tray program has ended: the splash goes with it.
    void inputEnded();

signals:
    // The splash has closed, or the tray program has gone.
    void ended();

private:
    SingleWindows& windows_;
    Write write_;
    LineReader lines_;
};

}  // namespace tolvane
