/*
 * Works out on the walking grid which exits the player can get to as a room's levers, flowers,
 * items and doors are used. Chain::Read copies the live room into plain data, so it must run
 * inside a game whose room has started and built its grid; LeftUnused, Played and LeversOutOfSight
 * then work on that copy. What the player has done is kept in a State: Free turns it into walkable
 * cells, Reached floods those from one cell, and TakeAndOpen uses what lies in reach. Cells are
 * numbered row by row, row * across_ + column, in the wall, free and reached vectors alike.
 */
#include "game/rooms/RoomChainModel.h"

#include "game/RoomWalk.h"
#include "game/core/RoomEntry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

namespace roomchain
{

using namespace game;

namespace
{

// Pixels to a side of a grid cell. Read asks the game's grid about the columns and rows it
// computes with this, so it must match the cell size that grid was built with.
constexpr double kCell = 64;
constexpr double kDoorLeaf = 120;  // a house door's leaf, to each side of it
constexpr double kDoorBand = 10;   // and above and below
// The widest horizontal gap, in pixels, that LeversOutOfSight accepts between a lever and its
// door.
constexpr double kSightAcross = 960;
// Where the player reaches a piece from: its cell, or one up to two cells beside it.
constexpr double kBeside[][2] = {{0, 0},   {0, 64},   {0, -64}, {64, 0},  {-64, 0},
                                 {0, 128}, {0, -128}, {128, 0}, {-128, 0}};
// Played tries each non-empty subset of these, up to 4095 for 12 levers, and floods the room once
// per lever in the subset; one more lever doubles the subsets.
constexpr size_t kMostLevers = 12;  // the levers reached that are tried in every combination

double Num(Inst i, Var var)
{
    return i[var].get().real();
}

// object_is_ancestor is false for an object and itself, so the exact type is compared first.
bool IsA(Inst i, Obj type)
{
    const Value object = i["object_index"_v].get();
    return object == Value(type) || object_is_ancestor(object, type).truthy();
}

// Copies a runner list of instance ids. A variable that holds no number, or the number of no
// living list, gives an empty vector, so a lever or gate that was never wired up reads as having
// no targets or inputs.
std::vector<double> ListOf(const Value& list)
{
    std::vector<double> ids;
    if (!list.isNumber() || !ds_exists(list, 2).truthy())
    {
        return ids;
    }
    for (int i = 0; i < ds_list_size(list).toInt(); ++i)
    {
        ids.push_back(ds_list_find_value(list, i).real());
    }
    return ids;
}

}  // namespace

// The steps depend on each other: the doors come first, since the walls are sorted by which of
// them belong to doors, and the levers come before the shadow adders that are matched to their
// targets.
Chain Chain::Read()
{
    Chain chain;
    const Value grid = global["nomal_grid"_v].get();
    // A part cell at the right or bottom edge is dropped: a room 1000 wide has 15 columns.
    chain.across_ = static_cast<int>(std::floor(global["room_width"_v].get().real() / kCell));
    chain.down_ = static_cast<int>(std::floor(global["room_height"_v].get().real() / kCell));
    // The cells a pixel box touches, both ends included and those outside the room left out. A box
    // from x 100 to 200 covers columns 1 to 3.
    const auto cellsOf = [&](double left, double top, double right, double bottom) {
        std::vector<int> cells;
        for (int r = static_cast<int>(std::floor(top / kCell));
             r <= static_cast<int>(std::floor(bottom / kCell)); ++r)
        {
            for (int c = static_cast<int>(std::floor(left / kCell));
                 c <= static_cast<int>(std::floor(right / kCell)); ++c)
            {
                if (c >= 0 && r >= 0 && c < chain.across_ && r < chain.down_)
                {
                    cells.push_back(r * chain.across_ + c);
                }
            }
        }
        return cells;
    };
    const auto boxOf = [&](const Value& id) {
        return cellsOf(of(id)["bbox_left"_v].get().real(), of(id)["bbox_top"_v].get().real(),
                       of(id)["bbox_right"_v].get().real(), of(id)["bbox_bottom"_v].get().real());
    };
    // The doors, and the walls that are their own (a toggle door's body, a key door, a house
    // door's leaves).
    std::set<double> own;
    for (const Obj controller : {obj_toggleDoor_h_controller, obj_toggleDoor_v_controller})
    {
        for (Inst t : with(controller))
        {
            chain.holdsPieces_ = true;
            const double id = Num(t, "id"_v);
            // Kept even when the door's body is gone, since a gate may still read this controller
            // as an input. A true value means closed: SwitchedOpen opens the doors whose value is
            // false.
            chain.activate_[id] = t["activate"_v].get().truthy();
            const Value body = t["door_id"_v].get();
            if (instance_exists(body).truthy())
            {
                own.insert(body.real());
                Door door;
                door.kind = Door::Kind::Toggle;
                door.id = id;
                door.cells = boxOf(body);
                door.at = {Num(t, "x"_v), Num(t, "y"_v)};
                chain.doors_.push_back(door);
            }
        }
    }
    for (Inst k : with(obj_magicDoor_parent))
    {
        // Chests come up under this parent too, but they block no way here; they are read further
        // down as pieces that cost blood flowers.
        if (IsA(k, obj_chest))
        {
            continue;
        }
        chain.holdsPieces_ = true;
        own.insert(Num(k, "id"_v));
        Door door;
        door.kind = Door::Kind::Key;
        door.id = Num(k, "id"_v);
        door.cells = boxOf(k["id"_v].get());
        door.at = {Num(k, "x"_v), Num(k, "y"_v)};
        // Any key type but "blue" is paid in blood flowers, blue in night flowers.
        door.red = k["key_type"_v].get() != Value("blue");
        door.count = static_cast<int>(Num(k, "key_numb"_v));
        chain.doors_.push_back(door);
    }
    for (Inst h : with(obj_door_parent))
    {
        chain.holdsPieces_ = true;
        // The leaves are noted before the open doors are skipped, so that they don't count as
        // foreign walls in the cells of some other door.
        own.insert(h["door_left"_v].get().real());
        own.insert(h["door_right"_v].get().real());
        // An open door adds no Door, and its cells stay as the walking grid has them.
        if (h["isDoorOpen"_v].get().truthy())
        {
            continue;
        }
        Door door;
        door.kind = Door::Kind::House;
        door.id = Num(h, "id"_v);
        door.at = {Num(h, "x"_v), Num(h, "y"_v)};
        // The cells come from the door's position, not from its leaves' boxes. A door at 480, 320
        // spans x 360 to 600 and y 310 to 330: columns 5 to 9 in rows 4 and 5.
        door.cells = cellsOf(door.at.x - kDoorLeaf, door.at.y - kDoorBand, door.at.x + kDoorLeaf,
                             door.at.y + kDoorBand);
        if (h["lock"_v].get().truthy())
        {
            door.item = static_cast<int>(Num(h, "input_item"_v));
            // Only what is still owed: with a limit of 3 and 1 handed over already, the door wants
            // 2 more.
            door.items = static_cast<int>(Num(h, "item_change_limit"_v)) -
                         static_cast<int>(Num(h, "item_changed_numb"_v));
        }
        chain.doors_.push_back(door);
    }
    // The cells that block for good: blocked cells of no door, and door cells that a wall other
    // than the doors' own stands in.
    std::set<int> doorCells;
    for (const Door& door : chain.doors_)
    {
        doorCells.insert(door.cells.begin(), door.cells.end());
    }
    std::vector<std::vector<int>> others;
    for (Inst w : with(obj_wall))
    {
        if (own.count(Num(w, "id"_v)) == 0)
        {
            others.push_back(boxOf(w["id"_v].get()));
        }
    }
    chain.wall_.assign(static_cast<size_t>(chain.across_ * chain.down_), 0);
    for (int cell = 0; cell < chain.across_ * chain.down_; ++cell)
    {
        // mp_grid_get_cell takes the column first and gives 0 for a free cell, -1 for a blocked
        // one.
        const bool blocked =
            mp_grid_get_cell(grid, cell % chain.across_, cell / chain.across_) != Value(0);
        if (!blocked)
        {
            continue;
        }
        // A door's own cell is left out of wall_, so that Free can open it with the door. If a
        // foreign wall stands there too, opening the door would not clear it, and the cell stays a
        // wall.
        bool walled = doorCells.count(cell) == 0;
        for (size_t w = 0; !walled && w < others.size(); ++w)
        {
            walled = std::find(others[w].begin(), others[w].end(), cell) != others[w].end();
        }
        chain.wall_[static_cast<size_t>(cell)] = walled ? 1 : 0;
    }
    // The switches.
    for (const Obj type : {obj_lever, obj_lever_stupid})
    {
        for (Inst l : with(type))
        {
            chain.holdsPieces_ = true;
            // The targets may be toggle doors, signs or shadow adders; each is looked up by its id
            // where it matters.
            chain.levers_.push_back({Num(l, "id"_v),
                                     {Num(l, "x"_v), Num(l, "y"_v)},
                                     ListOf(l["activate_inst_list"_v].get())});
        }
    }
    for (Inst g : with(obj_toggleSign_controller))
    {
        chain.holdsPieces_ = true;
        chain.gates_.push_back({ListOf(g["input_inst_list"_v].get()), Num(g, "activate_inst"_v)});
    }
    for (Inst s : with(obj_toggleSign))
    {
        // Signs share the map with the door controllers, so a lever flips either in the same way
        // and gates can read both.
        chain.activate_[Num(s, "id"_v)] = s["activate"_v].get().truthy();
    }
    for (const Obj type : {obj_floorButton, obj_trigerBox_onece_multi})
    {
        chain.holdsPieces_ = chain.holdsPieces_ || instance_exists(type).truthy();
    }
    // What the player takes.
    bool fullNight = false;
    double darkness = 0;
    for (Inst m : with(obj_light_manager))
    {
        fullNight = fullNight || Num(m, "target_shadow_alpha"_v) >= 1;
        darkness = Num(m, "target_shadow_alpha"_v);
    }
    for (Inst adder : with(obj_shadowAdd))
    {
        // Whether this adder carries the darkness over the line to full night: from 0.75, adding
        // 0.25 does, while a room already at 1 has nothing left to lift.
        const bool lifts = darkness < 1 && darkness + Num(adder, "target_shadow_alpha_add"_v) >= 1;
        for (Lever& lever : chain.levers_)
        {
            // The lever is marked when its target list holds such an adder; Played then turns the
            // State dark once that lever is used.
            const double id = Num(adder, "id"_v);
            lever.bringsNight =
                lever.bringsNight || (lifts && std::find(lever.targets.begin(), lever.targets.end(),
                                                         id) != lever.targets.end());
        }
    }
    // Colour 1 counts toward night flowers and 2 toward blood flowers in TakeAndOpen and
    // LeftUnused.
    const auto flower = [&](Obj type, int colour) {
        for (Inst f : with(type))
        {
            Piece piece;
            piece.at = {Num(f, "x"_v), Num(f, "y"_v)};
            piece.flower = colour;
            chain.pieces_.push_back(piece);
        }
    };
    flower(obj_nightFlower, 1);
    flower(obj_nightButton, 1);
    // Dead night flowers count as flowers only in a room that is heading for full night from the
    // start.
    if (fullNight)
    {
        flower(obj_nightFlower_dead, 1);
    }
    flower(obj_bloodFlower, 2);
    for (Inst i : with(obj_item_parent))
    {
        Piece piece;
        piece.at = {Num(i, "x"_v), Num(i, "y"_v)};
        if (IsA(i, obj_item_sack))
        {
            // A sack names its content as text and holds a number of it; any other item stands for
            // its own object.
            piece.item = asset_get_index(i["item_name"_v].get()).toInt();
            piece.count = static_cast<int>(Num(i, "item_numb"_v));
        }
        else
        {
            piece.item = static_cast<int>(Num(i, "object_index"_v));
        }
        chain.pieces_.push_back(piece);
    }
    for (Inst b : with(obj_woodBox))
    {
        Piece piece;
        piece.at = {Num(b, "x"_v), Num(b, "y"_v)};
        piece.box = true;
        // What the box drops; TakeAndOpen gives it once the player holds a weapon.
        piece.item = static_cast<int>(Num(b, "item_obj_index"_v));
        chain.pieces_.push_back(piece);
    }
    for (const Obj type : {obj_npc_rabbit, obj_npc_rabbit_worker, obj_npc_fish, obj_npc_sheepWorker,
                           obj_npc_catGuard, obj_npc_autoSeller})
    {
        for (Inst t : with(type))
        {
            const int input = static_cast<int>(Num(t, "input_item"_v));
            const int output = static_cast<int>(Num(t, "return_item"_v));
            // Characters with no item to take or none to give trade nothing and are left out.
            if (input >= 0 && output >= 0)
            {
                // The limit is raised to at least 1 because 0 means "without limit" to
                // TakeAndOpen. The last value marks the two rabbit kinds as trading by day only.
                chain.makers_.push_back(
                    {{Num(t, "x"_v), Num(t, "y"_v)},
                     {{input, output}},
                     std::max(1, static_cast<int>(Num(t, "item_change_limit"_v))),
                     type.index == obj_npc_rabbit.index ||
                         type.index == obj_npc_rabbit_worker.index});
            }
        }
    }
    for (Inst stove : with(obj_stove))
    {
        if (stove["fire"_v].get().truthy())
        {
            // A burning stove turns corn into popcorn and an unlit torch into a lit one, as often
            // as the player likes (limit 0).
            chain.makers_.push_back({{Num(stove, "x"_v), Num(stove, "y"_v)},
                                     {{obj_item_corn.index, obj_item_corn_popCorn.index},
                                      {obj_item_torch_off.index, obj_item_torch_on.index}},
                                     0});
        }
    }
    for (Inst c : with(obj_chest))
    {
        Piece piece;
        piece.at = {Num(c, "x"_v), Num(c, "y"_v)};
        // At least 1, since a value above 0 is what marks a piece as a chest; a chest with a key
        // number of 0 therefore still asks for one blood flower.
        piece.chest = std::max(1, static_cast<int>(Num(c, "key_numb"_v)));
        piece.item = static_cast<int>(Num(c, "item_name"_v));
        chain.pieces_.push_back(piece);
    }
    // The exits.
    const std::string room = room_get_name(global["room"_v].get()).text();
    for (const roomwalk::Exit& exit : roomwalk::WalkableExits(room.c_str()))
    {
        // An exit may have been destroyed by the time the room has started; reading its position
        // would then fail.
        if (instance_exists(exit.id).truthy())
        {
            const Value at = Value(static_cast<double>(exit.id));
            // The last value is the number of night flowers a night gate asks for, 0 for a plain
            // exit.
            chain.exits_.push_back(
                {exit.id,
                 {of(at)["x"_v].get().real(), of(at)["y"_v].get().real()},
                 exit.nightGate ? static_cast<int>(of(at)["key_numb"_v].get().real()) : 0});
        }
    }
    if (instance_exists(obj_player).truthy())
    {
        const Point at{of(obj_player)["x"_v].get().real(), of(obj_player)["y"_v].get().real()};
        // Without a player start_ is left as it was; Reached answers a start outside the grid with
        // nothing reached.
        chain.start_ = static_cast<int>(std::floor(at.y / kCell)) * chain.across_ +
                       static_cast<int>(std::floor(at.x / kCell));
    }
    return chain;
}

// Works from the room's first state each time, so the result depends on which levers stand pulled
// and not on their order. Two pulled levers with the same target cancel out.
std::set<size_t> Chain::SwitchedOpen(const std::set<double>& pulled) const
{
    std::map<double, bool> now = activate_;
    for (const Lever& lever : levers_)
    {
        if (pulled.count(lever.id) == 0)
        {
            continue;
        }
        for (const double target : lever.targets)
        {
            now[target] = !now[target];
        }
    }
    // An AND gate turns its output over each time all its inputs come on or stop being on.
    for (const AndGate& gate : gates_)
    {
        // A gate with no inputs is never on, and an input with no recorded state counts as off.
        const auto allOn = [&](const std::map<double, bool>& state) {
            return !gate.inputs.empty() &&
                   std::all_of(gate.inputs.begin(), gate.inputs.end(), [&](double input) {
                       const auto found = state.find(input);
                       return found != state.end() && found->second;
                   });
        };
        // The gate is compared with its state at the start, after the levers have flipped their
        // signs. Say sign A is off and B on: a lever that flips A brings both on, the gate's
        // output goes from true to false, and that toggle door opens.
        if (allOn(now) != allOn(activate_))
        {
            now[gate.output] = !now[gate.output];
        }
    }
    std::set<size_t> open;
    for (size_t d = 0; d < doors_.size(); ++d)
    {
        if (doors_[d].kind == Door::Kind::Toggle && !now[doors_[d].id])
        {
            open.insert(d);
        }
    }
    return open;
}

// Lays the doors' present state over the lasting walls; 1 is a cell the player can walk.
std::vector<char> Chain::Free(const State& state) const
{
    std::vector<char> free(wall_.size(), 1);
    for (size_t cell = 0; cell < wall_.size(); ++cell)
    {
        free[cell] = wall_[cell] ? 0 : 1;
    }
    const std::set<size_t> switched = SwitchedOpen(state.pulled);
    for (size_t d = 0; d < doors_.size(); ++d)
    {
        // Toggle doors follow the levers alone and are worked out anew; key and house doors stay
        // open once TakeAndOpen has put them in state.open.
        const bool open = doors_[d].kind == Door::Kind::Toggle ? switched.count(d) != 0
                                                               : state.open.count(d) != 0;
        for (const int cell : doors_[d].cells)
        {
            // A cell is only ever taken away here, so a wall stays a wall and a cell shared by two
            // doors is free only when both are open.
            free[static_cast<size_t>(cell)] = open && free[static_cast<size_t>(cell)];
        }
    }
    return free;
}

// A breadth-first flood in the four straight directions, with no diagonal steps. The first cell
// counts as reached even if it is blocked, so a player standing in a blocked cell can still step
// out of it.
std::vector<char> Chain::Reached(const std::vector<char>& free, int from) const
{
    std::vector<char> reached(free.size(), 0);
    if (from < 0 || static_cast<size_t>(from) >= free.size())
    {
        return reached;
    }
    std::deque<int> queue{from};
    reached[static_cast<size_t>(from)] = 1;
    while (!queue.empty())
    {
        const int cell = queue.front();
        queue.pop_front();
        const int c = cell % across_;
        const int r = cell / across_;
        const int next[][2] = {{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}};
        for (const auto& n : next)
        {
            // The column has to be checked before the index is made: one step right of the last
            // column would otherwise become the first cell of the next row.
            if (n[0] < 0 || n[1] < 0 || n[0] >= across_ || n[1] >= down_)
            {
                continue;
            }
            const auto to = static_cast<size_t>(n[1] * across_ + n[0]);
            if (free[to] && !reached[to])
            {
                reached[to] = 1;
                queue.push_back(static_cast<int>(to));
            }
        }
    }
    return reached;
}

// The first reached cell in the order of kBeside: the thing's own cell, then one cell away, then
// two. For a lever at 96, 160 that is column 1, row 2 first, then column 1, row 3. Gives -1 when
// none is reached.
int Chain::StandingCell(const std::vector<char>& reached, Point at) const
{
    for (const auto& d : kBeside)
    {
        const int c = static_cast<int>(std::floor((at.x + d[0]) / kCell));
        const int r = static_cast<int>(std::floor((at.y + d[1]) / kCell));
        if (c >= 0 && r >= 0 && c < across_ && r < down_ &&
            reached[static_cast<size_t>(r * across_ + c)])
        {
            return r * across_ + c;
        }
    }
    return -1;
}

bool Chain::Reaches(const std::vector<char>& reached, Point at) const
{
    return StandingCell(reached, at) >= 0;
}

// One pass over everything usable from the reached cells: take pieces, trade for what is wanted,
// then open doors. It returns true if anything changed, and Played calls it again until it returns
// false, because an opened door or a new item can make more possible.
bool Chain::TakeAndOpen(const std::vector<char>& reached, State* state, Outcome* outcome) const
{
    bool changed = false;
    for (size_t p = 0; p < pieces_.size(); ++p)
    {
        const Piece& piece = pieces_[p];
        // Asked afresh for each piece, so a weapon picked up earlier in this pass breaks the boxes
        // that follow; boxes already passed over wait for the next pass.
        const bool armed = state->items[obj_item_hammer.index] > 0 ||
                           state->items[obj_item_knife.index] > 0 ||
                           state->items[obj_item_boomerang.index] > 0;
        // A chest checks the blood flowers but doesn't use them up, and breaking a box leaves the
        // weapon in hand.
        if (state->taken.count(p) != 0 || !Reaches(reached, piece.at) ||
            (piece.chest > 0 && state->blood < piece.chest) || (piece.box && !armed))
        {
            continue;
        }
        state->taken.insert(p);
        changed = true;
        // A flower can also come out of a box, sack or chest, where only its object index tells
        // it; it is added to the flower count, not to the items.
        const bool night = piece.flower == 1 || piece.item == obj_nightButton.index;
        const bool blood = piece.flower == 2 || piece.item == obj_bloodFlower.index;
        state->night += night ? 1 : 0;
        state->blood += blood ? 1 : 0;
        if (!night && !blood && piece.item >= 0)
        {
            state->items[piece.item] += piece.count;
        }
    }
    // What the closed locked doors want, and what turns into it.
    std::set<int> wanted;
    // Trades are limited to what leads to a closed door or a weapon, so the player doesn't give
    // away items for something of no use in the room.
    for (size_t d = 0; d < doors_.size(); ++d)
    {
        if (doors_[d].item >= 0 && state->open.count(d) == 0)
        {
            wanted.insert(doors_[d].item);
        }
    }
    // A thrown weapon, while a wood box stands unbroken.
    for (size_t p = 0; p < pieces_.size(); ++p)
    {
        if (pieces_[p].box && state->taken.count(p) == 0)
        {
            wanted.insert({obj_item_hammer.index, obj_item_knife.index, obj_item_boomerang.index});
        }
    }
    // Carries the wants back along chains of trades. If a door wants C, one maker turns B into C
    // and another A into B, then B becomes wanted and after it A; listed in the unlucky order,
    // that takes two rounds for the two makers.
    for (size_t round = 0; round < makers_.size(); ++round)
    {
        for (const Maker& maker : makers_)
        {
            for (const auto& [taken, given] : maker.turns)
            {
                if (wanted.count(given) != 0)
                {
                    wanted.insert(taken);
                }
            }
        }
    }
    for (size_t m = 0; m < makers_.size(); ++m)
    {
        const Maker& maker = makers_[m];
        // Makers that trade by day stop once a lever has brought full night.
        if (!Reaches(reached, maker.at) || (maker.byDay && state->dark))
        {
            continue;
        }
        for (const auto& [taken, given] : maker.turns)
        {
            if (wanted.count(given) == 0)
            {
                continue;
            }
            int& have = state->items[taken];
            int n = have;
            if (maker.limit > 0)
            {
                // Holding 5 with a limit of 3 and 1 already traded, the player trades 2.
                n = std::min(n, maker.limit - state->traded[m]);
            }
            if (n > 0)
            {
                have -= n;
                state->traded[m] += n;
                state->items[given] += n;
                outcome->used.push_back(std::to_string(n) + " " + object_get_name(taken).text() +
                                        " turned into " + object_get_name(given).text());
                changed = true;
            }
        }
    }
    for (size_t d = 0; d < doors_.size(); ++d)
    {
        const Door& door = doors_[d];
        if (door.kind == Door::Kind::Toggle || state->open.count(d) != 0)
        {
            continue;
        }
        bool opens = false;
        if (door.kind == Door::Kind::Key)
        {
            // Key doors compare totals and take nothing, so the same 3 flowers open each door that
            // asks for 3 or fewer. They open from anywhere, with no need to reach them.
            opens = (door.red ? state->blood : state->night) >= door.count;
        }
        else if (Reaches(reached, door.at) &&
                 (door.item < 0 || state->items[door.item] >= door.items))
        {
            opens = true;
            if (door.item >= 0)
            {
                // House doors do use up their items: two doors that want the same key item need
                // one lot each, and the first in the list is served first.
                state->items[door.item] -= door.items;
            }
        }
        if (opens)
        {
            state->open.insert(d);
            outcome->used.push_back(
                std::string(door.kind == Door::Kind::Key ? "key door " : "house door ") +
                std::to_string(static_cast<int64_t>(door.id)));
            changed = true;
        }
    }
    return changed;
}

std::set<int32_t> Chain::ExitsReached(const std::vector<char>& reached, const State& state) const
{
    std::set<int32_t> ids;
    for (const Exit& exit : exits_)
    {
        // An exit behind a night gate needs both ground beside it and enough night flowers.
        if (Reaches(reached, exit.at) && state.night >= exit.flowers)
        {
            ids.insert(exit.id);
        }
    }
    return ids;
}

// The room as it is found: no lever pulled, no closed door opened, and just the loose flowers in
// reach counted. Flowers inside boxes, sacks and chests are left out, as they carry no flower
// colour.
Outcome Chain::LeftUnused() const
{
    State state;
    Outcome outcome;
    const std::vector<char> reached = Reached(Free(state), start_);
    for (const Piece& piece : pieces_)
    {
        if (Reaches(reached, piece.at) && piece.chest == 0)
        {
            state.night += piece.flower == 1 ? 1 : 0;
            state.blood += piece.flower == 2 ? 1 : 0;
        }
    }
    outcome.exitsReached = ExitsReached(reached, state);
    outcome.exitReached = !outcome.exitsReached.empty();
    outcome.nightFlowers = state.night;
    outcome.bloodFlowers = state.blood;
    return outcome;
}

// Plays greedily. Everything in reach is used up first, then the levers are set to whatever opens
// the most new ground, and so on until no lever setting adds a cell. Each round of levers has to
// reach a cell not visited before, so the loop comes to an end.
Outcome Chain::Played() const
{
    State state;
    Outcome outcome;
    // The cell the player last acted from. A lever can close the way behind the player, so the
    // reach is measured from here and not from the start.
    int at = start_;
    std::vector<char> reached = Reached(Free(state), at);
    std::vector<char> visited = reached;
    // Counts reached cells that were not in reach at any earlier point.
    const auto fresh = [&](const std::vector<char>& cells) {
        long n = 0;
        for (size_t c = 0; c < cells.size(); ++c)
        {
            n += cells[c] && !visited[c] ? 1 : 0;
        }
        return n;
    };
    for (;;)
    {
        if (TakeAndOpen(reached, &state, &outcome))
        {
            // The open doors have changed the free cells, so the reach is worked out again before
            // the next pass.
            reached = Reached(Free(state), at);
            for (size_t c = 0; c < reached.size(); ++c)
            {
                visited[c] = visited[c] || reached[c];
            }
            continue;
        }
        // The levers reached, pulled in the way that opens the most ground not yet reached, from
        // the last one pulled.
        std::vector<std::pair<double, int>> near;  // a lever and the cell it is pulled from
        for (const Lever& lever : levers_)
        {
            const int from = StandingCell(reached, lever.at);
            // Levers beyond the first kMostLevers in reach are passed over for this round.
            if (from >= 0 && near.size() < kMostLevers)
            {
                near.emplace_back(lever.id, from);
            }
        }
        std::set<double> best = state.pulled;
        int bestAt = at;
        long bestFresh = 0;
        // Each bit of the mask is one lever of near: mask 5 is binary 101 and switches the first
        // and the third.
        for (size_t mask = 1; mask < (size_t{1} << near.size()); ++mask)
        {
            State tried = state;
            for (size_t l = 0; l < near.size(); ++l)
            {
                // erase gives 0 for a lever that was not pulled, which is then inserted; a pulled
                // one is put back. Either way the lever changes over.
                if (((mask >> l) & 1) && !tried.pulled.erase(near[l].first))
                {
                    tried.pulled.insert(near[l].first);
                }
            }
            const std::vector<char> free = Free(tried);
            for (size_t l = 0; l < near.size(); ++l)
            {
                if (((mask >> l) & 1) == 0)
                {
                    continue;
                }
                // The player ends beside the lever pulled last, and any lever of the set may be
                // that one, so each is tried as the place to go on from.
                const long n = fresh(Reached(free, near[l].second));
                // Ties keep the first setting found, which makes the result the same on each run.
                if (n > bestFresh)
                {
                    bestFresh = n;
                    best = tried.pulled;
                    bestAt = near[l].second;
                }
            }
        }
        if (bestFresh == 0)
        {
            break;
        }
        for (const auto& [id, from] : near)
        {
            // Has to run before state.pulled is replaced, since it is the difference between the
            // old and new settings that shows which levers were used.
            if ((state.pulled.count(id) != 0) != (best.count(id) != 0))
            {
                outcome.used.push_back("lever " + std::to_string(static_cast<int64_t>(id)));
                const auto lever = std::find_if(levers_.begin(), levers_.end(),
                                                [&](const Lever& l) { return l.id == id; });
                // Night stays once it has come, even if the lever is later put back.
                state.dark = state.dark || (lever != levers_.end() && lever->bringsNight);
            }
        }
        state.pulled = best;
        at = bestAt;
        reached = Reached(Free(state), at);
        for (size_t c = 0; c < reached.size(); ++c)
        {
            visited[c] = visited[c] || reached[c];
        }
    }
    // Exits are judged from the final position with the final lever setting; ground that was
    // visited earlier and has been shut off since does not count.
    outcome.exitsReached = ExitsReached(reached, state);
    outcome.exitReached = !outcome.exitsReached.empty();
    outcome.nightFlowers = state.night;
    outcome.bloodFlowers = state.blood;
    return outcome;
}

// Checks the doors a lever targets directly, not those it works through a gate, and measures
// sideways distance alone. A lever at x 200 with its door at x 1300 is reported as 1100 across; a
// gap of exactly 960 passes.
std::vector<std::string> Chain::LeversOutOfSight() const
{
    std::vector<std::string> faults;
    for (const Lever& lever : levers_)
    {
        for (const double target : lever.targets)
        {
            for (const Door& door : doors_)
            {
                if (door.id == target && std::abs(door.at.x - lever.at.x) > kSightAcross)
                {
                    faults.push_back(
                        "lever " + std::to_string(static_cast<int64_t>(lever.id)) + " is " +
                        std::to_string(static_cast<int>(std::abs(door.at.x - lever.at.x))) +
                        " across from its door");
                }
            }
        }
    }
    return faults;
}

}  // namespace roomchain
