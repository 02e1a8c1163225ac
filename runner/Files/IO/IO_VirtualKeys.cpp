/*
 * Holds one table of key records and turns touches into key or mouse-button state. Script calls
 * fill and flag the records, the step pass compares this step's hits with the last step's and
 * merges the result into the game-side input tables, and the draw pass builds triangles for the
 * visible records. The table has to be created before any of this has an effect. A saved game
 * carries the records in a section of fixed layout, whose field order the writer and the reader
 * share.
 */
#include "Files/IO/IO_VirtualKeys.h"

#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Font/Text.h"
#include "Files/Graphics/GuiCoordinates.h"
#include "Files/Graphics/WindowPass.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/IO/InputState.h"

#include <bitset>
#include <cmath>
#include <memory>

namespace runner
{

namespace
{

std::unique_ptr<VirtualKey[]> g_table;
int g_tableCount = 0;
// Bit i tells whether record i was touched in the previous step; the difference from the current
// step is what makes a press or a release.
std::bitset<kVirtualKeyCount> g_previousTouches;

// Two s16 and ten s32 fields: 2 * 2 + 10 * 4 = 44 bytes in the saved section.
constexpr int kRecordBytes = 44;
constexpr int kTriangleList = 4;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr float kKeyDepth = 0.5f;

// A touch that lands in step 5, stays in step 6 and is gone in step 7 gives pressed (touched,
// changed), then down (touched, unchanged), then released (untouched, changed); step 8 sets
// nothing. The results are ORed in, so an idle virtual key never clears what the real keyboard or
// another virtual key set for the same code.
void SetFlags(const VirtualKey& key, bool touched, bool changed)
{
    const bool pressed = touched && changed;
    const bool down = touched && !changed;
    const bool released = !touched && changed;
    // A nonzero key code decides alone: when it is out of range the key reports nothing, and the
    // mouse button is not tried instead.
    if (key.keyCode != 0)
    {
        if (key.keyCode < 0 || key.keyCode >= kKeyCount)
        {
            return;
        }
        KeySide& game = g_keyStateTables.game;
        game.pressed[key.keyCode] |= pressed ? 1 : 0;
        game.down[key.keyCode] |= down ? 1 : 0;
        game.released[key.keyCode] |= released ? 1 : 0;
        return;
    }
    if (key.mouseButton < 1 || key.mouseButton > kMouseButtonMax)
    {
        return;
    }
    MouseDeviceState& d = g_mouseStateTables.game[0];
    const int b = key.mouseButton - 1;
    d.pressed[b] |= pressed ? 1 : 0;
    d.down[b] |= down ? 1 : 0;
    d.released[b] |= released ? 1 : 0;
}

// The key of a handle, or null after reporting the error.
VirtualKey* KeyOfHandle(const RValue* args)
{
    // Handle 1 is slot 0, so handle 0 becomes -1 and is refused. Only the range is checked: the
    // handle of a deleted record still resolves.
    const int slot = GetArgInt32(args, 0) - 1;
    if (g_table == nullptr || slot < 0 || slot >= g_tableCount)
    {
        ReportRuntimeError("Illegal virtual key handle");
        return nullptr;
    }
    return &g_table[slot];
}

// Writes the bytes as they lie in memory; the reader puts them together low byte first.
void WriteI32(IBuffer* b, int32_t v)
{
    b->WriteBytes(&v, 4, 1);
}

void WriteI16(IBuffer* b, int16_t v)
{
    b->WriteBytes(&v, 2, 1);
}

}  // namespace

void VirtualKeys_Create()
{
    g_table = std::make_unique<VirtualKey[]>(kVirtualKeyCount);
    for (int i = 0; i < kVirtualKeyCount; ++i)
    {
        // Slot numbers are set here and left alone by adding and deleting, which lets
        // F_VirtualKeyAdd derive the handle from the record itself.
        g_table[i].slot = static_cast<int16_t>(i);
    }
    g_tableCount = kVirtualKeyCount;
    g_previousTouches.reset();
}

void VirtualKeys_Free()
{
    g_table.reset();
    g_tableCount = 0;
    g_previousTouches.reset();
}

VirtualKey* VirtualKeys_Table()
{
    return g_table.get();
}

int VirtualKeys_TableCount()
{
    return g_tableCount;
}

VirtualKey* VirtualKey_FindFree()
{
    if (g_table == nullptr)
    {
        return nullptr;
    }
    for (int i = 0; i < kVirtualKeyCount; ++i)
    {
        // Free means no flag at all, so a record with just the visible bit counts as taken.
        if (g_table[i].flags == 0)
        {
            return &g_table[i];
        }
    }
    return nullptr;
}

// Clears the flags only; the other fields keep their old values until F_VirtualKeyAdd overwrites
// them. A slot out of range is ignored.
void VirtualKey_Delete(int slot)
{
    if (g_table != nullptr && slot >= 0 && slot < g_tableCount)
    {
        g_table[slot].flags = 0;
    }
}

void VirtualKey_DeleteAll()
{
    if (g_table == nullptr)
    {
        return;
    }
    for (int i = 0; i < kVirtualKeyCount; ++i)
    {
        g_table[i].flags = 0;
    }
}

// Touch points are in window pixels; the keys are tested in GUI coordinates, through the same
// transform that device_mouse_x_to_gui and the gestures use.
void IO_UpdateVirtualKeys()
{
    if (g_table == nullptr)
    {
        return;
    }
    // Collects the hits of all points before any flag is set, so two fingers on one key count as
    // one touch, and lifting one of them releases nothing.
    std::bitset<kVirtualKeyCount> touches;
    for (TouchPoint& point : g_touchPoints)
    {
        if (point.state >= 0)
        {
            continue;
        }
        float gx = 0.0f;
        float gy = 0.0f;
        Display_RawToGUI(static_cast<float>(point.x), static_cast<float>(point.y), &gx, &gy);
        // Fractions are dropped before the test, and the right and bottom edges are outside. A key
        // with left 10 and width 20 is hit at 29.7 (29) but not at 30, so neighbours sharing an
        // edge are not both hit.
        const int x = static_cast<int>(std::trunc(gx));
        const int y = static_cast<int>(std::trunc(gy));
        // The search does not stop at the first hit: overlapping keys all receive the touch.
        for (int i = 0; i < kVirtualKeyCount; ++i)
        {
            const VirtualKey& key = g_table[i];
            if ((key.flags & kVirtualKeyInUse) != 0 && key.left <= x && x < key.right &&
                key.top <= y && y < key.bottom)
            {
                touches.set(static_cast<size_t>(i));
            }
        }
        // The point is used up. A finger still held counts in the next step only if the game-side
        // state has been set to touching again by then.
        point.state = 0;
    }
    const std::bitset<kVirtualKeyCount> changed = touches ^ g_previousTouches;
    for (int i = 0; i < kVirtualKeyCount; ++i)
    {
        const VirtualKey& key = g_table[i];
        if ((key.flags & kVirtualKeyInUse) != 0)
        {
            SetFlags(key, touches.test(static_cast<size_t>(i)),
                     changed.test(static_cast<size_t>(i)));
        }
    }
    // Has to come after the comparison above; stored earlier, it would equal the current touches
    // and no key would ever change.
    g_previousTouches = touches;
}

void IO_DrawVirtualKeys()
{
    if (g_table == nullptr || GR_GetDevice() == nullptr)
    {
        return;
    }
    // The vertex allocation needs its size in advance, so the visible keys are counted first. The
    // drawing loop must use the same test, or it would write more or fewer vertices than were
    // allocated.
    int visible = 0;
    for (int i = 0; i < kVirtualKeyCount; ++i)
    {
        visible += (g_table[i].flags & kVirtualKeyVisible) != 0 ? 1 : 0;
    }
    if (visible == 0)
    {
        return;
    }
    int width = 0;
    int height = 0;
    GR_GetBackBufferSize(width, height);
    const WindowPass pass(width, height);
    if (!pass.ok())
    {
        return;
    }
    const TextDefaultsScope textDefaults;
    // Six vertices for each visible key: three keys take 18.
    auto* v = static_cast<Vertex24*>(
        VertexBatch_Alloc(kTriangleList, nullptr, kVertexFormat24, visible * 6));
    if (v == nullptr)
    {
        return;
    }
    for (int i = 0; i < kVirtualKeyCount; ++i)
    {
        const VirtualKey& key = g_table[i];
        if ((key.flags & kVirtualKeyVisible) == 0)
        {
            continue;
        }
        float x0 = 0.0f;
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
        // Two opposite corners go through the inverse of the mapping used for touches; the other
        // two corners reuse their coordinates, so the rectangle stays upright.
        Display_GUIToRaw(static_cast<float>(key.left), static_cast<float>(key.top), &x0, &y0);
        Display_GUIToRaw(static_cast<float>(key.right), static_cast<float>(key.bottom), &x1, &y1);
        // The six vertices form two triangles that share the diagonal from top left to bottom
        // right.
        const auto at = [](float x, float y) {
            return Vertex24{0.0f, 0.0f, kOpaqueWhite, x, y, kKeyDepth};
        };
        *v++ = at(x0, y0);
        *v++ = at(x1, y0);
        *v++ = at(x1, y1);
        *v++ = at(x1, y1);
        *v++ = at(x0, y1);
        *v++ = at(x0, y0);
    }
}

// A full table takes 8 + 128 * 44 = 5640 bytes. Without a table the count is 0 and only the marker
// and the count are written.
void IO_WriteVirtualKeys(IBuffer* buffer)
{
    WriteI32(buffer, kVirtualKeySectionMarker);
    WriteI32(buffer, g_tableCount);
    for (int i = 0; i < g_tableCount && g_table != nullptr; ++i)
    {
        const VirtualKey& k = g_table[i];
        WriteI16(buffer, k.flags);
        WriteI16(buffer, k.slot);
        for (const int32_t v : {k.left, k.top, k.right, k.bottom, k.width, k.height, k.reserved[0],
                                k.reserved[1], k.keyCode, k.mouseButton})
        {
            WriteI32(buffer, v);
        }
    }
}

bool IO_ReadVirtualKeys(IBuffer* buffer)
{
    int32_t marker = 0;
    int32_t count = 0;
    if (g_table == nullptr || buffer->ReadBytes(&marker, 4, 1) != 4 ||
        marker != kVirtualKeySectionMarker || buffer->ReadBytes(&count, 4, 1) != 4)
    {
        return false;
    }
    if (count < 0 || count > kVirtualKeyCount)
    {
        return false;
    }
    // Read everything first, so that a section cut short leaves the table as it was.
    auto read = std::make_unique<VirtualKey[]>(kVirtualKeyCount);
    for (int i = 0; i < count; ++i)
    {
        uint8_t bytes[kRecordBytes];
        if (buffer->ReadBytes(bytes, 1, kRecordBytes) != kRecordBytes)
        {
            return false;
        }
        VirtualKey& k = read[i];
        // The top byte is widened to unsigned before the shift, so a value with its high bit set,
        // such as a negative coordinate, does not overflow a signed int.
        auto i32 = [&](int at) {
            return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                        static_cast<uint32_t>(bytes[at + 3]) << 24);
        };
        k.flags = static_cast<int16_t>(bytes[0] | bytes[1] << 8);
        k.slot = static_cast<int16_t>(bytes[2] | bytes[3] << 8);
        // Must list the fields in the order IO_WriteVirtualKeys writes them.
        int32_t* fields[] = {&k.left,   &k.top,         &k.right,       &k.bottom,  &k.width,
                             &k.height, &k.reserved[0], &k.reserved[1], &k.keyCode, &k.mouseButton};
        // The s32 fields start after the two s16 ones: field 0 (left) is at byte 4, field 8 (key
        // code) at byte 36.
        for (int f = 0; f < 10; ++f)
        {
            *fields[f] = i32(4 + 4 * f);
        }
    }
    for (int i = 0; i < count; ++i)
    {
        g_table[i] = read[i];
    }
    g_tableCount = count;
    return true;
}

void F_VirtualKeyAdd(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    VirtualKey* key = VirtualKey_FindFree();
    if (key == nullptr)
    {
        SetRealResult(result, -1.0);
        return;
    }
    key->left = GetArgInt32(args, 0);
    key->top = GetArgInt32(args, 1);
    key->width = GetArgInt32(args, 2);
    key->height = GetArgInt32(args, 3);
    key->keyCode = GetArgInt32(args, 4);
    // The hit test and the drawing use right and bottom, not the size, so both are derived here.
    key->right = key->left + key->width;
    key->bottom = key->top + key->height;
    key->reserved[0] = key->reserved[1] = 0;
    // With no mouse button set, a key added with code 0 reports nothing.
    key->mouseButton = 0;
    // A plain assignment, so a new key starts hidden until virtual_key_show sets the visible bit.
    key->flags = kVirtualKeyInUse;
    SetRealResult(result, key->slot + 1);
}

void F_VirtualKeyDelete(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (VirtualKey* key = KeyOfHandle(args))
    {
        VirtualKey_Delete(static_cast<int>(key - g_table.get()));
    }
}

void F_VirtualKeyShow(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (VirtualKey* key = KeyOfHandle(args))
    {
        key->flags = static_cast<int16_t>(key->flags | kVirtualKeyVisible);
    }
}

void F_VirtualKeyHide(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (VirtualKey* key = KeyOfHandle(args))
    {
        key->flags = static_cast<int16_t>(key->flags & ~kVirtualKeyVisible);
    }
}

}  // namespace runner
