// What the difficulty level gives the player through the running game: its health (4, 3, 3, 2, 1,
// and 1 for any other name), the heal controller 5 steps after it on the four easier levels, the
// heal when blood flowers are taken, and the stamina that running spends on "hard" only.
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace levels_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using playertest::Num;

constexpr double kNear = 0.0001;
constexpr double kHealSound = 45;

TEST(PlayerLevels, HealthAndTheHealControllerByDifficulty)
{
    struct Case
    {
        const char* difficulty;
        double hp;
        bool healed;
    };
    const Case cases[] = {
        {"veryVery_easy", 4, true}, {"very_easy", 3, true}, {"easy", 3, true},
        {"normal", 2, true},        {"hard", 1, false},     {"Hard", 1, false},
    };
    std::vector<Value> players;
    std::vector<std::pair<double, double>> health;
    std::vector<bool> hidden;
    std::map<int, std::vector<bool>> controllers;  // frame -> a controller at each player
    GameRun run;
    playertest::Stage(run, {}, [&] {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            global["difficulty"_v] = cases[i].difficulty;
            players.push_back(playertest::MakePlayer(200 + 300 * static_cast<double>(i), 500));
        }
        global["difficulty"_v] = "normal";
    });
    run.at(1, [&](Frame&) {
        for (const Value& p : players)
        {
            health.emplace_back(Num(p, "hp"_v), Num(p, "hp_max"_v));
            // The parent's Create ran first: the depth sorter, not the room, draws the player.
            hidden.push_back(!of(p)["visible"_v].get().truthy());
        }
    });
    run.frames(5).every([&](Frame& f) {
        std::vector<bool>& at = controllers[f.number()];
        for (const Value& p : players)
        {
            bool found = false;
            for (Inst heal : with(obj_player_heal))
            {
                found = found || (heal["x"_v] == of(p)["x"_v] && heal["y"_v] == of(p)["y"_v] &&
                                  heal["layer"_v] == of(p)["layer"_v]);
            }
            at.push_back(found);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(health.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].difficulty);
        EXPECT_DOUBLE_EQ(health[i].first, cases[i].hp);
        EXPECT_DOUBLE_EQ(health[i].second, cases[i].hp);
        EXPECT_TRUE(hidden[i]);
        // Alarm 0 fires in the fifth step from the creation.
        EXPECT_FALSE(controllers[4][i]);
        EXPECT_EQ(controllers[5][i], cases[i].healed);
    }
}

// The controller heals at its first step after the count of blood flowers rises above the one it
// last saw; falls are not taken over.
TEST(PlayerLevels, BloodFlowersHealEveryPlayer)
{
    struct Case
    {
        int frame;
        double flowers;  // set at the frame's Begin Step
        double hpBefore;
        double hpAfter;
        bool sound;
        bool glowStopped;
    };
    const Case cases[] = {
        {7, 0, 1, 1, false, false},  // a fall from the 3 at its creation
        {8, 2, 1, 1, false, false},  // still not above 3
        {9, 4, 1, 3, true, true},
        {10, 5, 3, 3, false, true},  // at full health: no sound, the glow still stops
        {11, 5, 1, 1, false, false},
    };
    Value player;
    Value second;
    std::map<int, double> hp;
    std::map<int, double> secondHp;
    std::map<int, bool> stopped;
    std::map<int, int> effects;
    Value glow = noone;
    GameRun run;
    playertest::Stage(run, {"easy"}, [&] {
        global["bloodFlower"_v] = 3;
        player = playertest::MakePlayer(500, 500);
        // The second character is a player too.
        second = playertest::MakePlayer(1200, 500, obj_player_alice);
    });
    for (const Case& c : cases)
    {
        run.at(
            c.frame,
            [&, c](Frame&) {
                global["bloodFlower"_v] = c.flowers;
                of(player)["hp"_v] = c.hpBefore;
                of(second)["hp"_v] = 1;
                glow = instance_create_layer(0, 0, "Instances_obj", obj_effect_player_hit_glow);
            },
            When::BeginStep);
        run.at(c.frame, [&, c](Frame&) {
            hp[c.frame] = Num(player, "hp"_v);
            secondHp[c.frame] = Num(second, "hp"_v);
            stopped[c.frame] = of(glow)["destroy_activate"_v].get().truthy();
            effects[c.frame] = instance_number(obj_effect_player_heal).toInt();
        });
    }
    run.frames(11);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    std::map<int, int> sounds;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        sounds[s.frame] += s.sound == kHealSound ? 1 : 0;
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        EXPECT_DOUBLE_EQ(hp[c.frame], c.hpAfter);
        EXPECT_DOUBLE_EQ(secondHp[c.frame], c.glowStopped ? 3 : 1);
        EXPECT_EQ(stopped[c.frame], c.glowStopped);
    }
    // Frame 9 heals both (each was hurt); frame 10 heals only the second character.
    EXPECT_EQ(sounds[9], 2);
    EXPECT_EQ(sounds[10], 1);
    EXPECT_EQ(effects[9], 2);
    EXPECT_EQ(effects[10], 3);
}

// Stamina on "hard": 0.2 a step while the run key is held (moving or not), 60 steps of rest once
// it is spent, then 0.5 a step while not running, uncapped; none of it on the other levels.
TEST(PlayerLevels, StaminaOnHard)
{
    for (const char* difficulty : {"hard", "normal"})
    {
        SCOPED_TRACE(difficulty);
        const bool hard = std::string(difficulty) == "hard";
        Value player;
        std::map<int, double> stamina;
        std::map<int, std::string> state;
        std::map<int, bool> recovers;
        GameRun run;
        playertest::Stage(run, {difficulty}, [&] { player = playertest::MakePlayer(500, 500); });
        // Run and crouch held together in frames 2 to 6 and 7 to 8.
        run.key(playertest::kRun, 2, 9).key(playertest::kCrouch, 2, 9);
        run.at(
            7, [&](Frame&) { of(player)["stamina"_v] = 0.1; }, When::BeginStep);
        if (hard)
        {
            run.at(
                68, [&](Frame&) { of(player)["stamina"_v] = 99.8; }, When::BeginStep);
        }
        run.frames(hard ? 69 : 8).every([&](Frame& f) {
            stamina[f.number()] = Num(player, "stamina"_v);
            state[f.number()] = of(player)["move_state"_v].get().text();
            recovers[f.number()] = of(player)["stamina_recovary"_v].get().truthy();
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        if (!hard)
        {
            for (int frame = 2; frame <= 8; ++frame)
            {
                EXPECT_EQ(state[frame], "run");
                EXPECT_DOUBLE_EQ(stamina[frame], frame == 7 || frame == 8 ? 0.1 : 100);
            }
            continue;
        }
        // Running wins over crouching while there is stamina.
        EXPECT_EQ(state[6], "run");
        EXPECT_NEAR(stamina[6], 99, kNear);
        // From 0.1 one step of running leaves it 0.1 below 0; then the crouch stance.
        EXPECT_EQ(state[7], "run");
        EXPECT_NEAR(stamina[7], -0.1, kNear);
        EXPECT_EQ(state[8], "crouch");
        EXPECT_FALSE(recovers[8]);
        // The 60th step of rest (frame 66) ends the lockout and regains 0.5 at once.
        EXPECT_NEAR(stamina[65], -0.1, kNear);
        EXPECT_FALSE(recovers[65]);
        EXPECT_NEAR(stamina[66], 0.4, kNear);
        EXPECT_TRUE(recovers[66]);
        EXPECT_NEAR(stamina[67], 0.9, kNear);
        // Not capped: from 99.8 it rests at 100.3.
        EXPECT_NEAR(stamina[68], 100.3, kNear);
        EXPECT_NEAR(stamina[69], 100.3, kNear);
    }
}

}  // namespace levels_test
