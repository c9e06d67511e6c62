/*
 * Builds a small browser window with five page slots, each a web view, a status label and an
 * address kept in the view's Tag. The constructor makes the controls and slot 0. Form_Load makes
 * slots 1 to 4, centres the window at its drawn size and starts Timer1, whose one tick sends the
 * address box's text to the current slot 50 ms later. The buttons act on WebBrowser1[CurrentSlot].
 * Command7_Click changes that slot, swaps which view and status label are visible, and refills the
 * address box from the slot's Tag. Form_Resize places every control from browserLayout, and the
 * event filter turns Enter on a button into a click and tracks the address box's focus, so Go is
 * the default button only while that box has it.
 */
#include "browser/web_browser.h"

#include "browser/browser_layout.h"
#include "core/registry_paths.h"
#include "platform/web_view.h"
#include "ui/twips.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <cmath>
#include <initializer_list>

namespace tolvane {
namespace {

// The window's client size as drawn.
constexpr int kDesignWidth = 4800;
constexpr int kDesignHeight = 3855;
constexpr int kSlotButtonLefts[kSlotCount] = {0, 960, 1920, 2880, 3840};
// How long a window manager gets to maximise the window before it maximises itself.
constexpr std::chrono::milliseconds kMaximiseWait{1000};

QToolButton* navigationButton(const QString& caption, const QString& icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setIcon(QIcon(QStringLiteral(":/tolvane/browser/") + icon));
    button->setIconSize(QSize(22, 22));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(false);
    return button;
}

// Rounds to the nearest twip; at 15 twips per pixel, 320 pixels become 4800.
int toTwips(int pixels) {
    return static_cast<int>(std::lround(pixels * screenTwipsPerPixel()));
}

}  // namespace

// Only slot 0 is made here, because the address box's text becomes its Tag; slots 1 to 4 wait for
// Form_Load. The slot buttons exist from here on, so Form_Resize can place them at any time.
WebBrowser::WebBrowser(const WebPlatform& platform)
    : Form(QStringLiteral("WebBrowser")), platform_(platform) {
    setWindowTitle(designCaption());

    Command1 = named(navigationButton(QStringLiteral("אחורה"), QStringLiteral("back.svg"), this),
                     "Command1");
    Command2 = named(navigationButton(QStringLiteral("קדימה"), QStringLiteral("forward.svg"), this),
                     "Command2");
    Command4 = named(navigationButton(QStringLiteral("לדף הבית"), QStringLiteral("home.svg"), this),
                     "Command4");
    Command3 = named(navigationButton(QStringLiteral("עצור"), QStringLiteral("stop.svg"), this),
                     "Command3");
    // Starts on the site's home page even when the registry names another; that one is only each
    // view's Home target.
    Text1 = named(new QLineEdit(platform_.site.homePage(), this), "Text1");
    Text1->setAccessibleName(QStringLiteral("כתובת"));
    Command5 = named(new QPushButton(QStringLiteral("Go"), this), "Command5");

    makeSlot(0);
    WebBrowser1[0]->Tag = Text1->text();
    Status[0]->setText(QStringLiteral("Ready."));
    for (int i = 0; i < kSlotCount; ++i) {
        Command7[i] = named(new QPushButton(QStringLiteral("חלון ") + QString::number(i + 1), this),
                            "Command7");
        connect(Command7[i], &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
    }
    // The slot buttons follow the address row in their numbers' order.
    setTabOrder({Command1, Command2, Command4, Command3, Text1, Command5, Command7[0], Command7[1],
                 Command7[2], Command7[3], Command7[4]});
    // Not started here: Form_Load starts it, and its first tick stops it, so it fires once.
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(50);

    placeTwips(Command1, 3600, 0, 1215, 615);
    placeTwips(Command2, 2400, 0, 1215, 615);
    placeTwips(Command4, 0, 0, 1215, 615);
    placeTwips(Command3, 1200, 0, 1215, 615);
    placeTwips(Text1, 0, 600, 4335, 285);
    placeTwips(Command5, 4320, 600, 495, 285);
    for (int i = 0; i < kSlotCount; ++i)
        placeTwips(Command7[i], kSlotButtonLefts[i], 3390, 975, 255);
    // The least client size is the least outer size less the frame, both in twips.
    setMinimumSize(twipsSize(kMinimumOuterWidthTwips - kFrameWidthTwips,
                             kMinimumOuterHeightTwips - kFrameHeightTwips));
    resize(twipsSize(kDesignWidth, kDesignHeight));

    // The address box is watched for focus changes, which make Go the default button; each button
    // is watched for Enter.
    Text1->installEventFilter(this);
    // Enter presses a focused button, as Space does.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             Command1, Command2, Command3, Command4, Command5, Command7[0], Command7[1],
             Command7[2], Command7[3], Command7[4]})
        button->installEventFilter(this);
    connect(Command1, &QToolButton::clicked, this, &WebBrowser::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, &WebBrowser::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &WebBrowser::Command3_Click);
    connect(Command4, &QToolButton::clicked, this, &WebBrowser::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &WebBrowser::Command5_Click);
    connect(Timer1, &QTimer::timeout, this, &WebBrowser::Timer1_Timer);
}

// The local machine's home page value wins when isPresent accepts it; otherwise the site's home
// page is used. Every slot's view gets the result as its Home target.
QString WebBrowser::homePage() const {
    const std::optional<QString> own =
        platform_.registry.getstring(RegistryRoot::LocalMachine, kVersionKey, kHomePageValue);
    return isPresent(own) ? *own : platform_.site.homePage();
}

// Only slot 0 starts visible. The index is captured, so a hidden slot's status text still lands on
// that slot's own label.
void WebBrowser::makeSlot(int index) {
    WebView* view =
        platform_.views.make(this, {.localPagesMayPost = false, .homePage = homePage()});
    view->setObjectName(QStringLiteral("WebBrowser1"));
    view->widget()->setAccessibleName(QStringLiteral("הדף בחלון ") + QString::number(index + 1));
    view->widget()->setVisible(index == 0);
    auto* status = named(new QLabel(this), "Status");
    status->setVisible(index == 0);
    status->setTextFormat(Qt::PlainText);
    placeTwips(view->widget(), 0, 840, 4815, 2535);
    placeTwips(status, 0, 3620, 4815, 255);
    connect(view, &WebView::StatusTextChange, this,
            [this, index](const QString& text) { WebBrowser1_StatusTextChange(index, text); });
    WebBrowser1[index] = view;
    Status[index] = status;
}

void WebBrowser::Form_Load() {
    CurrentSlot = 0;
    // Slots 1 to 4 begin with no address and with slot 0's status text, "Ready." from the
    // constructor.
    for (int i = 1; i < kSlotCount; ++i) {
        makeSlot(i);
        WebBrowser1[i]->Tag = QString();
        Status[i]->setText(Status[0]->text());
    }
    // The new slots were made after the last resize, so they are laid out now.
    Form_Resize();
    // At its drawn size no page can be read: it opens maximised (once it is shown), and
    // restored it has that size, centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect normal(QPoint(), twipsSize(kDesignWidth, kDesignHeight));
        normal.moveCenter(screen->availableGeometry().center());
        setGeometry(normal);
    }
    // Starts the one-shot first navigation.
    Timer1->start();
}

void WebBrowser::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // Maximises only on this window object's first show; later shows keep whatever state the
    // window was left in.
    if (maximised_)
        return;
    maximised_ = true;
    // Asked of a window manager before the window is up, maximising is lost on the way (under
    // openbox the window came up at its drawn size); asked once it is up, it holds.
    QTimer::singleShot(0, this, [this] {
        setWindowState(windowState() | Qt::WindowMaximized);
        // Without a window manager nobody maximises it: it then fills the screen's free area
        // itself.
        QTimer::singleShot(kMaximiseWait, this, [this] {
            const QScreen* screen = this->screen();
            // A window that reports itself maximised but still has its drawn size was never
            // maximised by anyone, so it takes the screen's available area.
            if (screen && isMaximized() && size() == twipsSize(kDesignWidth, kDesignHeight))
                setGeometry(screen->availableGeometry());
        });
    });
}

void WebBrowser::Command1_Click() {
    // GoBack returns false when there is no page to go back to, and the user is told in a message
    // box under the program's title.
    if (!WebBrowser1[CurrentSlot]->GoBack()) {
        platform_.messages.show(QStringLiteral("לא יכול ללכת אחורה"), MessageBoxes::Buttons::Ok,
                                MessageBoxes::Icon::None, platform_.title);
    }
}

void WebBrowser::Command2_Click() {
    if (!WebBrowser1[CurrentSlot]->GoForward()) {
        platform_.messages.show(QStringLiteral("לא יכול ללכת קדימה"), MessageBoxes::Buttons::Ok,
                                MessageBoxes::Icon::None, platform_.title);
    }
}

void WebBrowser::Command3_Click() {
    WebBrowser1[CurrentSlot]->Stop();
}

void WebBrowser::Command4_Click() {
    WebBrowser1[CurrentSlot]->GoHome();
}

// Go is the only place a slot's Tag changes, so text typed and not sent is lost when the slot is
// left.
void WebBrowser::Command5_Click() {
    WebBrowser1[CurrentSlot]->Navigate(Text1->text());
    WebBrowser1[CurrentSlot]->Tag = Text1->text();
}

// The null checks skip slots not yet made or already deleted. The address box then shows the
// chosen slot's remembered address, not what was typed.
void WebBrowser::Command7_Click(int Index) {
    CurrentSlot = Index;
    for (int j = 0; j < kSlotCount; ++j) {
        if (WebBrowser1[j])
            WebBrowser1[j]->widget()->hide();
        if (Status[j])
            Status[j]->hide();
    }
    WebBrowser1[CurrentSlot]->widget()->show();
    Status[CurrentSlot]->show();
    Text1->setText(WebBrowser1[CurrentSlot]->Tag);
    Text1->setFocus();
    setWindowTitle(slotCaption(CurrentSlot));
}

void WebBrowser::Text1_GotFocus() {
    Command5->setDefault(true);
}

void WebBrowser::Text1_LostFocus() {
    Command5->setDefault(false);
}

void WebBrowser::Timer1_Timer() {
    // Stopping the timer first keeps it from firing again. The whole address is then selected, so
    // typing replaces it.
    Timer1->stop();
    Command5_Click();
    Text1->setSelection(0, static_cast<int>(Text1->text().size()));
    Text1->setFocus();
}

void WebBrowser::WebBrowser1_StatusTextChange(int Index, const QString& Text) {
    Status[Index]->setText(Text);
}

void WebBrowser::Form_Resize() {
    // The layout works on outer sizes, so the frame is added to the client size in twips.
    const BrowserLayout layout =
        browserLayout(toTwips(width()) + kFrameWidthTwips, toTwips(height()) + kFrameHeightTwips);
    // Below its smallest size the window grows back, unless it is minimised or maximised.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // Growing back uses the layout's own least outer size less the frame, so a window dragged
        // too small returns to exactly that client size.
        const QSize least =
            twipsSize(layout.width - kFrameWidthTwips, layout.height - kFrameHeightTwips);
        if (width() < least.width() || height() < least.height())
            resize(size().expandedTo(least));
    }
    placeTwips(Command5, layout.goLeft, 600, 495, 285);
    placeTwips(Text1, 0, 600, layout.addressWidth, 285);
    // Slots 1 to 4 exist only from Form_Load until Form_Unload, hence the checks.
    for (int i = 0; i < kSlotCount; ++i) {
        if (WebBrowser1[i])
            placeTwips(WebBrowser1[i]->widget(), 0, 840, layout.pageWidth, layout.pageHeight);
        if (Command7[i])
            placeTwips(Command7[i], kSlotButtonLefts[i], layout.slotButtonsTop, 975, 255);
        if (Status[i])
            placeTwips(Status[i], 0, layout.statusTop, layout.statusWidth, 255);
    }
}

// Every slot is stopped. Slots 1 to 4 are deleted and cleared, so a reopened window makes them
// afresh with empty addresses. The cancel flag is left as given.
void WebBrowser::Form_Unload(bool&) {
    for (int i = 0; i < kSlotCount; ++i) {
        if (!WebBrowser1[i])
            continue;
        WebBrowser1[i]->Stop();
        // The first slot belongs to the window itself and goes with it.
        if (i > 0) {
            delete WebBrowser1[i];
            WebBrowser1[i] = nullptr;
        }
    }
}

void WebBrowser::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    Form_Resize();
}

// Enter reaches this handler from the address box, because the filter lets that box's keys
// through. Other keys, and Enter while Go is not the default, go on to Form.
void WebBrowser::keyPressEvent(QKeyEvent* event) {
    // Go is the default button only while the address box has the focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        Command5->isDefault()) {
        Command5_Click();
        return;
    }
    Form::keyPressEvent(event);
}

bool WebBrowser::eventFilter(QObject* watched, QEvent* event) {
    // On a watched button, Enter with no modifier clicks the button and is consumed, so the
    // button's own handler runs. The address box's focus changes are noted and then passed on.
    if (event->type() == QEvent::KeyPress && watched != Text1) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            button->click();
            return true;
        }
    }
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        Text1_GotFocus();
    else if (watched == Text1 && event->type() == QEvent::FocusOut)
        Text1_LostFocus();
    return Form::eventFilter(watched, event);
}

}  // namespace tolvane
