// The room record of a saved game: a live room's settings, background slots, views, legacy
// tiles, layers and instances, written and read in one fixed order.
#include "Files/Code/RuntimeError.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/InstanceSaveBuffer.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomTable.h"

#include <memory>
#include <string>

namespace runner
{

namespace
{

// Smallest saved sizes, to bound the counts of a record by the bytes left.
constexpr size_t kSavedTileSize = 14 * 4;
// The flags and numbers of a layer take at least 61 bytes, so 122 bytes left can hold two layers
// at most. An instance takes at least 184.
constexpr size_t kSavedLayerMinSize = 15 * 4 + 1;
constexpr size_t kSavedInstanceMinSize = 46 * 4;

Error Damaged(const char* what)
{
    return Error{std::string("saved room: ") + what};
}

// A flag fills a whole 32-bit value, so a tile's visible flag is four of its 56 bytes.
void WriteFlag(InstanceSaveBuffer& out, bool value)
{
    out.WriteS32(value ? 1 : 0);
}

// The count goes first because the reader takes exactly that many records. Both room lists are
// chained through activeNext, so list.count must match the chain or everything after it is read
// from the wrong place.
void WriteInstances(InstanceSaveBuffer& out, const RoomInstanceList& list)
{
    out.WriteS32(list.count);
    for (CInstance* instance = list.first; instance != nullptr; instance = instance->activeNext)
    {
        instance->Serialise(out);
    }
}

}  // namespace

// Writes the values in the exact order in which Deserialise reads them. No value is labelled, so
// adding, dropping or moving one must be done in both methods at once, or every later value
// shifts. A room with a physics world is refused before anything is written.
bool CGameRoom::Serialise(InstanceSaveBuffer& out) const
{
    if (physicsWorld != nullptr)
    {
        // A save without the physics world would restore a room whose bodies are gone.
        ReportRuntimeError("ERROR: game_save unavailable for rooms using physics");
        return false;
    }
    out.WriteString(caption.c_str());
    out.WriteS32(width);
    out.WriteS32(height);
    out.WriteS32(speed);
    WriteFlag(out, persistent);
    out.WriteU32(backgroundColour);
    WriteFlag(out, showBackgroundColour);
    out.WriteString(creationCodeName.c_str());
    // No count precedes the background slots or the views. The reader fills the arrays the room
    // already has, so both sides must agree on their lengths.
    for (const CRoomBackground& b : backgrounds)
    {
        WriteFlag(out, b.visible);
        WriteFlag(out, b.foreground);
        out.WriteS32(b.index);
        out.WriteF32(b.x);
        out.WriteF32(b.y);
        WriteFlag(out, b.tileHorizontally);
        WriteFlag(out, b.tileVertically);
        out.WriteF32(b.horizontalSpeed);
        out.WriteF32(b.verticalSpeed);
        out.WriteF32(b.xScale);
        out.WriteF32(b.yScale);
        // The cast keeps the 32 bits of the colour, and the reader casts them back to unsigned.
        out.WriteS32(static_cast<int32_t>(b.blend));
        out.WriteF32(b.alpha);
    }
    WriteFlag(out, viewsEnabled);
    for (const CRoomView& v : views)
    {
        WriteFlag(out, v.visible);
        // The view rectangle keeps its fraction: a view at 10.75 comes back at 10.75.
        out.WriteF32(v.viewX);
        out.WriteF32(v.viewY);
        out.WriteF32(v.viewWidth);
        out.WriteF32(v.viewHeight);
        for (const int32_t value : {v.portX, v.portY, v.portWidth, v.portHeight})
        {
            out.WriteS32(value);
        }
        out.WriteF32(v.angle);
        // The object, surface and camera of a view are saved as plain numbers; nothing of what
        // they refer to is written here.
        for (const int32_t value :
             {v.borderX, v.borderY, v.speedX, v.speedY, v.object, v.surfaceId, v.cameraId})
        {
            out.WriteS32(value);
        }
    }
    out.WriteS32(static_cast<int32_t>(tiles.size()));
    for (const CRoomTile& t : tiles)
    {
        out.WriteF32(t.x);
        out.WriteF32(t.y);
        out.WriteS32(t.backgroundIndex);
        for (const int32_t value : {t.left, t.top, t.width, t.height})
        {
            out.WriteS32(value);
        }
        out.WriteF32(t.depth);
        out.WriteS32(t.id);
        out.WriteF32(t.xScale);
        out.WriteF32(t.yScale);
        out.WriteS32(static_cast<int32_t>(t.colour));
        out.WriteF32(t.alpha);
        WriteFlag(out, t.visible);
    }
    out.WriteS32(layers.count);
    for (const CRoomLayer* layer = layers.first; layer != nullptr; layer = layer->next)
    {
        RoomLayers_WriteSavedLayer(layer, out);
    }
    // Only the order tells the two lists apart: active instances first, deactivated ones second.
    WriteInstances(out, active);
    WriteInstances(out, deactivated);
    return true;
}

// Fills this room from a record made by Serialise. Old tiles are dropped, but the lists of
// instances are added to without being emptied first. An error returns at once and leaves in the
// room whatever was read before it. With full set, the instances also enter the id map and are
// bound to their layers.
Result<void> CGameRoom::Deserialise(InstanceSaveBuffer& buffer, bool full)
{
    // The layers and instances below read from the buffer directly, between reads made through
    // this reader, so both must advance the same position.
    SavedRecordReader in(buffer);
    caption = in.text();
    width = in.s32();
    height = in.s32();
    speed = in.s32();
    persistent = in.flag();
    backgroundColour = in.u32();
    showBackgroundColour = in.flag();
    creationCodeName = in.text();
    for (CRoomBackground& b : backgrounds)
    {
        b.visible = in.flag();
        b.foreground = in.flag();
        b.index = in.s32();
        b.x = in.f32();
        b.y = in.f32();
        b.tileHorizontally = in.flag();
        b.tileVertically = in.flag();
        b.horizontalSpeed = in.f32();
        b.verticalSpeed = in.f32();
        b.xScale = in.f32();
        b.yScale = in.f32();
        b.blend = static_cast<uint32_t>(in.s32());
        b.alpha = in.f32();
    }
    viewsEnabled = in.flag();
    for (CRoomView& v : views)
    {
        v.visible = in.flag();
        v.viewX = in.f32();
        v.viewY = in.f32();
        v.viewWidth = in.f32();
        v.viewHeight = in.f32();
        for (int32_t* field : {&v.portX, &v.portY, &v.portWidth, &v.portHeight})
        {
            *field = in.s32();
        }
        v.angle = in.f32();
        for (int32_t* field :
             {&v.borderX, &v.borderY, &v.speedX, &v.speedY, &v.object, &v.surfaceId, &v.cameraId})
        {
            *field = in.s32();
        }
    }
    int32_t count = 0;
    // The settings above are read without a check after each one, so a record that ended among
    // them is reported here. The count is also held against the bytes left before memory is
    // reserved: with 100 bytes left, two tiles are refused because they need 112.
    if (!in.count(kSavedTileSize, &count))
    {
        return Damaged("the settings end early or the tile count exceeds the bytes left");
    }
    tiles.clear();
    tiles.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        CRoomTile t;
        t.x = in.f32();
        t.y = in.f32();
        t.backgroundIndex = in.s32();
        for (int32_t* field : {&t.left, &t.top, &t.width, &t.height})
        {
            *field = in.s32();
        }
        t.depth = in.f32();
        t.id = in.s32();
        t.xScale = in.f32();
        t.yScale = in.f32();
        t.colour = static_cast<uint32_t>(in.s32());
        t.alpha = in.f32();
        t.visible = in.flag();
        // Each tile keeps its saved id; the tile-id counter is left as the game header read it.
        tiles.push_back(t);
        lastTileIndex = static_cast<int32_t>(tiles.size()) - 1;
    }
    tileCount = static_cast<int32_t>(tiles.size());
    if (!in.count(kSavedLayerMinSize, &count))
    {
        return Damaged("the tiles end early or the layer count exceeds the bytes left");
    }
    for (int32_t i = 0; i < count; ++i)
    {
        Result<CRoomLayer*> layer = RoomLayers_ReadSavedLayer(this, buffer);
        if (!layer)
        {
            return layer.error();
        }
    }
    // False comes first to match Serialise, which writes the active list before the deactivated
    // one.
    for (const bool deactivatedList : {false, true})
    {
        if (!in.count(kSavedInstanceMinSize, &count))
        {
            return Damaged("the instance count exceeds the bytes left");
        }
        for (int32_t i = 0; i < count; ++i)
        {
            // The unique_ptr owns the instance while its record is read, so a failed read deletes
            // it on return. After release the room's list holds it.
            auto instance = std::make_unique<CInstance>(0.0f, 0.0f, 0, -1, false);
            // Deactivated instances are read with false even in a full load.
            Result<void> read = instance->Deserialise(buffer, full && !deactivatedList);
            if (!read)
            {
                return read;
            }
            CInstance* taken = instance.release();
            Room_PinInstance(taken);
            if (deactivatedList)
            {
                RoomList_Append(deactivated, taken);
                taken->instanceFlags |= kInstanceInDeactivatedList;
            }
            else
            {
                // The place in the active list follows from the depth, so the instance must have
                // been read before this call.
                InsertActiveByDepth(taken);
            }
            // Binding needs the layers, which were read before the instances. Without full, the
            // instances sit only in the room's lists, and Room_RestoreStored can later put the
            // active ones in the id map.
            if (full)
            {
                g_instanceMap.Insert(taken->id, taken);
                RoomLayers_BindInstance(this, taken);
            }
        }
    }
    return {};
}

}  // namespace runner
