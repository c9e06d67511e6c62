/*
 * Builds the dialog that adds a scheduled task or rewrites one for the Timing editor that opens
 * it. The constructor lays the controls out in twips and shows default choices with the site's
 * home page in Text4, and Form_Load fills the time and date boxes from the platform clock. The
 * editor calls startAdding or startEditing to put the target task number in the hidden Stat label,
 * and setChoices to show an existing task. On OK, choices() reads the radio buttons and boxes back
 * into a TaskChoices, and only the chosen trigger's box is checked. The entry then goes to the
 * editor's putTask and the dialog closes; Form_Unload calls the editor's dialogClosed.
 */
#include "scheduler/timing_add.h"

#include "scheduler/task_trigger.h"
#include "scheduler/timing.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tolvane {

// Keeps the editor as a pointer, which Command2_Click and Form_Unload each test before use.
Timing_add::Timing_add(const Platform& platform, Timing& editor)
    : Form(QStringLiteral("Timing_add"), kFixedDialogFrame),
      CommonDialog1{platform.files, {}},
      platform_(platform),
      editor_(&editor) {
    // startAdding and startEditing each replace this title with their own.
    setWindowTitle(QStringLiteral("הוספת\\עידכון משימה"));
    setFixedClientTwips(4575, 4815);

    // Each option spans its frame, its caption at the right; its box lies over its left part.
    const auto addOption = [](QGroupBox* frame, const char* name, const QString& caption, int top) {
        auto* option = named(new QRadioButton(caption, frame), name);
        placeTwips(option, 120, top, 4335, 255);
        return option;
    };
    // Every box starts at the same left edge as the options. Text3 gets a narrower width so that
    // the browse button Command1 fits beside it at 2640.
    const auto addBox = [](QGroupBox* frame, const char* name, int top, int width) {
        auto* box = named(new QLineEdit(frame), name);
        placeTwips(box, 120, top, width, 285);
        return box;
    };

    Frame1 = named(new QGroupBox(QStringLiteral("תזמון ל:"), this), "Frame1");
    placeTwips(Frame1, 0, 0, 4575, 1695);
    Option1 = addOption(Frame1, "Option1", QStringLiteral("בשעה:"), 240);
    Text1 = addBox(Frame1, "Text1", 240, 3255);
    Option2 = addOption(Frame1, "Option2", QStringLiteral("בתאריך:"), 600);
    Text2 = addBox(Frame1, "Text2", 600, 3255);
    // Option3 and Option4 get no box: their triggers carry no time or date.
    Option3 = addOption(Frame1, "Option3", QStringLiteral("עם הפעלת תוכנת \"Tolvane\"."), 960);
    Option4 = addOption(Frame1, "Option4", QStringLiteral("עם התחברות לאינטרנט."), 1320);

    Frame2 = named(new QGroupBox(QStringLiteral("משימה:"), this), "Frame2");
    placeTwips(Frame2, 0, 1800, 4575, 2415);
    Option5 = addOption(Frame2, "Option5", QStringLiteral("הפעל תוכנה:"), 240);
    Text3 = addBox(Frame2, "Text3", 240, 2535);
    Command1 = named(new QPushButton(QStringLiteral("..."), Frame2), "Command1");
    placeTwips(Command1, 2640, 240, 495, 285);
    Option6 = addOption(Frame2, "Option6", QStringLiteral("פתח אתר:"), 600);
    Text4 = addBox(Frame2, "Text4", 600, 3255);
    Option7 = addOption(Frame2, "Option7", QStringLiteral("כיבוי מחשב."), 960);
    Option8 = addOption(Frame2, "Option8", QStringLiteral("התנתקות מהאינטרנט."), 1320);
    Option9 = addOption(Frame2, "Option9", QStringLiteral("התחברות לאינטרנט."), 1680);
    Option10 = addOption(Frame2, "Option10", QStringLiteral("שדרג את תוכנת \"Tolvane\"."), 2040);
    // An edited task may carry the upgrade action, so the option exists and can show as checked,
    // but the user can never pick it here; tabToChosen also never makes it a Tab stop.
    Option10->setEnabled(false);
    // The boxes lie beside the options' captions, which a screen reader cannot tie to them.
    Text1->setAccessibleName(QStringLiteral("השעה"));
    Text2->setAccessibleName(QStringLiteral("התאריך"));
    Text3->setAccessibleName(QStringLiteral("התוכנה להפעלה"));
    Text4->setAccessibleName(QStringLiteral("כתובת האתר"));
    Command1->setAccessibleName(QStringLiteral("עיון"));
    Command1->setAccessibleDescription(QStringLiteral("בחירת התוכנה להפעלה"));

    Command3 = named(new QPushButton(QStringLiteral("ביטול"), this), "Command3");
    placeTwips(Command3, 120, 4320, 1695, 375);
    // Hidden holder of the task number: 0 while adding, or the number given to startEditing.
    // Command2_Click reads it back with toInt and passes it to putTask.
    Stat = named(new QLabel(QStringLiteral("0"), this), "Stat");
    placeTwips(Stat, 1920, 4320, 735, 375);
    Stat->hide();
    Command2 = named(new QPushButton(QStringLiteral("אישור"), this), "Command2");
    placeTwips(Command2, 2760, 4320, 1695, 375);
    // Being the default, OK is what Enter presses; the returnPressed connections below rely on
    // this.
    Command2->setDefault(true);
    // Right to left, line by line; within a frame Tab stops only at the chosen option.
    setTabOrder({Option1, Text1, Option2, Text2, Option3, Option4, Option5, Command1, Text3,
                 Option6, Text4, Option7, Option8, Option9, Option10, Command2, Command3});

    // TaskChoices' default trigger and action show as Option1 and Option5 checked, as the tests
    // confirm, and only the site is overridden.
    TaskChoices design;
    design.site = platform_.site.homePage();
    // Must come after every option exists, because setChoices also sets each frame's Tab stop.
    setChoices(design);

    connect(Command1, &QPushButton::clicked, this, &Timing_add::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Timing_add::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Timing_add::Command3_Click);
    // Enter in any box presses the default button.
    for (QLineEdit* box : {Text1, Text2, Text3, Text4})
        connect(box, &QLineEdit::returnPressed, Command2, &QPushButton::click);
}

// Writes the clock's time and date into Text1 and Text2. With the clock at 9:05:30 the tests
// expect "9:5", and the date comes day first, as in "08/12/26".
void Timing_add::Form_Load() {
    const QDateTime now = platform_.clock.now();
    Text1->setText(dialogTimeText(now.time()));
    Text2->setText(now.date().toString(QStringLiteral("dd/MM/yy")));
}

// A button's position in this array is its Trigger value: choices() casts the index to Trigger and
// setChoices casts it back, so Option1 gives the time trigger and Option2 the date trigger.
std::array<QRadioButton*, 4> Timing_add::triggerOptions() const {
    return {Option1, Option2, Option3, Option4};
}

// Same index-to-enum rule for Action, over all six action options, the disabled upgrade option
// included.
std::array<QRadioButton*, 6> Timing_add::actionOptions() const {
    return {Option5, Option6, Option7, Option8, Option9, Option10};
}

// A new task is marked by Stat holding 0, which putTask receives as the number.
void Timing_add::startAdding() {
    Stat->setText(QStringLiteral("0"));
    setWindowTitle(QStringLiteral("הוספת משימה חדשה"));
}

// The number is the editor's own, counted from 1: the tests select row 1 and see "2".
void Timing_add::startEditing(int number) {
    Stat->setText(QString::number(number));
    setWindowTitle(QStringLiteral("עריכת קיצור דרך קיים"));
}

// Each array is scanned, and if more than one button were checked the last would win. Buttons in
// one frame are exclusive, so at most one is checked; if none is, the TaskChoices default stays.
TaskChoices Timing_add::choices() const {
    TaskChoices choices{.time = Text1->text(),
                        .date = Text2->text(),
                        .program = Text3->text(),
                        .site = Text4->text()};
    const auto triggers = triggerOptions();
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (triggers.at(i)->isChecked())
            choices.trigger = static_cast<Trigger>(i);
    }
    const auto actions = actionOptions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions.at(i)->isChecked())
            choices.action = static_cast<Action>(i);
    }
    return choices;
}

void Timing_add::setChoices(const TaskChoices& choices) {
    // std::array::at throws std::out_of_range for a trigger or action value beyond its array.
    triggerOptions().at(static_cast<std::size_t>(choices.trigger))->setChecked(true);
    actionOptions().at(static_cast<std::size_t>(choices.action))->setChecked(true);
    // Runs only after both setChecked calls, since the Tab stop follows whichever option is
    // checked.
    tabToChosen(triggerOptions());
    tabToChosen(actionOptions());
    // All four boxes are filled whatever option is checked, so a value the chosen action does not
    // use, such as the site, still shows and is read back on OK.
    Text1->setText(choices.time);
    Text2->setText(choices.date);
    Text3->setText(choices.program);
    Text4->setText(choices.site);
}

// Gives StrongFocus to one option per frame and ClickFocus to the rest, so Tab enters a frame once
// while a click still focuses any option. For example, with Option10 checked but disabled, no
// action option qualifies and Option5 becomes the stop.
template <std::size_t N>
void Timing_add::tabToChosen(const std::array<QRadioButton*, N>& options) {
    // As the options' own focus does: one stop for Tab in a frame, and arrows move within it.
    // An upgrade task's option cannot be chosen by the user, so the first one is the stop then.
    QRadioButton* stop = nullptr;
    for (QRadioButton* option : options) {
        if (option->isChecked() && option->isEnabled())
            stop = option;
    }
    if (!stop)
        stop = options.front();
    for (QRadioButton* option : options)
        option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// An empty FileName after ShowOpen means the choice was cancelled, and the typed program stays.
// Only Text3 changes; the checked action is left alone.
void Timing_add::Command1_Click() {
    CommonDialog1.ShowOpen(this);
    if (!CommonDialog1.FileName.isEmpty())
        Text3->setText(CommonDialog1.FileName);
}

// Only the chosen trigger's box is validated, so a bad time is ignored when the date option is
// checked. A refusal returns before putTask, and the dialog stays open.
void Timing_add::Command2_Click() {
    const TaskChoices chosen = choices();
    // For example, "25:00" fails readTaskTime and is refused.
    if (chosen.trigger == Trigger::Time && !readTaskTime(chosen.time)) {
        refuse(QStringLiteral("השעה אינה תקינה. יש לכתוב שעה ודקות, לדוגמה 23:30"), Text1);
        return;
    }
    // For example, "31/04/27" is refused and "30/04/27" is accepted.
    if (chosen.trigger == Trigger::Date && !readTaskDate(chosen.date)) {
        refuse(QStringLiteral("התאריך אינו תקין. יש לכתוב יום, חודש ושנה, לדוגמה 21/01/01"), Text2);
        return;
    }
    // A Stat value of 0 adds a new task; any other number replaces that task in place.
    if (editor_)
        editor_->putTask(Stat->text().toInt(), buildTaskEntry(chosen));
    close();
}

// Shows the message under the application's title, then focuses and selects the offending box so
// that typing replaces its text at once.
void Timing_add::refuse(const QString& text, QLineEdit* box) {
    platform_.messages.show(text, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information,
                            platform_.app.title());
    box->setFocus();
    box->selectAll();
}

void Timing_add::Command3_Click() {
    close();
}

// Tells the editor the dialog is going. The tests show the editor enabled again after OK, cancel
// or the close box.
void Timing_add::Form_Unload(bool&) {
    if (editor_)
        editor_->dialogClosed();
}

}  // namespace tolvane
