/*
 * Keeps the texture page entries of the game data in a registry and turns the file's texture pages
 * into textures. TexturePage_ReadEntries has to run before TexturePage_LoadChunk, because the
 * latter walks the registered file entries and swaps their page numbers for texture ids. After
 * that, values from game logic go through Texture_ResolveHandle, which sorts them into ids and
 * registered entries, and Texture_GetUvs builds on its answer. All of it shares the one registry
 * g.
 */
#include "Files/Graphics/TexturePageEntry.h"

#include "Files/Graphics/Graphics_Texture.h"
#include "Platform/ByteReader.h"
#include "Platform/Console.h"
#include "Platform/RecordClaims.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace runner
{

namespace
{

struct EntryRegistry
{
    // Each entry is allocated on its own, so its address survives growth of this vector; handles
    // and the maps below depend on that.
    std::vector<std::unique_ptr<TexturePageEntry>> owned;
    std::unordered_map<const TexturePageEntry*, size_t> index;  // every registered address
    std::unordered_map<uint32_t, TexturePageEntry*> byOffset;
    std::vector<TexturePageEntry*> fileEntries;  // TPAG order
};

EntryRegistry g;

std::string at(uint32_t offset)
{
    return std::to_string(offset);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Registry

TexturePageEntry* TexturePage_Register(const TexturePageEntry& entry)
{
    g.owned.push_back(std::make_unique<TexturePageEntry>(entry));
    TexturePageEntry* e = g.owned.back().get();
    // The index stores the position in owned, so entries may only be appended; removing one would
    // shift the positions behind it.
    g.index.emplace(e, g.owned.size() - 1);
    return e;
}

TexturePageEntry* TexturePage_FromHandle(int64_t value)
{
    // The value is only compared against registered addresses, never followed first.
    const auto* p = reinterpret_cast<const TexturePageEntry*>(static_cast<uintptr_t>(value));
    auto it = g.index.find(p);
    return it != g.index.end() ? g.owned[it->second].get() : nullptr;
}

bool TexturePage_IsEntry(const TexturePageEntry* entry)
{
    return entry != nullptr && g.index.contains(entry);
}

TexturePageEntry* TexturePage_FindByOffset(uint32_t fileOffset)
{
    auto it = g.byOffset.find(fileOffset);
    return it != g.byOffset.end() ? it->second : nullptr;
}

std::span<TexturePageEntry* const> TexturePage_FileEntries()
{
    return g.fileEntries;
}

void TexturePage_ClearAll()
{
    // Destroys every entry, so pointers and handles given out earlier stop being valid here.
    g = EntryRegistry{};
}

TextureHandleValue Texture_ResolveHandle(int64_t value)
{
    TextureHandleValue out;
    // The id range is tested first, so a small number is an id without a registry lookup. Kind Id
    // speaks only of the range, not of a live texture.
    if (value >= -1 && value <= GR_Texture_GetTableLength())
    {
        out.kind = TextureHandleValue::Kind::Id;
        out.id = static_cast<int>(value);
        return out;
    }
    if (TexturePageEntry* entry = TexturePage_FromHandle(value))
    {
        out.kind = TextureHandleValue::Kind::Entry;
        out.entry = entry;
    }
    return out;
}

int64_t TexturePage_ToHandle(const TexturePageEntry* entry)
{
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(entry));
}

// ---------------------------------------------------------------------------------------------
// Readers

Result<TexturePageEntry> TexturePage_ReadEntry(std::span<const std::byte> file, uint32_t offset)
{
    ByteReader in(file);
    // Offset 0 is refused because a fileOffset of 0 marks an entry made at run time.
    if (offset == 0 || !in.slice(offset, kTexturePageEntrySize) || !in.seek(offset))
    {
        return Error{"TPAG: texture page item at offset " + at(offset) + " lies outside the file",
                     offset};
    }
    // Eleven fields of two bytes are the 22 bytes checked above, so none of the reads below can
    // come back empty.
    int16_t f[11] = {};
    for (int16_t& v : f)
    {
        v = *in.i16();
    }
    // Filled by position: the order of the struct's members has to stay the order of the fields in
    // the file.
    TexturePageEntry e{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], offset};
    return e;
}

Result<void> TexturePage_ReadEntries(std::span<const std::byte> file,
                                     std::span<const uint32_t> offsets)
{
    // Everything is read into a local list first, so a bad offset returns its error with the
    // registry unchanged.
    std::vector<TexturePageEntry> read;
    read.reserve(offsets.size());
    for (uint32_t offset : offsets)
    {
        auto e = TexturePage_ReadEntry(file, offset);
        if (!e)
        {
            return e.error();
        }
        read.push_back(*e);
    }
    // A new file's items replace those of any file read before; entries stay registered.
    g.byOffset.clear();
    g.fileEntries.clear();
    for (const TexturePageEntry& e : read)
    {
        TexturePageEntry* kept = TexturePage_Register(e);
        // For an offset listed twice, emplace keeps the first entry, while fileEntries receives
        // both and so stays in step with the TPAG list.
        g.byOffset.emplace(e.fileOffset, kept);
        g.fileEntries.push_back(kept);
    }
    return {};
}

Result<std::vector<int>> TexturePage_LoadChunk(std::span<std::byte> file, uint32_t dataOffset,
                                               uint32_t length, bool newFormat)
{
    const ByteReader whole(file);
    if (!whole.slice(dataOffset, length))
    {
        return Error{"TXTR: chunk lies outside the file", dataOffset};
    }
    if (length == 0)
    {
        return std::vector<int>{};
    }
    ByteReader in(file);
    in.seek(dataOffset);
    const auto count = in.u32();
    // The length test comes first so that length - 4 cannot wrap. A length of 20 leaves room for
    // at most (20 - 4) / 4 = 4 offsets, and this bound is why the offset reads in the loop need no
    // check.
    if (length < 4 || !count || *count > (length - 4) / 4)
    {
        return Error{"TXTR: bad page count", dataOffset};
    }
    const size_t recordSize = newFormat ? 12 : 8;
    struct Page
    {
        uint32_t flags = 0;
        uint32_t mips = 0;
        std::span<const std::byte> blob;
    };
    // The table grows as entries are read, so a count the entries do not bear out costs nothing.
    std::vector<Page> pages;
    // Each page is decoded into a texture of its own: a record or an image that two pages name
    // would be decoded once per page.
    RecordClaims records;
    RecordClaims images;
    for (uint32_t i = 0; i < *count; ++i)
    {
        Page& page = pages.emplace_back();
        const uint32_t recordOffset = *in.u32();
        auto record = whole.slice(recordOffset, recordSize);
        if (recordOffset == 0 || !record)
        {
            return Error{"TXTR: page " + std::to_string(i) + " record at offset " +
                             at(recordOffset) + " lies outside the file",
                         recordOffset};
        }
        if (!records.Claim(recordOffset))
        {
            const Error shared = SharedRecordError("page", i, recordOffset);
            return Error{"TXTR: " + shared.message, shared.offset};
        }
        ByteReader r(*record);
        page.flags = *r.u32();
        page.mips = newFormat ? *r.u32() : 0;
        const uint32_t blobOffset = *r.u32();
        if (blobOffset == 0 || blobOffset >= file.size())
        {
            return Error{"TXTR: page " + std::to_string(i) + " image at offset " + at(blobOffset) +
                             " lies outside the file",
                         recordOffset};
        }
        if (!images.Claim(blobOffset))
        {
            return Error{"TXTR: page " + std::to_string(i) + " names the image at offset " +
                             at(blobOffset) + " that an earlier page named",
                         recordOffset};
        }
        // The blob may not run past the file; the chunk length bounds it as well.
        const size_t available = std::min<size_t>(file.size() - blobOffset, length);
        // The record holds no image size, so the blob is only an upper bound: in a file of 1000
        // bytes, an image at 900 with a chunk length of 400 gets 100 bytes.
        page.blob = *whole.slice(blobOffset, available);
    }

    // Textures are made only after all records have passed, so a bad record leaves none behind. If
    // an image fails, every slot is handed to GR_Texture_Free, including those still at -1.
    std::vector<int> ids(pages.size(), -1);
    for (size_t i = 0; i < pages.size(); ++i)
    {
        const int id = GR_Texture_CreateFromImage(pages[i].blob, (pages[i].flags & 1) != 0);
        if (id < 0)
        {
            for (int made : ids)
            {
                GR_Texture_Free(made);
            }
            return Error{"TXTR: page " + std::to_string(i) + " holds no readable image",
                         static_cast<size_t>(pages[i].blob.data() - file.data())};
        }
        ids[i] = id;
        if (pages[i].mips > 0)
        {
            CTexture* t = GR_Texture_GetCTexture(id);
            // Capped while still unsigned, so a huge count from the file cannot turn negative in
            // the conversion to int.
            t->mipRequest = static_cast<int>(std::min<uint32_t>(pages[i].mips, 64));
            t->flags |= kTextureMarkedForMips;
        }
    }

    // This changes the meaning of the field and must happen once per set of entries; a second pass
    // would take ids for page numbers. With ids {5, 6}, an entry on page 1 gets 6 and an entry on
    // page 2 gets -1.
    for (TexturePageEntry* e : g.fileEntries)
    {
        const int page = e->texture;
        int id = -1;
        if (page >= 0 && static_cast<size_t>(page) < ids.size())
        {
            id = ids[static_cast<size_t>(page)];
        }
        else
        {
            GetDebugConsole().Output("what!!!!\n");
        }
        e->texture = static_cast<int16_t>(id);
        // The item in the file says the same, for readers that use it in place.
        if (e->fileOffset != 0 && e->fileOffset + kTexturePageEntrySize <= file.size())
        {
            // Written low byte first at the field's place, 20 bytes into the item: id 300 (0x012C)
            // is stored as 2C 01, and -1 as FF FF.
            const uint16_t word = static_cast<uint16_t>(e->texture);
            file[e->fileOffset + 20] = static_cast<std::byte>(word & 0xFF);
            file[e->fileOffset + 21] = static_cast<std::byte>(word >> 8);
        }
    }
    return ids;
}

std::array<double, 8> Texture_GetUvs(int64_t value)
{
    const TextureHandleValue t = Texture_ResolveHandle(value);
    // This default stands for plain ids, refused values and entries whose page is gone or has no
    // size.
    std::array<double, 8> uvs = {0, 0, 1, 1, 0, 0, 1, 1};
    const TexturePageEntry* e = t.kind == TextureHandleValue::Kind::Entry ? t.entry : nullptr;
    const CTexture* page = e != nullptr ? GR_Texture_GetCTexture(e->texture) : nullptr;
    if (page != nullptr && page->width > 0 && page->height > 0)
    {
        const double w = page->width;
        const double h = page->height;
        auto ratio = [](double a, double b) { return b != 0 ? a / b : 0.0; };
        // Right and bottom are reached with the target size, while the last two values use the
        // source size. On a 512 x 256 page, source (128, 64) with target size 64 x 32 gives 0.25,
        // 0.25, 0.375, 0.375.
        uvs = {e->sourceX / w,
               e->sourceY / h,
               (e->sourceX + e->targetWidth) / w,
               (e->sourceY + e->targetHeight) / h,
               static_cast<double>(e->targetX),
               static_cast<double>(e->targetY),
               ratio(e->sourceWidth, e->originalWidth),
               ratio(e->sourceHeight, e->originalHeight)};
    }
    return uvs;
}

}  // namespace runner
