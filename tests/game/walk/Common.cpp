// The small helpers on places and areas that the walker's files share.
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
        // An object is not its own ancestor, so the type itself is compared first.
        if (object == Value(o) || object_is_ancestor(object, o).truthy())
        {
            return true;
        }
    }
    return false;
}

Area TradeArea(Point place)
{
    const double x = place.x;
    // Room y grows downward and kTradeRise is the middle of the trade band, so the area runs from
    // the band's top to its low edge above the feet.
    const double y = place.y - kTradeRise;
    return {x - kTradeWidth / 2, y - kTradeHeight / 2, x + kTradeWidth / 2, y + kTradeHeight / 2};
}

Point Hand(Point feet)
{
    return {feet.x, feet.y - kHandRise};
}

std::vector<Cell> CellsOf(double left, double top, double right, double bottom)
{
    std::vector<Cell> cells;
    // Floored, not cut toward zero, so that a place just left of or above the room falls in cell
    // -1, not 0. Both edges count: a box from 0 to kCell across covers columns 0 and 1.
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

std::vector<Cell> BoxCells(const Area& box)
{
    return CellsOf(box.left, box.top, box.right, box.bottom);
}

std::string Join(const std::vector<std::string>& parts, const char* between)
{
    std::string all;
    for (const std::string& p : parts)
    {
        // The separator depends on the text so far, not on the part's place: empty parts at the
        // front add none, while "a", "", "b" joined by a comma give "a,,b".
        all += (all.empty() ? "" : between) + p;
    }
    return all;
}

}  // namespace roomwalk::detail
