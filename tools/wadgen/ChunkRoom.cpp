/*
 * Writes the room chunk: a table with one offset per slot, then each filled room as a fixed-size
 * entry followed by the lists it points to. An offset inside the chunk is not known when its field
 * is written, so it goes through a label, recorded first and bound when the writer reaches the
 * target. writeList does this for lists of items, and nests when an assets layer holds lists of
 * its own. The format version decides whether physics values are kept, while each room's format
 * level decides whether layers and sequences are written.
 */
#include "wadgen/ChunkRoom.h"

namespace wadgen
{

namespace
{

// Below this version the physics fields are still written, as zeros, so the entry keeps its size.
constexpr unsigned kPhysicsFormatVersion = 6;

void flag(ChunkWriter& w, bool value)
{
    w.i32(value ? 1 : 0);
}

// A list at `at`: the count, one reference per item, then the items in order.
template <typename T, typename Fn>
void writeList(ChunkWriter& w, Label at, const std::vector<T>& items, Fn writeItem)
{
    // Binding before the count makes the caller's reference point to the count itself.
    w.bind(at);
    w.u32(static_cast<uint32_t>(items.size()));
    std::vector<Label> labels;
    for (size_t i = 0; i < items.size(); ++i)
    {
        labels.push_back(w.file().newLabel());
        w.recordRef(labels.back());
    }
    // Items may differ in length, as layers do, so each label is bound just before its own item.
    // An empty list ends after its count of 0.
    for (size_t i = 0; i < items.size(); ++i)
    {
        w.bind(labels[i]);
        writeItem(w, items[i]);
    }
}

void writeBackground(ChunkWriter& w, const RoomBackground& b)
{
    flag(w, b.visible);
    flag(w, b.foreground);
    w.i32(b.index);
    w.i32(b.x);
    w.i32(b.y);
    flag(w, b.tileHorizontally);
    flag(w, b.tileVertically);
    w.i32(b.horizontalSpeed);
    w.i32(b.verticalSpeed);
    flag(w, b.stretch);
}

void writeView(ChunkWriter& w, const RoomView& v)
{
    flag(w, v.visible);
    // The order of this list is the order in the file, so moving a name here moves a field of the
    // record.
    for (const int32_t value :
         {v.viewX, v.viewY, v.viewWidth, v.viewHeight, v.portX, v.portY, v.portWidth, v.portHeight,
          v.borderX, v.borderY, v.speedX, v.speedY, v.object})
    {
        w.i32(value);
    }
}

void writeInstance(ChunkWriter& w, const RoomInstance& e)
{
    w.i32(e.x);
    w.i32(e.y);
    w.i32(e.objectIndex);
    w.i32(e.id);
    w.i32(e.creationCode);
    w.f32(e.xScale);
    w.f32(e.yScale);
    w.f32(e.imageSpeed);
    w.i32(e.imageIndex);
    w.u32(e.colour);
    w.f32(e.rotation);
    w.i32(e.preCreationCode);
}

// Serves both the room's own tile list and the tiles of assets layers, so a change here alters
// both. Nine integers, two scales and a colour make 48 bytes.
void writeTile(ChunkWriter& w, const RoomTile& t)
{
    for (const int32_t value :
         {t.x, t.y, t.backgroundIndex, t.left, t.top, t.width, t.height, t.depth, t.id})
    {
        w.i32(value);
    }
    w.f32(t.xScale);
    w.f32(t.yScale);
    w.u32(t.colour);
}

// Sprites and sequences share this record of eleven words, 44 bytes.
void writeAsset(ChunkWriter& w, const RoomLayerAsset& a)
{
    w.stringRefOrNull(a.name);
    w.i32(a.index);
    w.i32(a.x);
    w.i32(a.y);
    w.f32(a.xscale);
    w.f32(a.yscale);
    w.u32(a.colour);
    w.f32(a.animationSpeed);
    w.i32(a.speedType);
    w.f32(a.frame);
    w.f32(a.rotation);
}

// A reference to a list written later, or 0 when the list is empty.
template <typename T>
std::optional<Label> refUnlessEmpty(ChunkWriter& w, const std::vector<T>& items)
{
    // An empty list gets no label, and the empty result tells the caller to skip writing it.
    if (items.empty())
    {
        w.nullRef();
        return std::nullopt;
    }
    const Label at = w.file().newLabel();
    w.recordRef(at);
    return at;
}

// Writes twelve words, three more per effect property, then data that depends on the type. With
// two properties the type data starts 48 + 24 = 72 bytes into the record.
void writeLayer(ChunkWriter& w, const RoomLayer& layer)
{
    w.stringRefOrNull(layer.name);
    w.i32(layer.id);
    w.i32(layer.type);
    w.i32(layer.depth);
    w.f32(layer.x);
    w.f32(layer.y);
    w.f32(layer.hspeed);
    w.f32(layer.vspeed);
    flag(w, layer.visible);
    flag(w, layer.effectEnabled);
    w.stringRefOrNull(layer.effectType);
    w.i32(static_cast<int32_t>(layer.effectProperties.size()));
    for (const auto& property : layer.effectProperties)
    {
        w.i32(property.type);
        w.stringRefOrNull(property.name);
        w.stringRefOrNull(property.value);
    }
    switch (layer.type)
    {
        case kRoomLayerBackground:
        {
            const RoomLayerBackground& b = layer.background;
            flag(w, b.visible);
            flag(w, b.foreground);
            w.i32(b.spriteIndex);
            flag(w, b.htiled);
            flag(w, b.vtiled);
            flag(w, b.stretch);
            w.u32(b.colour);
            w.f32(b.imageIndex);
            w.f32(b.imageSpeed);
            w.i32(b.speedType);
            break;
        }
        case kRoomLayerInstances:
            w.i32(static_cast<int32_t>(layer.instanceIds.size()));
            for (const int32_t id : layer.instanceIds)
            {
                w.i32(id);
            }
            break;
        case kRoomLayerAssets:
        {
            // All three references come before the first list, because a list is appended at the
            // current end and would otherwise push the later references out of their fixed places.
            const auto tiles = refUnlessEmpty(w, layer.tiles);
            const auto sprites = refUnlessEmpty(w, layer.sprites);
            const auto sequences = refUnlessEmpty(w, layer.sequences);
            if (tiles)
            {
                writeList(w, *tiles, layer.tiles, writeTile);
            }
            if (sprites)
            {
                writeList(w, *sprites, layer.sprites, writeAsset);
            }
            if (sequences)
            {
                writeList(w, *sequences, layer.sequences, writeAsset);
            }
            break;
        }
        case kRoomLayerTiles:
            w.i32(layer.tilemap.tilesetIndex);
            if (layer.tilemap.tilesetIndex >= 0)
            {
                w.i32(layer.tilemap.width);
                w.i32(layer.tilemap.height);
                // No cell count is stored apart from width and height, so cells must hold exactly
                // their product: 20 x 15 needs 300 words.
                for (const uint32_t cell : layer.tilemap.cells)
                {
                    w.u32(cell);
                }
            }
            break;
        // Other types, kRoomLayerEffect included, have no data after the effect properties.
        default:
            break;
    }
}

void writeRoom(ChunkWriter& w, const Room& room, unsigned formatVersion)
{
    DataFile& file = w.file();
    // All six labels are made for every room, but those for layers and sequences stay unreferenced
    // and unbound when the format level is too low.
    const Label backgrounds = file.newLabel();
    const Label views = file.newLabel();
    const Label instances = file.newLabel();
    const Label tiles = file.newLabel();
    const Label layers = file.newLabel();
    const Label sequences = file.newLabel();
    const bool physics = formatVersion >= kPhysicsFormatVersion;

    w.stringRefOrNull(room.name);
    w.stringRefOrNull(room.caption);
    w.i32(room.width);
    w.i32(room.height);
    w.i32(room.speed);
    flag(w, room.persistent);
    w.u32(room.backgroundColour);
    flag(w, room.showBackgroundColour);
    w.i32(room.creationCode);
    // Bit 2 is inverted: it is set when the display buffer is not cleared. Views enabled with
    // clearDisplayBuffer false gives 0x1 | 0x4 = 5. This half word and the format level after it
    // fill one four-byte slot.
    w.u16(static_cast<uint16_t>((room.viewsEnabled ? 0x1 : 0) |
                                (room.clearWithWindowColour ? 0x2 : 0) |
                                (room.clearDisplayBuffer ? 0 : 0x4)));
    w.i16(room.formatLevel);
    w.recordRef(backgrounds);
    w.recordRef(views);
    w.recordRef(instances);
    w.recordRef(tiles);
    flag(w, physics && room.physicsWorld);
    w.zeros(16);
    w.f32(physics ? room.gravityX : 0.0f);
    w.f32(physics ? room.gravityY : 0.0f);
    w.f32(physics ? room.pixelsToMetres : 0.0f);
    // These tests must match the ones below that write the lists, or a recorded label would never
    // be bound. Level 2 gives a layers offset and a 0, level 3 gives both offsets.
    if (room.formatLevel >= 2)
    {
        w.recordRef(layers);
    }
    else
    {
        w.nullRef();
    }
    if (room.formatLevel >= 3)
    {
        w.recordRef(sequences);
    }
    else
    {
        w.nullRef();
    }

    // These four lists are written even when empty, since their offsets were recorded without a
    // condition.
    writeList(w, backgrounds, room.backgrounds, writeBackground);
    writeList(w, views, room.views, writeView);
    writeList(w, instances, room.instances, writeInstance);
    writeList(w, tiles, room.tiles, writeTile);
    if (room.formatLevel >= 2)
    {
        writeList(w, layers, room.layers, writeLayer);
    }
    if (room.formatLevel >= 3)
    {
        // The indices follow the count directly, so writeList, which puts an offset table there,
        // does not fit.
        w.bind(sequences);
        w.u32(static_cast<uint32_t>(room.sequences.size()));
        for (const int32_t sequence : room.sequences)
        {
            w.i32(sequence);
        }
    }
}

}  // namespace

void writeRoomChunk(ChunkWriter& w, const std::vector<std::optional<Room>>& rooms,
                    unsigned formatVersion)
{
    w.u32(static_cast<uint32_t>(rooms.size()));
    // Keeps one element per slot, empty for an empty room, so one index serves both rooms and
    // entries in the second pass.
    std::vector<std::optional<Label>> entries;
    for (const auto& room : rooms)
    {
        if (room)
        {
            entries.push_back(w.file().newLabel());
            w.recordRef(*entries.back());
        }
        else
        {
            entries.emplace_back();
            w.nullRef();
        }
    }
    for (size_t i = 0; i < rooms.size(); ++i)
    {
        if (rooms[i])
        {
            w.bind(*entries[i]);
            writeRoom(w, *rooms[i], formatVersion);
        }
    }
}

void addRoomChunk(DataFile& file, const std::vector<std::optional<Room>>& rooms,
                  unsigned formatVersion)
{
    file.addChunk("ROOM", [&](ChunkWriter& w) { writeRoomChunk(w, rooms, formatVersion); });
}

}  // namespace wadgen
