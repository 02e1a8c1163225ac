// The small readers of the room's state that the walker's files share.
#include "game/walk/Common.h"

#include <cmath>
#include <string>
#include <vector>

namespace roomwalk::detail
{

double Distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

std::string Where(Point p)
{
    return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
}

std::string NameOf(const Value& object)
{
    return object_get_name(object).text();
}

bool IsA(const Value& object, std::initializer_list<Obj> types)
{
    for (const Obj o : types)
    {
        if (object == Value(o) || object_is_ancestor(object, o).truthy())
        {
            return true;
        }
    }
    return false;
}

double Num(const Value& id, Var var)
{
    return of(id)[var].get().real();
}

Area TradeArea(const Value& trader)
{
    const double x = Num(trader, "x"_v);
    const double y = Num(trader, "y"_v) - kTradeRise;
    return {x - kTradeWidth / 2, y - kTradeHeight / 2, x + kTradeWidth / 2, y + kTradeHeight / 2};
}

Value VarOr(const Value& id, Var var, const Value& otherwise)
{
    const Slot slot = of(id)[var];
    return slot.exists() ? slot.get() : otherwise;
}

Point At(const Value& id)
{
    return {Num(id, "x"_v), Num(id, "y"_v)};
}

Point BoxCentre(const Value& id)
{
    return {(Num(id, "bbox_left"_v) + Num(id, "bbox_right"_v)) / 2,
            (Num(id, "bbox_top"_v) + Num(id, "bbox_bottom"_v)) / 2};
}

Point Position()
{
    return At(instance_find(obj_player, 0));
}

Point Hand(Point feet)
{
    return {feet.x, feet.y - kHandRise};
}

std::vector<Cell> CellsOf(double left, double top, double right, double bottom)
{
    std::vector<Cell> cells;
    const int c0 = static_cast<int>(std::floor(left / kCell));
    const int c1 = static_cast<int>(std::floor(right / kCell));
    const int r0 = static_cast<int>(std::floor(top / kCell));
    const int r1 = static_cast<int>(std::floor(bottom / kCell));
    for (int r = r0; r <= r1; ++r)
    {
        for (int c = c0; c <= c1; ++c)
        {
            cells.emplace_back(c, r);
        }
    }
    return cells;
}

std::vector<Cell> BoxCells(const Value& id)
{
    return CellsOf(Num(id, "bbox_left"_v), Num(id, "bbox_top"_v), Num(id, "bbox_right"_v),
                   Num(id, "bbox_bottom"_v));
}

std::string Join(const std::vector<std::string>& parts, const char* between)
{
    std::string all;
    for (const std::string& p : parts)
    {
        all += (all.empty() ? "" : between) + p;
    }
    return all;
}

std::map<double, int> Inventory()
{
    std::map<double, int> held;
    const int n = ds_list_size(global["item_list"_v]).toInt();
    for (int i = 0; i < n; ++i)
    {
        const Value slot = ds_list_find_value(global["item_list"_v], i);
        const Value name = ds_map_find_value(slot, "name");
        const Value count = ds_map_find_value(slot, "numb");
        if (name != Value("noone") && count > Value(0))
        {
            held[asset_get_index(name).real()] += count.toInt();
        }
    }
    return held;
}

int SlotOf(const Value& item)
{
    const int n = ds_list_size(global["item_list"_v]).toInt();
    for (int i = 0; i < n; ++i)
    {
        const Value slot = ds_list_find_value(global["item_list"_v], i);
        if (asset_get_index(ds_map_find_value(slot, "name")) == item &&
            ds_map_find_value(slot, "numb") > Value(0))
        {
            return i;
        }
    }
    return -1;
}

void ShrinkSurface()
{
    // The frames are drawn at the small window's size: the software renderer's work is most of
    // a frame's cost, and nothing here reads pixels.
    call(BuiltinFn<"surface_resize">(), global["application_surface"_v].get(),
         wadgen::kGameWidth / 4, wadgen::kGameHeight / 4);
}

}  // namespace roomwalk::detail
