// The effect base through the running game: the step in which a burst or a stopped stream ends,
// the step that stops a stream, the lists of pt_N and em_N and their pairing, presets declared
// as data, and that an ended effect leaves no particle system, part type or list behind.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"
#include "game/framework/sc_particle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace effect_base_test
{

using namespace game;
using frameworktest::CallAs;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kEffectX = 400;
constexpr double kEffectY = 300;

Value MakeEffect(double x = kEffectX, double y = kEffectY)
{
    return instance_create_layer(x, y, "Instances_effect", obj_effect_parent);
}

bool Exists(const Value& id)
{
    return instance_exists(id).truthy();
}

template <FixedString S, class... A>
Value Builtin(const A&... a)
{
    return call(BuiltinFn<S>(), a...);
}

int ParticleCount(const Value& system)
{
    return Builtin<"part_particles_count">(system).toInt();
}

// The preset applied to an effect, with the effect as self (its base Create has run).
void Apply(const Value& effect, const EffectPreset& preset)
{
    for ([[maybe_unused]] Inst e : with(effect))
    {
        EffectPresetApply(preset);
    }
}

// The values of a list, as text separated by spaces.
std::string ListText(const Value& list)
{
    std::string text;
    const int size = ds_list_size(list).toInt();
    for (int i = 0; i < size; ++i)
    {
        text += (i > 0 ? " " : "") + ds_list_find_value(list, i).text();
    }
    return text;
}

// A streaming preset of two long-lived types and two emitters, 2 and 3 particles per step.
constexpr PartType kStreamTypes[] = {
    PartType(0).shape(1).life(1000, 1000),
    PartType(1).shape(2).life(1000, 1000),
};
constexpr PartEmitter kStreamEmitters[] = {
    PartEmitter(0).region(-8, 8, -8, 8).stream(0, 2),
    PartEmitter(1).stream(1, 3),
};
constexpr EffectPreset kStream = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kStreamTypes)
                                     .emitters(kStreamEmitters)
                                     .streaming()
                                     .timer(36)
                                     .listCount(2);

TEST(EffectBase, CreateSetsTheLifetimeFieldsAndAFreshSystem)
{
    std::vector<std::string> seen;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            const Value a = MakeEffect();
            const Value b = MakeEffect();
            for (const Value& e : {a, b})
            {
                seen.push_back(of(e)["destroy_activate"_v].get().text() + " " +
                               of(e)["destroy_timer"_v].get().text() + " " +
                               of(e)["stream_mode"_v].get().text() + " " +
                               part_system_exists(of(e)["effect_part_system"_v]).text());
            }
            seen.push_back(std::to_string(of(a)["effect_part_system"_v].get() !=
                                          of(b)["effect_part_system"_v].get()));
            // The creation helper returns the new instance, on its layer at its place.
            const Value made = CallAs(a, "custom_part_inst_create"_v, 120, 130, "Instances_light",
                                      obj_effect_parent);
            seen.push_back(
                of(made)["object_index"_v].get().text() + " " + of(made)["x"_v].get().text() + " " +
                of(made)["y"_v].get().text() + " " +
                std::to_string(of(made)["layer"_v].get() == layer_get_id("Instances_light")));
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{"0 60 0 1", "0 60 0 1", "1", "227 120 130 1"}));
}

TEST(EffectBase, ABurstEndsInTheStepItsTimerNames)
{
    struct Case
    {
        const char* name;
        std::optional<double> timer;  // none: the base's own
        bool activate;                // destroy_activate set at the start (changes nothing)
        int endsIn;                   // the Step (frame) in which the effect is destroyed
    };
    const Case cases[] = {
        {"the base's 60", std::nullopt, false, 60},
        {"1", 1, false, 1},
        {"0", 0, false, 1},
        {"below 0", -5, false, 1},
        {"3", 3, false, 3},
        {"180", 180, false, 180},
        {"within the tolerance of 1", 1.000005, false, 1},
        {"beyond the tolerance of 1", 1.0001, false, 2},
        {"2.5", 2.5, false, 3},
        {"destroy_activate on a burst", 10, true, 10},
    };
    std::vector<Value> effects;
    std::vector<int> endedIn(std::size(cases), 0);
    GameRun run;
    run.frames(182);
    run.at(
        1,
        [&](Frame&) {
            for (const Case& c : cases)
            {
                const Value e = MakeEffect();
                if (c.timer)
                {
                    of(e)["destroy_timer"_v] = *c.timer;
                }
                if (c.activate)
                {
                    of(e)["destroy_activate"_v] = true;
                }
                effects.push_back(e);
            }
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < effects.size(); ++i)
        {
            if (endedIn[i] == 0 && !Exists(effects[i]))
            {
                endedIn[i] = f.number();
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(endedIn[i], cases[i].endsIn);
    }
}

TEST(EffectBase, AStreamRunsUntilAskedThenStopsInThatStepAndCountsDown)
{
    // A stream asked to end at the start of frame 31 with destroy_timer 36: its streams stop in
    // Step 31 (the timer does not move then) and it is destroyed in Step 67. An owner that sets
    // stream_mode false itself skips the stop: the emitters keep streaming while it counts down.
    struct Case
    {
        const char* name;
        bool direct;  // stream_mode set false instead of destroy_activate true
        int endsIn;
        bool streamsAfter;
    };
    const Case cases[] = {
        {"destroy_activate", false, 67, false},
        {"stream_mode false by the owner", true, 66, true},
    };
    constexpr int kAsk = 31;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value effect;
        Value system;
        std::vector<int> counts(70, -1);
        std::string atAsk;
        int endedIn = 0;
        GameRun run;
        run.frames(69);
        run.at(
            1,
            [&](Frame&) {
                effect = MakeEffect();
                Apply(effect, kStream);
                system = of(effect)["effect_part_system"_v];
            },
            When::BeginStep);
        run.at(
            kAsk,
            [&](Frame&) {
                if (c.direct)
                {
                    of(effect)["stream_mode"_v] = false;
                }
                else
                {
                    of(effect)["destroy_activate"_v] = true;
                }
            },
            When::BeginStep);
        run.at(kAsk, [&](Frame&) {
            atAsk = of(effect)["stream_mode"_v].get().text() + " " +
                    of(effect)["destroy_timer"_v].get().text();
        });
        run.every([&](Frame& f) {
            if (Exists(effect))
            {
                counts[static_cast<size_t>(f.number())] = ParticleCount(system);
            }
            else if (endedIn == 0)
            {
                endedIn = f.number();
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        // Five particles a step while it streams.
        EXPECT_EQ(counts[kAsk - 1] - counts[kAsk - 2], 5);
        EXPECT_EQ(counts[kAsk] - counts[kAsk - 1], 5);
        EXPECT_EQ(atAsk, c.direct ? "0 35" : "0 36");
        EXPECT_EQ(counts[kAsk + 2] - counts[kAsk + 1], c.streamsAfter ? 5 : 0);
        EXPECT_EQ(endedIn, c.endsIn);
    }
}

TEST(EffectBase, ListAutoCollectsTheNumbersItFindsInOrder)
{
    // Each pt_N holds 100 + N and each em_N 200 + N, so the lists show which were collected.
    struct Case
    {
        const char* name;
        std::vector<int> types, emitters;
        double count;
        const char* typeList;
        const char* emitterList;
    };
    const Case cases[] = {
        {"four types, three emitters",
         {0, 1, 2, 3},
         {0, 1, 2},
         4,
         "100 101 102 103",
         "200 201 202"},
        {"a gap moves pt_2 up to position 1", {0, 2}, {0, 1}, 3, "100 102", "200 201"},
        {"five and four",
         {0, 1, 2, 3, 4},
         {0, 1, 2, 3},
         5,
         "100 101 102 103 104",
         "200 201 202 203"},
        {"numbers from the count on are not collected",
         {0, 1, 2, 3},
         {0, 1, 2},
         2,
         "100 101",
         "200 201"},
        {"the count is truncated", {0, 1, 2}, {0, 1, 2}, 2.9, "100 101", "200 201"},
        {"a count of 0", {0, 1}, {0}, 0, "", ""},
        {"a count below 0", {0, 1}, {0}, -3, "", ""},
        {"only pt_1 and em_1", {1}, {1}, 8, "101", "201"},
    };
    std::vector<std::string> seen;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            for (const Case& c : cases)
            {
                const Value e = MakeEffect();
                for (const int n : c.types)
                {
                    variable_instance_set(e, "pt_" + std::to_string(n), 100 + n);
                }
                for (const int n : c.emitters)
                {
                    variable_instance_set(e, "em_" + std::to_string(n), 200 + n);
                }
                const Value r = CallAs(e, "custom_part_list_auto"_v, c.count);
                seen.push_back(ListText(of(e)["part_type_list"_v]) + "|" +
                               ListText(of(e)["part_emitter_list"_v]) + "|" +
                               std::to_string(r.isUndefined()));
                instance_destroy(e);
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(seen[i], std::string(cases[i].typeList) + "|" + cases[i].emitterList + "|1");
    }
}

TEST(EffectBase, TheStopPairsEachEmitterWithTheTypeAtItsListPosition)
{
    // pt_0 and pt_2 (no pt_1) and the emitters em_0 and em_1: em_1 is stopped with pt_2. Every
    // stream ends at the stop, and no emitter is left without a type.
    static constexpr PartType types[] = {PartType(0).life(1000, 1000),
                                         PartType(2).life(1000, 1000)};
    static constexpr PartEmitter emitters[] = {PartEmitter(0).stream(0, 1),
                                               PartEmitter(1).stream(2, 4)};
    static constexpr EffectPreset preset =
        EffectPreset().types(types).emitters(emitters).streaming().timer(10).listCount(3);
    Value effect;
    Value system;
    std::vector<int> counts(8, -1);
    std::string lists;
    GameRun run;
    run.frames(6);
    run.at(
        1,
        [&](Frame&) {
            effect = MakeEffect();
            Apply(effect, preset);
            system = of(effect)["effect_part_system"_v];
            lists = ListText(of(effect)["part_type_list"_v]) + "|" +
                    ListText(of(effect)["part_emitter_list"_v]);
            EXPECT_EQ(lists, of(effect)["pt_0"_v].get().text() + " " +
                                 of(effect)["pt_2"_v].get().text() + "|" +
                                 of(effect)["em_0"_v].get().text() + " " +
                                 of(effect)["em_1"_v].get().text());
        },
        When::BeginStep);
    run.at(
        3, [&](Frame&) { of(effect)["destroy_activate"_v] = true; }, When::BeginStep);
    run.every([&](Frame& f) { counts[static_cast<size_t>(f.number())] = ParticleCount(system); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(counts[2] - counts[1], 5);
    EXPECT_EQ(counts[4], counts[3]);
    EXPECT_EQ(counts[5], counts[3]);
}

TEST(EffectBase, APresetDeclaredAsDataSetsUpItsTypesEmittersAndLifetime)
{
    // Two types with a gap in their numbers, emitters created in rising number and declared the
    // highest first, two bursts and a death link.
    static constexpr PartType types[] = {
        PartType(0)
            .shape(1)
            .size(0.2, 0.4, -0.01, 0)
            .colour(255, 0x80FF80, 0xFF0000)
            .alpha(1, 0.5, 0)
            .additive(true)
            .life(30, 30)
            .speed(1, 2, 0, 0)
            .direction(0, 360, 0, 0)
            .gravity(0.1, 270),
        PartType(2).sprite(3, true, true, false).life(10, 20),
    };
    static constexpr PartLink links[] = {{PartLinkKind::Death, 0, 1, 2}};
    static constexpr PartEmitter emitters[] = {
        PartEmitter(1).region(-8, 8, -8, 8).burst(2, 14),
        PartEmitter(0).region(-20, 20, 0, 0).shape(1, 1).burst(0, 6),
    };
    static constexpr EffectPreset preset = EffectPreset()
                                               .layer("Instances_light")
                                               .types(types)
                                               .links(links)
                                               .emitters(emitters)
                                               .timer(40);
    std::vector<std::string> seen;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            const Value e = MakeEffect();
            Apply(e, preset);
            const Value system = of(e)["effect_part_system"_v];
            seen.push_back(part_type_exists(of(e)["pt_0"_v]).text() +
                           part_type_exists(of(e)["pt_2"_v]).text() +
                           std::to_string(variable_instance_exists(e, "pt_1").truthy()));
            // A fresh system hands out emitters 0, 1, ... in the order they are created.
            seen.push_back(of(e)["em_0"_v].get().text() + " " + of(e)["em_1"_v].get().text());
            // The bursts are out before Create ends.
            seen.push_back(std::to_string(ParticleCount(system)));
            seen.push_back(std::to_string(Builtin<"part_system_get_layer">(system) ==
                                          layer_get_id("Instances_light")));
            seen.push_back(of(e)["stream_mode"_v].get().text() + " " +
                           of(e)["destroy_timer"_v].get().text());
            // Without a count of its own the preset collects up to its highest number.
            seen.push_back(std::to_string(ds_list_size(of(e)["part_type_list"_v]).toInt()) + " " +
                           std::to_string(ds_list_size(of(e)["part_emitter_list"_v]).toInt()));
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{"110", "0 1", "20", "1", "0 40", "2 2"}));
}

TEST(EffectBase, RegionsLieAroundThePresetOrAroundTheOrigin)
{
    // One still particle showing the red placeholder box, burst from a region of no size 50 to
    // the right of and 20 below the preset at (400, 300), or of the point (0, 0).
    static constexpr PartType types[] = {PartType(0).sprite(0, false, false, false).life(100, 100)};
    static constexpr PartEmitter emitters[] = {PartEmitter(0).region(50, 50, 20, 20).burst(0, 1)};
    static constexpr EffectPreset around = EffectPreset().types(types).emitters(emitters);
    static constexpr EffectPreset origin = around.atOrigin();
    constexpr uint32_t kRed = 0xFF3C3CE6;
    for (const bool atOrigin : {false, true})
    {
        SCOPED_TRACE(atOrigin);
        uint32_t nearPreset = 0, nearOrigin = 0;
        GameRun run;
        run.at(
            1, [&](Frame&) { Apply(MakeEffect(400, 300), atOrigin ? origin : around); },
            When::BeginStep);
        run.at(
            1,
            [&](Frame& f) {
                // Inside the box whether the sprite is drawn from its corner or its centre.
                nearPreset = f.surfacePixel(453, 323);
                nearOrigin = f.surfacePixel(53, 23);
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(nearPreset == kRed, !atOrigin);
        EXPECT_EQ(nearOrigin == kRed, atOrigin);
    }
}

// What is left of the particle resources and lists: the live systems, part types and lists
// among the first ids, and the id the next system gets.
struct Leftovers
{
    int systems = 0, types = 0, lists = 0;
    double nextSystem = -1;
};

Leftovers CountLeftovers()
{
    Leftovers l;
    for (int i = 0; i < 1000; ++i)
    {
        l.systems += part_system_exists(i).truthy() ? 1 : 0;
        l.types += part_type_exists(i).truthy() ? 1 : 0;
        l.lists += ds_exists(i, 2).truthy() ? 1 : 0;
    }
    const Value next = part_system_create();
    l.nextSystem = next.real();
    part_system_destroy(next);
    return l;
}

TEST(EffectBase, EndedEffectsLeaveNoSystemTypeOrListBehind)
{
    // A hundred effects of three types and two emitters each, ended in each of the ways an effect
    // ends: destroyed by its owner, by its own timer, with its room; effects that list fewer
    // numbers than they use, and effects that never registered their lists, whose types and
    // systems (with their streams) must go with them as well.
    static constexpr PartType types[] = {PartType(0).life(500, 500), PartType(1), PartType(2)};
    static constexpr PartEmitter emitters[] = {PartEmitter(0).burst(0, 3),
                                               PartEmitter(1).stream(1, 2)};
    static constexpr EffectPreset burst = EffectPreset().types(types).emitters(emitters).timer(1);
    static constexpr EffectPreset shortList = burst.listCount(1);
    enum class End
    {
        Owner,
        Timer,
        Room,
        ShortList,
        Unlisted,
    };
    constexpr int kCycles = 100;
    for (const End end : {End::Owner, End::Timer, End::Room, End::ShortList, End::Unlisted})
    {
        SCOPED_TRACE(static_cast<int>(end));
        Leftovers before, after;
        int alive = -1;
        GameRun run;
        wadgen::GameRoom second;
        second.name = "room_second";
        run.addRoom(second);
        run.frames(3);
        run.at(
            1,
            [&](Frame&) {
                before = CountLeftovers();
                for (int i = 0; i < kCycles; ++i)
                {
                    const Value e = MakeEffect();
                    if (end == End::Unlisted)
                    {
                        // A stream started without custom_part_list_auto.
                        const Value system = of(e)["effect_part_system"_v];
                        of(e)["pt_0"_v] = part_type_create();
                        of(e)["em_0"_v] = part_emitter_create(system);
                        part_emitter_stream(system, of(e)["em_0"_v], of(e)["pt_0"_v], 1);
                    }
                    else
                    {
                        Apply(e, end == End::ShortList ? shortList : burst);
                    }
                    if (end == End::Room)
                    {
                        of(e)["destroy_timer"_v] = 1000;
                    }
                    if (end == End::Owner || end == End::Unlisted)
                    {
                        instance_destroy(e);
                    }
                }
                if (end == End::Room)
                {
                    room_goto(asset_get_index("room_second"));
                }
            },
            When::BeginStep);
        run.at(3, [&](Frame&) {
            alive = instance_number(obj_effect_parent).toInt();
            after = CountLeftovers();
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(after.systems, before.systems);
        EXPECT_EQ(after.types, before.types);
        EXPECT_EQ(after.lists, before.lists);
        EXPECT_EQ(after.nextSystem, before.nextSystem);
    }
}

}  // namespace effect_base_test
