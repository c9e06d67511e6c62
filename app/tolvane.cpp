#include "platform/linux/linux_platform.h"
#include "shell/main_window.h"
#include "shell/program_windows.h"

#include <QApplication>
#include <QTimer>

using namespace tolvane;

int main(int argc, char** argv) {
    // The X server's shared memory would be handed over as a file descriptor for every new
    // window: with none left to open, Qt waits for it for ever, and the scheduler with it.
    // The tray program's few small windows draw as well without it. Only the connection made
    // here reads the setting; what the program starts does not inherit it.
    const bool sharedMemoryOff = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    if (!sharedMemoryOff)
        qunsetenv("QT_XCB_NO_MITSHM");
    QApplication::setApplicationName(QStringLiteral("tolvane"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The program lives in the tray: closing its last window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    LinuxPlatform linuxPlatform;
    const Platform platform = linuxPlatform.services();

    SingleWindows windows;
    // Each window carries the icon, not the application: the tray icon's own window would
    // take the application's icon too and have it drawn in four sizes that nobody ever sees.
    windows.setWindowIcon(platform.app.icon());
    defineProgramWindows(windows, platform);
    // Inside the event loop, so that the start-up can end the program at once.
    QTimer::singleShot(0, &app, [&windows] { windows.load<MainWindow>(); });
    return QApplication::exec();
}
