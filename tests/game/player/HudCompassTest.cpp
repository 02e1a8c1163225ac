// The compass: the night gate's dial with its needle from the player to the gate and its row of
// flower slots 40 apart at 40 below (the dial rising by 40 over it); the objective markers
// projected from the room through the camera, held 40 pixels inside the screen and shrinking and
// fading with distance; the play time counted per step; and the debug lines.
#include "game/GameFixture.h"
#include "game/player/HudStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace hud_compass_test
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

// The point where the compass instance is created; the dial, the needle and the flower slots are
// all looked for relative to it.
constexpr double kCompassX = 1760;
constexpr double kCompassY = 928;
constexpr double kFlowerOn = 28;
constexpr double kFlowerOff = 200;
constexpr double kDial = 252;
constexpr double kNeedle = 683;
constexpr double kMarkerFrame = 157;
constexpr double kNightButtonIcon = 336;
constexpr double kBloodFlowerIcon = 688;

// Needs the Instances_gui layer to exist, so it is called from within a running game.
Value MakeCompass()
{
    return instance_create_layer(kCompassX, kCompassY, "Instances_gui", obj_gui_compass);
}

// Removes every instance of the type without its Destroy event.
void RemoveAll(Obj type)
{
    for (Inst i : with(type))
    {
        instance_destroy(i, false);
    }
}

// Each case replaces the gate and the flower count, then reads single pixels. The slots are told
// apart by comparing with colours sampled once from the two flower sprites.
TEST(HudCompass, TheDialRisesOverARowOfFlowerSlotsThatFillWithNightFlowers)
{
    struct Case
    {
        double keys;  // the gate's key_numb; negative: the room has no gate
        double flowers;
        const char* slots;  // by slot from the left: + collected, - missing
    };
    // Five flowers for two keys still fill just two slots. A gate with 0 keys keeps its dial but
    // has no row, and -1 leaves the room without a gate.
    const Case cases[] = {
        {3, 1, "+--"}, {3, 3, "+++"}, {2, 5, "++"}, {1, 0, "-"}, {0, 2, ""}, {-1, 0, ""},
    };
    struct Seen
    {
        std::string slots;
        bool dialHigh = false, dialLow = false;
        bool beyond = false;  // a slot one place past the row
    };
    std::vector<Seen> seen;
    uint32_t on = 0, off = 0, dial = 0, background = 0;
    Value gate;
    const GameResult result = RunCases({
        std::size(cases),
        [&] {
            NewGameGlobals();
            MakePlayer(960, 540);
            MakeCompass();
        },
        [&](Frame& f) {
            background = f.screenPixel(1000, 500);
            on = SpriteColour(f, kFlowerOn, 0);
            off = SpriteColour(f, kFlowerOff, 0);
            dial = SpriteColour(f, kDial, 0);
        },
        [&](size_t i) {
            // The gate of the previous case must go first, or two gates with different key counts
            // would stand in the room.
            RemoveAll(obj_nightDoor);
            if (cases[i].keys >= 0)
            {
                gate = instance_create_layer(1500, 540, "Instances_obj", obj_nightDoor);
                of(gate)["key_numb"_v] = cases[i].keys;
            }
            global["nightFlower"_v] = cases[i].flowers;
        },
        [&](size_t i, Frame& f) {
            const Case& c = cases[i];
            // Slots are sampled half a sprite width right and down of their position, which is the
            // middle of a square sprite drawn from its top left corner.
            const int half = sprite_get_width(kFlowerOn).toInt() / 2;
            // Both 0 and -1 give no slots, so the loop below does not run and the string stays
            // empty.
            const int count = c.keys > 0 ? static_cast<int>(c.keys) : 0;
            // The row is centred on the compass's x.
            const double start = kCompassX - 40 * (count - 1) / 2.0;
            Seen s;
            for (int k = 0; k < count; ++k)
            {
                const uint32_t p = f.screenPixel(static_cast<int>(start + 40 * k) + half,
                                                 static_cast<int>(kCompassY + 40) + half);
                // A pixel of neither colour becomes a question mark, which no expected string
                // contains, so a misplaced slot fails the comparison.
                s.slots += p == on ? "+" : p == off ? "-" : "?";
            }
            // One place past the last slot, 1840 for 3 keys. A row drawn one slot too long shows a
            // flower colour here.
            const uint32_t past = f.screenPixel(static_cast<int>(start + 40 * count) + half,
                                                static_cast<int>(kCompassY + 40) + half);
            s.beyond = past == on || past == off;
            // The dial at alpha 0.7, away from its needle: 40 up while the row shows.
            const auto isDial = [&](uint32_t p) {
                for (int ch = 0; ch < 3; ++ch)
                {
                    if (std::abs(Channel(p, ch) - 0.7 * Channel(dial, ch)) > 3)
                    {
                        return false;
                    }
                }
                return true;
            };
            const int w = sprite_get_width(kDial).toInt();
            // This point is at y 896, above the top of a dial at its low place (928), so only the
            // raised dial can cover it.
            s.dialHigh = isDial(f.screenPixel(static_cast<int>(kCompassX) + w - 8,
                                              static_cast<int>(kCompassY - 40) + 8));
            // This point is 8 pixels above the bottom of the low dial, taken as square. The raised
            // dial ends 40 pixels higher and does not reach it.
            s.dialLow = isDial(f.screenPixel(static_cast<int>(kCompassX) + w - 8,
                                             static_cast<int>(kCompassY) + w - 8));
            seen.push_back(s);
        },
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message()
                     << "key_numb " << c.keys << ", " << c.flowers << " flowers");
        const bool row = c.keys > 0;
        EXPECT_EQ(seen[i].slots, c.slots);
        EXPECT_FALSE(seen[i].beyond);
        EXPECT_EQ(seen[i].dialHigh, row);
        // Without a gate there is no dial at all.
        EXPECT_EQ(seen[i].dialLow, c.keys >= 0 && !row);
    }
}

// Three gates lie to the right of, above and left of the player, and each case names a pixel that
// the needle covers in that direction alone.
TEST(HudCompass, TheNeedlePointsFromThePlayerToTheGate)
{
    struct Case
    {
        double gateX, gateY;
        int x, y;  // a point on the needle, 10 above the dial's place
    };
    // The player at (960, 540); the needle turns about the compass's point.
    const Case cases[] = {
        {1500, 540, static_cast<int>(kCompassX) + 32, static_cast<int>(kCompassY) - 6},
        {960, 100, static_cast<int>(kCompassX) + 4, static_cast<int>(kCompassY) - 10 - 32},
        {300, 540, static_cast<int>(kCompassX) - 32, static_cast<int>(kCompassY) - 10 - 4},
    };
    // One row per gate and one column per sample point, so a needle pointing the wrong way shows
    // up as well as a missing one.
    std::vector<std::vector<bool>> seen;
    uint32_t needle = 0;
    const GameResult result = RunCases({
        std::size(cases),
        [&] {
            NewGameGlobals();
            MakePlayer(960, 540);
            MakeCompass();
        },
        [&](Frame& f) { needle = SpriteColour(f, kNeedle, 0); },
        [&](size_t i) {
            RemoveAll(obj_nightDoor);
            const Value gate = instance_create_layer(cases[i].gateX, cases[i].gateY,
                                                     "Instances_obj", obj_nightDoor);
            // Without keys there is no flower row, so the dial and its needle stay at the low
            // place that the sample points are measured from.
            of(gate)["key_numb"_v] = 0;
        },
        [&](size_t, Frame& f) {
            std::vector<bool> on;
            // The points of all cases are read in each frame, not just the current one's.
            for (const Case& c : cases)
            {
                on.push_back(f.screenPixel(c.x, c.y) == needle);
            }
            seen.push_back(on);
        },
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(testing::Message() << "gate at " << cases[i].gateX << ", " << cases[i].gateY);
        for (size_t k = 0; k < std::size(cases); ++k)
        {
            // The needle's colour is expected on the diagonal only: gate i lights point i and
            // leaves the other two dark.
            EXPECT_EQ(seen[i][k], i == k) << k;
        }
    }
}

// The camera is pinned to the room's middle and a single tracker is moved around it. The marker's
// place is read from pixels just inside and just outside its edges.
TEST(HudCompass, MarkersAreProjectedThroughTheCameraHeldInsideTheScreenAndShrinkWithDistance)
{
    // A room of 8000 x 4000: markers nearer than (8000 + 4000) / 4 = 3000 to the view centre
    // are opaque, full size up to 1600 and 1600 / distance beyond, never under 0.7.
    struct Case
    {
        double dx, dy, zoom;  // the tracker from the view centre (4000, 2000)
        int gx, gy;           // where the marker stands on the screen
        double scale;
        bool opaque;
    };
    // At zoom 2 a tracker 2000 to the right would land at 960 + 2000 / 2 = 1960 and is held at
    // 1920 - 40 = 1880, with scale 1600 / 2000 = 0.8. At distance 2500 the scale would be 0.64 and
    // is raised to 0.7. Only 3500 lies beyond 3000 and fades.
    const Case cases[] = {
        {0, 0, 1, 960, 540, 1, true},       {300, -200, 1, 1260, 340, 1, true},
        {2000, 0, 2, 1880, 540, 0.8, true}, {-1200, -1600, 2, 360, 40, 0.8, true},
        {0, 2500, 1, 960, 1040, 0.7, true}, {-3500, 0, 1, 40, 540, 0.7, false},
    };
    // The first flag is a pixel inside the marker's top left corner; left and above lie just
    // outside it. The two edge flags bracket the right side and so measure the scaled width.
    struct Seen
    {
        bool at = false, left = false, above = false, edgeIn = false, edgeOut = false;
        uint32_t icon = 0;
    };
    std::vector<Seen> seen;
    uint32_t background = 0, icon = 0;
    Value camera;
    // The run is made here and handed to RunCases because the room has to be set on it before the
    // game starts.
    GameRun run;
    wadgen::GameRoom room;
    room.name = "room_test";
    room.width = 8000;
    room.height = 4000;
    run.room(room);
    const GameResult result = RunCases(
        {
            std::size(cases),
            [&] {
                NewGameGlobals();
                MakePlayer(4000, 2000);
                MakeCompass();
                camera = instance_create_layer(4000, 2000, "Instances_obj", obj_camera_manager);
                // The gate still needs flowers: night buttons are objectives.
                const Value gate = instance_create_layer(100, 100, "Instances_obj", obj_nightDoor);
                of(gate)["key_numb"_v] = 3;
            },
            [&](Frame& f) {
                background = f.screenPixel(1000, 500);
                icon = SpriteColour(f, kNightButtonIcon, 0);
            },
            [&](size_t i) {
                const Case& c = cases[i];
                // Just one tracker may exist at a time, or a marker left from the previous case
                // could cover the pixels that must be empty.
                RemoveAll(obj_nightButton_marker_tracker);
                instance_create_layer(4000 + c.dx, 2000 + c.dy, "Instances_obj",
                                      obj_nightButton_marker_tracker);
                // The position and its target get the same value, as do the zoom and its target
                // below, so the camera has no distance left to travel and the view centre is
                // exactly (4000, 2000).
                for (Var v : {"x"_v, "target_x"_v})
                {
                    of(camera)[v] = 4000;
                }
                for (Var v : {"y"_v, "target_y"_v})
                {
                    of(camera)[v] = 2000;
                }
                of(camera)["zoom"_v] = c.zoom;
                of(camera)["target_zoom"_v] = c.zoom;
            },
            [&](size_t i, Frame& f) {
                const Case& c = cases[i];
                // The scaled width is cut to whole pixels; the samples 3 pixels to either side of
                // the edge leave room for that rounding.
                const int width =
                    static_cast<int>(sprite_get_width(kMarkerFrame).toInt() * c.scale);
                Seen s;
                s.at = f.screenPixel(c.gx + 2, c.gy + 2) != background;
                s.left = f.screenPixel(c.gx - 3, c.gy + 10) != background;
                s.above = f.screenPixel(c.gx + 10, c.gy - 3) != background;
                // Where the right edge would come within 3 pixels of the screen's end or pass it,
                // no pixel is read: this flag counts as met and the outer one as clear. The width
                // is not tested in such a case.
                s.edgeIn = c.gx + width + 3 >= 1920 ||
                           f.screenPixel(c.gx + width - 3, c.gy + 2) != background;
                s.edgeOut = c.gx + width + 3 < 1920 &&
                            f.screenPixel(c.gx + width + 3, c.gy + 2) != background;
                s.icon = f.screenPixel(c.gx + 10, c.gy + 10);
                seen.push_back(s);
            },
        },
        run);
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << " at zoom " << c.zoom);
        EXPECT_TRUE(s.at);
        EXPECT_FALSE(s.left);
        EXPECT_FALSE(s.above);
        EXPECT_TRUE(s.edgeIn);
        // Compares the icon's exact colour, so any blending with the backdrop makes them differ.
        // That is how the faded marker is recognised.
        EXPECT_FALSE(s.edgeOut);
        // An opaque marker shows its icon as it is; a far one at alpha 0.5.
        EXPECT_EQ(s.icon == icon, c.opaque);
    }
}

// Both trackers exist throughout, so whether a marker shows depends only on the other objects in
// the room and on the flower count.
TEST(HudCompass, EachMarkerFamilyShowsWhileItsRoomAsksForIt)
{
    struct Case
    {
        const char* name;
        bool gate;  // a gate needing 3 flowers
        double flowers;
        bool ironDoor, treeWall, toggleFlower, camera, player;
        bool nightMarker, bloodMarker, dial;
    };
    // A gate with all its flowers hides the night marker unless an iron door is there too, and an
    // iron door without a gate does not show it. Without a camera the markers go but the dial
    // stays; without a player the dial goes as well.
    const Case cases[] = {
        {"gate needs flowers", true, 1, false, false, false, true, true, true, false, true},
        {"gate has its flowers", true, 3, false, false, false, true, true, false, false, true},
        {"flowers and an iron door", true, 3, true, false, false, true, true, true, false, true},
        {"iron door without gate", false, 0, true, false, false, true, true, false, false, false},
        {"tree wall", false, 0, false, true, false, true, true, false, true, false},
        {"toggle flower", false, 0, false, false, true, true, true, false, true, false},
        {"no camera", true, 1, false, true, false, false, true, false, false, true},
        {"no player", true, 1, false, true, false, true, false, false, false, false},
    };
    struct Seen
    {
        bool night = false, blood = false, dial = false;
    };
    std::vector<Seen> seen;
    uint32_t background = 0;
    const GameResult result = RunCases({
        std::size(cases),
        [&] {
            // No player or camera is made here, because each case decides whether they exist.
            NewGameGlobals();
            MakeCompass();
            // A night button up and to the left of the view centre, clear of the player and of
            // the light column an opening gate raises over the player; a blood-flower target 600
            // to its right.
            instance_create_layer(660, 300, "Instances_obj", obj_nightButton_marker_tracker);
            instance_create_layer(1260, 300, "Instances_obj", obj_bloodFlower_marker_tracker);
        },
        [&](Frame& f) { background = f.screenPixel(1000, 500); },
        [&](size_t i) {
            const Case& c = cases[i];
            // Everything a case can switch on is removed first, so its flags alone describe the
            // room.
            for (Obj type : {obj_nightDoor, obj_iron_door, obj_treeWall_1_h, obj_toggleFlower,
                             obj_camera_manager, obj_player})
            {
                RemoveAll(type);
            }
            global["nightFlower"_v] = c.flowers;
            if (c.gate)
            {
                const Value gate = instance_create_layer(1500, 540, "Instances_obj", obj_nightDoor);
                of(gate)["key_numb"_v] = 3;
            }
            const std::pair<bool, Obj> others[] = {
                {c.ironDoor, obj_iron_door},
                {c.treeWall, obj_treeWall_1_h},
                {c.toggleFlower, obj_toggleFlower},
            };
            for (const auto& [wanted, type] : others)
            {
                if (wanted)
                {
                    instance_create_layer(100, 100, "Instances_obj", type);
                }
            }
            if (c.camera)
            {
                instance_create_layer(960, 540, "Instances_obj", obj_camera_manager);
            }
            if (c.player)
            {
                MakePlayer(960, 540);
            }
        },
        [&](size_t, Frame& f) {
            Seen s;
            // With the camera at (960, 540) the view matches the room's coordinates, so the
            // trackers at (660, 300) and (1260, 300) have their markers there. The samples lie 2
            // pixels inside the corner.
            s.night = f.screenPixel(662, 302) != background;
            s.blood = f.screenPixel(1262, 302) != background;
            // A point at the top of the raised dial is enough here, since each gate in these cases
            // asks for 3 flowers and so has a row that lifts the dial.
            s.dial = f.screenPixel(static_cast<int>(kCompassX) + 56,
                                   static_cast<int>(kCompassY) - 40 + 8) != background;
            seen.push_back(s);
        },
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(seen[i].night, cases[i].nightMarker);
        EXPECT_EQ(seen[i].blood, cases[i].bloodMarker);
        EXPECT_EQ(seen[i].dial, cases[i].dial);
    }
}

// Green pixels (the debug lines) in the top-left corner, in the rows of a line about y.
int GreenPixels(Frame& f, int y)
{
    int count = 0;
    for (int py = y - 12; py <= y + 12; ++py)
    {
        for (int px = 50; px < 400; px += 1)
        {
            const uint32_t p = f.screenPixel(px, py);
            // The comparison adds 1 or 0. The other two channels must be weak, so white or grey
            // pixels do not count as debug text.
            count += Channel(p, 1) > 128 && Channel(p, 0) < 64 && Channel(p, 2) < 64;
        }
    }
    return count;
}

TEST(HudCompass, TheDebugLinesShowWhileTheSwitchIsOnEvenWithADialogueOpen)
{
    struct Case
    {
        // A script value and not a bool, because the switch may also hold a number: 1 has to count
        // as on and 0 as off.
        Value debug;
        bool dialogue;
        bool shown;
    };
    // The cases with a dialogue come last, because nothing in this test closes the box once it is
    // open.
    const Case cases[] = {
        {false, false, false}, {true, false, true}, {1, false, true},
        {true, true, true},    {0, true, false},
    };
    std::vector<std::vector<int>> seen;
    Value box;
    const GameResult result = RunCases({
        std::size(cases),
        [&] {
            NewGameGlobals();
            MakeCompass();
        },
        nullptr,
        [&](size_t i) {
            global["debugMode"_v] = cases[i].debug;
            if (cases[i].dialogue && !instance_exists(obj_gui_textBox).truthy())
            {
                box = instance_create_layer(0, 0, "Instances_gui", obj_gui_textBox);
            }
        },
        [&](size_t, Frame& f) {
            // The rows read are 38 to 62, 68 to 92 and 98 to 122, one band for each of the three
            // lines.
            seen.push_back({GreenPixels(f, 50), GreenPixels(f, 80), GreenPixels(f, 110)});
        },
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(testing::Message() << "debugMode " << cases[i].debug.text()
                                        << (cases[i].dialogue ? " with a dialogue" : ""));
        for (size_t line = 0; line < 3; ++line)
        {
            // Each line is checked by itself, so one missing line cannot hide behind the others.
            EXPECT_EQ(seen[i][line] > 0, cases[i].shown) << "line " << line;
        }
    }
}

// Frames 1 to 5 check the counting and frames 5 to 8 the display. Frame 5 serves both: its count
// is stored before the play time is overwritten.
TEST(HudCompass, ThePlayTimeCountsEachStepOfACompassAndShowsInWholeMinutes)
{
    // The play time after each frame's steps, with a compass in frames 1 to 3 only.
    std::vector<double> counted;
    // The minutes line's green pixels, row by row, for 3599, 3600 and 7199 steps.
    std::vector<std::vector<int>> minutes;
    GameRun run;
    run.frames(8);
    run.at(
        1,
        [&](Frame&) {
            NewGameGlobals();
            // Set before the first step, so the compass counts frame 1 and the first value read is
            // 11.
            global["playTime"_v] = 10;
            MakeCompass();
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        // Has to come before the changes below, which would otherwise replace the counted value.
        counted.push_back(global["playTime"_v].get().real());
        if (f.number() == 3)
        {
            // Frame 3 has already been counted, so the time stays at 13 in frames 4 and 5.
            RemoveAll(obj_gui_compass);
        }
        if (f.number() >= 5)
        {
            if (f.number() == 5)
            {
                // Made after the step of frame 5 has been read, so the new compass does not
                // disturb the fifth count.
                MakeCompass();
                global["debugMode"_v] = true;
            }
            const double steps[] = {3599, 3600, 7199, 7200};
            // Written after the frame's count, so the drawing that follows in the same frame shows
            // this very number. Frame 5 takes the first entry and frame 8 the last.
            global["playTime"_v] = steps[f.number() - 5];
        }
    });
    run.every(
        [&](Frame& f) {
            if (f.number() < 5)
            {
                return;
            }
            std::vector<int> rows;
            // The same rows as the debug line about y 80. The count of lit pixels in each row
            // serves as a fingerprint of the text, so the digits need not be read.
            for (int y = 68; y <= 92; ++y)
            {
                int count = 0;
                for (int x = 50; x < 400; ++x)
                {
                    count += Channel(f.screenPixel(x, y), 1) > 128;
                }
                rows.push_back(count);
            }
            minutes.push_back(rows);
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Only the first five values are compared; from frame 6 on the count starts from numbers the
    // test wrote itself.
    EXPECT_EQ(std::vector<double>(counted.begin(), counted.begin() + 5),
              (std::vector<double>{11, 12, 13, 13, 13}));
    // One fingerprint for each of the frames 5 to 8. The size must be right before the four are
    // indexed.
    ASSERT_EQ(minutes.size(), 4u);
    // 3599 steps are minute 0, 3600 and 7199 minute 1, 7200 minute 2.
    EXPECT_NE(minutes[0], minutes[1]);
    // Equal pictures show that the minutes are cut and not rounded: 7199 / 3600 is just under 2
    // and still reads as 1.
    EXPECT_EQ(minutes[1], minutes[2]);
    EXPECT_NE(minutes[2], minutes[3]);
}

}  // namespace hud_compass_test
