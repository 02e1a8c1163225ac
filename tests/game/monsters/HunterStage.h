// Helpers of the tests that meet the hunters in the table's rooms as the shipped data file lays
// them out: what else in a room may hurt the player, taking it out, the walking grid's free
// cells, full night and the hunter families with the rooms that hold them.
#pragma once

#include "game/GameFixture.h"
#include "game/RoomDangerKinds.h"
#include "game/RoomWalk.h"
#include "game/core/RoomEntry.h"
#include "game/core/RoomLinks.h"
#include "game/core/Table.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace huntertest
{

using namespace game;

inline double Num(const Value& id, Var var)
{
    return instance_exists(id).truthy() ? of(id)[var].get().real() : -1e9;
}

// What else in a room may hurt the player, besides the room's dangers: the ship's undertaker and
// doctor, the station's night and flesh lamps, and a hit box left lying.
inline constexpr std::initializer_list<Obj> kOtherHurts = {
    obj_npc_shipUndertaker,   obj_npc_shipDortor,   obj_foxPolice_lamp_night,
    obj_foxPolice_lamp_flesh, obj_damage_collision,
};

inline void TakeOutAllBut(const Value& hunter)
{
    const auto takeOut = [&](Obj type) {
        for (Inst i : with(type))
        {
            if (i["id"_v].get() != hunter)
            {
                // Without their Destroy events: nothing they would leave (meat, which a hunter
                // looks for before the player) comes into the room.
                call(BuiltinFn<"instance_destroy">(), i["id"_v].get(), false);
            }
        }
    };
    for (const Obj type : gametest::kRoomDangers)
    {
        takeOut(type);
    }
    for (const Obj type : kOtherHurts)
    {
        takeOut(type);
    }
}

// Whether the walking grid leaves the cell of (x, y) free.
inline bool OpenFloor(double x, double y)
{
    const Value grid = global["nomal_grid"_v];
    if (!grid.isNumber())
    {
        return false;
    }
    const double column = std::floor(x / 64), row = std::floor(y / 64);
    return mp_grid_get_cell(grid, column, row) == Value(0);
}

// Every light manager of the room at full night, held there.
inline void FullNight()
{
    for (Inst manager : with(obj_light_manager))
    {
        manager["shadow_alpha"_v] = 1;
        manager["target_shadow_alpha"_v] = 1;
    }
}

// A placed instance's number that its room's entry gives a variable, else `fallback`.
inline double EntryNumber(const RoomPlacedInstance& instance, const char* variable, double fallback)
{
    if (instance.preCreationCode < 0)
    {
        return fallback;
    }
    const RoomEntryDecl* entry =
        GameRows()[static_cast<size_t>(instance.preCreationCode)].roomEntry;
    for (uint32_t k = 0; entry != nullptr && k < entry->count; ++k)
    {
        if (std::strcmp(entry->assigns[k].var.name(), variable) == 0)
        {
            return entry->assigns[k].number;
        }
    }
    return fallback;
}

// A hunting family: its hunter, and what a room holds that is or becomes one (a villager's night
// or killed form, a fox spawner's release, a sick franken's waking).
struct HunterFamily
{
    const char* name;
    Obj type;
    std::initializer_list<Obj> sources;  // besides the hunter itself
    bool hurts = true;                   // else it only runs at the player (the archer's bow)
};

inline constexpr HunterFamily kHunterFamilies[] = {
    {"fox_biter", obj_npc_foxBiter, {obj_monsterSpowner}},
    {"fox_police", obj_npc_foxPolice, {obj_foxSpowner}},
    {"fox_witch", obj_npc_foxWitch, {obj_foxSpowner}},
    {"rabbit_monster", obj_npc_rabbit_monster, {obj_npc_rabbit, obj_npc_rabbit_worker}},
    {"rabbit_walker", obj_npc_rabbitWalker, {obj_npc_rabbit, obj_npc_rabbit_worker}},
    {"rabbit_archer", obj_npc_rabbitArcher, {}, false},
    {"teeth_monster",
     obj_npc_monster_teeth,
     {obj_npc_rabbit_baby, obj_npc_rabbit_babyMonster, obj_monsterSpowner,
      obj_monsterSpowner_dead}},
    {"cat_biter", obj_npc_catBiter, {obj_npc_catGuard}},
    {"franken", obj_npc_franken, {obj_npc_franken_sick}},
    {"fish_monster", obj_npc_fishMonster, {obj_npc_fish}},
    {"ship_undertaker", obj_npc_shipUndertaker, {obj_npc_shipDortor, obj_npc_sheepWorker}},
};

// Whether the placed instance is the family's hunter or becomes one.
inline bool Holds(const HunterFamily& family, const RoomPlacedInstance& instance)
{
    if (IsRoomObjectOf(instance.object, family.type.index))
    {
        return true;
    }
    for (const Obj source : family.sources)
    {
        if (!IsRoomObjectOf(instance.object, source.index))
        {
            continue;
        }
        // A spawner releases the type its room names: a fox spawner a fox police unless it
        // says, a monster spawner a fox biter (and, opened, teeth monsters).
        if (source.index == obj_foxSpowner.index)
        {
            return EntryNumber(instance, "obj_npc_index", obj_npc_foxPolice.index) ==
                   family.type.index;
        }
        if (source.index == obj_monsterSpowner.index &&
            family.type.index != obj_npc_monster_teeth.index)
        {
            return EntryNumber(instance, "monster_obj", obj_npc_foxBiter.index) ==
                   family.type.index;
        }
        return true;
    }
    return false;
}

// The table's rooms that place a player and hold the family.
inline std::vector<std::string> RoomsOf(const HunterFamily& family)
{
    std::vector<std::string> rooms;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        if (!roomwalk::PlacesPlayer(placement.room))
        {
            continue;
        }
        for (const RoomPlacedInstance& i : placement.instances)
        {
            if (i.placed && Holds(family, i))
            {
                rooms.emplace_back(placement.room);
                break;
            }
        }
    }
    return rooms;
}

}  // namespace huntertest
