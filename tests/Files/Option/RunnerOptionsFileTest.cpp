/*
 * Checks how settings from an options file are merged with those from the command line.
 * PreGraphicsInit handles the "Windows" keys and collects library calls from all sections, while
 * LoadRunnerOptions handles the "DEFAULT" section. Both read through the lookup interface, so a
 * small in-memory class replaces a file on disk. Settings are passed in with a starting value, and
 * most cases depend on whether that value is changed or left alone.
 */
#include "Files/Option/RunnerOptionsFile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace runner_options_file_test
{

using runner::PreGraphicsSettings;
using runner::PreGraphicsSwitches;
using runner::RunnerOptionSettings;

namespace
{

// An INI file as sections of key/value pairs, in file order.
class MapFile : public runner::OptionsFileLookup
{
public:
    // Sections are a vector because their order matters to the library calls; keys within a
    // section are a map, so their order is lost.
    MapFile(std::vector<std::pair<std::string, std::map<std::string, std::string>>> sections)
        : sections_(std::move(sections))
    {}

    std::vector<std::string> sections() const override
    {
        std::vector<std::string> names;
        for (const auto& [name, keys] : sections_)
        {
            names.push_back(name);
        }
        return names;
    }

    // The search goes on after a section that lacks the key, so two sections of the same name act
    // as one and the first value found counts. Names are compared exactly, including case.
    std::optional<std::string> get(std::string_view section, std::string_view key) const override
    {
        for (const auto& [name, keys] : sections_)
        {
            if (name == section)
            {
                // The map is keyed by std::string and its default comparison does not take a
                // string_view, so the key is copied for the lookup.
                const auto found = keys.find(std::string(key));
                if (found != keys.end())
                {
                    return found->second;
                }
            }
        }
        return std::nullopt;
    }

private:
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> sections_;
};

// Shorthand for a file whose only section is "Windows".
MapFile Windows(std::map<std::string, std::string> keys)
{
    return MapFile({{"Windows", std::move(keys)}});
}

}  // namespace

TEST(OptionsFile, VertexBufferMethodSetsTheBufferSettingsUnlessASwitchWasGiven)
{
    // Method 0 asks for one buffer, 1 for several and 2 for none. The number is read from the
    // start of the text, so " 0 (one buffer)" counts as 0. Either switch makes the key be ignored
    // as a whole: with multiVb and "0", both settings keep their starting values.
    const struct
    {
        const char* value;
        PreGraphicsSwitches switches;
        bool single, none;  // expected, from single = false, none = true
    } cases[] = {
        {"0", {}, true, false},
        {"1", {}, false, false},
        {"2", {}, false, true},
        {"3", {}, false, true},  // other values change nothing
        {"-1", {}, false, true},
        {" 0 (one buffer)", {}, true, false},
        {"0", {.multiVb = true}, false, true},
        {"0", {.noVb = true}, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.value << "\" multivb " << c.switches.multiVb
                                        << " novb " << c.switches.noVb);
        PreGraphicsSettings settings;
        // This starting pair differs from the results of methods 0 and 1, so those cases prove
        // that both settings are written.
        settings.singleVertexBuffer = false;
        settings.noVertexBuffer = true;
        runner::PreGraphicsInit(Windows({{"VertexBufferMethod", c.value}}), "/game", c.switches,
                                settings);
        EXPECT_EQ(settings.singleVertexBuffer, c.single);
        EXPECT_EQ(settings.noVertexBuffer, c.none);
    }
}

TEST(OptionsFile, SyncMethodAndSleepMarginFollowTheirKeysAndSwitches)
{
    // For the sync method only a non-zero value acts; 0 leaves the setting alone. A negative
    // margin becomes 0. When a switch was given, the file's key is skipped and the setting keeps
    // its starting value: the switch does not set anything here itself.
    const struct
    {
        const char* what;
        MapFile file;
        PreGraphicsSwitches switches;
        bool manualVSync;
        int32_t sleepMargin;  // from 10
    } cases[] = {
        {"no keys", Windows({}), {}, false, 10},
        {"sync on", Windows({{"AlternateSyncMethod", "1"}}), {}, true, 10},
        {"sync 0 leaves it", Windows({{"AlternateSyncMethod", "0"}}), {}, false, 10},
        {"-manualvsync wins",
         Windows({{"AlternateSyncMethod", "1"}}),
         {.manualVSync = true},
         false,
         10},
        {"margin", Windows({{"SleepMargin", "3"}}), {}, false, 3},
        {"margin with text", Windows({{"SleepMargin", " 4ms"}}), {}, false, 4},
        {"negative margin", Windows({{"SleepMargin", "-3"}}), {}, false, 0},
        {"-sleepmargin wins", Windows({{"SleepMargin", "3"}}), {.sleepMargin = true}, false, 10},
        {"section names are case-sensitive",
         MapFile({{"windows", {{"SleepMargin", "3"}}}}),
         {},
         false,
         10},
        {"keys are case-sensitive", Windows({{"sleepmargin", "3"}}), {}, false, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PreGraphicsSettings settings;
        // 10 appears in none of the files above, so finding it afterwards means that the key was
        // not applied.
        settings.sleepMargin = 10;
        runner::PreGraphicsInit(c.file, "/game", c.switches, settings);
        EXPECT_EQ(settings.manualVSync, c.manualVSync);
        EXPECT_EQ(settings.sleepMargin, c.sleepMargin);
    }
}

TEST(OptionsFile, PreGraphicsLibraryIsOnlyAPlainFileNameInTheGameFolder)
{
    // Both kinds of slash are refused, whatever the platform, and so are the empty name and the
    // two dot names. An extension is not required. No such folder is created by the test, so the
    // name alone decides.
    const struct
    {
        const char* name;
        bool honoured;
    } cases[] = {
        {"libinit.so", true},
        {"init", true},
        {"../libinit.so", false},
        {"sub/libinit.so", false},
        {"/usr/lib/libinit.so", false},
        {"C:\\init.dll", false},
        {"..\\init.dll", false},
        {"..", false},
        {".", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const MapFile file(
            {{"Ext", {{"PreGraphicsInitFile", c.name}, {"PreGraphicsInitArg", "go"}}}});
        PreGraphicsSettings settings;
        const auto result = runner::PreGraphicsInit(file, "/games/demo", {}, settings);
        if (c.honoured)
        {
            ASSERT_EQ(result.calls.size(), 1u);
            // The folder is given without a trailing slash and one is put in; the next test passes
            // "/g/" and expects no second one.
            EXPECT_EQ(result.calls[0].library, std::string("/games/demo/") + c.name);
            EXPECT_EQ(result.calls[0].argument, "go");
            EXPECT_EQ(result.calls[0].section, "Ext");
            EXPECT_TRUE(result.refused.empty());
        }
        else
        {
            EXPECT_TRUE(result.calls.empty());
            // A refused name is reported and not dropped silently, so exactly one of the two lists
            // has an entry.
            EXPECT_EQ(result.refused.size(), 1u);
        }
    }
}

TEST(OptionsFile, EverySectionWithALibraryKeyGivesOneCallInFileOrder)
{
    // "Windows" has no library key and "Third" has only an argument, so neither gives a call. The
    // margin in "Windows" must still be applied in the same run.
    const MapFile file({
        {"First", {{"PreGraphicsInitFile", "a.so"}}},
        {"Windows", {{"SleepMargin", "1"}}},
        {"Second", {{"PreGraphicsInitFile", "b.so"}, {"PreGraphicsInitArg", "x y"}}},
        {"Third", {{"PreGraphicsInitArg", "no file"}}},
    });
    PreGraphicsSettings settings;
    const auto result = runner::PreGraphicsInit(file, "/g/", {}, settings);
    ASSERT_EQ(result.calls.size(), 2u);
    EXPECT_EQ(result.calls[0].library, "/g/a.so");
    EXPECT_EQ(result.calls[0].argument, "");  // missing argument: empty text
    EXPECT_EQ(result.calls[1].library, "/g/b.so");
    EXPECT_EQ(result.calls[1].argument, "x y");
    EXPECT_EQ(settings.sleepMargin, 1);
}

TEST(OptionsFile, OrientationValuesAreTrueFalseOrIntegers)
{
    // Just the exact spelling "True" counts as a word. Other text is read as a leading integer and
    // is on when that is not zero, so "TRUE" and "yes" give 0 and are off, while "-1" is on.
    const struct
    {
        const char* text;
        bool on;
    } cases[] = {
        {"True", true}, {"False", false}, {"TRUE", false}, {"true", false}, {"1", true},
        {"0", false},   {" 2", true},     {"yes", false},  {"", false},     {"-1", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(runner::ParseOrientationValue(c.text), c.on);
    }
}

TEST(OptionsFile, DefaultSectionSetsOrientationsDebugAndTrace)
{
    const MapFile file({{"DEFAULT",
                         {{"OrientLandscape", "True"},
                          {"OrientLandscapeFlipped", "False"},
                          {"OrientPortrait", "TRUE"},
                          {"Debug", "1"},
                          {"Trace", "0"}}}});
    RunnerOptionSettings settings;
    // These start as true so that turning them off is visible. Orientation keys work in both
    // directions: "False" clears a setting, and so does "TRUE", which is not the accepted
    // spelling.
    settings.orientLandscapeFlipped = true;
    settings.orientPortrait = true;
    settings.orientPortraitFlipped = true;  // no key: unchanged
    runner::LoadRunnerOptions(file, settings);
    EXPECT_TRUE(settings.orientLandscape);
    EXPECT_FALSE(settings.orientLandscapeFlipped);
    EXPECT_FALSE(settings.orientPortrait);
    EXPECT_TRUE(settings.orientPortraitFlipped);
    EXPECT_TRUE(settings.debugMode);
    EXPECT_FALSE(settings.trace);

    // A zero value does not undo what the command line turned on.
    RunnerOptionSettings fromCommandLine;
    // Debug and trace can only be turned on by the file. "0" and "x" both read as zero and leave
    // the true values in place.
    fromCommandLine.debugMode = true;
    fromCommandLine.trace = true;
    runner::LoadRunnerOptions(MapFile({{"DEFAULT", {{"Debug", "0"}, {"Trace", "x"}}}}),
                              fromCommandLine);
    EXPECT_TRUE(fromCommandLine.debugMode);
    EXPECT_TRUE(fromCommandLine.trace);

    // Any non-zero number turns tracing on, and it does not bring debug mode with it. Without its
    // key, the mixing text stays unset instead of becoming empty.
    RunnerOptionSettings traced;
    runner::LoadRunnerOptions(MapFile({{"DEFAULT", {{"Trace", "3"}}}}), traced);
    EXPECT_TRUE(traced.trace);
    EXPECT_FALSE(traced.debugMode);
    EXPECT_FALSE(traced.secureMapMixing.has_value());

    // The secure-map mixing text is taken whole, blanks and all.
    RunnerOptionSettings mixed;
    runner::LoadRunnerOptions(MapFile({{"DEFAULT", {{"SecureMapMixing", " my text "}}}}), mixed);
    EXPECT_EQ(mixed.secureMapMixing, " my text ");
}

}  // namespace runner_options_file_test
