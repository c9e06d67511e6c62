#pragma once

class QObject;
class QProcess;

namespace tolvane {

// Ends a helper process the program started and talks to on its standard input: with its input
// closed it ends by itself, and it is killed only if it has not within two seconds. Its signals
// no longer reach receiver, which may be on its way out.
void endChildProcess(QProcess& process, QObject* receiver);

}  // namespace tolvane
