// The typewriter through the running game: the characters a page shows frame by frame in each
// language and the voice on each new character; the interaction key that completes a page, then
// turns it, then closes the box after the last; the spaces that break Japanese and Chinese pages;
// and the box drawn at the bottom of the GUI with its bar, background, portrait and text.
#include "game/GameFixture.h"
#include "game/dialogue/DialogueStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace typewriter_test
{

using namespace game;
using namespace dialoguetest;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr const char* kTen = "abcdefghij";
constexpr double kVoice = 0;  // the story files' voice, "snd_0"

// A page of the same text in every language, with its own typing speed cell.
StoryRow SamePage(const std::string& text, const std::string& speed = "")
{
    return {text, "", "", speed, "", "", text, text, text, text, text, text};
}

// The 1-based character positions of the spaces in a UTF-8 text.
std::vector<int> SpacesOf(const std::string& text)
{
    std::vector<int> spaces;
    int position = 0;
    for (const unsigned char c : text)
    {
        if ((c & 0xC0) != 0x80)
        {
            ++position;
            if (c == ' ')
            {
                spaces.push_back(position);
            }
        }
    }
    return spaces;
}

// One box per case, each in its own window of frames: at the first frame of window i the box of
// the window before is destroyed and open(i, frame) opens the new one (it returns the opener);
// box and current follow. The run lasts the windows.
void BoxPerWindow(GameRun& run, int window, size_t count, Value& box, size_t& current,
                  std::function<Value(size_t, int)> open)
{
    run.frames(window * static_cast<int>(count));
    run.every([&box, &current, window, open](Frame& f) {
        if ((f.number() - 1) % window != 0)
        {
            return;
        }
        if (box != Value(noone))
        {
            instance_destroy(box);
        }
        current = static_cast<size_t>((f.number() - 1) / window);
        box = of(open(current, f.number()))["context_inst_id"_v];
    });
}

// Each language types the ten characters of a page in its own window of frames: a box opens, its
// first draw (five steps later) shows one character, and every later draw the typing position
// truncated; English, Spanish, German and Portuguese type 1.4 characters per frame at speed 1. The
// voice sounds on each frame that reaches a new whole position while typing.
TEST(Typewriter, EachLanguageTypesAtItsSpeedWithAVoicePerNewCharacter)
{
    struct Case
    {
        const char* language;
        const char* speed;  // the page's cell; "" the default 1
        std::vector<int> shown;
        std::vector<int> voices;  // the draws (from 1) on which the voice sounds
    };
    const std::vector<int> one = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10};
    const std::vector<int> nine = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int> faster = {1, 2, 3, 5, 6, 8, 9, 10, 10, 10, 10};
    const std::vector<int> seven = {1, 2, 3, 4, 5, 6, 7};
    const Case cases[] = {
        {"kr", "", one, nine},
        {"en", "", faster, seven},
        {"ja", "", one, nine},
        {"zh", "", one, nine},
        {"es", "", faster, seven},
        {"de", "", faster, seven},
        {"pt", "", faster, seven},
        // Any other language reads the English column at speed 1.
        {"fr", "", one, nine},
        // Half a character per frame: the positions 1.5, 2, 2.5, 3, 3.5 ... round half to even,
        // so the voice comes unevenly.
        {"kr", "0.5", {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6}, {1, 4, 5, 8, 9}},
    };
    constexpr int kWindow = 17;
    constexpr int kDraws = 11;
    std::vector<std::vector<int>> shown(std::size(cases));
    std::vector<std::vector<int>> draws(std::size(cases));  // frames of each window's draws
    std::vector<int> created(std::size(cases));
    Value box = noone;
    size_t current = 0;
    GameRun run = StoryRun();
    run.saveFile(StoryPath("obj_text_letter", "ten"), StoryCsv({SamePage(kTen)}));
    run.saveFile(StoryPath("obj_text_letter", "half"), StoryCsv({SamePage(kTen, "0.5")}));
    BoxPerWindow(run, kWindow, std::size(cases), box, current, [&](size_t i, int frame) {
        global["language"_v] = cases[i].language;
        created[i] = frame;
        return OpenBox(obj_text_letter, cases[i].speed[0] ? "half" : "ten");
    });
    run.every(
        [&](Frame& f) {
            if (box != Value(noone) && instance_exists(box).truthy() &&
                of(box)["activate"_v].get().truthy() && shown[current].size() < kDraws)
            {
                shown[current].push_back(Shown(box));
                draws[current].push_back(f.number());
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(std::string(cases[i].language) + " " + cases[i].speed);
        EXPECT_EQ(shown[i], cases[i].shown);
        ASSERT_FALSE(draws[i].empty());
        // The file is loaded and drawn five steps after the box opens.
        EXPECT_EQ(draws[i].front(), created[i] + 5);
        std::vector<int> voices;
        for (const gametest::PlayedSound& s : result.sounds)
        {
            const auto at = std::find(draws[i].begin(), draws[i].end(), s.frame);
            if (s.sound == kVoice && at != draws[i].end())
            {
                voices.push_back(static_cast<int>(at - draws[i].begin()) + 1);
            }
        }
        EXPECT_EQ(voices, cases[i].voices);
    }
}

// At 1.4 characters a frame the count of a page of 22 or 29 characters ends a hair below the
// length (21.999999999999996, 28.99999999999999), which the comparison's epsilon takes for the
// end: the page stops typing there and shows its whole text, from the draw whose count reaches
// it (the 16th and the 21st) on.
TEST(Typewriter, APageWhoseCountEndsWithinTheEpsilonShowsItsWholeText)
{
    struct Case
    {
        int length;
        int wholeFrom;  // the first draw (from 1) that shows the whole page
    };
    const Case cases[] = {{22, 16}, {29, 21}};
    constexpr int kWindow = 32;
    constexpr int kDraws = 25;
    std::vector<std::vector<int>> shown(std::size(cases));
    std::vector<double> count(std::size(cases));
    Value box = noone;
    size_t current = 0;
    GameRun run = StoryRun();
    for (const Case& c : cases)
    {
        const std::string text = std::string("abcdefghijklmnopqrstuvwxyz0123").substr(0, c.length);
        run.saveFile(StoryPath("obj_text_letter", std::to_string(c.length)),
                     StoryCsv({SamePage(text)}));
    }
    BoxPerWindow(run, kWindow, std::size(cases), box, current, [&](size_t i, int) {
        global["language"_v] = "en";
        return OpenBox(obj_text_letter, std::to_string(cases[i].length).c_str());
    });
    run.every(
        [&](Frame&) {
            if (box != Value(noone) && instance_exists(box).truthy() &&
                of(box)["activate"_v].get().truthy() && shown[current].size() < kDraws)
            {
                shown[current].push_back(Shown(box));
                count[current] = Num(box, "char_pos"_v);
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.length);
        ASSERT_EQ(shown[i].size(), static_cast<size_t>(kDraws));
        EXPECT_LT(count[i], c.length) << "the count stops a hair below the length";
        EXPECT_GT(count[i], c.length - 0.00001);
        for (int draw = 1; draw <= kDraws; ++draw)
        {
            const int seen = shown[i][static_cast<size_t>(draw - 1)];
            if (draw < c.wholeFrom)
            {
                EXPECT_LT(seen, c.length) << draw;
            }
            else
            {
                EXPECT_EQ(seen, c.length) << draw;
            }
        }
    }
}

// A page at speed 0 types no further on its own. A press while it types shows it whole from the
// next frame without turning it; the next press turns to the next page, which starts from one
// character; a press on the whole last page closes the box.
TEST(Typewriter, ThePressCompletesThePageThenTurnsItThenCloses)
{
    struct Seen
    {
        int frame;
        bool exists;
        double page;
        int shown;
    };
    std::vector<Seen> seen;
    Value box = noone;
    GameRun run = StoryRun();
    run.saveFile(StoryPath("obj_text_letter", "pages"),
                 StoryCsv({SamePage("Waiting for you", "0"), SamePage(kTen)}));
    // Frame 6 is the first draw.
    run.key(kInteractKey, 9, 10).key(kInteractKey, 12, 13).key(kInteractKey, 15, 16);
    run.key(kInteractKey, 18, 19);
    run.frames(19);
    run.at(1, [&](Frame&) { box = of(OpenBox(obj_text_letter, "pages"))["context_inst_id"_v]; });
    run.every(
        [&](Frame& f) {
            if (f.number() >= 6)
            {
                const bool exists = instance_exists(box).truthy();
                seen.push_back({f.number(), exists, exists ? Num(box, "text_index"_v) : -1,
                                exists ? Shown(box) : -1});
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const Seen expected[] = {
        {6, true, 2, 1},     {7, true, 2, 1},
        {8, true, 2, 1},     {9, true, 2, 1},  // the press completes the typing
        {10, true, 2, 15},   {11, true, 2, 15},
        {12, true, 3, 15},  // the press turns the page after this draw
        {13, true, 3, 1},    {14, true, 3, 2},
        {15, true, 3, 3},  // the press completes the last page
        {16, true, 3, 10},   {17, true, 3, 10},
        {18, false, -1, -1},  // the press closes the box
        {19, false, -1, -1},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(expected[i].frame);
        EXPECT_EQ(seen[i].frame, expected[i].frame);
        EXPECT_EQ(seen[i].exists, expected[i].exists);
        EXPECT_EQ(seen[i].page, expected[i].page);
        EXPECT_EQ(seen[i].shown, expected[i].shown);
    }
}

// Japanese and Chinese pages get a space after the 44th character and after every further 45;
// other languages none. The file's cell is never changed.
TEST(Typewriter, JapaneseAndChinesePagesGetABreakEveryFortyFiveCharacters)
{
    struct Case
    {
        const char* language;
        int length;
        std::vector<int> spaces;
    };
    const Case cases[] = {
        {"ja", 44, {}},        {"ja", 45, {45}},           {"ja", 89, {45}}, {"ja", 90, {45, 91}},
        {"ja", 100, {45, 91}}, {"zh", 100, {45, 91}},      {"zh", 45, {45}}, {"kr", 100, {}},
        {"en", 100, {}},       {"ja", 135, {45, 91, 137}},
    };
    auto text = [](int n) {
        std::string t;
        for (int i = 0; i < n; ++i)
        {
            t += "\xE3\x81\x82";  // あ
        }
        return t;
    };
    std::vector<StoryRow> pages;
    for (const Case& c : cases)
    {
        pages.push_back(SamePage(text(c.length)));
    }
    std::vector<std::vector<int>> seen;
    std::vector<int> cellLengths;
    Value box = noone;
    GameRun run = StoryRun();
    run.saveFile(StoryPath("obj_text_letter", "cjk"), StoryCsv(pages));
    run.frames(6);
    run.at(1, [&](Frame&) { box = of(OpenBox(obj_text_letter, "cjk"))["context_inst_id"_v]; });
    run.at(
        6,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                global["language"_v] = cases[i].language;
                for (Inst b : with(box))
                {
                    b["text_index"_v] = static_cast<double>(2 + i);
                    call_method(global["gui_contextBox_draw"_v], "bot");
                    seen.push_back(SpacesOf(Value(b["text_target"_v]).text()));
                    cellLengths.push_back(
                        string_length(ds_grid_get(b["file_grid"_v], 7, static_cast<double>(2 + i)))
                            .toInt());
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(std::string(cases[i].language) + " " + std::to_string(cases[i].length));
        EXPECT_EQ(seen[i], cases[i].spaces);
        EXPECT_EQ(cellLengths[i], cases[i].length);
    }
}

// The box at the bottom of the GUI: the black bar at the top edge (the bottom one lies under the
// box), the background from y 810 (the room shows above it), the portrait at (288, 810) and the
// page's text from (96, 864) in the text colour, in the player's language. Points are GUI points,
// read where the window shows them.
TEST(Typewriter, TheBoxIsDrawnAtTheBottomInThePlayersLanguage)
{
    struct Seen
    {
        uint32_t topBar = 0, aboveBox = 0, background = 0, portrait = 0;
        int textRight = -1;     // the rightmost green pixel of the first text line, GUI x
        int expectedRight = 0;  // the text origin plus the text's width
        std::string text;
    };
    const char* languages[] = {"en", "de"};
    Seen seen[2];
    Value box = noone;
    GameRun run = StoryRun();
    // The letter's first page in green.
    run.saveFile(StoryPath("obj_text_letter", "green"),
                 StoryCsv({{"", "", "", "", "65280", "", "Dear friend, the well is dry.", "", "",
                            "", "Lieber Freund, der Brunnen ist leer.", ""}}));
    // Each language's box opens at frame 1 + 12 i, draws from 6 + 12 i and is whole after the
    // press of frame 8 + 12 i.
    run.key(kInteractKey, 8, 9).key(kInteractKey, 20, 21);
    run.frames(22);
    run.every([&](Frame& f) {
        if (f.number() == 1 || f.number() == 13)
        {
            if (box != Value(noone))
            {
                instance_destroy(box);
            }
            global["language"_v] = languages[f.number() / 13];
            box = of(OpenBox(obj_text_letter, "green"))["context_inst_id"_v];
        }
    });
    run.every(
        [&](Frame& f) {
            // The GUI keeps its proportions in the window, centred between bars.
            const double w = call(BuiltinFn<"window_get_width">()).real();
            const double h = call(BuiltinFn<"window_get_height">()).real();
            const double scale = std::min(w / 1920, h / 1080);
            const double ox = (w - 1920 * scale) / 2;
            const double oy = (h - 1080 * scale) / 2;
            auto wx = [&](double x) { return static_cast<int>(ox + x * scale); };
            auto wy = [&](double y) { return static_cast<int>(oy + y * scale); };
            auto at = [&](double x, double y) { return f.screenPixel(wx(x), wy(y)); };
            const int i = f.number() / 13;
            Seen& s = seen[i];
            const int step = f.number() - 12 * i;
            if (step != 10)
            {
                return;
            }
            s.topBar = at(960, 6);
            s.aboveBox = at(960, 790);
            s.background = at(1500, 950);
            s.portrait = at(296, 818);
            s.text = of(box)["text_now"_v].get().text();
            draw_set_font(global["font_text"_v]);
            s.expectedRight = 96 + string_width(s.text).toInt();
            const int right = wx(s.expectedRight + 30);
            const int left = wx(s.expectedRight - 30);
            for (int x = right; x > left && s.textRight < 0; --x)
            {
                for (int y = wy(866); y < wy(900); ++y)
                {
                    const uint32_t p = f.screenPixel(x, y);
                    if ((p & 0xFF) < 80 && ((p >> 8) & 0xFF) > 120 && ((p >> 16) & 0xFF) < 80)
                    {
                        s.textRight = static_cast<int>((x - ox) / scale);
                        break;
                    }
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen[0].text, "Dear friend, the well is dry.");
    EXPECT_EQ(seen[1].text, "Lieber Freund, der Brunnen ist leer.");
    for (const Seen& s : seen)
    {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(s.topBar, 0xFF000000u);
        EXPECT_EQ(s.aboveBox, 0xFF808080u);
        EXPECT_NE(s.background, s.aboveBox);
        EXPECT_NE(s.portrait, s.background);
        // Within the window's scale of the GUI.
        EXPECT_NEAR(s.textRight, s.expectedRight, 20);
    }
    // The German page is the longer.
    EXPECT_GT(seen[1].textRight, seen[0].textRight + 50);
}

}  // namespace typewriter_test
