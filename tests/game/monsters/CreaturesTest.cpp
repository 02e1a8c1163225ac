// The other creatures through the running game: the fox witch's homing spell, the searchlight
// area's alarm and the lamp guard's alert, the rabbit monster's hearing, and every creature of
// these families running for 5,000 steps beside a moving player without growing.
#include "game/framework/sc_search.h"
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace creatures_test
{

using namespace monstertest;

// The witch attacks from where she stands: her cast appears at her aim, drifts a 28th of the way
// to the player each step on "normal", and strikes once with one hit box.
TEST(FoxWitch, SpellHomesOnThePlayerAndStrikesOnce)
{
    constexpr double kAimX = 700, kPlayerX = 1500, kY = 600;
    std::vector<double> castX;
    int explosions = 0, hitBoxes = 0;
    std::vector<std::string> states;
    GameRun run;
    run.place(obj_npc_foxWitch, 500, kY);
    Stage(run, {}, [&] {
        playertest::MakeGamePlayer(kPlayerX, kY);
        of(obj_npc_foxWitch)["state"_v] = "attack";
        of(obj_npc_foxWitch)["target_x"_v] = kAimX;
        of(obj_npc_foxWitch)["target_y"_v] = kY;
    });
    run.every([&](Frame&) {
        if (instance_exists(obj_foxWitch_magicCast).truthy())
        {
            castX.push_back(of(obj_foxWitch_magicCast)["x"_v].get().real());
        }
        explosions += instance_number(obj_effect_foxWitch_spell_explode).toInt() > 0 ? 1 : 0;
        hitBoxes += instance_number(obj_npc_foxWitch_attack).toInt();
        states.push_back(of(obj_npc_foxWitch)["state"_v].get().text());
    });
    run.frames(40);
    const GameResult result = run.start();
    ExpectClean(result);
    ASSERT_GE(castX.size(), 3u);
    // Made in the witch's Step, the cast first moves in the next.
    EXPECT_DOUBLE_EQ(castX[0], kAimX);
    EXPECT_NEAR(castX[1] - castX[0], (kPlayerX - castX[0]) / 28, 1e-3);
    EXPECT_NEAR(castX[2] - castX[1], (kPlayerX - castX[1]) / 28, 1e-3);
    // The hit box lives two steps and the explosion burst longer: each is counted once made.
    EXPECT_GE(explosions, 1);
    EXPECT_EQ(hitBoxes, 2);
    // The attack ends in "idle" (the real player in her sight may start the next one at once).
    const auto began = std::find(states.begin(), states.end(), "attack");
    const auto ended =
        std::find_if(began, states.end(), [](const std::string& s) { return s != "attack"; });
    ASSERT_NE(ended, states.end());
    EXPECT_EQ(*ended, "idle");
}

// A detectable player stands in the floor spot of a lamp guard and in a lone floor spot made on
// "veryVery_easy": the guard's spot raises its alarm on the 31st counted step and the guard goes
// to "alert"; the easy spot waits for its 71st.
TEST(Searchlight, AlarmRaisedAtTheDifficultysCount)
{
    constexpr double kX = 1000, kY = 700;
    Value easyArea;
    struct Seen
    {
        double count = 0;
        bool active = false;
        std::string guard;
        double easyCount = 0;
        bool easyActive = false;
        int markers = 0;
    };
    std::vector<Seen> frames;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            // The floor spots read the difficulty when they are made.
            SetGlobals("veryVery_easy");
            easyArea =
                instance_create_layer(kX, kY, "Instances_obj", obj_foxPolice_lamp_searchCollision);
            of(easyArea)["image_xscale"_v] = 4;
            of(easyArea)["image_yscale"_v] = 4;
            global["difficulty"_v] = "normal";
            instance_create_layer(kX, kY, "Instances_obj", obj_foxPolice_lamp_night);
            playertest::MakeGamePlayer(kX, kY + 20);
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        const Value area = of(obj_foxPolice_lamp_night)["floorGlow"_v];
        Seen s;
        s.count = of(area)["alert_timer"_v].get().real();
        s.active = of(area)["activate"_v].get().truthy();
        s.guard = of(obj_foxPolice_lamp_night)["state"_v].get().text();
        s.easyCount = of(easyArea)["alert_timer"_v].get().real();
        s.easyActive = of(easyArea)["activate"_v].get().truthy();
        s.markers = instance_number(obj_lamp_alert).toInt();
        frames.push_back(s);
    });
    run.frames(75);
    const GameResult result = run.start();
    ExpectClean(result);
    const auto first = [&](auto pred) {
        return std::find_if(frames.begin(), frames.end(), pred) - frames.begin();
    };
    const auto raised = first([](const Seen& s) { return s.active; });
    ASSERT_LT(raised, static_cast<long>(frames.size()));
    EXPECT_DOUBLE_EQ(frames[raised].count, 31);
    EXPECT_DOUBLE_EQ(frames[raised - 1].count, 30);
    EXPECT_EQ(frames[raised].markers, 1);
    const auto alert = first([](const Seen& s) { return s.guard == "alert"; });
    EXPECT_LE(alert - raised, 1);
    EXPECT_GE(alert, raised);
    const auto easy = first([](const Seen& s) { return s.easyActive; });
    ASSERT_LT(easy, static_cast<long>(frames.size()));
    EXPECT_DOUBLE_EQ(frames[easy].easyCount, 71);
}

// A noise 300 pixels beside the point 200 pixels above a rabbit monster that sees nothing: 21
// steps of "alert" with sound 70 once at a tenth of the volume, then the walk to the noise.
TEST(RabbitMonster, HearsANoiseStandsAlertThenSearches)
{
    constexpr double kX = 1000, kY = 800;
    std::vector<std::string> states;
    double alertGain = -1;
    GameRun run;
    run.place(obj_npc_rabbit_monster, kX, kY);
    Stage(run, {.grids = true}, [&] { audio_trace_create(kX + 300, kY - 200, 1); });
    run.every([&](Frame& f) {
        if (f.number() >= 1)
        {
            states.push_back(of(obj_npc_rabbit_monster)["state"_v].get().text());
            alertGain = audio_sound_get_gain(70).real();
        }
    });
    run.frames(24);
    const GameResult result = run.start();
    ExpectClean(result);
    ASSERT_EQ(states.size(), 24u);
    for (size_t i = 0; i < 20; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(states[i], "alert");
    }
    EXPECT_EQ(states[21], "search_area");
    int alerts = 0;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        alerts += s.sound == 70 ? 1 : 0;
    }
    EXPECT_EQ(alerts, 1);
    // The gain is set on the sound asset: sfx_vol x 0.1.
    EXPECT_NEAR(alertGain, 0.1, 1e-6);
}

// Every creature of these families in one room with a player walking a circle through their
// sight for 5,000 steps: the instances, lists and maps that exist stay within what the first
// thousand steps reached. The room's view shows it whole through a small port in a window of the
// port's size, and every step is drawn (which poses the skeletons and fires their animation
// events) writing no pixel, so that drawing stays cheap. The player's circle takes 377 steps:
// the four thousand steps after the first thousand go round it ten times, so that what each round
// leaves behind adds up past the slack.
TEST(Creatures, StayFlatOverFiveThousandSteps)
{
    Player player;
    struct Count
    {
        int instances = 0, lists = 0, maps = 0;
    };
    Count early, late;
    const auto probe = [](int type) {
        int n = 0;
        for (int i = 0; i < 4000; ++i)
        {
            n += ds_exists(i, type).truthy() ? 1 : 0;
        }
        return n;
    };
    GameRun run;
    wadgen::GameRoom room;
    room.name = "room_test";
    room.layers = wadgen::gameInstanceLayers();
    wadgen::RoomView view;
    view.visible = true;
    view.viewWidth = wadgen::kGameWidth;
    view.viewHeight = wadgen::kGameHeight;
    view.portWidth = wadgen::kGameWidth / 4;
    view.portHeight = wadgen::kGameHeight / 4;
    room.views.push_back(view);
    run.room(room).smallWindow().noPixels();
    const Obj creatures[] = {obj_npc_foxBiter,          obj_npc_foxPolice,
                             obj_npc_foxWitch,          obj_npc_rabbit_monster,
                             obj_npc_rabbitWalker,      obj_foxPolice_lamp_night,
                             obj_npc_foxScreamer,       obj_foxPolice_lamp_day,
                             obj_foxPolice_lampTop_day, obj_foxPolice_lamp_flesh};
    Stage(run, {}, [&] {
        for (size_t i = 0; i < std::size(creatures); ++i)
        {
            instance_create_layer(300 + 160 * static_cast<double>(i),
                                  500 + 40 * static_cast<double>(i % 3), "Instances_obj",
                                  creatures[i]);
        }
        instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
        instance_create_layer(0, 0, "Instances_obj", obj_light_manager);
        player.make(960, 900, 120);
    });
    run.every(
        [&](Frame& f) {
            const double t = f.number() / 60.0;
            player.move(960 + 700 * std::cos(t), 600 + 350 * std::sin(t));
            player.takeHits();
            of(player.body)["hp"_v] = 5;
            Count* at = f.number() == 1000 ? &early : f.number() == 5000 ? &late : nullptr;
            if (at != nullptr)
            {
                at->instances = instance_number(-3).toInt();
                at->lists = probe(2);
                at->maps = probe(1);
            }
        },
        When::EndStep);
    run.frames(5000);
    const GameResult result = run.start();
    ExpectClean(result);
    EXPECT_GT(early.instances, 0);
    EXPECT_LE(late.instances, early.instances + 20);
    EXPECT_LE(late.lists, early.lists);
    EXPECT_LE(late.maps, early.maps);
}

}  // namespace creatures_test
