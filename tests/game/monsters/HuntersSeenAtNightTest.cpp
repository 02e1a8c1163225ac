// Every hunter shows where it stands in its room's darkness at full night, on the shipped data
// file: the light its creator gives it cuts the darkness about it, so that its body reads against
// the black around it without a brightened screen. A player stands a few steps left of the
// hunter, as one who comes upon it.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace hunters_seen_at_night_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

struct Case
{
    const char* room;
    Obj hunter;
};
const Case kCases[] = {
    {"map_heartLake_9_1", obj_npc_fishMonster},
    {"map_heartLake_9_1", obj_npc_catBiter},
    {"map_foxPolice_3_1", obj_npc_foxBiter},
};

int Brightness(uint32_t p)
{
    return static_cast<int>(std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF}));
}

TEST(HuntersSeenAtNight, EachHuntersBodyStandsOutAgainstTheDarkness)
{
    constexpr int kFrames = 60;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.hunter.index));
        int body = 0, lit = 0;
        double darkness = 0;
        GameRun run;
        run.tableRoom(c.room, {{c.room, "obj_game_manager"}}).frames(kFrames);
        run.every(
            [&](Frame& f) {
                of(obj_light_manager)["shadow_alpha"_v] = 1;
                of(obj_light_manager)["target_shadow_alpha"_v] = 1;
                if (f.number() == 3 && instance_exists(c.hunter).truthy())
                {
                    const Target h = of(c.hunter);
                    of(obj_player)["x"_v] = h["x"_v].get() - 500;
                    of(obj_player)["y"_v] = h["y"_v].get();
                }
            },
            When::BeginStep);
        run.at(
            kFrames,
            [&](Frame& f) {
                darkness = of(obj_light_manager)["shadow_alpha"_v].get().real();
                if (!instance_exists(c.hunter).truthy())
                {
                    return;
                }
                const Target camera = of(obj_camera_manager);
                const double zoom = camera["zoom"_v].get().real();
                const double left = camera["view_x_start"_v].get().real();
                const double top = camera["view_y_start"_v].get().real();
                const auto px = [&](double rx, double ry) {
                    return f.surfacePixel(static_cast<int>((rx - left) / zoom),
                                          static_cast<int>((ry - top) / zoom));
                };
                const double hx = of(c.hunter)["x"_v].get().real();
                const double hy = of(c.hunter)["y"_v].get().real();
                // The body (a creature's rig is 100 across and 200 high on its feet), in from its
                // edges, every other pixel.
                for (int dy = -190; dy < -20; dy += 2)
                {
                    for (int dx = -40; dx < 40; dx += 2)
                    {
                        ++body;
                        lit += Brightness(px(hx + dx, hy + dy)) >= 64 ? 1 : 0;
                    }
                }
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_GE(darkness, 0.99) << "full night";
        ASSERT_GT(body, 0) << "the hunter stands in the room at full night";
        EXPECT_GE(lit * 4, body) << "a quarter of its body or more shows in the darkness";
    }
}

}  // namespace hunters_seen_at_night_test
