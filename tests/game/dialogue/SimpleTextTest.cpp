// The text table lookup through the running game: the uppermost row of a key, the first line's
// text for a key no row holds, keys matched with their case, quoted cells, short rows, the
// language columns, tables that cannot be read, and a damaged table that the reader refuses at
// the cost of its size, once per file.
#include "Support/ProcessMemory.h"
#include "game/GameFixture.h"
#include "game/core/Register.h"
#include "game/core/RoomEntry.h"
#include "game/dialogue/DialogueStage.h"
#include "game/dialogue/sc_simpleText.h"
#include "game/menus/MenuWidgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace simple_text_test
{

using namespace game;
using namespace dialoguetest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

TEST(SimpleText, TheUppermostRowOfTheKeyInTheLanguagesColumn)
{
    const std::string table =
        "key,kr,en,ja,zh,es,de,pt\n"
        "dup,k1,first,j1,z1,s1,d1,p1\n"
        "dup,k2,second,j2,z2,s2,d2,p2\n"
        "\n"
        "jump,kj,Jump!,jj,zj,sj,dj,pj\n"
        "q,kq,\"One, \"\"two\"\"\",jq,zq,sq,dq,pq\n"
        "short,ks,es\n"
        "empty,,,,,,,\n";
    struct Case
    {
        const char* file;
        const char* language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"text_gui/test.csv", "en", "dup", "first"},
        {"text_gui/test.csv", "kr", "dup", "k1"},
        {"text_gui/test.csv", "ja", "dup", "j1"},
        {"text_gui/test.csv", "zh", "dup", "z1"},
        {"text_gui/test.csv", "es", "dup", "s1"},
        {"text_gui/test.csv", "de", "dup", "d1"},
        {"text_gui/test.csv", "pt", "dup", "p1"},
        {"text_gui/test.csv", "fr", "dup", "first"},
        {"text_gui/test.csv", "en", "jump", "Jump!"},
        // A key no row holds gives the first line's text; keys keep their case.
        {"text_gui/test.csv", "en", "missing", "en"},
        {"text_gui/test.csv", "en", "key", "en"},
        {"text_gui/test.csv", "en", "Jump", "en"},
        {"text_gui/test.csv", "en", "q", "One, \"two\""},
        // Cells a short row lacks read 0.
        {"text_gui/test.csv", "en", "short", "es"},
        {"text_gui/test.csv", "de", "short", "0"},
        {"text_gui/test.csv", "de", "empty", ""},
        // The game folder's own tables.
        {"text_tuto/tutorial.csv", "en", "jump", "Shift to jump"},
        {"text_title/title.csv", "de", "title_test", "Der Testraum"},
        // Tables that cannot be read give the key back; a column past the table's width nothing.
        {"text_gui/none.csv", "en", "Option", "Option"},
        {"text_gui/blank.csv", "en", "Option", "Option"},
        {"text_gui/narrow.csv", "pt", "a", ""},
        {"text_gui/narrow.csv", "kr", "a", "ka"},
    };
    std::vector<std::string> seen;
    std::vector<std::string> left;
    GameRun run = StoryRun();
    run.saveFile("text_gui/test.csv", table);
    run.saveFile("text_gui/blank.csv", "");
    run.saveFile("text_gui/narrow.csv", "key,kr,en\na,ka,ea\n");
    run.at(1, [&](Frame&) {
        const Value caller = instance_create_layer(0, 0, "Instances_obj", obj_phone);
        for (const Case& c : cases)
        {
            global["language"_v] = c.language;
            for (Inst self : with(caller))
            {
                seen.push_back(gui_simple_text_get(c.file, c.key).text());
                left.push_back(Value(self["text_to_draw"_v]).text());
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(std::string(cases[i].file) + " " + cases[i].language + " " + cases[i].key);
        EXPECT_EQ(seen[i], cases[i].text);
        EXPECT_EQ(left[i], cases[i].text);
    }
    EXPECT_NE((result.printed + result.errors).find("no text table \"text_gui/none.csv\""),
              std::string::npos);
}

// The key that a placed instance's entries give its text_key_id, last one winning; empty for none.
std::string PlacedTextKey(const RoomPlacedInstance& instance)
{
    const std::vector<RowDecl>& rows = GameRows();
    std::string key;
    for (const int32_t code : {instance.preCreationCode, instance.creationCode})
    {
        if (code < 0 || static_cast<size_t>(code) >= rows.size() ||
            rows[static_cast<size_t>(code)].roomEntry == nullptr)
        {
            continue;
        }
        const RoomEntryDecl& entry = *rows[static_cast<size_t>(code)].roomEntry;
        for (uint32_t i = 0; i < entry.count; ++i)
        {
            const RoomAssign& a = entry.assigns[i];
            if (a.form == RoomValueForm::String && std::strcmp(a.var.name(), "text_key_id") == 0)
            {
                key = a.text;
            }
        }
    }
    return key;
}

// Every key the game asks of its three tables, by table: the area titles and key guides that
// the rooms place, the menu screens' labels and the keys the code names itself; each is found
// on a row of its own (not the header's) with a text in each of the seven languages.
TEST(SimpleText, EveryKeyTheGameAsksForHasATextInEveryLanguage)
{
    std::set<std::pair<std::string, std::string>> asked = {
        {"text_tuto/tutorial.csv", "jump"},
        {"text_tuto/tutorial.csv", "backpack"},
        {"text_tuto/tutorial.csv", "death_message_1"},
        {"text_tuto/tutorial.csv", "death_message_2"},
        {"text_gui/buttonName.csv", "New_Game"},
        {"text_gui/buttonName.csv", "Load_Game"},
        {"text_gui/buttonName.csv", "ResetConfirm_1"},
        {"text_gui/buttonName.csv", "ResetConfirm_2"},
        {"text_gui/buttonName.csv", "SFX Vol"},
        {"text_gui/buttonName.csv", "BGM Vol"},
        {"text_gui/buttonName.csv", "is_Fullscreen"},
        {"text_gui/buttonName.csv", "Confirm"},
    };
    size_t roomKeys = 0;
    for (const RoomPlacement& room : RoomPlacements())
    {
        for (const RoomPlacedInstance& instance : room.instances)
        {
            const char* table = instance.object == obj_map_title.index ? "text_title/title.csv"
                                : instance.object == obj_gui_tuto_keyGuide.index
                                    ? "text_tuto/tutorial.csv"
                                    : nullptr;
            const std::string key = table != nullptr ? PlacedTextKey(instance) : "";
            if (!key.empty())
            {
                asked.emplace(table, key);
                ++roomKeys;
            }
        }
    }
    // The rooms' key guides and area titles are there to be checked.
    ASSERT_GE(roomKeys, 20u);
    for (const MenuScreenData& screen : MenuScreens())
    {
        for (const MenuWidget& widget : screen.widgets)
        {
            if (widget.label != nullptr)
            {
                asked.emplace("text_gui/buttonName.csv", widget.label);
            }
        }
    }
    std::vector<std::string> missing;
    GameRun run;
    run.at(1, [&](Frame&) {
        const Value caller = instance_create_layer(0, 0, "Instances_obj", obj_phone);
        for (const char* language : {"kr", "en", "ja", "zh", "es", "de", "pt"})
        {
            global["language"_v] = language;
            for (const auto& [table, key] : asked)
            {
                for (Inst self : with(caller))
                {
                    const std::string text = gui_simple_text_get(table, key).text();
                    if (Value(self["text_index"_v]).toInt() < 1 || text.empty() || text == "0")
                    {
                        missing.push_back(table + " " + key + " " + language + ": \"" + text +
                                          "\"");
                    }
                }
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_THAT(missing, testing::IsEmpty());
}

// The damaged table of a 60 KB file: 20,000 commas on its first line, then 20,000 lines.
std::string DamagedTable()
{
    std::string table(20000, ',');
    for (int i = 0; i < 20000; ++i)
    {
        table += "\nx";
    }
    return table;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

// A damaged label table over the game's own, in the game as a player starts it: the start menu
// still comes up, its buttons showing their keys; the table is refused once, with a line naming
// it, although every button reads it; and reading another such table costs the process less than
// 100 MB above what it held.
TEST(SimpleText, ADamagedTableIsRefusedOnceAndCostsWhatItsFileHolds)
{
    constexpr int64_t kMaxCost = 100 * 1024 * 1024;
    const std::string damaged = DamagedTable();
    ASSERT_EQ(damaged.size(), 60000u);
    std::string button;
    std::string text;
    int64_t resident = -1;
    int64_t peak = -1;
    GameRun run;
    run.titleStart().option("-debugoutput");
    run.saveFile("text_gui/buttonName.csv", damaged);
    run.saveFile("text_gui/damaged.csv", damaged);
    // On a later start (an options file kept), a key at the title leads on to the start menu
    // in the lobby.
    constexpr int kLobby = 4;
    run.saveFile("option", "[option]\nlanguage=\"en\"\n");
    run.key('K', 2, 4);
    run.frames(kLobby);
    run.at(kLobby, [&](Frame&) {
        const Value first = of(obj_gui_start_menu_controller)["button_1"_v];
        button = of(first)["text"_v].get().text();
        ASSERT_TRUE(testmemory::ResetPeak());
        resident = testmemory::ResidentBytes();
        for ([[maybe_unused]] Inst self : with(obj_gui_start_menu_controller))
        {
            for (int i = 0; i < 3; ++i)
            {
                text = gui_simple_text_get("text_gui/damaged.csv", "x").text();
            }
        }
        peak = testmemory::PeakBytes();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(button, "Game_Start");
    EXPECT_EQ(text, "x");
    const std::string said = result.printed + result.errors;
    EXPECT_EQ(Count(said, "load_csv: the table \"text_gui/buttonName.csv\" is refused"), 1u)
        << said;
    EXPECT_EQ(Count(said, "load_csv: the table \"text_gui/damaged.csv\" is refused"), 1u) << said;
    ASSERT_GT(resident, 0);
    EXPECT_LT(peak - resident, kMaxCost);
}

}  // namespace simple_text_test
