// The readables that follow the darkness through the running game: the stone sign opens its key
// with "_day" below full night and "_night" at it, with the picture to match, and stays mute with
// the key "noone"; the book shelf turns to its night text and picture strictly above a darkness of
// one half and keeps them when the darkness falls again.
#include "game/GameFixture.h"
#include "game/dialogue/DialogueStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace readable_test
{

using namespace game;
using namespace dialoguetest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

struct Opened
{
    std::string key;  // the key of the box opened, "" for none
    double image = -1;
};

// A readable placed at (500, 500) with `creation` as its room data, a light manager at `darkness`
// (none when negative; `later` from frame 5 on when not negative), the reader pressing E in frame
// 8 at (500, 500 + handleY). What the readable opened and showed in frame 8.
Opened Read(Obj type, std::function<void()> creation, double darkness, double later = -1,
            double handleY = 0)
{
    Opened seen;
    GameRun run = StoryRun();
    if (darkness >= 0)
    {
        run.place(obj_light_manager, 0, 0, [darkness] {
            Inst me(Context::self());
            me["shadow_alpha"_v] = darkness;
            me["target_shadow_alpha"_v] = darkness;
        });
    }
    run.place(type, 500, 500, std::move(creation));
    run.key(kInteractKey, 8, 9).frames(8);
    run.at(1, [handleY](Frame&) { MakeReader(500, 500 + handleY); });
    if (later >= 0)
    {
        run.at(
            5,
            [later](Frame&) {
                of(obj_light_manager)["shadow_alpha"_v] = later;
                of(obj_light_manager)["target_shadow_alpha"_v] = later;
            },
            When::BeginStep);
    }
    run.at(
        8,
        [&](Frame&) {
            const Value box = Box();
            seen.key = box == Value(noone) ? "" : Value(of(box)["context_id"_v]).text();
            seen.image = of(type)["image_index"_v].get().real();
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    return seen;
}

TEST(Readables, TheStoneSignReadsByDayBelowFullNightAndByNightAtIt)
{
    struct Case
    {
        const char* key;
        double darkness;  // negative: no light manager
        const char* opened;
        double image;
    };
    const Case cases[] = {
        {"sign_a", -1, "sign_a_day", 0},  // no manager: the day text, the picture kept
        {"sign_a", 0, "sign_a_day", 0},   {"sign_a", 0.99, "sign_a_day", 0},
        {"sign_a", 1, "sign_a_night", 1}, {"noone", 1, "", 1},  // mute, however dark
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.darkness));
        const Opened seen = Read(
            obj_sign_stone_parent, [key = c.key] { Inst(Context::self())["context_id"_v] = key; },
            c.darkness);
        EXPECT_EQ(seen.key, c.opened);
        EXPECT_EQ(seen.image, c.image);
    }
}

TEST(Readables, TheBookShelfTurnsToItsNightTextAboveOneHalfAndKeepsIt)
{
    struct Case
    {
        const char* what;
        double darkness, later;
        const char* opened;
        double image;
    };
    const Case cases[] = {
        {"by day", 0, -1, "bookAboutCarrot_day", 0},
        {"at exactly one half", 0.5, -1, "bookAboutCarrot_day", 0},
        {"just above one half", 0.51, -1, "bookAboutCarrot_night", 1},
        {"night, then day again", 0.8, 0.2, "bookAboutCarrot_night", 1},
        {"without a light manager", -1, -1, "bookAboutCarrot_day", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The shelf's handle is 50 above it.
        const Opened seen = Read(
            obj_rabbitHouse_bookShelf_1, [] {}, c.darkness, c.later, -50);
        EXPECT_EQ(seen.key, c.opened);
        EXPECT_EQ(seen.image, c.image);
    }
}

// A shelf given its own night key by its room reads that one at night.
TEST(Readables, AShelfReadsTheNightKeyItsRoomGivesIt)
{
    const Opened seen = Read(
        obj_rabbitHouse_bookShelf_1,
        [] { Inst(Context::self())["context_id_night"_v] = "shelf_secret"; }, 1, -1, -50);
    EXPECT_EQ(seen.key, "shelf_secret");
}

}  // namespace readable_test
