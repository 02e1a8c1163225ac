// The story texts of the table's rooms on the shipped data file: every room carries the tag that
// names its story folder (its own name), every key that the openers it places ask for has a text
// in each of the game's seven languages, and a box that the player opens in a table room types to
// its end in English and in Korean, the Korean drawn in glyphs rather than missing-glyph boxes.
#include "game/GameFixture.h"
#include "game/core/StoryKeys.h"
#include "game/core/Table.h"
#include "game/dialogue/DialogueStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace room_story_test
{

using namespace game;
using namespace dialoguetest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// The page text columns of a story text file by language, and the script each language's text
// is written in (none: Latin letters).
enum class Script
{
    Latin,
    Hangul,
    Kana,
    Han,
};
struct Language
{
    const char* code;
    int column;
    Script script;
};
constexpr Language kLanguages[] = {
    {"kr", 0, Script::Hangul}, {"en", 6, Script::Latin}, {"ja", 7, Script::Kana},
    {"zh", 8, Script::Han},    {"es", 9, Script::Latin}, {"de", 10, Script::Latin},
    {"pt", 11, Script::Latin},
};

std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length && i + static_cast<size_t>(k) < text.size(); ++k)
        {
            point = (point << 6) |
                    (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        }
        points.push_back(point);
        i += static_cast<size_t>(length);
    }
    return points;
}

bool WrittenIn(const std::string& text, Script script)
{
    const std::vector<char32_t> points = CodePoints(text);
    return std::any_of(points.begin(), points.end(), [&](char32_t p) {
        switch (script)
        {
            case Script::Latin:
                return (p >= U'a' && p <= U'z') || (p >= U'A' && p <= U'Z');
            case Script::Hangul:
                return p >= 0xAC00 && p <= 0xD7A3;
            case Script::Kana:
                return p >= 0x3040 && p <= 0x30FF;
            case Script::Han:
                return p >= 0x4E00 && p <= 0x9FFF;
        }
        return false;
    });
}

// What is wrong with the story text file at path of the game folder: "" when it is a story text
// of twelve columns with at least one page, each page with a text in every language, written in
// the language's script.
std::string StoryFileProblem(const std::string& path)
{
    const Value grid = load_csv(path);
    if (grid < Value(0))
    {
        return path + ": missing";
    }
    std::string problem;
    const int width = ds_grid_width(grid).toInt();
    const int height = ds_grid_height(grid).toInt();
    if (width < 12 || height < 3)
    {
        problem = path + ": " + std::to_string(width) + " columns and " + std::to_string(height) +
                  " rows";
    }
    for (int row = 2; problem.empty() && row < height; ++row)
    {
        for (const Language& l : kLanguages)
        {
            const std::string text = ds_grid_get(grid, l.column, row).text();
            if (!WrittenIn(text, l.script))
            {
                problem = path + ": page " + std::to_string(row) + " in " + l.code + " is \"" +
                          text + "\"";
                break;
            }
        }
    }
    ds_grid_destroy(grid);
    return problem;
}

// The openers of the game: the object types whose instances open dialogue boxes (with their
// children), and how each makes the keys it asks for from its variables.
enum class Asks
{
    Key,          // its `context_id`
    DayOrNight,   // its `context_id` with "_day" or "_night"
    DayAndNight,  // its `context_id_day`, and its `context_id_night` once the night comes
};
struct Opener
{
    Obj type;
    Asks asks = Asks::Key;
};
const Opener kOpeners[] = {
    {obj_contextHandle_parent},
    {obj_sign_stone_parent, Asks::DayOrNight},
    {obj_rabbitHouse_bookShelf_1, Asks::DayAndNight},
    {obj_npc_rabbit},
    {obj_npc_catGuard},
    {obj_npc_fish},
    {obj_npc_sheepWorker},
    {obj_npc_rabbit_worker},
    {obj_npc_carrotRabbit},
    {obj_npc_leafHider},
    {obj_heart},
    {obj_humanHouse_shrine_meat_text},
    {obj_humanHouse_shrine_skull},
};

std::vector<std::string> KeysAskedBy(Inst opener, Asks asks)
{
    switch (asks)
    {
        case Asks::Key:
            return {opener["context_id"_v].get().text()};
        case Asks::DayOrNight:
        {
            const std::string key = opener["context_id"_v].get().text();
            if (key == "noone")
            {
                return {};  // the sign stays mute
            }
            return {key + "_day", key + "_night"};
        }
        case Asks::DayAndNight:
            return {opener["context_id_day"_v].get().text(),
                    opener["context_id_night"_v].get().text()};
    }
    return {};
}

// Keys that openers of the table's rooms move on to by themselves, after the room has started.
struct LaterKey
{
    const char* room;
    const char* object;
    const char* key;
};
const LaterKey kLaterKeys[] = {
    // The police scene turns to "text_3" once its "text_2" box is gone.
    {"map_foxPolice_2_1", "obj_text_policeAllDead", "text_3"},
};

void Report(std::vector<std::string>* problems, const std::string& problem)
{
    if (!problem.empty())
    {
        problems->push_back(problem);
    }
}

// First every room of the table: its tag, and a text for every key that the data file's writer
// was told the room's openers ask for (also those they move on to later, among them the keys
// above). Then each room in
// turn, one frame each, from the test room with the game manager: the keys that the openers in
// it ask for once the room has started, each with a text and each one the writer was told of. A
// room that goes on to another as it starts (the loader) is not seen from inside; it must place
// no opener.
TEST(RoomStory, EveryTableRoomCarriesItsTagAndEveryKeyItsOpenersAskForHasATextInSevenLanguages)
{
    const auto rooms = RoomTable();
    std::vector<std::string> problems;
    std::set<int> asked;
    std::set<int> seen;
    size_t keys = 0;
    GameRun run;
    run.place(obj_game_manager, 960, 540).smallWindow();
    run.frames(2 * static_cast<int>(rooms.size()) + 2);
    run.at(1, [&](Frame&) {
        for (const RoomDecl& r : rooms)
        {
            const Value tags = asset_get_tags(r.name);
            const std::string tag = array_length(tags) > Value(0) ? tags[0].text() : "";
            if (tag != r.name)
            {
                problems.push_back(std::string(r.name) + " carries the tag \"" + tag + "\"");
            }
            for (const RoomStoryText& t : RoomStoryTexts(r.name))
            {
                Report(&problems, StoryFileProblem("text_story/" + std::string(r.name) + "/" +
                                                   t.object + "/" + t.key + ".csv"));
            }
        }
        for (const LaterKey& k : kLaterKeys)
        {
            Report(&problems, StoryFileProblem(std::string("text_story/") + k.room + "/" +
                                               k.object + "/" + k.key + ".csv"));
        }
    });
    run.every([&](Frame& f) {
        const int now = global["room"_v].get().toInt();
        const auto in = std::find_if(rooms.begin(), rooms.end(),
                                     [&](const RoomDecl& r) { return r.index == now; });
        if (in != rooms.end() && seen.insert(now).second)
        {
            const std::vector<RoomStoryText> told = RoomStoryTexts(in->name);
            for (const Opener& o : kOpeners)
            {
                for (Inst opener : with(o.type))
                {
                    const std::string name = object_get_name(opener["object_index"_v]).text();
                    for (const std::string& key : KeysAskedBy(opener, o.asks))
                    {
                        if (key == "noone")
                        {
                            continue;
                        }
                        ++keys;
                        Report(&problems, StoryFileProblem("text_story/" + std::string(in->name) +
                                                           "/" + name + "/" + key + ".csv"));
                        if (std::find(told.begin(), told.end(), RoomStoryText{name, key}) ==
                            told.end())
                        {
                            problems.push_back(std::string(in->name) + ": " + name + " asks for " +
                                               key + ", which the data file was not told of");
                        }
                    }
                }
            }
        }
        // On to the next room of the table not asked for yet.
        for (const RoomDecl& r : rooms)
        {
            if (asked.insert(r.index).second)
            {
                room_goto(r.index);
                return;
            }
        }
        f.end();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(asked.size(), rooms.size());
    for (const RoomDecl& r : rooms)
    {
        if (seen.count(r.index) == 0 && !RoomStoryTexts(r.name).empty())
        {
            problems.push_back(std::string(r.name) + " was not seen from inside");
        }
    }
    // The table's rooms place over a hundred openers that ask for texts.
    EXPECT_GT(keys, 100u);
    std::string all;
    for (const std::string& p : problems)
    {
        all += p + "\n";
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

// The text trigger of map_rabbitVill_5 that its entry 13 gives the key "text_3", opened by the
// player with E from where its hand reaches the trigger's handle, in the language the system's
// locale gives a first start. The page types to its end, the next E closes the box. In Korean the
// finished page is drawn three times more: with each Hangul syllable in place of a character that
// no font has (drawn as the missing glyph) and with no text: the page inks the box where it stands,
// and the syllables ink it unlike missing glyphs.
TEST(RoomStory, ThePlayersBoxInATableRoomTypesToItsEndInEnglishAndInKoreanGlyphs)
{
    struct Case
    {
        const char* locale;
        const char* language;
        int column;
        Script script;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "en", 6, Script::Latin},
        {"ko_KR.UTF-8", "kr", 0, Script::Hangul},
    };
    constexpr const char* kRoom = "map_rabbitVill_5";
    constexpr const char* kKey = "text_3";
    constexpr int kOpen = 3;    // E goes down
    constexpr int kWhole = 70;  // the page is whole by then
    constexpr int kClose = kWhole + 6;
    // The finished page's text line, in GUI pixels.
    constexpr int kLeft = 96, kRight = 1400, kTop = 860, kBottom = 920;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        Value box = noone;
        std::string language, page, shown, shownEarly;
        std::string path;
        bool closed = false;
        std::vector<uint32_t> ink[3];  // the page, its syllables as missing glyphs, no text
        GameRun run;
        run.tableRoom(kRoom, {{kRoom, "obj_game_manager"}}).language(c.locale);
        run.frames(kClose + 3);
        if (c.script != Script::Hangul)
        {
            run.smallWindow();  // no pixels read
        }
        run.key(kInteractKey, kOpen, kOpen + 1).key(kInteractKey, kClose, kClose + 1);
        run.at(1, [&](Frame&) {
            language = global["language"_v].get().text();
            for (Inst trigger : with(obj_text_selfTalk_1))
            {
                if (trigger["context_id"_v].get() == Value(kKey))
                {
                    // The hand reaches 100 above the player's feet.
                    of(obj_player)["x"_v] = trigger["x"_v].get();
                    of(obj_player)["y"_v] = trigger["y"_v].get() + Value(100);
                }
            }
        });
        run.every([&](Frame& f) {
            if (f.number() == kOpen + 1)
            {
                box = Box();
            }
            if (f.number() == kOpen + 12 && box != Value(noone))
            {
                shownEarly = of(box)["text_now"_v].get().text();
            }
            if (f.number() == kWhole && box != Value(noone) && instance_exists(box).truthy())
            {
                path = of(box)["file_directory"_v].get().text();
                page = ds_grid_get(of(box)["file_grid"_v], c.column, 2).text();
                shown = of(box)["text_now"_v].get().text();
            }
            if (page.empty() || f.number() <= kWhole || f.number() > kWhole + 3 ||
                !instance_exists(box).truthy())
            {
                return;
            }
            // The syllables as missing glyphs, then no text, then the page again.
            std::string text;
            for (const char32_t p : CodePoints(page))
            {
                text += p >= 0xAC00 && p <= 0xD7A3 ? std::string("\uE000")
                                                   : std::string(1, static_cast<char>(p));
            }
            const std::string texts[] = {text, "", page};
            ds_grid_set(of(box)["file_grid"_v], c.column, 2, texts[f.number() - kWhole - 1]);
        });
        run.every(
            [&](Frame& f) {
                const int i = f.number() - kWhole;
                if (i < 0 || i > 2 || c.script != Script::Hangul)
                {
                    return;
                }
                const double w = call(BuiltinFn<"window_get_width">()).real();
                const double h = call(BuiltinFn<"window_get_height">()).real();
                const double scale = std::min(w / 1920, h / 1080);
                const double ox = (w - 1920 * scale) / 2;
                const double oy = (h - 1080 * scale) / 2;
                for (int y = static_cast<int>(oy + kTop * scale); y < oy + kBottom * scale; ++y)
                {
                    for (int x = static_cast<int>(ox + kLeft * scale); x < ox + kRight * scale; ++x)
                    {
                        ink[i].push_back(f.screenPixel(x, y));
                    }
                }
            },
            When::DrawGuiEnd);
        run.at(kClose + 2, [&](Frame&) { closed = !instance_exists(obj_gui_textBox).truthy(); });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(language, c.language);
        EXPECT_EQ(path,
                  std::string("text_story/") + kRoom + "/obj_text_selfTalk_1/" + kKey + ".csv");
        EXPECT_TRUE(WrittenIn(page, c.script)) << page;
        EXPECT_NE(page.find(kRoom), std::string::npos) << page;
        EXPECT_NE(page.find(kKey), std::string::npos) << page;
        // Typed, not shown at once, and whole in the end.
        EXPECT_LT(CodePoints(shownEarly).size(), CodePoints(page).size()) << shownEarly;
        EXPECT_FALSE(shownEarly.empty());
        EXPECT_EQ(shown, page);
        EXPECT_TRUE(closed);
        if (c.script == Script::Hangul)
        {
            ASSERT_EQ(ink[0].size(), ink[2].size());
            ASSERT_EQ(ink[1].size(), ink[2].size());
            size_t inked = 0, unlikeBoxes = 0;
            for (size_t k = 0; k < ink[0].size(); ++k)
            {
                inked += ink[0][k] != ink[2][k] ? 1 : 0;
                unlikeBoxes += ink[0][k] != ink[1][k] ? 1 : 0;
            }
            EXPECT_GT(inked, 1000u);
            EXPECT_GT(unlikeBoxes, 500u);
        }
    }
}

}  // namespace room_story_test
