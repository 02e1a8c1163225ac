// The code-less scenery through the running game: every type is in the data file at its index
// under its parent, and stands in the navigation grids as its kind says (walls and the larger
// furniture block every grid, the plain wall only walking, the water wall walking and the walkers
// that break through, the height wall all four; the small pieces, ghost images and the hit box
// none); the two volumes with an empty Draw are never drawn, whatever their sprite.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace props_scenery_test
{

using namespace game;
using frameworktest::MakeBox;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Sorts the table by the two expectations the test checks, the parent and the blocked grids, so
// one value stands for both. Kinds that agree on one still differ on the other: the water wall and
// the height wall share a parent but not their grids, while the height wall and an ordinary wall
// block the same grids under different parents. ParentOf and BlocksOf turn a kind into its
// expected values.
enum class Kind
{
    Walking,     // obj_wall itself: walking and momentum only
    WaterWall,   // built on obj_wall
    HeightWall,  // built on obj_wall
    Wall,        // built on obj_wall_unbreakable
    Free,        // no parent
    Ghost,       // built on the ghost apparition
    HitBox,      // built on the hit box
};

// One expected type. The name is written out beside the type because the type carries only an
// index into the data file: an index that points at another object shows up as a different name,
// even if that object has the same parent.
struct Row
{
    Obj type;
    const char* name;
    Kind kind;
};

// The position of a row matters as well as its content: its index picks the room cell the type is
// placed in and the entry of the results it is compared with. Rows can be added or reordered
// freely as long as they fit the 20 x 10 cells of the test room.
const Row kRows[] = {
    {obj_wall, "obj_wall", Kind::Walking},
    {obj_height_wall, "obj_height_wall", Kind::HeightWall},
    {obj_water_wall, "obj_water_wall", Kind::WaterWall},
    {obj_water_landCollition, "obj_water_landCollition", Kind::Free},
    {obj_meatWall_wall_h, "obj_meatWall_wall_h", Kind::Wall},
    {obj_meatWall_wall_v, "obj_meatWall_wall_v", Kind::Wall},
    {obj_bloodPipe_wall_h_1, "obj_bloodPipe_wall_h_1", Kind::Wall},
    {obj_bloodPipe_wall_v_1, "obj_bloodPipe_wall_v_1", Kind::Wall},
    {obj_bloodBucket_wall_h_1, "obj_bloodBucket_wall_h_1", Kind::Wall},
    {obj_bone_wall_h_1, "obj_bone_wall_h_1", Kind::Wall},
    {obj_bone_wall_h_2, "obj_bone_wall_h_2", Kind::Wall},
    {obj_bone_wall_v_1, "obj_bone_wall_v_1", Kind::Wall},
    {obj_stoneWall_big_1, "obj_stoneWall_big_1", Kind::Wall},
    {obj_stoneWall_big_2, "obj_stoneWall_big_2", Kind::Wall},
    {obj_stoneWall_horizontal_1, "obj_stoneWall_horizontal_1", Kind::Wall},
    {obj_stoneWall_horizontal_2, "obj_stoneWall_horizontal_2", Kind::Wall},
    {obj_stoneWall_small_1, "obj_stoneWall_small_1", Kind::Wall},
    {obj_stoneWall_virtical_1, "obj_stoneWall_virtical_1", Kind::Wall},
    {obj_humanVill_wall_h_1, "obj_humanVill_wall_h_1", Kind::Wall},
    {obj_humanVill_wall_h_2, "obj_humanVill_wall_h_2", Kind::Wall},
    {obj_humanVill_wall_v_1, "obj_humanVill_wall_v_1", Kind::Wall},
    {obj_humanHouse_wall_1, "obj_humanHouse_wall_1", Kind::Wall},
    {obj_humanHouse_wall_1_v, "obj_humanHouse_wall_1_v", Kind::Wall},
    {obj_rabbitHouseWall_horizontal_1, "obj_rabbitHouseWall_horizontal_1", Kind::Wall},
    {obj_rabbitHouseWall_horizontal_2, "obj_rabbitHouseWall_horizontal_2", Kind::Wall},
    {obj_rabbitHouseWall_horizontal_3, "obj_rabbitHouseWall_horizontal_3", Kind::Wall},
    {obj_rabbitHouseWall_horizontal_piller, "obj_rabbitHouseWall_horizontal_piller", Kind::Wall},
    {obj_rabbitHouseWall_horizontal_window, "obj_rabbitHouseWall_horizontal_window", Kind::Wall},
    {obj_rabbitHouseWall_virtical_1, "obj_rabbitHouseWall_virtical_1", Kind::Wall},
    {obj_rabbitHouseWall_virtical_1_l, "obj_rabbitHouseWall_virtical_1_l", Kind::Wall},
    {obj_fishVill_woodWall_h_1, "obj_fishVill_woodWall_h_1", Kind::Wall},
    {obj_fishVill_woodWall_h_2, "obj_fishVill_woodWall_h_2", Kind::Wall},
    {obj_fishVill_woodWall_h_3, "obj_fishVill_woodWall_h_3", Kind::Wall},
    {obj_fishVill_woodWall_v_1, "obj_fishVill_woodWall_v_1", Kind::Wall},
    {obj_fishVill_woodWall_v_2, "obj_fishVill_woodWall_v_2", Kind::Wall},
    {obj_fishVill_woodWall_window, "obj_fishVill_woodWall_window", Kind::Wall},
    {obj_fishVill_shipWall_h_1, "obj_fishVill_shipWall_h_1", Kind::Wall},
    {obj_fishVill_shipWall_v_1, "obj_fishVill_shipWall_v_1", Kind::Wall},
    {obj_fishVill_woodPill_1, "obj_fishVill_woodPill_1", Kind::Wall},
    {obj_fishVill_woodPill_2, "obj_fishVill_woodPill_2", Kind::Wall},
    {obj_fishVill_woodPill_3, "obj_fishVill_woodPill_3", Kind::Wall},
    {obj_fishVill_woodPill_4, "obj_fishVill_woodPill_4", Kind::Wall},
    {obj_fishVill_woodPill_5, "obj_fishVill_woodPill_5", Kind::Wall},
    {obj_fishVill_woodPill_6, "obj_fishVill_woodPill_6", Kind::Wall},
    {obj_fishVill_woodPill_7, "obj_fishVill_woodPill_7", Kind::Wall},
    {obj_fishVill_woodPill_big, "obj_fishVill_woodPill_big", Kind::Wall},
    {obj_fishVill_woodBais, "obj_fishVill_woodBais", Kind::Wall},
    {obj_foxPolice_wall_h, "obj_foxPolice_wall_h", Kind::Wall},
    {obj_foxPolice_wall_h_2, "obj_foxPolice_wall_h_2", Kind::Wall},
    {obj_foxPolice_wall_v, "obj_foxPolice_wall_v", Kind::Wall},
    {obj_foxPolice_wall_v_2, "obj_foxPolice_wall_v_2", Kind::Wall},
    {obj_foxPolice_wall_v_r, "obj_foxPolice_wall_v_r", Kind::Wall},
    {obj_foxPolice_shelf_1, "obj_foxPolice_shelf_1", Kind::Wall},
    {obj_foxPolice_table, "obj_foxPolice_table", Kind::Wall},
    {obj_petStore_wall_1, "obj_petStore_wall_1", Kind::Wall},
    {obj_petStore_wall_h_1, "obj_petStore_wall_h_1", Kind::Wall},
    {obj_petStore_wall_h_2, "obj_petStore_wall_h_2", Kind::Wall},
    {obj_petStore_wall_h_3, "obj_petStore_wall_h_3", Kind::Wall},
    {obj_petStore_wall_v_1, "obj_petStore_wall_v_1", Kind::Wall},
    {obj_petStore_wall_v_2, "obj_petStore_wall_v_2", Kind::Wall},
    {obj_petStore_wall_v_3, "obj_petStore_wall_v_3", Kind::Wall},
    {obj_petStore_wall_coller, "obj_petStore_wall_coller", Kind::Wall},
    {obj_petStore_coller_1, "obj_petStore_coller_1", Kind::Free},
    {obj_petStore_coller_2, "obj_petStore_coller_2", Kind::Free},
    {obj_petStore_coller_3, "obj_petStore_coller_3", Kind::Free},
    {obj_petStore_coller_4, "obj_petStore_coller_4", Kind::Free},
    {obj_petStore_coller_5, "obj_petStore_coller_5", Kind::Free},
    {obj_petStore_coller_dummy, "obj_petStore_coller_dummy", Kind::Free},
    {obj_petStore_cloth_1, "obj_petStore_cloth_1", Kind::Free},
    {obj_petStore_cloth_2, "obj_petStore_cloth_2", Kind::Free},
    {obj_petStore_cloth_3, "obj_petStore_cloth_3", Kind::Free},
    {obj_petStore_cloth_4, "obj_petStore_cloth_4", Kind::Free},
    {obj_petStore_cloth_5, "obj_petStore_cloth_5", Kind::Free},
    {obj_petStore_cloth_6, "obj_petStore_cloth_6", Kind::Free},
    {obj_petStore_cloth_dummy, "obj_petStore_cloth_dummy", Kind::Free},
    {obj_petStore_petFood_1, "obj_petStore_petFood_1", Kind::Free},
    {obj_petStore_shelf_1, "obj_petStore_shelf_1", Kind::Wall},
    {obj_petStore_table, "obj_petStore_table", Kind::Wall},
    {obj_wall_treeBig, "obj_wall_treeBig", Kind::Wall},
    {obj_wall_treeSmall, "obj_wall_treeSmall", Kind::Wall},
    {obj_wall_woodBridge_railing_1, "obj_wall_woodBridge_railing_1", Kind::Wall},
    {obj_wall_woodBridge_railing_2, "obj_wall_woodBridge_railing_2", Kind::Wall},
    {obj_wall_woodBridge_railing_3, "obj_wall_woodBridge_railing_3", Kind::Wall},
    {obj_mushroom_wall, "obj_mushroom_wall", Kind::Wall},
    {obj_humanHouse_bed, "obj_humanHouse_bed", Kind::Wall},
    {obj_humanHouse_bookShelf_1, "obj_humanHouse_bookShelf_1", Kind::Wall},
    {obj_humanHouse_chair_1, "obj_humanHouse_chair_1", Kind::Wall},
    {obj_humanHouse_chair_2, "obj_humanHouse_chair_2", Kind::Wall},
    {obj_humanHouse_closet_2, "obj_humanHouse_closet_2", Kind::Wall},
    {obj_humanHouse_closet_3, "obj_humanHouse_closet_3", Kind::Wall},
    {obj_humanHouse_closet_readable_1, "obj_humanHouse_closet_readable_1", Kind::Wall},
    {obj_humanHouse_desk_1, "obj_humanHouse_desk_1", Kind::Wall},
    {obj_humanHouse_ball, "obj_humanHouse_ball", Kind::Free},
    {obj_humanHouse_urn, "obj_humanHouse_urn", Kind::Wall},
    {obj_phone, "obj_phone", Kind::Free},
    {obj_letterJar, "obj_letterJar", Kind::Free},
    {obj_humanHospital_bed_1, "obj_humanHospital_bed_1", Kind::Wall},
    {obj_humanHospital_bed_2, "obj_humanHospital_bed_2", Kind::Wall},
    {obj_humanHospital_bed_3, "obj_humanHospital_bed_3", Kind::Wall},
    {obj_humanHospital_bed_4, "obj_humanHospital_bed_4", Kind::Wall},
    {obj_humanHospital_bed_5, "obj_humanHospital_bed_5", Kind::Wall},
    {obj_humanHospital_bed_6, "obj_humanHospital_bed_6", Kind::Wall},
    {obj_humanHospital_curtain, "obj_humanHospital_curtain", Kind::Free},
    {obj_humanHospital_desk_1, "obj_humanHospital_desk_1", Kind::Wall},
    {obj_humanHospital_desk_2, "obj_humanHospital_desk_2", Kind::Wall},
    {obj_humanHospital_desk_3, "obj_humanHospital_desk_3", Kind::Wall},
    {obj_humanHospital_machine_2, "obj_humanHospital_machine_2", Kind::Wall},
    {obj_pileOfSyringe, "obj_pileOfSyringe", Kind::Free},
    {obj_corpsCart_1, "obj_corpsCart_1", Kind::Wall},
    {obj_corpsCart_2, "obj_corpsCart_2", Kind::Wall},
    {obj_corpsCart_3, "obj_corpsCart_3", Kind::Wall},
    {obj_corpsCart_4, "obj_corpsCart_4", Kind::Wall},
    {obj_corpsCart_5, "obj_corpsCart_5", Kind::Wall},
    {obj_corpsCart_6, "obj_corpsCart_6", Kind::Wall},
    {obj_bloodPot_1, "obj_bloodPot_1", Kind::Wall},
    {obj_bloodPot_2, "obj_bloodPot_2", Kind::Wall},
    {obj_fishVill_table_thorn_1, "obj_fishVill_table_thorn_1", Kind::Wall},
    {obj_fishVill_table_thorn_2, "obj_fishVill_table_thorn_2", Kind::Wall},
    {obj_stoneWell, "obj_stoneWell", Kind::Wall},
    {obj_humanVill_sign_1, "obj_humanVill_sign_1", Kind::Free},
    {obj_humanVill_sign_2, "obj_humanVill_sign_2", Kind::Free},
    {obj_sign_metal, "obj_sign_metal", Kind::Free},
    {obj_sign_metal_long, "obj_sign_metal_long", Kind::Free},
    {obj_sign_metal_loop, "obj_sign_metal_loop", Kind::Free},
    {obj_sign_metal_loop_paper_1, "obj_sign_metal_loop_paper_1", Kind::Free},
    {obj_sign_metal_loop_paper_2, "obj_sign_metal_loop_paper_2", Kind::Free},
    {obj_sign_metal_loop_paper_3, "obj_sign_metal_loop_paper_3", Kind::Free},
    {obj_sign_metal_loop_paper_4, "obj_sign_metal_loop_paper_4", Kind::Free},
    {obj_sign_metal_loop_paper_5, "obj_sign_metal_loop_paper_5", Kind::Free},
    {obj_sign_stone_cat, "obj_sign_stone_cat", Kind::Free},
    {obj_wall_bountySign, "obj_wall_bountySign", Kind::Free},
    {obj_fishVill_paper_1, "obj_fishVill_paper_1", Kind::Free},
    {obj_fishVill_paper_2, "obj_fishVill_paper_2", Kind::Free},
    {obj_fishVill_spearFlag_1, "obj_fishVill_spearFlag_1", Kind::Free},
    {obj_fishVill_thornFlag_1, "obj_fishVill_thornFlag_1", Kind::Free},
    {obj_rabbit_text_1, "obj_rabbit_text_1", Kind::Free},
    {obj_humanCage_1, "obj_humanCage_1", Kind::Wall},
    {obj_humanCage_2, "obj_humanCage_2", Kind::Wall},
    {obj_humanCage_3, "obj_humanCage_3", Kind::Wall},
    {obj_snailCage, "obj_snailCage", Kind::Wall},
    {obj_chain_anchor, "obj_chain_anchor", Kind::Free},
    {obj_fishVill_catStatue, "obj_fishVill_catStatue", Kind::Wall},
    {obj_fishVill_catStatue_2, "obj_fishVill_catStatue_2", Kind::Wall},
    {obj_fishVill_catStatue_3, "obj_fishVill_catStatue_3", Kind::Wall},
    {obj_fishVill_tombStone_1, "obj_fishVill_tombStone_1", Kind::Wall},
    {obj_fishVill_tombStone_2, "obj_fishVill_tombStone_2", Kind::Wall},
    {obj_fishVill_tombStone_3, "obj_fishVill_tombStone_3", Kind::Wall},
    {obj_rabbitStatue_destroyed, "obj_rabbitStatue_destroyed", Kind::Free},
    {obj_snailKing_crown, "obj_snailKing_crown", Kind::Free},
    {obj_dust_dead, "obj_dust_dead", Kind::Free},
    {obj_thornFlower_attack, "obj_thornFlower_attack", Kind::HitBox},
    {Object231, "Object231", Kind::Free},
    {Object49, "Object49", Kind::Free},
    {Object490, "Object490", Kind::Free},
    {obj_humanHouse_bed_lisa_1_ghost, "obj_humanHouse_bed_lisa_1_ghost", Kind::Ghost},
    {obj_humanHouse_bed_withAlice_ghost, "obj_humanHouse_bed_withAlice_ghost", Kind::Ghost},
    {obj_humanHospital_bed_ghost, "obj_humanHospital_bed_ghost", Kind::Ghost},
    {obj_mushroom_ghost, "obj_mushroom_ghost", Kind::Ghost},
    {obj_humanHouse_shrine, "obj_humanHouse_shrine", Kind::Wall},
};

// The parent each kind stands under.
int ParentOf(Kind kind)
{
    // There is no default case, so that a compiler with switch warnings on can point out a kind
    // added without a parent.
    switch (kind)
    {
        // The plain wall heads its own family, so it shares the -1 expected for a type without a
        // parent.
        case Kind::Walking:
        case Kind::Free:
            return -1;
        case Kind::WaterWall:
        case Kind::HeightWall:
            return obj_wall.index;
        case Kind::Wall:
            return obj_wall_unbreakable.index;
        case Kind::Ghost:
            return obj_npc_ghost_skel.index;
        case Kind::HitBox:
            return obj_damage_collision.index;
    }
    // Reached only by a value outside the cases above. It differs from the -1 of a parentless
    // type, so such a kind can't pass as one without a parent.
    return -2;
}

// The grids a kind blocks: walking, walkers through breakable walls, swimming, swimmers through
// breakable walls.
std::array<bool, 4> BlocksOf(Kind kind)
{
    // The order of the four flags has to match the order of the grid names in the test below,
    // because the arrays are compared position by position.
    switch (kind)
    {
        case Kind::Walking:
            return {true, false, false, false};
        case Kind::WaterWall:
            return {true, true, false, false};
        // These two agree here although their parents differ: the height wall stands under
        // obj_wall, whose own type blocks just the first grid, so its expectation can't be taken
        // from its parent.
        case Kind::HeightWall:
        case Kind::Wall:
            return {true, true, true, true};
        // Covers Free, Ghost and HitBox. A new kind also lands here and is expected to block
        // nothing, so one that blocks a grid needs a case of its own.
        default:
            return {false, false, false, false};
    }
}

// Places one instance of each row in a cell of its own, has the grid manager build its grids over
// them, and copies names, parents and cell states out of the running game. The comparisons come
// after the run, against the values that ParentOf and BlocksOf give for the row's kind.
TEST(PropsScenery, EveryTypeIsInTheDataFileUnderItsParentAndBlocksItsGrids)
{
    // Has to equal the cell size of the grid manager's grids, since the column and row used for
    // placing are later passed unchanged as grid cell coordinates.
    constexpr double kCell = 64;
    constexpr int kColumns = 20;
    // What the game reports for one row, held in plain types so that it can be compared once the
    // run is over.
    struct Seen
    {
        std::string name;
        // Neither "no parent" (-1) nor an object index, so a value that was never filled in is
        // recognisable.
        int parent = -2;
        std::array<bool, 4> blocks{};
    };
    // Filled by the callback through a reference, in the order of kRows. It is declared before the
    // run so that it outlives the callbacks that refer to it.
    std::vector<Seen> seen;
    GameRun run;
    // A room of 1280 x 640 pixels, which is 20 x 10 cells and holds up to 200 types. The 159 rows
    // of the table fill the first eight lines of cells, the last one at column 18, row 7. A table
    // of more than 200 rows would need a higher room.
    wadgen::GameRoom room;
    room.name = "room_props_scenery";
    room.width = static_cast<int32_t>(kColumns * kCell);
    room.height = static_cast<int32_t>(10 * kCell);
    run.room(room);
    // Placing, building the grids and reading them all happen inside one callback, so no step of
    // the placed instances comes in between to move, change or destroy them.
    run.at(
        1,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(kRows); ++i)
            {
                // Fills the room line by line: index 23 gives column 3, row 1, and so the position
                // (208, 80).
                const int column = static_cast<int>(i) % kColumns;
                const int row = static_cast<int>(i) / kColumns;
                // The offset of 16 keeps the box off the cell's edges. A box reaching into the
                // next cell would block that one too and spoil the result of its neighbour.
                MakeBox(kRows[i].type, column * kCell + 16, row * kCell + 16, 32, 32);
            }
            // Created after all the boxes: the grids are read straight afterwards in this same
            // callback, so they have to be filled from what stands in the room at this moment.
            instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
            // The same order as the flags of BlocksOf. The spelling "nomal" is that of the game's
            // global variables and has to stay, as these are lookup keys.
            const Var grids[] = {"nomal_grid"_v, "unbreakable_grid"_v, "nomal_swim_grid"_v,
                                 "unbreakable_swim_grid"_v};
            for (size_t i = 0; i < std::size(kRows); ++i)
            {
                Seen s;
                // Looked up through the index alone, so this is the name the data file holds there
                // and not the one written in the table.
                s.name = object_get_name(kRows[i].type).text();
                s.parent = object_get_parent(kRows[i].type).toInt();
                for (size_t g = 0; g < 4; ++g)
                {
                    // mp_grid_get_cell gives -1 for a blocked cell and 0 for a free one, so the
                    // flag is true when the type blocks that grid. The column and row are worked
                    // out from the index exactly as in the placing loop; a change to one has to be
                    // made in both.
                    s.blocks[g] = mp_grid_get_cell(global[grids[g]], static_cast<int>(i) % kColumns,
                                                   static_cast<int>(i) / kColumns) == Value(-1);
                }
                seen.push_back(s);
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    // Checked first, because after a failed run the collected values mean nothing; the game's own
    // output is added to the message to show the cause.
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Stops the test before the loop indexes seen: had the callback not run, the vector would be
    // empty and seen[i] out of range.
    ASSERT_EQ(seen.size(), std::size(kRows));
    for (size_t i = 0; i < std::size(kRows); ++i)
    {
        // Names the type in each failure message, which would otherwise show just two differing
        // values from a long table.
        SCOPED_TRACE(kRows[i].name);
        EXPECT_EQ(seen[i].name, kRows[i].name);
        EXPECT_EQ(seen[i].parent, ParentOf(kRows[i].kind));
        EXPECT_EQ(seen[i].blocks, BlocksOf(kRows[i].kind));
    }
}

// The height wall and the water wall have an empty Draw: shown or not, with a sprite, they draw
// nothing; the plain wall is drawn by the default drawing.
TEST(PropsScenery, TheHeightAndWaterWallsAreNeverDrawn)
{
    // One wall type and whether its pixel is expected to differ from the background.
    struct Case
    {
        Obj type;
        const char* name;
        bool drawn;
    };
    // The plain wall is the control: it shows that the sprite, the sampled point and the moment of
    // sampling do make a drawn wall visible. Without it, the two undrawn walls would also pass if
    // nothing reached the screen at all.
    const Case cases[] = {
        {obj_wall, "obj_wall", true},
        {obj_height_wall, "obj_height_wall", false},
        {obj_water_wall, "obj_water_wall", false},
    };
    // One sample per case, in the order of the cases.
    std::vector<uint32_t> pixels;
    uint32_t background = 0;
    GameRun run;
    // The walls are made in the first frame and sampled in the second, when they have been through
    // a whole frame with their sprite set.
    run.frames(2);
    run.at(
        1,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                // The walls stand 300 pixels apart, at x 200, 500 and 800, so that each can be
                // sampled without another one in the way.
                const Value wall =
                    instance_create_layer(200 + 300.0 * i, 300, "Instances_obj", cases[i].type);
                // All three get the same sprite, so a difference between their pixels comes from
                // how the types draw and not from what they would show.
                of(wall)["sprite_index"_v] = 872;
                // An invisible instance gets no Draw event at all. Setting this on all of them
                // rules out visibility as the reason why a wall leaves no mark.
                of(wall)["visible"_v] = true;
            }
        },
        When::BeginStep);
    // Sampled at the end of the GUI drawing, when the instances of this frame have already been
    // drawn.
    run.at(
        2,
        [&](Frame& f) {
            // A point above and to the left of all the walls. The comparison relies on the
            // background having this same colour where the walls stand.
            background = f.surfacePixel(100, 100);
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                // Samples 32 pixels right of and below each wall's position, at x 232, 532 and
                // 832. The point has to fall on a part of the sprite that differs from the
                // background; another sprite or spacing means choosing it anew.
                pixels.push_back(f.surfacePixel(static_cast<int>(232 + 300 * i), 332));
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Guards the indexing below in case the sampling callback did not run.
    ASSERT_EQ(pixels.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        // A pixel equal to the background counts as not drawn, so the test compares colours with
        // each other and needs no fixed colour value.
        EXPECT_EQ(pixels[i] != background, cases[i].drawn);
    }
}

}  // namespace props_scenery_test
