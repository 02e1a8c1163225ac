// The player's hits, invincibility, death and respawn through the running game: one hit point
// per accepted hit whatever its damage, the thorn's extra point, knock-back by damage x 5, the
// 20-step invincibility, the low-health glow and the hit sound, and the death that restores the
// inventory size, counts the death and goes to the game-over room, where the body empties the
// inventory and a key press brings a new player 5 steps later.
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace damage_test
{

using namespace game;
using frameworktest::MakeBox;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using playertest::Num;

constexpr double kNear = 0.0001;
constexpr double kHitSound = 139;

int CountNear(Obj type, const Value& at)
{
    int n = 0;
    for (Inst i : with(type))
    {
        if (point_distance(i["x"_v], i["y"_v], of(at)["x"_v], of(at)["y"_v]) < Value(1))
        {
            ++n;
        }
    }
    return n;
}

// One hit box over each player's body, 60 pixels straight above its feet, made in frame 2.
TEST(PlayerDamage, OneHitPointPerAcceptedHit)
{
    struct Case
    {
        Obj type;
        const char* target;
        double damage;
        double hp;        // before the hit
        double veryVery;  // the loss on "veryVery_easy"
        double normal;    // the loss on every other level
        bool glow;        // on "normal"
    };
    const Case cases[] = {
        {obj_damage_collision, "player", 10, 5, 1, 1, false},
        {obj_damage_collision, "all", 1, 3, 1, 1, true},
        {obj_damage_collision, "enemy", 1, 5, 0, 0, false},
        {obj_damage_collision, "noone", 1, 5, 0, 0, false},
        {obj_thornFlower_attack, "player", 1, 5, 1, 2, false},
        {obj_thornFlower_attack, "all", 2, 4, 1, 2, true},
        // A thorn meant for others costs nothing and stays.
        {obj_thornFlower_attack, "enemy", 1, 5, 0, 0, false},
    };
    for (const char* difficulty : {"normal", "veryVery_easy"})
    {
        SCOPED_TRACE(difficulty);
        struct Seen
        {
            double hp = 0, speed = 0, angle = 0, invincible = 0;
            bool boxAlive = false;
            int effects = 0, glows = 0;
        };
        std::vector<Value> players;
        std::vector<Value> boxes;
        std::vector<Seen> seen(std::size(cases));
        GameRun run;
        playertest::Stage(run, {difficulty}, [&] {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                const Value p = playertest::MakePlayer(150 + 250 * static_cast<double>(i), 500);
                of(p)["hp"_v] = cases[i].hp;
                of(p)["hp_max"_v] = 5;
                players.push_back(p);
            }
        });
        run.at(
            2,
            [&](Frame&) {
                for (size_t i = 0; i < std::size(cases); ++i)
                {
                    const Value box =
                        MakeBox(cases[i].type, 150 + 250 * static_cast<double>(i), 440, 16, 16);
                    of(box)["damage"_v] = cases[i].damage;
                    of(box)["damage_target"_v] = cases[i].target;
                    boxes.push_back(box);
                }
            },
            When::BeginStep);
        run.frames(2).at(2, [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                Seen& s = seen[i];
                s.hp = Num(players[i], "hp"_v);
                s.speed = Num(players[i], "move_speed"_v);
                s.angle = Num(players[i], "move_angle"_v);
                s.invincible = Num(players[i], "hp_invin_timer"_v);
                s.boxAlive = instance_exists(boxes[i]).truthy();
                s.effects = CountNear(obj_effect_player_hit, players[i]);
                s.glows = CountNear(obj_effect_player_hit_glow, players[i]);
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        int hits = 0;
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            const Case& c = cases[i];
            SCOPED_TRACE(std::string(c.target) + " " + std::to_string(i));
            const Seen& s = seen[i];
            const bool veryVery = std::string(difficulty) == "veryVery_easy";
            const double loss = veryVery ? c.veryVery : c.normal;
            const bool accepted = c.normal > 0;
            hits += accepted ? 1 : 0;
            EXPECT_DOUBLE_EQ(s.hp, c.hp - loss);
            EXPECT_EQ(s.boxAlive, !accepted);
            // Knock-back: damage x 5, away from the hit box above (down).
            EXPECT_NEAR(s.speed, accepted ? c.damage * 5 : 0, kNear);
            EXPECT_NEAR(s.angle, accepted ? 270 : 0, kNear);
            // The timer is set to 20 and counts the step of the hit.
            EXPECT_DOUBLE_EQ(s.invincible, accepted ? 19 : 0);
            EXPECT_EQ(s.effects, accepted ? 1 : 0);
            EXPECT_EQ(s.glows, (accepted && c.hp - loss <= 2) ? 1 : 0);
        }
        int hitSounds = 0;
        for (const gametest::PlayedSound& s : result.sounds)
        {
            hitSounds += s.sound == kHitSound ? 1 : 0;
        }
        EXPECT_EQ(hitSounds, hits);
    }
}

// Two hit boxes over a player with 2 hit points in frame 2: one hit, and the second box hits 20
// steps later, which kills. The game-over room's body then empties the inventory, and a key
// pressed after its 91 dying frames brings a new player 5 steps later, where the body lay.
TEST(PlayerDamage, InvincibilityDeathAndRespawn)
{
    constexpr double kBodyX = 800;
    constexpr double kBodyY = 600;
    constexpr int kDeathFrame = 22;
    struct Seen
    {
        double hp = -1, room = -1;
        bool secondAlive = false;
    };
    std::map<int, Seen> seen;
    Value first = noone;
    Value second = noone;
    Value knife;
    Value meat;
    Value empty;
    double invenMax = 0;
    double deaths = 0;
    std::vector<std::string> slotNames;
    bool mapsFreed = false;
    bool emptyKept = false;
    int bodies = 0;
    int respawnFrame = 0;
    double newX = 0, newY = 0, newHp = 0, newHpMax = 0;
    std::string newLayer;
    int healers = 0;
    Value emitter = noone;
    bool emitterAtDeath = false;
    bool emitterAfterRespawn = true;

    wadgen::GameRoom gameOver;
    gameOver.name = "map_gameOver";
    gameOver.instances.push_back({obj_player_dead.index, static_cast<int32_t>(kBodyX),
                                  static_cast<int32_t>(kBodyY), "Instances_effect"});
    gameOver.instances.push_back({obj_depth_sorter.index, 0, 0});
    GameRun run;
    run.addRoom(gameOver);
    playertest::Stage(run, {"normal"}, [&] {
        const Value p = playertest::MakePlayer(500, 500);
        // Two items among four slots: the body frees their maps.
        const Value list = global["item_list"_v];
        knife = ds_map_create();
        ds_map_set(knife, "name", "obj_item_knife");
        ds_map_set(knife, "numb", 1);
        meat = ds_map_create();
        ds_map_set(meat, "name", "obj_item_meat");
        ds_map_set(meat, "numb", 3);
        ds_list_replace(list, 0, knife);
        ds_list_replace(list, 2, meat);
        empty = global["item_noone"_v];
        global["inven_max"_v] = 5;  // a backpack taken in this room
        (void)p;
    });
    run.at(
        2,
        [&](Frame&) {
            // Boxes far wider than the knock-back carries the player.
            first = MakeBox(obj_damage_collision, 300, 300, 400, 400);
            of(first)["damage"_v] = 1;
            of(first)["damage_target"_v] = "player";
            second = MakeBox(obj_damage_collision, 300, 300, 400, 400);
            of(second)["damage"_v] = 1;
            of(second)["damage_target"_v] = "player";
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        Seen s;
        s.room = global["room"_v].get().real();
        if (instance_exists(obj_player).truthy())
        {
            s.hp = of(obj_player)["hp"_v].get().real();
        }
        s.secondAlive = instance_exists(first).truthy() || instance_exists(second).truthy();
        seen[f.number()] = s;
        if (f.number() == kDeathFrame + 1)
        {
            invenMax = global["inven_max"_v].get().real();
            deaths = global["playerDeathCount"_v].get().real();
            bodies = instance_number(obj_player_dead).toInt();
            const Value list = global["item_list"_v];
            for (int i = 0; i < ds_list_size(list).toInt(); ++i)
            {
                slotNames.push_back(
                    ds_list_find_value(list, i) == empty
                        ? "empty"
                        : ds_map_find_value(ds_list_find_value(list, i), "name").text());
            }
            mapsFreed = !ds_exists(knife, 1).truthy() && !ds_exists(meat, 1).truthy();
            emptyKept = ds_exists(empty, 1).truthy();
            emitter = of(obj_player_dead)["sfx_emitter"_v];
            emitterAtDeath = audio_emitter_exists(emitter).truthy();
        }
        if (respawnFrame == 0 && s.room == map_gameOver.index &&
            instance_exists(obj_player).truthy())
        {
            respawnFrame = f.number();
            newX = of(obj_player)["x"_v].get().real();
            newY = of(obj_player)["y"_v].get().real();
            newHp = of(obj_player)["hp"_v].get().real();
            newHpMax = of(obj_player)["hp_max"_v].get().real();
            newLayer = layer_get_name(of(obj_player)["layer"_v]).text();
        }
        if (respawnFrame > 0 && f.number() == respawnFrame + 5)
        {
            healers = instance_number(obj_player_heal).toInt();
            emitterAfterRespawn = audio_emitter_exists(emitter).truthy();
            f.end();
        }
    });
    // A key held since the death counts only when pressed anew after the dying frames; the press
    // in frame 100 is within them and is not remembered.
    run.key(playertest::kOther, 30, 31).key(playertest::kOther, 100, 101);
    run.key(playertest::kOther, kDeathFrame + 1 + 95, kDeathFrame + 1 + 96);
    run.frames(kDeathFrame + 1 + 95 + 12);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;

    EXPECT_DOUBLE_EQ(seen[2].hp, 1);
    EXPECT_TRUE(seen[2].secondAlive);
    for (int frame = 3; frame < kDeathFrame; ++frame)
    {
        SCOPED_TRACE(frame);
        EXPECT_DOUBLE_EQ(seen[frame].hp, 1);
        EXPECT_TRUE(seen[frame].secondAlive) << "an invincible player leaves hit boxes alone";
    }
    // The room changes after the Step stage of the death frame: its End Step does not run.
    EXPECT_EQ(seen.count(kDeathFrame), 0u);
    EXPECT_DOUBLE_EQ(seen[kDeathFrame - 1].room, seen[1].room);
    EXPECT_NE(seen[1].room, map_gameOver.index);
    EXPECT_DOUBLE_EQ(seen[kDeathFrame + 1].room, map_gameOver.index);
    EXPECT_DOUBLE_EQ(invenMax, 4);
    EXPECT_DOUBLE_EQ(deaths, 1);
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(slotNames, (std::vector<std::string>{"empty", "empty", "empty", "empty"}));
    EXPECT_TRUE(mapsFreed);
    EXPECT_TRUE(emptyKept);
    // The save slot's inventory is written with the emptied row.
    ASSERT_EQ(result.saveFiles.count("save_1"), 1u);
    const std::string& saved = result.saveFiles.at("save_1");
    EXPECT_NE(saved.find("[inven]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("index_name_3"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("obj_item_"), std::string::npos) << saved;

    // The key of frame 118 (96 frames into the room: after the 91 dying frames) sets the alarm.
    EXPECT_EQ(respawnFrame, kDeathFrame + 1 + 95 + 5);
    EXPECT_DOUBLE_EQ(newX, kBodyX);
    EXPECT_DOUBLE_EQ(newY, kBodyY);
    EXPECT_EQ(newLayer, "Instances_obj");
    EXPECT_DOUBLE_EQ(newHp, 2);
    EXPECT_DOUBLE_EQ(newHpMax, 2);
    EXPECT_EQ(healers, 1);
    // The body's emitter goes with the body: a death leaves none behind.
    EXPECT_TRUE(emitterAtDeath);
    EXPECT_FALSE(emitterAfterRespawn);
}

}  // namespace damage_test
