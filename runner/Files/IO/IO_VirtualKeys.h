// Virtual keys: on-screen rectangles that act as a key (or a mouse button of device 0) while a
// touch point lies on them. 128 records; game logic holds slot + 1 as the handle. Each step the
// game-side touch points are tested against the keys in use: a key reports "pressed" on the
// step a touch lands on it, "down" from the next step while the touch stays, and "released" on
// the step it leaves. Flags are only set here; IO_Update clears the one-step ones.
//
// The saved-game section: s32 marker 852, s32 table count, then per record s16 flags, s16 slot
// and ten s32 (left, top, right, bottom, width, height, two reserved, key code, mouse button).
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

class IBuffer;
struct RValue;
class VKObjectBase;

constexpr int kVirtualKeyCount = 128;
constexpr int32_t kVirtualKeySectionMarker = 852;
constexpr int16_t kVirtualKeyInUse = 0x1;
constexpr int16_t kVirtualKeyVisible = 0x2;

struct VirtualKey
{
    int16_t flags = 0;
    int16_t slot = 0;
    int32_t left = 0;  // GUI coordinates; right = left + width, bottom = top + height
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t reserved[2] = {};
    int32_t keyCode = 0;      // 0: the key reports mouseButton instead
    int32_t mouseButton = 0;  // 1 to 5 on device 0
};
static_assert(sizeof(VirtualKey) == 44);

// The table made by IO_Init and freed by IO_Shutdown (null outside).
void VirtualKeys_Create();
void VirtualKeys_Free();
VirtualKey* VirtualKeys_Table();
int VirtualKeys_TableCount();

// The lowest free record, or null when all are taken.
VirtualKey* VirtualKey_FindFree();
void VirtualKey_Delete(int slot);
// At game end and restart.
void VirtualKey_DeleteAll();

// The per-step hit test (called by IO_Update after the latch). A touch is mapped from window
// pixels into GUI coordinates by the GUI transform of the last GUI pass.
void IO_UpdateVirtualKeys();

// Draws every key with the visible bit (in use or not) as an opaque white rectangle over the
// finished frame, where the GUI pass would draw its GUI rectangle; the frame tick calls it after
// the step, before the frame is presented. Nothing without a graphics device.
void IO_DrawVirtualKeys();

// The saved-game section. Reading refuses a marker other than 852, a count below 0 or above
// 128, or a section cut short: false, and the table is unchanged.
void IO_WriteVirtualKeys(IBuffer* buffer);
bool IO_ReadVirtualKeys(IBuffer* buffer);

// virtual_key_add (x, y, width, height, key code): the handle, or -1 when the table is full;
// virtual_key_delete / _show / _hide (handle): "Illegal virtual key handle" outside the table.
void F_VirtualKeyAdd(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                     RValue* args);
void F_VirtualKeyDelete(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                        RValue* args);
void F_VirtualKeyShow(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                      RValue* args);
void F_VirtualKeyHide(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                      RValue* args);

}  // namespace runner
