// Story text files through the running game: the path a box builds from the room's first tag (or
// the all-map folder), its opener's type name and its story key; the defaults of row 1 and the
// first page; cells as the CSV reader gives them; and files, rooms and path pieces that give no
// story text, which close the box with one line on the debug console instead of ending the game.
#include "game/GameFixture.h"
#include "game/dialogue/DialogueStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace story_text_test
{

using namespace game;
using namespace dialoguetest;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Occurrences of text in the runner's output (the debug console writes to either stream).
int Count(const GameResult& result, const std::string& text)
{
    const std::string printed = result.printed + result.errors;
    int n = 0;
    for (size_t at = printed.find(text); at != std::string::npos; at = printed.find(text, at + 1))
    {
        ++n;
    }
    return n;
}

// The box is made at the end of frame 1; its file is loaded five steps later, in frame 6.
constexpr int kLoadFrame = 6;

TEST(StoryText, TheBoxLoadsTheFileOfItsRoomsFirstTagOrOfTheAllMapFolder)
{
    struct Case
    {
        Obj opener;
        const char* key;
        Value allMap;
        const char* path;
        const char* name;       // of the opener's type
        const char* firstPage;  // in English
        double rows;            // of the grid, the heading and the defaults included
    };
    const Case cases[] = {
        {obj_text_letter, "text_1", false, "text_story/map_test/obj_text_letter/text_1.csv",
         "obj_text_letter", "Dear friend, the well is dry.", 4},
        {obj_text_letter, "text_1", 0, "text_story/map_test/obj_text_letter/text_1.csv",
         "obj_text_letter", "Dear friend, the well is dry.", 4},
        // A flag left out is undefined, which equals no true.
        {obj_text_letter, "text_1", undefined, "text_story/map_test/obj_text_letter/text_1.csv",
         "obj_text_letter", "Dear friend, the well is dry.", 4},
        {obj_text_letter, "text_1", true, "text_story/map_all/obj_text_letter/text_1.csv",
         "obj_text_letter", "A letter read anywhere.", 3},
        {obj_text_letter, "text_1", 1, "text_story/map_all/obj_text_letter/text_1.csv",
         "obj_text_letter", "A letter read anywhere.", 3},
        // The same key under another type's name is another file.
        {obj_text_book_1, "text_1", false, "text_story/map_test/obj_text_book_1/text_1.csv",
         "obj_text_book_1", "An old book.", 3},
        {obj_text_letter, "text_2", false, "text_story/map_test/obj_text_letter/text_2.csv",
         "obj_text_letter", "The second letter.", 3},
    };
    std::vector<Value> boxes;
    std::vector<std::string> seen;
    std::vector<std::string> notYet;
    GameRun run = StoryRun();
    run.frames(kLoadFrame);
    run.at(1, [&](Frame&) {
        for (const Case& c : cases)
        {
            const Value opener = OpenBox(c.opener, c.key, 960, 540, c.allMap);
            boxes.push_back(of(opener)["context_inst_id"_v]);
        }
    });
    run.at(kLoadFrame - 1, [&](Frame&) {
        for (const Value& box : boxes)
        {
            notYet.push_back(of(box)["activate"_v].get().text());
        }
    });
    run.at(
        kLoadFrame,
        [&](Frame&) {
            for (const Value& box : boxes)
            {
                std::string s;
                for (const char* name :
                     {"activate", "file_directory", "file_name", "file_grid_height", "text_index",
                      "defalt_text_sfx", "defalt_text_sfx_pitch", "defalt_text_speed",
                      "defalt_text_color", "defalt_text_sprite", "text_target", "obj_name"})
                {
                    s += variable_instance_get(box, name).text() + "|";
                }
                seen.push_back(s);
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.path);
        EXPECT_EQ(notYet[i], "0");
        // Sound 0 and sprite 0 by their names, pitch 1, one character per frame, white.
        EXPECT_EQ(seen[i], std::string("1|") + c.path + "|" + c.path + "|" + Value(c.rows).text() +
                               "|2|0|1|1|16777215|0|" + c.firstPage + "|" + c.name + "|");
    }
}

// Blank lines are no rows; a quoted field keeps its commas and one of each doubled quote; a row
// shorter than the heading reads 0 in the cells it lacks; an empty page cell takes the default,
// a page cell of its own holds for its page only.
TEST(StoryText, CellsAreReadAsTheCsvReaderGivesThem)
{
    const std::string file =
        "kr,voice,pitch,speed,colour,sprite,en,ja,zh,es,de,pt\n"
        ",snd_0,1,1,16777215,spr_0,,,,,,\n"
        "\n"
        "one,,,,,,\"One, two \"\"three\"\"\",,,,,\n"
        "\r\n"
        "two,,,2,,,Short\n"
        "three,,,,,,Back,,,,,\n";
    struct Seen
    {
        double height = 0;
        std::string page[3];
        double advance[3] = {};  // char_pos after the page's first frame
        std::string shortCell;
    };
    Seen seen;
    Value box;
    GameRun run = StoryRun();
    run.saveFile(StoryPath("obj_text_letter", "cells"), file);
    run.frames(kLoadFrame + 2);
    run.at(1, [&](Frame&) { box = of(OpenBox(obj_text_letter, "cells"))["context_inst_id"_v]; });
    run.at(
        kLoadFrame,
        [&](Frame&) {
            seen.height = Num(box, "file_grid_height"_v);
            seen.shortCell = ds_grid_get(of(box)["file_grid"_v], 8, 3).text() + " " +
                             typeof(ds_grid_get(of(box)["file_grid"_v], 8, 3)).text();
            // Each page's first frame, drawn again by the script as the box's Draw GUI does.
            for (int page = 0; page < 3; ++page)
            {
                for (Inst b : with(box))
                {
                    b["text_index"_v] = 2 + page;
                    b["char_pos"_v] = 1;
                    b["char_pos_before"_v] = 0;
                    call_method(global["gui_contextBox_draw"_v], "bot");
                    seen.page[page] = Value(b["text_target"_v]).text();
                    seen.advance[page] = Value(b["char_pos"_v]).real();
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen.height, 5);
    EXPECT_EQ(seen.page[0], "One, two \"three\"");
    EXPECT_EQ(seen.page[1], "Short");
    EXPECT_EQ(seen.page[2], "Back");
    EXPECT_EQ(seen.shortCell, "0 number");
    // English types 1.4 times the speed: the defaults, the page's own 2, the defaults again.
    EXPECT_NEAR(seen.advance[0], 2.4, 1e-9);
    EXPECT_NEAR(seen.advance[1], 3.8, 1e-9);
    EXPECT_NEAR(seen.advance[2], 2.4, 1e-9);
}

// Number cells that hold no number count as empty (a defaults cell as pitch 1, speed 1 or white),
// a number followed by letters reads as that number, and sprites that name no asset give -1 and
// are left out of the drawing; each bad cell is one line on the debug console, and the game runs.
TEST(StoryText, BadCellsTakeTheirDefaultsAndAreReportedOnce)
{
    const std::string file = StoryCsv(
        {
            {"a", "", "", "fast", "", "", "Plain page"},
            {"b", "", "", " 0.5x", "green", "spr_nothing", "Own page"},
        },
        {"", "snd_0", "loud", "", "65280", "spr_none"});
    struct Seen
    {
        std::string defaults;
        double advance[2] = {};
        bool active = false;
    };
    Seen seen;
    Value box;
    GameRun run = StoryRun();
    run.saveFile(StoryPath("obj_text_letter", "bad"), file);
    run.frames(kLoadFrame + 3);
    run.at(1, [&](Frame&) { box = of(OpenBox(obj_text_letter, "bad"))["context_inst_id"_v]; });
    run.at(
        kLoadFrame,
        [&](Frame&) {
            for (const char* name : {"defalt_text_sfx_pitch", "defalt_text_speed",
                                     "defalt_text_color", "defalt_text_sprite"})
            {
                seen.defaults += variable_instance_get(box, name).text() + " ";
            }
            seen.advance[0] = Num(box, "char_pos"_v);
            for (Inst b : with(box))
            {
                b["text_index"_v] = 3;
                b["char_pos"_v] = 1;
            }
        },
        When::DrawGuiEnd);
    run.at(
        kLoadFrame + 1,
        [&](Frame&) {
            seen.advance[1] = Num(box, "char_pos"_v);
            seen.active = instance_exists(box).truthy();
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen.defaults, "1 1 65280 -1 ");
    EXPECT_NEAR(seen.advance[0], 2.4, 1e-9);  // "fast" is no number: the default speed 1
    EXPECT_NEAR(seen.advance[1], 1.7, 1e-9);  // " 0.5x" reads 0.5
    EXPECT_TRUE(seen.active);
    const std::string path = StoryPath("obj_text_letter", "bad");
    for (const std::string& line : {path + ": row 1 column 2 \"loud\" holds no number",
                                    path + ": row 1 column 3 \"\" holds no number",
                                    path + ": row 1 column 5 \"spr_none\" names no sprite",
                                    path + ": row 2 column 3 \"fast\" holds no number",
                                    path + ": row 3 column 4 \"green\" holds no number",
                                    path + ": row 3 column 5 \"spr_nothing\" names no sprite"})
    {
        SCOPED_TRACE(line);
        EXPECT_EQ(Count(result, line), 1) << result.printed << result.errors;
    }
    EXPECT_EQ(Count(result, path + ": row 3 column 3"), 0);
}

// A box whose file is missing, empty, has no page or is narrower than twelve fields, or whose path
// holds a refused piece, closes at its loading with one line and touches nothing else; a box with
// the key "noone" closes without a line.
TEST(StoryText, BoxesWithoutAStoryTextCloseAtTheirLoading)
{
    struct Case
    {
        const char* key;
        const char* contents;  // put under the key's path; nullptr: none
        const char* line;      // nullptr: none
    };
    const Case cases[] = {
        {"missing", nullptr,
         "no story text file \"text_story/map_test/obj_text_letter/missing.csv\""},
        {"empty", "", "no story text file \"text_story/map_test/obj_text_letter/empty.csv\""},
        {"heading", "kr,voice,pitch,speed,colour,sprite,en,ja,zh,es,de,pt\n,snd_0,1,1,0,spr_0\n",
         "\"text_story/map_test/obj_text_letter/heading.csv\" is no story text file"},
        {"narrow", "kr,voice,pitch,speed,colour,sprite,en,ja\n,snd_0,1,1,0,spr_0,,\na,,,,,,b,c\n",
         "\"text_story/map_test/obj_text_letter/narrow.csv\" is no story text file"},
        {"../text_1", nullptr, "refused story text path piece \"../text_1\""},
        {"a/b", nullptr, "refused story text path piece \"a/b\""},
        {"a\\b", nullptr, "refused story text path piece \"a\\b\""},
        {"..", nullptr, "refused story text path piece \"..\""},
        {"noone", nullptr, nullptr},
    };
    std::vector<std::string> before;
    std::vector<bool> after;
    std::vector<Value> boxes;
    GameRun run = StoryRun();
    for (const Case& c : cases)
    {
        if (c.contents != nullptr)
        {
            run.saveFile(StoryPath("obj_text_letter", c.key), c.contents);
        }
    }
    run.frames(kLoadFrame);
    run.at(1, [&](Frame&) {
        for (const Case& c : cases)
        {
            boxes.push_back(of(OpenBox(obj_text_letter, c.key))["context_inst_id"_v]);
        }
    });
    run.at(kLoadFrame - 1, [&](Frame&) {
        for (const Value& box : boxes)
        {
            before.push_back(instance_exists(box).text());
        }
    });
    run.at(kLoadFrame, [&](Frame&) {
        for (const Value& box : boxes)
        {
            after.push_back(instance_exists(box).truthy());
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(after.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].key);
        EXPECT_EQ(before[i], "1");
        EXPECT_FALSE(after[i]);
        if (cases[i].line != nullptr)
        {
            EXPECT_EQ(Count(result, cases[i].line), 1) << result.printed << result.errors;
        }
    }
    EXPECT_EQ(Count(result, "Dialogue: "), static_cast<int>(std::size(cases)) - 1);
}

// In a room without tags a box of its room's folder closes with one line; the all-map folder
// needs no tag.
TEST(StoryText, ARoomWithoutTagsHasNoStoryFolder)
{
    Value roomBox;
    Value allMapBox;
    bool roomBoxLoaded = true;
    bool allMapLoaded = false;
    GameRun run;
    SpeakingConsole(run).place(obj_game_manager);
    run.frames(kLoadFrame);
    run.at(1, [&](Frame&) {
        roomBox = of(OpenBox(obj_text_letter, "text_1"))["context_inst_id"_v];
        allMapBox = of(OpenBox(obj_text_letter, "text_1", 960, 540, true))["context_inst_id"_v];
    });
    run.at(kLoadFrame, [&](Frame&) {
        roomBoxLoaded = instance_exists(roomBox).truthy();
        allMapLoaded = of(allMapBox)["activate"_v].get().truthy();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_FALSE(roomBoxLoaded);
    EXPECT_TRUE(allMapLoaded);
    EXPECT_EQ(Count(result, "room room_test has no tag to find its story texts by"), 1)
        << result.printed << result.errors;
}

}  // namespace story_text_test
