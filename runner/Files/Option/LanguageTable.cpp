/*
 * Reads the "LANG" chunk into a table of language names and entries, each entry with one text per
 * language. The counts are checked against the chunk's size first, and the loops then rely on that
 * for their unchecked reads. The chunk holds only string offsets, which TextAt resolves against
 * the whole file.
 */
#include "Files/Option/LanguageTable.h"

#include "Platform/ByteReader.h"

#include <string_view>

namespace runner
{

namespace
{

Result<std::string> TextAt(std::span<const std::byte> file, uint32_t offset, size_t at)
{
    if (offset == 0)
    {
        return std::string{};
    }
    const auto text = ByteReader(file).cstringAt(offset);
    if (!text)
    {
        return Error{
            "LANG: the text at offset " + std::to_string(offset) + " does not lie inside the file",
            at};
    }
    return std::string(*text);
}

}  // namespace

Result<LanguageTable> Language_Load(std::span<const std::byte> file, size_t dataOffset,
                                    uint32_t length)
{
    const auto data = ByteReader(file).slice(dataOffset, length);
    if (!data)
    {
        return Error{"LANG: the chunk does not lie inside the file", dataOffset};
    }
    ByteReader in(*data);
    const auto unused = in.u32();
    const auto entryCount = in.i32();
    const auto languageCount = in.i32();
    if (!unused || !entryCount || !languageCount)
    {
        return Error{"LANG: the chunk is too short for its counts", dataOffset};
    }
    LanguageTable table;
    // A chunk without entries or languages is valid and gives an empty table.
    if (*entryCount <= 0 || *languageCount <= 0)
    {
        return table;
    }
    const auto languages = static_cast<uint64_t>(*languageCount);
    const auto entries = static_cast<uint64_t>(*entryCount);
    // An entry is its name, its second text and one text per language. With 2 languages and 3
    // entries that is 16 bytes each, so 8 + 48 bytes must remain.
    const uint64_t entryWords = languages + 2;
    // The language names are tested first, so the subtraction cannot go below zero.
    if (!in.fits(languages, 4) || !in.fits(entries, entryWords * 4) ||
        entries * entryWords * 4 > in.remaining() - languages * 4)
    {
        return Error{"LANG: " + std::to_string(entries) + " entries in " +
                         std::to_string(languages) + " languages do not fit the chunk",
                     dataOffset};
    }

    // Reads the next string offset of the chunk and its text.
    const auto next = [&](std::string& out) -> Result<void> {
        const size_t at = dataOffset + in.offset();
        auto text = TextAt(file, *in.u32(), at);
        if (!text)
        {
            return text.error();
        }
        out = std::move(*text);
        return {};
    };

    table.languages.resize(languages);
    for (auto& name : table.languages)
    {
        if (auto read = next(name); !read)
        {
            return read.error();
        }
    }
    // Sized only after the fit check, so a damaged count cannot demand a huge allocation.
    table.entries.resize(entries);
    for (auto& entry : table.entries)
    {
        entry.texts.resize(languages);
        if (auto read = next(entry.name); !read)
        {
            return read.error();
        }
        if (auto read = next(entry.secondText); !read)
        {
            return read.error();
        }
        for (auto& text : entry.texts)
        {
            if (auto read = next(text); !read)
            {
                return read.error();
            }
        }
    }
    table.currentLanguage = 0;
    return table;
}

}  // namespace runner
