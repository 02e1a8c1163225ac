// The sprite table, its name map and the SPRT chunk.
#include "Files/Sprite/Sprite_Main.h"

#include "Files/Code/AssetNames.h"
#include "Files/Sprite/NineSlice.h"
#include "Files/Sprite/SpriteSequenceHooks.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Platform/ByteReader.h"
#include "Platform/OpenHashMap.h"
#include "Platform/RecordClaims.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace runner
{

namespace
{

// Sprite_Shutdown goes back to this size, while Sprite_Init keeps the capacity the map has
// reached.
constexpr int kNameMapCapacity = 128;

// The two vectors have the same length and a slot is the same index in both. Each name has its own
// heap block, so growing the vectors moves pointers and not characters: the map keys and
// CSprite::name point into these blocks and stay valid until the name itself is reset.
struct SpriteTable
{
    std::vector<std::unique_ptr<CSprite>> sprites;
    std::vector<std::unique_ptr<char[]>> names;
    OpenHashMap<const char*, int32_t> nameMap{kNameMapCapacity};
};

// The table is built on the first call and shared by the functions here.
SpriteTable& Table()
{
    static SpriteTable table;
    return table;
}

bool InTable(int32_t index)
{
    // The sign is tested before the cast, which would turn -1 into a huge size_t.
    return index >= 0 && static_cast<size_t>(index) < Table().sprites.size();
}

// The text need not end in a zero, so the copy adds one: "spr" takes four bytes.
std::unique_ptr<char[]> CopyName(std::string_view text)
{
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

// Removes the name of a slot from the map when the map entry is that slot's.
void ForgetName(int32_t index)
{
    SpriteTable& t = Table();
    const char* name = t.names[index].get();
    if (name == nullptr)
    {
        return;
    }
    // Two slots can carry the same name while the map holds one index for it. If slots 3 and 7 are
    // both "a" and the entry says 7, forgetting slot 3 leaves the entry alone.
    auto* entry = t.nameMap.Find(name);
    if (entry != nullptr && entry->value == index)
    {
        t.nameMap.Remove(name);
    }
}

// The key is the slot's own string and not a copy, so a name has to leave the map before its block
// is freed.
void EnterName(int32_t index)
{
    SpriteTable& t = Table();
    if (const char* name = t.names[index].get())
    {
        t.nameMap.Insert(name, index);
    }
}

// Checks the slot first, so an empty one gives null and not the "<undefined>" text of
// Sprite_GetName.
const char* AssetName(int index)
{
    return Sprite_Exists(index) ? Sprite_GetName(index) : nullptr;
}

int AssetIndex(const char* name)
{
    return Sprite_Find(name);
}

// Sprite_Init registers this by address, so it has to live as long as the program.
const AssetNameTable kSpriteNames{AssetName, AssetIndex};

}  // namespace

void Sprite_Init()
{
    SpriteTable& t = Table();
    const int capacity = t.nameMap.Capacity();
    // The map goes before the names are cleared below, because its keys point into them.
    t.nameMap = OpenHashMap<const char*, int32_t>(capacity);
    // The sequences of a previous data file's sprites belong to its own collector state: they
    // are let go of without being touched.
    for (const auto& sprite : t.sprites)
    {
        if (sprite != nullptr)
        {
            sprite->embeddedSequence = nullptr;
        }
    }
    t.sprites.clear();
    t.names.clear();
    NineSlice_ResetPrototype();
    SetAssetNameTable(kAssetSprite, &kSpriteNames);
}

Result<void> Sprite_LoadChunk(std::span<const std::byte> file, uint32_t dataOffset, uint32_t length,
                              bool newFormat, LoadLog& log)
{
    const ByteReader whole(file);
    const auto data = whole.slice(dataOffset, length);
    if (!data)
    {
        return Error{"SPRT: chunk lies outside the file", dataOffset};
    }
    ByteReader in(*data);
    const auto count = in.u32();
    // Tested before the resize, so a count the chunk cannot hold never sizes the table: 100
    // entries need 400 bytes after the count. It is also what lets the loop read each offset
    // without a check.
    if (!count || !in.fits(*count, 4))
    {
        return Error{"SPRT: bad entry count", dataOffset};
    }
    // The map is not emptied here. Sprite_Init has to have done that, since clearing the names
    // frees the strings its keys would point to.
    SpriteTable& t = Table();
    t.sprites.clear();
    t.names.clear();
    t.sprites.resize(*count);
    t.names.resize(*count);
    RecordClaims entries;
    for (uint32_t i = 0; i < *count; ++i)
    {
        const uint32_t entryOffset = *in.u32();
        if (entryOffset == 0)
        {
            // The slot stays in place, empty, so the sprites after it keep their index.
            continue;
        }
        // A repeated entry offset fails the whole load, and the table is left empty rather than
        // half filled.
        if (!entries.Claim(entryOffset))
        {
            t.sprites.clear();
            t.names.clear();
            // Earlier rounds entered names that have just been freed, so their keys must go too.
            t.nameMap = OpenHashMap<const char*, int32_t>(t.nameMap.Capacity());
            const Error shared = SharedRecordError("entry", i, entryOffset);
            return Error{"SPRT: " + shared.message, shared.offset};
        }
        auto sprite = std::make_unique<CSprite>();
        auto read = sprite->LoadFromChunk(file, entryOffset, newFormat, log);
        if (!read)
        {
            t.sprites.clear();
            t.names.clear();
            t.nameMap = OpenHashMap<const char*, int32_t>(t.nameMap.Capacity());
            return Error{"SPRT: entry " + std::to_string(i) + ": " + read.error().message,
                         read.error().offset};
        }
        // The first u32 of an entry is the offset of its name, counted from the start of the file
        // and not of the chunk.
        const uint32_t nameOffset = ByteReader(file.subspan(entryOffset)).u32().value_or(0);
        t.names[i] = CopyName(*whole.cstringAt(nameOffset));
        t.sprites[i] = std::move(sprite);
        EnterName(static_cast<int32_t>(i));
        t.sprites[i]->index = static_cast<int32_t>(i);
        t.sprites[i]->name = t.names[i].get();
    }
    return {};
}

void Sprite_InitTextures()
{
    for (const auto& sprite : Table().sprites)
    {
        if (sprite != nullptr)
        {
            sprite->CreateTextures();
            sprite->BuildFrameEntries();
        }
    }
}

CSprite* Sprite_Get(int32_t index)
{
    return InTable(index) ? Table().sprites[index].get() : nullptr;
}

bool Sprite_Exists(int32_t index)
{
    return Sprite_Get(index) != nullptr;
}

bool Sprite_GetInfo(int32_t index, SpriteInfo& info)
{
    const CSprite* s = Sprite_Get(index);
    if (s == nullptr)
    {
        return false;
    }
    info.width = s->width;
    info.height = s->height;
    info.originX = s->originX;
    info.originY = s->originY;
    info.frameCount = s->frameCount;
    info.type = s->kind;
    info.bboxLeft = s->bboxLeft;
    info.bboxTop = s->bboxTop;
    info.bboxRight = s->bboxRight;
    info.bboxBottom = s->bboxBottom;
    // Precise wins when both flags are set; 0 stands for the axis-aligned box.
    info.collisionKind = s->precise            ? kCollisionKindPrecise
                         : s->rotatedRectangle ? kCollisionKindRotatedRectangle
                                               : 0;
    info.nineSliceEnabled = s->NineSliceEnabled();
    // Without an embedded sequence the hook is not called, and firstKeyframePosition keeps what
    // the caller had in it.
    info.hasFirstKeyframe = s->embeddedSequence != nullptr &&
                            SERVICE_CALL(g_spriteSequenceHooks, firstFramesKey, s->embeddedSequence,
                                         &info.firstKeyframePosition);
    return true;
}

int32_t Sprite_Find(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    const auto* entry = Table().nameMap.Find(name);
    return entry != nullptr ? entry->value : -1;
}

const char* Sprite_GetName(int32_t index)
{
    if (!Sprite_Exists(index) || Table().names[index] == nullptr)
    {
        return "<undefined>";
    }
    return Table().names[index].get();
}

// Walks the table on each call. It is no bound for a loop over indices: with slots 0 and 2 filled
// it gives 2, while Sprite_TableLength gives 3.
int32_t Sprite_Count()
{
    int32_t count = 0;
    for (const auto& sprite : Table().sprites)
    {
        count += sprite != nullptr ? 1 : 0;
    }
    return count;
}

int32_t Sprite_TableLength()
{
    return static_cast<int32_t>(Table().sprites.size());
}

bool Sprite_Delete(int32_t index)
{
    if (!Sprite_Exists(index))
    {
        return false;
    }
    SpriteTable& t = Table();
    t.sprites[index].reset();
    // Has to come before the name is reset, because the map is searched by that string.
    ForgetName(index);
    t.names[index].reset();
    return true;
}

void Sprite_Shutdown()
{
    SpriteTable& t = Table();
    // Order matters: the map goes before the strings it points to, and the textures are freed
    // while the sprites still exist.
    t.nameMap = OpenHashMap<const char*, int32_t>(kNameMapCapacity);
    t.names.clear();
    for (const auto& sprite : t.sprites)
    {
        if (sprite != nullptr)
        {
            sprite->FreeTextures();
        }
    }
    t.sprites.clear();
    // clear() keeps the vectors' storage; this asks for it to be given back as well.
    t.sprites.shrink_to_fit();
    t.names.shrink_to_fit();
}

// ---------------------------------------------------------------------------------------------
// Run-time slots
// ---------------------------------------------------------------------------------------------

int32_t Sprite_AppendSlot()
{
    SpriteTable& t = Table();
    const auto index = static_cast<int32_t>(t.sprites.size());
    // Large enough: 11 characters of prefix, at most 10 digits and the closing zero make 22.
    char name[32] = {};
    std::snprintf(name, sizeof name, "__newsprite%d", index);
    t.sprites.push_back(std::make_unique<CSprite>());
    t.names.push_back(CopyName(name));
    EnterName(index);
    Sprite_BindSlot(index);
    return index;
}

void Sprite_DropLastSlot()
{
    SpriteTable& t = Table();
    if (t.sprites.empty())
    {
        return;
    }
    const auto index = static_cast<int32_t>(t.sprites.size() - 1);
    // Needs the name that the pop below frees.
    ForgetName(index);
    t.sprites.pop_back();
    t.names.pop_back();
}

// Neither the sprite's index and name nor the map are set here; Sprite_BindSlot does that. A slot
// that is already filled keeps its sprite and its name.
CSprite* Sprite_EnsureSlot(int32_t index)
{
    if (!InTable(index))
    {
        return nullptr;
    }
    SpriteTable& t = Table();
    if (t.sprites[index] == nullptr)
    {
        t.sprites[index] = std::make_unique<CSprite>();
    }
    if (t.names[index] == nullptr)
    {
        char name[32] = {};
        std::snprintf(name, sizeof name, "__newsprite%d", index);
        t.names[index] = CopyName(name);
    }
    return t.sprites[index].get();
}

void Sprite_BindSlot(int32_t index)
{
    CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr)
    {
        return;
    }
    sprite->index = index;
    // Points at the slot's string without owning it, so the slot has to be bound again after its
    // name is replaced.
    sprite->name = Table().names[index].get();
    EnterName(index);
}

}  // namespace runner
