/*
 * Calls the date built-ins by name and checks creation, field getters, increments, spans,
 * comparisons and locale strings. A datetime is a real that counts days, with 25569 standing for 1
 * January 1970 and the fraction for the time of day. Values made from calendar fields carry an
 * extra half second. Two pieces of process-wide state decide how such a value is read: the UTC
 * switch set by Date_SetUseUtc and the TZ environment variable. Tests that depend on the zone pin
 * TZ with ScopedEnv before creating dates, and the fixture returns the switch to local time around
 * each test.
 */
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Date.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace date_functions_test
{

using namespace runner;

namespace
{

// Pins an environment variable for the test and restores it afterwards.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // Copied into a string, because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        old_ = had_ ? old : "";
        setenv(name, value, 1);
        // The C library keeps its own zone data; tzset makes it read TZ again, both here and after
        // the old value is restored.
        tzset();
    }
    ~ScopedEnv()
    {
        if (had_)
        {
            setenv(name_.c_str(), old_.c_str(), 1);
        }
        else
        {
            unsetenv(name_.c_str());
        }
        tzset();
    }

private:
    std::string name_;
    std::string old_;
    // Tells a variable that was unset from one that was set to empty text, so the destructor knows
    // whether to unset it or write it back.
    bool had_ = false;
};

// 1970-01-01 00:00:00 UTC as a datetime value, and one day.
constexpr double kEpoch = 25569 + 0.5 / 86400;

class DateFunctions : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        RegisterDateFunctions();
        g_errorSuppressed = false;
        Date_SetUseUtc(false);
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        Date_SetUseUtc(false);
    }

    // Calls the built-in with numbers; *error receives the message it raised.
    RValue Call(const char* name, std::vector<double> numbers, std::string* error = nullptr)
    {
        std::vector<RValue> args;
        for (double n : numbers)
        {
            args.push_back(runner::test::Real(n));
        }
        std::string raised;
        RValue result = runner::test::CallBuiltin(name, std::move(args), &raised);
        if (error != nullptr)
        {
            *error = raised;
        }
        else
        {
            EXPECT_EQ(raised, "") << name;
        }
        return result;
    }
    // Hides the test helper of the same name inside the fixture, which is why Call spells out
    // runner::test::Real when it wraps the numbers.
    double Real(const char* name, std::vector<double> numbers)
    {
        return Call(name, std::move(numbers)).real;
    }
    std::string Text(const char* name, std::vector<double> numbers)
    {
        RValue v = Call(name, std::move(numbers));
        EXPECT_EQ(GetValueKind(&v), kKindString) << name;
        std::string text = GetValueString(&v);
        FreeValue(&v);
        return text;
    }
    // The fields are read in the mode active at the moment of the call, UTC or local, so the same
    // arguments can give different values.
    double Create(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        return Real("date_create_datetime",
                    {double(y), double(mo), double(d), double(h), double(mi), double(s)});
    }
};

}  // namespace

TEST_F(DateFunctions, CreateAndTakeApartInUtc)
{
    const ScopedEnv tz("TZ", "UTC");
    // 5 is stored as a flag and reads back as 1. The test then runs in UTC mode.
    Real("date_set_timezone", {5});
    EXPECT_EQ(Real("date_get_timezone", {}), 1);

    EXPECT_DOUBLE_EQ(Create(1970, 1, 1), kEpoch) << "the half second keeps whole seconds whole";
    EXPECT_EQ(Real("date_get_year", {kEpoch}), 1970);

    const double d = Create(2024, 2, 29, 13, 45, 59);
    struct Case
    {
        const char* name;
        double expected;
    };
    // 29 February 2024 is a Thursday, weekday 4 counting from Sunday as 0. Its day of the year is
    // 31 + 29 = 60, but the hour, minute and second counts use the 59 full days before it: 59 * 24
    // + 13 = 1429 hours. The week is 60 / 7, cut to 8.
    const Case cases[] = {
        {"date_get_year", 2024},
        {"date_get_month", 2},
        {"date_get_day", 29},
        {"date_get_hour", 13},
        {"date_get_minute", 45},
        {"date_get_second", 59},
        {"date_get_weekday", 4},
        {"date_get_day_of_year", 60},
        {"date_get_week", 8},
        {"date_get_hour_of_year", 59 * 24 + 13},
        {"date_days_in_month", 29},
        {"date_days_in_year", 366},
        {"date_leap_year", 1},
        {"date_get_minute_of_year", (59 * 24 + 13) * 60 + 45},
        {"date_get_second_of_year", ((59 * 24 + 13) * 60 + 45) * 60.0 + 59},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Real(c.name, {d}), c.expected);
    }
    // Fields out of range are normalised: 32 January is 1 February.
    EXPECT_EQ(Real("date_get_month", {Create(2023, 1, 32)}), 2);
    EXPECT_EQ(Real("date_get_day", {Create(2023, 1, 32)}), 1);
}

// The week is the day of the year divided by 7 and cut. 6 January gives 6 / 7 = 0 even in its last
// second, and 7 January gives 1.
TEST_F(DateFunctions, WeeksCountFromTheSeventhOfJanuary)
{
    const ScopedEnv tz("TZ", "UTC");
    Date_SetUseUtc(true);
    EXPECT_EQ(Real("date_get_week", {Create(2023, 1, 1)}), 0);
    EXPECT_EQ(Real("date_get_week", {Create(2023, 1, 6, 23, 59, 59)}), 0);
    EXPECT_EQ(Real("date_get_week", {Create(2023, 1, 7)}), 1);
    EXPECT_EQ(Real("date_get_day_of_year", {Create(2023, 1, 1)}), 1);
    EXPECT_EQ(Real("date_get_day_of_year", {Create(2023, 12, 31)}), 365);
    EXPECT_EQ(Real("date_get_hour_of_year", {Create(2023, 1, 1, 0, 59)}), 0);
}

TEST_F(DateFunctions, DatesBefore1970AreRefused)
{
    const ScopedEnv tz("TZ", "UTC");
    Date_SetUseUtc(true);
    std::string error;
    Call("date_create_datetime", {1969, 12, 31, 0, 0, 0}, &error);
    EXPECT_EQ(error, "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
    // Validation answers 0 for the same fields without raising; Real would fail on a message.
    EXPECT_EQ(Real("date_valid_datetime", {1969, 12, 31, 0, 0, 0}), 0);

    // A value before 1970: every getter gives its failure result, every string "invalid time".
    const double before = 25000;
    for (const char* name :
         {"date_get_year", "date_get_month", "date_get_week", "date_get_day", "date_get_hour",
          "date_get_minute", "date_get_second", "date_get_weekday"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Real(name, {before}), -1);
    }
    for (const char* name :
         {"date_get_day_of_year", "date_get_hour_of_year", "date_get_minute_of_year",
          "date_get_second_of_year", "date_days_in_month", "date_leap_year", "date_is_today"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Real(name, {before}), 0);
    }
    EXPECT_EQ(Real("date_days_in_year", {before}), 365);
    EXPECT_EQ(Real("date_inc_day", {before, 1}), -1);
    // NaN is refused in the same way as a date before 1970.
    EXPECT_EQ(Real("date_get_year", {std::nan("")}), -1);
    for (const char* name : {"date_datetime_string", "date_date_string", "date_time_string"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Text(name, {before}), "invalid time");
    }
}

TEST_F(DateFunctions, ValidDatetimeChecksEveryField)
{
    struct Case
    {
        double y, mo, d, h, mi, s, expected;
    };
    // The leap-year rows cover the century rule: 1900 divides by 100 but not by 400 and has no 29
    // February, while 2000 has one. The others step just outside a field's range, such as second
    // 60, hour 24 or 31 April.
    const Case cases[] = {
        {2024, 2, 29, 0, 0, 0, 1},  {2023, 2, 29, 0, 0, 0, 0},    {1900, 2, 29, 0, 0, 0, 0},
        {1968, 2, 29, 0, 0, 0, 0},  // before 1970, although a leap day
        {2000, 2, 29, 12, 0, 0, 1}, {2024, 2, 28, 23, 59, 59, 1}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 13, 1, 0, 0, 0, 0},  {2024, 0, 1, 0, 0, 0, 0},     {2024, 4, 31, 0, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0, 0},   {2024, 1, 1, -1, 0, 0, 0},    {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, 0, 60, 0, 0},  {-5, 1, 1, 0, 0, 0, 0},       {1970, 1, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":"
                                        << c.mi << ":" << c.s);
        EXPECT_EQ(Real("date_valid_datetime", {c.y, c.mo, c.d, c.h, c.mi, c.s}), c.expected);
    }
}

TEST_F(DateFunctions, IncrementsWorkInUtcAndNormalise)
{
    // The local zone is three hours east; the increments ignore it.
    const ScopedEnv tz("TZ", "XYZ-3");
    // The two start dates are made as 10:00 UTC. The switch must go back to local before the table
    // is built, since its expected values call Create and are written in local time, where the
    // same instant is 13:00.
    Date_SetUseUtc(true);
    const double jan31 = Create(2023, 1, 31, 10, 0, 0);
    const double leapJan31 = Create(2024, 1, 31, 10, 0, 0);
    Date_SetUseUtc(false);
    struct Case
    {
        const char* name;
        double date, n, expected;
    };
    // Adding a month to 31 January gives 31 February, which runs over: 2023 has 28 days, leaving 3
    // March, and 2024 has 29, leaving 2 March. Fourteen hours from 13:00 make 27, so 3:00 on the
    // next day.
    const Case cases[] = {
        {"date_inc_month", jan31, 1, Create(2023, 3, 3, 13)},  // 3 March, in local time 13:00
        {"date_inc_month", leapJan31, 1, Create(2024, 3, 2, 13)},
        {"date_inc_year", leapJan31, -1, Create(2023, 1, 31, 13)},
        {"date_inc_week", jan31, 1, Create(2023, 2, 7, 13)},
        {"date_inc_day", jan31, -31, Create(2022, 12, 31, 13)},
        {"date_inc_hour", jan31, 14, Create(2023, 2, 1, 3)},
        {"date_inc_minute", jan31, 90, Create(2023, 1, 31, 14, 30)},
        {"date_inc_second", jan31, -1, Create(2023, 1, 31, 12, 59, 59)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(Real(c.name, {c.date, c.n}), c.expected);
    }
    // The local decomposition sees the zone: 10:00 UTC is 13:00 here.
    EXPECT_EQ(Real("date_get_hour", {jan31}), 13);
    Date_SetUseUtc(true);
    EXPECT_EQ(Real("date_get_hour", {jan31}), 10);
}

TEST_F(DateFunctions, SpansAndComparisons)
{
    const double a = 45000.25;
    const double b = 45010.75;
    // The difference is 45010.75 - 45000.25 = 10.5 days. The other units scale it: times 24 is 252
    // hours, times 60 is 15120 minutes, times 60 is 907200 seconds, and divided by 7 is 1.5 weeks.
    // A year counts as 365.25 days and a month as a twelfth of that.
    EXPECT_EQ(Real("date_day_span", {a, b}), 10.5);
    EXPECT_EQ(Real("date_day_span", {b, a}), 10.5) << "never negative";
    EXPECT_EQ(Real("date_hour_span", {a, b}), 252);
    EXPECT_EQ(Real("date_minute_span", {a, b}), 15120);
    EXPECT_EQ(Real("date_second_span", {a, b}), 907200);
    EXPECT_EQ(Real("date_week_span", {a, b}), 1.5);
    EXPECT_DOUBLE_EQ(Real("date_year_span", {0, 365.25}), 1);
    EXPECT_DOUBLE_EQ(Real("date_month_span", {0, 365.25}), 12);

    EXPECT_EQ(Real("date_compare_datetime", {b, a}), 1);
    EXPECT_EQ(Real("date_compare_datetime", {a, a}), 0);
    EXPECT_EQ(Real("date_compare_datetime", {a, b}), -1);
    // NaN is neither equal to nor greater than anything, and the answer is -1.
    EXPECT_EQ(Real("date_compare_datetime", {std::nan(""), a}), -1);
    EXPECT_EQ(Real("date_compare_date", {45000.1, 45000.9}), 0) << "same day";
    EXPECT_EQ(Real("date_compare_date", {45001.1, 45000.9}), 1);
    // Only the fractions count, 0.1 against 0.9, although the first value is a thousand days
    // later.
    EXPECT_EQ(Real("date_compare_time", {45000.1, 44000.9}), -1);
    EXPECT_EQ(Real("date_compare_time", {45000.5, 1.5}), 0);
    EXPECT_EQ(Real("date_date_of", {45000.9}), 45000);
    // Cut toward zero, not rounded down: -2.5 gives -2, and the time part keeps the minus sign, so
    // the two parts add up to the original.
    EXPECT_EQ(Real("date_date_of", {-2.5}), -2);
    EXPECT_EQ(Real("date_time_of", {45000.25}), 0.25);
    EXPECT_EQ(Real("date_time_of", {-2.25}), -0.25) << "with the date's sign";
}

TEST_F(DateFunctions, LocaleStringsAndTheCurrentTime)
{
    const ScopedEnv tz("TZ", "UTC");
    // The C locale fixes the English names and the month/day/year order expected below.
    const ScopedEnv locale("LC_ALL", "C");
    const double d = 25569 + 0.5 / 86400 + 1.5;  // 1970-01-02 12:00:00
    EXPECT_EQ(Text("date_datetime_string", {d}), "Fri Jan  2 12:00:00 1970");
    EXPECT_EQ(Text("date_date_string", {d}), "01/02/70");
    EXPECT_EQ(Text("date_time_string", {d}), "12:00:00");

    const double now = Real("date_current_datetime", {});
    const double expected = (static_cast<double>(std::time(nullptr)) + 0.5) / 86400 + 25569;
    // The two clock readings happen one after the other, so a second may pass between them; two
    // seconds of slack absorb that.
    EXPECT_NEAR(now, expected, 2.0 / 86400);
    EXPECT_EQ(Real("date_is_today", {now}), 1);
    EXPECT_EQ(Real("date_is_today", {now - 1}), 0);
    const std::tm tm = Date_GetCurrentTm();
    EXPECT_EQ(tm.tm_year + 1900, Real("date_get_year", {now}));
}

}  // namespace date_functions_test
