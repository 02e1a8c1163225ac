// The pieces that share one placeholder box in the table show what they are on the shipped data
// file: a wood box, a piece of furniture that breaks and a statue that never does each draw a
// picture of their own where they stand, in a box of the same size.
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace piece_looks_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr int kSize = 64;

TEST(PieceLooks, AWoodBoxFurnitureThatBreaksAndAStatueEachDrawTheirOwnPicture)
{
    struct Piece
    {
        Obj type;
        const char* name;
        int x, y;
    };
    const Piece pieces[] = {
        {obj_woodBox, "wood box", 300, 300},
        {obj_rabbitHouse_chair_1, "chair", 600, 300},
        {obj_rabbitStatue, "statue", 900, 300},
    };
    std::vector<std::vector<uint32_t>> pictures(std::size(pieces));
    std::vector<double> boxWidths(std::size(pieces));
    uint32_t background = 0;
    GameRun run;
    for (const Piece& p : pieces)
    {
        run.place(p.type, p.x, p.y);
    }
    run.frames(2);
    run.at(
        2,
        [&](Frame& f) {
            background = f.surfacePixel(100, 100);
            for (size_t i = 0; i < std::size(pieces); ++i)
            {
                for (Inst it : with(pieces[i].type))
                {
                    boxWidths[i] = it["bbox_right"_v].get().real() - it["bbox_left"_v].get().real();
                }
                for (int py = 0; py < kSize; ++py)
                {
                    for (int px = 0; px < kSize; ++px)
                    {
                        pictures[i].push_back(f.surfacePixel(pieces[i].x + px, pieces[i].y + py));
                    }
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(pieces); ++i)
    {
        SCOPED_TRACE(pieces[i].name);
        int drawn = 0;
        for (const uint32_t p : pictures[i])
        {
            drawn += p != background ? 1 : 0;
        }
        EXPECT_GE(drawn, kSize * kSize * 9 / 10) << "drawn over its whole box";
        EXPECT_DOUBLE_EQ(boxWidths[i], boxWidths[0]) << "on a box of the same size";
        for (size_t j = i + 1; j < std::size(pieces); ++j)
        {
            EXPECT_NE(pictures[i], pictures[j]) << "looks as the " << pieces[j].name << " does";
        }
    }
}

}  // namespace piece_looks_test
