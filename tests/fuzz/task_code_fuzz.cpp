// A task's code line as Timing.Dat may hold it, and the time and date texts a user types. A code
// opened in the task dialog and saved unchanged must come back as the same task, and a time or
// date that reads must be in range, write back as itself and make its task due at that moment.
#include "scheduler/task_choices.h"
#include "scheduler/task_code.h"
#include "scheduler/task_trigger.h"
#include "tests/support/fuzz_check.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstddef>
#include <cstdint>

namespace {

using tolvane::fuzzCheck;
using tolvane::Trigger;

// Removes every CR and LF. This is the form a value must take after saving, since each column of
// an entry has to stay on its own line.
QString withoutLineEnds(QString text) {
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

// Builds a code with only the trigger and its value set and leaves every other field at its
// default. Due-ness is then judged at the given moment alone.
bool isDueAt(Trigger trigger, const QString& value, const QDateTime& now) {
    tolvane::TaskCode code;
    code.trigger = trigger;
    code.triggerValue = value;
    return tolvane::isDue(code, {now, false, false});
}

// A text that reads must name an hour of 0 to 23 and a minute of 0 to 59. Written back through the
// dialog's format, it must read as the same time.
void checkTime(const QString& text) {
    const auto time = tolvane::readTaskTime(text);
    if (!time)
        return;
    fuzzCheck(time->hour >= 0 && time->hour <= 23 && time->minute >= 0 && time->minute <= 59,
              "a time reads as an hour and a minute of the day");
    const QTime moment(time->hour, time->minute);
    const auto again = tolvane::readTaskTime(tolvane::dialogTimeText(moment));
    fuzzCheck(again && again->hour == time->hour && again->minute == time->minute,
              "a time as the dialog writes it reads the same");
    const QDate day(2024, 3, 1);
    // Due is tested at the last second of the minute and at the first second after it. For 07:30
    // that means due at 07:30:59 and not due at 07:31:00.
    fuzzCheck(isDueAt(Trigger::Time, text, QDateTime(day, moment.addSecs(59), Qt::UTC)),
              "a time is due throughout its minute");
    fuzzCheck(!isDueAt(Trigger::Time, text, QDateTime(day, moment.addSecs(60), Qt::UTC)),
              "a time is not due the minute after");
}

// The month and day are tried in 2024, a leap year, so 29 February counts as a readable date.
void checkDate(const QString& text) {
    const auto date = tolvane::readTaskDate(text);
    if (!date)
        return;
    const QDate inLeapYear(2024, date->month, date->day);
    fuzzCheck(inLeapYear.isValid(), "a date reads as a day of the year");
    // The date must be due at 23:59 on its day and not due at midnight starting the next day.
    fuzzCheck(isDueAt(Trigger::Date, text, QDateTime(inLeapYear, QTime(23, 59), Qt::UTC)),
              "a date is due all day");
    fuzzCheck(!isDueAt(Trigger::Date, text, QDateTime(inLeapYear.addDays(1), QTime(0, 0), Qt::UTC)),
              "a date is not due the day after");
    // In 2023 a date of 29 February is not a valid QDate, so it must not be due that year. Every
    // other date must be due at noon.
    const QDate inOtherYear(2023, date->month, date->day);
    fuzzCheck(isDueAt(Trigger::Date, text, QDateTime(inOtherYear, QTime(12, 0), Qt::UTC)) ==
                  inOtherYear.isValid(),
              "a date is due in any year that has it");
}

// Joining the fields with bars and adding one final bar must give the line up to and including its
// last bar. For "a|b|c" that means fields "a" and "b", and the "c" after the last bar is dropped.
// No fields happens only when there is no bar at all.
void checkCode(const QString& line) {
    const QStringList fields = tolvane::splitTaskCode(line);
    const qsizetype lastBar = line.lastIndexOf(u'|');
    fuzzCheck(fields.isEmpty() ? lastBar < 0 : fields.join(u'|') + u'|' == line.left(lastBar + 1),
              "the fields are the code up to its last bar");

    const tolvane::TaskCode code = tolvane::readTaskCode(fields);
    fuzzCheck(code.triggerValue.isEmpty() || (code.trigger && tolvane::isOneShot(*code.trigger)),
              "only times and dates take a trigger value");
    fuzzCheck(code.actionValue.isEmpty() || code.action == tolvane::Action::Program ||
                  code.action == tolvane::Action::WebSite,
              "only programs and sites take an action value");

    // Opened in the dialog and saved without a change.
    tolvane::TaskChoices choices;
    // The code is passed through the dialog's choices and back to an entry, as if opened and saved
    // unchanged. None of the entry's three columns may contain a line break.
    tolvane::applyTaskCode(choices, code);
    const tolvane::TaskEntry entry = tolvane::buildTaskEntry(choices);
    for (const QString& column : {entry.triggerText, entry.actionText, entry.code})
        fuzzCheck(!column.contains(u'\r') && !column.contains(u'\n'), "a task stays on its lines");
    const tolvane::TaskCode saved = tolvane::readTaskCode(tolvane::splitTaskCode(entry.code));
    // A trigger or an action is compared only when the original code had one. The saved value is
    // expected with its line ends removed.
    if (code.trigger) {
        fuzzCheck(saved.trigger == code.trigger &&
                      saved.triggerValue == withoutLineEnds(code.triggerValue),
                  "a saved code keeps its trigger and the trigger's value");
    }
    if (code.action) {
        fuzzCheck(
            saved.action == code.action && saved.actionValue == withoutLineEnds(code.actionValue),
            "a saved code keeps its action and the action's value");
    }
    // A second open-and-save round must reproduce the entry's code text exactly, so one save
    // already reaches a fixed form.
    tolvane::TaskChoices reopened;
    tolvane::applyTaskCode(reopened, saved);
    fuzzCheck(tolvane::buildTaskEntry(reopened).code == entry.code,
              "a code saved twice is the same code");

    // Time and date values found in a code also go through their own readers' checks.
    if (code.trigger == Trigger::Time)
        checkTime(code.triggerValue);
    if (code.trigger == Trigger::Date)
        checkDate(code.triggerValue);
}

}  // namespace

// The whole input is tried as a code line, and also directly as a time text and as a date text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkCode(text);
    checkTime(text);
    checkDate(text);
    return 0;
}
