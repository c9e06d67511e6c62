/*
 * Ties the three web window kinds to the window registry: one function gives each form type its
 * maker, the other shows the form for a requested kind.
 */
#include "web/web_window_forms.h"

#include "browser/web_browser.h"
#include "currency/curr.h"
#include "translator/tran.h"
#include "ui/single_windows.h"

namespace tolvane {

// platform() is called inside each maker, so a window gets the services current when it is made,
// not when defined.
void defineWebWindows(SingleWindows& windows, const std::function<WebPlatform()>& platform) {
    windows.define<Curr>([platform] { return new Curr(platform()); });
    windows.define<Tran>([platform] { return new Tran(platform()); });
    windows.define<WebBrowser>([platform] { return new WebBrowser(platform()); });
}

Form* showWebWindow(SingleWindows& windows, WebWindow window) {
    // A value outside the three cases falls through to null.
    switch (window) {
        case WebWindow::Curr:
            return windows.show<Curr>();
        case WebWindow::Tran:
            return windows.show<Tran>();
        case WebWindow::WebBrowser:
            return windows.show<WebBrowser>();
    }
    return nullptr;
}

}  // namespace tolvane
