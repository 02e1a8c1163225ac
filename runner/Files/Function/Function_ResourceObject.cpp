// The object-type and room built-ins: object properties and parents, object types and rooms made
// at run time, copies of rooms, instance records added to a room, and a room's settings, views
// and cameras. Rooms are the templates of the room table; a running room is a copy made at room
// start, so changes show the next time the room starts.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_ResourceInternal.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/CObjectEvent.h"
#include "Files/Room/RoomTable.h"
#include "Files/Room/ViewCamera.h"

#include <array>
#include <memory>
#include <string>

namespace runner
{

namespace
{

// ---- Object types ------------------------------------------------------------------------------

CGameObject* ObjectArgument(const RValue* args, int i = 0)
{
    // Null when the index names no type; the callers test for that before they touch a field. i is
    // the index's position in args, the first argument by default.
    return FindGameObject(GetArgInt32(args, i));
}

void F_ObjectExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, Object_Exists(GetArgInt32(args, 0)));
}

void F_ObjectGetName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, Object_GetName(GetArgInt32(args, 0)));
}

// The index fields: -1 for a missing type.
template <int32_t CGameObject::*Field>
void F_ObjectGetIndex(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGameObject* object = ObjectArgument(args);
    // One body serves the sprite, mask and parent rows. For object_get_parent a missing type and a
    // type without a parent both read as -1, because F_ObjectSetParent stores -1 for no parent.
    SetRealResult(result, object != nullptr ? object->*Field : -1);
}

template <int32_t Flag>
void F_ObjectGetFlag(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGameObject* object = ObjectArgument(args);
    SetBoolResult(result, object != nullptr && (object->flags & Flag) != 0);
}

// Writes one bit of the type's flags and keeps the others; a missing type is ignored without a
// report. With a mask of 4 and flags of 5, false gives 5 & ~4 = 1, and true then gives 1 | 4 = 5.
template <int32_t Flag>
void F_ObjectSetFlag(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CGameObject* object = ObjectArgument(args))
    {
        object->flags = GetArgBool(args, 1) ? object->flags | Flag : object->flags & ~Flag;
    }
}

// Stores the value as given, without asking whether it names anything. The parent has no row with
// this setter, since a new parent must also be checked and its handlers inherited
// (F_ObjectSetParent).
template <int32_t CGameObject::*Field>
void F_ObjectSetIndex(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CGameObject* object = ObjectArgument(args))
    {
        object->*Field = GetArgInt32(args, 1);
    }
}

void F_ObjectGetPhysics(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGameObject* object = ObjectArgument(args);
    SetBoolResult(result, object != nullptr && object->physics.usesPhysics);
}

// The parent walk: a type is not its own ancestor, and a negative or missing parent ends it.
void F_ObjectIsAncestor(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGameObject* object = ObjectArgument(args);
    const int32_t ancestor = GetArgInt32(args, 1);
    bool found = false;
    // The step bound ends the walk even if the parent links form a loop: with g_objectCount at 3,
    // at most 4 parents are read. A chain without a loop ends earlier, by a null object.
    for (int32_t steps = 0; object != nullptr && steps <= g_objectCount; ++steps)
    {
        const int32_t parent = object->parentIndex;
        if (parent == ancestor)
        {
            found = true;
            break;
        }
        object = parent >= 0 ? FindGameObject(parent) : nullptr;
    }
    SetBoolResult(result, found);
}

// The new parent is checked before the inherited handlers are dropped, so that a refused parent
// leaves the type as it was.
void F_ObjectSetParent(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t index = GetArgInt32(args, 0);
    const int32_t parentIndex = GetArgInt32(args, 1);
    CGameObject* object = FindGameObject(index);
    if (index == parentIndex || object == nullptr)
    {
        return;
    }
    if (parentIndex >= 0)
    {
        const CGameObject* parent = FindGameObject(parentIndex);
        if (parent == nullptr)
        {
            ReportRuntimeError("Setting a non-existing parent.");
            return;
        }
        // The new parent must not descend from the type itself. If type 4 already has parent 2,
        // giving 2 the parent 4 is refused here, because 4 inherits from 2.
        if (parent == object || parent->InheritsFrom(index))
        {
            ReportRuntimeError("Creating a cycle in the parent relation.");
            return;
        }
    }
    // The order matters: the old parent's handlers go while the type still names that parent, then
    // the index changes, and Object_LinkParents must see the new index before InheritEvents uses
    // the link. The lists are built last, from the final handlers.
    object->RemoveInheritedEvents();
    // Negative values are folded into -1, so -100 is stored as -1 and there is one value for no
    // parent.
    object->parentIndex = parentIndex >= 0 ? parentIndex : -1;
    Object_LinkParents();
    object->InheritEvents();
    ObjectLists_Build();
}

void F_ObjectAdd(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Object_Add());
}

// The result is 0 from the start, so the failure path needs no second write; 1 is set once the
// delete has run.
void F_ObjectDelete(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    const int32_t index = GetArgInt32(args, 0);
    if (!Object_Exists(index))
    {
        ReportRuntimeError("Trying to delete non-existing object.");
        return;
    }
    Instance_DeleteObject(index);
    SetRealResult(result, 1);
}

// Empties a handler that the type has of its own. When GetOwnEvent finds none for the two event
// numbers, nothing changes and the lists are not rebuilt.
void F_ObjectEventClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGameObject* object = ObjectArgument(args);
    if (object == nullptr)
    {
        return;
    }
    if (CObjectEvent* event = object->GetOwnEvent(GetArgInt32(args, 1), GetArgInt32(args, 2)))
    {
        event->Clear();
        ObjectLists_Build();
    }
}

void F_ObjectEventAdd(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    DebugPrintf("object_event_add :: deprecated function\n");
}

// ---- Rooms -------------------------------------------------------------------------------------

CGameRoom* RoomArgument(const RValue* args)
{
    // Null when the index names no room. The setters then do nothing and report nothing; the
    // getters return a fallback value.
    return Room_Get(GetArgInt32(args, 0));
}

void F_RoomExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, Room_Exists(GetArgInt32(args, 0)));
}

void F_RoomGetName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The temporary string supplies zero-terminated text and lives until the end of this
    // statement, so the pointer is good only during the call.
    SetStringResult(result, std::string(Room_GetName(GetArgInt32(args, 0))).c_str());
}

template <int32_t CGameRoom::*Field>
void F_RoomSetInt(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CGameRoom* room = RoomArgument(args))
    {
        room->*Field = GetArgInt32(args, 1);
    }
}

// Field: a bool member of the room, its own or its instance record's.
template <auto Field>
void F_RoomSetBool(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CGameRoom* room = RoomArgument(args))
    {
        room->*Field = GetArgBool(args, 1);
    }
}

void F_RoomSetCaption(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CGameRoom* room = RoomArgument(args))
    {
        const char* text = GetArgString(args, 1);
        room->caption = text != nullptr ? text : "";
    }
}

void F_RoomSetBackgroundColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CGameRoom* room = RoomArgument(args))
    {
        // The conversion keeps the bits: -1 becomes 0xFFFFFFFF. The colour is stored even when
        // argument 2 switches its display off.
        room->backgroundColour = static_cast<uint32_t>(GetArgInt32(args, 1));
        room->showBackgroundColour = GetArgBool(args, 2);
    }
}

// The view of the room argument named by argument 1; null for a missing room or a view index
// outside 0..7.
CRoomView* ViewArgument(const RValue* args)
{
    CGameRoom* room = RoomArgument(args);
    const int32_t view = GetArgInt32(args, 1);
    if (room == nullptr || view < 0 || view >= static_cast<int32_t>(kRoomViewCount))
    {
        return nullptr;
    }
    return &room->views[view];
}

void F_RoomSetViewport(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CRoomView* view = ViewArgument(args))
    {
        view->visible = GetArgBool(args, 2);
        view->portX = GetArgInt32(args, 3);
        view->portY = GetArgInt32(args, 4);
        view->portWidth = GetArgInt32(args, 5);
        view->portHeight = GetArgInt32(args, 6);
    }
}

void F_RoomGetViewport(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Zero-filled first, so a missing room or view yields five zeros rather than an array of
    // another length. A visible 640 by 360 port at the origin yields {1, 0, 0, 640, 360}.
    std::array<double, 5> port{};
    if (const CRoomView* view = ViewArgument(args))
    {
        port = {view->visible ? 1.0 : 0.0, static_cast<double>(view->portX),
                static_cast<double>(view->portY), static_cast<double>(view->portWidth),
                static_cast<double>(view->portHeight)};
    }
    SetRealArrayResult(result, port);
}

void F_RoomGetCamera(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CRoomView* view = ViewArgument(args);
    // -1 stands both for a missing view and for a view without a camera.
    SetRealResult(result, view != nullptr ? view->cameraId : -1);
}

void F_RoomSetCamera(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CRoomView* view = ViewArgument(args))
    {
        view->cameraId = GetArgInt32(args, 2);
    }
}

// Appends a room to the table under "__newroom<index>"; its index.
int32_t AppendRoom(std::unique_ptr<CGameRoom> room)
{
    RoomTable& table = Room_Table();
    // The size before the append is where the room lands: with 5 rooms in the table the new one is
    // number 5 and is called "__newroom5".
    const auto index = static_cast<int32_t>(table.rooms.size());
    room->name = "__newroom" + std::to_string(index);
    // names and rooms grow together, so one index serves both. The name is added before the move
    // below, which leaves the pointer empty.
    table.names.emplace_back(room->name);
    table.rooms.push_back(std::move(room));
    return index;
}

void F_RoomAdd(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    auto room = std::make_unique<CGameRoom>();
    room->MakeEmptyEntry();
    SetRealResult(result, AppendRoom(std::move(room)));
}

// A copy of a room is a template like the source: it shares or copies the entry lists, and its
// placed instances are made when the room starts, not now.
void F_RoomDuplicate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGameRoom* source = RoomArgument(args);
    if (source == nullptr)
    {
        SetRealResult(result, -1);
        return;
    }
    auto copy = std::make_unique<CGameRoom>();
    copy->CopyFrom(source, false, false);
    // The copy's cameras belong to it for good: they outlive the room's end.
    for (const CRoomView& view : copy->views)
    {
        if (view.cameraId == -1)
        {
            continue;
        }
        if (CViewCamera* camera = g_CM().GetCamera(view.cameraId))
        {
            camera->madeForRoomView = false;
        }
    }
    // AppendRoom sets the name after CopyFrom has run, so the copy has its own name whatever the
    // source is called.
    SetRealResult(result, AppendRoom(std::move(copy)));
}

void F_RoomAssign(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t destination = GetArgInt32(args, 0);
    const CGameRoom* source = Room_Get(GetArgInt32(args, 1));
    // Room_Exists guards the vector index below, which has no bounds check of its own. On failure
    // the table is left as it was.
    if (source == nullptr || !Room_Exists(destination))
    {
        ReportRuntimeError("Error assigning a room.");
        return;
    }
    // The copy is finished before the slot is overwritten, so a room assigned to itself is still
    // read while it exists. The move then destroys the old room: its index stays valid, but
    // pointers to it do not.
    auto room = std::make_unique<CGameRoom>();
    room->CopyFrom(source, false, false);
    Room_Table().rooms[static_cast<size_t>(destination)] = std::move(room);
}

void F_RoomInstanceAdd(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CGameRoom* room = RoomArgument(args);
    SetRealResult(result, room != nullptr
                              ? room->AddPlacedInstance(GetArgFloat(args, 1), GetArgFloat(args, 2),
                                                        GetArgInt32(args, 3))
                              : -1);
}

// The instance records stay: clearing them is no operation.
void F_RoomInstanceClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{}

// A row pairs a script name with its handler and argument count. The handlers read args by fixed
// index and ignore argc, so the count must cover the highest index used: F_ObjectEventClear reads
// args[2] and is registered with 3.
constexpr BuiltinRow kObjectFunctions[] = {
    {"object_exists", F_ObjectExists, 1},
    {"object_get_name", F_ObjectGetName, 1},
    {"object_get_sprite", F_ObjectGetIndex<&CGameObject::sprite>, 1},
    {"object_get_mask", F_ObjectGetIndex<&CGameObject::mask>, 1},
    {"object_get_parent", F_ObjectGetIndex<&CGameObject::parentIndex>, 1},
    {"object_get_solid", F_ObjectGetFlag<kObjectFlagSolid>, 1},
    {"object_get_visible", F_ObjectGetFlag<kObjectFlagVisible>, 1},
    {"object_get_persistent", F_ObjectGetFlag<kObjectFlagPersistent>, 1},
    {"object_get_physics", F_ObjectGetPhysics, 1},
    {"object_is_ancestor", F_ObjectIsAncestor, 2},
    {"object_set_sprite", F_ObjectSetIndex<&CGameObject::sprite>, 2},
    {"object_set_mask", F_ObjectSetIndex<&CGameObject::mask>, 2},
    {"object_set_solid", F_ObjectSetFlag<kObjectFlagSolid>, 2},
    {"object_set_visible", F_ObjectSetFlag<kObjectFlagVisible>, 2},
    {"object_set_persistent", F_ObjectSetFlag<kObjectFlagPersistent>, 2},
    {"object_set_parent", F_ObjectSetParent, 2},
    {"object_add", F_ObjectAdd, 0},
    {"object_delete", F_ObjectDelete, 1},
    {"object_event_clear", F_ObjectEventClear, 3},
    {"object_event_add", F_ObjectEventAdd, 4},
};

constexpr BuiltinRow kRoomFunctions[] = {
    {"room_exists", F_RoomExists, 1},
    {"room_get_name", F_RoomGetName, 1},
    {"room_set_width", F_RoomSetInt<&CGameRoom::width>, 2},
    {"room_set_height", F_RoomSetInt<&CGameRoom::height>, 2},
    {"room_set_caption", F_RoomSetCaption, 2},
    {"room_set_persistent", F_RoomSetBool<&CGameRoom::persistent>, 2},
    {"room_set_background_color", F_RoomSetBackgroundColour, 3},
    {"room_set_background_colour", F_RoomSetBackgroundColour, 3},
    {"room_set_view_enabled", F_RoomSetBool<&CGameRoom::viewsEnabled>, 2},
};

// The counts take in the room and view that ViewArgument reads, then the values: 2 plus 5 for
// room_set_viewport, 2 plus 1 for room_set_camera.
constexpr BuiltinRow kRoomViewFunctions[] = {
    {"room_set_viewport", F_RoomSetViewport, 7},
    {"room_get_viewport", F_RoomGetViewport, 2},
    {"room_get_camera", F_RoomGetCamera, 2},
    {"room_set_camera", F_RoomSetCamera, 3},
};

constexpr BuiltinRow kRoomCreationFunctions[] = {
    {"room_add", F_RoomAdd, 0},
    {"room_duplicate", F_RoomDuplicate, 1},
    {"room_assign", F_RoomAssign, 2},
    {"room_instance_add", F_RoomInstanceAdd, 4},
    {"room_instance_clear", F_RoomInstanceClear, 1},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run and the caller has
// nothing to free.
std::span<const BuiltinRow> ObjectResourceRows()
{
    return kObjectFunctions;
}

std::span<const BuiltinRow> RoomResourceRows()
{
    return kRoomFunctions;
}

std::span<const BuiltinRow> RoomViewResourceRows()
{
    return kRoomViewFunctions;
}

std::span<const BuiltinRow> RoomCreationResourceRows()
{
    return kRoomCreationFunctions;
}

}  // namespace runner
