/*
 * Stops a helper process by unhooking its signals from receiver, closing its input, waiting,
 * killing it if needed, then waiting again.
 */
#include "platform/linux/child_process.h"

#include <QProcess>

namespace tolvane {

void endChildProcess(QProcess& process, QObject* receiver) {
    QObject::disconnect(&process, nullptr, receiver, nullptr);
    process.closeWriteChannel();
    if (!process.waitForFinished(2000))
        process.kill();
    process.waitForFinished(1000);
}

}  // namespace tolvane
