// obj_thornFlower: the thorn flower, a trap. It stands closed (frame 0) and harmless until the
// count of blood flowers picked reaches its bloomNumb (0: open from the start); then it opens
// (frame 1) and arms itself: a hit box of its own sprite (obj_thornFlower_attack) on
// "Instances_light" worth 3 to whoever meets it, player and creatures alike, and its rectangle
// (x1, y1) to (x2, y2), its bounding box, blocked on the walking grid so that hunters plan around
// it. A hit box used up is armed again in the next step, and the block is kept through the grid's
// rebuilds.
#include "game/core/Creatures.h"
#include "game/core/Game.h"

namespace game
{

namespace obj_thornFlower_detail
{

constexpr double kDamage = blows::obj_thornFlower.damage;
constexpr double kClosed = 0;
constexpr double kOpen = 1;

// The hit-box method: a fresh hit box on the flower and its rectangle blocked.
void Arm(Inst self)
{
    const Value box = instance_create_layer(self["x"_v], self["y"_v], "Instances_light",
                                            blows::obj_thornFlower.box);
    of(box)["sprite_index"_v] = self["sprite_index"_v];
    of(box)["image_index"_v] = kOpen;
    of(box)["damage_target"_v] = "all";
    of(box)["damage"_v] = kDamage;
    self["attack_id"_v] = box;
}

void Block(Inst self)
{
    const Value grid = global["nomal_grid"_v];
    if (grid.isNumber())
    {
        mp_grid_add_rectangle(grid, self["x1"_v], self["y1"_v], self["x2"_v], self["y2"_v]);
    }
}

}  // namespace obj_thornFlower_detail

GAME_EVENT(obj_thornFlower, PreCreate, 0)
{
    event_inherited();
    self["bloomNumb"_v] = 1;
}

GAME_EVENT(obj_thornFlower, Create, 0)
{
    self["image_speed"_v] = 0;
    self["image_index"_v] = obj_thornFlower_detail::kClosed;
    self["open"_v] = false;
    self["attack_id"_v] = noone;
    self["x1"_v] = self["bbox_left"_v];
    self["y1"_v] = self["bbox_top"_v];
    self["x2"_v] = self["bbox_right"_v];
    self["y2"_v] = self["bbox_bottom"_v];
}

GAME_EVENT(obj_thornFlower, Step, 0)
{
    using namespace obj_thornFlower_detail;
    if (!self["open"_v].get().truthy())
    {
        if (!(global["bloodFlower"_v] >= self["bloomNumb"_v]))
        {
            return;
        }
        self["open"_v] = true;
        self["image_index"_v] = kOpen;
    }
    if (!instance_exists(self["attack_id"_v]).truthy())
    {
        Arm(self);
    }
    Block(self);
}

GAME_EVENT(obj_thornFlower, Destroy, 0)
{
    if (instance_exists(self["attack_id"_v]).truthy())
    {
        instance_destroy(self["attack_id"_v]);
    }
}

}  // namespace game
