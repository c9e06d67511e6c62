/*
 * Runs the splash as a child QProcess, writing Raise lines to its standard input and parsing its
 * standard output, through a LineReader, into SplashMessage values. show() starts at most one
 * process at a time. bringUp() counts each Raise it sends in unanswered_, and each Raised reply
 * lowers that count, while Open replies become linkClicked. When the process finishes, ended()
 * reads what is left, drops the process and emits bringUpMissed if a Raise went unanswered. The
 * destructor hands a running process to endChildProcess.
 */
#include "platform/linux/splash_process.h"

#include "platform/linux/child_process.h"
#include "protocol/splash_messages.h"

#include <QProcess>

namespace tolvane {

SplashProcess::SplashProcess(QString program) : program_(std::move(program)) {}

SplashProcess::~SplashProcess() {
    if (!process_)
        return;
    endChildProcess(*process_, this);
}

bool SplashProcess::show() {
    if (process_)
        return true;
    // A fresh reader and count for each process, so that a partial line or count left by an
    // earlier one never carries over.
    messages_ = LineReader();
    unanswered_ = 0;
    auto* process = new QProcess(this);
    process->setProgram(program_);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QIODevice::ReadWrite);
    // Only the start is waited for, which fails at once when there is no such program; the
    // caller then shows the splash itself.
    if (!process->waitForStarted()) {
        qWarning("Tolvane: the splash's program %s could not be started", qPrintable(program_));
        delete process;
        return false;
    }
    // Set only after a successful start, so after a failed show() bringUp() returns false and
    // processId() returns 0.
    process_ = process;
    connect(process, &QProcess::readyReadStandardOutput, this, &SplashProcess::readMessages);
    connect(process, &QProcess::finished, this, &SplashProcess::ended);
    return true;
}

bool SplashProcess::bringUp() {
    if (!process_)
        return false;
    // Counted before the write: two Raise lines answered by one Raised leave 1, which ended() then
    // reports as missed.
    ++unanswered_;
    process_->write(SplashMessage{SplashMessage::Kind::Raise, {}}.line());
    return true;
}

qint64 SplashProcess::processId() const {
    return process_ ? process_->processId() : 0;
}

void SplashProcess::readMessages() {
    if (!process_)
        return;
    for (const QByteArray& line : messages_.feed(process_->readAllStandardOutput())) {
        const std::optional<SplashMessage> message = SplashMessage::parse(line);
        if (!message)
            continue;
        // A Raised with no Raise outstanding is ignored, so the count never drops below zero.
        if (message->kind == SplashMessage::Kind::Raised && unanswered_ > 0)
            --unanswered_;
        else if (message->kind == SplashMessage::Kind::Open)
            emit linkClicked(message->target);
    }
}

void SplashProcess::ended() {
    // Output still buffered is read first, while process_ is set, so a last Raised or link still
    // counts.
    readMessages();
    // Deleted later, because this runs inside the process's own finished signal.
    process_->deleteLater();
    process_ = nullptr;
    // Asked for while it was closing: the About window is wanted all the same.
    if (unanswered_ > 0) {
        unanswered_ = 0;
        emit bringUpMissed();
    }
}

}  // namespace tolvane
