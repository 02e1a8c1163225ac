// The activation link through the running game: trigger boxes that copy their state into their
// target every step, one-shot boxes, levers and the AND gate that invert their targets, with
// targets named by the room's creation data before the writers' Create.
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace link_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kPlayerX = 960;
constexpr double kPlayerY = 900;

// The instance whose creation code runs.
Inst Me()
{
    return Inst(Context::self());
}

// Gives the instance being created a mask of w x h pixels from its origin.
void Mask(double w, double h)
{
    Me()["mask_index"_v] = frameworktest::kBoxSprite;
    Me()["image_xscale"_v] = w / frameworktest::kBoxSize;
    Me()["image_yscale"_v] = h / frameworktest::kBoxSize;
}

// The switchable target standing at (x, 100).
Value Target(double x)
{
    return instance_nearest(x, 100, dummyActivate);
}

// A row of switchable targets at (100, 100), (300, 100) ..., given the states as the first frame
// begins (their Create sets them off).
void PlaceTargets(GameRun& run, std::vector<bool> states)
{
    for (size_t i = 0; i < states.size(); ++i)
    {
        run.place(dummyActivate, 100 + 200 * static_cast<int>(i), 100);
    }
    run.at(
        1,
        [states](Frame&) {
            for (size_t i = 0; i < states.size(); ++i)
            {
                of(Target(100 + 200 * static_cast<double>(i)))["activate"_v] = states[i];
            }
        },
        When::BeginStep);
}

struct LinkCase
{
    const char* what;
    std::vector<bool> before;  // the targets as placed
    // Places the writer (and the player); the targets are placed before or after it.
    std::function<void(GameRun&)> writer;
    bool writerFirst;
    // The frame in which the player steps into the writer (0: never), and leaves (0: never).
    int enter, leave;
    // The targets' states at frames 3, 6 and 9.
    std::vector<std::vector<double>> after;
};

// A one-shot box at the player's feet whose slots hold the given targets (x of a target, or an
// id that names no instance as a negative number).
std::function<void(GameRun&)> OneShot(std::vector<double> slots)
{
    return [slots](GameRun& run) {
        run.place(obj_trigerBox_onece_multi, 0, 0, [slots] {
            Mask(64, 64);
            for (size_t i = 0; i < slots.size(); ++i)
            {
                const Value id = slots[i] < 0 ? Value(-slots[i]) : Target(slots[i]);
                variable_instance_set(Me()["id"_v], "activate_inst_" + std::to_string(i), id);
            }
        });
    };
}

TEST(ActivationLink, WritersSwitchTheTargetsTheRoomNamed)
{
    const LinkCase cases[] = {
        {"a trigger box copies its state while the player stands in it",
         {false},
         [](GameRun& run) {
             run.place(obj_trigerBox, 0, 0, [] {
                 Mask(64, 64);
                 Me()["activate_inst"_v] = Target(100);
             });
         },
         true,
         4,
         7,
         {{0}, {1}, {0}}},
        {"a trigger box overwrites a target that was on",
         {true},
         [](GameRun& run) {
             run.place(obj_trigerBox, 0, 0, [] {
                 Mask(64, 64);
                 Me()["activate_inst"_v] = Target(100);
             });
         },
         true,
         0,
         0,
         {{0}, {0}, {0}}},
        {"a one-shot box inverts each target once",
         {false, true, false},
         OneShot({100, 300}),
         true,
         4,
         7,
         {{0, 1, 0}, {1, 0, 0}, {1, 0, 0}}},
        {"a target placed after the writer is still linked",
         {false},
         OneShot({100}),
         false,
         4,
         0,
         {{0}, {1}, {1}}},
        {"a target named twice is inverted twice",
         {false, false},
         OneShot({100, 100, 300}),
         true,
         4,
         0,
         {{0, 0}, {0, 1}, {0, 1}}},
        {"an id that names no instance links nothing",
         {false},
         OneShot({-123456, 100}),
         true,
         4,
         0,
         {{0}, {1}, {1}}},
    };
    for (const LinkCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameRun run;
        run.atStart([] { itemtest::SetItemGlobals(); });
        if (!c.writerFirst)
        {
            c.writer(run);
        }
        PlaceTargets(run, c.before);
        if (c.writerFirst)
        {
            c.writer(run);
        }
        Value player;
        run.at(
            1, [&](Frame&) { player = playertest::MakePlayer(-500, -500); }, When::BeginStep);
        // The player stands in the writer from the frame `enter` and away from `leave` on.
        if (c.enter > 0)
        {
            run.at(
                c.enter, [&](Frame&) { of(player)["x"_v] = 20, of(player)["y"_v] = 20; },
                When::BeginStep);
        }
        if (c.leave > 0)
        {
            run.at(
                c.leave, [&](Frame&) { of(player)["x"_v] = -500, of(player)["y"_v] = -500; },
                When::BeginStep);
        }
        std::vector<std::vector<double>> seen;
        std::vector<double> alpha;
        for (int frame : {3, 6, 9})
        {
            run.at(frame, [&](Frame&) {
                std::vector<double> states;
                for (size_t i = 0; i < c.before.size(); ++i)
                {
                    states.push_back(
                        of(Target(100 + 200 * static_cast<double>(i)))["activate"_v].get().real());
                }
                seen.push_back(states);
            });
        }
        run.frames(9);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(seen, c.after);
    }
}

// The lever at (1110, 900) has its handle at (1110, 800), the point of the hand of a player at
// (960, 900) with the mouse far to the right. Each press of the get-item key pulls it once: it and
// each target are inverted, sound 82 plays at the effect volume, and its sprite squashes and
// settles mirrored and white while on, unmirrored and dark grey while off.
TEST(ActivationLink, ALeverPulledByItsHandleInvertsItselfAndItsTargets)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals({.sfxVol = 0.5}); });
    run.place(
        obj_light_preset, 300, 100, [] { Me()["activate"_v] = false; }, "Instances_light");
    PlaceTargets(run, {true});
    run.place(obj_lever, 1110, 900, [] {
        Me()["activate_inst_0"_v] = instance_nearest(300, 100, obj_light_preset);
        Me()["activate_inst_1"_v] = Target(100);
    });
    run.at(
        1,
        [](Frame&) {
            instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
            playertest::MakePlayer(kPlayerX, kPlayerY);
        },
        When::BeginStep);
    run.mouse(2, 1900, 800);
    run.key(itemtest::kGetItem, 3, 5);
    run.key(itemtest::kGetItem, 8, 9);
    struct Seen
    {
        double lever, light, target, xscale, yscale, blend;
    };
    std::vector<Seen> seen;
    for (int frame : {2, 6, 7, 10})
    {
        run.at(frame, [&](Frame&) {
            const Value lever = instance_find(obj_lever, 0);
            seen.push_back({of(lever)["activate"_v].get().real(),
                            of(instance_find(obj_light_preset, 0))["activate"_v].get().real(),
                            of(Target(100))["activate"_v].get().real(),
                            of(lever)["image_xscale"_v].get().real(),
                            of(lever)["image_yscale"_v].get().real(),
                            of(lever)["image_blend"_v].get().real()});
        });
    }
    double pullGain = 0;
    run.at(10, [&](Frame&) { pullGain = audio_sound_get_gain(82).real(); });
    run.frames(10);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), 4u);
    // Before: off, dark grey, at rest.
    EXPECT_EQ(seen[0].lever, 0);
    EXPECT_EQ(seen[0].light, 0);
    EXPECT_EQ(seen[0].target, 1);
    EXPECT_EQ(seen[0].blend, 4210752);
    EXPECT_DOUBLE_EQ(seen[0].xscale, 1);
    // One pull for a key held two frames: on, the targets inverted, mirrored and settling.
    for (const Seen& s : {seen[1], seen[2]})
    {
        EXPECT_EQ(s.lever, 1);
        EXPECT_EQ(s.light, 1);
        EXPECT_EQ(s.target, 0);
        EXPECT_EQ(s.blend, 16777215);
        EXPECT_GT(s.xscale, -1);
        EXPECT_LT(s.xscale, -0.5);
        EXPECT_GT(s.yscale, 1);
        EXPECT_LT(s.yscale, 1.5);
    }
    EXPECT_LT(seen[2].xscale, seen[1].xscale) << "settling an eighth of the gap per step";
    // The second pull: everything as before the first.
    EXPECT_EQ(seen[3].lever, 0);
    EXPECT_EQ(seen[3].light, 0);
    EXPECT_EQ(seen[3].target, 1);
    EXPECT_EQ(seen[3].blend, 4210752);
    EXPECT_GT(seen[3].xscale, 0.5);
    EXPECT_LT(seen[3].xscale, 1);
    int pulls = 0;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        pulls += s.sound == 82 ? 1 : 0;
    }
    EXPECT_EQ(pulls, 2);
    EXPECT_DOUBLE_EQ(pullGain, 0.5) << "the sound's gain is the effect volume";
}

struct GateCase
{
    const char* what;
    std::vector<double> inputs;  // the signs' states from frame 3 on (none: no inputs)
    bool outputBefore;
    double outputAt2, outputAt4;  // the output at frames 2 and 4
    // From frame 5 the first sign is off: the output at frame 6.
    double outputAt6;
};

TEST(ActivationLink, TheAndGateFlipsItsOutputWhenItsResultChanges)
{
    const GateCase cases[] = {
        {"three inputs all on, then one off", {1, 1, 1}, false, 0, 1, 0},
        {"an input holding 2 counts as off", {1, 1, 2}, false, 0, 0, 0},
        {"an output that starts on combines by exclusive or", {1, 1, 1}, true, 1, 0, 1},
        {"no inputs: on in its first step, one flip", {}, false, 1, 1, 1},
        {"no inputs and an output that starts on", {}, true, 0, 0, 0},
    };
    for (const GateCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameRun run;
        run.atStart([] { itemtest::SetItemGlobals(); });
        for (size_t i = 0; i < c.inputs.size(); ++i)
        {
            run.place(obj_toggleSign, 100 + 200 * static_cast<int>(i), 500);
        }
        run.place(obj_toggleSign_controller, 0, 0, [n = c.inputs.size()] {
            for (size_t i = 0; i < n; ++i)
            {
                variable_instance_set(
                    Me()["id"_v], "input_inst_" + std::to_string(i),
                    instance_nearest(100 + 200 * static_cast<double>(i), 500, obj_toggleSign));
            }
            Me()["activate_inst"_v] = Target(100);
        });
        PlaceTargets(run, {c.outputBefore});
        const auto signs = [](size_t n, auto set) {
            for (size_t i = 0; i < n; ++i)
            {
                set(i, instance_nearest(100 + 200 * static_cast<double>(i), 500, obj_toggleSign));
            }
        };
        run.at(
            3,
            [&](Frame&) {
                signs(c.inputs.size(),
                      [&](size_t i, const Value& s) { of(s)["activate"_v] = c.inputs[i]; });
            },
            When::BeginStep);
        run.at(
            5,
            [&](Frame&) {
                signs(std::min<size_t>(1, c.inputs.size()),
                      [](size_t, const Value& s) { of(s)["activate"_v] = false; });
            },
            When::BeginStep);
        std::vector<double> seen;
        std::vector<double> frames;
        for (int frame : {2, 4, 6})
        {
            run.at(frame, [&](Frame&) {
                seen.push_back(of(Target(100))["activate"_v].get().real());
                signs(c.inputs.size(), [&](size_t, const Value& s) {
                    frames.push_back(of(s)["image_index"_v].get().real());
                });
            });
        }
        run.frames(6);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(seen, (std::vector<double>{c.outputAt2, c.outputAt4, c.outputAt6}));
        // The signs show frame 1 exactly while on.
        std::vector<double> shown;
        for (int at = 0; at < 3; ++at)
        {
            for (size_t i = 0; i < c.inputs.size(); ++i)
            {
                const double state = at == 0 ? 0 : (at == 2 && i == 0 ? 0 : c.inputs[i]);
                shown.push_back(state == 1 ? 1 : (state == 0 ? 0 : 1));
            }
        }
        EXPECT_EQ(frames, shown);
    }
}

// A body steps on a floor button in frame 3 and off in frame 6, and a key dropped on it in frame 8
// stays: each press and each release inverts the target, so a full press and release leaves it as
// it was; a press plays sound 129 and a release sound 74.
TEST(ActivationLink, AFloorButtonInvertsItsTargetsOnPressAndOnRelease)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    PlaceTargets(run, {false});
    run.place(obj_floorButton, 600, 500, [] { Me()["activate_inst_0"_v] = Target(100); });
    Value body;
    run.at(
        3, [&](Frame&) { body = frameworktest::MakeBox(obj_char, 610, 510); }, When::BeginStep);
    run.at(
        6, [&](Frame&) { instance_destroy(body, false); }, When::BeginStep);
    run.at(
        8, [](Frame&) { itemtest::MakeItem(obj_item_key, 630, 530); }, When::BeginStep);
    std::vector<double> target, button, frame;
    for (int f : {2, 4, 5, 7, 9, 10})
    {
        run.at(f, [&](Frame&) {
            const Value b = instance_find(obj_floorButton, 0);
            target.push_back(of(Target(100))["activate"_v].get().real());
            button.push_back(of(b)["activate"_v].get().real());
            frame.push_back(of(b)["image_index"_v].get().real());
        });
    }
    run.frames(10);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(target, (std::vector<double>{0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(button, (std::vector<double>{0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(frame, button);
    std::vector<int32_t> sounds;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        if (s.sound == 129 || s.sound == 74)
        {
            sounds.push_back(s.sound);
        }
    }
    EXPECT_EQ(sounds, (std::vector<int32_t>{129, 74, 129}));
}

}  // namespace link_test
