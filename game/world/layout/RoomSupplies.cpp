// What the layout rule adds where a room's puzzles lack their pieces.
#include "game/core/Objects.h"
#include "game/world/layout/RoomSpread.h"

#include "game/core/Table.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace game::spread
{

namespace supplies_detail
{

// The thrown weapons that break a wood box, the first the one added where a room holds none.
const Obj kWeapons[] = {obj_item_hammer, obj_item_knife, obj_item_boomerang};
// A maker is looked into no deeper than this (a trader's item from another trader's, ...).
constexpr int32_t kMakerDepth = 4;
// What a lit stove makes: as many as it is given.
constexpr int32_t kAsManyAsGiven = 1 << 20;

bool IsKind(const RoomPlacedInstance* piece, Obj type)
{
    return IsRoomObjectOf(piece->object, type.index);
}

// A flower counted as `item` asks: a night flower (a night button, a bud at full night) or a
// blood flower.
bool CountsAs(const RoomPlacedInstance* piece, int32_t item, bool fullNight)
{
    if (item == obj_nightFlower.index)
    {
        return IsKind(piece, obj_nightFlower) || IsKind(piece, obj_nightButton) ||
               (fullNight && IsKind(piece, obj_nightFlower_dead));
    }
    return piece->object == item;
}

int32_t ObjectNamed(std::string_view name)
{
    for (const ObjectDecl& decl : ObjectTable())
    {
        if (name == decl.name)
        {
            return decl.index;
        }
    }
    return -1;
}

// What a maker of the room gives and takes: how many of `item` it gives (0: none), and into
// `takes` the item it takes for each (-1: none).
struct Making
{
    int32_t gives = 0;
    int32_t takes = -1;   // an item taken for each one given
    int32_t blood = 0;    // the blood flowers a chest opens at
    bool weapon = false;  // a thrown weapon, which a wood box needs to break, given back
};

// The makers: a sack holds its count of the item it names; a chest holds an item, and opens at
// its count of blood flowers; a wood box holds an item, and breaks under a thrown weapon; a trader
// gives its return item for each of its input item, up to its limit (0 acts as 1); a lit stove
// makes pop corn of corn and a lit torch of an unlit one, as many as it is given.
Making MakingOf(const SpreadRoom& room, const RoomPlacedInstance* piece, int32_t item)
{
    Making m;
    const auto asked = [&](int32_t made) {
        return made == item || (item == obj_nightFlower.index && made == obj_nightButton.index);
    };
    if (IsKind(piece, obj_item_sack))
    {
        const RoomAssign* name = room.assigned(*piece, "item_name");
        const int32_t made =
            ObjectNamed(name != nullptr && name->text != nullptr ? name->text : "obj_item_carrot");
        m.gives = asked(made) ? static_cast<int32_t>(room.number(*piece, "item_numb", 1)) : 0;
    }
    else if (IsKind(piece, obj_chest))
    {
        const auto made =
            static_cast<int32_t>(room.number(*piece, "item_name", obj_item_carrot.index));
        m.gives = asked(made) ? 1 : 0;
        m.blood = static_cast<int32_t>(room.number(*piece, "key_numb", 1));
    }
    else if (IsKind(piece, obj_woodBox))
    {
        const auto made =
            static_cast<int32_t>(room.number(*piece, "item_obj_index", obj_item_carrot.index));
        m.gives = asked(made) ? 1 : 0;
        m.weapon = true;
    }
    else if (IsKind(piece, obj_stove) && room.number(*piece, "fire", 0) != 0)
    {
        if (item == obj_item_corn_popCorn.index || item == obj_item_torch_on.index)
        {
            m.gives = kAsManyAsGiven;
            m.takes = item == obj_item_corn_popCorn.index ? obj_item_corn.index
                                                          : obj_item_torch_off.index;
        }
    }
    else if (room.assigned(*piece, "return_item") != nullptr || IsKind(piece, obj_npc_autoSeller))
    {
        const bool seller = IsKind(piece, obj_npc_autoSeller);
        const auto made = static_cast<int32_t>(
            room.number(*piece, "return_item", seller ? obj_item_key.index : -4));
        const auto input = static_cast<int32_t>(
            room.number(*piece, "input_item", seller ? obj_item_carrot.index : -4));
        if (asked(made) && input >= 0)
        {
            m.gives = std::max(
                1, static_cast<int32_t>(room.number(*piece, "item_change_limit", seller ? 5 : 0)));
            m.takes = input;
        }
    }
    return m;
}

// Finds what gives `count` of `item`, taking it out of `pieces`.
class Gatherer
{
public:
    Gatherer(const SpreadRoom& room, std::vector<RoomPlacedInstance*>* pieces, bool fullNight,
             Gathered* out)
        : room_(room), pieces_(*pieces), fullNight_(fullNight), out_(*out)
    {}

    int32_t gather(int32_t item, int32_t count, int32_t depth)
    {
        int32_t found = 0;
        while (found < count)
        {
            const auto loose = std::find_if(pieces_.begin(), pieces_.end(), [&](const auto* p) {
                return CountsAs(p, item, fullNight_);
            });
            if (loose == pieces_.end())
            {
                break;
            }
            out_.pieces.push_back(*loose);
            pieces_.erase(loose);
            ++found;
        }
        for (size_t i = 0; found < count && depth < kMakerDepth && i < pieces_.size();)
        {
            RoomPlacedInstance* maker = pieces_[i];
            const Making m = MakingOf(room_, maker, item);
            if (m.gives == 0 || (m.weapon && arming_))
            {
                ++i;
                continue;
            }
            pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i));
            out_.pieces.push_back(maker);
            const int32_t made = std::min(m.gives, count - found);
            if (m.takes >= 0)
            {
                // A trader takes what lies loose in its reach as it wanders, up to its limit:
                // where another trader takes the same, the room holds enough for both.
                const int32_t taken =
                    m.gives < kAsManyAsGiven && SharedInput(maker, m.takes) ? m.gives : made;
                const int32_t inputs = gather(m.takes, taken, depth + 1);
                lack(m.takes, taken - inputs);
            }
            out_.bloodFlowers = std::max(out_.bloodFlowers, m.blood);
            if (m.weapon && !out_.weapon)
            {
                out_.weapon = true;
                // A weapon from anything but another wood box.
                bool armed = false;
                arming_ = true;
                for (const Obj weapon : kWeapons)
                {
                    armed = armed || gather(weapon.index, 1, depth + 1) > 0;
                }
                arming_ = false;
                if (!armed)
                {
                    lack(kWeapons[0].index, 1);
                }
            }
            found += made;
            i = 0;
        }
        return found;
    }

    void lack(int32_t item, int32_t count)
    {
        if (count > 0)
        {
            out_.lacking.emplace_back(item, count);
        }
    }

private:
    // Whether a trader of the room other than `maker` takes `input` too.
    bool SharedInput(const RoomPlacedInstance* maker, int32_t input) const
    {
        return std::any_of(room_.placement.instances.begin(), room_.placement.instances.end(),
                           [&](const RoomPlacedInstance& i) {
                               return &i != maker && room_.assigned(i, "return_item") != nullptr &&
                                      room_.number(i, "input_item", -4) == input;
                           });
    }

    const SpreadRoom& room_;
    std::vector<RoomPlacedInstance*>& pieces_;
    bool fullNight_;
    Gathered& out_;
    bool arming_ = false;  // gathering the weapon that a wood box asks for
};

struct RoomSupply
{
    int32_t object;
    int32_t count;
};

// What a room holds: its instances and the pieces placed near its entries.
struct RoomHoldings
{
    const SpreadRoom& room;
    std::vector<RoomNearDecl> near;

    int32_t count(Obj object) const
    {
        int32_t n = 0;
        for (const RoomPlacedInstance& i : room.placement.instances)
        {
            n += IsRoomObjectOf(i.object, object.index) ? 1 : 0;
        }
        for (const RoomNearDecl& piece : near)
        {
            n += IsRoomObjectOf(piece.object, object.index) ? 1 : 0;
        }
        return n;
    }

    // What the chests and wood boxes of the room hold of the type.
    int32_t inside(Obj object) const
    {
        int32_t n = 0;
        for (const RoomPlacedInstance& i : room.placement.instances)
        {
            const char* variable = IsKind(&i, obj_chest)     ? "item_name"
                                   : IsKind(&i, obj_woodBox) ? "item_obj_index"
                                                             : nullptr;
            n += variable != nullptr && room.number(i, variable, -1) == object.index ? 1 : 0;
        }
        return n;
    }

    bool fullNight() const { return FullNight(room); }
};

// Neither the blue key doors nor the night gates spend the night flowers they count, so a room
// holds as many as the one that asks for the most (a key door one unless the room says, a night
// gate three), and no more: the night buttons its wood boxes and chests hold count among them, so
// that a player who wants them all breaks those boxes and opens those chests. The night flowers,
// the night buttons and, in a room that comes to full night, the buds count, loose or in a chest
// or a wood box. The chain (RoomChain.cpp) stands each key door's count before it and the rest
// behind the last gate.
void NightFlowers(const RoomHoldings& held, std::vector<RoomSupply>* out)
{
    int32_t gates = 0;
    int32_t doors = 0;
    for (const RoomPlacedInstance& i : held.room.placement.instances)
    {
        if (i.object == obj_nightDoor.index)
        {
            gates = std::max(gates, static_cast<int32_t>(held.room.number(i, "key_numb", 3)));
        }
        else if (IsRoomObjectOf(i.object, obj_magicDoor_parent.index) &&
                 i.object != obj_chest.index && i.object != obj_treeWall_1_h.index)
        {
            doors = std::max(doors, static_cast<int32_t>(held.room.number(i, "key_numb", 1)));
        }
    }
    const int32_t asked = std::max(gates, doors);
    const int32_t night = held.count(obj_nightFlower) + held.count(obj_nightButton) +
                          held.inside(obj_nightButton) +
                          (held.fullNight() ? held.count(obj_nightFlower_dead) : 0);
    out->push_back({obj_nightFlower.index, asked - night});
}

// The red key doors (the flower chests, the tree walls: one blood flower unless the room says),
// and the thorn flowers, which bloom at their count of blood flowers (one unless the room says; at
// none they are open from the start): the counter starts at none in every room, so a room holds
// the blood flowers its thorns count, or they never open. Besides the blood flowers, loose or in
// a chest or a wood box, the room's guarded flowers, switched flowers and hearts count for the
// thorns, and the meat shrine's scene.
void BloodFlowers(const RoomHoldings& held, std::vector<RoomSupply>* out)
{
    int32_t asked = 0;
    int32_t thorns = 0;
    for (const RoomPlacedInstance& i : held.room.placement.instances)
    {
        if (i.object == obj_chest.index || i.object == obj_treeWall_1_h.index)
        {
            asked = std::max(asked, static_cast<int32_t>(held.room.number(i, "key_numb", 1)));
        }
        else if (IsKind(&i, obj_thornFlower))
        {
            thorns = std::max(thorns, static_cast<int32_t>(held.room.number(i, "bloomNumb", 1)));
        }
    }
    const int32_t blood = held.count(obj_bloodFlower) + held.inside(obj_bloodFlower);
    int32_t counted = blood;
    for (const Obj other :
         {obj_protectedFlower, obj_toggleFlower, obj_heart, obj_humanHouse_shrine_meat_text})
    {
        counted += held.count(other);
    }
    out->push_back({obj_bloodFlower.index, std::max(asked - blood, thorns - counted)});
}

// The locked doors: each takes its `item_change_limit` items of its `input_item` type (a key
// unless the room says; a fish-house door its night item at full night), which it uses up. What
// the room's makers give of them, and the items lying loose, count; the rest is added, and what
// the makers take that the room lacks.
void DoorItems(const RoomHoldings& held, std::vector<RoomSupply>* out)
{
    std::vector<RoomPlacedInstance*> pieces;
    for (RoomPlacedInstance& i : held.room.placement.instances)
    {
        pieces.push_back(&i);
    }
    const std::vector<RoomPlacedInstance*> doors = pieces;
    for (const RoomPlacedInstance* door : doors)
    {
        // By day, and once the player has switched the room to night, what the door then takes.
        for (const std::optional<std::pair<int32_t, int32_t>>& wanted :
             {DoorTakes(held.room, *door), DoorTakesAtNight(held.room, *door)})
        {
            if (!wanted)
            {
                continue;
            }
            Gathered gathered;
            Gatherer gatherer(held.room, &pieces, held.fullNight(), &gathered);
            gatherer.lack(wanted->first,
                          wanted->second - gatherer.gather(wanted->first, wanted->second, 0));
            for (const auto& [item, count] : gathered.lacking)
            {
                out->push_back({item, count});
            }
        }
    }
}

// The wood boxes whose night buttons and blood flowers the flowers count on break under a thrown
// weapon: one where the room holds none but in other wood boxes.
void Weapons(const RoomHoldings& held, std::vector<RoomSupply>* out)
{
    const bool boxed =
        std::any_of(held.room.placement.instances.begin(), held.room.placement.instances.end(),
                    [&](const RoomPlacedInstance& i) {
                        const double inside = held.room.number(i, "item_obj_index", -1);
                        return IsKind(&i, obj_woodBox) &&
                               (inside == obj_nightButton.index || inside == obj_bloodFlower.index);
                    });
    if (!boxed)
    {
        return;
    }
    std::vector<RoomPlacedInstance*> pieces;
    for (RoomPlacedInstance& i : held.room.placement.instances)
    {
        if (!IsKind(&i, obj_woodBox))
        {
            pieces.push_back(&i);
        }
    }
    Gathered gathered;
    Gatherer gatherer(held.room, &pieces, held.fullNight(), &gathered);
    for (const Obj weapon : kWeapons)
    {
        if (gatherer.gather(weapon.index, 1, 0) > 0)
        {
            return;
        }
    }
    out->push_back({kWeapons[0].index, 1});
}

// The hunters whose sight comes down to the way, and those that lose a hidden player, each want
// cover beside them (RoomDangers.cpp):
// grass where the room's own cover, which the rule stands beside them, is less than they are (the
// cover that the room's file places near its entries stands where the file says).
void Cover(const RoomHoldings& held, std::vector<RoomSupply>* out)
{
    const auto cover =
        std::count_if(held.room.placement.instances.begin(), held.room.placement.instances.end(),
                      [](const RoomPlacedInstance& i) { return IsCover(i.object); });
    out->push_back(
        {obj_grass_1.index, HuntersSeeingTheWay(held.room) - static_cast<int32_t>(cover)});
}

struct SupplyRule
{
    const char* what;
    void (*rule)(const RoomHoldings&, std::vector<RoomSupply>*);
};
constexpr SupplyRule kSupplyRules[] = {
    {"night flowers for the night gates and blue key doors", &NightFlowers},
    {"blood flowers for the flower chests, red key doors and thorn flowers", &BloodFlowers},
    {"the items that the locked doors take, or what makes them", &DoorItems},
    {"a weapon for the wood boxes that hold flowers", &Weapons},
    {"cover beside the hunters that see the way or lose a hidden player", &Cover},
};

}  // namespace supplies_detail

using namespace supplies_detail;

bool FullNight(const SpreadRoom& room)
{
    return std::any_of(room.placement.instances.begin(), room.placement.instances.end(),
                       [&](const RoomPlacedInstance& i) {
                           return i.object == obj_light_manager.index &&
                                  room.number(i, "target_shadow_alpha", 0) >= 1;
                       });
}

bool SwitchedToNight(const SpreadRoom& room)
{
    if (FullNight(room))
    {
        return false;
    }
    double darkness = 0;
    std::set<int32_t> switched;  // the toggle flowers that a switch of the room drives
    for (const RoomPlacedInstance& i : room.placement.instances)
    {
        if (i.object == obj_light_manager.index)
        {
            darkness = std::max(darkness, room.number(i, "target_shadow_alpha", 0));
        }
        if (!IsRoomObjectOf(i.object, obj_lever.index) &&
            !IsRoomObjectOf(i.object, obj_floorButton.index) &&
            !IsRoomObjectOf(i.object, obj_trigerBox_onece_multi.index))
        {
            continue;
        }
        for (int32_t slot = 0; slot < 10; ++slot)
        {
            const std::string variable = "activate_inst_" + std::to_string(slot);
            const double target = room.number(i, variable.c_str(), -4);
            if (target >= 100000)
            {
                switched.insert(static_cast<int32_t>(target));
            }
        }
    }
    // Each lit flower switched off adds its darkness.
    for (const RoomPlacedInstance& i : room.placement.instances)
    {
        if (i.object == obj_toggleFlower.index && switched.count(i.id) != 0 &&
            room.number(i, "activate", 1) != 0)
        {
            darkness += room.number(i, "shadow_alpha_add", 0.5);
        }
    }
    return darkness >= 1;
}

std::optional<std::pair<int32_t, int32_t>> DoorTakes(const SpreadRoom& room,
                                                     const RoomPlacedInstance& door)
{
    const RoomAssign* lock = room.assigned(door, "lock");
    if (!IsRoomObjectOf(door.object, obj_door_parent.index) || lock == nullptr || lock->number == 0)
    {
        return std::nullopt;
    }
    double item = room.number(door, "input_item", obj_item_key.index);
    if (FullNight(room) && IsRoomObjectOf(door.object, obj_fishHouse_door_controller.index))
    {
        item = room.number(door, "input_item_night", obj_item_key.index);
    }
    return std::pair{static_cast<int32_t>(item),
                     static_cast<int32_t>(room.number(door, "item_change_limit", 1))};
}

std::optional<std::pair<int32_t, int32_t>> DoorTakesAtNight(const SpreadRoom& room,
                                                            const RoomPlacedInstance& door)
{
    const std::optional<std::pair<int32_t, int32_t>> byDay = DoorTakes(room, door);
    if (!byDay || !IsRoomObjectOf(door.object, obj_fishHouse_door_controller.index) ||
        !SwitchedToNight(room))
    {
        return std::nullopt;
    }
    const auto night =
        static_cast<int32_t>(room.number(door, "input_item_night", obj_item_key.index));
    if (night == byDay->first)
    {
        return std::nullopt;
    }
    return std::pair{night, byDay->second};
}

int32_t Gather(const SpreadRoom& room, int32_t item, int32_t count,
               std::vector<RoomPlacedInstance*>* pieces, Gathered* out)
{
    Gatherer gatherer(room, pieces, FullNight(room), out);
    return gatherer.gather(item, count, 0);
}

void Supply(const SpreadRoom& room)
{
    std::vector<RoomSupply> supplies;
    {
        const RoomHoldings held{room, RoomPiecesNearOf(room.placement.room)};
        for (const SupplyRule& rule : kSupplyRules)
        {
            rule.rule(held, &supplies);
        }
    }
    for (const RoomSupply& supply : supplies)
    {
        for (int32_t k = 0; k < supply.count; ++k)
        {
            RoomPlacedInstance& added = room.placement.instances.emplace_back(
                room.services.make(Obj{supply.object}, 0, 0, "Instances_obj"));
            added.placed = false;
        }
    }
}

}  // namespace game::spread
