// The area title through the running game, in the rooms of the shipped data file that place one:
// as the room starts, the banner comes up four GUI segments down with the title table's text for
// the room's key in the game's language, fades in, and the area title is gone.
#include "game/GameFixture.h"
#include "game/dialogue/sc_simpleText.h"

#include <gtest/gtest.h>

#include <string>

namespace area_title_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

TEST(AreaTitle, TheRoomsTitleComesUpInTheBannerWithTheTablesText)
{
    struct Case
    {
        const char* room;
        const char* key;
        const char* locale;
    };
    const Case cases[] = {
        {"map_market_hospital_1", "HumanHospital", "en_US.UTF-8"},
        {"map_foxPolice_1", "FoxPoliceDepartment", "ko_KR.UTF-8"},
        {"map_re_6_rabbitVill", "HoppingVill", "en_US.UTF-8"},
    };
    constexpr int kFadedIn = 60;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.room);
        int titlesLeft = -1, banners = -1;
        std::string shown, wanted, missing;
        double boxY = 0, segmentY = 0, alpha = 0;
        GameRun run;
        run.tableRoom(c.room, {{c.room, "obj_game_manager"}})
            .language(c.locale)
            .smallWindow()
            .noPixels();
        run.frames(kFadedIn);
        run.at(2, [&](Frame&) {
            titlesLeft = instance_number(obj_map_title).toInt();
            banners = instance_number(obj_gui_titleBox_main).toInt();
            if (banners > 0)
            {
                const Value banner = instance_find(obj_gui_titleBox_main, 0);
                shown = of(banner)["text_to_draw"_v].get().text();
                boxY = of(banner)["box_y"_v].get().real();
            }
            segmentY = global["gui_segment_y"_v].get().real();
            wanted = gui_simple_text_get("text_title/title.csv", c.key).text();
            missing = gui_simple_text_get("text_title/title.csv", "no such area").text();
        });
        run.at(kFadedIn, [&](Frame&) {
            if (instance_exists(obj_gui_titleBox_main).truthy())
            {
                alpha = of(obj_gui_titleBox_main)["box_alpha"_v].get().real();
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(titlesLeft, 0);
        ASSERT_EQ(banners, 1);
        EXPECT_EQ(shown, wanted);
        EXPECT_NE(wanted, missing) << "the title table holds no row " << c.key;
        EXPECT_FALSE(wanted.empty());
        EXPECT_EQ(boxY, segmentY * 4);
        EXPECT_GT(alpha, 0.9);
    }
}

}  // namespace area_title_test
