#pragma once

#include "platform/splash_screen.h"
#include "protocol/web_messages.h"

class QProcess;

namespace tolvane {

// Shows the splash through a process of its own, which shows the About window as the splash
// and ends when it closes. It is told on its standard input to bring the splash forward and
// answers once it has; it hands link clicks back on its standard output. Its input closes when
// the tray program ends in any way, which ends it at once.
class SplashProcess : public SplashScreen {
    Q_OBJECT
public:
    // program: the splash's executable.
    explicit SplashProcess(QString program);
    ~SplashProcess() override;
    SplashProcess(const SplashProcess&) = delete;
    SplashProcess& operator=(const SplashProcess&) = delete;

    bool show() override;
    bool bringUp() override;

    // The process now running, if any: its id, for the tests.
    qint64 processId() const;

private:
    void readMessages();
    void ended();

    QString program_;
    QProcess* process_ = nullptr;
    LineReader messages_;
    // Asked to come forward and not yet answered.
    int unanswered_ = 0;
};

}  // namespace tolvane
