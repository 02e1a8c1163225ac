// obj_door_parent: the two-leaf sliding door of the houses. The controller stands in the doorway
// and moves two leaves of the type named by `door_obj_name` apart (120 pixels each, a sixteenth of
// the remaining distance per step) when it opens and together when it closes. A locked door shows
// its lock and a request bubble and takes items of its `input_item` type that land near it, one
// per step, until `item_change_limit` were given. The player opens and closes an unlocked door
// through its handle; a monster's grabbing hand opens it. While closed it blocks its doorway on the
// walking and swimming grids and pushes bodies out of it; while open it clears the doorway, but
// never a cell that a wall of the grid stands in, other than its own leaves. The leaves are walls:
// closed, they stop the player in the doorway; open, they stand beside it.
#include "game/framework/obj_grid_manager.h"
#include "game/framework/sc_search.h"
#include "game/items/sc_hand.h"
#include "game/items/sc_npc_change_item.h"
#include "game/lighting/lighting_shared.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game
{

namespace door_parent_detail
{

constexpr double kOpenRange = 120;
constexpr double kCell = 64;
constexpr double kToggleSound = 146;

// The cell-snapped value (value div 64) * 64, dividing toward zero.
double Snap(double v)
{
    return std::trunc(v / kCell) * kCell;
}

// The grid's id, or undefined when no grid manager made it.
Value GridOf(Var grid)
{
    const Value g = global[grid];
    return g.isNumber() ? g : undefined;
}

struct Box
{
    double left, top, right, bottom;
};

// Clears the cells of the grid that the rectangle covers, except those a wall of the grid stands
// in; the door's own leaves (walls that it slides out of the doorway) do not count.
void ClearDoorway(Var gridVar, double x1, double y1, double x2, double y2, const Value& leftLeaf,
                  const Value& rightLeaf)
{
    const Value grid = GridOf(gridVar);
    if (grid.isUndefined())
    {
        return;
    }
    const double firstX = std::floor(x1 / kCell), lastX = std::floor(x2 / kCell);
    const double firstY = std::floor(y1 / kCell), lastY = std::floor(y2 / kCell);
    // The walls that reach into the cells.
    std::vector<Box> walls;
    for (const Obj type : grid_manager::NavGridOf(gridVar).Walls())
    {
        for (Inst wall : with(type))
        {
            const Value id = wall["id"_v].get();
            if (id == leftLeaf || id == rightLeaf)
            {
                continue;
            }
            const Box box{wall["bbox_left"_v].get().real(), wall["bbox_top"_v].get().real(),
                          wall["bbox_right"_v].get().real(), wall["bbox_bottom"_v].get().real()};
            if (box.right >= firstX * kCell && box.left < (lastX + 1) * kCell &&
                box.bottom >= firstY * kCell && box.top < (lastY + 1) * kCell)
            {
                walls.push_back(box);
            }
        }
    }
    for (double cy = firstY; cy <= lastY; ++cy)
    {
        for (double cx = firstX; cx <= lastX; ++cx)
        {
            const double left = cx * kCell;
            const double top = cy * kCell;
            const bool wall = std::any_of(walls.begin(), walls.end(), [&](const Box& b) {
                return b.right >= left && b.left < left + kCell && b.bottom >= top &&
                       b.top < top + kCell;
            });
            if (!wall)
            {
                mp_grid_clear_rectangle(grid, left + 1, top + 1, left + kCell - 2, top + kCell - 2);
            }
        }
    }
}

void Block(Var grid, double x1, double y1, double x2, double y2)
{
    const Value g = GridOf(grid);
    if (!g.isUndefined())
    {
        mp_grid_add_rectangle(g, x1, y1, x2, y2);
    }
}

}  // namespace door_parent_detail

GAME_EVENT(obj_door_parent, PreCreate, 0)
{
    event_inherited();
    self["door_obj_name"_v] = "obj_rabbitHouse_door";
    self["lock"_v] = false;
    self["input_item"_v] = obj_item_key;
    self["item_change_limit"_v] = 1;
    self["item_get_numb"_v] = 0;
}

GAME_EVENT(obj_door_parent, Create, 0)
{
    using namespace door_parent_detail;
    const Value leaf = asset_get_index(self["door_obj_name"_v]);
    self["handle_id"_v] = handle_create(self["id"_v], 0, -100);
    self["isDoorOpen"_v] = false;
    self["door_left"_v] = instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], leaf);
    self["door_target_x"_v] = 0;
    self["door_now_x"_v] = 0;
    self["door_open_range"_v] = kOpenRange;
    self["door_right"_v] = instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], leaf);
    of(self["door_right"_v])["image_xscale"_v] = -1;
    const double x = self["x"_v].get().real();
    const double y = self["y"_v].get().real();
    const double range = self["door_open_range"_v].get().real();
    self["gridColition_mask_x1"_v] = Snap(x - range);
    self["gridColition_mask_x2"_v] = Snap(x + range) + kCell;
    self["gridColition_mask_y1"_v] = Snap(y - kCell);
    self["gridColition_mask_y2"_v] = Snap(y + kCell);
    self["lock_id"_v] = noone;
    self["item_changed_numb"_v] = 0;
}

GAME_EVENT(obj_door_parent, Step, 0)
{
    using namespace door_parent_detail;
    self["door_now_x"_v] += (self["door_target_x"_v] - self["door_now_x"_v]) / 16;
    const double x = self["x"_v].get().real();
    const double y = self["y"_v].get().real();
    const double range = self["door_open_range"_v].get().real();
    const double x1 = x - range, x2 = x + range, y1 = y - 10, y2 = y + 10;

    // The lock comes with a locked door and goes, with its effect, once it is unlocked.
    const bool locked = self["lock"_v] == Value(true);
    if (locked && self["lock_id"_v] == Value(noone))
    {
        self["lock_id"_v] = instance_create_layer(x, y + 20, self["layer"_v], obj_door_lock);
        Block("unbreakable_grid"_v, x1, y1, x2, y2);
    }
    else if (!locked && self["lock_id"_v] != Value(noone) &&
             instance_exists(self["lock_id"_v]).truthy())
    {
        instance_create_layer(x, y, self["layer"_v], obj_effect_unLock);
        instance_destroy(self["lock_id"_v]);
    }

    // A locked door takes one item of its type a step.
    const Value wanted = self["input_item"_v];
    if (wanted != Value(noone))
    {
        const Value item = collision_rectangle(x1, y - 90, x2, y + 90, wanted, true, false);
        if (item != Value(noone) && self["lock"_v] == Value(true))
        {
            of(item)["hp"_v] = 0;
            instance_create_layer(of(item)["x"_v], of(item)["y"_v], self["layer"_v],
                                  obj_effect_unLock_getItem);
            self["item_changed_numb"_v] += 1;
            if (self["item_changed_numb"_v] >= self["item_change_limit"_v])
            {
                self["lock"_v] = false;
            }
        }
    }

    const bool open = self["isDoorOpen"_v].get().truthy();
    if (!open)
    {
        self["door_target_x"_v] = 0;
        Block("nomal_grid"_v, x1, y1, x2, y2);
        Block("nomal_swim_grid"_v, x1, y1, x2, y2);
    }
    else
    {
        self["door_target_x"_v] = self["door_open_range"_v];
        const Value leftLeaf = self["door_left"_v], rightLeaf = self["door_right"_v];
        ClearDoorway("nomal_grid"_v, x1, y1, x2, y2, leftLeaf, rightLeaf);
        ClearDoorway("nomal_swim_grid"_v, x1, y1, x2, y2, leftLeaf, rightLeaf);
        ClearDoorway("unbreakable_grid"_v, x1, y1, x2, y2, leftLeaf, rightLeaf);
    }

    const Value left = self["door_left"_v];
    const Value right = self["door_right"_v];
    if (instance_exists(left).truthy())
    {
        of(left)["x"_v] = self["x"_v] - self["door_now_x"_v];
    }
    if (instance_exists(right).truthy())
    {
        of(right)["x"_v] = self["x"_v] + self["door_now_x"_v];
    }

    if (!open)
    {
        const Value mx1 = self["gridColition_mask_x1"_v], my1 = self["gridColition_mask_y1"_v];
        const Value mx2 = self["gridColition_mask_x2"_v], my2 = self["gridColition_mask_y2"_v];
        const Value body = collision_rectangle(mx1, my1, mx2, my2, obj_char, true, true);
        if (body != Value(noone))
        {
            of(body)["y"_v] += of(body)["y"_v] > self["y"_v] ? 10 : -10;
        }
        const Value hand = collision_rectangle(mx1, my1, mx2, my2, obj_npc_hand, true, true);
        if (hand != Value(noone) && self["lock"_v] == Value(false))
        {
            self["isDoorOpen"_v] = true;
        }
    }
}

GAME_EVENT(obj_door_parent, Draw, 0)
{
    using namespace door_parent_detail;
    const Value vol = global["sfx_vol"_v];
    if (handle_get(self["handle_id"_v]) == Value(true) && self["lock"_v] == Value(false))
    {
        self["isDoorOpen"_v] = self["isDoorOpen"_v].get().truthy() ? 0.0 : 1.0;
        audio_play_sound(kToggleSound, 0, false);
        audio_sound_gain(kToggleSound, vol * Value(1.2), 0);
        audio_trace_create(self["x"_v].get(), self["y"_v].get(), 1);
    }
}

GAME_EVENT(obj_door_parent, Draw, 73)
{
    if (self["lock"_v] == Value(true) && self["input_item"_v] != Value(noone))
    {
        npc_item_draw(self["x"_v], self["y"_v], self["x"_v], self["y"_v] - Value(350),
                      self["input_item"_v], self["item_change_limit"_v],
                      self["item_changed_numb"_v]);
    }
}

GAME_INHERITED_PRECREATE(obj_door_lock)

GAME_EVENT(obj_door_lock, Create, 0)
{
    event_inherited();
    self["image_speed"_v] = 0;
}

GAME_EVENT(obj_door_lock, Step, 0)
{
    if (const std::optional<Value> darkness = lighting_shared::Darkness())
    {
        self["image_index"_v] = lighting_shared::FullNightAt(*darkness) ? 1 : 0;
    }
}

GAME_EVENT(obj_door_lock, Destroy, 0)
{
    audio_play_sound(117, 0, false);
    audio_sound_gain(117, global["sfx_vol"_v], 0);
}

}  // namespace game
