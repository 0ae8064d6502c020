// Sampling dates: the day of the year of a calendar date (Gregorian rule,
// computed from the numbers, never through the system's date settings) and
// the sampling dates that tip dating reads from the ends of sequence names.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mCalendar {

// 365 or 366.
int DaysInYear(int iYear);
// Day of the year (1 for 1 January, 366 for 31 December of a leap year);
// 0 for a day, month and year that form no date.
int DayOfYear(int iDay, int iMonth, int iYear);
// The date as a year with a decimal fraction: the middle of the day, so a
// date always lies inside its own year (31 December stays below the next
// year's start). False for a date that does not exist.
bool DecimalDate(int iDay, int iMonth, int iYear, double &dDate);

// The sampling date of every name, in order:
//  - the text after the last "@" (or else the last "/") must read as a
//    number: 4 characters give the year (1989); a text with "." the year
//    with its fraction (1989.5); otherwise DDMMYEAR (day, month, then the
//    last four characters the year);
//  - names with neither but a "." are read as 'ID.CountryCode.Year.Other'
//    after AskDotForm() has said yes once (it is asked at most once per
//    call); a two-digit year below 30 is 20xx, any other 19xx.
// False at the first name that gives no date, with the message for it.
bool TipDatesFromNames(const std::vector<std::string> &sNames, std::vector<double> &dDates, std::string &sMessage,
                       const std::function<bool()> &AskDotForm);
// The format message for sequence i (0-based).
std::string FormatMessage(std::size_t i);
// The question asked before the dot form is used.
inline constexpr const char *kDotFormQuestion =
    "Is the sequence name in the format of 'ID.CountryCode.Year.OtherInfo'";

} // namespace mCalendar
