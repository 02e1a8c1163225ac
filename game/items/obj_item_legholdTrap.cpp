// obj_item_legholdTrap: the carried leghold trap. Lying it is an ordinary item; thrown (activate
// set true) it slides to a stop with a friction of 5 and, on the 60th Step after the throw,
// becomes an armed trap 50 pixels below where it rests, with its arming effect and sequence 16,
// and is gone from the inventory for good.
#include "game/core/Game.h"
#include "game/framework/sc_sequence.h"
#include "game/items/ItemCommon.h"

namespace game
{

namespace obj_item_legholdTrap_detail
{

constexpr double kArmingSteps = 60;
constexpr double kDrop = 50;
constexpr double kArmingSequence = 16;

}  // namespace obj_item_legholdTrap_detail

GAME_INHERITED_PRECREATE(obj_item_legholdTrap)

GAME_EVENT(obj_item_legholdTrap, Create, 0)
{
    event_inherited();
    self["activate_timer"_v] = 0;
    self["activate"_v] = false;
    self["move_friction"_v] = 5;
}

GAME_EVENT(obj_item_legholdTrap, Step, 0)
{
    using namespace obj_item_legholdTrap_detail;
    event_inherited();
    if (ItemGone(self) || self["activate"_v] != Value(true))
    {
        return;
    }
    self["activate_timer"_v] += 1;
    if (self["activate_timer"_v] >= Value(kArmingSteps))
    {
        const Value x = self["x"_v];
        const Value y = self["y"_v] + Value(kDrop);
        instance_create_layer(x, y, self["layer"_v], obj_legholdTrap_ready);
        instance_create_layer(x, y, self["layer"_v], obj_effect_legholdTrap_ready);
        sequence_create_onece(x, y, "Instances_effect", kArmingSequence);
        self["hp"_v] = 0;
        instance_destroy();
    }
}

}  // namespace game
