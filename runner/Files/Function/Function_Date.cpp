// The date built-ins over the C library's 64-bit time functions: localtime_r and mktime for
// local time, gmtime_r and timegm for UTC, strftime_l for the locale strings. The process locale
// stays "C"; the user's locale is made for each string and freed after it.
#include "Files/Function/Function_Date.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"

#include <locale.h>
#include <climits>
#include <cmath>
#include <cstdint>

namespace runner
{

namespace
{

// A whole number of days, so subtracting it leaves the time-of-day fraction unchanged.
constexpr double kUnixEpochValue = 25569.0;
constexpr double kSecondsPerDay = 86400.0;
// An average year, not a calendar one: a span of 365 days is 0.9993 years, so a script that floors
// it gets 0.
constexpr double kYearsPerDay = 0.0027378507871321013;  // 1 / 365.25
// An average month of 30.4375 days: 31 days measure 1.0185 months, 28 days 0.9199.
constexpr double kMonthsPerDay = 0.03285420944558522;   // 12 / 365.25
// Indexed by month - 1. February is listed without its leap day, which DaysInMonth adds.
constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Read afresh on each call, so a change alters how values already held by scripts are taken apart,
// not the values themselves. The increments, spans and comparisons do not consult it.
bool g_useUtc = false;

// The Gregorian rule: 2024 and 2000 are leap years, 1900 and 2100 are not.
bool IsLeapYear(int64_t year)
{
    return year % 4 == 0 && (year % 400 == 0 || year % 100 != 0);
}

// Days of month (1 to 12) in year.
int DaysInMonth(int64_t year, int month)
{
    // The table is indexed without a check, so callers must have established that month lies in 1
    // to 12.
    return month == 2 && IsLeapYear(year) ? 29 : kDaysInMonth[month - 1];
}

double ValueFromSeconds(int64_t seconds)
{
    // The half second protects the round trip. A day fraction is rarely exact in binary, and
    // SecondsFromValue truncates, so a value stored for the bare second could come back one second
    // early. Second 1 is stored as 1.5 / 86400 past the epoch and truncates back to 1. As a
    // result, midnight has a time part of about 0.0000058, not 0.
    return (static_cast<double>(seconds) + 0.5) / kSecondsPerDay + kUnixEpochValue;
}

// Seconds since 1970 of a value, truncated toward zero; false when they do not fit 64 bits.
bool SecondsFromValue(double value, int64_t* seconds)
{
    // The bounds sit just inside the 64-bit range, because casting a double beyond it is
    // undefined. The test is written as a negated "inside" so that NaN, which fails both
    // comparisons, is refused as well.
    const double s = (value - kUnixEpochValue) * kSecondsPerDay;
    if (!(s > -9.2e18 && s < 9.2e18))
    {
        return false;
    }
    *seconds = static_cast<int64_t>(s);
    return true;
}

// The calendar fields of an instant (local or UTC); false before 1970 or where the library
// cannot represent the instant.
bool DecomposeSeconds(int64_t seconds, bool utc, std::tm* out)
{
    // The truncation before this turns values less than one second before the epoch into 0, so
    // those still pass as 1970-01-01 00:00:00 UTC.
    if (seconds < 0)
    {
        return false;
    }
    const auto t = static_cast<std::time_t>(seconds);
    // The _r forms fill the caller's record instead of a shared static one, and return null when
    // the year does not fit the record's int.
    return (utc ? gmtime_r(&t, out) : localtime_r(&t, out)) != nullptr;
}

// The && keeps an unconverted number of seconds from being decomposed. On false the contents of
// out carry no meaning and must not be read.
bool Decompose(double value, bool utc, std::tm* out)
{
    int64_t seconds = 0;
    return SecondsFromValue(value, &seconds) && DecomposeSeconds(seconds, utc, out);
}

// Truncates toward zero into a 32-bit integer; values outside the range give INT32_MIN.
int32_t TruncateToInt32(double d)
{
    // The open bounds admit exactly the values whose truncation fits: -2147483648.5 becomes
    // -2147483648, while 2147483648.0 is out. NaN fails both comparisons and gives INT32_MIN too.
    return d > -2147483649.0 && d < 2147483648.0 ? static_cast<int32_t>(d) : INT32_MIN;
}

template <typename T>
double Order(T a, T b)
{
    if (a > b)
    {
        return 1.0;
    }
    return a == b ? 0.0 : -1.0;
}

// The sign of the input is kept: 45000.25 gives 0.25, and -1.25 gives -0.25.
double Fraction(double d)
{
    double whole = 0.0;
    return std::modf(d, &whole);
}

// Seconds from the start of the year to the given time (month 1 to 12); 0 for a negative year.
int64_t SecondsOfYear(int64_t year, int month, int64_t day, int hour, int minute, int second)
{
    if (year < 0)
    {
        return 0;
    }
    int64_t days = 0;
    // Adds up the full months before the given one; for March 2024 that is 31 + 29 = 60 days.
    for (int m = 1; m < month; ++m)
    {
        days += DaysInMonth(year, m);
    }
    // The first of a month has no elapsed day behind it, hence the - 1: 1 March 2024 00:00 is 60 *
    // 86400 = 5184000. The factors are widened before multiplying.
    return (days + day - 1) * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
}

// Converts the C record, with years from 1900 and months from 0, to the form above. A dayOffset of
// 1 shifts the result by one day, which DayOfYear uses to count from 1; the other callers pass 0
// for true elapsed time.
int64_t SecondsOfYear(const std::tm& tm, int dayOffset)
{
    return SecondsOfYear(int64_t{tm.tm_year} + 1900, tm.tm_mon + 1, int64_t{tm.tm_mday} + dayOffset,
                         tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// ---- Now and construction ------------------------------------------------------------------

void F_DateCurrentDatetime(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, ValueFromSeconds(static_cast<int64_t>(std::time(nullptr))));
}

// The six calendar arguments of date_create_datetime and date_valid_datetime.
struct CalendarArgs
{
    int32_t year, month, day, hour, minute, second;
};

// The values come back unchecked: creation lets the C library normalise them, and validation tests
// the ranges itself.
CalendarArgs ReadCalendar(int argc, RValue* args)
{
    int32_t v[6] = {};
    for (int i = 0; i < 6; ++i)
    {
        // Missing arguments read as 0, as wrongly typed ones do.
        v[i] = i < argc ? GetArgInt32(args, i) : 0;
    }
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

void F_DateCreateDatetime(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const CalendarArgs c = ReadCalendar(argc, args);
    std::tm tm{};
    tm.tm_year = c.year - 1900 > 0 ? c.year - 1900 : 0;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    // Asks mktime to work out whether daylight saving applies on that date. A fixed 0 would put
    // summer times an hour off in zones that observe it. timegm works in UTC and has no use for
    // it.
    tm.tm_isdst = -1;
    // Both conversions normalise fields out of range (32 January is 1 February).
    const std::time_t seconds = g_useUtc ? timegm(&tm) : mktime(&tm);
    // The library can represent earlier instants, but dates before 1970 are refused.
    if (seconds < 0)
    {
        // Also reached when the conversion itself fails, as both functions report that with -1. No
        // value is written to result on this path.
        ReportRuntimeError(
            "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
        return;
    }
    SetRealResult(result, ValueFromSeconds(seconds));
}

void F_DateValidDatetime(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const CalendarArgs c = ReadCalendar(argc, args);
    // The order of the tests matters: the month must be known to be 1 to 12 before DaysInMonth
    // uses it as an index. 29 February passes for 2024 and fails for 2023. The fields are judged
    // as plain numbers, without regard to the timezone setting.
    const bool valid = c.year >= 1970 && c.month >= 1 && c.month <= 12 && c.day >= 1 &&
                       c.day <= DaysInMonth(c.year, c.month) && c.hour >= 0 && c.hour <= 23 &&
                       c.minute >= 0 && c.minute <= 59 && c.second >= 0 && c.second <= 59;
    SetRealResult(result, valid ? 1.0 : 0.0);
}

// ---- Increments, in UTC --------------------------------------------------------------------

enum class Field
{
    Year,
    Month,
    Week,
    Day,
    Hour,
    Minute,
    Second,
};

// field += n; false when the field would leave the int range.
bool AddToField(std::tm* tm, Field field, int64_t n)
{
    int* target = nullptr;
    switch (field)
    {
        case Field::Year:
            target = &tm->tm_year;
            break;
        case Field::Month:
            target = &tm->tm_mon;
            break;
        case Field::Week:
            // A week has no field of its own, so it becomes seven days. n is 64 bits wide, so the
            // product of a 32-bit count cannot overflow.
            n *= 7;
            target = &tm->tm_mday;
            break;
        case Field::Day:
            target = &tm->tm_mday;
            break;
        case Field::Hour:
            target = &tm->tm_hour;
            break;
        case Field::Minute:
            target = &tm->tm_min;
            break;
        case Field::Second:
            target = &tm->tm_sec;
            break;
    }
    // Summed in 64 bits so that leaving the int range is detected here instead of wrapping; the
    // field is written only after the check.
    const int64_t sum = *target + n;
    if (sum < INT_MIN || sum > INT_MAX)
    {
        return false;
    }
    *target = static_cast<int>(sum);
    return true;
}

// The date is broken up in UTC whatever the setting, so a daylight saving change never stretches
// or shortens a step. n may be negative. A date that cannot be decomposed, or a field that would
// overflow, gives -1. The result is rebuilt from whole seconds, so any finer fraction of the input
// is lost.
template <Field F>
void DateIncrement(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const double date = argc > 0 ? GetArgReal(args, 0) : 0.0;
    const int32_t n = argc > 1 ? GetArgInt32(args, 1) : 0;
    std::tm tm{};
    if (!Decompose(date, true, &tm) || !AddToField(&tm, F, n))
    {
        SetRealResult(result, -1.0);
        return;
    }
    // The UTC make-time normalises the overflow: a month after 31 January is 3 March (2 March
    // in a leap year).
    SetRealResult(result, ValueFromSeconds(timegm(&tm)));
}

// ---- Getters, by the timezone setting ------------------------------------------------------

using TmField = double (*)(const std::tm& tm);

// The field of the date's calendar record, or failure when it cannot be decomposed.
template <TmField Get, int Failure>
void DateGetter(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // A missing date reads as 0, which is 1899-12-30. That lies before 1970, so the getter returns
    // Failure.
    const double date = argc > 0 ? GetArgReal(args, 0) : 0.0;
    std::tm tm{};
    SetRealResult(result, Decompose(date, g_useUtc, &tm) ? Get(tm) : Failure);
}

double YearOf(const std::tm& tm)
{
    return tm.tm_year + 1900.0;
}
double MonthOf(const std::tm& tm)
{
    return tm.tm_mon + 1;
}
double DayOf(const std::tm& tm)
{
    return tm.tm_mday;
}
double HourOf(const std::tm& tm)
{
    return tm.tm_hour;
}
double MinuteOf(const std::tm& tm)
{
    return tm.tm_min;
}
double SecondOf(const std::tm& tm)
{
    return tm.tm_sec;
}
// Sunday is 0 and Saturday 6, as in the C record.
double WeekdayOf(const std::tm& tm)
{
    return tm.tm_wday;
}
// 1 January is day 1.
double DayOfYear(const std::tm& tm)
{
    // The integer division drops the time of day. For 1 January 13:00 the shifted total is 86400 +
    // 46800 = 133200 seconds, which divides to 1.
    return static_cast<double>(SecondsOfYear(tm, 1) / 86400);
}
// 1 to 6 January are week 0, 7 January starts week 1.
double WeekOf(const std::tm& tm)
{
    return std::floor(DayOfYear(tm) / 7);
}
// Counts completed hours from 0, unlike the day of the year: 2 January 03:00 is 27.
double HourOfYear(const std::tm& tm)
{
    return static_cast<double>(SecondsOfYear(tm, 0) / 3600);
}
double MinuteOfYear(const std::tm& tm)
{
    return static_cast<double>(SecondsOfYear(tm, 0) / 60);
}
double SecondOfYear(const std::tm& tm)
{
    return static_cast<double>(SecondsOfYear(tm, 0));
}
double DaysInMonthOf(const std::tm& tm)
{
    return DaysInMonth(int64_t{tm.tm_year} + 1900, tm.tm_mon + 1);
}
double DaysInYearOf(const std::tm& tm)
{
    return IsLeapYear(int64_t{tm.tm_year} + 1900) ? 366 : 365;
}
double LeapYearOf(const std::tm& tm)
{
    return IsLeapYear(int64_t{tm.tm_year} + 1900) ? 1 : 0;
}

void F_DateIsToday(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const double date = argc > 0 ? GetArgReal(args, 0) : 0.0;
    std::tm tm{};
    // Now is decomposed under the same setting as the date, so both sides are days of the same
    // zone. The fields of tm are compared only once Decompose has succeeded.
    const std::tm now = Date_GetCurrentTm();
    const bool today = Decompose(date, g_useUtc, &tm) && tm.tm_year == now.tm_year &&
                       tm.tm_mon == now.tm_mon && tm.tm_yday == now.tm_yday;
    SetRealResult(result, today ? 1.0 : 0.0);
}

// ---- Spans and comparisons -----------------------------------------------------------------

using SpanScale = double (*)(double days);

template <SpanScale Scale>
void DateSpan(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const double a = argc > 0 ? GetArgReal(args, 0) : 0.0;
    const double b = argc > 1 ? GetArgReal(args, 1) : 0.0;
    // Works on the raw day counts without decomposing them, so the order of the two dates does not
    // matter and dates before 1970 are measured like others.
    SetRealResult(result, Scale(std::fabs(a - b)));
}

double InYears(double days)
{
    return days * kYearsPerDay;
}
double InMonths(double days)
{
    return days * kMonthsPerDay;
}
double InWeeks(double days)
{
    return days / 7.0;
}
double InDays(double days)
{
    return days;
}
double InHours(double days)
{
    return days * 24.0;
}
double InMinutes(double days)
{
    return days * 1440.0;
}
double InSeconds(double days)
{
    return days * kSecondsPerDay;
}

using DatePart = double (*)(double date);

// 1 when the part of date 1 is greater, 0 when equal, -1 otherwise (NaN included).
template <DatePart Part>
void DateCompare(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const double a = argc > 0 ? GetArgReal(args, 0) : 0.0;
    const double b = argc > 1 ? GetArgReal(args, 1) : 0.0;
    // Both dates pass through the same Part before being ordered, so the three comparison
    // built-ins differ only in what Part keeps.
    SetRealResult(result, Order(Part(a), Part(b)));
}

// Keeps the fraction of a second, so two values within the same second can still compare as
// different.
double WholeInstant(double d)
{
    return d;
}
// Cuts the raw value, so the day boundary is midnight UTC even when the setting is local time.
// Values outside the 32-bit range all become -2147483648 and compare as equal.
double WholeDay(double d)
{
    return TruncateToInt32(d);
}

void F_DateDateOf(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, WholeDay(argc > 0 ? GetArgReal(args, 0) : 0.0));
}

void F_DateTimeOf(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, Fraction(argc > 0 ? GetArgReal(args, 0) : 0.0));
}

// ---- Locale strings ------------------------------------------------------------------------

template <char Conversion>
void DateString(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const double date = argc > 0 ? GetArgReal(args, 0) : 0.0;
    std::tm tm{};
    if (!Decompose(date, g_useUtc, &tm))
    {
        SetStringResult(result, "invalid time");
        return;
    }
    // The empty name selects the locale from the user's environment. This fails when the
    // environment names a locale that is not installed, and "C" is then tried instead.
    locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
    {
        locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    }
    const char format[3] = {'%', Conversion, '\0'};
    // Zeroed so that the result is an empty string if neither locale could be made.
    char text[1024] = {};
    if (locale != static_cast<locale_t>(0))
    {
        strftime_l(text, sizeof text, format, &tm, locale);
        // The handle belongs to this call; without the release each formatted string would leak a
        // locale.
        freelocale(locale);
    }
    SetStringResult(result, text);
}

// ---- Timezone setting ----------------------------------------------------------------------

void F_DateSetTimezone(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Any nonzero number selects UTC; a missing argument selects local time.
    g_useUtc = (argc > 0 ? GetArgInt32(args, 0) : 0) != 0;
    SetRealResult(result, 0.0);
}

void F_DateGetTimezone(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, g_useUtc ? 1.0 : 0.0);
}

// The second template argument of a getter row is its failure value. Fields for which 0 is a
// genuine reading, such as hour and weekday, fail with -1. The hour, minute and second of the year
// fail with 0, which is also their reading at the very start of 1 January, so a script cannot tell
// the two apart.
const BuiltinRow kDateRows[] = {
    {"date_current_datetime", F_DateCurrentDatetime, 0},
    {"date_create_datetime", F_DateCreateDatetime, 6},
    {"date_valid_datetime", F_DateValidDatetime, 6},
    {"date_inc_year", DateIncrement<Field::Year>, 2},
    {"date_inc_month", DateIncrement<Field::Month>, 2},
    {"date_inc_week", DateIncrement<Field::Week>, 2},
    {"date_inc_day", DateIncrement<Field::Day>, 2},
    {"date_inc_hour", DateIncrement<Field::Hour>, 2},
    {"date_inc_minute", DateIncrement<Field::Minute>, 2},
    {"date_inc_second", DateIncrement<Field::Second>, 2},
    {"date_get_year", DateGetter<YearOf, -1>, 1},
    {"date_get_month", DateGetter<MonthOf, -1>, 1},
    {"date_get_week", DateGetter<WeekOf, -1>, 1},
    {"date_get_day", DateGetter<DayOf, -1>, 1},
    {"date_get_hour", DateGetter<HourOf, -1>, 1},
    {"date_get_minute", DateGetter<MinuteOf, -1>, 1},
    {"date_get_second", DateGetter<SecondOf, -1>, 1},
    {"date_get_weekday", DateGetter<WeekdayOf, -1>, 1},
    {"date_get_day_of_year", DateGetter<DayOfYear, 0>, 1},
    {"date_get_hour_of_year", DateGetter<HourOfYear, 0>, 1},
    {"date_get_minute_of_year", DateGetter<MinuteOfYear, 0>, 1},
    {"date_get_second_of_year", DateGetter<SecondOfYear, 0>, 1},
    {"date_year_span", DateSpan<InYears>, 2},
    {"date_month_span", DateSpan<InMonths>, 2},
    {"date_week_span", DateSpan<InWeeks>, 2},
    {"date_day_span", DateSpan<InDays>, 2},
    {"date_hour_span", DateSpan<InHours>, 2},
    {"date_minute_span", DateSpan<InMinutes>, 2},
    {"date_second_span", DateSpan<InSeconds>, 2},
    {"date_compare_datetime", DateCompare<WholeInstant>, 2},
    {"date_compare_date", DateCompare<WholeDay>, 2},
    {"date_compare_time", DateCompare<Fraction>, 2},
    {"date_date_of", F_DateDateOf, 1},
    {"date_time_of", F_DateTimeOf, 1},
    {"date_datetime_string", DateString<'c'>, 1},
    {"date_date_string", DateString<'x'>, 1},
    {"date_time_string", DateString<'X'>, 1},
    {"date_days_in_month", DateGetter<DaysInMonthOf, 0>, 1},
    {"date_days_in_year", DateGetter<DaysInYearOf, 365>, 1},
    {"date_leap_year", DateGetter<LeapYearOf, 0>, 1},
    {"date_is_today", F_DateIsToday, 1},
    {"date_set_timezone", F_DateSetTimezone, 1},
    {"date_get_timezone", F_DateGetTimezone, 0},
};

}  // namespace

void RegisterDateFunctions()
{
    RegisterBuiltinRows(kDateRows);
}

// Reads the clock once, so the fields belong to one instant and cannot straddle a midnight.
std::tm Date_GetCurrentTm()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (g_useUtc)
    {
        gmtime_r(&now, &tm);
    }
    else
    {
        localtime_r(&now, &tm);
    }
    return tm;
}

// Writes the same variable as date_set_timezone, so the last caller wins, whether script or
// runner.
void Date_SetUseUtc(bool utc)
{
    g_useUtc = utc;
}

bool Date_GetUseUtc()
{
    return g_useUtc;
}

}  // namespace runner
