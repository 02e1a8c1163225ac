// Checks of what holds only at the start of a process, such as the first id or the first size of
// a table that lives as long as the process and never shrinks: the checks run in a copy of the
// test program started anew for them, so that no earlier test of the program has used the table.
//
//     EXPECT_IN_FRESH_PROCESS({
//         EXPECT_EQ(FirstId(), 0);
//     });
//
// The copy runs the test from its start (the fixture's SetUp too) up to here, then the checks;
// a failed check there is written to its error output, which the failure here shows.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace runtest
{

// In the fresh copy, after the checks: their failures to the error output, then the end of the
// copy, with 0 when every check held.
[[noreturn]] inline void EndFreshProcess()
{
    const testing::TestResult* result =
        testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i)
    {
        const testing::TestPartResult& part = result->GetTestPartResult(i);
        if (part.failed())
        {
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?",
                         part.line_number(), part.message());
        }
    }
    std::fflush(nullptr);
    std::_Exit(testing::Test::HasFailure() ? 1 : 0);
}

}  // namespace runtest

// The checks are a block: they become the body of a lambda, so that their commas stay theirs.
#define EXPECT_IN_FRESH_PROCESS(...)                     \
    do                                                   \
    {                                                    \
        GTEST_FLAG_SET(death_test_style, "threadsafe");  \
        const auto freshProcessChecks = [&] __VA_ARGS__; \
        EXPECT_EXIT(                                     \
            {                                            \
                freshProcessChecks();                    \
                runtest::EndFreshProcess();              \
            },                                           \
            testing::ExitedWithCode(0), "")              \
            << "the checks failed in the fresh process"; \
    } while (false)

// The same for a run whose figures are read here: what the copy writes to its error output is
// kept in `output` (a std::string), once it has ended with 0.
#define RUN_IN_FRESH_PROCESS(output, ...)                                                \
    do                                                                                   \
    {                                                                                    \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                  \
        const auto freshProcessRun = [&] __VA_ARGS__;                                    \
        std::string* const freshProcessOutput = &(output);                               \
        EXPECT_EXIT(                                                                     \
            {                                                                            \
                freshProcessRun();                                                       \
                runtest::EndFreshProcess();                                              \
            },                                                                           \
            testing::ExitedWithCode(0), testing::Truly([=](const std::string& written) { \
                *freshProcessOutput = written;                                           \
                return true;                                                             \
            }))                                                                          \
            << "the run failed in the fresh process";                                    \
    } while (false)
