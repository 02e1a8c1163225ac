/*
 * Parses INI text into sections with keys and looks values up by exact section and key name. A
 * missing section or key gives no value, which callers can tell apart from a key with an empty
 * value.
 */
#include "Files/Option/OptionsIni.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace options_ini_test
{

using runner::OptionsIni;

TEST(OptionsIni, ReadsSectionsKeysAndValues)
{
    // Line ends are mixed on purpose, and the last line has none, so its key is lost if only
    // finished lines are parsed.
    const OptionsIni ini = OptionsIni::Parse(
        "top = level\r\n"
        "; a comment\n"
        "# another = comment\n"
        "[Windows]\r\n"
        "  SleepMargin = 3  \n"
        "Quoted=\" spaced \"\n"
        "Empty=\n"
        "no equals sign\n"
        "=no key\n"
        "[ DEFAULT ]\n"
        "Debug=1\n"
        "[Windows]\n"
        "SleepMargin=9\n"
        "Later=yes");
    // Sections are listed in order of first appearance; the empty name holds keys that precede any
    // header. Blanks inside the brackets are dropped.
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"", "Windows", "DEFAULT"}));
    EXPECT_EQ(ini.get("", "top"), "level");
    EXPECT_EQ(ini.get("Windows", "SleepMargin"), "3") << "the first of a repeated key counts";
    // The quotes go, but the blanks they enclose stay.
    EXPECT_EQ(ini.get("Windows", "Quoted"), " spaced ");
    EXPECT_EQ(ini.get("Windows", "Empty"), "");
    EXPECT_EQ(ini.get("Windows", "Later"), "yes") << "a repeated section is one section";
    EXPECT_EQ(ini.get("DEFAULT", "Debug"), "1");
    EXPECT_EQ(ini.get("Windows", "another"), std::nullopt);
    EXPECT_EQ(ini.get("Windows", "no equals sign"), std::nullopt);
}

TEST(OptionsIni, SectionsAndKeysAreCaseSensitive)
{
    const OptionsIni ini = OptionsIni::Parse("[Windows]\nSleepMargin=3\n");
    EXPECT_EQ(ini.get("windows", "SleepMargin"), std::nullopt);
    EXPECT_EQ(ini.get("Windows", "sleepmargin"), std::nullopt);
    EXPECT_EQ(ini.get("Missing", "SleepMargin"), std::nullopt);
}

TEST(OptionsIni, MissingFileIsAnError)
{
    // A file that cannot be read must not look like an empty one.
    EXPECT_FALSE(OptionsIni::Load("/nonexistent/folder/options.ini"));
}

}  // namespace options_ini_test
