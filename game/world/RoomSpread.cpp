// The layout of a playing room that has no layout of its own: its instances (link targets and the
// supplies of RoomSupplies.cpp too) spread over cells of kSpreadCell pixels, kSpreadColumns by
// kSpreadRows to a screen, as many screens side by side as they need. The player starts in the
// bottom left cell; the exits (the entries that set target_room) stand in the right-hand column,
// and the cell left of each stays free for the player who arrives by it. What an instance is
// tells where it stands (kRoles):
// - the creatures and the moving hazards: first, as RoomDangers.cpp says;
// - the thorn flowers (open from the start or once blood flowers are picked, and then hurting
//   whoever they touch): one to a cell of the top row, in the middle of the cell, short of the
//   arrivals' column, so that no way has to pass between two of them;
// - the flowers, buds, buttons and items: in the free cells nearest the spawn, on the way to the
//   exits, which every arrival reaches too;
// - a trigger box that shows a key guide or brings the night: a band across the room's height;
// - the rest fill the free cells from the left.
// The kit is the playing room's (walls along the edges, inside which the exits stand, so that none
// needs a doorway).
#include "game/world/RoomSpread.h"

#include "game/core/Objects.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace game::spread
{

namespace spread_detail
{

constexpr int32_t kThornBox = 128;  // the thorn flower's look, from its top left

enum class Role : uint8_t
{
    Other,
    Exit,
    Source,
    Creature,
    Hazard,
    Band,
    Thorn,
};

struct RoleDecl
{
    Obj object;  // or a child type of it
    Role role;
};

const RoleDecl kRoles[] = {
    {obj_nightFlower, Role::Source},
    {obj_nightFlower_dead, Role::Source},
    {obj_nightButton, Role::Source},
    {obj_bloodFlower, Role::Source},
    {obj_item_parent, Role::Source},
    {obj_npc_sawTrap, Role::Hazard},
    {obj_thornFlower, Role::Thorn},
    {obj_monsterSpowner, Role::Creature},
    {obj_foxSpowner, Role::Creature},
    {obj_npc_fleshMonster_spowner, Role::Creature},
    {obj_npc_catGuard, Role::Creature},
    {obj_npc_fish, Role::Creature},  // the fish and the rabbits hunt at full night
    {obj_npc_rabbit, Role::Creature},
    {obj_npc_catBiter, Role::Creature},
    {obj_npc_foxBiter, Role::Creature},
    {obj_npc_foxPolice, Role::Creature},
    {obj_npc_foxWitch, Role::Creature},
    {obj_npc_foxScreamer, Role::Creature},
    {obj_npc_rabbit_monster, Role::Creature},
    {obj_npc_rabbitWalker, Role::Creature},
    {obj_npc_rabbitArcher, Role::Creature},
    {obj_npc_rabbit_babyMonster, Role::Creature},
    {obj_npc_fishMonster, Role::Creature},
    {obj_npc_franken, Role::Creature},
    {obj_npc_franken_sick, Role::Creature},
    {obj_npc_thornSnail, Role::Creature},
    {obj_npc_fleshMonster_small, Role::Creature},
    {obj_npc_fleshMonster_big, Role::Creature},
    {obj_npc_sawHuman, Role::Creature},
    {obj_npc_waterMouth_creater, Role::Creature},
    {obj_npc_waterMouth, Role::Creature},
    {obj_npc_monster_teeth, Role::Creature},
    {obj_npc_shipUndertaker, Role::Creature},
    {obj_npc_shipDortor, Role::Creature},
    {obj_npc_corn_teeth, Role::Creature},
    {obj_foxPolice_lamp_night, Role::Creature},
    {obj_foxPolice_lamp_flesh, Role::Creature},
};

// A trigger box that shows a key guide or brings the night while the player stands in it: a band
// across the room's height, which the way from the spawn to the exits crosses.
bool ShowsOnTheWay(const SpreadRoom& room, const RoomPlacedInstance& instance)
{
    const RoomAssign* target = room.assigned(instance, "activate_inst");
    if (instance.object != obj_trigerBox.index || target == nullptr ||
        target->form != RoomValueForm::Real)
    {
        return false;
    }
    const std::vector<RoomPlacedInstance>& all = room.placement.instances;
    return std::any_of(all.begin(), all.end(), [&](const RoomPlacedInstance& i) {
        return i.id == static_cast<int32_t>(target->number) &&
               (i.object == obj_gui_tuto_keyGuide.index || i.object == obj_shadowAdd.index);
    });
}

Role RoleOf(const SpreadRoom& room, const RoomPlacedInstance& instance)
{
    if (room.assigned(instance, "target_room") != nullptr)
    {
        return Role::Exit;
    }
    if (ShowsOnTheWay(room, instance))
    {
        return Role::Band;
    }
    for (const RoleDecl& decl : kRoles)
    {
        if (IsRoomObjectOf(instance.object, decl.object.index))
        {
            return decl.role;
        }
    }
    return Role::Other;
}

// The room's instances by what they are.
struct Roles
{
    std::vector<RoomPlacedInstance*> exits;
    std::vector<RoomPlacedInstance*> sources;
    std::vector<RoomPlacedInstance*> dangers;
    std::vector<RoomPlacedInstance*> others;
    std::vector<RoomPlacedInstance*> bands;
    std::vector<RoomPlacedInstance*> thorns;
};

Roles RolesOf(const SpreadRoom& room)
{
    Roles roles;
    for (RoomPlacedInstance& instance : room.placement.instances)
    {
        switch (RoleOf(room, instance))
        {
            case Role::Thorn:
                roles.thorns.push_back(&instance);
                break;
            case Role::Band:
                roles.bands.push_back(&instance);
                break;
            case Role::Exit:
                roles.exits.push_back(&instance);
                break;
            case Role::Source:
                roles.sources.push_back(&instance);
                break;
            case Role::Creature:
            case Role::Hazard:
                roles.dangers.push_back(&instance);
                break;
            case Role::Other:
                roles.others.push_back(&instance);
                break;
        }
    }
    // Exits past a column's worth stand with the others.
    while (roles.exits.size() > static_cast<size_t>(kSpreadRows))
    {
        roles.others.push_back(roles.exits.back());
        roles.exits.pop_back();
    }
    return roles;
}

// A source whose look is taller than a cell (a night flower under its floating crystal), which
// keeps the cell it reaches into free of other pieces: the one above it, or below it in the top
// row.
bool IsTall(const RoomPlacedInstance* piece)
{
    const RoomLook look = RoomLookOf(piece->object);
    return look.bottom - look.top > kSpreadCell;
}

int32_t CellReachedInto(int32_t cell)
{
    return RowOf(cell) > 0 ? cell - 1 : cell + 1;
}

// The cells that the spawn, the exits and the arrivals keep, in a room of that many columns.
Cells Kept(int32_t columns, int32_t entrances)
{
    Cells cells(columns);
    cells.take(CellOf(0, kSpreadRows - 1));  // the spawn's
    for (int32_t r = 0; r < kSpreadRows; ++r)
    {
        cells.take(CellOf(columns - 1, r));  // the exits' column
        if (r < entrances)
        {
            cells.take(CellOf(columns - 2, r));  // the arrivals'
        }
    }
    return cells;
}

// The screens a room needs: enough for every instance; for a column to each danger short of the
// arrivals' (a crowd of creatures is not squeezed into the two columns next to the spawn's,
// within a hunter's sight of it); for the thorn flowers' cells of the top row, short of the
// arrivals' column, besides those that the dangers take (one, or three with a pen and a saw's
// neighbours); and for the dangers' cells in the columns kept off the spawn's and the arrivals'.
// The dangers' cells come with it.
int32_t Screens(const SpreadRoom& room, const Roles& roles, const Dangers& dangers,
                std::vector<int32_t>* dangerAt)
{
    const int32_t pens = dangers.pens();
    const auto talls =
        static_cast<int32_t>(std::count_if(roles.sources.begin(), roles.sources.end(), IsTall));
    const auto count = static_cast<int32_t>(room.placement.instances.size() - roles.exits.size() -
                                            roles.bands.size()) +
                       3 * pens + talls;
    const auto entrances = static_cast<int32_t>(roles.exits.size());
    const auto dangerCount = static_cast<int32_t>(dangers.pieces.size());
    const auto thornCount = static_cast<int32_t>(roles.thorns.size());
    int32_t screens = 1;
    while (screens * kSpreadColumns * kSpreadRows - kSpreadRows - 1 - entrances < count ||
           screens * kSpreadColumns - 2 < dangerCount ||
           (thornCount > 0 && screens * kSpreadColumns - 2 < thornCount + dangerCount + 2 * pens) ||
           (*dangerAt =
                DangerCells(room, dangers, Kept(screens * kSpreadColumns, entrances), entrances))
                   .size() != dangers.pieces.size())
    {
        ++screens;
    }
    return screens;
}

// Where pieces stand in the cells of a room of some columns.
class Spread
{
public:
    Spread(int32_t columns, int32_t entrances)
        : cells_(Kept(columns, entrances)),
          inside_(RoomInsideOf(columns * kSpreadCell, kWindowHeight))
    {}

    Cells& cells() { return cells_; }
    int32_t columns() const { return cells_.columns; }

    // A piece stands in the middle of its cell, one that stands on its origin (a body, a stove, a
    // lever) a quarter box above its cell's floor, or as near there as lets all its look lie
    // within the cell and inside the walls; a look taller than the part of a top cell below the
    // wall reaches into the cell below no further than a standing piece's look there begins.
    void put(RoomPlacedInstance* piece, int32_t cell)
    {
        cells_.take(cell);
        piece->placed = true;
        piece->x = ColumnOf(cell) * kSpreadCell + kSpreadCell / 2;
        piece->y = RowOf(cell) * kSpreadCell + kSpreadCell / 2;
        const RoomLook look = RoomLookOf(piece->object);
        if (!look.empty() && look.bottom <= 0)
        {
            piece->y = (RowOf(cell) + 1) * kSpreadCell - kWallBox / 4;
        }
        stand(piece, cell);
        // A wall piece whose box hangs from its origin (a key door, a chest) covers whole cells
        // of the navigation grids: its box starts on a cell's edge, at the edge nearest where it
        // stood that keeps it within its cell. Standing off the edges it blocked cells that reach
        // past it, and a player standing against it stood on a blocked cell, which a hunter
        // aims beside.
        if (IsRoomObjectOf(piece->object, obj_wall.index) && !look.empty() && look.left == 0 &&
            look.top == 0)
        {
            const int32_t left = std::max(ColumnOf(cell) * kSpreadCell, inside_.left);
            const int32_t top = std::max(RowOf(cell) * kSpreadCell, inside_.top);
            const int32_t right =
                std::min(ColumnOf(cell) * kSpreadCell + kSpreadCell, inside_.right);
            const int32_t bottom =
                std::min(RowOf(cell) * kSpreadCell + kSpreadCell, inside_.bottom);
            piece->x = OnBoxEdge(piece->x, left, right - look.right);
            piece->y = OnBoxEdge(piece->y, top, bottom - look.bottom);
        }
    }

    // The piece moved as little as keeps all its look within the cell and inside the walls.
    void stand(RoomPlacedInstance* piece, int32_t cell) const
    {
        const int32_t left = ColumnOf(cell) * kSpreadCell;
        const int32_t top = RowOf(cell) * kSpreadCell;
        StandWithin(RoomLookOf(piece->object), inside_, left, top, left + kSpreadCell,
                    top + kSpreadCell, &piece->x, &piece->y);
    }

    // The free cells, in the order that `better` sorts them.
    template <typename Better>
    std::vector<int32_t> freeCells(Better better) const
    {
        std::vector<int32_t> order;
        for (int32_t cell = 0; cell < cells_.count(); ++cell)
        {
            if (!cells_.isTaken(cell))
            {
                order.push_back(cell);
            }
        }
        std::stable_sort(order.begin(), order.end(), better);
        return order;
    }

private:
    // The box edge nearest `at` from which a box fits between `from` and `to`.
    static int32_t OnBoxEdge(int32_t at, int32_t from, int32_t to)
    {
        const int32_t below = at - at % kRoomBox;
        const int32_t above = below + kRoomBox;
        if (below >= from && (at - below <= above - at || above > to))
        {
            return below;
        }
        return above <= to ? above : at;
    }

    Cells cells_;
    RoomInside inside_;
};

void PlaceExits(const std::vector<RoomPlacedInstance*>& exits, Spread* spread)
{
    const int32_t column = spread->columns() - 1;
    for (size_t i = 0; i < exits.size(); ++i)
    {
        exits[i]->placed = true;
        exits[i]->x = column * kSpreadCell + kSpreadCell / 2;
        exits[i]->y = static_cast<int32_t>(i) * kSpreadCell + kSpreadCell / 2;
        spread->stand(exits[i], CellOf(column, static_cast<int32_t>(i)));
    }
}

// The thorn flowers: along the top row from the left, short of the arrivals' and the exits'
// columns, each look (kThornBox from its top left) in the middle of its cell, so that the way
// runs below them and beside the exits with room for a body between. One for which no cell is
// left stands with the others.
void PlaceThorns(const std::vector<RoomPlacedInstance*>& thorns, Spread* spread,
                 std::vector<RoomPlacedInstance*>* others)
{
    int32_t column = 0;
    for (RoomPlacedInstance* thorn : thorns)
    {
        while (column < spread->columns() - 2 && spread->cells().isTaken(CellOf(column, 0)))
        {
            ++column;
        }
        assert(column < spread->columns() - 2 && "no cell of the top row for a thorn flower");
        if (column >= spread->columns() - 2)
        {
            others->push_back(thorn);
            continue;
        }
        spread->put(thorn, CellOf(column, 0));
        thorn->x -= kThornBox / 2;
        thorn->y -= kThornBox / 2;
        spread->stand(thorn, CellOf(column, 0));
    }
}

// The sources, in the free cells nearest the spawn; a tall one with the cell it reaches into.
// One for which no cell is left stands with the others.
void PlaceSources(const std::vector<RoomPlacedInstance*>& sources, Spread* spread,
                  std::vector<RoomPlacedInstance*>* others)
{
    const auto fromSpawn = [](int32_t cell) {
        return ColumnOf(cell) + (kSpreadRows - 1 - RowOf(cell));
    };
    const std::vector<int32_t> near =
        spread->freeCells([&](int32_t a, int32_t b) { return fromSpawn(a) < fromSpawn(b); });
    for (RoomPlacedInstance* source : sources)
    {
        const bool tall = IsTall(source);
        const auto fits = std::find_if(near.begin(), near.end(), [&](int32_t cell) {
            return !spread->cells().isTaken(cell) &&
                   (!tall || !spread->cells().isTaken(CellReachedInto(cell)));
        });
        assert(fits != near.end() && "no cell for a source");
        if (fits == near.end())
        {
            others->push_back(source);
            continue;
        }
        spread->put(source, *fits);
        if (tall)
        {
            spread->cells().take(CellReachedInto(*fits));
        }
    }
}

// A cell beside one of a placed pickable item.
bool BesideAnItem(const std::vector<RoomPlacedInstance*>& sources, int32_t cell)
{
    return std::any_of(sources.begin(), sources.end(), [&](const RoomPlacedInstance* item) {
        return item->placed && IsRoomObjectOf(item->object, obj_item_parent.index) &&
               std::abs(item->x / kSpreadCell - ColumnOf(cell)) <= 1 &&
               std::abs(item->y / kSpreadCell - RowOf(cell)) <= 1;
    });
}

// The rest fill the free cells from the left; a handle that opens a text (a text trigger's, a
// sign's) stands off the cells around a pickable item's, where the player's hand, reaching for
// the one, would take the other.
void PlaceOthers(const std::vector<RoomPlacedInstance*>& others,
                 const std::vector<RoomPlacedInstance*>& sources, Spread* spread)
{
    const Cells& cells = spread->cells();
    int32_t cell = 0;
    for (RoomPlacedInstance* other : others)
    {
        while (cells.isTaken(cell))
        {
            ++cell;
        }
        int32_t at = cell;
        if (IsRoomObjectOf(other->object, obj_contextHandle_parent.index))
        {
            while (at < cells.count() && (cells.isTaken(at) || BesideAnItem(sources, at)))
            {
                ++at;
            }
            at = at < cells.count() ? at : cell;
        }
        spread->put(other, at);
    }
}

// The bands: one on each column's left side from the spawn's neighbour on, between the top and
// bottom walls.
void PlaceBands(const std::vector<RoomPlacedInstance*>& bands, int32_t columns)
{
    for (size_t b = 0; b < bands.size(); ++b)
    {
        RoomPlacedInstance* band = bands[b];
        band->placed = true;
        band->x = static_cast<int32_t>(1 + b % static_cast<size_t>(columns - 2)) * kSpreadCell -
                  kWallBox / 2;
        band->y = kWallBox;
        band->yscale = kWindowHeight / kWallBox - 2;
    }
}

RoomLayout SpreadLayout(const RoomSpreadServices& services, RoomPlacement* placement)
{
    const SpreadRoom room{services, *placement};
    Supply(room);
    Roles roles = RolesOf(room);
    const Dangers dangers = DangersOf(room, roles.dangers);
    std::vector<int32_t> dangerAt;
    const int32_t columns = Screens(room, roles, dangers, &dangerAt) * kSpreadColumns;
    Spread spread(columns, static_cast<int32_t>(roles.exits.size()));
    PlaceExits(roles.exits, &spread);
    for (size_t d = 0; d < dangers.pieces.size(); ++d)
    {
        spread.put(dangers.pieces[d], dangerAt[d]);
    }
    KeepClearOfDangers(room, dangers, dangerAt, &spread.cells());
    PlaceThorns(roles.thorns, &spread, &roles.others);
    PlaceSources(roles.sources, &spread, &roles.others);
    PlaceOthers(roles.others, roles.sources, &spread);
    PlaceBands(roles.bands, columns);
    std::vector<RoomPlacedInstance> pens;
    PenTheDangers(room, dangers, dangerAt, columns, &pens);
    placement->instances.insert(placement->instances.end(), pens.begin(), pens.end());

    RoomLayout layout;
    layout.room = placement->room;
    layout.pieces = kPlayRoom;
    layout.width = columns * kSpreadCell;
    layout.height = kWindowHeight;
    layout.spawnX = kSpreadCell / 2;
    layout.spawnY = (kSpreadRows - 1) * kSpreadCell + kSpreadCell / 2;
    return layout;
}

}  // namespace spread_detail

using namespace spread_detail;

GAME_ROOM_SPREAD_RULE(SpreadLayout);

}  // namespace game::spread
