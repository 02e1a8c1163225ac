// The chain of a playing room: its gates across the room and what opens each.
#include "game/core/Objects.h"
#include "game/world/layout/RoomSpread.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace game::spread
{

namespace chain_detail
{

// A wall of doorways holds this many doors, one above the other from the way along the floor; a
// wall of key doors one fewer, whose row of keys would show in the top wall above the highest.
constexpr size_t kDoorwaysInAWall = 5;
constexpr size_t kKeyDoorwaysInAWall = 4;
// The doorway along the floor fills the bottom row of cells down to the bottom wall, so that a
// player who walks the floor of the way passes it wherever it walks there. A key door stretches
// over its boxes; a toggle door there is the vertical one, whose body stands over the four boxes
// from its controller down and whose test for a body in its way, before it puts the door back,
// spans the controller's mask, the body's own box (the data file's): it never closes on a player
// anywhere in the doorway. The doorways above it are a box high, two boxes of wall over the first
// and one between two of them (a key door's row of keys then shows over the door above); the
// horizontal toggle door's body, two boxes high about its controller, lies on the wall box over
// its doorway there.
constexpr int32_t kBottomRow = kWindowHeight / kWallBox - 2;  // the last row above the bottom wall
constexpr int32_t kFloorBoxes = (kSpreadCell + kWallBox - 1) / kWallBox;  // the row's height
constexpr int32_t kWallOverFloor = 2;
static_assert((kBottomRow + 1 - kFloorBoxes) * kWallBox <= (kSpreadRows - 1) * kSpreadCell);
// The highest doorway's door lies below the top wall.
static_assert(kBottomRow + 1 - kFloorBoxes - kWallOverFloor - 2 * (kDoorwaysInAWall - 1) >= 1);
// A house door's leaves close a doorway of 240 across and slide 120 to each side: its wall steps
// at it, from the top wall down to the door's row of boxes on its left and from that row down to
// the bottom wall on its right, so that the door lies across the step. The lower wall is two boxes
// wide and the door stands so that its right leaf, open, lies on that wall's top, flush with its
// left side: a player who walks along the floor to the lower wall goes up through the open
// doorway there, and the leaf leaves no corner beside the doorway or past the wall.
constexpr int32_t kHouseDoorRow = 10;
constexpr int32_t kLeafReach = 120;
constexpr int32_t kLowerWallBoxes = 2;

// A wall of doorways: one box, as far right in its column as leaves a key door's box (two boxes
// from the wall's left) within it; each door's box from the wall's left, in its doorway.
int32_t DoorwayWall(int32_t column)
{
    return (column * kSpreadCell + kSpreadCell - 2 * kWallBox) / kWallBox * kWallBox;
}

// A house door's step: the upper wall on the first whole box a half box into the wall's two
// columns, the doorway of four boxes right of it, the lower wall right of the doorway.
int32_t StepUpperWall(int32_t column)
{
    return (column * kSpreadCell + kWallBox / 2 + kWallBox - 1) / kWallBox * kWallBox;
}

int32_t StepLowerWall(int32_t column)
{
    return StepUpperWall(column) + 5 * kWallBox;
}

int32_t IdLinked(const RoomAssign& a)
{
    return a.form == RoomValueForm::Real && a.number >= 100000 && IsRoomLinkVariable(a.var.name())
               ? static_cast<int32_t>(a.number)
               : -1;
}

// The ids that an instance's entries name in a variable whose name starts with `prefix`.
std::vector<int32_t> LinksOf(const SpreadRoom& room, const RoomPlacedInstance& instance,
                             const std::string& prefix)
{
    std::vector<int32_t> ids;
    for (const int32_t code : {instance.preCreationCode, instance.creationCode})
    {
        const RoomEntryDecl* entry =
            code >= 0 ? room.services.rows[static_cast<size_t>(code)].roomEntry : nullptr;
        for (uint32_t i = 0; entry != nullptr && i < entry->count; ++i)
        {
            const RoomAssign& a = entry->assigns[i];
            const std::string name = a.var.name();
            if (name.starts_with(prefix) && IdLinked(a) >= 0)
            {
                ids.push_back(IdLinked(a));
            }
        }
    }
    return ids;
}

bool IsA(const RoomPlacedInstance* piece, Obj type)
{
    return IsRoomObjectOf(piece->object, type.index);
}

bool IsLever(const RoomPlacedInstance* piece)
{
    return IsA(piece, obj_lever);
}

bool IsAndGate(const RoomPlacedInstance* piece)
{
    return IsA(piece, obj_toggleSign_controller);
}

bool IsToggleDoor(const RoomPlacedInstance* piece)
{
    return IsA(piece, obj_toggleDoor_h_controller) || IsA(piece, obj_toggleDoor_v_controller);
}

// A key door: of the magic doors, all but the chests, which hold what they open on.
bool IsKeyDoor(const RoomPlacedInstance* piece)
{
    return IsA(piece, obj_magicDoor_parent) && !IsA(piece, obj_chest);
}

bool IsHouseDoor(const RoomPlacedInstance* piece)
{
    return IsA(piece, obj_door_parent);
}

// The red key doors count blood flowers, the others night flowers.
bool IsRed(const RoomPlacedInstance* door)
{
    return IsA(door, obj_treeWall_1_h);
}

// The pieces of the room, which the chain takes its own from.
struct Pieces
{
    const SpreadRoom& room;
    std::vector<RoomPlacedInstance*>& all;
    int32_t night = 0;  // the night flowers before the gates so far
    int32_t blood = 0;  // and the blood flowers

    RoomPlacedInstance* byId(int32_t id) const
    {
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](const RoomPlacedInstance* p) { return p->id == id; });
        return found == all.end() ? nullptr : *found;
    }
    void take(RoomPlacedInstance* piece)
    {
        all.erase(std::remove(all.begin(), all.end(), piece), all.end());
    }
};

// Adds what gives a gate's flowers or items to its inputs: the flowers, items and makers, and the
// blood flowers its chests open at beyond those before it.
void AddGathered(Pieces* pieces, const Gathered& gathered, Gate* gate)
{
    gate->inputs.insert(gate->inputs.end(), gathered.pieces.begin(), gathered.pieces.end());
    if (pieces->blood < gathered.bloodFlowers)
    {
        Gathered flowers;
        pieces->blood += Gather(pieces->room, obj_bloodFlower.index,
                                gathered.bloodFlowers - pieces->blood, &pieces->all, &flowers);
        gate->inputs.insert(gate->inputs.end(), flowers.pieces.begin(), flowers.pieces.end());
    }
}

// The AND gate's inputs, when each is a sign of the room that a lever of the room turns; the
// levers that turn them. Empty when the gate cannot be opened by levers.
std::vector<RoomPlacedInstance*> LeversOfGate(const Pieces& pieces,
                                              const std::vector<RoomPlacedInstance*>& levers,
                                              const RoomPlacedInstance* gate)
{
    std::vector<RoomPlacedInstance*> found;
    const std::vector<int32_t> inputs = LinksOf(pieces.room, *gate, "input_inst_");
    for (const int32_t input : inputs)
    {
        bool turned = false;
        for (RoomPlacedInstance* lever : levers)
        {
            const std::vector<int32_t> targets = LinksOf(pieces.room, *lever, "activate_inst_");
            if (std::find(targets.begin(), targets.end(), input) != targets.end())
            {
                turned = true;
                if (std::find(found.begin(), found.end(), lever) == found.end())
                {
                    found.push_back(lever);
                }
            }
        }
        if (!turned)
        {
            return {};
        }
    }
    return inputs.empty() ? std::vector<RoomPlacedInstance*>{} : found;
}

// The switched gates: each closed toggle door that a lever or an AND gate of levers drives, the
// doors with the same drivers in one gate, in the order of their first driver.
void SwitchedGates(Pieces* pieces, std::vector<Gate>* gates)
{
    std::vector<RoomPlacedInstance*> levers;
    std::copy_if(pieces->all.begin(), pieces->all.end(), std::back_inserter(levers), IsLever);
    // The drivers, levers and the AND gates that levers open, in the order of the room's
    // instances; the closed toggle doors they drive, in the order of their first driver.
    std::vector<RoomPlacedInstance*> drivers;
    std::copy_if(pieces->all.begin(), pieces->all.end(), std::back_inserter(drivers),
                 [&](RoomPlacedInstance* p) {
                     return IsLever(p) ||
                            (IsAndGate(p) && !LeversOfGate(*pieces, levers, p).empty());
                 });
    std::map<RoomPlacedInstance*, std::vector<RoomPlacedInstance*>> drivenBy;
    std::vector<RoomPlacedInstance*> doors;
    for (RoomPlacedInstance* driver : drivers)
    {
        const std::vector<int32_t> targets =
            LinksOf(pieces->room, *driver, IsLever(driver) ? "activate_inst_" : "activate_inst");
        for (const int32_t id : targets)
        {
            RoomPlacedInstance* door = pieces->byId(id);
            if (door == nullptr || !IsToggleDoor(door) ||
                pieces->room.number(*door, "activate", 1) == 0)
            {
                continue;
            }
            std::vector<RoomPlacedInstance*>& by = drivenBy[door];
            if (std::find(by.begin(), by.end(), driver) == by.end())
            {
                by.push_back(driver);
            }
            if (std::find(doors.begin(), doors.end(), door) == doors.end())
            {
                doors.push_back(door);
            }
        }
    }
    // One gate to a set of drivers, a wall holding its doors.
    std::set<RoomPlacedInstance*> placedDrivers;
    std::map<std::vector<RoomPlacedInstance*>, size_t> gateOf;
    for (RoomPlacedInstance* door : doors)
    {
        const std::vector<RoomPlacedInstance*>& by = drivenBy[door];
        const auto found = gateOf.find(by);
        if (found != gateOf.end() && gates->at(found->second).doors.size() < kDoorwaysInAWall)
        {
            gates->at(found->second).doors.push_back(door);
            continue;
        }
        gateOf[by] = gates->size();
        Gate& gate = gates->emplace_back();
        gate.kind = Gate::Kind::Switched;
        gate.doors.push_back(door);
        // The first of its drivers not yet standing stands before it, the others behind it, where
        // a second pull of the same door does no harm. An AND gate brings the levers of its signs.
        bool before = std::any_of(by.begin(), by.end(), [&](RoomPlacedInstance* d) {
            return placedDrivers.count(d) != 0;
        });
        for (RoomPlacedInstance* driver : by)
        {
            if (placedDrivers.count(driver) != 0)
            {
                continue;
            }
            placedDrivers.insert(driver);
            if (IsAndGate(driver))
            {
                gate.openers.push_back(driver);
                for (RoomPlacedInstance* lever : LeversOfGate(*pieces, levers, driver))
                {
                    if (placedDrivers.insert(lever).second)
                    {
                        gate.openers.push_back(lever);
                    }
                }
                before = true;
            }
            else if (!before)
            {
                gate.openers.push_back(driver);
                before = true;
            }
            else
            {
                gate.behind.push_back(driver);
            }
        }
    }
    for (const Gate& gate : *gates)
    {
        for (RoomPlacedInstance* piece : gate.doors)
        {
            pieces->take(piece);
        }
        for (RoomPlacedInstance* piece : gate.openers)
        {
            pieces->take(piece);
        }
        for (RoomPlacedInstance* piece : gate.behind)
        {
            pieces->take(piece);
        }
    }
}

// The key gates: the key doors by colour, blue first, and by count; the flowers each count asks
// for beyond those of the gates before it stand before it.
void KeyGates(Pieces* pieces, std::vector<Gate>* gates)
{
    for (const bool red : {false, true})
    {
        std::map<int32_t, std::vector<RoomPlacedInstance*>> byCount;
        for (RoomPlacedInstance* piece : pieces->all)
        {
            const int32_t count = static_cast<int32_t>(pieces->room.number(*piece, "key_numb", 1));
            if (IsKeyDoor(piece) && IsRed(piece) == red && count > 0)
            {
                byCount[count].push_back(piece);
            }
        }
        int32_t& held = red ? pieces->blood : pieces->night;
        for (auto& [count, doors] : byCount)
        {
            for (size_t first = 0; first < doors.size(); first += kKeyDoorwaysInAWall)
            {
                Gate& gate = gates->emplace_back();
                gate.kind = Gate::Kind::Key;
                for (size_t d = first; d < std::min(doors.size(), first + kKeyDoorwaysInAWall); ++d)
                {
                    gate.doors.push_back(doors[d]);
                    pieces->take(doors[d]);
                }
                if (held < count)
                {
                    Gathered flowers;
                    held +=
                        Gather(pieces->room, red ? obj_bloodFlower.index : obj_nightFlower.index,
                               count - held, &pieces->all, &flowers);
                    AddGathered(pieces, flowers, &gate);
                }
            }
        }
    }
}

// The house gates: each house door, with the items a locked one takes (the fish-house doors take
// their night item at full night, and in a room that its switches bring to full night their
// night item besides).
void HouseGates(Pieces* pieces, std::vector<Gate>* gates)
{
    std::vector<RoomPlacedInstance*> doors;
    for (RoomPlacedInstance* piece : pieces->all)
    {
        if (IsHouseDoor(piece))
        {
            doors.push_back(piece);
        }
    }
    for (RoomPlacedInstance* door : doors)
    {
        Gate& gate = gates->emplace_back();
        gate.kind = Gate::Kind::House;
        gate.doors.push_back(door);
        pieces->take(door);
        for (const std::optional<std::pair<int32_t, int32_t>>& wanted :
             {DoorTakes(pieces->room, *door), DoorTakesAtNight(pieces->room, *door)})
        {
            if (wanted)
            {
                Gathered items;
                Gather(pieces->room, wanted->first, wanted->second, &pieces->all, &items);
                AddGathered(pieces, items, &gate);
            }
        }
    }
}

// The night flowers that the exits' night gates ask for, all behind the last gate: a player who
// comes back by one of them finds them there (the flowers picked count in their room only).
void ExitFlowers(Pieces* pieces, Chain* chain)
{
    int32_t asked = 0;
    for (const RoomPlacedInstance& i : pieces->room.placement.instances)
    {
        if (IsA(&i, obj_nightDoor) && pieces->room.assigned(i, "target_room") != nullptr)
        {
            asked = std::max(asked, static_cast<int32_t>(pieces->room.number(i, "key_numb", 3)));
        }
    }
    Gathered flowers;
    Gather(pieces->room, obj_nightFlower.index, asked, &pieces->all, &flowers);
    chain->last = flowers.pieces;
    if (pieces->blood < flowers.bloodFlowers)
    {
        // The blood flowers that the chests among them open at stand before them: a player who
        // walks on picks the flower, then finds the chest open.
        Gathered blood;
        Gather(pieces->room, obj_bloodFlower.index, flowers.bloodFlowers - pieces->blood,
               &pieces->all, &blood);
        chain->last.insert(chain->last.begin(), blood.pieces.begin(), blood.pieces.end());
    }
}

// A switched gate whose lever brings the night as it opens the door goes after the house gates:
// the villagers that trade for what the house doors take turn monsters at full night, so a player
// trades by day, then pulls the lever and meets the night's monsters on the rest of the way.
void NightAfterTheTrades(const SpreadRoom& room, std::vector<Gate>* gates)
{
    const size_t past = PastTheTrades(*gates);
    const auto brings = [&](const Gate& gate) {
        return gate.kind == Gate::Kind::Switched &&
               std::any_of(gate.openers.begin(), gate.openers.end(), [&](const auto* opener) {
                   return IsLever(opener) && OpensIntoTheNight(room, *opener);
               });
    };
    std::stable_partition(gates->begin(), gates->begin() + static_cast<std::ptrdiff_t>(past),
                          [&](const Gate& gate) { return !brings(gate); });
}

// The key gates whose count of flowers wakes a sleeping franken of the room go after the gates of
// other kinds: the player who picks the flower that wakes it runs on through the doors that the
// same count opens, with no door or trade left to stop at while the franken leaps after it. A key
// gate of the same colour stays before it (its flowers are counted before this one's).
void WakingGatesLast(const SpreadRoom& room, const std::vector<RoomPlacedInstance*>& all,
                     std::vector<Gate>* gates)
{
    const auto wakes = [&](const Gate& gate) {
        if (gate.kind != Gate::Kind::Key)
        {
            return false;
        }
        const int32_t count = static_cast<int32_t>(room.number(*gate.doors.front(), "key_numb", 1));
        const bool red = IsRed(gate.doors.front());
        return std::any_of(all.begin(), all.end(), [&](const RoomPlacedInstance* piece) {
            return IsA(piece, obj_npc_franken_sick) &&
                   room.number(*piece, red ? "activate_flowerNumb" : "activate_buttonNumb", 3) ==
                       count;
        });
    };
    std::vector<Gate> waking;
    std::vector<Gate> rest;
    for (Gate& gate : *gates)
    {
        (wakes(gate) ? waking : rest).push_back(std::move(gate));
    }
    // A gate of the others' keys of one colour that comes after a waking gate of that colour
    // keeps its place after it.
    for (auto g = rest.begin(); g != rest.end();)
    {
        const bool after = g->kind == Gate::Kind::Key &&
                           std::any_of(waking.begin(), waking.end(), [&](const Gate& w) {
                               return IsRed(w.doors.front()) == IsRed(g->doors.front()) &&
                                      room.number(*w.doors.front(), "key_numb", 1) <
                                          room.number(*g->doors.front(), "key_numb", 1);
                           });
        if (after)
        {
            waking.push_back(std::move(*g));
            g = rest.erase(g);
        }
        else
        {
            ++g;
        }
    }
    *gates = std::move(rest);
    gates->insert(gates->end(), std::make_move_iterator(waking.begin()),
                  std::make_move_iterator(waking.end()));
}

}  // namespace chain_detail

using namespace chain_detail;

size_t PastTheTrades(const std::vector<Gate>& gates)
{
    const auto lastHouse = std::find_if(gates.rbegin(), gates.rend(), [](const Gate& gate) {
        return gate.kind == Gate::Kind::House;
    });
    return static_cast<size_t>(gates.rend() - lastHouse);
}

std::vector<RoomPlacedInstance*> Chain::piecesBefore(size_t k) const
{
    std::vector<RoomPlacedInstance*> pieces;
    if (k < gates.size())
    {
        pieces = gates[k].openers;
        pieces.insert(pieces.end(), gates[k].inputs.begin(), gates[k].inputs.end());
    }
    else
    {
        pieces = last;
    }
    if (k > 0 && k <= gates.size())
    {
        pieces.insert(pieces.end(), gates[k - 1].behind.begin(), gates[k - 1].behind.end());
    }
    return pieces;
}

Chain ChainOf(const SpreadRoom& room, std::vector<RoomPlacedInstance*>* all)
{
    Pieces pieces{room, *all};
    Chain chain;
    SwitchedGates(&pieces, &chain.gates);
    KeyGates(&pieces, &chain.gates);
    HouseGates(&pieces, &chain.gates);
    NightAfterTheTrades(room, &chain.gates);
    WakingGatesLast(room, *all, &chain.gates);
    ExitFlowers(&pieces, &chain);
    return chain;
}

std::vector<WallBox> BuildGate(const Gate& gate, int32_t column)
{
    const int32_t top = kWallBox;  // below the top wall
    const int32_t bottom = (kWindowHeight / kWallBox - 1) * kWallBox;
    std::vector<WallBox> walls;
    if (gate.kind == Gate::Kind::House)
    {
        const int32_t upper = StepUpperWall(column);
        RoomPlacedInstance* door = gate.doors.front();
        door->placed = true;
        door->x = StepLowerWall(column) - kLeafReach;
        door->y = kHouseDoorRow * kWallBox + kWallBox / 2;
        walls.push_back({upper, top, 1, kHouseDoorRow});
        walls.push_back({StepLowerWall(column), kHouseDoorRow * kWallBox, kLowerWallBoxes,
                         bottom / kWallBox - kHouseDoorRow});
        return walls;
    }
    const int32_t x = DoorwayWall(column);
    // Each doorway's rows of boxes, from its top, and how many.
    std::vector<std::pair<int32_t, int32_t>> doorways;
    const bool key = gate.kind == Gate::Kind::Key;
    const int32_t first = kBottomRow + 1 - kFloorBoxes;
    for (size_t d = 0; d < gate.doors.size(); ++d)
    {
        const int32_t boxes = d == 0 ? kFloorBoxes : 1;
        const int32_t row =
            d == 0 ? first : first - kWallOverFloor - 2 * static_cast<int32_t>(d) + 1;
        RoomPlacedInstance* door = gate.doors[d];
        door->placed = true;
        door->x = x;
        door->y = row * kWallBox;
        if (key)
        {
            // The key door stretches over its doorway from its top.
            door->yscale = boxes;
        }
        else if (d == 0)
        {
            // The room's entries leave the kind of the toggle doors in its walls to the layout.
            assert(door->entry < 0 || IsA(door, obj_toggleDoor_v_controller));
            door->object = obj_toggleDoor_v_controller.index;
        }
        doorways.emplace_back(row, boxes);
    }
    std::sort(doorways.begin(), doorways.end());
    int32_t from = top / kWallBox;
    for (const auto& [row, boxes] : doorways)
    {
        if (row > from)
        {
            walls.push_back({x, from * kWallBox, 1, row - from});
        }
        from = row + boxes;
    }
    if (bottom / kWallBox > from)
    {
        walls.push_back({x, from * kWallBox, 1, bottom / kWallBox - from});
    }
    return walls;
}

bool PastGate(const Gate& gate, int32_t column, int32_t x, int32_t y)
{
    if (gate.kind == Gate::Kind::House)
    {
        // Right of the lower wall, or above the door right of the upper wall.
        return x >= StepLowerWall(column) + kLowerWallBoxes * kWallBox ||
               (x >= StepUpperWall(column) + kWallBox && y < kHouseDoorRow * kWallBox);
    }
    return x >= DoorwayWall(column) + kWallBox;
}

}  // namespace game::spread
