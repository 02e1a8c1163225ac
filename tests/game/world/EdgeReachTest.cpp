// The edges of a room as the shipped data file lays it out: a player who walks into a wall and
// stands there is on ground that the navigation grid keeps free, so a hunter that sees it at
// night runs to it and bites it, at each of the four edges alike.
#include "game/GameFixture.h"
#include "game/core/RoomEntry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace edge_reach_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

constexpr const char* kRoom = "map_heartLake_3";
constexpr int kWalk = 60;      // frames the player walks into the wall
constexpr int kHunt = 600;     // frames the hunter has to reach it
constexpr double kAway = 160;  // the hunter starts this far from the player, along the wall
constexpr double kCell = 64;   // of the navigation grids

struct Edge
{
    const char* name;
    double x, y;    // where the walk starts, from the room's top left (negative: from its right)
    int key;        // the key that walks into the wall
    double dx, dy;  // the hunter from the player, along the wall
};

bool Kept(int32_t object)
{
    for (const Obj kept :
         {obj_player, obj_player_hand, obj_game_manager, obj_camera_manager, obj_depth_sorter,
          obj_grid_manager, obj_light_manager, obj_wall_unbreakable, obj_gui_manager,
          obj_gui_playerHp, obj_gui_staminaBar, obj_gui_inven_creater, obj_gui_mousePointer})
    {
        if (object == kept.index)
        {
            return true;
        }
    }
    return false;
}

TEST(EdgeReach, AHunterReachesAPlayerStandingAgainstEachWall)
{
    const Edge edges[] = {
        {"bottom", 600, 700, 'S', kAway, 0},
        {"top", 600, 300, 'W', kAway, 0},
        {"left", 300, 300, 'A', 0, kAway},
        {"right", -400, 300, 'D', 0, kAway},
    };
    for (const Edge& edge : edges)
    {
        SCOPED_TRACE(edge.name);
        double hpBefore = -1, hpAfter = -1, standX = 0, standY = 0, gap = 0;
        GameRun run;
        run.tableRoom(kRoom, {{kRoom, "obj_game_manager"}});
        run.smallWindow().noPixels().frames(kWalk + kHunt + 2);
        run.at(1, [&](Frame&) {
            call(BuiltinFn<"draw_enable_drawevent">(), false);
            // The room keeps its walls, its kit and its light; nothing else stands in it but the
            // hunter of the test, at full night.
            for (const RoomPlacement& placement : RoomPlacements())
            {
                for (const RoomPlacedInstance& i : placement.instances)
                {
                    if (std::string_view(placement.room) == kRoom && !Kept(i.object))
                    {
                        instance_destroy(Value(static_cast<double>(i.id)));
                    }
                }
            }
            global["do_grid_update"_v] = true;
            for (Inst manager : with(obj_light_manager))
            {
                manager["shadow_alpha"_v] = 1;
                manager["target_shadow_alpha"_v] = 1;
            }
            of(obj_player)["x"_v] =
                edge.x < 0 ? global["room_width"_v].get().real() + edge.x : edge.x;
            of(obj_player)["y"_v] = edge.y;
        });
        run.key(edge.key, 2, kWalk);
        run.at(kWalk + 1, [&](Frame&) {
            const double x = of(obj_player)["x"_v].get().real();
            const double y = of(obj_player)["y"_v].get().real();
            standX = x;
            standY = y;
            // The room's inner edge on that side: the walls stand on the grid's last whole cells.
            const double right = std::floor(global["room_width"_v].get().real() / kCell) * kCell;
            const double bottom = std::floor(global["room_height"_v].get().real() / kCell) * kCell;
            gap = edge.key == 'S'   ? bottom - kCell - y
                  : edge.key == 'W' ? y - kCell
                  : edge.key == 'A' ? x - kCell
                                    : right - kCell - x;
            instance_create_layer(x + edge.dx, y + edge.dy, "Instances_obj",
                                  obj_npc_rabbit_monster);
            hpBefore = of(obj_player)["hp"_v].get().real();
        });
        run.every([&](Frame& f) {
            if (f.number() > kWalk + 1 && instance_exists(obj_player).truthy())
            {
                hpAfter = of(obj_player)["hp"_v].get().real();
                if (hpAfter < hpBefore)
                {
                    f.end();
                }
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.errors;
        EXPECT_LT(gap, kCell) << "the walk stopped short of the wall at " << standX << ", "
                              << standY;
        EXPECT_LT(hpAfter, hpBefore) << "no hunter reaches the player against the wall";
    }
}

}  // namespace edge_reach_test
