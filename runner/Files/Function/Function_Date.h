// The date and time built-ins (date_*), and the calendar record of now that the built-in
// variables current_year, current_month, ... read.
//
// Dates travel through game logic as datetime values: reals counting days since 1899-12-30
// 00:00, the time of day as the fraction (25569 is 1970-01-01 00:00 UTC). A value always stands
// for an instant of universal time; one runner-wide setting (local time at start, or UTC) says
// how values are taken apart into calendar fields and put together from them. The increments
// always work in UTC. Instants before 1970 are refused: their decompositions fail and
// date_create_datetime raises an error for them.
//
// Thread: main thread.
#pragma once

#include <ctime>

namespace runner
{

// Registers the 43 date built-ins (a step of the miscellaneous built-ins' registration).
void RegisterDateFunctions();

// The calendar record of the current time, decomposed by the timezone setting.
std::tm Date_GetCurrentTm();

// The timezone setting: false local time (the start value), true UTC.
void Date_SetUseUtc(bool utc);
bool Date_GetUseUtc();

}  // namespace runner
