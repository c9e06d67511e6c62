/*
 * Finds the newest day whose ECB rates are out at a moment. The time is moved to UTC and, before
 * the 15:00 cut-off, stepped back a day, then stepped back past weekends and holidays.
 */
#include "site/rates/ecb_calendar.h"

namespace tolvane {
namespace {

constexpr int kPublicationHourUtc = 15;

// Gregorian Easter Sunday (the anonymous Gregorian algorithm).
QDate easterSunday(int year) {
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024: h=4, l=5, m=0, so 123 gives month 123/31=3 and day 123%31+1=31, which is March 31.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = ((h + l - 7 * m + 114) % 31) + 1;
    return {year, month, day};
}

bool isEcbWorkingDay(QDate day) {
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so this one test drops both weekend days.
    if (day.dayOfWeek() >= Qt::Saturday) {
        return false;
    }
    const QDate easter = easterSunday(day.year());
    const int month = day.month();
    const int dayOfMonth = day.day();
    const bool fixedHoliday = (month == 1 && dayOfMonth == 1) || (month == 5 && dayOfMonth == 1) ||
                              (month == 12 && (dayOfMonth == 25 || dayOfMonth == 26));
    return !fixedHoliday && day != easter.addDays(-2) && day != easter.addDays(1);
}

}  // namespace

QDate lastEcbPublicationDay(const QDateTime& now) {
    const QDateTime utc = now.toUTC();
    QDate day = utc.date();
    if (utc.time().hour() < kPublicationHourUtc) {
        day = day.addDays(-1);
    }
    // At 10:00 UTC on a Monday this steps to Sunday, then Saturday, and stops on Friday.
    while (!isEcbWorkingDay(day)) {
        day = day.addDays(-1);
    }
    return day;
}

}  // namespace tolvane
