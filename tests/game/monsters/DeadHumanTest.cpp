// The dead humans through the running game: resting corpses wait out a room without flowers;
// the first blood flower arms them (their glow on), and each armed one within 600 pixels of the
// player rises into a saw human on "Instances_prop" in that same Step, its light gone with it; a
// corpse set to wake on one night flower rises only once a night flower is found.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deadhuman_test
{

using namespace monstertest;

TEST(DeadHuman, ArmedCorpsesWithinRangeRiseIntoSawHumans)
{
    constexpr double kPlayerX = 960, kPlayerY = 540;
    constexpr int kBloodFlower = 4, kNightFlower = 6, kFrames = 7;
    struct Case
    {
        const char* name;
        Obj type;
        double dx, dy;
        double flowers;  // activate_flowerNumb; 0 keeps the default
        int risesAt;     // the frame it rises in; 0: never
    };
    const Case cases[] = {
        {"at exactly 600", obj_npc_deadHuman_1, -600, 0, 0, kBloodFlower},
        {"at 601", obj_npc_deadHuman_2, 601, 0, 0, 0},
        {"on one night flower", obj_npc_deadHuman_3, 0, 200, 3, kNightFlower},
        {"beside the player", obj_npc_deadHuman_4, 100, 0, 0, kBloodFlower},
        {"above the player", obj_npc_deadHuman_5, 0, -300, 0, kBloodFlower},
        {"left of the player", obj_npc_deadHuman_6, -300, 0, 0, kBloodFlower},
        {"right of the player", obj_npc_deadHuman_7, 300, 0, 0, kBloodFlower},
    };
    struct Seen
    {
        Value id, light;
        int goneAt = 0;
        bool activateBefore = true, activateArmed = false;
        bool lightGone = false;
        int risen = 0;
        std::string layer;
    };
    std::vector<Seen> seen(std::size(cases));
    int sawHumansBefore = -1;
    wadgen::GameRoom room;
    room.name = "room_dead_humans";
    room.layers = {{"Instances_gui", 100}, {"Instances_light", 200}, {"Instances_effect", 300},
                   {"Instances_obj", 400}, {"Instances_prop", 450},  {"Instances_handle", 500}};
    Player player;
    GameRun run;
    run.room(room);
    Stage(run, {}, [&] {
        player.make(kPlayerX, kPlayerY);
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            const Case& c = cases[i];
            seen[i].id =
                instance_create_layer(kPlayerX + c.dx, kPlayerY + c.dy, "Instances_obj", c.type);
            seen[i].light = of(seen[i].id)["mainGlow"_v];
            if (c.flowers > 0)
            {
                of(seen[i].id)["activate_flowerNumb"_v] = c.flowers;
            }
        }
    });
    run.at(
        kBloodFlower, [&](Frame&) { global["bloodFlower"_v] = 1; }, When::BeginStep);
    run.at(
        kNightFlower, [&](Frame&) { global["nightFlower"_v] = 1; }, When::BeginStep);
    run.at(kBloodFlower - 1, [&](Frame&) {
        sawHumansBefore = instance_number(obj_npc_sawHuman).toInt();
        for (Seen& s : seen)
        {
            s.activateBefore = of(s.id)["activate"_v].get().truthy();
        }
    });
    run.at(
        kBloodFlower + 1,
        [&](Frame&) {
            // The Draw of the frame the flower came in lit the armed ones.
            for (Seen& s : seen)
            {
                s.activateArmed =
                    instance_exists(s.id).truthy() && of(s.id)["activate"_v].get().truthy();
            }
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            Seen& s = seen[i];
            if (f.number() < 1 || s.goneAt != 0 || instance_exists(s.id).truthy())
            {
                continue;
            }
            s.goneAt = f.number();
            s.lightGone = !instance_exists(s.light).truthy();
            for (Inst saw : with(obj_npc_sawHuman))
            {
                if (saw["x"_v] == Value(kPlayerX + cases[i].dx) &&
                    saw["y"_v] == Value(kPlayerY + cases[i].dy))
                {
                    ++s.risen;
                    s.layer = layer_get_name(saw["layer"_v]).text();
                }
            }
        }
    });
    run.frames(kFrames);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(sawHumansBefore, 0);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const Seen& s = seen[i];
        EXPECT_FALSE(s.activateBefore);
        EXPECT_EQ(s.goneAt, cases[i].risesAt);
        if (cases[i].risesAt == 0)
        {
            EXPECT_TRUE(s.activateArmed);
            continue;
        }
        EXPECT_TRUE(s.lightGone);
        EXPECT_EQ(s.risen, 1);
        EXPECT_EQ(s.layer, "Instances_prop");
    }
    EXPECT_FALSE(seen[2].activateArmed) << "one blood flower of three does not arm it";
}

}  // namespace deadhuman_test
