// obj_light_playerSight: the beam the player carries, 100 px above the player, turned where the
// player aimed (one frame behind) and as strong as half the darkness level plus a flicker: a
// light one of 0.04 at most, a hard one of 0.3 while a monster's tracker is within 800 px of the
// player. Crouching shrinks it from 3 by 5 to 1.5 by 1.5 and halves it after the clamp. Without
// its target or a light manager it keeps its last looks.
#include "game/core/Game.h"
#include "game/framework/sc_light.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

namespace obj_light_playerSight_detail
{

constexpr double kCalmFlicker = 0.04;
constexpr double kMonsterFlicker = 0.3;
constexpr double kMonsterNear = 800;
constexpr double kAbove = 100;

}  // namespace obj_light_playerSight_detail

GAME_INHERITED_PRECREATE(obj_light_playerSight)

GAME_EVENT(obj_light_playerSight, Create, 0)
{
    self["target_id"_v] = self["id"_v];
    self["hand_direction"_v] = 0;
    self["move_state"_v] = "noone";
}

GAME_EVENT(obj_light_playerSight, Step, 0)
{
    namespace ps = obj_light_playerSight_detail;
    const Value target = self["target_id"_v];
    const std::optional<Value> shadow = lighting_shared::Darkness();
    if (!instance_exists(target).truthy() || !shadow)
    {
        return;
    }
    const Value darkness = *shadow;
    Value range = ps::kCalmFlicker;
    // The trackers are measured from the player; a target that is not the player, in a room
    // without one, flickers calmly.
    const Target player = of(obj_player);
    const Value tracker =
        instance_exists(obj_player).truthy()
            ? instance_nearest(player["x"_v], player["y"_v], obj_bgm_monsterTracker)
            : Value(noone);
    if (tracker != Value(noone))
    {
        const Value distance =
            point_distance(player["x"_v], player["y"_v], of(tracker)["x"_v], of(tracker)["y"_v]);
        if (distance <= Value(ps::kMonsterNear))
        {
            range = ps::kMonsterFlicker;
        }
    }
    Value strength = darkness / Value(2) + light_wiggle_value(range);
    strength = clamp(strength, 0, 1);
    const Target t = of(target);
    self["x"_v] = t["x"_v];
    self["y"_v] = t["y"_v] - Value(ps::kAbove);
    self["image_angle"_v] = t["hand_direction"_v];
    if (t["move_state"_v].get() == Value("crouch"))
    {
        self["image_xscale"_v] = 1.5;
        self["image_yscale"_v] = 1.5;
        strength = strength / Value(2);
    }
    else
    {
        self["image_xscale"_v] = 3;
        self["image_yscale"_v] = 5;
    }
    self["image_alpha"_v] = strength;
}

}  // namespace game
