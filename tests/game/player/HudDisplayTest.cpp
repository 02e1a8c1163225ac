// The player's hearts and stamina bar read back from the screen: one heart per point of maximum
// health, 64 pixels apart from (128, 820), full or empty by the health; the stamina bar at
// (960, 1020) as wide as the stamina's fraction, never under 0.21, between end pieces at 750 and
// 1170, on "hard" only; and both hidden without a player.
#include "game/GameFixture.h"
#include "game/player/HudStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hud_display_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using hudtest::CaseRun;
using hudtest::Channel;
using hudtest::MakePlayer;
using hudtest::NewGameGlobals;
using hudtest::RunCases;
using hudtest::SpriteColour;

constexpr double kHeartSprite = 70;
constexpr double kBarSprite = 575;
constexpr double kEndSprite = 194;
constexpr int kHeartX = 128;
constexpr int kHeartSpacing = 64;
constexpr int kHeartY = 820;
constexpr int kBarX = 960;
constexpr int kBarY = 1020;
constexpr int kRightEndX = 1170;
constexpr int kLeftEndX = 750;

// Where nothing of the HUD draws.
uint32_t Background(Frame& f)
{
    return f.screenPixel(1000, 500);
}

TEST(HudHearts, OneHeartPerPointOfMaximumHealthFullWhileTheHealthReachesIt)
{
    struct Case
    {
        double hp, hpMax;
        const char* hearts;  // F full, E empty, one letter per heart drawn
    };
    const Case cases[] = {
        {2, 4, "FFEE"},
        // (A player at 0 hit points goes to the game over room: half a point shows no full heart.)
        {0.5, 3, "EEE"},
        {4, 4, "FFFF"},
        {5, 4, "FFFF"},
        {1.5, 4, "FEEE"},
        // A fractional maximum counts a last heart for its fraction.
        {2.5, 2.5, "FFE"},
        {3, 2.5, "FFF"},
        // Health within the comparison epsilon of a heart fills it.
        {0.999999, 2, "FE"},
        {1, 1, "F"},
        {1, 0, ""},
    };
    std::vector<std::string> seen;
    uint32_t full = 0;
    uint32_t empty = 0;
    uint32_t background = 0;
    Value player;
    CaseRun run;
    run.cases = std::size(cases);
    run.setup = [&] {
        NewGameGlobals();
        player = MakePlayer();
        of(player)["hp_max"_v] = 0;
        instance_create_layer(0, 0, "Instances_gui", obj_gui_playerHp);
    };
    run.probe = [&](Frame& f) {
        background = Background(f);
        full = SpriteColour(f, kHeartSprite, 1);
        empty = SpriteColour(f, kHeartSprite, 0);
    };
    run.set = [&](size_t i) {
        of(player)["hp"_v] = cases[i].hp;
        of(player)["hp_max"_v] = cases[i].hpMax;
    };
    run.read = [&](size_t, Frame& f) {
        const int half = sprite_get_width(kHeartSprite).toInt() / 2;
        std::string hearts;
        // Up to the first place that shows no heart.
        for (int i = 0; i < 8; ++i)
        {
            const uint32_t pixel =
                f.screenPixel(kHeartX + kHeartSpacing * i + half, kHeartY + half);
            if (pixel == background)
            {
                break;
            }
            hearts += pixel == full ? "F" : pixel == empty ? "E" : "?";
        }
        seen.push_back(hearts);
    };
    const GameResult result = RunCases(run);
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_NE(full, empty);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(testing::Message() << "hp " << cases[i].hp << " of " << cases[i].hpMax);
        EXPECT_EQ(seen[i], cases[i].hearts);
    }
}

TEST(HudStamina, TheBarIsTheStaminaFractionNeverUnderAFifthOnHardOnly)
{
    struct Case
    {
        const char* difficulty;
        double stamina, staminaMax;
        double width;  // the bar's drawn fraction of its sprite; 0: nothing drawn
    };
    const Case cases[] = {
        {"hard", 100, 100, 1},         {"hard", 50, 100, 0.5}, {"hard", 0, 100, 0.21},
        {"hard", 10, 100, 0.21},       {"hard", 150, 100, 1},  {"hard", 30, 40, 0.75},
        {"normal", 50, 100, 0},        {"easy", 50, 100, 0},   {"very_easy", 50, 100, 0},
        {"veryVery_easy", 50, 100, 0},
    };
    struct Seen
    {
        bool inside = false, beyond = false, rightEnd = false, leftEnd = false, gap = false;
        uint32_t end = 0;
    };
    std::vector<Seen> seen;
    uint32_t bar = 0;
    uint32_t end = 0;
    uint32_t background = 0;
    Value player;
    CaseRun run;
    run.cases = std::size(cases);
    run.setup = [&] {
        NewGameGlobals();
        player = MakePlayer();
        instance_create_layer(0, 0, "Instances_gui", obj_gui_staminaBar);
    };
    run.probe = [&](Frame& f) {
        background = Background(f);
        bar = SpriteColour(f, kBarSprite, 0);
        end = SpriteColour(f, kEndSprite, 0);
    };
    run.set = [&](size_t i) {
        global["difficulty"_v] = cases[i].difficulty;
        of(player)["stamina"_v] = cases[i].stamina;
        of(player)["stamina_max"_v] = cases[i].staminaMax;
    };
    run.read = [&](size_t i, Frame& f) {
        const int barWidth = sprite_get_width(kBarSprite).toInt();
        const int endWidth = sprite_get_width(kEndSprite).toInt();
        const int y = kBarY + sprite_get_height(kBarSprite).toInt() / 2;
        const int right = kBarX + static_cast<int>(barWidth * cases[i].width);
        Seen s;
        s.inside = f.screenPixel(std::max(kBarX + 2, right - 3), y) == bar;
        s.beyond = f.screenPixel(right + 3, y) == bar;
        s.gap = f.screenPixel(kBarX - 3, y) != background;
        // The right end piece from 1170 on, the mirrored left one up to 750.
        s.end = f.screenPixel(kRightEndX + endWidth / 2, y);
        s.rightEnd = s.end != background;
        s.leftEnd = f.screenPixel(kLeftEndX - endWidth / 2, y) == s.end && s.rightEnd;
        seen.push_back(s);
    };
    const GameResult result = RunCases(run);
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(testing::Message()
                     << c.difficulty << " " << c.stamina << " of " << c.staminaMax);
        const bool drawn = c.width > 0;
        EXPECT_EQ(s.inside, drawn);
        EXPECT_FALSE(s.beyond);
        EXPECT_FALSE(s.gap);
        EXPECT_EQ(s.rightEnd, drawn);
        EXPECT_EQ(s.leftEnd, drawn);
        if (drawn)
        {
            // The end pieces at alpha 0.6 over the black background.
            for (int channel = 0; channel < 3; ++channel)
            {
                EXPECT_NEAR(Channel(s.end, channel), 0.6 * Channel(end, channel), 2) << channel;
            }
        }
    }
}

TEST(HudHearts, NothingShowsWithoutAPlayer)
{
    std::vector<uint32_t> hearts;
    uint32_t background = 0;
    CaseRun run;
    run.cases = 1;
    run.setup = [&] {
        NewGameGlobals();
        global["difficulty"_v] = "hard";
        instance_create_layer(0, 0, "Instances_gui", obj_gui_playerHp);
        instance_create_layer(0, 0, "Instances_gui", obj_gui_staminaBar);
    };
    run.probe = [&](Frame& f) { background = Background(f); };
    run.read = [&](size_t, Frame& f) {
        hearts.push_back(f.screenPixel(kHeartX + 4, kHeartY + 4));
        hearts.push_back(f.screenPixel(kBarX + 4, kBarY + 4));
        hearts.push_back(f.screenPixel(kRightEndX + 4, kBarY + 4));
    };
    const GameResult result = RunCases(run);
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(hearts, std::vector<uint32_t>(3, background));
}

// The hearts, the stamina bar, the inventory bar and the compass hide in every frame in which a
// dialogue box exists, and show again in the first frame after the last one is gone.
TEST(HudDialogue, TheHudHidesWhileADialogueBoxIsOpen)
{
    struct Part
    {
        const char* name;
        int x, y;  // a point inside what it draws
    };
    const Part parts[] = {
        {"heart", 128 + 24, 820 + 24},
        {"stamina bar", 960 + 60, 1020 + 12},  // right of the gate's light over the player
        {"inventory slot", 160 + 3, 928 + 3},
        {"compass dial", 1760 + 50, 928 + 50},
    };
    // Two boxes from the End Step of frame 3, the first gone at the End Step of frame 4, the
    // other at that of frame 5.
    std::vector<std::vector<bool>> shown;
    std::vector<uint32_t> background;
    Value boxes[2];
    GameRun run;
    run.frames(6);
    run.at(
        1,
        [&](Frame&) {
            NewGameGlobals();
            global["difficulty"_v] = "hard";
            MakePlayer(960, 540);
            // A gate to the right that needs no flowers: the dial alone, at the compass's y.
            const Value gate = instance_create_layer(1500, 540, "Instances_obj", obj_nightDoor);
            of(gate)["key_numb"_v] = 0;
            instance_create_layer(0, 0, "Instances_gui", obj_gui_playerHp);
            instance_create_layer(0, 0, "Instances_gui", obj_gui_staminaBar);
            instance_create_layer(0, 0, "Instances_gui", obj_gui_inven_creater);
        },
        When::BeginStep);
    run.at(
        // The background away from the player and the light the opening gate raises over them.
        1, [&](Frame& f) { background.push_back(f.screenPixel(400, 300)); }, When::DrawGuiEnd);
    run.at(3, [&](Frame&) {
        for (Value& box : boxes)
        {
            box = instance_create_layer(0, 0, "Instances_gui", obj_gui_textBox);
        }
    });
    run.at(4, [&](Frame&) { instance_destroy(boxes[0], false); });
    run.at(5, [&](Frame&) { instance_destroy(boxes[1], false); });
    run.every(
        [&](Frame& f) {
            if (f.number() < 2)
            {
                return;
            }
            std::vector<bool> now;
            for (const Part& p : parts)
            {
                now.push_back(f.screenPixel(p.x, p.y) != background.front());
            }
            shown.push_back(now);
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const bool expected[] = {true, false, false, true, true};
    ASSERT_EQ(shown.size(), std::size(expected));
    for (size_t i = 0; i < shown.size(); ++i)
    {
        for (size_t p = 0; p < std::size(parts); ++p)
        {
            SCOPED_TRACE(testing::Message() << "frame " << i + 2 << ", " << parts[p].name);
            EXPECT_EQ(shown[i][p], expected[i]);
        }
    }
}

}  // namespace hud_display_test
