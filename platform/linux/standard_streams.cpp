/*
 * Reads standard input without blocking, driven by a QSocketNotifier, and writes whole buffers to
 * standard output. Setting O_NONBLOCK lets readable() drain everything now available in one call
 * and then emit it as a single received signal.
 */
#include "platform/linux/standard_streams.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace tolvane {

StandardInput::StandardInput()
    : notifier_(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this)) {
    ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    connect(notifier_, &QSocketNotifier::activated, this, &StandardInput::readable);
}

void StandardInput::readable() {
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, count);
            continue;
        }
        // A count of 0 is the end of input; EAGAIN or EWOULDBLOCK means the input is drained for
        // now.
        const int error = count < 0 ? errno : 0;
        if (error == EINTR)
            continue;
        if (!bytes.isEmpty())
            emit received(bytes);
        // At the end of input, or on any other error, the notifier is disabled so that it stops
        // firing, and ended follows any last bytes.
        if (count == 0 || (error != EAGAIN && error != EWOULDBLOCK)) {
            notifier_->setEnabled(false);
            emit ended();
        }
        return;
    }
}

void writeStandardOutput(const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A write may be partial, so the loop resumes at done until every byte is out.
        const ssize_t count = ::write(STDOUT_FILENO, bytes.constData() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        // On a failed write other than EINTR, or a zero count, the rest is dropped without a word.
        if (count <= 0)
            return;
        done += count;
    }
}

}  // namespace tolvane
