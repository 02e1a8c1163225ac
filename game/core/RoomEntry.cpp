/*
 * Turns the registered creation entries of rooms into two things: assignments made on a live
 * instance, and a table of which instances stand in which room. RunRoomEntry does the first,
 * walking one entry's list when its row's function is called. RoomPlacements does the second,
 * once: it groups the entry rows by room, gives overrides their ids, attaches creation codes,
 * resolves links, and then lets a layout or the spread rule add and position the rest. A single id
 * counter and a single set of reserved ids run through all of these steps, so their order decides
 * the numbering. Rows are referred to by their index in GameRows.
 */
#include "game/core/RoomEntry.h"

#include "game/core/Call.h"
#include "game/core/Objects.h"
#include "game/core/RoomLayout.h"
#include "game/core/RoomLinks.h"
#include "game/core/Table.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

namespace game
{

namespace room_entry_detail
{

constexpr int32_t kFirstPlacedId = 100001;
// A double because it is compared with the number of an assignment, which is stored as a double.
constexpr double kFirstInstanceId = 100000;
// The game's window, the size of a room that its layout gives none.
constexpr int32_t kWindowWidth = 1920;
constexpr int32_t kWindowHeight = 1080;

// The map is created on first use, because registrars in other source files call this during
// static initialisation, whose order between files is not fixed. The keys are views, so the room
// name handed in must outlive the map; the registering macro passes string literals.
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
        // An object type is stored in Real form too, as its index, so the form alone does not tell
        // an id from an object. The threshold does: 100347 in target_obj is collected, an index
        // such as 12 is not.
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
    // Moves the shared counter past ids that entries name, so that a link never lands on a piece
    // of a layout. With the counter at 100005 and both 100005 and 100006 named, the instance gets
    // 100007 and the counter is left at 100008.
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
    // Only the pointer is kept, so the layer's text must live as long as the placement.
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

// Appends the four walls in the order of the table below, each taking the next free id.
void Wall(const RoomLayout& layout, const std::set<int32_t>& named, int32_t* nextId,
          std::vector<RoomPlacedInstance>* out)
{
    const int32_t width = layout.width > 0 ? layout.width : kWindowWidth;
    const int32_t height = layout.height > 0 ? layout.height : kWindowHeight;
    // Rounded up, so that the walls reach or pass the room's edge, while right and bottom below
    // are rounded down to whole cells. For 1920 x 1080 and a box of 64: across is 30, down 17,
    // right 29 and bottom 15.
    const int32_t across = (width + kWallBox - 1) / kWallBox;
    const int32_t down = (height + kWallBox - 1) / kWallBox;
    const int32_t right = width / kWallBox - 1;  // the cells of the right and bottom walls
    const int32_t bottom = height / kWallBox - 1;
    struct Side
    {
        int32_t x, y, xscale, yscale;
    };
    // The side walls start one box down and end where the bottom wall begins, so the four do not
    // overlap. In the 1920 x 1080 case the bottom wall starts at y 960 and is 17 - 15 = 2 boxes
    // high, reaching 1088; the left one covers y 64 to 960.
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

// True for a room jump whose switch (its triger_inst) is a plain link target of the room, which
// no switch of the room throws.
bool SwitchedByNothing(std::span<const RowDecl> rows, const RoomPlacedInstance& jump,
                       const RoomPlacement& placement)
{
    // A jump without triger_inst, or with one that is not a real, counts as not being in this
    // state and gets no added switch.
    const RoomAssign* trigger = RoomAssignOf(rows, jump, "triger_inst");
    if (trigger == nullptr || trigger->form != RoomValueForm::Real)
    {
        return false;
    }
    // The target is looked up among the room's instances, so the links must be resolved before
    // this is called; RoomPlacements does that ahead of LayOut.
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
            // The stored index is only meaningful for the same row list it was taken from. An
            // instance with no override has -1 and so writes nothing.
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
    // The size is copied as given, so 0 stays 0 and keeps its meaning of the window's size; just
    // the middle computed below replaces it with real numbers.
    placement->width = layout.width;
    placement->height = layout.height;
    const int32_t middleX = (layout.width > 0 ? layout.width : kWindowWidth) / 2;
    const int32_t middleY = (layout.height > 0 ? layout.height : kWindowHeight) / 2;
    for (RoomPlacedInstance& instance : placement->instances)
    {
        // The search does not stop at a match: if two spots name the same entry, the later one
        // decides.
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
    // Finds the index of a kit row by name, in the form that preCreationCode holds.
    const auto kitRow = [&](const char* name) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const RowDecl& r) {
            return std::strcmp(r.name, name) == 0;
        });
        assert(row != rows.end() && "a kit row is not registered");
        return static_cast<int32_t>(row - rows.begin());
    };
    // Gathered apart and inserted in one go at the front, since the order of the list is the order
    // of creation and these must come before the entries' instances.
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
    // Another name for the placement's own list, not a second list: what is pushed here follows
    // the entries' instances directly.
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
        // The positions are collected first and the switches added afterwards, because appending
        // to the list while walking it would invalidate the iteration. Unplaced jumps are passed
        // over, as their x and y are not yet real positions.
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
            // Moved left by half of kExitSwitchSize, so that a box of that width is centred on the
            // jump's x. The reference holds until the next append, so the fields are set at once.
            RoomPlacedInstance& trigger =
                after.emplace_back(LaidOut(obj_trigerBox, x - kExitSwitchSize / 2,
                                           y + kRoomExitSwitchTop, "Instances_obj", named, nextId));
            trigger.xscale = kRoomExitSwitchXScale;
            trigger.yscale = kRoomExitSwitchYScale;
            trigger.preCreationCode = kitRow(kRoomExitSwitchRow);
        }
    }
    for (const RoomLayoutPlaceDecl& place : layout.places)
    {
        // These are added after the pass over the jumps, so a room jump listed among the places
        // gets no switch from it.
        RoomPlacedInstance instance =
            LaidOut(Obj{place.object}, place.x, place.y, place.layer, named, nextId);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const RowDecl& r) {
            return std::strcmp(r.name, place.name) == 0;
        });
        instance.preCreationCode = static_cast<int32_t>(row - rows.begin());
        after.push_back(instance);
    }
    // Last of what this function adds, so the walls and the listed places come earlier in creation
    // order. A new piece appended below this would be created after the grid manager.
    if (has(kRoomGrids))
    {
        after.push_back(LaidOut(obj_grid_manager, 0, 0, "Instances_obj", named, nextId));
    }
}

}  // namespace room_entry_detail

using namespace room_entry_detail;

// Returns a pointer into the entry's own array, the first match if a variable occurs twice.
// Instances without an override, and rows that carry no room entry, give null.
const RoomAssign* RoomAssignOf(std::span<const RowDecl> rows, const RoomPlacedInstance& instance,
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

double RoomNumberOf(std::span<const RowDecl> rows, const RoomPlacedInstance& instance,
                    const char* variable, double fallback)
{
    const RoomAssign* a = RoomAssignOf(rows, instance, variable);
    // A text has no number and yields the fallback; a bool yields 1 or 0.
    return a != nullptr && a->form != RoomValueForm::String ? a->number : fallback;
}

void RunRoomEntry(const RoomEntryDecl& entry, runner::VKObjectBase* self,
                  runner::VKObjectBase* other)
{
    // The frame lives until the function returns, so every assignment below runs inside it under
    // the entry's name.
    ContextFrame frame(entry.name, self, other);
    const Inst me(self);
    // List order matters: a later assignment to the same variable replaces an earlier one.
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
                // Passed on as a 64-bit integer and not as a double, so the variable receives an
                // integer value.
                me[a.var] = Value(a.bits);
                break;
            case RoomValueForm::Global:
                // Read at this moment, not at registration, so the global must hold its value
                // before the room's entries run.
                me[a.var] = global[a.from].get();
                break;
        }
    }
}

RoomElsewhereRegistrar::RoomElsewhereRegistrar(const char* room, std::initializer_list<int32_t> ids)
{
    // Adds to what the room already has, so several registrations for one room combine and
    // repeated ids collapse.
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
        // Exactly one digit may follow the prefix: activate_inst_3 matches, activate_inst_12 and a
        // bare activate_inst_ do not. The digit test comes before the look at the next character,
        // so a name that ends at the prefix is not read past its terminator.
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
    // Built on the first call and kept for the rest of the run, so rows and elsewhere ids
    // registered after that call have no effect on it.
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
            // Pointers into the row list are stored here and later turned into indices by
            // subtraction, so the list must not grow while this runs.
            RoomRows& room = byRoom[row.roomEntry->room];
            (row.roomEntry->creationCode ? room.creationCodes : room.overrides).push_back(&row);
            CollectLinks(*row.roomEntry, &room.links);
        }
        // Ids named by all rooms are reserved before the first one is handed out; otherwise an
        // early room could take an id that a later room's entry links to.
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
            // A room needs entries or a layout to appear in the result; one with just a layout
            // goes on with an empty set of rows.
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
                // With 100002 named by some entry, the first three overrides get 100001, 100003
                // and 100004.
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
            // A separate pass after the overrides, because a creation code's row may precede that
            // of its host, and the host's instance must exist to be found.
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
            // Pushed once for each placement added to out, which keeps the two lists parallel; the
            // second loop pairs them by index.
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
                // Comes after LayOut, since linked instances stand next to hosts that must have
                // their positions first.
                PlaceLinkedNearHosts(linked[r], &placement);
                PlaceRoomPiecesNear(named, &nextId, &placement);
                continue;
            }
            // The rule places every instance, and the pieces near the entries.
            const RoomSpreadRule rule = FindRoomSpreadRule();
            assert(rule != nullptr && "no rule lays out the playing rooms");
            // The rule draws on the same counter and reserved set as LaidOut elsewhere, so
            // instances it makes cannot share an id with those of the layouts.
            const RoomSpreadServices services{
                rows, [&](Obj object, int32_t x, int32_t y, const char* layer) {
                    return LaidOut(object, x, y, layer, named, &nextId);
                }};
            // The rule runs first, as an argument, and may change the placement; LayOut then
            // applies the layout it returns to that changed placement.
            LayOut(rule(services, &placement), rows, named, &nextId, &placement);
        }
        return out;
    }();
    return placements;
}

}  // namespace game
