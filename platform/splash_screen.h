#pragma once

#include <QObject>

namespace tolvane {

// The About window as the splash screen at start-up, shown by a short-lived process of its own:
// the fonts and text libraries that a window with text needs leave with that process when the
// splash closes, so the tray program stays as light as it started.
class SplashScreen : public QObject {
    Q_OBJECT
public:
    // Shows the splash; false when it cannot be shown that way, and the caller shows it itself.
    virtual bool show() = 0;
    // While the splash is up: asks it to come forward and returns true. Otherwise false.
    virtual bool bringUp() = 0;

signals:
    // A link on the splash was clicked: the target to open.
    void linkClicked(const QString& target);
    // The splash was asked to come forward but had closed meanwhile.
    void bringUpMissed();
};

}  // namespace tolvane
