// The gamepad mapping database: the value grammar, the platform words, matching by GUID and
// platform with later sources winning, the text form and the standard layout a mapping builds.
#include "Files/IO/Gamepad_Mapping.h"
#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace gamepad_mapping_test
{

using namespace runner;

namespace
{

// In lower case, so that the lookup with capital letters further down proves that the comparison
// ignores case.
constexpr const char* kGuid = "030000005e0400008e02000010010000";

// Finds a key's place in GamepadMappingKeys, which is also its place in a mapping's bindings. The
// comparison is exact, and the -1 for an unknown key must not be used as an index, so each case
// names its key as the table spells it.
int KeyIndex(const char* key)
{
    for (int i = 0; i < kMappingBindingCount; ++i)
    {
        if (std::string(GamepadMappingKeys[i]) == key)
        {
            return i;
        }
    }
    return -1;
}

// The mapping database is shared by the whole process. Emptying it before and after each test
// keeps one test's rows out of another's lookups.
class GamepadMapping : public testing::Test
{
protected:
    void SetUp() override { Gamepad_FreeMappings(); }
    void TearDown() override { Gamepad_FreeMappings(); }
};

}  // namespace

// Parses one pair at a time and checks all four parts of the binding it leaves.
TEST_F(GamepadMapping, ValuesParseByTheirLetter)
{
    struct Case
    {
        const char* pair;
        const char* key;
        int32_t kind;
        int32_t index;
        int32_t mask;
        int32_t flags;
    };
    // The flags are 1 for a leading plus, 2 for a leading minus and 4 for a tilde after the index.
    // The tilde is seen in "a1~" but not in "a12~". Only a hat fills the mask, "h0.1" giving hat 0
    // and mask 1; axes and buttons keep -1, and an unbound key has -1 for its index too.
    const Case cases[] = {
        {"a:+a2", "a", kMappingAxis, 2, -1, 1},
        {"lefty:a1~", "lefty", kMappingAxis, 1, -1, 4},
        {"lefty:a12~", "lefty", kMappingAxis, 12, -1, 0},
        {"righty:-a3", "righty", kMappingAxis, 3, -1, 2},
        {"dpup:h0.1", "dpup", kMappingHat, 0, 1, 0},
        {"DPLEFT:h1.8", "dpleft", kMappingHat, 1, 8, 0},
        {"start:b", "start", kMappingButton, 0, -1, 0},  // no digits: 0
        {"back:b9", "back", kMappingButton, 9, -1, 0},
        {"guide:", "guide", kMappingUnbound, -1, -1, 0},  // an empty value is ignored
        {"x:h0", "x", kMappingHat, 0, 0, 0},              // nothing read past the value
        {"y:a", "y", kMappingAxis, 0, -1, 0},
        {"b:q5", "b", kMappingUnbound, -1, -1, 0},  // unknown letter: logged, binding kept
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pair);
        // A line is GUID, name and then pairs, so each pair is wrapped into the shortest complete
        // line.
        std::string line(kGuid);
        line.append(",Pad,").append(c.pair).append(",");
        auto m = Gamepad_ParseMapping(line);
        ASSERT_NE(m, nullptr);
        // The key in the pair may differ in case, as in "DPLEFT", so the lookup uses the separate
        // lower-case key.
        const MappingBinding& b = m->bindings[KeyIndex(c.key)];
        EXPECT_EQ(b.kind, c.kind);
        EXPECT_EQ(b.index, c.index);
        EXPECT_EQ(b.hatMask, c.mask);
        EXPECT_EQ(b.flags, c.flags);
    }
}

TEST_F(GamepadMapping, LinesPlatformsAndTheTextForm)
{
    // Two commas are needed to mark off the GUID and the name. "guid,name," has them and parses,
    // though it binds nothing.
    EXPECT_EQ(Gamepad_ParseMapping("no commas"), nullptr);
    EXPECT_EQ(Gamepad_ParseMapping("one,comma"), nullptr);
    auto bare = Gamepad_ParseMapping("guid,name,");
    ASSERT_NE(bare, nullptr);
    // Without a platform field the mapping belongs to the platform the program runs on.
    EXPECT_EQ(bare->platform, kRunningMappingPlatform);
    for (const MappingBinding& b : bare->bindings)
    {
        EXPECT_EQ(b.kind, kMappingUnbound);
    }
    struct Case
    {
        const char* value;
        int32_t platform;
    };
    // Platform words are matched without case. An unknown word gives 0, the same value as Windows,
    // and doesn't make the parse fail.
    for (const Case c :
         {Case{"PLATFORM:Linux", 6}, Case{"platform:Mac OS X", 1}, Case{"platform:android", 4},
          Case{"platform:windows", 0}, Case{"platform:Amiga", 0}})
    {
        SCOPED_TRACE(c.value);
        auto m = Gamepad_ParseMapping(std::string("g,n,") + c.value);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->platform, c.platform);
    }
    auto stops = Gamepad_ParseMapping("g,n,a:b1,junk,b:b2");
    // The binding at index 1 is b, whose pair comes after the broken field and so is not reached.
    EXPECT_EQ(stops->bindings[1].kind, kMappingUnbound) << "a field without ':' ends the line";

    const std::string line =
        std::string(kGuid) + ",Pad,a:b0,b:+b1,dpup:h0.1,lefty:a1~,back:b6,platform:Linux,";
    auto m = Gamepad_ParseMapping(line);
    const std::string text = m->ToString();
    // The text form puts the platform right after the name and writes the bindings in the order of
    // the key table. It leaves out signs and tildes: "+b1" comes back as "b1" and "a1~" as "a1".
    EXPECT_EQ(text,
              std::string(kGuid) + ",Pad,platform:linux,a:b0,b:b1,dpup:h0.1,lefty:a1,back:b6,");
    auto again = Gamepad_ParseMapping(text);
    // The flags are not compared, because the text form doesn't carry them. Everything else must
    // survive the round trip.
    for (int i = 0; i < kMappingBindingCount; ++i)
    {
        SCOPED_TRACE(GamepadMappingKeys[i]);
        EXPECT_EQ(again->bindings[i].kind, m->bindings[i].kind);
        EXPECT_EQ(again->bindings[i].index, m->bindings[i].index);
        EXPECT_EQ(again->bindings[i].hatMask, m->bindings[i].hatMask);
    }
    EXPECT_EQ(again->platform, kMappingPlatformLinux);
}

TEST_F(GamepadMapping, TheNewestMappingOfTheRunningPlatformWins)
{
    // Mixes both line endings, a comment, an empty line, a line that can't be parsed and a last
    // line without an end. The Windows row stands between the two Linux rows to show that it is
    // stored but not chosen.
    const std::string block =
        std::string("# comment\r\n") + kGuid + ",Old,a:b1,platform:Linux,\r\n\r\n" + "bad line\n" +
        kGuid + ",Windows row,a:b2,platform:Windows,\n" + kGuid + ",New,a:b3,platform:Linux";
    testing::internal::CaptureStdout();
    // The message for a bad line is printed only with debug output on, so the setting is switched
    // on for this call and the saved copy put back.
    ConsoleSettings saved = GetConsoleSettings();
    GetConsoleSettings().debugOutput = true;
    // Three lines are stored: Old, Windows row and New. Comments and empty lines are neither
    // counted nor reported, so the captured output holds just the message for "bad line".
    EXPECT_EQ(Gamepad_ParseMappings(block.c_str(), static_cast<int32_t>(block.size())), 3);
    GetConsoleSettings() = saved;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Unable to parse mapping string - bad line\n");
    const CGamepadMapping* found = Gamepad_FindMapping("030000005E0400008E02000010010000");
    ASSERT_NE(found, nullptr) << "GUIDs compare without case";
    // Old and New share GUID and platform, and the later one is found.
    EXPECT_EQ(found->name, "New");
    Gamepad_AddMappingFromString(std::string(kGuid) + ",Newest,platform:linux,");
    EXPECT_EQ(Gamepad_FindMapping(kGuid)->name, "Newest");
    // None of the lines added so far has this GUID; it belongs to a built-in row that
    // Gamepad_InitMappings adds.
    EXPECT_EQ(Gamepad_FindMapping("6d0416c2000000000000504944564944"), nullptr);

    // Starts again from an empty database, so the rows below come from Gamepad_InitMappings alone.
    Gamepad_FreeMappings();
    const char* variable = std::getenv("SDL_GAMECONTROLLERCONFIG");
    // Copied because the pointer from getenv may not stay valid once setenv changes the variable.
    // Whether it was null is still checked later, to tell an unset variable from an empty one.
    const std::string savedVariable = variable != nullptr ? variable : "";
    ::setenv("SDL_GAMECONTROLLERCONFIG", (std::string(kGuid) + ",From the variable,").c_str(), 1);
    Gamepad_InitMappings();
    if (variable != nullptr)
    {
        ::setenv("SDL_GAMECONTROLLERCONFIG", savedVariable.c_str(), 1);
    }
    else
    {
        ::unsetenv("SDL_GAMECONTROLLERCONFIG");
    }
    EXPECT_EQ(Gamepad_FindMapping(kGuid)->name, "From the variable");
    EXPECT_EQ(Gamepad_FindMapping("6d0416c2000000000000504944564944"), nullptr)
        << "the built-in rows are Windows rows";
    // The built-in row is listed here although the lookup just above passed it over: the text
    // covers every platform, with the row from the variable first.
    EXPECT_EQ(
        Gamepad_MappingsToString(),
        std::string(kGuid) +
            ",From the variable,platform:linux,\n"
            "6d0416c2000000000000504944564944,Generic DirectInput Controller,platform:Windows,"
            "a:b1,b:b2,x:b0,y:b3,leftshoulder:b4,rightshoulder:b5,lefttrigger:b6,"
            "righttrigger:b7,start:b9,leftstick:b10,rightstick:b11,dpup:h0.1,dpdown:h0.4,"
            "dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,rightx:a2,righty:a3,back:b8,\n");
    Gamepad_FreeMappings();
    EXPECT_EQ(Gamepad_MappingsToString(), "");
}

TEST_F(GamepadMapping, AppliedMappingsBuildTheStandardLayout)
{
    // 11 of 12 raw buttons bound; triggers on axes; the pad on a hat.
    auto m = Gamepad_ParseMapping(
        "g,n,a:b0,b:b1,x:b2,y:b3,leftshoulder:b4,rightshoulder:b5,lefttrigger:a4,"
        "righttrigger:a5,guide:b6,start:b7,leftstick:b8,rightstick:b9,dpup:h0.1,dpdown:h0.4,"
        "dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,rightx:a2,righty:b20,back:b10,");
    ASSERT_NE(m, nullptr);
    // Raw buttons 0, 10 and 11 are down: one bound to a, one bound to back, and one left without a
    // binding.
    std::vector<double> buttons(12, 0.0);
    buttons[0] = 1.0;
    buttons[10] = 1.0;
    buttons[11] = 1.0;  // not bound: reported after the standard buttons
    const std::vector<double> axes = {0.5, -0.25, 0.0, 0.0, -1.0, 1.0, 0.75};
    // The bits are those of the h0.x values, so the mask 3 presses dpup (1) and dpright (2) but
    // not dpdown (4) or dpleft (8).
    const std::vector<int32_t> hats = {1 | 2};  // up and right
    const MappedInput out = Gamepad_ApplyMapping(*m, buttons, axes, hats);
    // 17 standard buttons plus raw button 11, the only one of the twelve without a binding.
    ASSERT_EQ(out.buttons.size(), 18u);
    EXPECT_EQ(out.buttons[0], 1.0) << "a";
    // A trigger axis runs from -1 to 1 and is reported as a button value from 0 to 1.
    EXPECT_EQ(out.buttons[6], 0.0) << "left trigger from axis -1";
    EXPECT_EQ(out.buttons[7], 1.0) << "right trigger from axis 1";
    EXPECT_EQ(out.buttons[12], 1.0) << "dpup";
    EXPECT_EQ(out.buttons[13], 0.0) << "dpdown";
    EXPECT_EQ(out.buttons[15], 1.0) << "dpright";
    EXPECT_EQ(out.buttons[16], 1.0) << "back is button 16";
    EXPECT_EQ(out.buttons[17], 1.0) << "the unused raw button";
    // leftx, lefty, rightx from axes 0-2; righty from a missing button (0); then the raw axes
    // not used as axes (the trigger axes 4, 5 and axis 3, 6).
    EXPECT_EQ(out.axes, (std::vector<double>{0.5, -0.25, 0.0, 0.0, 0.0, -1.0, 1.0, 0.75}));
}

}  // namespace gamepad_mapping_test
