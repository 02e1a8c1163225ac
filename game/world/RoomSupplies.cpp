// What the rooms' puzzles ask of the player, and what the layout rule adds where a room holds too
// little. A room's entries name only the instances that the room customises; the flowers and keys
// that are placed as they come are the data file's: a table of rules, each of which counts what
// the room's instances ask for and what they (and the pieces the room's file places near its
// entries) hold, and adds the shortfall.
#include "game/core/Objects.h"
#include "game/world/RoomSpread.h"

#include <algorithm>
#include <map>

namespace game::spread
{

namespace supplies_detail
{

struct RoomSupply
{
    int32_t object;
    int32_t count;
};

// What a room holds of each object type: its instances and the pieces placed near its entries.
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

    // The room's darkness comes to full night: the buds open by themselves.
    bool fullNight() const
    {
        return std::any_of(room.placement.instances.begin(), room.placement.instances.end(),
                           [&](const RoomPlacedInstance& i) {
                               return i.object == obj_light_manager.index &&
                                      room.number(i, "target_shadow_alpha", 0) >= 1;
                           });
    }
};

// The key doors of each colour spend no flowers, so a room must hold as many as the door or gate
// that asks for the most: the night gates (three unless the room says), the blue key doors (one).
// The night flowers, the night buttons and, in a room that comes to full night, the buds count.
void NightFlowers(const RoomHoldings& held, std::vector<RoomSupply>* out)
{
    int32_t asked = 0;
    for (const RoomPlacedInstance& i : held.room.placement.instances)
    {
        if (i.object == obj_nightDoor.index)
        {
            asked = std::max(asked, static_cast<int32_t>(held.room.number(i, "key_numb", 3)));
        }
        else if (IsRoomObjectOf(i.object, obj_magicDoor_parent.index) &&
                 i.object != obj_chest.index && i.object != obj_treeWall_1_h.index)
        {
            asked = std::max(asked, static_cast<int32_t>(held.room.number(i, "key_numb", 1)));
        }
    }
    const int32_t night = held.count(obj_nightFlower) + held.count(obj_nightButton) +
                          (held.fullNight() ? held.count(obj_nightFlower_dead) : 0);
    out->push_back({obj_nightFlower.index, asked - night});
}

// The red key doors (the flower chests, the tree walls: one blood flower unless the room says).
void BloodFlowers(const RoomHoldings& held, std::vector<RoomSupply>* out)
{
    int32_t asked = 0;
    for (const RoomPlacedInstance& i : held.room.placement.instances)
    {
        if (i.object == obj_chest.index || i.object == obj_treeWall_1_h.index)
        {
            asked = std::max(asked, static_cast<int32_t>(held.room.number(i, "key_numb", 1)));
        }
    }
    out->push_back({obj_bloodFlower.index, asked - held.count(obj_bloodFlower)});
}

// The locked doors: each takes its `item_change_limit` items of its `input_item` type (a key
// unless the room says), which it uses up.
void DoorItems(const RoomHoldings& held, std::vector<RoomSupply>* out)
{
    std::map<int32_t, int32_t> asked;
    for (const RoomPlacedInstance& i : held.room.placement.instances)
    {
        const RoomAssign* lock = held.room.assigned(i, "lock");
        if (IsRoomObjectOf(i.object, obj_door_parent.index) && lock != nullptr && lock->number != 0)
        {
            const auto item =
                static_cast<int32_t>(held.room.number(i, "input_item", obj_item_key.index));
            asked[item] += static_cast<int32_t>(held.room.number(i, "item_change_limit", 1));
        }
    }
    for (const auto& [item, count] : asked)
    {
        out->push_back({item, count - held.count(Obj{item})});
    }
}

struct SupplyRule
{
    const char* what;
    void (*rule)(const RoomHoldings&, std::vector<RoomSupply>*);
};
constexpr SupplyRule kSupplyRules[] = {
    {"night flowers for the night gates and blue key doors", &NightFlowers},
    {"blood flowers for the flower chests and red key doors", &BloodFlowers},
    {"the items that the locked doors take", &DoorItems},
};

}  // namespace supplies_detail

using namespace supplies_detail;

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
