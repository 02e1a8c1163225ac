// Bounded fuzzing of the text readers that take files a player can edit: INI files, JSON texts
// for json_decode and json_parse, and CSV tables. Seed texts are damaged at random (fixed seed,
// a bounded number of rounds and a few seconds at most per reader); every reader must come back
// without a crash or a sanitizer report, and what it builds must hold together.
#include "Files/Base/IniFile.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Json.h"
#include "Platform/Csv.h"

#include <gtest/gtest.h>
#include <json-c/json.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace format_fuzz_test
{

using namespace runner;

namespace
{

constexpr int kRounds = 20000;
constexpr auto kTimeLimit = std::chrono::seconds(3);

// Characters that the readers treat specially, so that damage reaches their rules.
const char kSpecial[] = "[]=\"';#\r\n\t {},:\\@$";

std::string Mutate(const std::string& seed, std::mt19937& rng)
{
    std::string text = seed;
    const int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits; ++e)
    {
        const size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 7)
        {
            case 0:
                text.resize(at);  // truncate
                break;
            case 1:
                text.insert(at, 1, kSpecial[rng() % (sizeof kSpecial - 1)]);
                break;
            case 2:
                text.insert(at, 1, static_cast<char>(rng()));
                break;
            case 3:
                if (at < text.size())
                {
                    text.erase(at, 1 + rng() % 4);
                }
                break;
            case 4:
            {
                // A piece of the text repeated, which tends to nest brackets and quotes.
                const size_t from = text.empty() ? 0 : rng() % text.size();
                const std::string piece = text.substr(from, 1 + rng() % 16);
                text.insert(at, piece);
                break;
            }
            case 5:
                text.insert(at, "\xEF\xBB\xBF");
                break;
            default:
                if (at < text.size())
                {
                    text[at] = kSpecial[rng() % (sizeof kSpecial - 1)];
                }
                break;
        }
    }
    return text;
}

// Runs check on mutated seeds until the rounds or the time are used up.
template <typename Check>
void Fuzz(const std::vector<std::string>& seeds, uint32_t seed, Check check)
{
    std::mt19937 rng(seed);
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round)
    {
        if (std::chrono::steady_clock::now() - start > kTimeLimit)
        {
            break;
        }
        const std::string text = Mutate(seeds[rng() % seeds.size()], rng);
        check(text);
        if (testing::Test::HasFatalFailure())
        {
            ADD_FAILURE() << "input: " << testing::PrintToString(text);
            return;
        }
    }
}

}  // namespace

TEST(FormatFuzz, IniTextsParseAndWriteBackWithoutFault)
{
    const std::vector<std::string> seeds = {
        "[a]\nx=1\ny = 'two' ; c\n[b]\r\nz=\"3\"\r\n",
        "; head\n# more\n[s]\nk=\nv=end",
        "\xEF\xBB\xBF[x]\n=\n[y\n",
    };
    Fuzz(seeds, 1, [](const std::string& text) {
        IniFile file = IniFile::FromText(text);
        const std::string written = file.Serialise();
        // What is written parses into as many sections (names never hold a ']').
        bool plainNames = true;
        for (const IniSection& s : file.Sections())
        {
            plainNames = plainNames && s.name.find_first_of("]\r\n") == std::string::npos;
        }
        if (plainNames)
        {
            ASSERT_EQ(IniFile::FromText(written).Sections().size(), file.Sections().size());
        }
    });
}

TEST(FormatFuzz, JsonTextsDecodeIntoStructuresThatEncodeAgain)
{
    const std::vector<std::string> seeds = {
        "{\"a\": [1, 2.5, \"x\", null, {\"b\": true}], \"c\": {\"d\": \"@i64@ff$i64$\"}}",
        "[[[[1]]], {\"k\": [\"v\"]}]",
        "plain words",
        "{\"deep\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
    };
    Fuzz(seeds, 2, [](const std::string& text) {
        const int32_t map = JSON_DecodeText(text.c_str());
        if (map >= 0)
        {
            ASSERT_TRUE(File_MapToJSON(map).has_value());
            DS_DestroyMapHandle(map);
        }
        if (json_object* object = JSON_Parse(text.c_str()))
        {
            RValue value{};
            SetUndefined(&value);
            JSON_ToValue(object, &value);
            json_object* back = JSON_FromValue(&value);
            EXPECT_FALSE(JSON_ToText(back).empty());
            json_object_put(back);
            json_object_put(object);
            FreeValue(&value);
        }
    });
    DS_FreeAll();
}

TEST(FormatFuzz, CsvTextsGiveWholeGrids)
{
    const std::vector<std::string> seeds = {
        "a,b,c\r\n1,\"2,3\",4\n\"say \"\"hi\"\"\",,\n",
        "\"open,\nx",
        "one\rtwo\r\n,\n",
    };
    Fuzz(seeds, 3, [](const std::string& text) {
        const std::optional<CsvGrid> grid = CSV_ReadGrid(text);
        if (grid)
        {
            ASSERT_GE(grid->columns, 1);
            ASSERT_GE(grid->rows, 1);
            ASSERT_EQ(grid->lineFields.size(), static_cast<size_t>(grid->rows) + 1);
            ASSERT_LE(static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows),
                      CSV_CellLimit(text.size()));
            for (int row = 0; row < grid->rows; ++row)
            {
                ASSERT_LE(grid->FieldCount(row), static_cast<size_t>(grid->columns));
            }
        }
    });
}

}  // namespace format_fuzz_test
