/*
 * Decodes a room's layer list from file bytes into layer records. ReadRoomLayerData walks a
 * counted table of offsets and hands each one to readLayer, which reads the common fields, then
 * the effect properties, then a block chosen by the layer type. One ByteReader cursor is passed by
 * reference through these steps, so they must consume the fields in file order. Sizes are checked
 * before fields are dereferenced, and the first failure is returned in place of any layers already
 * read.
 */
#include "Files/Room/RoomLayerData.h"

#include "Platform/ByteReader.h"

#include <string>

namespace runner
{

namespace
{

// Consumes a whole 32-bit value, not a byte, and treats any nonzero value as true, so 2 and -1
// both count as set.
bool flag(ByteReader& in)
{
    return *in.i32() != 0;
}

// Reads ten consecutive 32-bit values with no checks of its own. The caller must first make sure
// that kLayerBackgroundDataSize bytes remain, and that constant has to cover every field read
// here.
LayerBackgroundData readBackgroundData(ByteReader& in)
{
    LayerBackgroundData b;
    b.visible = flag(in);
    b.foreground = flag(in);
    b.spriteIndex = *in.i32();
    b.htiled = flag(in);
    b.vtiled = flag(in);
    b.stretch = flag(in);
    b.colour = *in.u32();
    b.imageIndex = *in.f32();
    b.imageSpeed = *in.f32();
    b.speedType = *in.i32();
    return b;
}

// Sprite and sequence records share one layout; the caller names the fields.
template <typename T>
Result<T> readAssetRecord(const RoomFileReader& reader, uint32_t offset, std::string_view what,
                          int32_t T::*index, float T::*frame)
{
    // This one size check covers all eleven 32-bit reads below, for sequences as well as sprites.
    // If either record type gains a field, the shared layout no longer holds and the two need
    // separate readers.
    auto in = reader.record(offset, kLayerSpriteRecordSize, what);
    if (!in)
    {
        return in.error();
    }
    T r;
    auto name = reader.text(*in->u32(), std::string(what) + " name");
    if (!name)
    {
        return name.error();
    }
    r.name = std::move(*name);
    // The member pointers pick the only two fields whose names differ between the record types.
    // Sprites store spriteIndex here and frameIndex further down; sequences store sequenceIndex
    // and headPosition in the same positions.
    r.*index = *in->i32();
    r.x = *in->i32();
    r.y = *in->i32();
    r.xscale = *in->f32();
    r.yscale = *in->f32();
    r.colour = *in->u32();
    r.animationSpeed = *in->f32();
    r.speedType = *in->i32();
    r.*frame = *in->f32();
    r.rotation = *in->f32();
    return r;
}

// Fills the tiles, sprites and sequences of out from three lists located elsewhere by offset. The
// cursor only supplies those three offsets, and the caller has already checked that they are
// present. On an error out may be partly filled, which is harmless because readLayer then drops
// the record.
Result<void> readAssets(const RoomFileReader& reader, ByteReader& in, const std::string& layer,
                        RoomLayerRecord& out)
{
    const uint32_t tileList = *in.u32();
    const uint32_t spriteList = *in.u32();
    const uint32_t sequenceList = *in.u32();

    const auto tiles = reader.list(tileList, kRoomTileEntrySize, layer + " tile");
    if (!tiles)
    {
        return tiles.error();
    }
    for (const uint32_t at : *tiles)
    {
        // List entries are positions in the whole file, so each tile gets a fresh reader that
        // seeks there, leaving the layer's own cursor untouched.
        ByteReader tile(reader.file());
        tile.seek(at);
        out.tiles.push_back(ReadTileEntry(tile));
    }

    const auto sprites = reader.list(spriteList, kLayerSpriteRecordSize, layer + " sprite");
    if (!sprites)
    {
        return sprites.error();
    }
    for (size_t i = 0; i < sprites->size(); ++i)
    {
        auto sprite = readAssetRecord<LayerSpriteRecord>(
            reader, (*sprites)[i], layer + " sprite " + std::to_string(i),
            &LayerSpriteRecord::spriteIndex, &LayerSpriteRecord::frameIndex);
        if (!sprite)
        {
            return sprite.error();
        }
        out.sprites.push_back(std::move(*sprite));
    }

    const auto sequences = reader.list(sequenceList, kLayerSequenceRecordSize, layer + " sequence");
    if (!sequences)
    {
        return sequences.error();
    }
    for (size_t i = 0; i < sequences->size(); ++i)
    {
        auto sequence = readAssetRecord<LayerSequenceRecord>(
            reader, (*sequences)[i], layer + " sequence " + std::to_string(i),
            &LayerSequenceRecord::sequenceIndex, &LayerSequenceRecord::headPosition);
        if (!sequence)
        {
            return sequence.error();
        }
        out.sequences.push_back(std::move(*sequence));
    }
    return {};
}

Result<void> readTilemap(const RoomFileReader& reader, ByteReader& in, const std::string& layer,
                         RoomLayerRecord& out)
{
    if (in.remaining() < 4)
    {
        return reader.fail(layer + " tilemap runs past the end of the file", in.offset());
    }
    LayerTilemapData map;
    map.tilesetIndex = *in.i32();
    // A negative tileset index ends the block: no width, height or cells are read, yet the layer
    // still gets a tilemap holding that index.
    if (map.tilesetIndex >= 0)
    {
        const auto width = in.i32();
        const auto height = in.i32();
        if (!width || !height)
        {
            return reader.fail(layer + " tilemap runs past the end of the file", in.offset());
        }
        if (*width < 0 || *height < 0)
        {
            return reader.fail(layer + " tilemap has a negative size " + std::to_string(*width) +
                                   " x " + std::to_string(*height),
                               in.offset());
        }
        // Multiplying in 64 bits keeps the product exact. A size of 65536 x 65536 gives 4294967296
        // cells, which would wrap to 0 in 32 bits and pass the fit check. Negative sizes have to
        // be rejected before this, since the unsigned casts would turn them into huge counts.
        const uint64_t cells = uint64_t(uint32_t(*width)) * uint64_t(uint32_t(*height));
        if (!reader.fitsChunk(in, cells, 4))
        {
            return reader.fail(layer + " tilemap of " + std::to_string(*width) + " x " +
                                   std::to_string(*height) + " cells does not fit the chunk",
                               in.offset());
        }
        map.width = *width;
        map.height = *height;
        // Allocation waits until the cell count has been checked against the chunk, so a corrupt
        // size cannot request memory for cells the file does not hold. The same check covers the
        // unchecked reads in the loop.
        map.cells.resize(static_cast<size_t>(cells));
        for (auto& cell : map.cells)
        {
            cell = *in.u32();
        }
    }
    out.tilemap = std::move(map);
    return {};
}

// The index serves only to label errors, as in "layer 3 effect property 0 name". The fixed part is
// twelve 32-bit fields, ending with the effect property count.
Result<RoomLayerRecord> readLayer(const RoomFileReader& reader, uint32_t offset, size_t index)
{
    const std::string layer = "layer " + std::to_string(index);
    auto fixed = reader.record(offset, kLayerRecordFixedSize, layer);
    if (!fixed)
    {
        return fixed.error();
    }
    ByteReader& in = *fixed;
    RoomLayerRecord out;
    auto name = reader.text(*in.u32(), layer + " name");
    if (!name)
    {
        return name.error();
    }
    out.name = std::move(*name);
    out.id = *in.i32();
    out.type = *in.i32();
    out.depth = *in.i32();
    out.x = *in.f32();
    out.y = *in.f32();
    out.hspeed = *in.f32();
    out.vspeed = *in.f32();
    out.visible = flag(in);
    out.effectEnabled = flag(in);
    auto effectType = reader.text(*in.u32(), layer + " effect type");
    if (!effectType)
    {
        return effectType.error();
    }
    out.effectType = std::move(*effectType);
    const int32_t properties = *in.i32();
    // Each property takes three 32-bit values: type, name offset and value offset. Checking the
    // whole count here lets the loop dereference its reads directly.
    if (properties < 0 ||
        !reader.fitsChunk(in, static_cast<uint32_t>(properties), kLayerEffectPropertySize))
    {
        // The cursor has already passed the count, so stepping back 4 bytes reports the position
        // of the bad field itself.
        return reader.fail(layer + " effect property count " + std::to_string(properties) +
                               " does not fit the chunk",
                           in.offset() - 4);
    }
    for (int32_t i = 0; i < properties; ++i)
    {
        const std::string what = layer + " effect property " + std::to_string(i);
        LayerEffectProperty property;
        property.type = *in.i32();
        auto propertyName = reader.text(*in.u32(), what + " name");
        if (!propertyName)
        {
            return propertyName.error();
        }
        property.name = std::move(*propertyName);
        auto value = reader.text(*in.u32(), what + " value");
        if (!value)
        {
            return value.error();
        }
        property.value = std::move(*value);
        out.effectProperties.push_back(std::move(property));
    }

    // The type data starts right after the last effect property, so the loop above must consume
    // every property even if its content is of no interest.
    switch (out.type)
    {
        case kLayerTypeBackground:
            if (in.remaining() < kLayerBackgroundDataSize)
            {
                return reader.fail(layer + " background runs past the end of the file",
                                   in.offset());
            }
            out.background = readBackgroundData(in);
            break;
        case kLayerTypeInstances:
        {
            const auto count = in.i32();
            if (!count)
            {
                return reader.fail(layer + " instances run past the end of the file", in.offset());
            }
            auto ids = reader.int32Array(in, *count, layer + " instance id");
            if (!ids)
            {
                return ids.error();
            }
            out.instanceIds = std::move(*ids);
            break;
        }
        case kLayerTypeAssets:
        {
            if (in.remaining() < kLayerAssetsDataSize)
            {
                return reader.fail(layer + " asset lists run past the end of the file",
                                   in.offset());
            }
            const auto assets = readAssets(reader, in, layer, out);
            if (!assets)
            {
                return assets.error();
            }
            break;
        }
        case kLayerTypeTiles:
        {
            const auto tilemap = readTilemap(reader, in, layer, out);
            if (!tilemap)
            {
                return tilemap.error();
            }
            break;
        }
        default:
            // Effect layers and unknown types carry no type data.
            break;
    }
    return out;
}

}  // namespace

// Reads twelve consecutive 32-bit fields and leaves the cursor just past them. Nothing is checked
// here, so callers must ensure that the full entry is available.
RoomTileEntry ReadTileEntry(ByteReader& in)
{
    RoomTileEntry t;
    t.x = *in.i32();
    t.y = *in.i32();
    t.backgroundIndex = *in.i32();
    t.left = *in.i32();
    t.top = *in.i32();
    t.width = *in.i32();
    t.height = *in.i32();
    t.depth = *in.i32();
    t.id = *in.i32();
    t.xScale = *in.f32();
    t.yScale = *in.f32();
    t.colour = *in.u32();
    return t;
}

Result<std::vector<RoomLayerRecord>> ReadRoomLayerData(const RoomFileReader& reader,
                                                       uint32_t offset, RecordClaims& claims)
{
    std::vector<RoomLayerRecord> layers;
    // An offset of zero means the room has no layer data, which is a success with an empty list,
    // not an error.
    if (offset == 0)
    {
        return layers;
    }
    auto head = reader.record(offset, 4, "layer data");
    if (!head)
    {
        return head.error();
    }
    const int32_t count = *head->i32();
    // Each table entry is a 4-byte offset, so this check also covers the offset read on every pass
    // of the loop.
    if (count < 0 || !reader.fitsChunk(*head, static_cast<uint32_t>(count), 4))
    {
        return reader.fail("layer count " + std::to_string(count) + " does not fit the chunk",
                           offset);
    }
    // Grown as layers are read, not reserved by the count: a layer record read is many times
    // the size of its offset.
    for (int32_t i = 0; i < count; ++i)
    {
        const uint32_t at = *head->u32();
        // The offset is claimed before the layer is parsed, so a table that names an already
        // claimed record fails at once instead of decoding the same bytes again. The claims object
        // belongs to the caller and keeps its state after this call.
        if (!claims.Claim(at))
        {
            const Error shared = SharedRecordError("layer", static_cast<uint64_t>(i), at);
            return reader.fail(shared.message, at);
        }
        auto layer = readLayer(reader, at, static_cast<size_t>(i));
        if (!layer)
        {
            return layer.error();
        }
        layers.push_back(std::move(*layer));
    }
    return layers;
}

}  // namespace runner
