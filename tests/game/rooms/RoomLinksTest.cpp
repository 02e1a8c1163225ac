// The links of the table's rooms as the data file places them: every id an entry links to names an
// instance of the kind that its host needs (a lever's target acts on its own `activate`, a
// follower's switch writes its own, a human door's exit is an exit), or the room's file lists it
// as unspecified and a plain target stands there; no id is placed twice; a free entry instance of
// the kind takes the id before a new one is placed, and a linked instance stands near its host.
#include "game/GameFixture.h"
#include "game/core/RoomLinks.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace room_links_test
{

using namespace game;

std::string ObjectName(int32_t index)
{
    const ObjectDecl* decl = FindObject(index);
    return decl != nullptr ? decl->name : std::to_string(index);
}

bool Descends(int32_t object, const char* ancestor)
{
    for (int32_t at = object; at >= 0;)
    {
        const ObjectDecl* decl = FindObject(at);
        if (decl == nullptr)
        {
            return false;
        }
        if (std::strcmp(decl->name, ancestor) == 0)
        {
            return true;
        }
        at = decl->parent;
    }
    return false;
}

// Whether the room's entry of the instance sets `variable`.
bool Assigns(const RoomPlacedInstance& instance, const char* variable)
{
    if (instance.preCreationCode < 0)
    {
        return false;
    }
    const RoomEntryDecl* entry =
        GameRows()[static_cast<size_t>(instance.preCreationCode)].roomEntry;
    for (uint32_t a = 0; entry != nullptr && a < entry->count; ++a)
    {
        if (std::strcmp(entry->assigns[a].var.name(), variable) == 0)
        {
            return true;
        }
    }
    return false;
}

// What each host does with the instance it names, and so which object types may stand there.
struct Need
{
    const char* host;      // the host's object type or an ancestor; "" any
    const char* variable;  // a numbered slot ends in "_"
    std::set<std::string> fits;
};

const std::vector<Need>& Needs()
{
    static const std::set<std::string> kSwitches = {"obj_trigerBox", "obj_lever", "obj_floorButton",
                                                    "obj_trigerBox_onece_multi"};
    static const std::set<std::string> kToggled = {"obj_toggleDoor_v_controller",
                                                   "obj_toggleDoor_h_controller",
                                                   "obj_toggleFlower",
                                                   "obj_toggleSign",
                                                   "obj_itemSpowner",
                                                   "obj_foxSpowner",
                                                   "obj_brainWashMachine",
                                                   "obj_shadowAdd"};
    static const std::vector<Need> kNeeds = {
        {"", "triger_inst", kSwitches},
        {"obj_lever", "activate_inst_", kToggled},
        {"obj_toggleSign_controller", "activate_inst", kToggled},
        {"obj_washer", "activate_inst", kToggled},
        {"obj_toggleSign_controller", "input_inst_", {"obj_toggleSign"}},
        {"obj_trigerBox",
         "activate_inst",
         {"obj_gui_tuto_keyGuide", "obj_shadowAdd", "obj_toggleSign"}},
        {"obj_npc_humanDoor", "exit_inst", {"obj_humanDoor_exit"}},
        {"obj_npc_humanDoor_fixing", "exit_inst", {"obj_humanDoor_exit"}},
        {"obj_fleshWall", "target_id", {"obj_heart", "obj_npc_fleshMonster_spowner"}},
        {"obj_npc_fish_inFlesh", "target_id", {"obj_heart", "obj_npc_fleshMonster_spowner"}},
    };
    return kNeeds;
}

// The object types a host's link may name; null when no object type is told.
const std::set<std::string>* FitsOf(int32_t host, const std::string& variable)
{
    for (const Need& need : Needs())
    {
        const std::string v = need.variable;
        const bool slot = v.back() == '_';
        const bool named =
            slot ? variable.size() == v.size() + 1 && variable.rfind(v, 0) == 0 : variable == v;
        if (named && (need.host[0] == '\0' || Descends(host, need.host)))
        {
            return &need.fits;
        }
    }
    return nullptr;
}

TEST(RoomLinks, EveryLinkedIdNamesAnInstanceOfTheKindItsHostsNeedOrIsListedUnspecified)
{
    std::map<int32_t, std::string> placedIn;
    int links = 0;
    for (const RoomPlacement& p : RoomPlacements())
    {
        std::map<int32_t, const RoomPlacedInstance*> byId;
        for (const RoomPlacedInstance& i : p.instances)
        {
            byId[i.id] = &i;
            const auto [at, fresh] = placedIn.emplace(i.id, p.room);
            EXPECT_TRUE(fresh) << "id " << i.id << " is placed in " << at->second << " and "
                               << p.room;
        }
        for (const RoomPlacedInstance& host : p.instances)
        {
            const RoomEntryDecl* entry =
                host.preCreationCode >= 0
                    ? GameRows()[static_cast<size_t>(host.preCreationCode)].roomEntry
                    : nullptr;
            if (entry == nullptr)
            {
                continue;  // no entry, or a layout's own instance
            }
            for (uint32_t a = 0; a < entry->count; ++a)
            {
                const RoomAssign& assign = entry->assigns[a];
                if (assign.form != RoomValueForm::Real || assign.number < 100000 ||
                    !IsRoomLinkVariable(assign.var.name()))
                {
                    continue;
                }
                const auto id = static_cast<int32_t>(assign.number);
                const auto named = byId.find(id);
                if (named == byId.end())
                {
                    continue;  // another room's instance
                }
                ++links;
                const std::string where = std::string(p.room) + " entry " +
                                          std::to_string(host.entry) + " " + assign.var.name() +
                                          " " + std::to_string(id);
                const std::string object = ObjectName(named->second->object);
                if (IsRoomLinkUnspecified(p.room, id))
                {
                    EXPECT_EQ(object, "dummyActivate") << where;
                    continue;
                }
                const std::set<std::string>* fits = FitsOf(host.object, assign.var.name());
                if (fits == nullptr)
                {
                    ADD_FAILURE() << where << ": no kind is told for this link, so the room's "
                                  << "file lists the id as unspecified";
                    continue;
                }
                EXPECT_TRUE(fits->count(object) != 0)
                    << where << " names a " << object << ", no instance of the kind it needs";
                // A toggle passes over a target without `activate`, which a darkness adder's
                // type leaves to its room.
                if (object == "obj_shadowAdd" && fits->count("obj_toggleFlower") != 0)
                {
                    EXPECT_TRUE(Assigns(*named->second, "activate"))
                        << where << " toggles a darkness adder that holds no switch";
                }
            }
        }
    }
    EXPECT_GT(links, 0);
}

TEST(RoomLinks, AFreeEntryInstanceTakesTheIdBeforeANewOneIsPlacedNearItsHost)
{
    const RoomPlacement* room = nullptr;
    for (const RoomPlacement& p : RoomPlacements())
    {
        if (std::strcmp(p.room, "map_heartLake_2_1") == 0)
        {
            room = &p;
        }
    }
    ASSERT_NE(room, nullptr);
    const auto byEntry = [&](int32_t entry) -> const RoomPlacedInstance* {
        for (const RoomPlacedInstance& i : room->instances)
        {
            if (i.entry == entry)
            {
                return &i;
            }
        }
        return nullptr;
    };
    const auto byId = [&](int32_t id) -> const RoomPlacedInstance* {
        for (const RoomPlacedInstance& i : room->instances)
        {
            if (i.id == id)
            {
                return &i;
            }
        }
        return nullptr;
    };
    // Entry 2, a lever, drives 107156: the room's own toggle door, entry 3. Entry 4, the other
    // lever, drives 107160, for which the room has no door left: a new one stands there, a
    // horizontal one, which the layout makes the vertical kind along the floor of its wall.
    ASSERT_NE(byEntry(3), nullptr);
    EXPECT_EQ(byEntry(3)->id, 107156);
    const RoomPlacedInstance* added = byId(107160);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->entry, -1);
    EXPECT_EQ(ObjectName(added->object), "obj_toggleDoor_v_controller");
    // From the lever to the middle of the door's body: a vertical door's body stands four boxes
    // from its controller down.
    for (const auto& [lever, door] : {std::pair{byEntry(2), byEntry(3)}, {byEntry(4), added}})
    {
        ASSERT_TRUE(lever != nullptr && lever->placed && door->placed);
        const double middle =
            door->y + (ObjectName(door->object) == "obj_toggleDoor_v_controller" ? 2 * 64 : 0);
        EXPECT_LE(std::hypot(door->x - lever->x, middle - lever->y), 240.0)
            << "the door " << door->id << " stands far from its lever";
    }
}

}  // namespace room_links_test
