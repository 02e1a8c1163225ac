/*
 * Loads shader entries from the data file into a table of records and answers lookups by index and
 * by name. A load empties the table, registers the name lookups, takes the entry offsets from the
 * chunk and the entries from the whole file, then numbers each record and prepares its device
 * shader. Names, sources and blobs stay views into the file bytes, so those must outlive the
 * table. The binding state in ShaderUniforms.cpp keeps raw pointers to these records.
 */
#include "Files/Graphics_API/WinMetro/ShaderResource.h"

#include "Files/Code/AssetNames.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Platform/ByteReader.h"
#include "Platform/Console.h"

namespace runner
{

namespace
{

constexpr uint32_t kExtendedEntryBit = 0x80000000u;

// Records are held by pointer, so their addresses stay the same while the vector grows; the
// requested and the bound shader are remembered by address.
std::vector<std::unique_ptr<CShaderResource>>& table()
{
    static std::vector<std::unique_ptr<CShaderResource>> records;
    return records;
}

Error chunkError(const std::string& what, size_t at)
{
    return Error{"SHDR: " + what, at};
}

// The text at a file offset (0: none).
Result<std::string_view> textAt(const ByteReader& file, uint32_t offset, const char* what)
{
    if (offset == 0)
    {
        return std::string_view();
    }
    auto text = file.cstringAt(offset);
    if (!text)
    {
        return chunkError(std::string(what) + " text lies outside the file", offset);
    }
    return *text;
}

// A blob at a file offset: from there to the end of the file (0: none).
Result<std::span<const std::byte>> blobAt(const ByteReader& file, uint32_t offset, const char* what)
{
    if (offset == 0)
    {
        return std::span<const std::byte>();
    }
    if (offset >= file.size())
    {
        return chunkError(std::string(what) + " blob lies outside the file", offset);
    }
    return file.data().subspan(offset);
}

Result<std::unique_ptr<CShaderResource>> readEntry(const ByteReader& file, uint32_t at)
{
    // Offsets in an entry count from the start of the file, so this cursor runs over the whole
    // file and not over the chunk.
    ByteReader in(file.data());
    uint32_t fixed[11] = {};
    if (!in.seek(at) || !in.fits(11, 4))
    {
        return chunkError("entry lies outside the file", at);
    }
    for (uint32_t& word : fixed)
    {
        word = *in.u32();
    }
    auto record = std::make_unique<CShaderResource>();
    auto name = textAt(file, fixed[0], "name");
    if (!name)
    {
        return name.error();
    }
    record->name = *name;
    // A type word of 0x80000001 gives type 1 here, and its top bit sends the read on into the
    // extended part below.
    record->type = static_cast<int32_t>(fixed[1] & ~kExtendedEntryBit);
    for (int i = 0; i < kShaderSourceTexts; ++i)
    {
        auto text = textAt(file, fixed[2 + i], "source");
        if (!text)
        {
            return text.error();
        }
        record->sources[static_cast<size_t>(i)] = *text;
    }
    auto vertex = blobAt(file, fixed[8], "vertex");
    auto pixel = blobAt(file, fixed[9], "pixel");
    if (!vertex)
    {
        return vertex.error();
    }
    if (!pixel)
    {
        return pixel.error();
    }
    record->vertexBlob = *vertex;
    record->pixelBlob = *pixel;
    const uint32_t attributes = fixed[10];
    // The cursor stands at +44, just past the fixed words. Checking the room for the whole name
    // list here is what lets the loop dereference each read without a test.
    if (!in.fits(attributes, 4))
    {
        return chunkError("attribute count runs past the file", at + 40);
    }
    record->attributeCount = static_cast<int32_t>(attributes);
    for (uint32_t i = 0; i < attributes; ++i)
    {
        auto text = textAt(file, *in.u32(), "attribute");
        if (!text)
        {
            return text.error();
        }
        record->attributeNames.push_back(*text);
    }
    if (fixed[1] & kExtendedEntryBit)
    {
        const size_t versionAt = in.offset();
        auto version = in.u32();
        if (!version)
        {
            return chunkError("extended entry has no version", versionAt);
        }
        if (*version >= 1)
        {
            for (ShaderExtensionBlock& block : record->extensions)
            {
                auto offset = in.u32();
                auto length = in.u32();
                if (!offset || !length)
                {
                    return chunkError("extension blocks run past the file", versionAt);
                }
                // A zero offset leaves the data span empty, while the length word is stored either
                // way.
                if (*offset != 0)
                {
                    auto data = file.slice(*offset, *length);
                    if (!data)
                    {
                        return chunkError("extension block lies outside the file", *offset);
                    }
                    block.data = *data;
                }
                block.length = static_cast<int32_t>(*length);
            }
        }
        if (*version >= 2)
        {
            for (auto& data : record->extensionData)
            {
                auto offset = in.u32();
                // Read only to step over the second word of the pair, so that the next offset is
                // taken from the right place.
                auto unread = in.u32();
                if (!offset || !unread)
                {
                    return chunkError("extension data runs past the file", versionAt);
                }
                auto blob = blobAt(file, *offset, "extension");
                if (!blob)
                {
                    return blob.error();
                }
                data = *blob;
            }
        }
    }
    return record;
}

// Gives nullptr outside the table, where Shader_GetName would hand back its placeholder text as if
// it were a name.
const char* assetName(int index)
{
    const CShaderResource* r = Shader_Get(index);
    return r != nullptr ? Shader_GetName(index) : nullptr;
}

int assetIndex(const char* name)
{
    return name != nullptr ? Shader_Find(name) : -1;
}

// The shaders' row of the asset-name lookups.
const AssetNameTable kShaderNames{&assetName, &assetIndex};

}  // namespace

Result<void> Shader_LoadChunk(std::span<const std::byte> file, size_t chunkOffset, size_t length)
{
    // Freeing first means that a load which fails leaves an empty table, not the earlier shaders.
    Shader_FreeAll();
    SetAssetNameTable(kAssetShader, &kShaderNames);
    ByteReader whole(file);
    auto chunk = whole.slice(chunkOffset, length);
    if (!chunk)
    {
        return chunkError("chunk lies outside the file", chunkOffset);
    }
    ByteReader in(*chunk);
    auto count = in.u32();
    if (!count || !in.fits(*count, 4))
    {
        return chunkError("bad entry count", chunkOffset);
    }
    std::vector<uint32_t> offsets(*count);
    for (uint32_t& offset : offsets)
    {
        offset = *in.u32();
    }
    // Every entry is read before any device shader is made, so a bad entry leaves nothing.
    std::vector<std::unique_ptr<CShaderResource>> read;
    for (uint32_t offset : offsets)
    {
        if (offset == 0)
        {
            continue;
        }
        auto record = readEntry(whole, offset);
        if (!record)
        {
            return record.error();
        }
        read.push_back(std::move(*record));
    }
    auto& records = table();
    for (auto& record : read)
    {
        CShaderResource& r = *record;
        // The index is the position in the table, and skipped entries take none: offsets 100, 0,
        // 200 give records 0 and 1.
        r.index = static_cast<int32_t>(records.size());
        records.push_back(std::move(record));
        // The record is already in the table when it is prepared, and a failed one stays there, so
        // the later indices do not shift. An error set during preparation is kept; only a failure
        // without one gets the general text.
        if (!GR_D3D_PrepareShader(r) && !r.hasError)
        {
            GetDebugConsole().Output(
                "Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n",
                r.name.data());
            r.errorText = "Invalid shader";
            r.hasError = true;
        }
    }
    return {};
}

int Shader_Count()
{
    return static_cast<int>(table().size());
}

CShaderResource* Shader_Get(int index)
{
    auto& records = table();
    return index >= 0 && index < static_cast<int>(records.size())
               ? records[static_cast<size_t>(index)].get()
               : nullptr;
}

bool Shader_Exists(int index)
{
    return Shader_Get(index) != nullptr;
}

const char* Shader_GetName(int index)
{
    const CShaderResource* r = Shader_Get(index);
    if (r == nullptr)
    {
        return "<undefined>";
    }
    // A record without a name offset has a null view, which becomes an empty text. Otherwise the
    // view covers a NUL-terminated text in the file, so its pointer serves as a C string.
    return r->name.data() != nullptr ? r->name.data() : "";
}

// Scans in index order, so of two records with the same name the lower index wins.
int Shader_Find(std::string_view name)
{
    for (const auto& r : table())
    {
        if (r->name == name)
        {
            return r->index;
        }
    }
    return -1;
}

void Shader_FreeAll()
{
    // The requested and bound pointers must go before the records they point to are destroyed.
    Shader_ForgetRecords();
    table().clear();
}

}  // namespace runner
