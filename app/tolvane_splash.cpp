// The splash's process: the About window as the splash screen at start-up, apart from the tray
// program, so that the fonts and text libraries it needs leave with this process when it
// closes. The tray program starts it and talks to it on its standard input and output.
#include "core/maker_site.h"
#include "platform/linux/standard_streams.h"
#include "settings/about.h"
#include "settings/splash_host.h"
#include "site/access/site_addresses.h"
#include "ui/single_windows.h"

#include <QApplication>
#include <QIcon>

#include <vector>

using namespace tolvane;

int main(int argc, char** argv) {
    // Its window is the tray program's to the desktop: the same X resource name, "tolvane".
    std::vector<char*> arguments(argv, argv + argc);
    char nameOption[] = "-name";
    char name[] = "tolvane";
    arguments.insert(arguments.begin() + (argc > 0 ? 1 : 0), {nameOption, name});
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(count, arguments.data());
    QApplication::setApplicationName(QStringLiteral("tolvane"));
    QApplication::setLayoutDirection(Qt::RightToLeft);

    SingleWindows windows;
    windows.setWindowIcon(QIcon(QStringLiteral(":/tolvane/tolvane.svg")));
    SplashHost host(windows, writeStandardOutput);
    // The maker's site as the tray program names it.
    const MakerSite site = MakerSite::fromEnvironment(siteHost(kDefaultSitePort));
    windows.define<About>([&host, site] { return new About(host, site); });

    StandardInput input;
    QObject::connect(&input, &StandardInput::received, &host, &SplashHost::received);
    QObject::connect(&input, &StandardInput::ended, &host, &SplashHost::inputEnded);
    QObject::connect(&host, &SplashHost::ended, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!host.showSplash())
        return 1;
    return QApplication::exec();
}
