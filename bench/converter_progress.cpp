// The currency converter's progress bar as a user sees it: the real converter window on the real
// web view, converting one US dollar into shekels through the site (run in this process on a
// thread of its own) a given number of times. For each request it prints how many progress
// events the web view raised, which percentages the window showed, and what it showed when the
// answer was in the status line.
#include "currency/curr.h"
#include "platform/linux/webengine/linux_web_platform.h"
#include "platform/web_view.h"
#include "site/access/site_addresses.h"
#include "site/site_thread.h"
#include "ui/single_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace tolvane;

namespace {

// Runs the event loop until the condition holds or 30 s have passed.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int requests = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;

    QTemporaryDir cache;
    SiteSettings settings;
    settings.preferredPort = 0;
    settings.cacheFolder = cache.path();
    SiteThread site(settings);
    const quint16 port = site.ensureStarted();

    LinuxWebPlatform linuxPlatform;
    SingleWindows windows;
    windows.define<Curr>(
        [&] { return new Curr(linuxPlatform.services(MakerSite(siteHost(port)))); });
    Curr* converter = windows.show<Curr>();

    int events = 0;
    QStringList shown;
    // After the window's own handler, so that what it showed is read.
    QObject::connect(converter->WebBrowser1, &WebView::ProgressChange, converter, [&] {
        ++events;
        if (shown.isEmpty() || shown.last() != converter->Label2->text())
            shown.append(converter->Label2->text());
    });
    QTextStream out(stdout);
    for (int request = 1; request <= requests; ++request) {
        events = 0;
        shown.clear();
        converter->Status->clear();
        converter->Command1_Click();
        if (!waitFor([&] { return converter->Status->text().startsWith(u"1 USD = "); })) {
            out << "request " << request << ": no answer\n";
            return 1;
        }
        out << "request " << request << ": " << events << " events, shown " << shown.join(u' ')
            << ", answered at " << converter->Label2->text() << Qt::endl;
    }
    return 0;
}
