// obj_arrowLauncher: the bow trap. While the player stands within attack_range of its bow, 100
// pixels above its feet, it counts attack_timer up a step at a time: at 90 it warns with a flash
// at the bow (obj_effect_beforeAttack), at 120 it shoots an arrow (obj_arrow) at the player's
// body, 100 pixels above its feet, as fast as a thrown arrow, and starts counting again. A player
// out of range, or none, keeps the count at 0.
#include "game/core/Creatures.h"
#include "game/core/Game.h"

namespace game
{

namespace obj_arrowLauncher_detail
{
constexpr double kRange = stats::obj_arrowLauncher.near;
constexpr double kBowAbove = 100;
constexpr double kWarnAt = 90;
constexpr double kShootAt = 120;
constexpr double kArrowSpeed = stats::obj_arrowLauncher.flight;
constexpr double kArrowFriction = stats::obj_arrowLauncher.friction;
constexpr double kAimAbove = 100;  // the player's body above its feet
}  // namespace obj_arrowLauncher_detail

// Its reach, which a room may set on a placed trap.
GAME_EVENT(obj_arrowLauncher, PreCreate, 0)
{
    self["attack_range"_v] = obj_arrowLauncher_detail::kRange;
}

GAME_EVENT(obj_arrowLauncher, Create, 0)
{
    self["attack_timer"_v] = 0;
    self["bow_x"_v] = self["x"_v];
    self["bow_y"_v] = self["y"_v] - Value(obj_arrowLauncher_detail::kBowAbove);
}

GAME_EVENT(obj_arrowLauncher, Step, 0)
{
    using namespace obj_arrowLauncher_detail;
    const Value bowX = self["bow_x"_v];
    const Value bowY = self["bow_y"_v];
    if (!instance_exists(obj_player).truthy() ||
        point_distance(bowX, bowY, of(obj_player)["x"_v], of(obj_player)["y"_v]) >
            self["attack_range"_v])
    {
        self["attack_timer"_v] = 0;
        return;
    }
    self["attack_timer"_v] += 1;
    if (self["attack_timer"_v] == Value(kWarnAt))
    {
        instance_create_layer(bowX, bowY, self["layer"_v], obj_effect_beforeAttack);
    }
    if (self["attack_timer"_v] >= Value(kShootAt))
    {
        const Value angle = point_direction(bowX, bowY, of(obj_player)["x"_v],
                                            of(obj_player)["y"_v] - Value(kAimAbove));
        const Value arrow = instance_create_layer(bowX, bowY, self["layer"_v], obj_arrow);
        of(arrow)["damage_target"_v] = "player";
        of(arrow)["move_speed"_v] = kArrowSpeed;
        of(arrow)["move_friction"_v] = kArrowFriction;
        of(arrow)["move_angle"_v] = angle;
        of(arrow)["image_angle"_v] = angle;
        self["attack_timer"_v] = 0;
    }
}

}  // namespace game
