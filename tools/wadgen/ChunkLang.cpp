#include "wadgen/ChunkLang.h"

namespace wadgen
{

void writeLanguageChunk(ChunkWriter& w, const LanguageChunk& table)
{
    w.u32(table.unused);
    w.u32(static_cast<uint32_t>(table.entries.size()));
    w.u32(static_cast<uint32_t>(table.languages.size()));
    for (const auto& language : table.languages)
    {
        w.stringRef(language);
    }
    for (const auto& entry : table.entries)
    {
        w.stringRefOrNull(entry.name);
        w.stringRefOrNull(entry.secondText);
        for (size_t i = 0; i < table.languages.size(); ++i)
        {
            w.stringRefOrNull(i < entry.texts.size() ? entry.texts[i] : std::nullopt);
        }
    }
}

void addLanguageChunk(DataFile& file, const LanguageChunk& table)
{
    file.addChunk("LANG", [&](ChunkWriter& w) { writeLanguageChunk(w, table); });
}

}  // namespace wadgen
