// The global rows of the current room: its instances, size, caption, speed, persistence,
// background colour, the 8 background slots and the 8 views. Without a room, reads give -1
// (unless a row says otherwise) and writes are ignored.
#include "Files/Background/Background.h"
#include "Files/Code/GameFormat.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Function/VariableConvert.h"
#include "Files/Function/Variable_GlobalRows.h"
#include "Files/Instance/CInstance.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Run/FrameTick.h"
#include "Files/Variable/GameClock.h"
#include "Files/Variable/GameGlobals.h"
#include "Platform/Misc.h"

namespace runner
{

namespace
{

// Object reference that GV_InstanceId reports when there is no instance to name. It is a plain
// number to the reader, so it must stay distinct from the -1 the other rows use for a missing
// room.
constexpr int32_t kNoone = -4;

// Looked up afresh by every row instead of being kept, so a read or write follows a change of room
// at once. The result may be null, and callers must test it before touching a field.
CGameRoom* CurrentRoom()
{
    return g_runningRoom;
}

// Lets a getter store its result and report success in one return statement. The true means the
// row was handled; it is also returned for fallback numbers such as -1, so callers can't use it to
// detect a missing room.
bool ReadNumber(RValue* out, double number)
{
    SetVariableReal(out, number);
    return true;
}

// An index outside the 8 slots, or no index, selects slot 0.
size_t SlotOf(int32_t index)
{
    // Index 7 gives slot 7, while 8 and -1 both give slot 0, so a write with a bad index changes
    // the first slot instead of being dropped. The bound is cast to a signed type so that both
    // sides of the comparison have the same sign.
    return index >= 0 && index < static_cast<int32_t>(kRoomBackgroundSlots)
               ? static_cast<size_t>(index)
               : 0;
}

// Gives a pointer into the room's own storage, or null without a room. It is borrowed: use it
// within the current call and don't keep it, since the room owns the slot.
CRoomBackground* BackgroundAt(int32_t index)
{
    CGameRoom* room = CurrentRoom();
    return room != nullptr ? &room->backgrounds[SlotOf(index)] : nullptr;
}

// Shares SlotOf with the backgrounds, so the views array must have at least kRoomBackgroundSlots
// entries. Changing that constant changes the accepted view indexes as well.
CRoomView* ViewAt(int32_t index)
{
    CGameRoom* room = CurrentRoom();
    return room != nullptr ? &room->views[SlotOf(index)] : nullptr;
}

// The field readers and writers of the slot rows: without a room a read gives fallback and a
// write is ignored.
template <typename Record, typename Field>
bool ReadField(Record* record, Field Record::*field, RValue* out, double fallback = -1.0)
{
    // The null test has to come first, because applying a member pointer to a null record is
    // undefined behaviour.
    if (record == nullptr)
    {
        return ReadNumber(out, fallback);
    }
    // One template serves bool, integer and float fields. A flag reads as 1 or 0, and an unsigned
    // colour word stays positive: 0xFFFFFFFF reads as 4294967295, not -1.
    return ReadNumber(out, static_cast<double>(record->*field));
}

// The writers take a member pointer, so the field's type is checked at compile time: a bool field
// fits only this one.
template <typename Record>
bool WriteFlag(Record* record, bool Record::*field, const RValue* value)
{
    // The value is converted before the record is tested, so whatever the conversion does with an
    // unsuitable value happens with or without a room. The other field writers keep the same
    // order.
    const bool flag = VariableFlag(value);
    if (record != nullptr)
    {
        record->*field = flag;
    }
    return true;
}

// Overloaded on the field's type: signed fields pick this version and unsigned ones the version
// below, so callers write the same call for both.
template <typename Record>
bool WriteWhole(Record* record, int32_t Record::*field, const RValue* value)
{
    const int32_t whole = VariableWholeNumber(value);
    if (record != nullptr)
    {
        record->*field = whole;
    }
    return true;
}

// A colour word: the whole number's low 32 bits.
template <typename Record>
bool WriteWhole(Record* record, uint32_t Record::*field, const RValue* value)
{
    // Conversion to unsigned wraps modulo 2^32, so writing -1 stores 0xFFFFFFFF, which ReadField
    // then returns as 4294967295.
    const uint32_t word = static_cast<uint32_t>(VariableWholeNumber(value));
    if (record != nullptr)
    {
        record->*field = word;
    }
    return true;
}

// Fields are single precision while script numbers are doubles, so a value may not read back
// exactly: 0.1 is stored as the nearest float and reads as about 0.100000001. Whole numbers up to
// 2^24 survive unchanged.
template <typename Record>
bool WriteFloat(Record* record, float Record::*field, const RValue* value)
{
    const float number = static_cast<float>(VariableNumber(value));
    if (record != nullptr)
    {
        record->*field = number;
    }
    return true;
}

// The view rectangle, port and angle writes also mark the culling rectangle stale.
bool WriteViewFloat(int32_t index, float CRoomView::*field, const RValue* value)
{
    WriteFloat(ViewAt(index), field, value);
    // Runs after the store, so that a rectangle rebuilt from here on sees the new value. It also
    // runs when there is no room and nothing was stored.
    InvalidateCullRect();
    return true;
}

// Counterpart of WriteViewFloat for the port fields, which are integers: the view rectangle can
// hold a fraction such as 10.5, a port can't.
bool WriteViewPort(int32_t index, int32_t CRoomView::*field, const RValue* value)
{
    WriteWhole(ViewAt(index), field, value);
    InvalidateCullRect();
    return true;
}

// Finds the size in two steps: the slot gives a background index, and the background resource
// gives the size. The slot's scale is not applied, so a 64 pixel wide background with an xScale of
// 2 still reads 64.
bool ReadBackgroundSize(int32_t index, bool width, RValue* out)
{
    const CRoomBackground* slot = BackgroundAt(index);
    const CBackground* background = slot != nullptr ? Background_Get(slot->index) : nullptr;
    // Covers both a missing room and a slot whose index yields no background. Both read as 0, not
    // the usual -1.
    if (background == nullptr)
    {
        return ReadNumber(out, 0.0);
    }
    return ReadNumber(out, width ? background->GetWidth() : background->GetHeight());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Instances, size, caption, speed
// ---------------------------------------------------------------------------------------------

bool GV_InstanceCount(CInstance*, int32_t, RValue* out)
{
    // The instance and index parameters are unnamed because this row is the same for every caller.
    // They remain in the signature so that all getters have one shape, and all setters another.
    const CGameRoom* room = CurrentRoom();
    return ReadNumber(out, room != nullptr ? room->active.count : -1);
}

bool GV_InstanceId(CInstance*, int32_t index, RValue* out)
{
    const CGameRoom* room = CurrentRoom();
    // Unlike the slot rows, a bad index is not turned into 0 here: -1, or an index equal to the
    // count, reads as kNoone.
    if (room == nullptr || index < 0 || index >= room->active.count)
    {
        return ReadNumber(out, kNoone);
    }
    const CInstance* instance = room->active.first;
    // The active instances form a linked list, so index 2 takes two steps from the first. The cost
    // grows with the index, and a number may name another instance once the list changes. The null
    // test ends the walk if the chain is shorter than the count.
    for (int32_t i = 0; i < index && instance != nullptr; ++i)
    {
        instance = instance->activeNext;
    }
    return ReadNumber(out, instance != nullptr ? instance->id : kNoone);
}

bool GV_RoomWidth(CInstance*, int32_t, RValue* out)
{
    return ReadField(CurrentRoom(), &CGameRoom::width, out);
}

bool SV_RoomWidth(CInstance*, int32_t, const RValue* value)
{
    // Only the field changes; the room's instances, views and backgrounds are left as they are.
    return WriteWhole(CurrentRoom(), &CGameRoom::width, value);
}

bool GV_RoomHeight(CInstance*, int32_t, RValue* out)
{
    return ReadField(CurrentRoom(), &CGameRoom::height, out);
}

bool SV_RoomHeight(CInstance*, int32_t, const RValue* value)
{
    return WriteWhole(CurrentRoom(), &CGameRoom::height, value);
}

bool GV_RoomCaption(CInstance*, int32_t, RValue* out)
{
    const CGameRoom* room = CurrentRoom();
    // This row is a string, so without a room it gives empty text where a numeric row would give
    // -1.
    SetStringValue(out, room != nullptr ? room->caption.c_str() : "");
    return true;
}

bool SV_RoomCaption(CInstance*, int32_t, const RValue* value)
{
    CGameRoom* room = CurrentRoom();
    if (room == nullptr)
    {
        return true;
    }
    // Any other kind leaves the room without a caption.
    room->caption = GetValueKind(value) == kKindString ? GetValueString(value) : "";
    return true;
}

bool GV_RoomSpeed(CInstance*, int32_t, RValue* out)
{
    // With g_version2 set, speed belongs to the game clock and not to the room, so this read works
    // without a room. Otherwise it comes from the room's own field. The setter branches on the
    // same flag, and the two must agree or a written speed would not read back.
    if (g_version2)
    {
        return ReadNumber(out, g_gameClock.GetFPS());
    }
    return ReadField(CurrentRoom(), &CGameRoom::speed, out);
}

bool SV_RoomSpeed(CInstance*, int32_t, const RValue* value)
{
    const double number = VariableNumber(value);
    // Tested before the version and the room are looked at, so zero or a negative number is
    // reported even when there is no room to change.
    if (WholeNumberOf(number) <= 0)
    {
        ReportRuntimeError("Trying to set the room speed to a value <= 0.");
        // The one setter here that can return false; nothing has been stored at this point.
        return false;
    }
    if (g_version2)
    {
        // The clock receives the number as converted, fraction included, together with the current
        // tick. The room field below gets the result of TruncatedNumberOf instead.
        g_gameClock.SetFPS(number, FrameTick_Now());
        return true;
    }
    if (CGameRoom* room = CurrentRoom())
    {
        room->speed = TruncatedNumberOf(number);
    }
    return true;
}

bool GV_RoomPersistent(CInstance*, int32_t, RValue* out)
{
    const CGameRoom* room = CurrentRoom();
    // Three outcomes: -1 without a room, 1 for persistent, 0 for not. A script that treats the
    // result as a plain flag should allow for the -1.
    return ReadNumber(out, room == nullptr ? -1.0 : (room->persistent ? 1.0 : 0.0));
}

bool SV_RoomPersistent(CInstance*, int32_t, const RValue* value)
{
    const bool flag = VariableFlag(value);
    if (CGameRoom* room = CurrentRoom())
    {
        room->persistent = flag;
    }
    return true;
}

bool GV_BackgroundColor(CInstance*, int32_t, RValue* out)
{
    return ReadField(CurrentRoom(), &CGameRoom::backgroundColour, out);
}

bool SV_BackgroundColor(CInstance*, int32_t, const RValue* value)
{
    const int32_t whole = VariableWholeNumber(value);
    if (CGameRoom* room = CurrentRoom())
    {
        // The cast keeps the bit pattern of a negative number, just as the unsigned WriteWhole
        // does.
        room->backgroundColour = static_cast<uint32_t>(whole);
    }
    return true;
}

bool GV_BackgroundShowcolor(CInstance*, int32_t, RValue* out)
{
    return ReadField(CurrentRoom(), &CGameRoom::showBackgroundColour, out);
}

bool SV_BackgroundShowcolor(CInstance*, int32_t, const RValue* value)
{
    return WriteFlag(CurrentRoom(), &CGameRoom::showBackgroundColour, value);
}

// ---------------------------------------------------------------------------------------------
// Background slots
// ---------------------------------------------------------------------------------------------

bool GV_BackgroundVisible(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::visible, out);
}

bool SV_BackgroundVisible(CInstance*, int32_t index, const RValue* value)
{
    return WriteFlag(BackgroundAt(index), &CRoomBackground::visible, value);
}

bool GV_BackgroundForeground(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::foreground, out);
}

bool SV_BackgroundForeground(CInstance*, int32_t index, const RValue* value)
{
    return WriteFlag(BackgroundAt(index), &CRoomBackground::foreground, value);
}

bool GV_BackgroundIndex(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::index, out);
}

bool SV_BackgroundIndex(CInstance*, int32_t index, const RValue* value)
{
    // Replaces only the slot's background reference; position, scale, speed, blend and alpha carry
    // over. The next width or height read looks up the new background.
    return WriteWhole(BackgroundAt(index), &CRoomBackground::index, value);
}

bool GV_BackgroundX(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::x, out);
}

bool SV_BackgroundX(CInstance*, int32_t index, const RValue* value)
{
    return WriteFloat(BackgroundAt(index), &CRoomBackground::x, value);
}

bool GV_BackgroundY(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::y, out);
}

bool SV_BackgroundY(CInstance*, int32_t index, const RValue* value)
{
    return WriteFloat(BackgroundAt(index), &CRoomBackground::y, value);
}

bool GV_BackgroundWidth(CInstance*, int32_t index, RValue* out)
{
    // Width and height have no setter here, because they belong to the background resource and not
    // to the slot.
    return ReadBackgroundSize(index, true, out);
}

bool GV_BackgroundHeight(CInstance*, int32_t index, RValue* out)
{
    return ReadBackgroundSize(index, false, out);
}

bool GV_BackgroundHtiled(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::tileHorizontally, out);
}

bool SV_BackgroundHtiled(CInstance*, int32_t index, const RValue* value)
{
    return WriteFlag(BackgroundAt(index), &CRoomBackground::tileHorizontally, value);
}

bool GV_BackgroundVtiled(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::tileVertically, out);
}

bool SV_BackgroundVtiled(CInstance*, int32_t index, const RValue* value)
{
    return WriteFlag(BackgroundAt(index), &CRoomBackground::tileVertically, value);
}

bool GV_BackgroundXscale(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::xScale, out);
}

bool SV_BackgroundXscale(CInstance*, int32_t index, const RValue* value)
{
    return WriteFloat(BackgroundAt(index), &CRoomBackground::xScale, value);
}

bool GV_BackgroundYscale(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::yScale, out);
}

bool SV_BackgroundYscale(CInstance*, int32_t index, const RValue* value)
{
    return WriteFloat(BackgroundAt(index), &CRoomBackground::yScale, value);
}

bool GV_BackgroundHspeed(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::horizontalSpeed, out);
}

bool SV_BackgroundHspeed(CInstance*, int32_t index, const RValue* value)
{
    // Sets only the stored speed. The slot's x stays the same until something else applies the
    // speed to it.
    return WriteFloat(BackgroundAt(index), &CRoomBackground::horizontalSpeed, value);
}

bool GV_BackgroundVspeed(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::verticalSpeed, out);
}

bool SV_BackgroundVspeed(CInstance*, int32_t index, const RValue* value)
{
    return WriteFloat(BackgroundAt(index), &CRoomBackground::verticalSpeed, value);
}

bool GV_BackgroundBlend(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::blend, out);
}

bool SV_BackgroundBlend(CInstance*, int32_t index, const RValue* value)
{
    return WriteWhole(BackgroundAt(index), &CRoomBackground::blend, value);
}

bool GV_BackgroundAlpha(CInstance*, int32_t index, RValue* out)
{
    return ReadField(BackgroundAt(index), &CRoomBackground::alpha, out);
}

bool SV_BackgroundAlpha(CInstance*, int32_t index, const RValue* value)
{
    return WriteFloat(BackgroundAt(index), &CRoomBackground::alpha, value);
}

// ---------------------------------------------------------------------------------------------
// Views
// ---------------------------------------------------------------------------------------------

bool GV_ViewEnabled(CInstance*, int32_t, RValue* out)
{
    return ReadField(CurrentRoom(), &CGameRoom::viewsEnabled, out);
}

bool SV_ViewEnabled(CInstance*, int32_t, const RValue* value)
{
    return WriteFlag(CurrentRoom(), &CGameRoom::viewsEnabled, value);
}

bool GV_ViewCurrent(CInstance*, int32_t, RValue* out)
{
    // The number comes from the game globals, not from the room; the room is consulted only to
    // decide between it and -1. It has no setter here.
    return ReadNumber(out, CurrentRoom() != nullptr ? g_gameGlobals.viewCurrent : -1);
}

bool GV_ViewVisible(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::visible, out);
}

bool SV_ViewVisible(CInstance*, int32_t index, const RValue* value)
{
    return WriteFlag(ViewAt(index), &CRoomView::visible, value);
}

bool GV_ViewXview(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::viewX, out);
}

bool SV_ViewXview(CInstance*, int32_t index, const RValue* value)
{
    // Moving the view goes through the wrapper and not plain WriteFloat, so the culling rectangle
    // is marked stale as well. Any new setter for the view's rectangle, port or angle needs the
    // same path.
    return WriteViewFloat(index, &CRoomView::viewX, value);
}

bool GV_ViewYview(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::viewY, out);
}

bool SV_ViewYview(CInstance*, int32_t index, const RValue* value)
{
    return WriteViewFloat(index, &CRoomView::viewY, value);
}

bool GV_ViewWview(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::viewWidth, out);
}

bool SV_ViewWview(CInstance*, int32_t index, const RValue* value)
{
    return WriteViewFloat(index, &CRoomView::viewWidth, value);
}

bool GV_ViewHview(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::viewHeight, out);
}

bool SV_ViewHview(CInstance*, int32_t index, const RValue* value)
{
    return WriteViewFloat(index, &CRoomView::viewHeight, value);
}

bool GV_ViewXport(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::portX, out);
}

bool SV_ViewXport(CInstance*, int32_t index, const RValue* value)
{
    // The port rows use the integer wrapper, which marks the culling rectangle stale in the same
    // way as the view rectangle rows do.
    return WriteViewPort(index, &CRoomView::portX, value);
}

bool GV_ViewYport(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::portY, out);
}

bool SV_ViewYport(CInstance*, int32_t index, const RValue* value)
{
    return WriteViewPort(index, &CRoomView::portY, value);
}

bool GV_ViewWport(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::portWidth, out);
}

bool SV_ViewWport(CInstance*, int32_t index, const RValue* value)
{
    return WriteViewPort(index, &CRoomView::portWidth, value);
}

bool GV_ViewHport(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::portHeight, out);
}

bool SV_ViewHport(CInstance*, int32_t index, const RValue* value)
{
    return WriteViewPort(index, &CRoomView::portHeight, value);
}

bool GV_ViewAngle(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::angle, out);
}

bool SV_ViewAngle(CInstance*, int32_t index, const RValue* value)
{
    return WriteViewFloat(index, &CRoomView::angle, value);
}

bool GV_ViewHborder(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::borderX, out);
}

bool SV_ViewHborder(CInstance*, int32_t index, const RValue* value)
{
    // Border and speed settings leave the view's rectangle where it is, so they use plain
    // WriteWhole and don't mark the culling rectangle stale.
    return WriteWhole(ViewAt(index), &CRoomView::borderX, value);
}

bool GV_ViewVborder(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::borderY, out);
}

bool SV_ViewVborder(CInstance*, int32_t index, const RValue* value)
{
    return WriteWhole(ViewAt(index), &CRoomView::borderY, value);
}

bool GV_ViewHspeed(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::speedX, out);
}

bool SV_ViewHspeed(CInstance*, int32_t index, const RValue* value)
{
    return WriteWhole(ViewAt(index), &CRoomView::speedX, value);
}

bool GV_ViewVspeed(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::speedY, out);
}

bool SV_ViewVspeed(CInstance*, int32_t index, const RValue* value)
{
    return WriteWhole(ViewAt(index), &CRoomView::speedY, value);
}

bool GV_ViewObject(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::object, out);
}

bool SV_ViewObject(CInstance*, int32_t index, const RValue* value)
{
    // The number is stored without checking that it names an existing object.
    return WriteWhole(ViewAt(index), &CRoomView::object, value);
}

bool GV_ViewSurfaceId(CInstance*, int32_t index, RValue* out)
{
    return ReadField(ViewAt(index), &CRoomView::surfaceId, out);
}

bool SV_ViewSurfaceId(CInstance*, int32_t index, const RValue* value)
{
    return WriteWhole(ViewAt(index), &CRoomView::surfaceId, value);
}

bool GV_ViewCamera(CInstance*, int32_t index, RValue* out)
{
    // Passes its own fallback, so without a room this reads 0 where the other view rows read -1.
    return ReadField(ViewAt(index), &CRoomView::cameraId, out, 0.0);
}

bool SV_ViewCamera(CInstance*, int32_t index, const RValue* value)
{
    return WriteWhole(ViewAt(index), &CRoomView::cameraId, value);
}

}  // namespace runner
