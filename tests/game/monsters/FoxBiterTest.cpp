// The fox biter through the running game: what its sight cone, rays and close range notice, its
// chase along the grid and its bite through its attack animation's events and hit box, and its
// death inside its own Step.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fox_biter_test
{

using namespace monstertest;

// The biter's spot in the sight cases; each case gives the player and the meat as offsets from it,
// with y growing downwards, so a negative dy is up.
constexpr double kX = 2000;
constexpr double kY = 1500;

// What stands between biter and player. Only the unbreakable kind is expected to block a ray, and
// neither kind matters at close range.
enum class Wall
{
    None,
    Unbreakable,
    Breakable,
};

// What search_eye returned, reduced to something a table can hold: noone, the player's tracker, or
// the meat.
enum class Seen
{
    Nothing,
    Player,
    Meat,
};

// One row of the sight table. The meat offsets are read only when meat is set, so rows without it
// leave the last three fields at their defaults.
struct SightCase
{
    const char* name;
    double dx, dy;   // the player's tracker from the biter
    double size;     // the tracker's box
    double heading;  // search_direction after this step's sweep
    Wall wall;       // a band across the way, halfway to the player
    Seen seen;
    bool meat = false;  // a meat item at (meatDx, meatDy)
    double meatDx = 0, meatDy = 0;
};

TEST(FoxBiterSight, NoticesByItsConeRaysAndCloseRange)
{
    // With heading 0, the two cone rows put the meat about 500 away at bearings of 120 degrees
    // (-250, -433) and about 125 degrees (-287, -410), so the cone's edge lies between them. Note
    // the uneven sides: from heading 0 a player 31 degrees up is noticed, yet from heading 30 one
    // at bearing 0 is not.
    const SightCase cases[] = {
        {"ahead on the heading", 500, 0, 16, 0, Wall::None, Seen::Player},
        {"ahead off the heading", 500, 0, 16, 30, Wall::None, Seen::Nothing},
        {"behind an unbreakable wall", 500, 0, 16, 0, Wall::Unbreakable, Seen::Nothing},
        {"behind a breakable wall", 500, 0, 16, 0, Wall::Breakable, Seen::Player},
        {"100 behind through a wall", -100, 0, 16, 0, Wall::Unbreakable, Seen::Player},
        {"120 behind", -120, 0, 16, 0, Wall::None, Seen::Player},
        {"121 behind", -121, 0, 16, 0, Wall::None, Seen::Nothing},
        {"third ray 300 up", 500, -300, 16, 0, Wall::None, Seen::Player},
        {"above every ray", 500, -400, 16, 0, Wall::None, Seen::Nothing},
        {"at the reach of 1300", 1300, 0, 16, 0, Wall::None, Seen::Player},
        {"past the reach", 1310, 0, 16, 0, Wall::None, Seen::Nothing},
        {"meat farther than the player wins", 300, 0, 16, 0, Wall::None, Seen::Meat, true, 600, 0},
        // The candidate (the meat, later in the list) opens the cone; the ray sees the player.
        {"candidate at the cone's edge", 300, 0, 16, 0, Wall::None, Seen::Player, true, -250,
         -433.0127},
        {"candidate past the cone's edge", 300, 0, 16, 0, Wall::None, Seen::Nothing, true, -287,
         -410},
    };
    std::vector<Seen> seen;
    std::vector<double> headings;
    GameRun run;
    // All rows run back to back inside one callback, so no biter takes a step of its own between
    // being made and being asked what it sees.
    run.at(1, [&](Frame&) {
        SetGlobals();
        for (const SightCase& c : cases)
        {
            const Value biter = instance_create_layer(kX, kY, "Instances_obj", obj_npc_foxBiter);
            // search_eye turns the heading by 1.5 before it looks, so the biter starts that much
            // behind: for heading 30 it is set to 28.5 and looks along 30.
            of(biter)["search_direction"_v] = c.heading - 1.5;
            Player player;
            player.make(kX + c.dx, kY + c.dy, c.size);
            // Stays noone when the row has no wall, which the cleanup below uses to skip it; meat
            // works the same way.
            Value wall = noone;
            if (c.wall != Wall::None)
            {
                wall =
                    MakeBox(c.wall == Wall::Unbreakable ? obj_wall_unbreakable : obj_wall_breakable,
                            kX + c.dx / 2, kY, 32, 400);
            }
            Value meat = noone;
            if (c.meat)
            {
                meat = instance_create_layer(kX + c.meatDx, kY + c.meatDy, "Instances_obj",
                                             obj_item_meat);
                of(meat)["mask_index"_v] = kCentredBox;
            }
            Value result;
            // Entering the biter's scope makes it the current instance for the method call; the
            // loop variable itself is not needed.
            for ([[maybe_unused]] Inst b : with(biter))
            {
                result = call_method(of(biter)["search_eye"_v]);
            }
            // Anything that is neither noone nor the tracker counts as the meat, so a row must not
            // place a third kind of target.
            seen.push_back(result == Value(noone)                       ? Seen::Nothing
                           : result == of(player.tracker)["id"_v].get() ? Seen::Player
                                                                        : Seen::Meat);
            headings.push_back(of(biter)["search_direction"_v].get().real());
            // Each row has to leave the room empty, or its tracker, wall or meat would be noticed
            // by the next biter. Passing false skips the Destroy event, so the biter's two lights
            // are removed by hand; their ids are read while the list is built, before the biter
            // goes.
            for (const Value& id :
                 {biter, player.body, player.tracker, wall, meat,
                  of(biter)["view_light_id"_v].get(), of(biter)["main_light_id"_v].get()})
            {
                if (id != Value(noone))
                {
                    instance_destroy(id, false);
                }
            }
        }
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Stops here if the callback did not get through every row, since the loop below indexes seen
    // by row.
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(seen[i], cases[i].seen);
    }
    // A ray's hit turns the heading onto the bearing of what it saw.
    EXPECT_NEAR(headings[7], 30.96, 0.01);
}

TEST(FoxBiterSight, SweepWrapsPastThreeSixty)
{
    struct Case
    {
        double before, after;
    };
    // The wrap happens only above 360 and goes to 0, not to the remainder: 359.5 + 1.5 = 361 gives
    // 0 rather than 1, while 358.5 + 1.5 = 360 stays 360.
    const Case cases[] = {{359.5, 0}, {358.5, 360}, {0, 1.5}};
    std::vector<double> after;
    GameRun run;
    run.at(1, [&](Frame&) {
        SetGlobals();
        for (const Case& c : cases)
        {
            const Value biter = instance_create_layer(kX, kY, "Instances_obj", obj_npc_foxBiter);
            of(biter)["search_direction"_v] = c.before;
            for ([[maybe_unused]] Inst b : with(biter))
            {
                call_method(of(biter)["search_eye"_v]);
            }
            after.push_back(of(biter)["search_direction"_v].get().real());
            const Value light = of(biter)["view_light_id"_v];
            // The view light hangs 180 above the biter, turned to the heading.
            EXPECT_DOUBLE_EQ(of(light)["y"_v].get().real(), kY - 180);
            EXPECT_DOUBLE_EQ(of(light)["image_angle"_v].get().real(), after.back());
            instance_destroy(biter, false);
        }
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(after.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].before);
        EXPECT_DOUBLE_EQ(after[i], cases[i].after);
    }
}

// The biter and the real player stand on one row of cell centres, 640 pixels apart: the biter
// sees the player at once, runs to it at 22 pixels a step, and bites it once: one hit point.
TEST(FoxBiter, ChasesAlongTheGridAndBitesThePlayerOnce)
{
    // Cells are 64 pixels wide with centres at +32: the row is y = 608, the start x = 544 and the
    // goal x = 1184.
    constexpr double kRow = 9 * 64 + 32;
    constexpr double kStart = 8 * 64 + 32;
    constexpr double kGoal = 18 * 64 + 32;
    Value player;
    double hpBefore = 0;
    // Inside this test the name hides the namespace's Seen enum; here it is one frame's record.
    struct Seen
    {
        std::string state;
        double x = 0;
        double hp = 0;
    };
    std::vector<Seen> frames;
    GameRun run;
    run.place(obj_npc_foxBiter, kStart, kRow);
    Stage(run, {.grids = true}, [&] {
        player = playertest::MakeGamePlayer(kGoal, kRow);
        hpBefore = of(player)["hp"_v].get().real();
    });
    run.every([&](Frame& f) {
        // The player is made by the stage's setup, so nothing can be read from it before that has
        // run.
        if (f.number() < 1 || player.isUndefined())
        {
            return;
        }
        Seen s;
        s.state = of(obj_npc_foxBiter)["state"_v].get().text();
        s.x = of(obj_npc_foxBiter)["x"_v].get().real();
        s.hp = of(player)["hp"_v].get().real();
        frames.push_back(s);
    });
    // At 22 pixels a step the 640 pixels take about 30 steps; the remaining frames leave room for
    // the whole attack.
    run.frames(75);
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().state, "chase");
    // Equals frames.size() when no attack was recorded, so the assertion after it must come before
    // any indexing.
    const size_t firstAttack = std::find_if(frames.begin(), frames.end(),
                                            [](const Seen& s) { return s.state == "attack"; }) -
                               frames.begin();
    ASSERT_LT(firstAttack, frames.size());
    // The run up to the player (the bite knocks it away, and a later chase follows it).
    for (size_t i = 1; i < firstAttack; ++i)
    {
        // Only pairs of chase frames are compared, and the last 30 pixels are left out because the
        // final step to the goal may be shorter than 22.
        if (frames[i].state == "chase" && frames[i - 1].state == "chase" &&
            frames[i].x < kGoal - 30)
        {
            EXPECT_NEAR(frames[i].x - frames[i - 1].x, 22, 1e-6) << "frame " << i;
        }
    }
    EXPECT_NEAR(frames[firstAttack].x, kGoal, 6);
    // Entering the attack does not hurt yet; the damage comes later, during the animation, so it
    // is checked on the first frame after the attack.
    EXPECT_DOUBLE_EQ(frames[firstAttack].hp, hpBefore);
    size_t end = firstAttack;
    while (end < frames.size() && frames[end].state == "attack")
    {
        ++end;
    }
    ASSERT_LT(end, frames.size()) << "the attack never ended";
    EXPECT_DOUBLE_EQ(frames[end].hp, hpBefore - 1);
    EXPECT_EQ(frames[end].state, "idle");
}

TEST(FoxBiter, DiesInItsStepLeavingMeatAndReleasingItsList)
{
    // The starting values are ones the checks reject, so a count that never ran fails the test
    // instead of passing it.
    struct Seen
    {
        int biters = -1, meat = -1, lights = -1, trackers = -1;
        bool listThere = true;
    };
    Seen during, after;
    Value list;
    GameRun run;
    run.place(obj_npc_foxBiter, 1000, 700);
    run.at(1, [&](Frame&) {
        SetGlobals();
        // The handle is kept now because the biter's field can't be read once it is gone.
        list = of(obj_npc_foxBiter)["search_obj_list"_v];
        // Zero hit points alone remove nothing: the biter is still counted at the beginning of
        // frame 2 and is gone by frame 3, after its own Step has run.
        of(obj_npc_foxBiter)["hp"_v] = 0;
    });
    const auto count = [&](Seen& s) {
        s.biters = instance_number(obj_npc_foxBiter).toInt();
        s.meat = instance_number(obj_item_meat).toInt();
        // Both light types are added up, so the expected 0 means that neither is left.
        s.lights = instance_number(obj_npc_foxPolice_light).toInt() +
                   instance_number(obj_npc_rabbitWalker_light).toInt();
        s.trackers = instance_number(obj_bgm_monsterTracker).toInt();
        s.listThere = ds_exists(list, 2).truthy();
    };
    run.at(
        2, [&](Frame&) { count(during); }, When::BeginStep);
    run.at(3, [&](Frame&) { count(after); });
    run.frames(3);
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(during.biters, 1);
    EXPECT_EQ(after.biters, 0);
    EXPECT_EQ(after.meat, 1);
    EXPECT_FALSE(after.listThere);
    EXPECT_EQ(after.lights, 0);
    EXPECT_EQ(after.trackers, 0);
}

}  // namespace fox_biter_test
