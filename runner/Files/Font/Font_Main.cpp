/*
 * Keeps the table that maps a font index to its font and name. Loading the FONT chunk replaces the
 * whole table, and fonts added later from a file or a sprite go into new slots at its end. An
 * added font takes its slot first and gives it back if it turns out invalid, so a failed add uses
 * up no index. Deleting empties a slot without moving the others, which keeps every other index
 * good. Font_Init empties the table and registers the name lookups; Font_Shutdown frees the
 * textures before it destroys the fonts.
 */
#include "Files/Font/Font_Main.h"

#include "Files/Code/AssetNames.h"
#include "Files/Font/Font_Class.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/ByteReader.h"
#include "Platform/Utf8.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace runner
{

namespace
{

constexpr size_t kTableGrowth = 5;

struct FontTable
{
    // fonts[i] and names[i] belong to the same slot, and both arrays have the same length, never
    // less than count. A null font is an empty slot.
    std::vector<std::unique_ptr<CFontKF>> fonts;
    std::vector<std::unique_ptr<std::string>> names;
    size_t count = 0;  // slots in use (the arrays' capacity is their size)
    bool addAntialias = true;
};

FontTable& Table()
{
    static FontTable table;
    return table;
}

// Destroys every font, so pointers got from Font_Get end here. addAntialias keeps its value.
void Empty(FontTable& t)
{
    t.fonts.clear();
    t.names.clear();
    t.count = 0;
}

// Takes the next slot, growing the arrays by 5 when full.
int32_t AppendSlot()
{
    FontTable& t = Table();
    // After a chunk of 7 fonts the arrays are full: the next font grows them to 12 and takes slot
    // 7. Slots emptied by Font_Delete are not reused.
    if (t.count == t.fonts.size())
    {
        t.fonts.resize(t.fonts.size() + kTableGrowth);
        t.names.resize(t.names.size() + kTableGrowth);
    }
    return static_cast<int32_t>(t.count++);
}

// Stores a new font in the slot just taken, or gives the slot back when it is invalid.
int32_t StoreAppended(int32_t index, std::unique_ptr<CFontKF> font)
{
    FontTable& t = Table();
    if (!font->valid)
    {
        // Right only while index is the last slot taken, so nothing may be appended between
        // AppendSlot and this call.
        --t.count;
        return -1;
    }
    char name[256] = {};
    std::snprintf(name, sizeof name, "__newfont%d", index);
    t.fonts[static_cast<size_t>(index)] = std::move(font);
    t.names[static_cast<size_t>(index)] = std::make_unique<std::string>(name);
    return index;
}

// The characters first, first + 1, ... one per frame of the sprite, as UTF-8.
std::string FrameCharacters(int32_t sprite, int32_t first)
{
    // For first 65 and three frames the map is ABC; a sprite that does not exist gives an empty
    // map.
    const CSprite* s = Sprite_Get(sprite);
    std::string map;
    const int32_t frames = s != nullptr ? s->frameCount : 0;
    for (int32_t i = 0; i < frames; ++i)
    {
        char buffer[8] = {};
        char* p = buffer;
        UTF8_PutChar(&p, static_cast<uint32_t>(first + i));
        map.append(buffer, static_cast<size_t>(p - buffer));
    }
    return map;
}

bool Replace(int32_t font, std::unique_ptr<CFontKF> made)
{
    FontTable& t = Table();
    // The new font is already built at this point, so a failure leaves the old one in place. On
    // success the old font is destroyed and the slot keeps its name.
    if (font < 0 || static_cast<size_t>(font) >= t.count || !made->valid)
    {
        return false;
    }
    t.fonts[static_cast<size_t>(font)] = std::move(made);
    return true;
}

// The fonts' row of the asset-name lookups.
const char* FontAssetName(int index)
{
    // An empty slot gives null here, where Font_GetName alone would return a printable text.
    return Font_Exists(index) ? Font_GetName(index) : nullptr;
}

int FontAssetIndex(const char* name)
{
    return Font_Find(name);
}

const AssetNameTable kFontNames{FontAssetName, FontAssetIndex};

}  // namespace

void Font_Init()
{
    Font_InitFreeType();
    Empty(Table());
    SetAssetNameTable(kAssetFont, &kFontNames);
}

Result<void> Font_LoadChunk(std::span<const std::byte> file, uint32_t dataOffset, uint32_t length,
                            int formatVersion)
{
    const ByteReader whole(file);
    const auto data = whole.slice(dataOffset, length);
    if (!data)
    {
        return Error{"FONT: chunk lies outside the file", dataOffset};
    }
    ByteReader in(*data);
    const auto count = in.u32();
    // Once this holds, the loop can read each offset without a test, and the resize below is
    // bounded by the chunk's length: a count of 3 needs 12 more bytes. A failure up to here leaves
    // the old table as it was.
    if (!count || !in.fits(*count, 4))
    {
        return Error{"FONT: bad entry count", dataOffset};
    }
    FontTable& t = Table();
    Empty(t);
    t.fonts.resize(*count);
    t.names.resize(*count);
    t.count = *count;
    RecordClaims entries;
    // One set serves all the fonts, so a glyph record named by two of them is an error.
    RecordClaims glyphs;
    for (uint32_t i = 0; i < *count; ++i)
    {
        const uint32_t entryOffset = *in.u32();
        if (entryOffset == 0)
        {
            // A zero offset leaves the slot empty, so later fonts keep their index.
            continue;
        }
        if (!entries.Claim(entryOffset))
        {
            Empty(t);
            const Error shared = SharedRecordError("entry", i, entryOffset);
            return Error{"FONT: " + shared.message, shared.offset};
        }
        auto font = std::make_unique<CFontKF>();
        auto read = font->LoadFromChunk(file, entryOffset, formatVersion, &glyphs);
        // Starts as an empty name rather than as no value: a name offset of 0 gives an unnamed
        // font, and only a string that cannot be read fails the load.
        std::optional<std::string_view> name = std::string_view();
        if (read)
        {
            // The entry's first four bytes are the offset of its name. They are read only after
            // the entry has loaded, since subspan needs an offset inside the file.
            const uint32_t nameOffset = ByteReader(file.subspan(entryOffset)).u32().value_or(0);
            if (nameOffset != 0)
            {
                name = whole.cstringAt(nameOffset);
            }
        }
        if (!read || !name)
        {
            Empty(t);
            return Error{
                "FONT: entry " + std::to_string(i) + ": " +
                    (read ? std::string("name lies outside the file") : read.error().message),
                read ? entryOffset : read.error().offset};
        }
        t.names[i] = std::make_unique<std::string>(*name);
        t.fonts[i] = std::move(font);
    }
    return {};
}

CFontKF* Font_Get(int32_t index)
{
    FontTable& t = Table();
    if (index < 0 || static_cast<size_t>(index) >= t.count)
    {
        return nullptr;
    }
    return t.fonts[static_cast<size_t>(index)].get();
}

bool Font_Exists(int32_t index)
{
    return Font_Get(index) != nullptr;
}

const char* Font_GetName(int32_t index)
{
    if (!Font_Exists(index))
    {
        return "<undefined>";
    }
    const auto& name = Table().names[static_cast<size_t>(index)];
    return name != nullptr ? name->c_str() : "";
}

int32_t Font_Find(const char* name)
{
    FontTable& t = Table();
    for (size_t i = 0; name != nullptr && i < t.count; ++i)
    {
        if (t.fonts[i] != nullptr && t.names[i] != nullptr && *t.names[i] == name)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t Font_Count()
{
    FontTable& t = Table();
    int32_t n = 0;
    for (size_t i = 0; i < t.count; ++i)
    {
        n += t.fonts[i] != nullptr ? 1 : 0;
    }
    return n;
}

int32_t Font_TableLength()
{
    // Emptied slots count as well: five slots with two deleted give 5 here and 3 from Font_Count.
    return static_cast<int32_t>(Table().count);
}

int32_t Font_AddFromFile(const char* fileName, float size, bool bold, bool italic, int32_t first,
                         int32_t last)
{
    const int32_t index = AppendSlot();
    auto font = std::make_unique<CFontKF>(fileName, size, bold, italic, first, last,
                                          Table().addAntialias ? 3 : 0);
    return StoreAppended(index, std::move(font));
}

int32_t Font_AddFromSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation)
{
    return Font_AddFromSpriteMap(sprite, FrameCharacters(sprite, first).c_str(), proportional,
                                 separation);
}

int32_t Font_AddFromSpriteMap(int32_t sprite, const char* characterMap, bool proportional,
                              int32_t separation)
{
    const int32_t index = AppendSlot();
    auto font = std::make_unique<CFontKF>(sprite, characterMap, proportional, separation);
    return StoreAppended(index, std::move(font));
}

bool Font_ReplaceFromSprite(int32_t font, int32_t sprite, int32_t first, bool proportional,
                            int32_t separation)
{
    return Font_ReplaceFromSpriteMap(font, sprite, FrameCharacters(sprite, first).c_str(),
                                     proportional, separation);
}

bool Font_ReplaceFromSpriteMap(int32_t font, int32_t sprite, const char* characterMap,
                               bool proportional, int32_t separation)
{
    return Replace(font, std::make_unique<CFontKF>(sprite, characterMap, proportional, separation));
}

bool Font_Delete(int32_t index)
{
    if (!Font_Exists(index))
    {
        return false;
    }
    FontTable& t = Table();
    t.fonts[static_cast<size_t>(index)].reset();
    t.names[static_cast<size_t>(index)].reset();
    return true;
}

void Font_Shutdown()
{
    FontTable& t = Table();
    for (auto& font : t.fonts)
    {
        if (font != nullptr)
        {
            font->FreeTexture();
        }
    }
    Empty(t);
}

void Font_SetAddAntialias(bool on)
{
    // Read when a font is added from a file; fonts already in the table do not change.
    Table().addAntialias = on;
}

bool Font_GetAddAntialias()
{
    return Table().addAntialias;
}

}  // namespace runner
