#include "game/core/RoomEntry.h"

#include "game/core/Call.h"
#include "game/core/Objects.h"
#include "game/core/RoomLayout.h"
#include "game/core/RoomLinks.h"
#include "game/core/Table.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

namespace game
{

namespace room_entry_detail
{

constexpr int32_t kFirstPlacedId = 100001;
constexpr double kFirstInstanceId = 100000;
// The game's window, the size of a room that its layout gives none.
constexpr int32_t kWindowWidth = 1920;
constexpr int32_t kWindowHeight = 1080;

std::map<std::string_view, std::set<int32_t>>& ElsewhereIds()
{
    static std::map<std::string_view, std::set<int32_t>> ids;
    return ids;
}

// The instance ids an entry links to.
void CollectLinks(const RoomEntryDecl& entry, std::set<int32_t>* ids)
{
    for (uint32_t i = 0; i < entry.count; ++i)
    {
        const RoomAssign& a = entry.assigns[i];
        if (a.form == RoomValueForm::Real && a.number >= kFirstInstanceId &&
            IsRoomLinkVariable(a.var.name()))
        {
            ids->insert(static_cast<int32_t>(a.number));
        }
    }
}

// The instance of object type `object` at (x, y) of `layer`, with the next free id.
RoomPlacedInstance LaidOut(Obj object, int32_t x, int32_t y, const char* layer,
                           const std::set<int32_t>& named, int32_t* nextId)
{
    while (named.count(*nextId) != 0)
    {
        ++*nextId;
    }
    RoomPlacedInstance instance;
    instance.object = object.index;
    instance.id = (*nextId)++;
    instance.placed = true;
    instance.x = x;
    instance.y = y;
    instance.layer = layer;
    return instance;
}

// The walls stand on the data file's wall box (64 x 64 from its top left), stretched along each
// edge of the room, on whole cells of the navigation grids (whose cell is the box): the last
// whole cell of a room whose size is no multiple of the cell is the wall's first, so that every
// spot inside the walls lies on a cell the grids keep free, and the wall runs on past the room's
// edge.
constexpr int32_t kWallBox = kRoomBox;
constexpr int32_t kExitSwitchSize = kRoomExitSwitchSize;

void Wall(const RoomLayout& layout, const std::set<int32_t>& named, int32_t* nextId,
          std::vector<RoomPlacedInstance>* out)
{
    const int32_t width = layout.width > 0 ? layout.width : kWindowWidth;
    const int32_t height = layout.height > 0 ? layout.height : kWindowHeight;
    const int32_t across = (width + kWallBox - 1) / kWallBox;
    const int32_t down = (height + kWallBox - 1) / kWallBox;
    const int32_t right = width / kWallBox - 1;  // the cells of the right and bottom walls
    const int32_t bottom = height / kWallBox - 1;
    struct Side
    {
        int32_t x, y, xscale, yscale;
    };
    const Side sides[] = {
        {0, 0, across, 1},                                         // top
        {0, bottom * kWallBox, across, down - bottom},             // bottom
        {0, kWallBox, 1, bottom - 1},                              // left
        {right * kWallBox, kWallBox, across - right, bottom - 1},  // right
    };
    for (const Side& side : sides)
    {
        RoomPlacedInstance& wall = out->emplace_back(
            LaidOut(obj_wall_unbreakable, side.x, side.y, "Instances_obj", named, nextId));
        wall.xscale = side.xscale;
        wall.yscale = side.yscale;
    }
}

// The value an instance's override gives a variable, or null.
const RoomAssign* Assigned(const std::vector<RowDecl>& rows, const RoomPlacedInstance& instance,
                           const char* variable)
{
    if (instance.preCreationCode < 0)
    {
        return nullptr;
    }
    const RoomEntryDecl* entry = rows[static_cast<size_t>(instance.preCreationCode)].roomEntry;
    for (uint32_t i = 0; entry != nullptr && i < entry->count; ++i)
    {
        if (std::strcmp(entry->assigns[i].var.name(), variable) == 0)
        {
            return &entry->assigns[i];
        }
    }
    return nullptr;
}

// True for a room jump whose switch (its triger_inst) is a plain link target of the room, which
// no switch of the room throws.
bool SwitchedByNothing(const std::vector<RowDecl>& rows, const RoomPlacedInstance& jump,
                       const RoomPlacement& placement)
{
    const RoomAssign* trigger = Assigned(rows, jump, "triger_inst");
    if (trigger == nullptr || trigger->form != RoomValueForm::Real)
    {
        return false;
    }
    const auto target = std::find_if(
        placement.instances.begin(), placement.instances.end(),
        [&](const RoomPlacedInstance& i) { return i.id == static_cast<int32_t>(trigger->number); });
    if (target == placement.instances.end() || target->object != RoomLinkTargetObject())
    {
        return false;
    }
    // Another switch of the room that writes the target's activate (activate_inst,
    // activate_inst_0, ...) throws it.
    return std::none_of(
        placement.instances.begin(), placement.instances.end(), [&](const RoomPlacedInstance& i) {
            const RoomEntryDecl* entry =
                i.preCreationCode >= 0 ? rows[static_cast<size_t>(i.preCreationCode)].roomEntry
                                       : nullptr;
            for (uint32_t k = 0; entry != nullptr && k < entry->count; ++k)
            {
                const RoomAssign& a = entry->assigns[k];
                if (std::string_view(a.var.name()).starts_with("activate_inst") &&
                    a.form == RoomValueForm::Real && static_cast<int32_t>(a.number) == target->id)
                {
                    return true;
                }
            }
            return false;
        });
}

// Puts a room's layout around the instances of its entries (RoomLayout.h gives the order).
void LayOut(const RoomLayout& layout, const std::vector<RowDecl>& rows,
            const std::set<int32_t>& named, int32_t* nextId, RoomPlacement* placement)
{
    placement->width = layout.width;
    placement->height = layout.height;
    const int32_t middleX = (layout.width > 0 ? layout.width : kWindowWidth) / 2;
    const int32_t middleY = (layout.height > 0 ? layout.height : kWindowHeight) / 2;
    for (RoomPlacedInstance& instance : placement->instances)
    {
        for (const RoomEntrySpotDecl& spot : layout.spots)
        {
            if (spot.entry == instance.entry)
            {
                instance.placed = true;
                instance.x = spot.x;
                instance.y = spot.y;
            }
        }
    }
    const auto has = [&](uint32_t piece) { return (layout.pieces & piece) != 0; };
    const auto kitRow = [&](const char* name) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const RowDecl& r) {
            return std::strcmp(r.name, name) == 0;
        });
        assert(row != rows.end() && "a kit row is not registered");
        return static_cast<int32_t>(row - rows.begin());
    };
    std::vector<RoomPlacedInstance> before;
    if (has(kRoomGameManager))
    {
        before.push_back(LaidOut(obj_game_manager, 0, 0, "Instances_obj", named, nextId));
    }
    if (has(kRoomNoCheckpoint))
    {
        before.push_back(LaidOut(obj_room_noCheckpoint, 0, 0, "Instances_obj", named, nextId));
    }
    if (has(kRoomCamera))
    {
        before.push_back(
            LaidOut(obj_camera_manager, middleX, middleY, "Instances_obj", named, nextId));
        before.push_back(LaidOut(obj_depth_sorter, 0, 0, "Instances_obj", named, nextId));
    }
    placement->instances.insert(placement->instances.begin(), before.begin(), before.end());
    std::vector<RoomPlacedInstance>& after = placement->instances;
    if (has(kRoomPlayer))
    {
        // Both move to the room's entrance before their Create, which sets the camera and the
        // player's companions where they stand.
        for (const Obj kit : {obj_player, obj_player_hand})
        {
            RoomPlacedInstance& instance = after.emplace_back(
                LaidOut(kit, layout.spawnX, layout.spawnY, "Instances_obj", named, nextId));
            instance.preCreationCode = kitRow(kRoomEntranceRow);
        }
    }
    if (has(kRoomHud))
    {
        for (const Obj hud :
             {obj_gui_manager, obj_gui_playerHp, obj_gui_staminaBar, obj_gui_inven_creater})
        {
            after.push_back(LaidOut(hud, 0, 0, "Instances_gui", named, nextId));
        }
    }
    if (has(kRoomCursor))
    {
        after.push_back(LaidOut(obj_gui_mousePointer, 0, 0, "Instances_gui", named, nextId));
    }
    if (has(kRoomWalls))
    {
        Wall(layout, named, nextId, &after);
    }
    if (has(kRoomPlayer))
    {
        // A switch on each placed room jump whose own switch is a plain link target.
        std::vector<std::pair<int32_t, int32_t>> jumps;
        for (const RoomPlacedInstance& instance : after)
        {
            if (instance.object == obj_map_jumper.index && instance.placed &&
                SwitchedByNothing(rows, instance, *placement))
            {
                jumps.emplace_back(instance.x, instance.y);
            }
        }
        for (const auto& [x, y] : jumps)
        {
            RoomPlacedInstance& trigger = after.emplace_back(
                LaidOut(obj_trigerBox, x - kExitSwitchSize / 2, y - kExitSwitchSize / 2,
                        "Instances_obj", named, nextId));
            trigger.xscale = kExitSwitchSize / kWallBox;
            trigger.yscale = kExitSwitchSize / kWallBox;
            trigger.preCreationCode = kitRow(kRoomExitSwitchRow);
        }
    }
    for (const RoomLayoutPlaceDecl& place : layout.places)
    {
        RoomPlacedInstance instance =
            LaidOut(Obj{place.object}, place.x, place.y, place.layer, named, nextId);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const RowDecl& r) {
            return std::strcmp(r.name, place.name) == 0;
        });
        instance.preCreationCode = static_cast<int32_t>(row - rows.begin());
        after.push_back(instance);
    }
    if (has(kRoomGrids))
    {
        after.push_back(LaidOut(obj_grid_manager, 0, 0, "Instances_obj", named, nextId));
    }
}

// What the rooms' puzzles ask of the player, and what the data file adds where a room holds too
// little. A room's entries name only the instances that the room customises; the flowers and
// keys that are placed as they come are the data file's: a table of rules, each of which counts
// what the room's instances ask for and what they (and the pieces the room's file places near its
// entries) hold, and adds the shortfall. The rule's additions stand on the way from the spawn.

// A number that an instance's override gives a variable, else the object type's own.
double NumberOf(const std::vector<RowDecl>& rows, const RoomPlacedInstance& instance,
                const char* variable, double fallback)
{
    const RoomAssign* a = Assigned(rows, instance, variable);
    return a != nullptr && a->form != RoomValueForm::String ? a->number : fallback;
}

struct RoomSupply
{
    int32_t object;
    int32_t count;
};

// What a room holds of each object type: its instances and the pieces placed near its entries.
struct RoomHoldings
{
    const std::vector<RowDecl>& rows;
    const RoomPlacement& placement;
    std::vector<RoomNearDecl> near;

    int32_t count(Obj object) const
    {
        int32_t n = 0;
        for (const RoomPlacedInstance& i : placement.instances)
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
        return std::any_of(placement.instances.begin(), placement.instances.end(),
                           [&](const RoomPlacedInstance& i) {
                               return i.object == obj_light_manager.index &&
                                      NumberOf(rows, i, "target_shadow_alpha", 0) >= 1;
                           });
    }
};

// The key doors of each colour spend no flowers, so a room must hold as many as the door or gate
// that asks for the most: the night gates (three unless the room says), the blue key doors (one).
// The night flowers, the night buttons and, in a room that comes to full night, the buds count.
void NightFlowers(const RoomHoldings& room, std::vector<RoomSupply>* out)
{
    int32_t asked = 0;
    for (const RoomPlacedInstance& i : room.placement.instances)
    {
        if (i.object == obj_nightDoor.index)
        {
            asked = std::max(asked, static_cast<int32_t>(NumberOf(room.rows, i, "key_numb", 3)));
        }
        else if (IsRoomObjectOf(i.object, obj_magicDoor_parent.index) &&
                 i.object != obj_chest.index && i.object != obj_treeWall_1_h.index)
        {
            asked = std::max(asked, static_cast<int32_t>(NumberOf(room.rows, i, "key_numb", 1)));
        }
    }
    const int32_t held = room.count(obj_nightFlower) + room.count(obj_nightButton) +
                         (room.fullNight() ? room.count(obj_nightFlower_dead) : 0);
    out->push_back({obj_nightFlower.index, asked - held});
}

// The red key doors (the flower chests, the tree walls: one blood flower unless the room says).
void BloodFlowers(const RoomHoldings& room, std::vector<RoomSupply>* out)
{
    int32_t asked = 0;
    for (const RoomPlacedInstance& i : room.placement.instances)
    {
        if (i.object == obj_chest.index || i.object == obj_treeWall_1_h.index)
        {
            asked = std::max(asked, static_cast<int32_t>(NumberOf(room.rows, i, "key_numb", 1)));
        }
    }
    out->push_back({obj_bloodFlower.index, asked - room.count(obj_bloodFlower)});
}

// The locked doors: each takes its `item_change_limit` items of its `input_item` type (a key
// unless the room says), which it uses up.
void DoorItems(const RoomHoldings& room, std::vector<RoomSupply>* out)
{
    std::map<int32_t, int32_t> asked;
    for (const RoomPlacedInstance& i : room.placement.instances)
    {
        const RoomAssign* lock = Assigned(room.rows, i, "lock");
        if (IsRoomObjectOf(i.object, obj_door_parent.index) && lock != nullptr && lock->number != 0)
        {
            const auto item =
                static_cast<int32_t>(NumberOf(room.rows, i, "input_item", obj_item_key.index));
            asked[item] += static_cast<int32_t>(NumberOf(room.rows, i, "item_change_limit", 1));
        }
    }
    for (const auto& [item, count] : asked)
    {
        out->push_back({item, count - room.count(Obj{item})});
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

// Appends to a room what the rules find it lacks, unplaced (the layout places it).
void Supply(const std::vector<RowDecl>& rows, const std::set<int32_t>& named, int32_t* nextId,
            RoomPlacement* placement)
{
    std::vector<RoomSupply> supplies;
    {
        const RoomHoldings room{rows, *placement, RoomPiecesNearOf(placement->room)};
        for (const SupplyRule& rule : kSupplyRules)
        {
            rule.rule(room, &supplies);
        }
    }
    for (const RoomSupply& supply : supplies)
    {
        for (int32_t k = 0; k < supply.count; ++k)
        {
            RoomPlacedInstance& added = placement->instances.emplace_back(
                LaidOut(Obj{supply.object}, 0, 0, "Instances_obj", named, nextId));
            added.placed = false;
        }
    }
}

// The layout of a playing room that has no layout of its own: its instances (link targets and
// the rules' supplies too) spread over cells of kSpreadCell pixels, kSpreadColumns by kSpreadRows
// to a screen, as many screens side by side as they need. The player starts in the bottom left
// cell; the exits (the entries that set target_room) stand in the right-hand column, and the cell
// left of each stays free for the player who arrives by it. What an instance is tells where it
// stands (kRoles):
// - the flowers, buds, buttons and items: in the free cells nearest the spawn, on the way to the
//   exits, which every arrival reaches too;
// - the creatures (the villagers that turn into hunters at night among them) and the moving
//   hazards: in the cells farthest from the spawn and the arrivals, never within two columns of
//   either, the frankens first and nearest the middle column (kRoaming), the other creatures in
//   the top two rows, out of sight of the way along the bottom (kCreatureRows); a saw stands in
//   a pen of its own, a lane walled all round on its cell (kPens), which no way crosses; the
//   cells beside a saw along its heading and those its pen reaches into hold no other piece;
// - the thorn flowers (open from the start or once blood flowers are picked, and then hurting
//   whoever they touch): one to a cell of the top row, in the middle of the cell, short of the
//   arrivals' column, so that no way has to pass between two of them;
// - a trigger box that shows a key guide or brings the night: a band across the room's height;
// - the rest fill the free cells from the left.
// The kit is the playing room's (walls along the edges, inside which the exits stand, so that none
// needs a doorway).
constexpr int32_t kSpreadCell = 240;
constexpr int32_t kSpreadColumns = kWindowWidth / kSpreadCell;  // 8
constexpr int32_t kSpreadRows = kWindowHeight / kSpreadCell;    // 4
constexpr int32_t kKeepOff = 2;     // columns between the spawn or an arrival and any danger
constexpr int32_t kThornBox = 128;  // the thorn flower's look, from its top left

// A pen: walls around a lane of kPenAcross by kPenDown wall boxes, as tall as a body of the
// creatures that stand in one (100 x 200 above the foot) and a shuttle, centred on the creature's
// cell and kept inside the room's edge walls. The hazard that a player cannot pass by stands in
// one (kPens): a saw, which shuttles on and on along its heading. It hurts with a box (115 x 128,
// made about its foot, then kept 105 above it) that reaches out of its lane by less than the
// pen's walls, down by less than two boxes and up and sideways by less than one, so that no spot
// a player can stand on outside the walls meets the player's hit band.
struct PenDecl
{
    Obj object;     // or a child type of it
    int32_t below;  // wall boxes under the lane
};
const PenDecl kPens[] = {
    {obj_npc_sawTrap, 2},
};

// The creatures that roam the whole room once awake and are placed before the other dangers: a
// franken (and the sick franken that wakes into one when the room's flowers are picked) wanders
// up to 1600 pixels to each side of its first spot and leaps at a player within 700 pixels of it.
// It stands in the open, on the free cell nearest the room's middle column, so that no spot of
// the room is out of its way, and out of that sight of the spawn and of the arrivals: three
// columns from either.
const Obj kRoaming[] = {obj_npc_franken, obj_npc_franken_sick};
constexpr int32_t kRoamingKeepOff = kKeepOff + 1;
// The other creatures stand in the top kCreatureRows rows. A hunter that sees by distance alone
// and chases almost as fast as a player runs (a fish monster: 360 pixels around it, 12 a step)
// cannot be passed once it has seen the player coming; spread over every row, the creatures of
// a room would leave no way past them out of their sight. Standing on the floor of the second
// row, a creature is 360 pixels and more from a player walking the bottom row.
constexpr int32_t kCreatureRows = 2;
constexpr int32_t kPenAcross = 3;
constexpr int32_t kPenDown = 4;
constexpr int32_t kPenClearance = 4;  // between the body and the pen's bottom wall

// The wall boxes under the lane of a creature's pen; 0 for a creature that stands in none.
int32_t PenBelow(int32_t object)
{
    for (const PenDecl& pen : kPens)
    {
        if (IsRoomObjectOf(object, pen.object.index))
        {
            return pen.below;
        }
    }
    return 0;
}

struct Pen
{
    int32_t left, top, right, bottom;  // the lane inside the walls
    int32_t below;
};

Pen PenOf(int32_t column, int32_t row, int32_t below)
{
    const int32_t middleX = column * kSpreadCell + kSpreadCell / 2;
    const int32_t middleY = row * kSpreadCell + kSpreadCell / 2;
    const int32_t bottomWall = (kWindowHeight / kWallBox - 1) * kWallBox;
    const int32_t top =
        std::clamp(middleY - kPenDown * kWallBox / 2, kWallBox, bottomWall - kPenDown * kWallBox);
    const int32_t left = middleX - kPenAcross * kWallBox / 2;
    return {left, top, left + kPenAcross * kWallBox, top + kPenDown * kWallBox, below};
}

// Two pens whose walls leave a way of a box at least between them.
bool PensApart(const Pen& a, const Pen& b)
{
    const int32_t across = std::max(b.left - a.right, a.left - b.right) - 2 * kWallBox;
    const int32_t down =
        std::max(b.top - a.bottom - a.below * kWallBox, a.top - b.bottom - b.below * kWallBox) -
        kWallBox;
    return std::max(across, down) >= kWallBox;
}

struct RoomWallBox
{
    int32_t x, y, xscale, yscale;
};

// The walls of a pen in a room of that size; where the lane meets an edge wall, the edge wall is
// its side.
std::vector<RoomWallBox> PenWalls(const Pen& pen, int32_t width, int32_t height)
{
    const int32_t rightWall = (width / kWallBox - 1) * kWallBox;
    const int32_t bottomWall = (height / kWallBox - 1) * kWallBox;
    std::vector<RoomWallBox> walls;
    if (pen.top - kWallBox >= kWallBox)
    {
        walls.push_back({pen.left - kWallBox, pen.top - kWallBox, kPenAcross + 2, 1});
    }
    if (pen.bottom + pen.below * kWallBox <= bottomWall)
    {
        walls.push_back({pen.left - kWallBox, pen.bottom, kPenAcross + 2, pen.below});
    }
    if (pen.left - kWallBox >= kWallBox)
    {
        walls.push_back({pen.left - kWallBox, pen.top, 1, kPenDown});
    }
    if (pen.right + kWallBox <= rightWall)
    {
        walls.push_back({pen.right, pen.top, 1, kPenDown});
    }
    return walls;
}

enum class RoomRole : uint8_t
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
    RoomRole role;
};

const RoleDecl kRoles[] = {
    {obj_nightFlower, RoomRole::Source},
    {obj_nightFlower_dead, RoomRole::Source},
    {obj_nightButton, RoomRole::Source},
    {obj_bloodFlower, RoomRole::Source},
    {obj_item_parent, RoomRole::Source},
    {obj_npc_sawTrap, RoomRole::Hazard},
    {obj_thornFlower, RoomRole::Thorn},
    {obj_monsterSpowner, RoomRole::Creature},
    {obj_foxSpowner, RoomRole::Creature},
    {obj_npc_fleshMonster_spowner, RoomRole::Creature},
    {obj_npc_catGuard, RoomRole::Creature},
    {obj_npc_fish, RoomRole::Creature},  // the fish and the rabbits hunt at full night
    {obj_npc_rabbit, RoomRole::Creature},
    {obj_npc_catBiter, RoomRole::Creature},
    {obj_npc_foxBiter, RoomRole::Creature},
    {obj_npc_foxPolice, RoomRole::Creature},
    {obj_npc_foxWitch, RoomRole::Creature},
    {obj_npc_foxScreamer, RoomRole::Creature},
    {obj_npc_rabbit_monster, RoomRole::Creature},
    {obj_npc_rabbitWalker, RoomRole::Creature},
    {obj_npc_rabbitArcher, RoomRole::Creature},
    {obj_npc_rabbit_babyMonster, RoomRole::Creature},
    {obj_npc_fishMonster, RoomRole::Creature},
    {obj_npc_franken, RoomRole::Creature},
    {obj_npc_franken_sick, RoomRole::Creature},
    {obj_npc_thornSnail, RoomRole::Creature},
    {obj_npc_fleshMonster_small, RoomRole::Creature},
    {obj_npc_fleshMonster_big, RoomRole::Creature},
    {obj_npc_sawHuman, RoomRole::Creature},
    {obj_npc_waterMouth_creater, RoomRole::Creature},
    {obj_npc_waterMouth, RoomRole::Creature},
    {obj_npc_monster_teeth, RoomRole::Creature},
    {obj_npc_shipUndertaker, RoomRole::Creature},
    {obj_npc_shipDortor, RoomRole::Creature},
    {obj_npc_corn_teeth, RoomRole::Creature},
    {obj_foxPolice_lamp_night, RoomRole::Creature},
    {obj_foxPolice_lamp_flesh, RoomRole::Creature},
};

// A trigger box that shows a key guide or brings the night while the player stands in it: a band
// across the room's height, which the way from the spawn to the exits crosses.
bool ShowsOnTheWay(const std::vector<RowDecl>& rows, const RoomPlacedInstance& instance,
                   const RoomPlacement& placement)
{
    const RoomAssign* target = Assigned(rows, instance, "activate_inst");
    if (instance.object != obj_trigerBox.index || target == nullptr ||
        target->form != RoomValueForm::Real)
    {
        return false;
    }
    return std::any_of(
        placement.instances.begin(), placement.instances.end(), [&](const RoomPlacedInstance& i) {
            return i.id == static_cast<int32_t>(target->number) &&
                   (i.object == obj_gui_tuto_keyGuide.index || i.object == obj_shadowAdd.index);
        });
}

RoomRole RoleOf(const std::vector<RowDecl>& rows, const RoomPlacedInstance& instance,
                const RoomPlacement& placement)
{
    if (Assigned(rows, instance, "target_room") != nullptr)
    {
        return RoomRole::Exit;
    }
    if (ShowsOnTheWay(rows, instance, placement))
    {
        return RoomRole::Band;
    }
    for (const RoleDecl& decl : kRoles)
    {
        if (IsRoomObjectOf(instance.object, decl.object.index))
        {
            return decl.role;
        }
    }
    return RoomRole::Other;
}

RoomLayout SpreadLayout(const std::vector<RowDecl>& rows, const std::set<int32_t>& named,
                        int32_t* nextId, RoomPlacement* placement)
{
    std::vector<RoomPlacedInstance*> exits;
    std::vector<RoomPlacedInstance*> sources;
    std::vector<RoomPlacedInstance*> dangers;
    std::vector<RoomPlacedInstance*> others;
    std::vector<RoomPlacedInstance*> bands;
    std::vector<RoomPlacedInstance*> thorns;
    for (RoomPlacedInstance& instance : placement->instances)
    {
        switch (RoleOf(rows, instance, *placement))
        {
            case RoomRole::Thorn:
                thorns.push_back(&instance);
                break;
            case RoomRole::Band:
                bands.push_back(&instance);
                break;
            case RoomRole::Exit:
                exits.push_back(&instance);
                break;
            case RoomRole::Source:
                sources.push_back(&instance);
                break;
            case RoomRole::Creature:
            case RoomRole::Hazard:
                dangers.push_back(&instance);
                break;
            case RoomRole::Other:
                others.push_back(&instance);
                break;
        }
    }
    const auto roaming = [](const RoomPlacedInstance* i) {
        return std::any_of(std::begin(kRoaming), std::end(kRoaming),
                           [&](Obj type) { return IsRoomObjectOf(i->object, type.index); });
    };
    std::stable_partition(dangers.begin(), dangers.end(), roaming);
    const auto keepsHigh = [&](const RoomPlacedInstance* i) {
        return !roaming(i) && PenBelow(i->object) == 0 &&
               RoleOf(rows, *i, *placement) == RoomRole::Creature;
    };
    // Exits past a column's worth stand with the others.
    while (exits.size() > static_cast<size_t>(kSpreadRows))
    {
        others.push_back(exits.back());
        exits.pop_back();
    }
    const auto isSaw = [](const RoomPlacedInstance* i) {
        return IsRoomObjectOf(i->object, obj_npc_sawTrap.index);
    };
    const auto penned = [](const RoomPlacedInstance* i) { return PenBelow(i->object) > 0; };
    const auto across = [&](const RoomPlacedInstance* saw) {
        const double angle = NumberOf(rows, *saw, "move_start_angle", 0);
        return std::fmod(std::fabs(angle) + 45.0, 180.0) < 90.0;  // left or right
    };
    const auto pens = static_cast<int32_t>(std::count_if(dangers.begin(), dangers.end(), penned));
    const auto tall = [](const RoomPlacedInstance* i) {
        const RoomLook look = RoomLookOf(i->object);
        return look.bottom - look.top > kSpreadCell;
    };
    const auto talls = static_cast<int32_t>(std::count_if(sources.begin(), sources.end(), tall));
    const auto count =
        static_cast<int32_t>(placement->instances.size() - exits.size() - bands.size()) + 3 * pens +
        talls;
    const auto entrances = static_cast<int32_t>(exits.size());
    const auto cellOf = [](int32_t column, int32_t row) { return column * kSpreadRows + row; };
    // The cells that the spawn, the exits and the arrivals keep, in a room of that many columns.
    const auto kept = [&](int32_t columns) {
        std::vector<bool> taken(static_cast<size_t>(columns * kSpreadRows), false);
        taken[static_cast<size_t>(cellOf(0, kSpreadRows - 1))] = true;  // the spawn's
        for (int32_t r = 0; r < kSpreadRows; ++r)
        {
            taken[static_cast<size_t>(cellOf(columns - 1, r))] = true;  // the exits' column
            if (r < entrances)
            {
                taken[static_cast<size_t>(cellOf(columns - 2, r))] = true;  // the arrivals'
            }
        }
        return taken;
    };
    const auto penAt = [](int32_t cell, const RoomPlacedInstance* creature) {
        return PenOf(cell / kSpreadRows, cell % kSpreadRows, PenBelow(creature->object));
    };
    // A cell whose middle lies on the pen of the creature on `penCell`, or beside its walls.
    const auto onPen = [&](int32_t cell, int32_t penCell, const RoomPlacedInstance* creature) {
        const Pen pen = penAt(penCell, creature);
        const int32_t x = (cell / kSpreadRows) * kSpreadCell + kSpreadCell / 2;
        const int32_t y = (cell % kSpreadRows) * kSpreadCell + kSpreadCell / 2;
        const int32_t reach = kWallBox + kWallBox / 2;
        return x > pen.left - reach && x < pen.right + reach && y > pen.top - reach &&
               y < pen.bottom + pen.below * kWallBox + kWallBox / 2;
    };
    // The dangers' cells in a room of that many columns, farthest from the spawn and the
    // arrivals first and never within kKeepOff columns of either, spread out: first on cells
    // with no danger beside them, then on the rest. A pen is wider and taller than its cell: two
    // stand a way apart (or they would close the ways between them) and no other danger stands on
    // one. Empty when the room has too few.
    const auto dangerCells = [&](int32_t columns) {
        const std::vector<bool> taken = kept(columns);
        const int32_t arrivalColumn = columns - 2;
        // A danger's distance in cells from the spawn and the nearest arrival.
        const auto clearance = [&](int32_t cell) {
            const int32_t column = cell / kSpreadRows;
            const int32_t row = cell % kSpreadRows;
            int32_t d = column + (kSpreadRows - 1 - row);
            for (int32_t r = 0; r < std::max(entrances, 1); ++r)
            {
                d = std::min(d, std::abs(arrivalColumn - column) + std::abs(r - row));
            }
            return d;
        };
        std::vector<int32_t> far;
        for (int32_t cell = 0; cell < columns * kSpreadRows; ++cell)
        {
            const int32_t column = cell / kSpreadRows;
            if (!taken[static_cast<size_t>(cell)] && column >= kKeepOff &&
                column <= arrivalColumn - kKeepOff - 1)
            {
                far.push_back(cell);
            }
        }
        std::stable_sort(far.begin(), far.end(),
                         [&](int32_t a, int32_t b) { return clearance(a) > clearance(b); });
        // The roaming creatures' cells: nearest the room's middle column first, from which their
        // wander reaches both ends of the room.
        std::vector<int32_t> middle = far;
        const auto offMiddle = [&](int32_t cell) {
            return std::abs(2 * (cell / kSpreadRows) + 1 - columns);
        };
        std::stable_sort(middle.begin(), middle.end(),
                         [&](int32_t a, int32_t b) { return offMiddle(a) < offMiddle(b); });
        std::vector<int32_t> chosen(dangers.size(), -1);
        const auto fits = [&](size_t d, int32_t cell, bool apart) {
            const int32_t column = cell / kSpreadRows;
            const int32_t row = cell % kSpreadRows;
            if (roaming(dangers[d]) && column < kRoamingKeepOff)
            {
                return false;
            }
            if (keepsHigh(dangers[d]) && row >= kCreatureRows)
            {
                return false;
            }
            for (size_t o = 0; o < dangers.size(); ++o)
            {
                const int32_t other = chosen[o];
                if (other < 0)
                {
                    continue;
                }
                const int32_t dc = std::abs(other / kSpreadRows - column);
                const int32_t dr = std::abs(other % kSpreadRows - row);
                if (other == cell || (apart && dc + dr == 1) ||
                    (penned(dangers[d]) && penned(dangers[o]) &&
                     !PensApart(penAt(cell, dangers[d]), penAt(other, dangers[o]))) ||
                    (penned(dangers[o]) && onPen(cell, other, dangers[o])) ||
                    (penned(dangers[d]) && onPen(other, cell, dangers[d])))
                {
                    return false;
                }
            }
            return true;
        };
        for (const bool apart : {true, false})
        {
            for (size_t d = 0; d < dangers.size(); ++d)
            {
                const std::vector<int32_t>& order = roaming(dangers[d]) ? middle : far;
                for (size_t c = 0; c < order.size() && chosen[d] < 0; ++c)
                {
                    if (fits(d, order[c], apart))
                    {
                        chosen[d] = order[c];
                    }
                }
            }
        }
        if (std::find(chosen.begin(), chosen.end(), -1) != chosen.end())
        {
            chosen.clear();
        }
        return chosen;
    };
    // Enough screens for every instance; for a column to each danger short of the arrivals' (a
    // crowd of creatures is not squeezed into the two columns next to the spawn's, within a
    // hunter's sight of it); for the thorn flowers' cells of the top row, short of the arrivals'
    // column, besides those that the dangers take (one, or three with a pen and a saw's
    // neighbours); and for the dangers' cells in the columns kept off the spawn's and the
    // arrivals'.
    const auto dangerCount = static_cast<int32_t>(dangers.size());
    const auto thornCount = static_cast<int32_t>(thorns.size());
    int32_t screens = 1;
    std::vector<int32_t> dangerAt;
    while (screens * kSpreadColumns * kSpreadRows - kSpreadRows - 1 - entrances < count ||
           screens * kSpreadColumns - 2 < dangerCount ||
           (thornCount > 0 && screens * kSpreadColumns - 2 < thornCount + dangerCount + 2 * pens) ||
           (dangerAt = dangerCells(screens * kSpreadColumns)).size() != dangers.size())
    {
        ++screens;
    }
    const int32_t columns = screens * kSpreadColumns;
    std::vector<bool> taken = kept(columns);
    // A piece stands in the middle of its cell, one that stands on its origin (a body, a stove,
    // a lever) a quarter box above its cell's floor, or as near there as lets all its look lie
    // within the cell and inside the walls; a look taller than the part of a top cell below the
    // wall reaches into the cell below no further than a standing piece's look there begins.
    const RoomInside inside = RoomInsideOf(columns * kSpreadCell, kWindowHeight);
    const auto stand = [&](RoomPlacedInstance* instance, int32_t cell) {
        const int32_t left = (cell / kSpreadRows) * kSpreadCell;
        const int32_t top = (cell % kSpreadRows) * kSpreadCell;
        StandWithin(RoomLookOf(instance->object), inside, left, top, left + kSpreadCell,
                    top + kSpreadCell, &instance->x, &instance->y);
    };
    const auto put = [&](RoomPlacedInstance* instance, int32_t cell) {
        taken[static_cast<size_t>(cell)] = true;
        instance->placed = true;
        instance->x = (cell / kSpreadRows) * kSpreadCell + kSpreadCell / 2;
        instance->y = (cell % kSpreadRows) * kSpreadCell + kSpreadCell / 2;
        const RoomLook look = RoomLookOf(instance->object);
        if (!look.empty() && look.bottom <= 0)
        {
            instance->y = (cell % kSpreadRows + 1) * kSpreadCell - kWallBox / 4;
        }
        stand(instance, cell);
        // A wall piece whose box hangs from its origin (a key door, a chest) covers whole cells
        // of the navigation grids: its box starts on a cell's edge, at the edge nearest where it
        // stood that keeps it within its cell. Standing off the edges it blocked cells that reach
        // past it, and a player standing against it stood on a blocked cell, which a hunter
        // aims beside.
        if (IsRoomObjectOf(instance->object, obj_wall.index) && !look.empty() && look.left == 0 &&
            look.top == 0)
        {
            const auto onEdge = [](int32_t at, int32_t from, int32_t to) {
                const int32_t below = at - at % kRoomBox;
                const int32_t above = below + kRoomBox;
                if (below >= from && (at - below <= above - at || above > to))
                {
                    return below;
                }
                return above <= to ? above : at;
            };
            const int32_t cellLeft = (cell / kSpreadRows) * kSpreadCell;
            const int32_t cellTop = (cell % kSpreadRows) * kSpreadCell;
            const int32_t left = std::max(cellLeft, inside.left);
            const int32_t top = std::max(cellTop, inside.top);
            const int32_t right = std::min(cellLeft + kSpreadCell, inside.right);
            const int32_t bottom = std::min(cellTop + kSpreadCell, inside.bottom);
            instance->x = onEdge(instance->x, left, right - look.right);
            instance->y = onEdge(instance->y, top, bottom - look.bottom);
        }
    };
    for (size_t i = 0; i < exits.size(); ++i)
    {
        exits[i]->placed = true;
        exits[i]->x = (columns - 1) * kSpreadCell + kSpreadCell / 2;
        exits[i]->y = static_cast<int32_t>(i) * kSpreadCell + kSpreadCell / 2;
        stand(exits[i], cellOf(columns - 1, static_cast<int32_t>(i)));
    }
    // The free cells in the order a role fills them.
    const auto cells = [&](auto better) {
        std::vector<int32_t> order;
        for (int32_t cell = 0; cell < columns * kSpreadRows; ++cell)
        {
            if (!taken[static_cast<size_t>(cell)])
            {
                order.push_back(cell);
            }
        }
        std::stable_sort(order.begin(), order.end(), better);
        return order;
    };
    for (size_t d = 0; d < dangers.size(); ++d)
    {
        put(dangers[d], dangerAt[d]);
    }
    // The cells beside a saw along its heading (left and right, or above and below) and those
    // on a pen hold no piece but a danger.
    for (size_t d = 0; d < dangers.size(); ++d)
    {
        const RoomPlacedInstance* danger = dangers[d];
        if (!penned(danger))
        {
            continue;
        }
        const int32_t column = dangerAt[d] / kSpreadRows;
        const int32_t row = dangerAt[d] % kSpreadRows;
        for (const int32_t side : {-1, 1})
        {
            const int32_t c = across(danger) ? column + side : column;
            const int32_t r = across(danger) ? row : row + side;
            if (isSaw(danger) && c >= 0 && c < columns && r >= 0 && r < kSpreadRows)
            {
                taken[static_cast<size_t>(cellOf(c, r))] = true;
            }
        }
        for (int32_t cell = 0; cell < columns * kSpreadRows; ++cell)
        {
            if (onPen(cell, dangerAt[d], danger))
            {
                taken[static_cast<size_t>(cell)] = true;
            }
        }
    }
    // The thorn flowers: along the top row from the left, short of the arrivals' and the exits'
    // columns, each look (kThornBox from its top left) in the middle of its cell, so that the
    // way runs below them and beside the exits with room for a body between.
    int32_t thornColumn = 0;
    for (RoomPlacedInstance* thorn : thorns)
    {
        while (thornColumn < columns - 2 && taken[static_cast<size_t>(cellOf(thornColumn, 0))])
        {
            ++thornColumn;
        }
        assert(thornColumn < columns - 2 && "no cell of the top row for a thorn flower");
        if (thornColumn >= columns - 2)
        {
            others.push_back(thorn);
            continue;
        }
        put(thorn, cellOf(thornColumn, 0));
        thorn->x -= kThornBox / 2;
        thorn->y -= kThornBox / 2;
        stand(thorn, cellOf(thornColumn, 0));
    }
    const std::vector<int32_t> near = cells([&](int32_t a, int32_t b) {
        const auto fromSpawn = [](int32_t cell) {
            return cell / kSpreadRows + (kSpreadRows - 1 - cell % kSpreadRows);
        };
        return fromSpawn(a) < fromSpawn(b);
    });
    // A source whose look is taller than a cell (a night flower under its floating crystal)
    // keeps the cell it reaches into free of other pieces: the one above it, or below it in the
    // top row.
    for (RoomPlacedInstance* source : sources)
    {
        const auto into = [](int32_t cell) { return cell % kSpreadRows > 0 ? cell - 1 : cell + 1; };
        const auto fits = std::find_if(near.begin(), near.end(), [&](int32_t cell) {
            return !taken[static_cast<size_t>(cell)] &&
                   (!tall(source) || !taken[static_cast<size_t>(into(cell))]);
        });
        assert(fits != near.end() && "no cell for a source");
        if (fits == near.end())
        {
            others.push_back(source);
            continue;
        }
        put(source, *fits);
        if (tall(source))
        {
            taken[static_cast<size_t>(into(*fits))] = true;
        }
    }
    // A handle that opens a text (a text trigger's, a sign's) stands off the cells around a
    // pickable item's, where the player's hand, reaching for the one, would take the other.
    const auto besideAnItem = [&](int32_t cell) {
        return std::any_of(sources.begin(), sources.end(), [&](const RoomPlacedInstance* item) {
            return item->placed && IsRoomObjectOf(item->object, obj_item_parent.index) &&
                   std::abs(item->x / kSpreadCell - cell / kSpreadRows) <= 1 &&
                   std::abs(item->y / kSpreadCell - cell % kSpreadRows) <= 1;
        });
    };
    int32_t cell = 0;
    for (RoomPlacedInstance* other : others)
    {
        while (taken[static_cast<size_t>(cell)])
        {
            ++cell;
        }
        int32_t at = cell;
        if (IsRoomObjectOf(other->object, obj_contextHandle_parent.index))
        {
            while (at < columns * kSpreadRows &&
                   (taken[static_cast<size_t>(at)] || besideAnItem(at)))
            {
                ++at;
            }
            at = at < columns * kSpreadRows ? at : cell;
        }
        put(other, at);
    }
    // The bands: one on each column's left side from the spawn's neighbour on, between the top
    // and bottom walls.
    for (size_t b = 0; b < bands.size(); ++b)
    {
        RoomPlacedInstance* band = bands[b];
        band->placed = true;
        band->x = static_cast<int32_t>(1 + b % static_cast<size_t>(columns - 2)) * kSpreadCell -
                  kWallBox / 2;
        band->y = kWallBox;
        band->yscale = kWindowHeight / kWallBox - 2;
    }
    // The pens: a ring of walls just outside the creature's cell (under the top wall, a cell's
    // height from it), the creature at the bottom of its lane.
    std::vector<RoomPlacedInstance> lanes;
    for (size_t d = 0; d < dangers.size(); ++d)
    {
        RoomPlacedInstance* danger = dangers[d];
        if (!penned(danger))
        {
            continue;
        }
        // On the creature's cell, wherever on it its look has moved it.
        const Pen pen = penAt(dangerAt[d], danger);
        danger->y = pen.bottom - kPenClearance;
        for (const RoomWallBox& box : PenWalls(pen, columns * kSpreadCell, kWindowHeight))
        {
            RoomPlacedInstance wall =
                LaidOut(obj_wall_unbreakable, box.x, box.y, "Instances_obj", named, nextId);
            wall.xscale = box.xscale;
            wall.yscale = box.yscale;
            lanes.push_back(wall);
        }
    }
    placement->instances.insert(placement->instances.end(), lanes.begin(), lanes.end());
    RoomLayout layout;
    layout.room = placement->room;
    layout.pieces = kPlayRoom;
    layout.width = columns * kSpreadCell;
    layout.height = kWindowHeight;
    layout.spawnX = kSpreadCell / 2;
    layout.spawnY = (kSpreadRows - 1) * kSpreadCell + kSpreadCell / 2;
    return layout;
}

}  // namespace room_entry_detail

using namespace room_entry_detail;

void RunRoomEntry(const RoomEntryDecl& entry, runner::VKObjectBase* self,
                  runner::VKObjectBase* other)
{
    ContextFrame frame(entry.name, self, other);
    const Inst me(self);
    for (uint32_t i = 0; i < entry.count; ++i)
    {
        const RoomAssign& a = entry.assigns[i];
        switch (a.form)
        {
            case RoomValueForm::Real:
                me[a.var] = Value(a.number);
                break;
            case RoomValueForm::String:
                me[a.var] = Value(a.text);
                break;
            case RoomValueForm::Bool:
                me[a.var] = Value(a.number != 0.0);
                break;
            case RoomValueForm::Colour:
                me[a.var] = Value(a.bits);
                break;
            case RoomValueForm::Global:
                me[a.var] = global[a.from].get();
                break;
        }
    }
}

RoomElsewhereRegistrar::RoomElsewhereRegistrar(const char* room, std::initializer_list<int32_t> ids)
{
    ElsewhereIds()[room].insert(ids.begin(), ids.end());
}

int32_t RoomLinkTargetObject()
{
    return dummyActivate.index;
}

bool IsRoomLinkVariable(const char* name)
{
    static constexpr const char* kExact[] = {"triger_inst", "activate_inst", "target_id",
                                             "target_obj",  "exit_inst",     "parent_id"};
    static constexpr const char* kNumbered[] = {"activate_inst_", "input_inst_", "destroy_inst_"};
    for (const char* exact : kExact)
    {
        if (std::strcmp(name, exact) == 0)
        {
            return true;
        }
    }
    for (const char* prefix : kNumbered)
    {
        const size_t length = std::strlen(prefix);
        if (std::strncmp(name, prefix, length) == 0 && name[length] >= '0' && name[length] <= '9' &&
            name[length + 1] == '\0')
        {
            return true;
        }
    }
    return false;
}

const std::vector<RoomPlacement>& RoomPlacements()
{
    static const std::vector<RoomPlacement> placements = [] {
        // The entries of each room, by room name; every id any entry names.
        struct RoomRows
        {
            std::vector<const RowDecl*> overrides;
            std::vector<const RowDecl*> creationCodes;
            std::set<int32_t> links;
        };
        std::map<std::string_view, RoomRows> byRoom;
        std::set<int32_t> named;
        const std::vector<RowDecl>& rows = GameRows();
        for (const RowDecl& row : rows)
        {
            if (row.kind != RowKind::RoomEntry || row.roomEntry == nullptr)
            {
                continue;
            }
            RoomRows& room = byRoom[row.roomEntry->room];
            (row.roomEntry->creationCode ? room.creationCodes : room.overrides).push_back(&row);
            CollectLinks(*row.roomEntry, &room.links);
        }
        for (const auto& [room, rowsOfRoom] : byRoom)
        {
            named.insert(rowsOfRoom.links.begin(), rowsOfRoom.links.end());
        }
        for (const auto& [room, ids] : ElsewhereIds())
        {
            named.insert(ids.begin(), ids.end());
        }

        std::vector<RoomPlacement> out;
        std::vector<std::vector<RoomLinked>> linked;  // per room of out
        int32_t nextId = kFirstPlacedId;
        for (const RoomDecl& decl : RoomTable())
        {
            const auto found = byRoom.find(decl.name);
            if (found == byRoom.end() && FindRoomLayout(decl.name) == nullptr)
            {
                continue;
            }
            static const RoomRows kNoRows;
            const RoomRows& room = found != byRoom.end() ? found->second : kNoRows;
            RoomPlacement& placement = out.emplace_back();
            placement.room = decl.name;
            for (const RowDecl* row : room.overrides)
            {
                while (named.count(nextId) != 0)
                {
                    ++nextId;
                }
                RoomPlacedInstance& instance = placement.instances.emplace_back();
                instance.object = row->roomEntry->object;
                instance.id = nextId++;
                instance.entry = row->roomEntry->entry;
                instance.preCreationCode = static_cast<int32_t>(row - rows.data());
            }
            for (const RowDecl* row : room.creationCodes)
            {
                const auto host = std::find_if(
                    placement.instances.begin(), placement.instances.end(),
                    [&](const RoomPlacedInstance& i) { return i.entry == row->roomEntry->host; });
                assert(host != placement.instances.end() && "a creation code names no override");
                if (host != placement.instances.end())
                {
                    host->creationCode = static_cast<int32_t>(row - rows.data());
                }
            }
            const auto elsewhere = ElsewhereIds().find(decl.name);
            static const std::set<int32_t> kNoIds;
            linked.push_back(ResolveRoomLinks(
                rows, elsewhere != ElsewhereIds().end() ? elsewhere->second : kNoIds, &placement));
        }
        // The layouts, once every room's entries have their ids.
        for (size_t r = 0; r < out.size(); ++r)
        {
            RoomPlacement& placement = out[r];
            if (const RoomLayout* layout = FindRoomLayout(placement.room))
            {
                LayOut(*layout, rows, named, &nextId, &placement);
            }
            else
            {
                Supply(rows, named, &nextId, &placement);
                LayOut(SpreadLayout(rows, named, &nextId, &placement), rows, named, &nextId,
                       &placement);
            }
            PlaceLinkedNearHosts(linked[r], &placement);
            PlaceRoomPiecesNear(named, &nextId, &placement);
        }
        return out;
    }();
    return placements;
}

}  // namespace game
