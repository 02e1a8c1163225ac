/*
 * Writes sprite entries in the classic or extended form, along with their packed collision masks.
 * The chunk goes out in three passes: the offset list, the entries, then the nine-slice and
 * sequence blocks. While writing an entry, writeEntry creates labels for the blocks it refers to
 * and hands them back through Blocks, and the last pass binds exactly those. The newFormat flag
 * must match the game header, because it decides which words are present.
 */
#include "wadgen/ChunkSprt.h"

namespace wadgen
{

Bytes packMasks(int32_t width, int32_t height, const std::vector<std::vector<uint8_t>>& masks)
{
    Bytes out;
    if (width <= 0 || height <= 0)
    {
        return out;
    }
    // Rounds up to whole bytes, so a width of 10 takes 2 bytes per row: pixel 8 sets 0x80 and
    // pixel 9 sets 0x40 of the second byte.
    const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
    for (const auto& mask : masks)
    {
        for (int32_t y = 0; y < height; ++y)
        {
            for (size_t b = 0; b < rowBytes; ++b)
            {
                uint8_t bits = 0;
                for (int k = 0; k < 8; ++k)
                {
                    const size_t x = b * 8 + static_cast<size_t>(k);
                    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + x;
                    // Without the check against width, the padding bits would pick up pixels of
                    // the next row. A mask shorter than width x height reads as clear beyond its
                    // end.
                    if (x < static_cast<size_t>(width) && at < mask.size() && mask[at] != 0)
                    {
                        bits |= static_cast<uint8_t>(0x80 >> k);
                    }
                }
                out.push_back(static_cast<std::byte>(bits));
            }
        }
    }
    return out;
}

namespace
{

// Labels of the blocks that one entry refers to. An id still at UINT32_MAX after writeEntry means
// that the entry made no such reference, so no block is written.
struct Blocks
{
    Label nineSlice;
    Label sequence;
};

// countWord: the frame count comes first. Without it and with framesKnown false (an extended
// entry of an old-format game) the entry has no frames and none are written.
void writeBitmapPayload(ChunkWriter& w, const SpriteData& s, bool countWord, bool framesKnown)
{
    if (countWord)
    {
        w.u32(static_cast<uint32_t>(s.frames.size()));
    }
    for (const auto& frame : s.frames)
    {
        if (!countWord && !framesKnown)
        {
            break;
        }
        if (frame)
        {
            w.recordRef(*frame);
        }
        else
        {
            w.nullRef();
        }
    }
    w.i32(static_cast<int32_t>(s.masks.size()));
    w.bytes(packMasks(s.width, s.height, s.masks));
}

void writeEntry(ChunkWriter& w, const SpriteData& s, bool newFormat, Blocks& blocks)
{
    w.stringRef(s.name);
    for (int32_t v : {s.width, s.height, s.bboxLeft, s.bboxRight, s.bboxBottom, s.bboxTop})
    {
        w.i32(v);
    }
    w.u32(s.transparent ? 1 : 0);
    w.u32(s.smooth ? 1 : 0);
    w.u32(s.preload ? 1 : 0);
    for (int32_t v : {s.bboxMode, s.collisionKind, s.originX, s.originY})
    {
        w.i32(v);
    }
    if (s.extendedVersion == 0)
    {
        // A classic count of 0 is followed by the real count in new-format games.
        const bool inPayload = newFormat && (s.countInPayload || s.frames.empty());
        // In the new format, 3 frames give 3 and then the offsets, or 0, 3 and the offsets with
        // countInPayload; no frames give 0 twice. The old format writes no second count.
        w.i32(inPayload ? 0 : static_cast<int32_t>(s.frames.size()));
        writeBitmapPayload(w, s, inPayload, true);
        return;
    }
    w.i32(-1);
    w.i32(s.extendedVersion);
    w.i32(s.kind);
    // An old-format entry has no place for these fields, so its sequence and nineSlice are left
    // out and both labels stay unset.
    if (newFormat)
    {
        w.f32(s.playbackSpeed);
        w.i32(s.playbackSpeedType);
        if (s.extendedVersion >= 2)
        {
            if (s.sequence)
            {
                blocks.sequence = w.file().newLabel();
                w.recordRef(blocks.sequence);
            }
            else
            {
                w.nullRef();
            }
        }
        if (s.extendedVersion >= 3)
        {
            if (s.nineSlice)
            {
                blocks.nineSlice = w.file().newLabel();
                w.recordRef(blocks.nineSlice);
            }
            else
            {
                w.nullRef();
            }
        }
    }
    if (s.kind == 1)
    {
        w.u32(s.vectorVersion);
        // Below version 8 vectorFills is ignored, and the shape data directly follows the version
        // word.
        if (s.vectorVersion >= 8)
        {
            w.u32(static_cast<uint32_t>(s.vectorFills.size()));
            for (const Label& fill : s.vectorFills)
            {
                w.recordRef(fill);
            }
        }
        if (s.vectorShapes)
        {
            s.vectorShapes(w);
        }
    }
    else if (s.kind == 2)
    {
        if (s.skeletonPayload)
        {
            s.skeletonPayload(w);
        }
    }
    else
    {
        // Kinds other than 1 and 2 all take the bitmap payload. In the old format that leaves just
        // the masks, whatever frames holds.
        writeBitmapPayload(w, s, newFormat, false);
    }
}

}  // namespace

void writeSpriteChunk(ChunkWriter& w, const std::vector<std::optional<SpriteData>>& sprites,
                      bool newFormat)
{
    w.u32(static_cast<uint32_t>(sprites.size()));
    std::vector<Label> labels;
    for (const auto& sprite : sprites)
    {
        if (sprite)
        {
            labels.push_back(w.file().newLabel());
            w.recordRef(labels.back());
        }
        else
        {
            w.nullRef();
        }
    }
    // Holds pointers into sprites, which stays unchanged for the whole call, and a copy of the
    // labels that writeEntry filled in.
    std::vector<std::pair<const SpriteData*, Blocks>> written;
    size_t next = 0;
    for (const auto& sprite : sprites)
    {
        if (!sprite)
        {
            continue;
        }
        w.bind(labels[next++]);
        Blocks blocks;
        writeEntry(w, *sprite, newFormat, blocks);
        written.emplace_back(&*sprite, blocks);
    }
    for (const auto& [sprite, blocks] : written)
    {
        if (blocks.nineSlice.id != UINT32_MAX)
        {
            // The label was created only because nineSlice has a value, so the dereference holds.
            const NineSliceBlock& n = *sprite->nineSlice;
            w.bind(blocks.nineSlice);
            for (int32_t v : {n.left, n.top, n.right, n.bottom, n.enabled ? 1 : 0})
            {
                w.i32(v);
            }
            for (int32_t mode : n.tileModes)
            {
                w.i32(mode);
            }
        }
        if (blocks.sequence.id != UINT32_MAX)
        {
            w.bind(blocks.sequence);
            w.u32(0);
            sprite->sequence(w);
        }
    }
}

void addSpriteChunk(DataFile& file, const std::vector<std::optional<SpriteData>>& sprites,
                    bool newFormat)
{
    file.addChunk("SPRT", [&](ChunkWriter& w) { writeSpriteChunk(w, sprites, newFormat); });
}

}  // namespace wadgen
