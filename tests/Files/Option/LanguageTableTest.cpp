/*
 * Builds a small language table as a chunk in memory, loads it with Language_Load and checks the
 * texts, the empty results and the errors. The cases start from the same table of two languages
 * and three entries and then patch its counts, offsets or length, so the byte offsets used below
 * hold only for that table. Counts of zero or less give an empty table, while counts or offsets
 * that lead outside the data give an error.
 */
#include "Files/Option/LanguageTable.h"

#include "Support/BuiltChunk.h"
#include "wadgen/ChunkLang.h"

#include <gtest/gtest.h>

namespace language_table_test
{

using runner::Language_Load;
using wadgen::LanguageChunk;

namespace
{

test::BuiltChunk BuildLanguages(const LanguageChunk& table)
{
    wadgen::DataFile file;
    wadgen::addLanguageChunk(file, table);
    return test::BuildAndFind(file, "LANG");
}

// The chunk holds the entry count at offset 4, the language count at 8, the two language names at
// 12 and 16, and the entries from 20. An entry takes 2 words plus one per language, here 16 bytes.
// Changing the number of languages moves these offsets and breaks the patches in the damage cases.
LanguageChunk TwoLanguages()
{
    LanguageChunk table;
    table.languages = {"English", "Deutsch"};
    table.entries = {
        {"greeting", "hello", {"Hello", "Hallo"}},
        {"farewell", std::nullopt, {"Bye", std::nullopt}},
        {"yes", "y", {"Yes", "Ja"}},
    };
    return table;
}

}  // namespace

TEST(LanguageChunk, TableReadsBackWithEveryText)
{
    const auto built = BuildLanguages(TwoLanguages());
    const auto table = Language_Load(built.bytes(), built.dataOffset, built.length);
    ASSERT_TRUE(table.ok()) << table.error().describe();
    // A filled table starts with its first language selected; an empty one has -1 instead.
    EXPECT_EQ(table->currentLanguage, 0);
    EXPECT_EQ(table->languages, (std::vector<std::string>{"English", "Deutsch"}));
    ASSERT_EQ(table->entries.size(), 3u);
    EXPECT_EQ(table->entries[0].name, "greeting");
    EXPECT_EQ(table->entries[0].secondText, "hello");
    // Texts are in the order of the languages, so index 1 is the "Deutsch" text.
    EXPECT_EQ(table->entries[0].texts, (std::vector<std::string>{"Hello", "Hallo"}));
    EXPECT_EQ(table->entries[1].secondText, "");  // offset 0: an empty text
    EXPECT_EQ(table->entries[1].texts, (std::vector<std::string>{"Bye", ""}));
    EXPECT_EQ(table->entries[2].texts[1], "Ja");
}

TEST(LanguageChunk, NoEntriesOrNoLanguagesLeaveTheTableEmpty)
{
    // Either count being zero or negative is enough to empty the table. 0x80000000 and 0xFFFFFFFF
    // are negative once read as signed numbers.
    const struct
    {
        const char* what;
        uint32_t entries, languages;
    } cases[] = {
        {"no languages", 3, 0},
        {"no entries", 0, 2},
        {"negative entry count", 0x80000000u, 2},
        {"negative language count", 3, 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto built = BuildLanguages(TwoLanguages());
        // Only the counts change; names and entries are still in the chunk. The load must give up
        // all of them, not keep the languages when just the entries are missing.
        built.putU32(built.dataOffset + 4, c.entries);
        built.putU32(built.dataOffset + 8, c.languages);
        const auto table = Language_Load(built.bytes(), built.dataOffset, built.length);
        ASSERT_TRUE(table.ok()) << table.error().describe();
        EXPECT_EQ(table->currentLanguage, -1);
        EXPECT_TRUE(table->languages.empty());
        EXPECT_TRUE(table->entries.empty());
    }
}

TEST(LanguageChunk, DamagedChunksAreErrors)
{
    // A length of 8 ends before the language count at offset 8, and 4 bytes less cut off the end
    // of the entries.
    const struct
    {
        const char* what;
        void (*damage)(test::BuiltChunk&);
    } cases[] = {
        {"shorter than the counts", [](test::BuiltChunk& b) { b.length = 8; }},
        {"entries cut short", [](test::BuiltChunk& b) { b.length -= 4; }},
        {"huge entry count", [](test::BuiltChunk& b) { b.putU32(b.dataOffset + 4, 0x7FFFFFFF); }},
        {"huge language count",
         [](test::BuiltChunk& b) { b.putU32(b.dataOffset + 8, 0x7FFFFFFF); }},
        {"entry count times width wraps",
         [](test::BuiltChunk& b) {
             // With 0x3FFFFFFE languages an entry is 0x40000000 words wide. Times 0x40000000
             // entries that is 2 to the power of 60, which is 0 in 32 bits, so a size check done
             // in 32 bits would accept the chunk.
             b.putU32(b.dataOffset + 4, 0x40000000);
             b.putU32(b.dataOffset + 8, 0x3FFFFFFE);
         }},
        {"language name outside the file",
         [](test::BuiltChunk& b) { b.putU32(b.dataOffset + 12, 0xFFFFFFF0); }},
        {"entry text outside the file",
         [](test::BuiltChunk& b) {
             // The first entry starts at 20 and its fourth word, at 32, is the text for the second
             // language.
             b.putU32(b.dataOffset + 20 + 4 * 3, static_cast<uint32_t>(b.file.size()));
         }},
        {"chunk past the end of the file",
         [](test::BuiltChunk& b) { b.length = static_cast<uint32_t>(b.file.size()); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto built = BuildLanguages(TwoLanguages());
        c.damage(built);
        const auto table = Language_Load(built.bytes(), built.dataOffset, built.length);
        EXPECT_FALSE(table.ok());
    }
}

}  // namespace language_table_test
