// A player against a flesh wall is no refuge: in map_foxPolice_5_3, as the shipped data file lays
// it out, at full night, the real player walks with the keys onto the top of a flesh wall or into
// its side and stands there; a franken, the room's hunter once its sick frankens wake, let in a
// few cells away, lands on it and takes one of its hearts. The wall, which takes every hit box
// within 40 pixels of it, is left whole: the player's own hit test meets the landing first. The
// wall still takes what the player leaves: a thrown weapon's hit box worth 10 made beside it,
// aimed at the monsters, breaks it in that step, and the player is not hurt by it. Then once more
// as a player meets it: from the room's spawn, playing the room in its own light as the world walk
// does until the night flower has woken a franken, the player walks with the keys up to the side
// of a flesh wall and stands there, and the franken lands on it, the wall left whole.
#include "game/monsters/HunterStage.h"
#include "game/walk/Walker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace hunter_at_flesh_wall_test
{

using namespace huntertest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

constexpr const char* kRoom = "map_foxPolice_5_3";
constexpr double kCell = 64;

// Where the player stands against the wall: on its top (walking down onto it) or at its left side
// (walking right into it), from two cells off.
struct Side
{
    const char* name;
    int key;
    double startX, startY;  // from the wall's origin, the top left corner of its 64 x 64 box
};

void PrintTo(const Side& side, std::ostream* out)
{
    *out << side.name;
}

class HunterAtFleshWall : public testing::TestWithParam<Side>
{};

void Press(int key, bool down)
{
    call(down ? BuiltinFn<"keyboard_key_press">() : BuiltinFn<"keyboard_key_release">(), key);
}

// The room's flesh wall with open floor three cells above it and three cells left of it.
Value OpenWall()
{
    for (Inst wall : with(obj_fleshWall))
    {
        const double x = wall["x"_v].get().real();
        const double y = wall["y"_v].get().real();
        if (OpenFloor(x + 32, y - 32) && OpenFloor(x + 32, y - 96) && OpenFloor(x + 32, y - 160) &&
            OpenFloor(x - 32, y + 32) && OpenFloor(x - 96, y + 32) && OpenFloor(x - 160, y + 32) &&
            OpenFloor(x - 160, y - 32))
        {
            return wall["id"_v].get();
        }
    }
    return noone;
}

TEST_P(HunterAtFleshWall, AFrankenLandsOnThePlayerAndTheWallTakesOnlyWhatThePlayerLeaves)
{
    const Side& side = GetParam();
    constexpr int kNight = 10;  // the night has come
    constexpr int kWalk = 40;   // frames the player walks into the wall
    constexpr int kHunt = 600;  // frames the franken has to land on it
    constexpr int kAfter = 30;  // frames after the hurt, the invincibility over
    Value wall = noone, franken = noone;
    int stoodAt = 0, hurtAt = 0, boxAt = 0;
    double hpBefore = 0, wallHpAtHurt = -1, hpAtBox = 0, hpAfterBox = 0;
    bool wallGone = false;
    std::string trace;
    GameRun run;
    run.tableRoom(kRoom, {{kRoom, "obj_game_manager"}}).smallWindow().noPixels();
    run.frames(kNight + kWalk + kHunt + kAfter + 10);
    run.at(1, [&](Frame&) {
        global["difficulty"_v] = "normal";
        global["chase_speed"_v] = 1;
        FullNight();
    });
    run.every([&](Frame& f) {
        call(BuiltinFn<"draw_enable_drawevent">(), f.number() < 10 || f.number() % 4 == 3);
        if (f.number() < kNight || !instance_exists(obj_player).truthy())
        {
            return;
        }
        const Value player = instance_find(obj_player, 0);
        if (f.number() == kNight)
        {
            TakeOutAllBut(noone);
            wall = OpenWall();
            if (!instance_exists(wall).truthy())
            {
                f.end();
                return;
            }
            for (Inst p : with(obj_player))
            {
                p["x"_v] = Num(wall, "x"_v) + side.startX;
                p["y"_v] = Num(wall, "y"_v) + side.startY;
            }
            Press(side.key, true);
            return;
        }
        if (f.number() == kNight + kWalk)
        {
            Press(side.key, false);
            TakeOutAllBut(noone);
            // Three cells left of the wall, level with the player's feet.
            const double x = std::floor(Num(wall, "x"_v) / kCell) * kCell - 3 * kCell + 32;
            const double y = std::floor(Num(player, "y"_v) / kCell) * kCell + 32;
            franken = instance_create_layer(x, y, "Instances_obj", obj_npc_franken);
            hpBefore = Num(player, "hp"_v);
            stoodAt = f.number();
            return;
        }
        if (stoodAt == 0)
        {
            return;
        }
        if (hurtAt == 0)
        {
            if (f.number() % 20 == 0)
            {
                trace += "  " + std::to_string(f.number() - stoodAt) + " f " +
                         std::to_string(std::lround(Num(franken, "x"_v))) + "," +
                         std::to_string(std::lround(Num(franken, "y"_v))) + " p " +
                         std::to_string(std::lround(Num(player, "x"_v))) + "," +
                         std::to_string(std::lround(Num(player, "y"_v))) + " wall hp " +
                         std::to_string(std::lround(Num(wall, "hp"_v))) + "\n";
            }
            if (Num(player, "hp"_v) < hpBefore)
            {
                hurtAt = f.number();
                wallHpAtHurt = Num(wall, "hp"_v);
                instance_destroy(franken, false);
                TakeOutAllBut(noone);
            }
            else if (f.number() - stoodAt > kHunt)
            {
                f.end();
            }
            return;
        }
        if (boxAt == 0 && f.number() - hurtAt >= kAfter)
        {
            // A thrown weapon's blow at the wall's side away from the player, 30 pixels off its
            // box.
            const Value box =
                instance_create_layer(Num(wall, "x"_v) + 64 + 30, Num(wall, "y"_v) + 32,
                                      "Instances_obj", obj_damage_collision);
            of(box)["sprite_index"_v] = 672;  // the thrown weapons' hit box, 64 x 64 about it
            of(box)["damage"_v] = 10;
            of(box)["damage_target"_v] = "enemy";
            hpAtBox = Num(player, "hp"_v);
            boxAt = f.number();
            return;
        }
        if (boxAt != 0)
        {
            wallGone = !instance_exists(wall).truthy();
            hpAfterBox = Num(player, "hp"_v);
            f.end();
        }
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_NE(stoodAt, 0) << kRoom << " has no flesh wall with open floor above and beside it";
    ASSERT_NE(hurtAt, 0) << "the player against the wall was not hurt in " << kHunt << " frames\n"
                         << trace;
    EXPECT_EQ(wallHpAtHurt, 10) << "the wall took a hit meant for the player";
    ASSERT_NE(boxAt, 0);
    EXPECT_TRUE(wallGone) << "a blow worth 10 beside the wall left it standing";
    EXPECT_EQ(hpAfterBox, hpAtBox) << "the blow aimed at the monsters hurt the player";
}

INSTANTIATE_TEST_SUITE_P(Sides, HunterAtFleshWall,
                         testing::Values(Side{"on_its_top", 'S', 48, -2 * kCell},
                                         Side{"at_its_left_side", 'D', -2 * kCell, 56}),
                         [](const testing::TestParamInfo<Side>& info) {
                             return std::string(info.param.name);
                         });

TEST(HunterAtFleshWallMet, ThePlayerWhoWalksFromTheSpawnToAFleshWallIsLandedOnThere)
{
    const RoomDecl* room = roomwalk::RoomNamed(kRoom);
    ASSERT_NE(room, nullptr);
    const std::vector<roomwalk::Exit> exits = roomwalk::WalkableExits(kRoom);
    ASSERT_FALSE(exits.empty());
    const std::string verdict = roomwalk::RunApart(
        "flesh_wall_met", [&](const std::filesystem::path& output) -> std::string {
            double hp = -1, wallHp = -1, gap = -1, below = -1;
            bool woke = false, landed = false;
            Value wall = noone;
            bool held[4] = {};
            const int keys[4] = {'W', 'A', 'S', 'D'};
            const std::string played =
                roomwalk::PlayExit(*room, -1, exits.front(), output, roomwalk::Light::Room, [&] {
                    const Value player = instance_find(obj_player, 0);
                    const double px = Num(player, "x"_v), py = Num(player, "y"_v);
                    const double now = Num(player, "hp"_v);
                    if (!woke && instance_exists(obj_npc_franken).truthy())
                    {
                        woke = true;
                        TakeOutAllBut(instance_find(obj_npc_franken, 0));
                        // The flesh wall nearest the player whose left side stands on open floor.
                        double best = 1e9;
                        for (Inst w : with(obj_fleshWall))
                        {
                            const double wx = w["x"_v].get().real(), wy = w["y"_v].get().real();
                            const double d = std::hypot(wx - px, wy - py);
                            if (OpenFloor(wx - 32, wy + 32) && d < best)
                            {
                                best = d;
                                wall = w["id"_v].get();
                            }
                        }
                    }
                    if (woke && hp >= 0 && now < hp && instance_exists(wall).truthy())
                    {
                        landed = true;
                        wallHp = Num(wall, "hp"_v);
                        gap = Num(wall, "x"_v) - px;
                        below = py - Num(wall, "y"_v);
                    }
                    hp = now;
                    if (!woke || landed || !instance_exists(wall).truthy())
                    {
                        return landed ? roomwalk::Watch::End : roomwalk::Watch::Walk;
                    }
                    // Into the wall's left side, level with its middle, with the keys: the wall
                    // stops the player there.
                    const double tx = Num(wall, "x"_v) - 10, ty = Num(wall, "y"_v) + 48;
                    const bool want[4] = {ty - py<-4, tx - px<-4, ty - py> 4, tx - px> 4};
                    for (size_t k = 0; k < 4; ++k)
                    {
                        if (held[k] != want[k])
                        {
                            Press(keys[k], want[k]);
                            held[k] = want[k];
                        }
                    }
                    return roomwalk::Watch::Stand;
                });
            if (!landed)
            {
                return std::string(woke ? "no franken landed on the player at the wall: "
                                        : "no franken woke: ") +
                       played;
            }
            // The player's mask reaches 20 to each side of its feet.
            if (gap > 40 || below < 0 || below > kCell + 20)
            {
                return "the player was hurt away from the wall's side, " + std::to_string(gap) +
                       " left of it and " + std::to_string(below) + " below its top";
            }
            if (wallHp != 10)
            {
                return "the wall took a hit meant for the player (hp " + std::to_string(wallHp) +
                       ")";
            }
            return roomwalk::kClean;
        });
    EXPECT_EQ(verdict, roomwalk::kClean);
}

}  // namespace hunter_at_flesh_wall_test
