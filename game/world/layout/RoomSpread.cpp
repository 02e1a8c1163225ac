// The layout rule: the roles, the room's size, the order in which pieces stand.
#include "game/world/layout/RoomSpread.h"

#include "game/core/Objects.h"
#include "game/world/RoomWaysIn.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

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

// True for the gate that leads back out of a room entered by a way in (RoomWaysIn.h).
bool IsWayBack(const SpreadRoom& room, const RoomPlacedInstance& instance)
{
    if (instance.preCreationCode < 0)
    {
        return false;
    }
    const char* row = room.services.rows[static_cast<size_t>(instance.preCreationCode)].name;
    const std::vector<RoomWayInDecl> ways = RoomWaysInFrom(room.placement.room);
    return std::any_of(ways.begin(), ways.end(), [&](const RoomWayInDecl& way) {
        return way.back && std::strcmp(way.row, row) == 0;
    });
}

Roles RolesOf(const SpreadRoom& room, const std::vector<RoomPlacedInstance*>& pieces)
{
    Roles roles;
    for (RoomPlacedInstance* piece : pieces)
    {
        switch (RoleOf(room, *piece))
        {
            case Role::Thorn:
                roles.thorns.push_back(piece);
                break;
            case Role::Band:
                roles.bands.push_back(piece);
                break;
            case Role::Exit:
                roles.exits.push_back(piece);
                break;
            case Role::Source:
                roles.sources.push_back(piece);
                break;
            case Role::Creature:
            case Role::Hazard:
                roles.dangers.push_back(piece);
                break;
            case Role::Other:
                roles.others.push_back(piece);
                break;
        }
    }
    // A way back stands first, in the bottom row, on the line that the spawn and the arrivals
    // stand on: a player who walks along the floor leaves by the way it came in, not by a room jump
    // that nothing throws or a gate of the room's own that leads back to the start of the game.
    std::stable_partition(roles.exits.begin(), roles.exits.end(),
                          [&](const RoomPlacedInstance* e) { return IsWayBack(room, *e); });
    // Exits past a column's worth stand with the others.
    while (roles.exits.size() > static_cast<size_t>(kExitsInAColumn))
    {
        roles.others.push_back(roles.exits.back());
        roles.exits.pop_back();
    }
    return roles;
}

// What a piece draws above the foot it stands on besides its look: a lamp's head, the glows it
// hangs there, a row of lights; the icon of what a sack holds, which rises 200 above it as the
// player comes near; the row of keys that a key door or a chest shows as the player comes near;
// the bubble in which a washer asks for a bucket. The rule stands the piece so that all of it lies
// below the top wall.
struct DrawnAboveDecl
{
    Obj piece;  // or a child type of it
    int32_t above;
};
const DrawnAboveDecl kDrawnAbove[] = {
    {obj_item_sack, 232},
    {obj_washer, 370},                 // the bubble asking for a bucket, 350 above it
    {obj_magicDoor_parent, 132},       // a key door's or a chest's row of keys, 100 above it
    {obj_foxPolice_lampTop_day, 560},  // a row of six lights, 70 apart, from 120 above it
    {obj_foxPolice_lamp_day, 370},     // its glow 350 above it and its ray 370
    {obj_foxPolice_lamp_night, 325},
    {obj_foxPolice_lamp_flesh, 370},
    {obj_rabbitHouse_lampPost_day, 325},
    {obj_rabbitHouse_lampPost_night, 325},
    {obj_petStore_lampPost_day, 325},
    {obj_petStore_lampPost_night, 325},
    {obj_humanHospital_lamp, 325},
    {obj_fishVill_lamp, 380},
    {obj_lamppost, 300},
    {obj_humanHouse_chair_2_lamp, 240},
    {obj_rabbitHouse_lantern_1, 150},
    {obj_rabbitHouse_lantern_1_night, 150},
    {obj_littleLamp, 150},
};
constexpr int32_t kDrawnMargin = 24;

}  // namespace spread_detail

bool AsksInABubble(const SpreadRoom& room, const RoomPlacedInstance& piece)
{
    return spread_detail::RoleOf(room, piece) == spread_detail::Role::Creature &&
           room.assigned(piece, "input_item") != nullptr;
}

bool TradesByTheWay(const SpreadRoom& room, const RoomPlacedInstance& piece)
{
    // The room's snail, of its entries or set down near one of them.
    const auto snail = [](int32_t object) {
        return IsRoomObjectOf(object, obj_npc_thornSnail.index);
    };
    const std::vector<RoomNearDecl> near = RoomPiecesNearOf(room.placement.room);
    const bool snails =
        std::any_of(room.placement.instances.begin(), room.placement.instances.end(),
                    [&](const RoomPlacedInstance& i) { return snail(i.object); }) ||
        std::any_of(near.begin(), near.end(),
                    [&](const RoomNearDecl& d) { return snail(d.object); });
    return AsksInABubble(room, piece) &&
           !(IsRoomObjectOf(piece.object, obj_npc_fish.index) && snails);
}

void KeepTheBubbleClear(int32_t cell, Cells* cells)
{
    // Nothing stands over the bubble; a trader in the top row has its bubble above the room.
    if (RowOf(cell) > 0)
    {
        cells->take(CellOf(ColumnOf(cell), RowOf(cell) - 1));
    }
}

RoomLook SpreadLookOf(int32_t object)
{
    using spread_detail::kDrawnAbove;
    using spread_detail::kDrawnMargin;
    RoomLook look = RoomLookOf(object);
    for (const spread_detail::DrawnAboveDecl& decl : kDrawnAbove)
    {
        if (IsRoomObjectOf(object, decl.piece.index))
        {
            const RoomLook above{-kDrawnMargin, -decl.above - kDrawnMargin, kDrawnMargin, 0};
            look = look.empty()
                       ? above
                       : RoomLook{std::min(look.left, above.left), std::min(look.top, above.top),
                                  std::max(look.right, above.right),
                                  std::max(look.bottom, above.bottom)};
            break;
        }
    }
    return look;
}

namespace spread_detail
{

// A piece whose look is taller than a cell (a night flower under its floating crystal, a lamp
// post), which keeps the cells its look reaches into free of other pieces.
bool IsTall(const RoomPlacedInstance* piece)
{
    const RoomLook look = SpreadLookOf(piece->object);
    return look.bottom - look.top > kSpreadCell;
}

// The box edge nearest `at` from `from` to `to`; where there is none, the first from `from`.
int32_t OnBoxEdge(int32_t at, int32_t from, int32_t to)
{
    const int32_t below = at - at % kRoomBox;
    const int32_t above = below + kRoomBox;
    if (below >= from && (at - below <= above - at || above > to))
    {
        return below;
    }
    if (above <= to)
    {
        return above;
    }
    return (from + kRoomBox - 1) / kRoomBox * kRoomBox;
}

// A piece stands in the middle of its cell, one that stands on its origin (a body, a stove, a
// lever) a quarter box above its cell's floor, or as near there as lets all its look lie
// within the cell and inside the walls; a look taller than the part of a top cell below the
// wall reaches into the cell below no further than a standing piece's look there begins.
void StandInCell(RoomPlacedInstance* piece, int32_t cell, const RoomInside& inside)
{
    piece->placed = true;
    piece->x = ColumnOf(cell) * kSpreadCell + kSpreadCell / 2;
    piece->y = RowOf(cell) * kSpreadCell + kSpreadCell / 2;
    const RoomLook look = SpreadLookOf(piece->object);
    if (!look.empty() && look.bottom <= 0)
    {
        piece->y = (RowOf(cell) + 1) * kSpreadCell - kWallBox / 4;
    }
    StandWithin(look, inside, ColumnOf(cell) * kSpreadCell, RowOf(cell) * kSpreadCell,
                (ColumnOf(cell) + 1) * kSpreadCell, (RowOf(cell) + 1) * kSpreadCell, &piece->x,
                &piece->y);
    // A wall piece whose box hangs from its origin (a key door, a chest) covers whole cells
    // of the navigation grids: its box starts on a cell's edge, at the edge nearest where it
    // stood that keeps it within its cell, and what it draws above it below the top wall.
    // Standing off the edges it blocked cells that reach past it, and a player standing
    // against it stood on a blocked cell, which a hunter aims beside.
    const RoomLook box = RoomLookOf(piece->object);
    if (IsRoomObjectOf(piece->object, obj_wall.index) && !box.empty() && box.left == 0 &&
        box.top == 0)
    {
        const int32_t left = std::max(ColumnOf(cell) * kSpreadCell, inside.left);
        const int32_t top = std::max(RowOf(cell) * kSpreadCell, inside.top - std::min(look.top, 0));
        const int32_t right = std::min(ColumnOf(cell) * kSpreadCell + kSpreadCell, inside.right);
        const int32_t bottom = std::min(RowOf(cell) * kSpreadCell + kSpreadCell, inside.bottom);
        piece->x = OnBoxEdge(piece->x, left, right - box.right);
        piece->y = OnBoxEdge(piece->y, top, bottom - box.bottom);
    }
}

std::vector<int32_t> CellsReachedBy(const RoomPlacedInstance& piece, int32_t cell,
                                    const RoomInside& inside)
{
    std::vector<int32_t> reached{cell};
    const RoomLook look = SpreadLookOf(piece.object);
    if (look.empty())
    {
        return reached;
    }
    RoomPlacedInstance at = piece;
    StandInCell(&at, cell, inside);
    for (int32_t r = 0; r < kSpreadRows; ++r)
    {
        if (r != RowOf(cell) && at.y + look.top < (r + 1) * kSpreadCell &&
            at.y + look.bottom > r * kSpreadCell)
        {
            reached.push_back(CellOf(ColumnOf(cell), r));
        }
    }
    return reached;
}

// A piece that would stop a player on an entry's way (StopsOnAnEntrysWay) stands on its cell's
// floor, below the way's line, else at its cell's top, above it, where its look fits there; one
// too tall for either takes another cell (Spread::roomFor).
void OffTheEntrysWay(const Plan& plan, int32_t cell, const RoomInside& inside,
                     RoomPlacedInstance* piece)
{
    const RoomLook look = SpreadLookOf(piece->object);
    if (look.empty() || !StopsOnAnEntrysWay(plan, piece->object, piece->x, piece->y))
    {
        return;
    }
    const int32_t top = std::max(RowOf(cell) * kSpreadCell, inside.top);
    const int32_t bottom = std::min((RowOf(cell) + 1) * kSpreadCell, inside.bottom);
    for (const int32_t y : {bottom - look.bottom, top - look.top})
    {
        if (y + look.top >= top && y + look.bottom <= bottom &&
            !StopsOnAnEntrysWay(plan, piece->object, piece->x, y))
        {
            piece->y = y;
            return;
        }
    }
}

// Where pieces stand in the cells of a room of some columns, and where their handles are.
class Spread
{
public:
    Spread(Cells cells, const Plan& plan)
        : cells_(std::move(cells)),
          plan_(plan),
          inside_(RoomInsideOf(cells_.columns * kSpreadCell, kWindowHeight))
    {}

    Cells& cells() { return cells_; }
    const Cells& cells() const { return cells_; }
    int32_t columns() const { return cells_.columns; }

    // Whether the piece may stand in the cell: the cell free and those its look reaches into, and
    // its handle out of the reach of every handle standing.
    bool fits(const RoomPlacedInstance* piece, int32_t cell) const
    {
        if (!roomFor(piece, cell))
        {
            return false;
        }
        const std::optional<int32_t> rise = HandleRise(piece->object);
        if (!rise)
        {
            return true;
        }
        RoomPlacedInstance at = *piece;
        standIn(&at, cell);
        return std::none_of(
            handles_.begin(), handles_.end(), [&](const std::pair<int32_t, int32_t>& h) {
                return std::hypot(h.first - at.x, h.second - at.y - *rise) < kHandReach;
            });
    }

    // Whether the cell is free and those the piece's look reaches into from it.
    bool roomFor(const RoomPlacedInstance* piece, int32_t cell) const
    {
        RoomPlacedInstance at = *piece;
        standIn(&at, cell);
        if (StopsOnAnEntrysWay(plan_, at.object, at.x, at.y))
        {
            return false;
        }
        const std::vector<int32_t> reached = reachedBy(piece, cell);
        return std::none_of(reached.begin(), reached.end(),
                            [&](int32_t c) { return cells_.isTaken(c); });
    }

    // Takes the cell for the piece (and those its look reaches into) and keeps its handle.
    void reserve(const RoomPlacedInstance* piece, int32_t cell)
    {
        for (const int32_t c : reachedBy(piece, cell))
        {
            cells_.take(c);
        }
        if (const std::optional<int32_t> rise = HandleRise(piece->object))
        {
            RoomPlacedInstance at = *piece;
            standIn(&at, cell);
            handles_.emplace_back(at.x, at.y + *rise);
        }
        if (IsRoomObjectOf(piece->object, obj_item_parent.index))
        {
            items_.push_back(cell);
        }
    }

    // A cell beside one of a pickable item's.
    bool besideAnItem(int32_t cell) const
    {
        return std::any_of(items_.begin(), items_.end(), [&](int32_t item) {
            return std::abs(ColumnOf(item) - ColumnOf(cell)) <= 1 &&
                   std::abs(RowOf(item) - RowOf(cell)) <= 1;
        });
    }

    // Stands the piece in the cell, which it takes.
    void put(RoomPlacedInstance* piece, int32_t cell)
    {
        reserve(piece, cell);
        standIn(piece, cell);
    }

    // The piece moved as little as keeps all its look within the cell and inside the walls.
    void stand(RoomPlacedInstance* piece, int32_t cell) const
    {
        const int32_t left = ColumnOf(cell) * kSpreadCell;
        const int32_t top = RowOf(cell) * kSpreadCell;
        StandWithin(SpreadLookOf(piece->object), inside_, left, top, left + kSpreadCell,
                    top + kSpreadCell, &piece->x, &piece->y);
    }

private:
    std::vector<int32_t> reachedBy(const RoomPlacedInstance* piece, int32_t cell) const
    {
        return CellsReachedBy(*piece, cell, inside_);
    }

    void standIn(RoomPlacedInstance* piece, int32_t cell) const
    {
        StandInCell(piece, cell, inside_);
        OffTheEntrysWay(plan_, cell, inside_, piece);
    }

    Cells cells_;
    const Plan& plan_;
    RoomInside inside_;
    std::vector<std::pair<int32_t, int32_t>> handles_;
    std::vector<int32_t> items_;  // the cells of the pickable items
};

// The cells that the spawn, the exits, the arrivals and the gates' walls keep.
Cells Kept(const Chain& chain, const Plan& plan)
{
    Cells cells(plan.columns);
    cells.take(CellOf(0, kSpreadRows - 1));  // the spawn's
    for (int32_t r = 0; r < kSpreadRows; ++r)
    {
        cells.take(CellOf(plan.columns - 1, r));  // the exits' column
        if (r < plan.entrances)
        {
            cells.take(CellOf(plan.columns - 2, ExitRow(r)));  // the arrivals'
        }
        for (size_t g = 0; g < plan.gateColumns.size(); ++g)
        {
            for (int32_t c = 0; c < chain.gates[g].columns(); ++c)
            {
                cells.take(CellOf(plan.gateColumns[g] + c, r));
            }
        }
    }
    return cells;
}

// The cells kept from the dangers besides: the lower ones beside a gate's wall, on the way to its
// doorway along the floor, where a creature (or a saw's lane) would stand in that way; from the
// row `from` down.
Cells KeptFromDangers(const Chain& chain, const Plan& plan, int32_t from = kSpreadRows - 2)
{
    Cells cells = Kept(chain, plan);
    for (size_t g = 0; g < plan.gateColumns.size(); ++g)
    {
        for (const int32_t c :
             {plan.gateColumns[g] - 1, plan.gateColumns[g] + chain.gates[g].columns()})
        {
            for (int32_t r = from; r < kSpreadRows && c >= 0 && c < plan.columns; ++r)
            {
                cells.take(CellOf(c, r));
            }
        }
    }
    return cells;
}

// The cell of the way beside a hunter's column that its cover may take, its own column first,
// then the spawn's side, then the other, beyond kKeepOff columns of the spawn and short of the
// arrivals' column, other than `besides`; none when all are taken.
std::optional<int32_t> CoverBeside(const Spread& spread, int32_t column, int32_t besides = -1)
{
    for (const int32_t c : {column, column - 1, column + 1})
    {
        const int32_t under = CellOf(c, kSpreadRows - 1);
        if (c > kKeepOff && c < spread.columns() - 2 && under != besides &&
            !spread.cells().isTaken(under))
        {
            return under;
        }
    }
    return std::nullopt;
}

// The cells a part's pieces take (Chain::piecesBefore): the levers of the gate after it next to
// its wall, those that stand behind the gate before it next to that one's, the flowers and items
// spread along the part; each on the cell nearest where it is to stand, the lower rows first, off
// the spawn's column where the part has more. Nothing when the part has too few cells.
std::optional<std::vector<int32_t>> PartCells(const SpreadRoom& room, const Chain& chain, size_t k,
                                              std::pair<int32_t, int32_t> part, Spread* spread,
                                              std::vector<int32_t>* coverHeld)
{
    const auto [first, end] = part;
    const std::vector<RoomPlacedInstance*> pieces = chain.piecesBefore(k);
    const size_t openers = k < chain.gates.size() ? chain.gates[k].openers.size() : 0;
    const size_t inputs = k < chain.gates.size() ? chain.gates[k].inputs.size() : chain.last.size();
    std::vector<int32_t> at;
    const bool night = ComesToNight(room);
    const auto coverCell = [&](int32_t column) { return CoverBeside(*spread, column); };
    const auto coverBeside = [&](int32_t column) { return coverCell(column).has_value(); };
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        double column = first;  // behind the wall before the part
        if (i < openers)
        {
            column = end - 1;  // by the wall after the part
        }
        else if (i < openers + inputs)
        {
            column = first + (static_cast<double>(i - openers) + 1) * (end - first) /
                                 (static_cast<double>(inputs) + 1);
        }
        // A creature (a trader) keeps to the top rows, as the dangers do, but one that trades by
        // the way (TradesByTheWay) may stand in the row above it; one that hunts at night, in a
        // room that comes to night, stands in the row above the way with a cell of the way beside
        // it free for its cover.
        const bool creature = RoleOf(room, *pieces[i]) == Role::Creature;
        const int32_t below = TradesByTheWay(room, *pieces[i]) ? kHunterRow + 1 : kCreatureRows;
        int32_t best = -1;
        double bestScore = 0;
        for (int32_t c = first; c < end; ++c)
        {
            for (int32_t r = 0; r < kSpreadRows; ++r)
            {
                const int32_t cell = CellOf(c, r);
                if ((c == 0 && end - first > 1) || !spread->fits(pieces[i], cell) ||
                    (SeesTheWay(*pieces[i], night) ? r != kHunterRow || !coverBeside(c)
                                                   : creature && r >= below))
                {
                    continue;
                }
                const double score = std::abs(c - column) * kSpreadRows + (kSpreadRows - 1 - r);
                if (best < 0 || score < bestScore)
                {
                    best = cell;
                    bestScore = score;
                }
            }
        }
        if (best < 0)
        {
            return std::nullopt;
        }
        spread->reserve(pieces[i], best);
        at.push_back(best);
        if (AsksInABubble(room, *pieces[i]))
        {
            KeepTheBubbleClear(best, &spread->cells());
        }
        // The cell of the way beside a hunter, held for its cover (PlaceCover).
        if (const std::optional<int32_t> under = coverCell(ColumnOf(best));
            under && SeesTheWay(*pieces[i], night))
        {
            spread->cells().take(*under);
            coverHeld->push_back(*under);
        }
    }
    return at;
}

void PlaceExits(const std::vector<RoomPlacedInstance*>& exits, Spread* spread)
{
    const int32_t column = spread->columns() - 1;
    for (size_t i = 0; i < exits.size(); ++i)
    {
        const int32_t row = ExitRow(static_cast<int32_t>(i));
        exits[i]->placed = true;
        exits[i]->x = column * kSpreadCell + kSpreadCell / 2;
        exits[i]->y = row * kSpreadCell + kSpreadCell / 2;
        spread->stand(exits[i], CellOf(column, row));
    }
}

// The gates' walls and the doors in their doorways; the chain's pieces on the cells the plan
// gives them.
void PlaceChain(const SpreadRoom& room, const Chain& chain, const Plan& plan, Spread* spread,
                std::vector<RoomPlacedInstance>* walls)
{
    for (size_t g = 0; g < chain.gates.size(); ++g)
    {
        for (const WallBox& box : BuildGate(chain.gates[g], plan.gateColumns[g]))
        {
            RoomPlacedInstance wall =
                room.services.make(obj_wall_unbreakable, box.x, box.y, "Instances_obj");
            wall.xscale = box.xscale;
            wall.yscale = box.yscale;
            walls->push_back(wall);
        }
    }
    for (size_t k = 0; k <= chain.gates.size(); ++k)
    {
        const std::vector<RoomPlacedInstance*> pieces = chain.piecesBefore(k);
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            spread->put(pieces[i], plan.chainAt[k][i]);
        }
    }
}

// The thorn flowers: on the way along the floor, one to a cell of the bottom row from the left,
// each look (kThornBox from its top left) in the middle of its cell, across the line that the
// spawn, the arrivals and the exits stand on, off the cells beside a gate's wall: a player who
// walks straight along that line steps into them, one who keeps a body's height above them passes.
// None stands before kTrapsFrom (a player who walks on from the spawn meets none in its first 90
// frames) nor within kKeepOff columns of the arrivals' (nor in the exits' column). The first
// stands before the chain's pieces (`first`), which take the bottom row first, so that one stands
// on the way wherever the bottom row has a cell for it; the rest once the chain, the levers and
// the cover stand. Those for which the bottom row has no cell left stand one to a cell of the top
// row, in the middle of the cell, the way below them, short of the exits' column; one for which
// neither has stands with the others. `thorns` keeps those still to stand.
void PlaceThorns(std::vector<RoomPlacedInstance*>* thorns, const Chain& chain, const Plan& plan,
                 bool first, Spread* spread, std::vector<RoomPlacedInstance*>* others)
{
    // Not beside a gate's wall, on the way to its doorway along the floor.
    const Cells kept = KeptFromDangers(chain, plan);
    // The bottom row's columns, and the top row's, which no one's line runs along.
    const int32_t firsts[] = {kTrapsFrom, 0};
    const int32_t ends[] = {spread->columns() - 2 - kKeepOff, spread->columns() - 2};
    const int32_t rows[] = {kSpreadRows - 1, 0};
    const size_t tried = first ? 1 : std::size(rows);
    size_t row = 0;
    int32_t column = firsts[0];
    std::vector<RoomPlacedInstance*> left;
    for (RoomPlacedInstance* thorn : *thorns)
    {
        if (first && thorn != thorns->front())
        {
            left.push_back(thorn);
            continue;
        }
        const auto free = [&] {
            const int32_t cell = CellOf(column, rows[row]);
            return !spread->cells().isTaken(cell) && (row > 0 || !kept.isTaken(cell));
        };
        while (row < tried && (column >= ends[row] || !free()))
        {
            if (++column >= ends[row] && ++row < tried)
            {
                column = firsts[row];
            }
        }
        if (row >= tried)
        {
            (first ? left : *others).push_back(thorn);
            continue;
        }
        const int32_t cell = CellOf(column, rows[row]);
        spread->put(thorn, cell);
        thorn->x -= kThornBox / 2;
        thorn->y = row == 0 ? kWayLine - kThornBox / 2 : thorn->y - kThornBox / 2;
        spread->stand(thorn, cell);
    }
    *thorns = std::move(left);
}

// The blood flowers that the thorn flowers bloom at (as many as the largest count of them) stand
// before the first of them, on the way through the room's first part short of kTrapsFrom, off the
// spawn's column, the bottom row first: a player picks them before it meets the thorns, which it
// then meets open. Those for which no cell is left there stand with the other sources; the rest
// of `sources` is left to stand.
void PlaceThornsFlowers(const SpreadRoom& room, const std::vector<RoomPlacedInstance*>& thorns,
                        const Chain& chain, const Plan& plan, Spread* spread,
                        std::vector<RoomPlacedInstance*>* sources)
{
    int32_t bloom = 0;
    for (const RoomPlacedInstance* thorn : thorns)
    {
        bloom = std::max(bloom, static_cast<int32_t>(room.number(*thorn, "bloomNumb", 1)));
    }
    const auto [first, end] = plan.part(chain, 0);
    std::vector<RoomPlacedInstance*> rest;
    for (RoomPlacedInstance* source : *sources)
    {
        bool placed = false;
        for (int32_t r = kSpreadRows - 1;
             bloom > 0 && IsRoomObjectOf(source->object, obj_bloodFlower.index) && r >= 0 &&
             !placed;
             --r)
        {
            for (int32_t c = std::max(first, 1); c < std::min(end, kTrapsFrom) && !placed; ++c)
            {
                if (spread->fits(source, CellOf(c, r)))
                {
                    spread->put(source, CellOf(c, r));
                    placed = true;
                    --bloom;
                }
            }
        }
        if (!placed)
        {
            rest.push_back(source);
        }
    }
    *sources = std::move(rest);
}

// The other sources, along the way: the part behind the last gate first, then the parts before
// it, in each the cells nearest its middle column on the lower rows first, off the spawn's column;
// a tall one with the cell it reaches into. One for which no cell is left stands with the others.
void PlaceSources(const std::vector<RoomPlacedInstance*>& sources, const Chain& chain,
                  const Plan& plan, Spread* spread, std::vector<RoomPlacedInstance*>* others)
{
    std::vector<int32_t> way;
    for (size_t k = chain.gates.size() + 1; k-- > 0;)
    {
        const auto [first, end] = plan.part(chain, k);
        std::vector<int32_t> part;
        for (int32_t c = std::max(first, 1); c < end; ++c)
        {
            for (int32_t r = 0; r < kSpreadRows; ++r)
            {
                part.push_back(CellOf(c, r));
            }
        }
        const auto score = [first = first, end = end](int32_t cell) {
            return std::abs(2 * ColumnOf(cell) + 1 - first - end) * kSpreadRows +
                   (kSpreadRows - 1 - RowOf(cell));
        };
        std::stable_sort(part.begin(), part.end(),
                         [&](int32_t x, int32_t y) { return score(x) < score(y); });
        way.insert(way.end(), part.begin(), part.end());
    }
    for (RoomPlacedInstance* source : sources)
    {
        const auto fits = std::find_if(way.begin(), way.end(),
                                       [&](int32_t cell) { return spread->fits(source, cell); });
        if (fits == way.end())
        {
            others->push_back(source);
            continue;
        }
        spread->put(source, *fits);
    }
}

// The cells of the way that the cover beside the hunters among the dangers and the fox spawners'
// monsters (`spawners`, SpawnersStanding) takes, one beside each (CoverCells), held free while
// the chain's pieces stand: a room's items would take the bottom row under them first.
std::vector<int32_t> HoldCover(
    const Chain& chain, const Dangers& dangers, const Plan& plan,
    const std::vector<std::pair<const RoomPlacedInstance*, int32_t>>& spawners, Spread* spread)
{
    std::vector<std::pair<const RoomPlacedInstance*, int32_t>> standing = spawners;
    for (size_t d = 0; d < dangers.pieces.size() && d < plan.dangerAt.size(); ++d)
    {
        standing.emplace_back(dangers.pieces[d], plan.dangerAt[d]);
    }
    std::vector<int32_t> held;
    for (const std::vector<int32_t>& cells : CoverCells(standing, dangers, chain, plan))
    {
        const auto free = std::find_if(cells.begin(), cells.end(), [&](int32_t cell) {
            return !spread->cells().isTaken(cell);
        });
        if (free != cells.end())
        {
            spread->cells().take(*free);
            held.push_back(*free);
        }
    }
    return held;
}

// The cover stands on the way beside each hunter that sees it (CoverCells), one to a hunter, on
// the first free cell beside it that it fits; the rest on the first free cell beside any; one for
// which none is left stands with the others.
void PlaceCover(const Chain& chain, const Dangers& dangers, const Plan& plan,
                const std::vector<int32_t>& held,
                const std::vector<std::pair<const RoomPlacedInstance*, int32_t>>& moved,
                const std::vector<std::pair<const RoomPlacedInstance*, int32_t>>& spawners,
                Spread* spread, std::vector<RoomPlacedInstance*>* others)
{
    // The fox spawners where they let their monsters out, the dangers and the chain's pieces (the
    // traders that hunt at night) on their cells.
    std::vector<std::pair<const RoomPlacedInstance*, int32_t>> standing = spawners;
    for (size_t d = 0; d < dangers.pieces.size() && d < plan.dangerAt.size(); ++d)
    {
        const auto by = std::find_if(moved.begin(), moved.end(),
                                     [&](const auto& m) { return m.first == dangers.pieces[d]; });
        standing.emplace_back(dangers.pieces[d], by != moved.end() ? by->second : plan.dangerAt[d]);
    }
    for (size_t k = 0; k < plan.chainAt.size(); ++k)
    {
        const std::vector<RoomPlacedInstance*> pieces = chain.piecesBefore(k);
        for (size_t i = 0; i < pieces.size() && i < plan.chainAt[k].size(); ++i)
        {
            standing.emplace_back(pieces[i], plan.chainAt[k][i]);
        }
    }
    for (const std::vector<int32_t>* cells : {&held, &plan.coverHeld})
    {
        for (const int32_t cell : *cells)
        {
            spread->cells().release(cell);
        }
    }
    const std::vector<std::vector<int32_t>> beside = CoverCells(standing, dangers, chain, plan);
    if (beside.empty())
    {
        return;
    }
    std::vector<RoomPlacedInstance*> cover;
    std::vector<RoomPlacedInstance*> rest;
    for (RoomPlacedInstance* piece : *others)
    {
        (IsCover(piece->object) ? cover : rest).push_back(piece);
    }
    std::vector<int32_t> covered;  // the cells the cover stands on
    const auto place = [&](RoomPlacedInstance* piece, const std::vector<int32_t>& cells) {
        const auto fits = std::find_if(cells.begin(), cells.end(),
                                       [&](int32_t cell) { return spread->fits(piece, cell); });
        if (fits == cells.end())
        {
            return false;
        }
        covered.push_back(*fits);
        spread->put(piece, *fits);
        return true;
    };
    auto next = cover.begin();
    for (const std::vector<int32_t>& cells : beside)
    {
        const bool hasCover = std::any_of(cells.begin(), cells.end(), [&](int32_t cell) {
            return std::find(covered.begin(), covered.end(), cell) != covered.end();
        });
        if (!hasCover && next != cover.end() && place(*next, cells))
        {
            ++next;
        }
    }
    std::vector<int32_t> any;
    for (const std::vector<int32_t>& cells : beside)
    {
        any.insert(any.end(), cells.begin(), cells.end());
    }
    for (; next != cover.end(); ++next)
    {
        if (!place(*next, any))
        {
            rest.push_back(*next);
        }
    }
    *others = std::move(rest);
}

// The cell that a piece the rule has stood stands in.
int32_t CellAt(const RoomPlacedInstance& piece)
{
    return CellOf(piece.x / kSpreadCell, piece.y / kSpreadCell);
}

// A sleeping franken that moves from the cell `from` to the flower that wakes it (WokenOnTheWay)
// takes along the cover laid beside it (PlaceCover): the cover moves to the first free cell of the
// way beside the cell `to`, the next column on or back where walls or pieces fill those beside it,
// unless cover stands beside it there already. A player who wakes it then has cover within reach.
void CoverTheWoken(int32_t from, int32_t to, int32_t columns, RoomPlacement* placement,
                   Spread* spread)
{
    const auto coverIn = [&](const std::vector<int32_t>& cells) -> RoomPlacedInstance* {
        for (RoomPlacedInstance& i : placement->instances)
        {
            if (IsCover(i.object) &&
                std::find(cells.begin(), cells.end(), CellAt(i)) != cells.end())
            {
                return &i;
            }
        }
        return nullptr;
    };
    const std::vector<int32_t> beside = CellsBeside(ColumnOf(to), columns, true);
    RoomPlacedInstance* cover = coverIn(CellsBeside(ColumnOf(from), columns, false));
    if (from == to || cover == nullptr || coverIn(beside) != nullptr)
    {
        return;
    }
    const int32_t at = CellAt(*cover);
    for (const int32_t c : CellsTakenBy(*cover, at, columns))
    {
        spread->cells().release(c);
    }
    const auto free = std::find_if(beside.begin(), beside.end(),
                                   [&](int32_t cell) { return spread->fits(cover, cell); });
    spread->put(cover, free != beside.end() ? *free : at);
}

// The levers that bring the night and open nothing (BringsTheNight), each on the way along the
// floor of its part, past the trades (PastTheTrades). In the first part it stands on the first cell
// from the spawn's side on which it fits with a villager that hunts at night standing by it
// (ByTheNightLever): the player walks by the lever, and who pulls it meets the villager there once
// the night has fallen. A lever for which no villager or no such cell is left stands with the
// others. Past a house gate it stands on the first cell of the way that it fits, by the doorway: a
// player who tries it has made the trades behind it.
std::vector<std::pair<const RoomPlacedInstance*, int32_t>> PlaceNightLevers(
    const SpreadRoom& room, const Chain& chain, const Plan& plan, const Dangers& dangers,
    Spread* spread, std::vector<RoomPlacedInstance*>* others, std::vector<int32_t>* held)
{
    std::vector<std::pair<const RoomPlacedInstance*, int32_t>> villagers;
    std::vector<RoomPlacedInstance*> rest;
    std::vector<RoomPlacedInstance*> moved;
    const size_t part = PastTheTrades(chain.gates);
    const auto [first, end] = plan.part(chain, part);
    for (RoomPlacedInstance* piece : *others)
    {
        bool placed = false;
        for (int32_t c = std::max(first, 1); c < end && !placed && BringsTheNight(room, *piece);
             ++c)
        {
            const int32_t cell = CellOf(c, kSpreadRows - 1);
            if (!spread->fits(piece, cell))
            {
                continue;
            }
            if (part > 0)
            {
                spread->put(piece, cell);
                placed = true;
                break;
            }
            RoomPlacedInstance lever = *piece;
            StandInCell(&lever, cell, RoomInsideOf(plan.columns * kSpreadCell, kWindowHeight));
            const std::optional<std::pair<RoomPlacedInstance*, int32_t>> by = ByTheNightLever(
                room, dangers, lever, moved,
                [&](const RoomPlacedInstance* villager, int32_t at) {
                    return at != cell && ColumnOf(at) < end && spread->fits(villager, at) &&
                           CoverBeside(*spread, ColumnOf(at), cell).has_value();
                },
                plan.columns);
            if (!by)
            {
                continue;
            }
            spread->put(piece, cell);
            spread->put(by->first, by->second);
            // The cell of the way beside it, held for its cover (PlaceCover).
            const int32_t under = *CoverBeside(*spread, ColumnOf(by->second), cell);
            spread->cells().take(under);
            held->push_back(under);
            moved.push_back(by->first);
            villagers.emplace_back(by->first, by->second);
            placed = true;
        }
        if (!placed)
        {
            rest.push_back(piece);
        }
    }
    *others = std::move(rest);
    return villagers;
}

// The rest fill the free cells from the left, each on the first whose handle stays out of
// another's reach (else the first free); a handle that opens a text (a text trigger's, a sign's)
// stands off the cells around a pickable item's, where the player's hand, reaching for the one,
// would take the other.
// False when a piece found no cell with room for its look, and stood on the first free one.
bool PlaceOthers(const std::vector<RoomPlacedInstance*>& others, Spread* spread)
{
    bool roomy = true;
    const Cells& cells = spread->cells();
    for (RoomPlacedInstance* other : others)
    {
        const bool text = IsRoomObjectOf(other->object, obj_contextHandle_parent.index);
        // The first cell that fits, else the first with room for its look, else the first free.
        int32_t at[3] = {-1, -1, -1};
        for (int32_t cell = 0; cell < cells.count() && at[0] < 0; ++cell)
        {
            if (cells.isTaken(cell))
            {
                continue;
            }
            at[2] = at[2] < 0 ? cell : at[2];
            if (at[1] < 0 && spread->roomFor(other, cell))
            {
                at[1] = cell;
            }
            if (spread->fits(other, cell) && !(text && spread->besideAnItem(cell)))
            {
                at[0] = cell;
            }
        }
        assert(at[2] >= 0 && "no cell left for a piece");
        roomy = roomy && at[1] >= 0;
        spread->put(other, at[0] >= 0 ? at[0] : at[1] >= 0 ? at[1] : at[2]);
    }
    return roomy;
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

// The room laid out in so many columns, or nothing when its pieces do not fit: the gates' walls
// spread along it, each part as wide as `widths` asks (or wider where its pieces do not fit) and
// the columns left over shared out; the dangers' cells (DangerCells) in the columns left to them;
// then the chain's pieces in their parts, and the rest where each has room for its look.
std::optional<Plan> PlanOf(const SpreadRoom& room, const Roles& roles, const Chain& chain,
                           const Dangers& dangers, int32_t columns, int32_t entrances,
                           std::vector<int32_t> widths)
{
    Plan plan;
    plan.columns = columns;
    plan.entrances = entrances;
    const size_t parts = chain.gates.size() + 1;
    int32_t used = 0;
    for (size_t k = 0; k < parts; ++k)
    {
        used += widths[k] + (k + 1 < parts ? chain.gates[k].columns() : 0);
    }
    if (used > columns)
    {
        return std::nullopt;
    }
    const auto shares = static_cast<int32_t>(parts);
    const int32_t spare = columns - used;
    int32_t column = 0;
    for (size_t k = 0; k + 1 < parts; ++k)
    {
        column += widths[k] + spare / shares + (static_cast<int32_t>(k) < spare % shares ? 1 : 0);
        plan.gateColumns.push_back(column);
        column += chain.gates[k].columns();
    }
    if (!dangers.pieces.empty())
    {
        // A trader that trades by the way and hunts nobody may stand above a doorway, in the row
        // above the way beside a gate's wall: the floor of the way goes by below it.
        plan.dangerAt = DangerCells(room, dangers, KeptFromDangers(chain, plan),
                                    KeptFromDangers(chain, plan, kSpreadRows - 1), entrances);
        if (plan.dangerAt.size() != dangers.pieces.size())
        {
            return std::nullopt;
        }
    }
    Spread spread(Kept(chain, plan), plan);
    for (size_t d = 0; d < dangers.pieces.size(); ++d)
    {
        spread.reserve(dangers.pieces[d], plan.dangerAt[d]);
    }
    KeepClearOfDangers(room, dangers, plan.dangerAt, &spread.cells());
    const std::vector<std::pair<const RoomPlacedInstance*, int32_t>> spawners =
        SpawnersStanding(room, chain, plan, dangers);
    std::vector<int32_t> held = HoldCover(chain, dangers, plan, spawners, &spread);
    std::vector<RoomPlacedInstance*> others = roles.others;
    std::vector<RoomPlacedInstance*> thorns = roles.thorns;
    std::vector<RoomPlacedInstance*> sources = roles.sources;
    PlaceThornsFlowers(room, thorns, chain, plan, &spread, &sources);
    PlaceThorns(&thorns, chain, plan, true, &spread, &others);
    for (size_t k = 0; k < parts; ++k)
    {
        std::optional<std::vector<int32_t>> at =
            PartCells(room, chain, k, plan.part(chain, k), &spread, &plan.coverHeld);
        if (!at)
        {
            // The part a column wider, while the room has one to spare.
            ++widths[k];
            return PlanOf(room, roles, chain, dangers, columns, entrances, std::move(widths));
        }
        plan.chainAt.push_back(std::move(*at));
    }
    // The rest, tried: each with room for its look.
    std::vector<int32_t> byLeversHeld;
    const std::vector<std::pair<const RoomPlacedInstance*, int32_t>> byLevers =
        PlaceNightLevers(room, chain, plan, dangers, &spread, &others, &byLeversHeld);
    held.insert(held.end(), byLeversHeld.begin(), byLeversHeld.end());
    PlaceCover(chain, dangers, plan, held, byLevers, spawners, &spread, &others);
    PlaceThorns(&thorns, chain, plan, false, &spread, &others);
    PlaceSources(sources, chain, plan, &spread, &others);
    if (!PlaceOthers(others, &spread))
    {
        return std::nullopt;
    }
    return plan;
}

// The columns each part asks for at least: its pieces three to a column (the creatures among them
// two, in the top rows), the first part one more for the spawn, the last part two more for the
// arrivals and the exits.
std::vector<int32_t> PartWidths(const SpreadRoom& room, const Chain& chain)
{
    const size_t parts = chain.gates.size() + 1;
    std::vector<int32_t> widths(parts);
    for (size_t k = 0; k < parts; ++k)
    {
        int32_t cells = 0;
        int32_t creatures = 0;
        for (const RoomPlacedInstance* piece : chain.piecesBefore(k))
        {
            (RoleOf(room, *piece) == Role::Creature ? creatures : cells) += IsTall(piece) ? 2 : 1;
        }
        widths[k] =
            std::max({1, (cells + kSpreadRows - 2) / (kSpreadRows - 1), (creatures + 1) / 2});
        widths[k] += k + 1 == parts ? 2 : 0;
        // The spawn's column besides, where no flower or item stands.
        widths[k] += k == 0 && cells > 0 ? 1 : 0;
    }
    return widths;
}

// The plan of the fewest screens that hold: every instance; a column to each danger short of the
// arrivals' (a crowd of creatures is not squeezed into the two columns next to the spawn's,
// within a hunter's sight of it); the thorn flowers' cells of the bottom row, short of the
// arrivals' column (those beyond the bottom row's stand along the top row), and a column of it for
// them from kTrapsFrom to kKeepOff columns short of the arrivals', besides those that
// the dangers take (one each, and those of the saws' lanes and rests); the gates' walls; and the
// dangers' and the chain's cells.
Plan PlanRoom(const SpreadRoom& room, const Roles& roles, const Chain& chain,
              const Dangers& dangers)
{
    int32_t talls = 0;
    for (const std::vector<RoomPlacedInstance*>* pieces :
         {&roles.sources, &roles.others, &roles.dangers})
    {
        talls += static_cast<int32_t>(std::count_if(pieces->begin(), pieces->end(), IsTall));
    }
    int32_t walls = 0;
    int32_t chained = 0;
    for (size_t k = 0; k <= chain.gates.size(); ++k)
    {
        const std::vector<RoomPlacedInstance*> pieces = chain.piecesBefore(k);
        chained += static_cast<int32_t>(pieces.size() +
                                        std::count_if(pieces.begin(), pieces.end(), IsTall));
        walls += k < chain.gates.size() ? chain.gates[k].columns() : 0;
    }
    // The cover stands on cells of the way that the plan holds for it beside the hunters.
    const auto cover =
        std::count_if(roles.others.begin(), roles.others.end(),
                      [](const RoomPlacedInstance* p) { return IsCover(p->object); });
    const auto count = static_cast<int32_t>(roles.sources.size() + roles.dangers.size() +
                                            roles.others.size() - cover + roles.thorns.size()) +
                       dangers.laneCells() + talls + chained + kSpreadRows * walls;
    const auto entrances = static_cast<int32_t>(roles.exits.size());
    const auto dangerCount = static_cast<int32_t>(dangers.pieces.size());
    const auto thornCount = static_cast<int32_t>(roles.thorns.size());
    for (int32_t screens = 1;; ++screens)
    {
        const int32_t columns = screens * kSpreadColumns;
        if (columns * kSpreadRows - kSpreadRows - 1 - entrances < count ||
            columns - 2 - walls < dangerCount + dangers.floorCells() ||
            (thornCount > 0 &&
             (columns - 2 - walls < thornCount + dangerCount + dangers.floorCells() ||
              columns - 2 - kKeepOff - kTrapsFrom < 1)))
        {
            continue;
        }
        if (std::optional<Plan> plan =
                PlanOf(room, roles, chain, dangers, columns, entrances, PartWidths(room, chain)))
        {
            return *plan;
        }
    }
}

// Whether an instance stands by the first that links it rather than in a cell: one that another
// links and that the room gives one of its own (not a plain target, not an exit).
bool StandsByItsHost(const SpreadRoom& room, const std::set<int32_t>& linked,
                     const RoomPlacedInstance* piece)
{
    return linked.count(piece->id) != 0 && piece->object != RoomLinkTargetObject() &&
           room.assigned(*piece, "target_room") == nullptr;
}

// The ids that the room's entries link to.
std::set<int32_t> LinkedIds(const SpreadRoom& room)
{
    std::set<int32_t> ids;
    ForEachLink(room, [&](const RoomPlacedInstance&, double number) {
        if (number >= 100000)
        {
            ids.insert(static_cast<int32_t>(number));
        }
        return true;
    });
    return ids;
}

// Adds the ways into other rooms that stand among the room's exits (RoomWaysIn.h), unplaced.
void AddWaysIn(const SpreadRoom& room)
{
    for (const RoomWayInDecl& way : RoomWaysInFrom(room.placement.room))
    {
        const auto row =
            std::find_if(room.services.rows.begin(), room.services.rows.end(),
                         [&](const RowDecl& r) { return std::strcmp(r.name, way.row) == 0; });
        assert(row != room.services.rows.end() && "a way in has no row");
        RoomPlacedInstance gate = room.services.make(obj_nightDoor, 0, 0, "Instances_obj");
        gate.placed = false;
        gate.preCreationCode = static_cast<int32_t>(row - room.services.rows.begin());
        room.placement.instances.push_back(gate);
    }
}

RoomLayout SpreadLayout(const RoomSpreadServices& services, RoomPlacement* placement)
{
    const SpreadRoom room{services, *placement};
    AddWaysIn(room);
    Supply(room);
    std::vector<RoomPlacedInstance*> pieces;
    for (RoomPlacedInstance& instance : placement->instances)
    {
        pieces.push_back(&instance);
    }
    const Chain chain = ChainOf(room, &pieces);
    const std::set<int32_t> linked = LinkedIds(room);
    std::vector<RoomPlacedInstance*> byHosts;
    std::copy_if(pieces.begin(), pieces.end(), std::back_inserter(byHosts),
                 [&](const RoomPlacedInstance* p) { return StandsByItsHost(room, linked, p); });
    std::erase_if(pieces,
                  [&](const RoomPlacedInstance* p) { return StandsByItsHost(room, linked, p); });
    Roles roles = RolesOf(room, pieces);
    const Dangers dangers = DangersOf(room, roles.dangers);
    const Plan plan = PlanRoom(room, roles, chain, dangers);

    Spread spread(Kept(chain, plan), plan);
    PlaceExits(roles.exits, &spread);
    for (size_t d = 0; d < dangers.pieces.size(); ++d)
    {
        spread.put(dangers.pieces[d], plan.dangerAt[d]);
    }
    KeepClearOfDangers(room, dangers, plan.dangerAt, &spread.cells());
    const std::vector<std::pair<const RoomPlacedInstance*, int32_t>> spawners =
        SpawnersStanding(room, chain, plan, dangers);
    std::vector<int32_t> held = HoldCover(chain, dangers, plan, spawners, &spread);
    PlaceThornsFlowers(room, roles.thorns, chain, plan, &spread, &roles.sources);
    PlaceThorns(&roles.thorns, chain, plan, true, &spread, &roles.others);
    std::vector<RoomPlacedInstance> walls;
    PlaceChain(room, chain, plan, &spread, &walls);
    std::vector<int32_t> byLeversHeld;
    const std::vector<std::pair<const RoomPlacedInstance*, int32_t>> byLevers =
        PlaceNightLevers(room, chain, plan, dangers, &spread, &roles.others, &byLeversHeld);
    held.insert(held.end(), byLeversHeld.begin(), byLeversHeld.end());
    PlaceCover(chain, dangers, plan, held, byLevers, spawners, &spread, &roles.others);
    PlaceThorns(&roles.thorns, chain, plan, false, &spread, &roles.others);
    PlaceSources(roles.sources, chain, plan, &spread, &roles.others);
    [[maybe_unused]] const bool roomy = PlaceOthers(roles.others, &spread);
    assert(roomy && "the plan left no room for a piece");
    for (const auto& [franken, cell] : WokenOnTheWay(room, chain, dangers, spread.cells()))
    {
        const int32_t from = CellAt(*franken);
        spread.put(franken, cell);
        CoverTheWoken(from, cell, plan.columns, placement, &spread);
    }
    for (const auto& [corpse, cell] : RisenOnTheWay(room, chain, spread.cells()))
    {
        spread.put(corpse, cell);
    }
    PlaceBands(roles.bands, plan.columns);
    LaneTheSaws(room, dangers, plan.dangerAt, &walls);
    PlaceLinked(room, chain, plan, byHosts, walls);
    placement->instances.insert(placement->instances.end(), walls.begin(), walls.end());
    PlaceNearEntries(room, chain, plan);

    RoomLayout layout;
    layout.room = placement->room;
    layout.pieces = kPlayRoom;
    layout.width = plan.columns * kSpreadCell;
    layout.height = kWindowHeight;
    layout.spawnX = kSpreadCell / 2;
    layout.spawnY = kWayLine;
    return layout;
}

}  // namespace spread_detail

using namespace spread_detail;

void ForEachLink(const SpreadRoom& room,
                 const std::function<bool(const RoomPlacedInstance&, double)>& link)
{
    for (const RoomPlacedInstance& instance : room.placement.instances)
    {
        for (const int32_t code : {instance.preCreationCode, instance.creationCode})
        {
            const RoomEntryDecl* entry =
                code >= 0 ? room.services.rows[static_cast<size_t>(code)].roomEntry : nullptr;
            for (uint32_t i = 0; entry != nullptr && i < entry->count; ++i)
            {
                const RoomAssign& a = entry->assigns[i];
                if (a.form == RoomValueForm::Real && IsRoomLinkVariable(a.var.name()) &&
                    !link(instance, a.number))
                {
                    return;
                }
            }
        }
    }
}

bool StopsOnAnEntrysWay(const Plan& plan, int32_t object, int32_t x, int32_t y)
{
    if (!IsRoomObjectOf(object, obj_wall.index))
    {
        return false;
    }
    // Its own look, the box that stops a player, without what it draws above it.
    const RoomLook look = RoomLookOf(object);
    const RoomLook box = look.empty() ? RoomLook{0, 0, 1, 1} : look;
    // The player's mask on its feet on the line through the middle of the cells' row, with a
    // margin on either side.
    constexpr auto kMask = static_cast<int32_t>(stats::obj_player.mask.top);
    constexpr int32_t kMargin = 2;
    const auto crosses = [&](int32_t column, int32_t row) {
        const int32_t left = column * kSpreadCell;
        const int32_t line = row * kSpreadCell + kSpreadCell / 2;
        return x + box.left < left + 2 * kSpreadCell && left < x + box.right &&
               y + box.top < line + kMargin && line - kMask - kMargin < y + box.bottom;
    };
    if (crosses(0, kSpreadRows - 1))
    {
        return true;
    }
    for (int32_t k = 0; k < plan.entrances; ++k)
    {
        if (crosses(plan.columns - 3, ExitRow(k)))
        {
            return true;
        }
    }
    return false;
}

std::vector<int32_t> CellsTakenBy(const RoomPlacedInstance& piece, int32_t cell, int32_t columns)
{
    return CellsReachedBy(piece, cell, RoomInsideOf(columns * kSpreadCell, kWindowHeight));
}

GAME_ROOM_SPREAD_RULE(SpreadLayout);

}  // namespace game::spread
