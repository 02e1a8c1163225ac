// Sight, distance and noise searches through the running game: the sight ray and the walls that
// stop it, the nearest instance within range, which list entry wins, and noise traces with their
// size, their lifetime and the listener's hearing circle.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sight_noise_test
{

using namespace game;
using frameworktest::CallAs;
using frameworktest::MakeBox;
using frameworktest::Num;
using frameworktest::Remove;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Lookers and the things they look for are code-less scenery types: the player's stand-in, an
// item's and the looker's own.
constexpr Obj kLooker = obj_chain_anchor;
constexpr Obj kPlayer = obj_phone;
constexpr Obj kItem = obj_letterJar;
constexpr double kEyeX = 100;
constexpr double kEyeY = 500;

// A thing on the sight ray's line (its 16-pixel box straddles y = kEyeY), or off it.
struct Thing
{
    Obj type;
    double x;
    bool onLine = true;
};

struct Wall
{
    Obj type;
    double x, w;  // a band across the ray, from y 400 to 600
};

struct RayCase
{
    const char* name;
    std::vector<Obj> list;
    std::vector<Thing> things;
    std::vector<Wall> walls;
    double length, direction;
    int found;  // index into things of the instance found, -1 for noone
};

// Where hit stands among things: its index, -1 for noone, -2 for an instance not among them.
int FoundIndex(const Value& hit, const std::vector<Value>& things)
{
    int index = hit == Value(noone) ? -1 : -2;
    for (size_t i = 0; i < things.size(); ++i)
    {
        if (hit == things[i])
        {
            index = static_cast<int>(i);
        }
    }
    return index;
}

void RemoveAll(const std::vector<Value>& instances)
{
    for (const Value& v : instances)
    {
        Remove(v);
    }
}

// The sight ray's cases, each run in the first frame and cleared before the next.
std::vector<int> RunRayCases(const std::vector<RayCase>& cases)
{
    std::vector<int> found;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            for (const RayCase& c : cases)
            {
                const Value looker = MakeBox(kLooker, kEyeX - 8, kEyeY - 8);
                std::vector<Value> things;
                for (const Thing& t : c.things)
                {
                    things.push_back(MakeBox(t.type, t.x, t.onLine ? kEyeY - 8 : kEyeY + 200));
                }
                std::vector<Value> walls;
                for (const Wall& w : c.walls)
                {
                    walls.push_back(MakeBox(w.type, w.x, kEyeY - 100, w.w, 200));
                }
                const Value list = ds_list_create();
                for (const Obj o : c.list)
                {
                    ds_list_add(list, o);
                }
                const Value hit =
                    CallAs(looker, "search_raycast"_v, list, kEyeX, kEyeY, c.length, c.direction);
                found.push_back(FoundIndex(hit, things));
                ds_list_destroy(list);
                Remove(looker);
                RemoveAll(things);
                RemoveAll(walls);
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    return found;
}

void ExpectRayCases(const std::vector<RayCase>& cases)
{
    const std::vector<int> found = RunRayCases(cases);
    ASSERT_EQ(found.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(found[i], cases[i].found);
    }
}

TEST(SightRay, UnbreakableWallsAtTheProbesStopIt)
{
    // One wall band across the ray and the player's stand-in beyond or before it, at distances
    // from the eye. Probes lie every 32 pixels from the eye: 0, 32, 64, ...
    struct Case
    {
        const char* name;
        Obj wall;
        double wallAt, wallWidth, playerAt, length, direction;
        bool seen;
    };
    const Obj unbreakable = obj_wall_unbreakable;
    const Case cases[] = {
        {"a wall between two probes", unbreakable, 40, 8, 500, 1400, 0, true},
        {"a wall over a probe ends the ray", unbreakable, 60, 8, 500, 1400, 0, false},
        {"what lies before it is seen", unbreakable, 60, 8, 20, 1400, 0, true},
        {"obj_wall does not stop it", obj_wall, 60, 8, 500, 1400, 0, true},
        {"obj_wall_breakable does not", obj_wall_breakable, 60, 8, 500, 1400, 0, true},
        {"obj_water_wall does not", obj_water_wall, 60, 8, 500, 1400, 0, true},
        {"obj_height_wall does not", obj_height_wall, 60, 8, 500, 1400, 0, true},
        // 1400 pixels: 43 probes, the last at 1344.
        {"the last probe of 1400 at 1344", unbreakable, 1340, 8, 1370, 1400, 0, false},
        {"no probe at 1376", unbreakable, 1372, 8, 1390, 1400, 0, true},
        {"the ray ends at its length", unbreakable, 1700, 8, 1410, 1400, 0, false},
        {"a looker inside a wall sees nothing", unbreakable, -10, 40, 12, 64, 0, false},
        {"a ray below 32 is not probed", unbreakable, -10, 40, 12, 31, 0, true},
        {"180 looks left", unbreakable, 1700, 8, -60, 100, 180, true},
        {"and not behind", unbreakable, 1700, 8, -60, 100, 0, false},
    };
    std::vector<RayCase> rays;
    for (const Case& c : cases)
    {
        rays.push_back({c.name,
                        {kPlayer},
                        {{kPlayer, kEyeX + c.playerAt}},
                        {{c.wall, kEyeX + c.wallAt, c.wallWidth}},
                        c.length,
                        c.direction,
                        c.seen ? 0 : -1});
    }
    ExpectRayCases(rays);
}

TEST(SightRay, TheLaterListEntryWinsAndTheLookerIsExcluded)
{
    // Things on the ray (or off it) at their x; found: the index of the thing found, -1 none.
    const Thing player{kPlayer, 300};
    const Thing item{kItem, 600};
    const std::vector<Obj> both = {kPlayer, kItem};
    ExpectRayCases({
        {"the item listed after the player", both, {player, item}, {}, 1400, 0, 1},
        {"the player listed after the item", {kItem, kPlayer}, {player, item}, {}, 1400, 0, 0},
        {"an entry with none on the ray", both, {player, {kItem, 600, false}}, {}, 1400, 0, 0},
        {"the looker's type: another of it", {kLooker}, {{kLooker, 400}}, {}, 1400, 0, 0},
        {"the looker alone is not found", {kLooker}, {}, {}, 1400, 0, -1},
        {"an empty list finds nothing", {}, {player}, {}, 1400, 0, -1},
    });
}

TEST(SightRay, CheckedIdHoldsTheLastEntrysTest)
{
    std::vector<std::string> seen;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            const Value looker = MakeBox(kLooker, kEyeX - 8, kEyeY - 8);
            const Value player = MakeBox(kPlayer, 300, kEyeY - 8);
            const Value list = ds_list_create();
            ds_list_add(list, kPlayer);
            ds_list_add(list, kItem);
            const Value hit = CallAs(looker, "search_raycast"_v, list, kEyeX, kEyeY, 1400, 0);
            seen.push_back(std::to_string(hit == player) + " " +
                           std::to_string(of(looker)["__checked_id"_v] == Value(noone)));
            ds_list_destroy(list);
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, std::vector<std::string>{"1 1"});
}

TEST(SightDistance, TheNearestWithinRange)
{
    struct Case
    {
        const char* name;
        std::vector<Value> list;  // object types, or an instance's place in things
        std::vector<Thing> things;
        double range;
        int found;
    };
    // Things lie to the right of the eye at the given distance (their origin on the eye's row).
    const std::vector<Case> cases = {
        {"exactly at the range is found", {kPlayer}, {{kPlayer, 100}}, 100, 0},
        {"just beyond it is not", {kPlayer}, {{kPlayer, 100}}, 99.9, -1},
        {"the nearest of a type", {kPlayer}, {{kPlayer, 80}, {kPlayer, 50}}, 100, 1},
        {"the later entry wins, however far",
         {kPlayer, kItem},
         {{kPlayer, 10}, {kItem, 90}},
         100,
         1},
        {"a later entry out of range does not",
         {kPlayer, kItem},
         {{kPlayer, 10}, {kItem, 150}},
         100,
         0},
        {"an entry with no instance does not", {kPlayer, kItem}, {{kPlayer, 10}}, 100, 0},
        {"an empty list finds nothing", {}, {{kPlayer, 10}}, 100, -1},
    };
    std::vector<int> found;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            for (const Case& c : cases)
            {
                std::vector<Value> things;
                for (const Thing& t : c.things)
                {
                    things.push_back(MakeBox(t.type, kEyeX + t.x, kEyeY));
                }
                const Value looker = MakeBox(kLooker, kEyeX, kEyeY);
                const Value list = ds_list_create();
                for (const Value& entry : c.list)
                {
                    ds_list_add(list, entry);
                }
                const Value hit = CallAs(looker, "search_distance"_v, list, kEyeX, kEyeY, c.range);
                found.push_back(FoundIndex(hit, things));
                ds_list_destroy(list);
                Remove(looker);
                RemoveAll(things);
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(found.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(found[i], cases[i].found);
    }
}

// A list entry that holds an instance id instead of an object type has no nearest instance: the
// search passes it over instead of reading the position of noone.
TEST(SightDistance, AnInstanceIdEntryIsPassedOver)
{
    std::string seen;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            const Value player = MakeBox(kPlayer, kEyeX + 10, kEyeY);
            const Value looker = MakeBox(kLooker, kEyeX, kEyeY);
            const Value list = ds_list_create();
            ds_list_add(list, kPlayer);
            ds_list_add(list, player);
            const Value hit = CallAs(looker, "search_distance"_v, list, kEyeX, kEyeY, 100);
            seen = std::to_string(hit == player);
            ds_list_destroy(list);
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, "1");
}

// The listener hears within the circle of diameter 700 around it (a hearing radius of 350).
constexpr double kEarX = 1000;
constexpr double kEarY = 500;
constexpr double kHearing = 700;

TEST(NoiseTrace, ATraceIsHeardForTenStepsWithinTheCircle)
{
    struct Step
    {
        int frame;
        bool exists, heard;
    };
    std::vector<Step> steps;
    std::vector<std::string> seen;
    std::vector<double> widths;
    Value trace;
    Value listener;
    GameRun run;
    run.frames(11);
    run.at(1, [&](Frame&) {
        listener = MakeBox(kLooker, kEarX, kEarY);
        // The noisy instance stands on another layer than the listener: the trace takes its.
        const Value noisy = MakeBox(kPlayer, 700, kEarY, 16, 16, "Instances_effect");
        CallAs(noisy, "audio_trace_create"_v, 700, kEarY, 2);
        trace = instance_nearest(700, kEarY, obj_audio_trace);
        seen.push_back("scale " + of(trace)["image_xscale"_v].get().text() + " " +
                       of(trace)["image_yscale"_v].get().text() + " on the maker's layer " +
                       std::to_string(of(trace)["layer"_v] == layer_get_id("Instances_effect")));
        // Width in pixels of traces of scale 1 and 3 (a footstep of value 2, the jumper).
        for (const double scale : {1.0, 3.0})
        {
            CallAs(noisy, "audio_trace_create"_v, 100, 900, scale);
            const Value t = instance_nearest(100, 900, obj_audio_trace);
            widths.push_back(Num(t, "bbox_right"_v) - Num(t, "bbox_left"_v));
            Remove(t);
        }
        Remove(noisy);
    });
    run.every([&](Frame& f) {
        steps.push_back(
            {f.number(), instance_exists(trace).truthy(),
             CallAs(listener, "audio_trace_detect"_v, kEarX, kEarY, kHearing) == trace});
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, std::vector<std::string>{"scale 1 1 on the maker's layer 1"});
    // Half the 16-pixel mask at scale 1; three times that at scale 3.
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_NEAR(widths[0], 8, 0.001);
    EXPECT_NEAR(widths[1], 24, 0.001);
    ASSERT_EQ(steps.size(), 11u);
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(s.exists, s.frame <= 10);
        EXPECT_EQ(s.heard, s.frame <= 10);
    }
}

TEST(NoiseTrace, TheHearingCircleAndTheCallerExcluded)
{
    struct Case
    {
        const char* name;
        double x, y;  // the trace's origin; its mask is 16 x 16 from there (scale 2)
        bool heard;
    };
    const Case cases[] = {
        {"well inside", kEarX + 100, kEarY, true},
        {"its near edge 340 away", kEarX + 340, kEarY, true},
        {"its near edge 360 away", kEarX + 360, kEarY, false},
        {"within the circle's square, outside the circle", kEarX + 260, kEarY + 260, false},
        {"near that corner, inside the circle", kEarX + 230, kEarY + 230, true},
        {"left of the listener, its right edge 341 away", kEarX - 356, kEarY, true},
    };
    std::vector<bool> heard;
    std::vector<std::string> self;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            const Value listener = MakeBox(kLooker, kEarX, kEarY);
            for (const Case& c : cases)
            {
                CallAs(listener, "audio_trace_create"_v, c.x, c.y, 2);
                const Value trace = instance_nearest(c.x, c.y, obj_audio_trace);
                heard.push_back(CallAs(listener, "audio_trace_detect"_v, kEarX, kEarY, kHearing) ==
                                trace);
                Remove(trace);
            }
            // A trace listening around itself does not hear itself, but hears another.
            CallAs(listener, "audio_trace_create"_v, 200, 900, 2);
            const Value first = instance_nearest(200, 900, obj_audio_trace);
            self.push_back(std::to_string(CallAs(first, "audio_trace_detect"_v, 208, 908, 100) ==
                                          Value(noone)));
            CallAs(listener, "audio_trace_create"_v, 230, 900, 2);
            const Value second = instance_nearest(230, 900, obj_audio_trace);
            self.push_back(
                std::to_string(CallAs(first, "audio_trace_detect"_v, 208, 908, 100) == second));
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(heard.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(heard[i], cases[i].heard);
    }
    EXPECT_EQ(self, (std::vector<std::string>{"1", "1"}));
}

}  // namespace sight_noise_test
