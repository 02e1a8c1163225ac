// The sprite record: its defaults and life cycle, its SPRT entry, its frame textures and entries.
#include "Files/Sprite/Sprite_Class.h"

#include "Files/Code/GCObjectContainer.h"

#include "Files/Code/LoadBinder.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Sprite/SkeletonRig.h"
#include "Files/Sprite/SpriteSequenceHooks.h"
#include "Platform/ByteReader.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace runner
{

namespace
{

// Fifteen 32-bit words, from the name offset to the frame count word: 15 x 4 = 60 bytes.
// LoadFromChunk checks them in one go, so this must grow with any word added to that run of reads.
constexpr size_t kEntryFixedSize = 60;
constexpr size_t kNineSliceBlockSize = 40;

// The last skeleton error text; the broken-skeleton banner replaces it with its own message.
std::string g_skeletonError;

std::string Where(uint32_t offset)
{
    return " (entry at offset " + std::to_string(offset) + ")";
}

// A line of 77 '!' and a line break.
const std::string& BannerLine()
{
    static const std::string line = std::string(77, '!') + "\n";
    return line;
}

}  // namespace

// Brings a into [0, b). fmod keeps the sign of a, so b is added and the remainder taken again: a =
// -1, b = 4 gives -1, then 3, then 3. A b of zero or less returns a unchanged, as fmod by zero
// gives NaN.
float WrapFloat(float a, float b)
{
    if (b <= 0)
    {
        return a;
    }
    return std::fmod(std::fmod(a, b) + b, b);
}

// The integer counterpart of WrapFloat: frame -1 of 4 becomes 3, frame 5 becomes 1. It does not
// test count, which must be above zero; GetTexture returns early for a sprite without frames for
// that reason.
int32_t Sprite_WrapFrame(int32_t frame, int32_t count)
{
    const int32_t f = frame % count;
    return f < 0 ? f + count : f;
}

// Empty until a skeleton turns out broken. The text then stays, even after good skeletons load,
// until the next broken one replaces it; the caller holds a reference, so it sees that change.
const std::string& Sprite_SkeletonErrorText()
{
    return g_skeletonError;
}

CSprite::~CSprite()
{
    Clear();
}

// ---------------------------------------------------------------------------------------------
// Life cycle
// ---------------------------------------------------------------------------------------------

void CSprite::Clear()
{
    // Returns the sprite to its defaults. LoadFromChunk relies on this at its start, for instance
    // on kind being bitmap and both counts being zero, and again after a failure, so a field that
    // the load fills conditionally needs its default set here.
    FreeVectorData();
    vectorData = {};
    vectorFillEntries.clear();
    vectorVersion = 0;
    vectorFromDataFile = false;
    skeletonPayload = {};
    skeleton.reset();
    sequenceOffset = 0;
    // The sequence is in no table and lives by its pin, so it must be released before the pointer
    // is dropped. The null afterwards keeps a second Clear, such as the destructor's, from
    // releasing it twice.
    if (embeddedSequence != nullptr)
    {
        SERVICE_CALL(g_spriteSequenceHooks, release, embeddedSequence);
        embeddedSequence = nullptr;
    }
    // Owned entries stay registered with the texture pages for the rest of the run, so a handle
    // given out to game logic never names freed memory.
    frameEntries_.clear();
    entryOffsets_.clear();
    entriesOwned = false;
    ownedEntryCount = 0;
    frameBitmaps.clear();
    SetNineSlice(nullptr);
    // The ids must be freed while the list still holds them; clearing the list first would lose
    // the textures.
    FreeTextures();
    textures.clear();
    FreeMasks();
    packedMasks = {};
    packedMaskCount = 0;
    masksPerFrame = true;

    bboxLeft = bboxTop = bboxRight = bboxBottom = 0;
    width = height = 1;
    originX = originY = 0;
    boundingRadius = 0;
    transparent = true;
    smooth = false;
    preload = true;
    bboxMode = kBBoxAutomatic;
    precise = true;
    rotatedRectangle = false;
    frameCount = 0;
    name = nullptr;
    index = 0;
    kind = kSpriteKindBitmap;
}

void CSprite::FreeMasks()
{
    if (masksOwned)
    {
        masks.clear();
    }
    masks.clear();
    masksOwned = false;
}

// An id of -1 marks a frame without a texture. Each freed slot is set to it, so calling this again
// frees nothing twice, and the list keeps its length.
void CSprite::FreeTextures()
{
    for (int& id : textures)
    {
        if (id >= 0)
        {
            GR_Texture_Free(id);
            id = -1;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The SPRT entry
// ---------------------------------------------------------------------------------------------

Result<void> CSprite::LoadFromChunk(std::span<const std::byte> file, uint32_t entryOffset,
                                    bool newFormat, LoadLog& log)
{
    Clear();
    // Two readers share the bytes: whole resolves absolute file offsets, while in walks the entry
    // word by word and must not be moved by those lookups.
    const ByteReader whole(file);
    ByteReader in(file);
    // Once this passes, the fixed words below can be read without testing each one. Words after
    // them vary with the entry and are tested one at a time.
    if (!whole.slice(entryOffset, kEntryFixedSize) || !in.seek(entryOffset))
    {
        return Error{"entry lies outside the file" + Where(entryOffset), entryOffset};
    }
    const uint32_t nameOffset = *in.u32();
    const auto entryName = whole.cstringAt(nameOffset);
    if (nameOffset == 0 || !entryName)
    {
        return Error{"name lies outside the file" + Where(entryOffset), entryOffset};
    }
    width = *in.i32();
    height = *in.i32();
    // The box words are left, right, bottom, top.
    bboxLeft = static_cast<float>(*in.i32());
    bboxRight = static_cast<float>(*in.i32());
    bboxBottom = static_cast<float>(*in.i32());
    bboxTop = static_cast<float>(*in.i32());
    transparent = *in.u32() != 0;
    smooth = *in.u32() != 0;
    preload = *in.u32() != 0;
    bboxMode = *in.i32();
    // One word sets both flags, at most one of them true; any other kind leaves both false.
    const int32_t collisionKind = *in.i32();
    precise = collisionKind == kCollisionKindPrecise;
    rotatedRectangle = collisionKind == kCollisionKindRotatedRectangle;
    originX = *in.i32();
    originY = *in.i32();
    // Three cases: -1 announces an extended entry with a version and a kind, any other negative
    // value is damage, and zero or more is the frame count of a plain entry, whose kind stays
    // bitmap.
    const int32_t countWord = *in.i32();

    // Failures from here on go through this, so no half-read sprite is left behind. The message is
    // built before Clear runs, so it may still quote fields that Clear resets.
    auto damaged = [&](const std::string& what) {
        Clear();
        return Error{what + Where(entryOffset), entryOffset};
    };

    uint32_t nineSliceOffset = 0;
    if (countWord == -1)
    {
        const auto version = in.i32();
        const auto entryKind = in.i32();
        if (!version || !entryKind)
        {
            return damaged("extended entry cut short");
        }
        if (*version < 1 || *version > 3)
        {
            return damaged("unknown entry version " + std::to_string(*version));
        }
        if (*entryKind < kSpriteKindBitmap || *entryKind > kSpriteKindSkeleton)
        {
            return damaged("unknown sprite kind " + std::to_string(*entryKind));
        }
        kind = *entryKind;
        if (newFormat)
        {
            const auto speed = in.f32();
            const auto speedType = in.i32();
            // Version 2 adds the sequence offset and version 3 the nine-slice offset. An older
            // version supplies a present 0 in their place, so the test below fails just for words
            // that are really cut short, and 0 later means no block.
            const auto sequence = *version >= 2 ? in.u32() : std::optional<uint32_t>{0};
            const auto nine = *version >= 3 ? in.u32() : std::optional<uint32_t>{0};
            if (!speed || !speedType || !sequence || !nine)
            {
                return damaged("extended entry cut short");
            }
            playbackSpeed = *speed;
            playbackSpeedType = *speedType;
            sequenceOffset = *sequence;
            nineSliceOffset = *nine;
        }
        frameCount = 0;
    }
    else if (countWord < 0)
    {
        return damaged("bad frame count " + std::to_string(countWord));
    }
    else
    {
        frameCount = countWord;
    }

    if (kind == kSpriteKindBitmap)
    {
        uint32_t count = static_cast<uint32_t>(frameCount);
        // An extended bitmap entry has its count here, after the header words, with frameCount
        // still 0. A plain new-format entry whose count word is 0 takes the same path.
        if (newFormat && frameCount == 0)
        {
            const auto word = in.u32();
            if (!word)
            {
                return damaged("frame count cut short");
            }
            count = *word;
        }
        // Checked before the resize, so a damaged count cannot ask for a huge allocation. The
        // first test also keeps the cast to int32_t from overflowing.
        if (count > INT32_MAX || !in.fits(count, 4))
        {
            return damaged("frame count " + std::to_string(count) + " runs past the file");
        }
        frameCount = static_cast<int32_t>(count);
        entryOffsets_.resize(count);
        frameEntries_.assign(count, nullptr);
        for (uint32_t i = 0; i < count; ++i)
        {
            entryOffsets_[i] = *in.u32();
            // Offset 0 is accepted as a frame without a page entry. The others are only
            // range-checked here; GetFrameEntry looks the entry up on first use.
            if (entryOffsets_[i] != 0 && !whole.slice(entryOffsets_[i], kTexturePageEntrySize))
            {
                return damaged("frame " + std::to_string(i) + " page entry at offset " +
                               std::to_string(entryOffsets_[i]) + " lies outside the file");
            }
        }
        const auto maskCount = in.i32();
        if (!maskCount)
        {
            return damaged("mask count cut short");
        }
        if (*maskCount > 0)
        {
            // Must come before the size sum, where a negative width or height cast to unsigned
            // would become enormous. A mask count of zero or less skips the whole block.
            if (width <= 0 || height <= 0)
            {
                return damaged("masks of a sprite without pixels");
            }
            // One bit per pixel with each row padded to whole bytes: a 33 x 10 mask takes (33 + 7)
            // / 8 = 5 bytes a row, 50 in all.
            const uint64_t maskBytes = uint64_t(height) * ((uint64_t(width) + 7) / 8);
            if (!in.fits(uint64_t(*maskCount), maskBytes))
            {
                return damaged("masks run past the file");
            }
            packedMaskCount = *maskCount;
            // True when there is one mask for each frame; 5 frames with 1 mask give false.
            masksPerFrame = packedMaskCount == frameCount;
            packedMasks = *in.bytes(size_t(maskBytes) * size_t(packedMaskCount));
        }
        ComputeBoundingRadius();
    }
    else if (kind == kSpriteKindVector)
    {
        const auto version = in.u32();
        if (!version)
        {
            return damaged("vector payload cut short");
        }
        vectorVersion = *version;
        // From version 8 a counted list of page entry offsets stands before the shapes. Zero
        // offsets are kept too, so positions in the list match the file.
        if (vectorVersion >= 8)
        {
            const auto count = in.u32();
            if (!count || !in.fits(*count, 4))
            {
                return damaged("vector page entries run past the file");
            }
            for (uint32_t i = 0; i < *count; ++i)
            {
                const uint32_t offset = *in.u32();
                if (offset != 0 && !whole.slice(offset, kTexturePageEntrySize))
                {
                    return damaged("vector page entry at offset " + std::to_string(offset) +
                                   " lies outside the file");
                }
                vectorFillEntries.push_back(offset);
            }
        }
        vectorFromDataFile = true;
        // The shape reader bounds its own reads by the rest of the file.
        vectorData = in.data().subspan(in.offset());
        if (Result<void> read = ReadVectorData(vectorData, originX, originY); !read)
        {
            return damaged("vector shapes: " + read.error().message);
        }
    }
    else
    {
        // The payload has no length here, so it runs to the end of the file. It is a view, not a
        // copy: the file's bytes must stay in place while it is used.
        skeletonPayload = in.data().subspan(in.offset());
        frameCount = kSkeletonFrameCount;
        SkeletonRigRead read;
        if (SERVICE_FILLED(g_spriteSkeletonHooks, fromPayload))
        {
            read = g_spriteSkeletonHooks.fromPayload(skeletonPayload);
            skeleton = std::move(read.rig);
        }
        if (skeleton != nullptr && !read.valid)
        {
            // The sprite stays a skeleton sprite without a usable rig.
            g_skeletonError =
                "Spine Error Detected: " + std::string(*entryName) + " - " + read.error + "\n";
            log.Debug(BannerLine());
            log.Debug(BannerLine());
            log.Debug(g_skeletonError);
            log.Debug(BannerLine());
            log.Debug(BannerLine());
        }
        else if (!read.ignored.empty())
        {
            log.Debug("Skeleton sprite " + std::string(*entryName) +
                      ": not built and ignored: " + read.ignored + "\n");
        }
    }

    // Only the new format sets the sequence and nine-slice offsets, so an older entry is complete
    // here.
    if (!newFormat)
    {
        return {};
    }
    if (sequenceOffset != 0)
    {
        if (!whole.slice(sequenceOffset, 4))
        {
            return damaged("sequence block at offset " + std::to_string(sequenceOffset) +
                           " lies outside the file");
        }
    }
    // Without the sequence code (sprites alone) the block is left unread.
    if (sequenceOffset != 0 && SERVICE_FILLED(g_spriteSequenceHooks, readEmbedded))
    {
        // The block's first word is not part of the sequence.
        Result<EmbeddedSequenceRead> read =
            g_spriteSequenceHooks.readEmbedded(file, sequenceOffset + 4);
        if (!read)
        {
            return damaged("sequence block: " + read.error().message);
        }
        // The sequence's origin replaces the one in the entry, with its fraction cut off: 7.9
        // becomes 7.
        originX = static_cast<int32_t>(read->originX);
        originY = static_cast<int32_t>(read->originY);
        // Stored before the nine-slice block is checked, so if that block is bad, the Clear in
        // damaged releases the sequence.
        embeddedSequence = read->sequence;
    }
    if (nineSliceOffset != 0)
    {
        const auto block = whole.slice(nineSliceOffset, kNineSliceBlockSize);
        if (!block)
        {
            return damaged("nine-slice block at offset " + std::to_string(nineSliceOffset) +
                           " lies outside the file");
        }
        ReadNineSlice(*block);
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------------------------

TexturePageEntry* CSprite::GetFrameEntry(int32_t frame) const
{
    if (frame < 0 || static_cast<size_t>(frame) >= frameEntries_.size())
    {
        return nullptr;
    }
    // A reference to the slot, so a lookup is remembered for later calls. One that finds nothing
    // leaves null and is tried again next time. Owned entries are never looked up, as they have no
    // file offset.
    TexturePageEntry*& entry = frameEntries_[frame];
    if (entry == nullptr && !entriesOwned && static_cast<size_t>(frame) < entryOffsets_.size() &&
        entryOffsets_[frame] != 0)
    {
        entry = TexturePage_FindByOffset(entryOffsets_[frame]);
    }
    return entry;
}

// Fills either the entry or the id, never both. Subimages wrap, so -1 of 4 frames gives frame 3; a
// vector sprite or one without frames gets the default result.
SpriteFrameTexture CSprite::GetTexture(int32_t subimage) const
{
    SpriteFrameTexture out;
    if (kind == kSpriteKindVector || frameCount <= 0)
    {
        return out;
    }
    const int32_t frame = Sprite_WrapFrame(subimage, frameCount);
    if (HasFrameEntries())
    {
        out.entry = GetFrameEntry(frame);
    }
    else if (static_cast<size_t>(frame) < textures.size())
    {
        out.id = textures[frame];
    }
    return out;
}

void CSprite::CreateTextures()
{
    FreeTextures();
    if (HasFrameEntries() && !entriesOwned)
    {
        return;
    }
    // Every frame starts at -1, so one without a bitmap keeps it: 4 frames with 3 bitmaps leave
    // textures[3] at -1.
    textures.assign(static_cast<size_t>(std::max(frameCount, 0)), -1);
    for (size_t i = 0; i < frameBitmaps.size() && i < textures.size(); ++i)
    {
        const CBitmap32& bitmap = frameBitmaps[i];
        textures[i] = GR_Texture_CreateFromPixels(bitmap.width, bitmap.height, bitmap.pixels);
        if (preload && textures[i] >= 0)
        {
            GR_Texture_Prefetch(textures[i]);
        }
    }
}

// Run this after CreateTextures, whose ids it copies into the entries; a frame without a texture
// gets -1. Sizes and ids are narrowed to 16 bits, so the range that survives ends at 32767.
// Entries that came from the data file are left alone.
void CSprite::BuildFrameEntries()
{
    if (HasFrameEntries() && !entriesOwned)
    {
        return;
    }
    frameEntries_.clear();
    entryOffsets_.clear();
    for (size_t i = 0; i < frameBitmaps.size(); ++i)
    {
        const CBitmap32& bitmap = frameBitmaps[i];
        TexturePageEntry e{};
        e.sourceWidth = e.targetWidth = e.originalWidth = static_cast<int16_t>(bitmap.width);
        e.sourceHeight = e.targetHeight = e.originalHeight = static_cast<int16_t>(bitmap.height);
        e.texture = static_cast<int16_t>(i < textures.size() ? textures[i] : -1);
        frameEntries_.push_back(TexturePage_Register(e));
    }
    entriesOwned = true;
    ownedEntryCount = static_cast<int32_t>(frameEntries_.size());
}

// Distance from the origin to the farthest corner, rounded up so that the circle covers the whole
// frame. A 64 x 48 frame with origin (32, 24) gives 40, with origin (0, 0) it gives 80. Size and
// origin must be set first.
void CSprite::ComputeBoundingRadius()
{
    auto distance = [](float dx, float dy) {
        return static_cast<int32_t>(std::ceil(std::sqrt(dx * dx + dy * dy)));
    };
    const float ox = static_cast<float>(originX);
    const float oy = static_cast<float>(originY);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    boundingRadius = std::max(
        {distance(ox, oy), distance(w - ox, oy), distance(ox, h - oy), distance(w - ox, h - oy)});
}

}  // namespace runner
