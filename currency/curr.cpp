/*
 * Builds the converter window and drives one request at a time through it. A click fills the
 * request page template with the amount and the two codes, writes it as a file and points the
 * hidden web view at it. The view's DocumentComplete events then move stage_ from 1 to 2; at stage
 * 2, each one hands the loaded markup to readAnswer for the status line. Progress events reach
 * progressFigures through ProgressChange, and a timer removes the written page until removal
 * succeeds. request_ and letEventsRun stop an older request where it is when a click or a close
 * happens during processEvents.
 */
#include "currency/curr.h"

#include "currency/answer_page.h"
#include "currency/currency_table.h"
#include "currency/request_page.h"
#include "platform/web_view.h"
#include "ui/progress_strip.h"
#include "ui/simple_combo.h"
#include "ui/twips.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace tolvane {
namespace {

// The key code handed to Form_KeyDown for Escape, and the one it compares against.
constexpr int kEscape = 27;
// The page's file is deleted this long after each request.
constexpr int kDeleteAfterMilliseconds = 5000;

}  // namespace

Curr::Curr(const WebPlatform& platform)
    : Form(QStringLiteral("Curr"), kFixedDialogFrame), platform_(platform) {
    setWindowTitle(QStringLiteral("המרת מטבעות"));

    Label1 = named(new QLabel(QStringLiteral("הפוך:"), this), "Label1");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    Text2 = named(new QLineEdit(QStringLiteral("1"), this), "Text2");
    Text2->setAccessibleName(QStringLiteral("סכום"));
    Combo1 = named(new SimpleCombo(this), "Combo1");
    Combo1->setAccessibleNames(QStringLiteral("ממטבע"), QStringLiteral("המטבעות להמרה מהם"));
    Label3 = named(new QLabel(QStringLiteral("ל:"), this), "Label3");
    Combo2 = named(new SimpleCombo(this), "Combo2");
    Combo2->setAccessibleNames(QStringLiteral("למטבע"), QStringLiteral("המטבעות להמרה אליהם"));
    Command1 = named(new QPushButton(QStringLiteral("בצע"), this), "Command1");
    Status = named(new QLabel(QStringLiteral("נא בחר מאיזה מטבע לאיזה מטבע ברצונך להמיר ואז לחץ "
                                             "על הכפתור בצע."),
                              this),
                   "Status");
    Status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Status->setWordWrap(true);
    Status->setTextFormat(Qt::PlainText);
    Picture2 = named(new ProgressStrip(this), "Picture2");
    Picture2->setAutoFillBackground(true);
    Picture2->setPalette(QPalette(QColor(0xc0, 0xc0, 0xc0)));
    Picture2->setAccessibleName(QStringLiteral("התקדמות"));
    Shape1 = named(new QFrame(Picture2), "Shape1");
    Shape1->setAutoFillBackground(true);
    QPalette bar;
    bar.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    Shape1->setPalette(bar);
    Label2 = named(new QLabel(QStringLiteral("0%"), this), "Label2");
    // Holds each currency's code in the same row as its name in both lists, so a row chosen in
    // either list picks its code from here.
    List1 = named(new QListWidget(this), "List1");
    List1->setVisible(false);
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(kDeleteAfterMilliseconds);

    QStringList names;
    for (const Currency& currency : kCurrencies) {
        names.append(QString::fromLatin1(currency.name));
        List1->addItem(QString::fromLatin1(currency.code));
    }
    Combo1->addItems(names);
    Combo2->addItems(names);

    // Text3 stays unchanged as the template; each click builds Text1 from it afresh.
    Text3 = requestPageTemplate(platform_.site.converterAddress());
    WebBrowser1 = platform_.views.make(this, {.localPagesMayPost = true, .homePage = {}});
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // It loads the request page and the answer; nobody needs to see either.
    WebBrowser1->widget()->setVisible(false);

    setFixedClientTwips(6615, 3915);
    placeTwips(Label1, 6000, 120, 495, 255);
    placeTwips(Text2, 5400, 120, 615, 285);
    placeTwips(Combo1, 2880, 120, 2415, 2715);
    placeTwips(Label3, 2640, 120, 135, 255);
    placeTwips(Combo2, 120, 120, 2415, 2715);
    placeTwips(Command1, 5400, 2280, 1095, 495);
    placeTwips(Status, 120, 3000, 6375, 495);
    placeTwips(Picture2, 120, 3600, 5895, 255);
    // The bar starts empty, 30 twips inside the strip. A full bar of 5835 twips leaves the same 30
    // on the right of the strip's 5895 twips.
    placeTwips(Shape1, 30, 30, 0, 195);
    // Wide enough for "100%", up to the window's edge.
    placeTwips(Label2, 6120, 3600, 465, 195);
    placeTwips(List1, 0, 0, 135, 255);
    placeTwips(WebBrowser1->widget(), 0, 0, 135, 255);
    setStatusLeftToRight(false);
    setTabOrder({Text2, Combo1, Combo2, Command1});

    connect(Command1, &QPushButton::clicked, this, &Curr::Command1_Click);
    connect(Timer1, &QTimer::timeout, this, &Curr::Timer1_Timer);
    connect(WebBrowser1, &WebView::ProgressChange, this, &Curr::WebBrowser1_ProgressChange);
    connect(WebBrowser1, &WebView::DocumentComplete, this, &Curr::WebBrowser1_DocumentComplete);
}

void Curr::Form_Load() {
    Combo1->setCurrentRow(kFirstFromRow);
    Combo2->setCurrentRow(kFirstToRow);
    // Resets the bar and the percentage to 0 of 100 before the window first shows.
    ProgressChange(QStringLiteral("0"), QStringLiteral("100"));
    show();
    // Lets the window paint before the focus moves to the button.
    platform_.program.processEvents();
    Command1->setFocus();
}

void Curr::keyPressEvent(QKeyEvent* event) {
    // Escape reaches the window from whichever control has the focus.
    if (event->key() == Qt::Key_Escape) {
        Form_KeyDown(kEscape, 0);
        return;
    }
    Form::keyPressEvent(event);
}

void Curr::Form_KeyDown(int KeyCode, int) {
    if (KeyCode == kEscape)
        close();
}

void Curr::setStatusLeftToRight(bool leftToRight) {
    // AlignAbsolute makes AlignLeft and AlignRight mean the screen's left and right whatever the
    // layout direction, so the text sits on the side its direction starts from.
    Status->setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    Status->setAlignment((leftToRight ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute |
                         Qt::AlignVCenter);
}

bool Curr::letEventsRun() {
    const QPointer<Curr> self(this);
    // The count before events run. A click during processEvents raises request_, so the comparison
    // below fails.
    const quint64 request = request_;
    platform_.program.processEvents();
    // self is tested first, so isUnloaded is never called on a window deleted while the events
    // ran.
    return self && !isUnloaded() && request_ == request;
}

void Curr::Command1_Click() {
    // Resetting to the template first means an early return leaves the template, not an old
    // request page.
    Text1 = Text3;
    // Done before any check, so even a refused click turns an old result back to right to left.
    setStatusLeftToRight(false);
    const int from = Combo1->currentRow();
    const int to = Combo2->currentRow();
    // A row of -1 means the typed text matched no currency.
    if (from < 0 || to < 0) {
        platform_.messages.show(QStringLiteral("נא בחר גם מאיזה מטבע וגם לאיזה מטבע ברצונך להמיר"),
                                MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information,
                                platform_.title);
        return;
    }
    Text1 =
        buildRequestPage(Text3, Text2->text(), List1->item(from)->text(), List1->item(to)->text());
    const Result<QString> page = platform_.files.write(kRequestPageName.toString(),
                                                       (Text1 + QStringLiteral("\r\n")).toUtf8());
    // Raised before the write is checked, so an older request waiting in letEventsRun stops even
    // when this write fails.
    ++request_;
    if (!page) {
        // Nothing is sent: the view would only load whatever an earlier request left.
        Status->setText(numberedFailure(page.error(), platform_.site.homePage()));
        return;
    }
    Status->setText(QStringLiteral("מכין תקשורת, נא המתן..."));
    // If the window closed or a newer click came meanwhile, this request ends here, before stage_
    // or the view change.
    if (!letEventsRun())
        return;
    // Set before Navigate, so the request page's own completion is taken as stage 1.
    stage_ = 1;
    WebBrowser1->Navigate(*page);
    // Each request gets a fresh count of ignored progress events and an empty bar.
    progressEvents_ = 0;
    ProgressChange(QStringLiteral("0"), QStringLiteral("100"));
    // Restarting puts the deletion 5 seconds after this request, not after an earlier one.
    Timer1->start();
}

void Curr::Timer1_Timer() {
    // Stops only on success; while the file is locked or already missing, the timer keeps trying
    // every interval.
    if (platform_.files.remove(kRequestPageName.toString()))
        Timer1->stop();
}

void Curr::ProgressChange(const QString& p, const QString& m) {
    const ProgressFigures figures = progressFigures(p, m);
    if (figures.barTwips) {
        // The width is cut to whole twips before conversion: 1458.75 becomes 1458, which is 97
        // pixels in the tests.
        const int width = twipsToPixels(static_cast<int>(*figures.barTwips));
        Shape1->resize(width, Shape1->height());
    }
    if (figures.percent) {
        Label2->setText(*figures.percent);
        // chopped(1) drops the "%", so the strip gets the number alone.
        Picture2->setPercent(figures.percent->chopped(1).toInt());
    }
}

void Curr::WebBrowser1_ProgressChange(int Progress, int ProgressMax) {
    // The first few events of every request come before there is anything worth showing.
    if (progressEvents_ <= 3) {
        ++progressEvents_;
        ProgressChange(QStringLiteral("0"), QStringLiteral("100"));
        return;
    }
    lastMaximum_ = QString::number(ProgressMax);
    // A progress of 0 or less leaves the display as it was; a maximum of 0 is left alone inside
    // progressFigures.
    if (Progress > 0) {
        lastProgress_ = QString::number(Progress);
        ProgressChange(lastProgress_, lastMaximum_);
    } else {
        lastProgress_ = QStringLiteral("0");
    }
}

void Curr::WebBrowser1_DocumentComplete(const QString&) {
    // The first completed document is the request page itself, so only the status and the stage
    // change.
    if (stage_ == 1) {
        Status->setText(QStringLiteral("מאתר את השער העדכני של המטבע הרצוי, נא המתן..."));
        stage_ = 2;
    } else if (stage_ == 2) {
        Status->setText(QStringLiteral("נתונים התקבלו, נא המתן בזמן עיבודם..."));
        // The status is shown before the read; if the window closes or a newer click comes
        // meanwhile, this answer is dropped.
        if (!letEventsRun())
            return;
        recived();
    }
}

void Curr::recived() {
    const AnswerReading answer =
        readAnswer(WebBrowser1->documentMarkup(), platform_.site.homePage());
    setStatusLeftToRight(answer.leftToRight);
    Status->setText(answer.status);
}

}  // namespace tolvane
