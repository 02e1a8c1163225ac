// The scenery of the rooms that has no behaviour of its own: walls and wall pieces, pillars,
// furniture, signs, cages, statues, tomb stones, ghost images of furniture, a hit box and three
// types with default names, one row each. What sets one apart is its record in the table of the
// game (sprite, mask, flags and parent): walls, pillars and the larger furniture are built on
// obj_wall_unbreakable, so they stop walking, flying and sight and stand in every navigation grid;
// the small pieces (signs, papers, collars, the phone, the chain anchor, ...) have no parent and
// only stand and are drawn. A row's variable definitions are its parent's; the few types that do
// more follow the rows.
#include "game/world/Props.h"

namespace game
{

// Blocking volumes that other code names: obj_wall stops walking and momentum, the water wall
// and the height wall stop the grids their rows give (below), the land volume steers water mouths.
GAME_INHERITED_PRECREATE(obj_wall)
GAME_INHERITED_PRECREATE(obj_height_wall)
GAME_INHERITED_PRECREATE(obj_water_wall)
GAME_INHERITED_PRECREATE(obj_water_landCollition)

// Meat, blood and bone walls.
GAME_INHERITED_PRECREATE(obj_meatWall_wall_h)
GAME_INHERITED_PRECREATE(obj_meatWall_wall_v)
GAME_INHERITED_PRECREATE(obj_bloodPipe_wall_h_1)
GAME_INHERITED_PRECREATE(obj_bloodPipe_wall_v_1)
GAME_INHERITED_PRECREATE(obj_bloodBucket_wall_h_1)
GAME_INHERITED_PRECREATE(obj_bone_wall_h_1)
GAME_INHERITED_PRECREATE(obj_bone_wall_h_2)
GAME_INHERITED_PRECREATE(obj_bone_wall_v_1)

// Stone walls.
GAME_INHERITED_PRECREATE(obj_stoneWall_big_1)
GAME_INHERITED_PRECREATE(obj_stoneWall_big_2)
GAME_INHERITED_PRECREATE(obj_stoneWall_horizontal_1)
GAME_INHERITED_PRECREATE(obj_stoneWall_horizontal_2)
GAME_INHERITED_PRECREATE(obj_stoneWall_small_1)
GAME_INHERITED_PRECREATE(obj_stoneWall_virtical_1)

// Human-village, house and rabbit-house walls.
GAME_INHERITED_PRECREATE(obj_humanVill_wall_h_1)
GAME_INHERITED_PRECREATE(obj_humanVill_wall_h_2)
GAME_INHERITED_PRECREATE(obj_humanVill_wall_v_1)
GAME_INHERITED_PRECREATE(obj_humanHouse_wall_1)
GAME_INHERITED_PRECREATE(obj_humanHouse_wall_1_v)
GAME_INHERITED_PRECREATE(obj_rabbitHouseWall_horizontal_1)
GAME_INHERITED_PRECREATE(obj_rabbitHouseWall_horizontal_2)
GAME_INHERITED_PRECREATE(obj_rabbitHouseWall_horizontal_3)
GAME_INHERITED_PRECREATE(obj_rabbitHouseWall_horizontal_piller)
GAME_INHERITED_PRECREATE(obj_rabbitHouseWall_horizontal_window)
GAME_INHERITED_PRECREATE(obj_rabbitHouseWall_virtical_1)
GAME_INHERITED_PRECREATE(obj_rabbitHouseWall_virtical_1_l)

// Fish-village walls, posts and pillars.
GAME_INHERITED_PRECREATE(obj_fishVill_woodWall_h_1)
GAME_INHERITED_PRECREATE(obj_fishVill_woodWall_h_2)
GAME_INHERITED_PRECREATE(obj_fishVill_woodWall_h_3)
GAME_INHERITED_PRECREATE(obj_fishVill_woodWall_v_1)
GAME_INHERITED_PRECREATE(obj_fishVill_woodWall_v_2)
GAME_INHERITED_PRECREATE(obj_fishVill_woodWall_window)
GAME_INHERITED_PRECREATE(obj_fishVill_shipWall_h_1)
GAME_INHERITED_PRECREATE(obj_fishVill_shipWall_v_1)
GAME_INHERITED_PRECREATE(obj_fishVill_woodPill_1)
GAME_INHERITED_PRECREATE(obj_fishVill_woodPill_2)
GAME_INHERITED_PRECREATE(obj_fishVill_woodPill_3)
GAME_INHERITED_PRECREATE(obj_fishVill_woodPill_4)
GAME_INHERITED_PRECREATE(obj_fishVill_woodPill_5)
GAME_INHERITED_PRECREATE(obj_fishVill_woodPill_6)
GAME_INHERITED_PRECREATE(obj_fishVill_woodPill_7)
GAME_INHERITED_PRECREATE(obj_fishVill_woodPill_big)
GAME_INHERITED_PRECREATE(obj_fishVill_woodBais)

// Fox-police walls and furniture.
GAME_INHERITED_PRECREATE(obj_foxPolice_wall_h)
GAME_INHERITED_PRECREATE(obj_foxPolice_wall_h_2)
GAME_INHERITED_PRECREATE(obj_foxPolice_wall_v)
GAME_INHERITED_PRECREATE(obj_foxPolice_wall_v_2)
GAME_INHERITED_PRECREATE(obj_foxPolice_wall_v_r)
GAME_INHERITED_PRECREATE(obj_foxPolice_shelf_1)
GAME_INHERITED_PRECREATE(obj_foxPolice_table)

// Pet-store walls and pieces.
GAME_INHERITED_PRECREATE(obj_petStore_wall_1)
GAME_INHERITED_PRECREATE(obj_petStore_wall_h_1)
GAME_INHERITED_PRECREATE(obj_petStore_wall_h_2)
GAME_INHERITED_PRECREATE(obj_petStore_wall_h_3)
GAME_INHERITED_PRECREATE(obj_petStore_wall_v_1)
GAME_INHERITED_PRECREATE(obj_petStore_wall_v_2)
GAME_INHERITED_PRECREATE(obj_petStore_wall_v_3)
GAME_INHERITED_PRECREATE(obj_petStore_wall_coller)
GAME_INHERITED_PRECREATE(obj_petStore_coller_1)
GAME_INHERITED_PRECREATE(obj_petStore_coller_2)
GAME_INHERITED_PRECREATE(obj_petStore_coller_3)
GAME_INHERITED_PRECREATE(obj_petStore_coller_4)
GAME_INHERITED_PRECREATE(obj_petStore_coller_5)
GAME_INHERITED_PRECREATE(obj_petStore_coller_dummy)
GAME_INHERITED_PRECREATE(obj_petStore_cloth_1)
GAME_INHERITED_PRECREATE(obj_petStore_cloth_2)
GAME_INHERITED_PRECREATE(obj_petStore_cloth_3)
GAME_INHERITED_PRECREATE(obj_petStore_cloth_4)
GAME_INHERITED_PRECREATE(obj_petStore_cloth_5)
GAME_INHERITED_PRECREATE(obj_petStore_cloth_6)
GAME_INHERITED_PRECREATE(obj_petStore_cloth_dummy)
GAME_INHERITED_PRECREATE(obj_petStore_petFood_1)
GAME_INHERITED_PRECREATE(obj_petStore_shelf_1)
GAME_INHERITED_PRECREATE(obj_petStore_table)

// Tree, bridge and mushroom walls.
GAME_INHERITED_PRECREATE(obj_wall_treeBig)
GAME_INHERITED_PRECREATE(obj_wall_treeSmall)
GAME_INHERITED_PRECREATE(obj_wall_woodBridge_railing_1)
GAME_INHERITED_PRECREATE(obj_wall_woodBridge_railing_2)
GAME_INHERITED_PRECREATE(obj_wall_woodBridge_railing_3)
GAME_INHERITED_PRECREATE(obj_mushroom_wall)

// House furniture (the shrine's own sprite follows below).
GAME_INHERITED_PRECREATE(obj_humanHouse_bed)
GAME_INHERITED_PRECREATE(obj_humanHouse_bookShelf_1)
GAME_INHERITED_PRECREATE(obj_humanHouse_chair_1)
GAME_INHERITED_PRECREATE(obj_humanHouse_chair_2)
GAME_INHERITED_PRECREATE(obj_humanHouse_closet_2)
GAME_INHERITED_PRECREATE(obj_humanHouse_closet_3)
GAME_INHERITED_PRECREATE(obj_humanHouse_closet_readable_1)
GAME_INHERITED_PRECREATE(obj_humanHouse_desk_1)
GAME_INHERITED_PRECREATE(obj_humanHouse_ball)
GAME_INHERITED_PRECREATE(obj_humanHouse_urn)
GAME_INHERITED_PRECREATE(obj_phone)
GAME_INHERITED_PRECREATE(obj_letterJar)

// Hospital furniture.
GAME_INHERITED_PRECREATE(obj_humanHospital_bed_1)
GAME_INHERITED_PRECREATE(obj_humanHospital_bed_2)
GAME_INHERITED_PRECREATE(obj_humanHospital_bed_3)
GAME_INHERITED_PRECREATE(obj_humanHospital_bed_4)
GAME_INHERITED_PRECREATE(obj_humanHospital_bed_5)
GAME_INHERITED_PRECREATE(obj_humanHospital_bed_6)
GAME_INHERITED_PRECREATE(obj_humanHospital_curtain)
GAME_INHERITED_PRECREATE(obj_humanHospital_desk_1)
GAME_INHERITED_PRECREATE(obj_humanHospital_desk_2)
GAME_INHERITED_PRECREATE(obj_humanHospital_desk_3)
GAME_INHERITED_PRECREATE(obj_humanHospital_machine_2)
GAME_INHERITED_PRECREATE(obj_pileOfSyringe)

// Carts, pots and tables (the well's Create follows below).
GAME_INHERITED_PRECREATE(obj_corpsCart_1)
GAME_INHERITED_PRECREATE(obj_corpsCart_2)
GAME_INHERITED_PRECREATE(obj_corpsCart_3)
GAME_INHERITED_PRECREATE(obj_corpsCart_4)
GAME_INHERITED_PRECREATE(obj_corpsCart_5)
GAME_INHERITED_PRECREATE(obj_corpsCart_6)
GAME_INHERITED_PRECREATE(obj_bloodPot_1)
GAME_INHERITED_PRECREATE(obj_bloodPot_2)
GAME_INHERITED_PRECREATE(obj_fishVill_table_thorn_1)
GAME_INHERITED_PRECREATE(obj_fishVill_table_thorn_2)
GAME_INHERITED_PRECREATE(obj_stoneWell)

// Signs, papers and flags.
GAME_INHERITED_PRECREATE(obj_humanVill_sign_1)
GAME_INHERITED_PRECREATE(obj_humanVill_sign_2)
GAME_INHERITED_PRECREATE(obj_sign_metal)
GAME_INHERITED_PRECREATE(obj_sign_metal_long)
GAME_INHERITED_PRECREATE(obj_sign_metal_loop)
GAME_INHERITED_PRECREATE(obj_sign_metal_loop_paper_1)
GAME_INHERITED_PRECREATE(obj_sign_metal_loop_paper_2)
GAME_INHERITED_PRECREATE(obj_sign_metal_loop_paper_3)
GAME_INHERITED_PRECREATE(obj_sign_metal_loop_paper_4)
GAME_INHERITED_PRECREATE(obj_sign_metal_loop_paper_5)
GAME_INHERITED_PRECREATE(obj_sign_stone_cat)
GAME_INHERITED_PRECREATE(obj_wall_bountySign)
GAME_INHERITED_PRECREATE(obj_fishVill_paper_1)
GAME_INHERITED_PRECREATE(obj_fishVill_paper_2)
GAME_INHERITED_PRECREATE(obj_fishVill_spearFlag_1)
GAME_INHERITED_PRECREATE(obj_fishVill_thornFlag_1)
GAME_INHERITED_PRECREATE(obj_rabbit_text_1)

// Cages and chains.
GAME_INHERITED_PRECREATE(obj_humanCage_1)
GAME_INHERITED_PRECREATE(obj_humanCage_2)
GAME_INHERITED_PRECREATE(obj_humanCage_3)
GAME_INHERITED_PRECREATE(obj_snailCage)
GAME_INHERITED_PRECREATE(obj_chain_anchor)

// Statues, tomb stones and remains.
GAME_INHERITED_PRECREATE(obj_fishVill_catStatue)
GAME_INHERITED_PRECREATE(obj_fishVill_catStatue_2)
GAME_INHERITED_PRECREATE(obj_fishVill_catStatue_3)
GAME_INHERITED_PRECREATE(obj_fishVill_tombStone_1)
GAME_INHERITED_PRECREATE(obj_fishVill_tombStone_2)
GAME_INHERITED_PRECREATE(obj_fishVill_tombStone_3)
GAME_INHERITED_PRECREATE(obj_rabbitStatue_destroyed)
GAME_INHERITED_PRECREATE(obj_snailKing_crown)
GAME_INHERITED_PRECREATE(obj_dust_dead)

// The hit box of the thorn flower and the saw trap.
GAME_INHERITED_PRECREATE(obj_thornFlower_attack)

// Types with default names.
GAME_INHERITED_PRECREATE(Object231)
GAME_INHERITED_PRECREATE(Object49)
GAME_INHERITED_PRECREATE(Object490)

// Ghost images of furniture: their ghost parent's skeleton calls are switched off.
GAME_PROP_GHOST_IMAGE(obj_humanHouse_bed_lisa_1_ghost)
GAME_PROP_GHOST_IMAGE(obj_humanHouse_bed_withAlice_ghost)
GAME_PROP_GHOST_IMAGE(obj_humanHospital_bed_ghost)
GAME_PROP_GHOST_IMAGE(obj_mushroom_ghost)

GAME_EVENT(obj_humanHouse_shrine, PreCreate, 0)
{
    event_inherited();
    self["sprite_index"_v] = 515;
}

// Volumes that are never drawn and whose parent's Create does not run.
GAME_EVENT(obj_height_wall, Create, 0)
{}
GAME_EVENT(obj_height_wall, Draw, 0)
{}

GAME_EVENT(obj_water_wall, Create, 0)
{
    event_inherited();
}
GAME_EVENT(obj_water_wall, Draw, 0)
{}

// Types whose parent's Step does not run for them.
GAME_EVENT(obj_water_landCollition, Step, 0)
{}
GAME_EVENT(Object49, Step, 0)
{}

GAME_EVENT(obj_stoneWell, Create, 0)
{
    event_inherited();
}

}  // namespace game
