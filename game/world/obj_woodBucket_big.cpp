// obj_woodBucket_big: a big wooden bucket of water, breakable furniture. Every 60 steps it sends
// a ripple over its water (never on the easiest difficulty), and it shows its night look from
// full darkness on.
#include "game/lighting/lighting_shared.h"
#include "game/world/Props.h"

namespace game
{

namespace obj_woodBucket_big_detail
{

constexpr double kDaySprite = 400;
constexpr double kNightSprite = 361;
constexpr double kRipplePeriod = 60;

}  // namespace obj_woodBucket_big_detail

GAME_INHERITED_PRECREATE(obj_woodBucket_big)

GAME_EVENT(obj_woodBucket_big, Create, 0)
{
    event_inherited();
    self["waterChecker_create_timer"_v] = 0;
}

GAME_EVENT(obj_woodBucket_big, Step, 0)
{
    using namespace obj_woodBucket_big_detail;
    event_inherited();
    self["waterChecker_create_timer"_v] += 1;
    if (self["waterChecker_create_timer"_v] >= Value(kRipplePeriod))
    {
        if (global["difficulty"_v] != Value("veryVery_easy"))
        {
            instance_create_layer(self["x"_v], self["y"_v], self["layer"_v],
                                  obj_npc_fishMonster_water);
        }
        self["waterChecker_create_timer"_v] = 0;
    }
    // A room without a light manager leaves the look alone.
    if (instance_exists(obj_light_manager).truthy())
    {
        self["sprite_index"_v] = lighting_shared::FullNight() ? kNightSprite : kDaySprite;
    }
}

}  // namespace game
