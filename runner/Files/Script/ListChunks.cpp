#include "Files/Script/ListChunks.h"

#include "Platform/ByteReader.h"
#include "Platform/GameFile.h"

#include <string>

namespace runner
{

namespace
{

constexpr size_t kScriptEntrySize = 8;

// u32 count and that many u32 words, checked to fit the chunk.
Result<std::vector<uint32_t>> ReadWordList(std::span<const std::byte> data, size_t dataOffset,
                                           std::string_view tag)
{
    ByteReader in(data);
    const auto count = in.u32();
    if (!count)
    {
        return Error{std::string(tag) + ": the chunk has no count", dataOffset};
    }
    if (!in.fits(*count, 4))
    {
        return Error{
            std::string(tag) + ": " + std::to_string(*count) + " entries do not fit the chunk",
            dataOffset};
    }
    std::vector<uint32_t> words(*count);
    for (auto& word : words)
    {
        word = *in.u32();
    }
    return words;
}

}  // namespace

Result<std::vector<uint32_t>> ReadCodeIndexList(std::span<const std::byte> data, size_t dataOffset,
                                                std::string_view tag)
{
    return ReadWordList(data, dataOffset, tag);
}

Result<std::vector<uint32_t>> ReadTexturePageList(std::span<const std::byte> file,
                                                  size_t dataOffset, uint32_t length)
{
    auto items = ReadWordList(file.subspan(dataOffset, length), dataOffset, "TPAG");
    if (!items)
    {
        return items;
    }
    const ByteReader in(file);
    for (size_t i = 0; i < items->size(); ++i)
    {
        if ((*items)[i] == 0 || !in.slice((*items)[i], kTexturePageItemSize))
        {
            return Error{"TPAG: item " + std::to_string(i) + " at offset " +
                             std::to_string((*items)[i]) + " does not lie inside the file",
                         dataOffset + 4 + 4 * i};
        }
    }
    return items;
}

Result<std::vector<std::optional<ScriptRecord>>> ReadScriptChunk(std::span<const std::byte> file,
                                                                 size_t dataOffset, uint32_t length)
{
    auto offsets = ReadWordList(file.subspan(dataOffset, length), dataOffset, "SCPT");
    if (!offsets)
    {
        return offsets.error();
    }
    std::vector<std::optional<ScriptRecord>> scripts;
    scripts.reserve(offsets->size());
    for (size_t i = 0; i < offsets->size(); ++i)
    {
        const uint32_t at = (*offsets)[i];
        if (at == 0)
        {
            scripts.emplace_back();
            continue;
        }
        ByteReader in(file);
        if (!in.seek(at) || in.remaining() < kScriptEntrySize)
        {
            return Error{"SCPT: entry " + std::to_string(i) + " at offset " + std::to_string(at) +
                             " lies outside the file",
                         dataOffset + 4 + 4 * i};
        }
        const uint32_t nameRef = *in.u32();
        const uint32_t codeIndex = *in.u32();
        auto name = RequiredTextAt(file, nameRef, "SCPT", "name of script " + std::to_string(i));
        if (!name)
        {
            return Error{name.error().message, at};
        }
        scripts.push_back(ScriptRecord{*name, codeIndex});
    }
    return scripts;
}

}  // namespace runner
