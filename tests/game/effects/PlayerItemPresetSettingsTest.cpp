// The part types and emitters of the player and pickup presets (hits, heals, death, unlocks,
// item gets, syringe explosions, arrow and butterfly bursts, item glows) as the running game
// holds them right after each preset's Create.
#include "game/effects/PresetRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace player_item_preset_settings_test
{

using namespace game;
using namespace effectstest;

// clang-format off
// obj_effect_player_hit
const TypeRow kPlayerHit[] = {
    {0, 537, false, false, true, {3, 4, 0, 0.05f}, {1, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0x000080, 0x000080}, {1, 0.48f, 0}, false, {60, 90},
     {400, 400, -80, 5}, {0, 360, 0, 0}, {0, 0}},
    {0, 373, true, false, false, {3, 4, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x0000B7, 0x000080, 0x000040}, {0.22f, 0.07f, 0}, true, {120, 160},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 386, true, false, false, {3, 4, 0.02f, 0}, {1, 1}, {0, 360, 0.2f, 0}, false,
     {0x000080, 0x000080, 0x000040}, {0.22f, 0.17f, 0}, false, {120, 160},
     {0, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Each row gives the region as min and max x then min and max y, two region codes, how it emits,
// the type it emits and a number. Rows run pt_2, pt_1, pt_0, the reverse of kPlayerHit, because
// they pair by position with the names em_2, em_1, em_0 in Presets. Reordering this table means
// reordering that list too. The first two regions are 1920 by 1080 around the origin; pt_0 bursts
// from a 16 by 16 box.
const EmitterRow kPlayerHitEmitters[] = {
    {-960, 960, -540, 540, 0, 2, kBurst, "pt_2", 9},
    {-960, 960, -540, 540, 0, 2, kBurst, "pt_1", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 15},
};
// obj_effect_player_hit_glow
const TypeRow kPlayerHitGlow[] = {
    {0, 373, true, false, false, {3, 4, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000080, 0x000080, 0x000040}, {0.06f, 0.36f, 0}, true, {300, 300},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 386, true, false, false, {3, 4, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000080, 0x000040, 0x000040}, {0, 0.39f, 0}, false, {300, 300},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 537, true, true, true, {4, 8, 0, 0}, {1, 0.2f}, {90, 90, 0, 0}, false,
     {0xFFFFFF, 0x000080, 0x000000}, {0.31f, 0.54f, 0}, false, {15, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// These three stream instead of bursting. In GameMaker a negative stream number is a chance per
// step rather than a count, so -40 gives about one particle in 40 steps and -15 about one in 15;
// dropping the sign would turn a rare particle into dozens per step. The region of pt_2 has y from
// 0 to 0, a flat strip 1920 wide at the height of the origin.
const EmitterRow kPlayerHitGlowEmitters[] = {
    {-960, 960, 0, 0, 3, 2, kStream, "pt_2", -40},
    {-960, 960, -540, 540, 0, 2, kStream, "pt_1", -15},
    {-960, 960, -540, 540, 0, 2, kStream, "pt_0", -40},
};
// obj_effect_player_heal
const TypeRow kPlayerHeal[] = {
    {1, 553, true, false, false, {0.5f, 2, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x80FFFF, 0x40A0FF, 0x4080FF}, {1, 0.93f, 0}, false, {90, 160},
     {1, 4, 0, 0}, {90, 90, 0, 0}, {0, 0}, {-5, "pt_3"}, {}},
    {7, -1, true, false, false, {3, 7, 0.05f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x4080FF, 0x40A0FF, 0x0000FF}, {0.31f, 0.19f, 0}, false, {120, 160},
     {0.2f, 3, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {0.2f, 0.6f, 0, 0.05f}, {1.5f, 1}, {0, 0, 0, 0}, true,
     {0x00FFFF, 0x40A0FF, 0x0000FF}, {0.31f, 1, 0}, false, {120, 160},
     {4, 16, -0.03f, 0}, {82, 103, 0, 1}, {0, 0}},
    {7, -1, true, false, false, {1.5f, 2, -0.01f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x00FFFF, 0x40A0FF, 0x0000FF}, {0, 0.17f, 0}, true, {10, 10},
     {1, 2, 0, 0}, {90, 90, 0, 0}, {0, 0}},
};
// Four types but three emitters: pt_3 has no row here because pt_0 gives it off itself, through
// the {-5, "pt_3"} pair in its type row. The region of pt_2 starts at y 604, which is 64 below the
// 540 half-height used by the player hit, so its particles start under that area and travel up
// (directions 82 to 103, where 90 is up).
const EmitterRow kPlayerHealEmitters[] = {
    {-900, 900, 604, 804, 0, 0, kBurst, "pt_2", 20},
    {-900, 900, -500, 500, 0, 2, kBurst, "pt_1", 15},
    {-900, 900, -500, 500, 0, 2, kBurst, "pt_0", 15},
};
// obj_effect_heal
const TypeRow kHeal[] = {
    {0, 553, true, false, false, {0.2f, 1, -0.01f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0x80FFFF, 0x0000FF}, {1, 1, 0}, false, {15, 40},
     {0, 9, -0.4f, 0}, {90, 90, 0, 0}, {0, 0}, {-1, "pt_3"}, {}},
    {8, -1, true, false, false, {0.2f, 0.6f, 0.01f, 0}, {1, 2}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0x80FFFF, 0x0000FF}, {0.36f, 0.33f, 0}, true, {12, 30},
     {2, 6, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 332, true, false, false, {0, 0, 0.05f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0x80FFFF, 0x0000FF}, {0.14f, 0.44f, 0}, true, {26, 26},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {1, 2, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0x80FFFF, 0x0000FF}, {0.39f, 0.13f, 0}, true, {5, 6},
     {0, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The region of pt_1 is not centred on the origin: x from -44 to 46 and y from -139 to 41 make a
// 90 by 180 area around (1, -49), mostly above the origin since y grows downwards. Keep the uneven
// numbers as they are instead of rounding them to a symmetric box. As in the player heal, pt_3 has
// no emitter and comes from the pair in pt_0's type row.
const EmitterRow kHealEmitters[] = {
    {0, 0, 0, 0, 0, 0, kBurst, "pt_2", 1},
    {-44, 46, -139, 41, 1, 0, kBurst, "pt_1", 15},
    {-90, 90, -90, 90, 1, 2, kBurst, "pt_0", 3},
};
// obj_effect_player_dead
const TypeRow kPlayerDead[] = {
    {2, -1, true, false, false, {1, 1, 1, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0x000080, 0xFF0080, 0x800040}, {1, 0.79f, 0}, true, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, 591, true, false, false, {1, 4, 0.03f, 0}, {1, 1}, {0, 360, 0.5f, 0}, false,
     {0x000040, 0x000080, 0x000000}, {0.63f, 1, 0}, false, {40, 60},
     {20, 50, 0, 0}, {90, 90, 0, 0}, {1, 270}},
    {1, 373, true, false, false, {1, 2, -0.01f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000040, 0x0000FF, 0x000080}, {1, 0.84f, 0.63f}, false, {40, 60},
     {30, 40, 0, 0}, {90, 90, 0, 0}, {1, 270}},
    {0, 537, false, false, true, {4, 5, 0, 0}, {1, 0.5f}, {0, 0, 0, 0}, true,
     {0x000080, 0x0000FF, 0x000080}, {1, 1, 0.1f}, false, {60, 160},
     {70, 90, -4, 2}, {0, 360, 0, 0}, {0, 0}},
};
// Neither table of this preset is in numeric order. The type rows above stand for pt_2, pt_0,
// pt_1, pt_3 and these rows for em_3, em_1, em_0, em_2, as the two name lists in Presets spell
// out. So the first type row belongs to the single pt_2 burst in the last row here, not to pt_0.
// Sorting a table without its name list would compare numbers against the wrong particle.
const EmitterRow kPlayerDeadEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 30},
    {-200, 200, -8, 8, 0, 0, kBurst, "pt_1", 20},
    {-150, 150, -20, 20, 1, 0, kBurst, "pt_0", 50},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_2", 1},
};
// obj_effect_gui_hpBar_damage
const TypeRow kGuiHpBarDamage[] = {
    {7, 537, false, false, true, {1, 3, 0.02f, 0.2f}, {0.2f, 1}, {90, 90, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0x000000}, {1, 1, 0}, false, {9, 16},
     {0, 2, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, 168, true, false, false, {0.5f, 1, -0.01f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000040, 0x000099, 0x000040}, {1, 1, 0}, false, {12, 40},
     {0, 2, 0, 0}, {270, 270, 0, 0}, {0.1f, 270}},
    {0, -1, true, false, false, {3, 4, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000080, 0x0000FF, 0x000040}, {1, 1, 1}, false, {40, 50},
     {5, 12, 0, 0}, {0, 360, 0, 0}, {0.5f, 270}},
};
// Every type here has its own emitter, so no type row names a child. The pt_0 region is 30 wide
// and 16 high, while the other two are 16 by 16 boxes.
const EmitterRow kGuiHpBarDamageEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 12},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 6},
    {-15, 15, -8, 8, 0, 0, kBurst, "pt_0", 5},
};
// obj_effect_unLock
const TypeRow kUnLock[] = {
    {0, 616, true, false, false, {1.5f, 1.5f, -0.01f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x4080FF, 0x40A0FF, 0x0000FF}, {1, 1, 0}, true, {60, 60},
     {5, 5, -0.1f, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 467, true, false, false, {2, 3, -0.1f, 0}, {1, 1}, {0, 360, 1, 12}, false,
     {0x4080FF, 0x40A0FF, 0x0000FF}, {1, 1, 1}, true, {6, 9},
     {0, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 158, false, false, true, {1, 1, 0, 0.01f}, {1, 1}, {0, 360, 0.1f, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0x000000}, {1, 1, 0}, false, {60, 80},
     {5, 50, -0.1f, 0}, {0, 180, 0, 0}, {1, 270}},
    {0, -1, true, false, false, {8, 12, -0.08f, 2}, {1, 1}, {45, 45, 0, 0}, false,
     {0x00FFFF, 0x00FFFF, 0x4080FF}, {1, 1, 1}, false, {50, 80},
     {6, 24, -0.1f, 0}, {0, 360, 0, 12}, {0, 0}, {1, "pt_5"}, {}},
    {8, -1, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x4080FF, 0x40A0FF, 0x0000FF}, {0.4f, 0.3f, 0}, true, {3, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 616, true, false, false, {1.5f, 1.5f, -0.01f, 0}, {1, 1}, {180, 180, 0, 0}, false,
     {0x4080FF, 0x40A0FF, 0x0000FF}, {1, 1, 0}, true, {60, 60},
     {5, 5, -0.1f, 0}, {270, 270, 0, 0}, {0, 0}},
};
// Five emitters serve six types: pt_5 comes only from the {1, "pt_5"} pair of pt_4. The type rows
// put pt_1 last, after pt_5, and the name list in Presets follows that order. The rows for pt_0
// and pt_1 differ only in being turned 0 or 180 and heading 90 or 270, so the two single particles
// leave the same point in opposite directions.
const EmitterRow kUnLockEmitters[] = {
    {-8, 8, 0, 0, 0, 0, kBurst, "pt_4", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 15},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 2},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_1", 1},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_unLock_getItem
const TypeRow kUnLockGetItem[] = {
    {0, 467, true, false, false, {1, 2, -0.1f, 0}, {1, 1}, {0, 360, 1, 12}, false,
     {0x4080FF, 0x4080FF, 0x0000FF}, {1, 1, 1}, true, {5, 6},
     {0, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 158, false, false, true, {1, 1, 0, 0.01f}, {1, 1}, {0, 360, 0.1f, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0x000000}, {1, 1, 0}, false, {60, 80},
     {15, 30, -0.1f, 0}, {0, 180, 0, 0}, {1, 270}},
    {0, -1, true, false, false, {8, 12, -0.08f, 2}, {1, 1}, {45, 45, 0, 0}, false,
     {0x00FFFF, 0x00FFFF, 0x4080FF}, {1, 1, 1}, false, {50, 80},
     {6, 24, -0.1f, 0}, {0, 360, 0, 12}, {0, 0}, {1, "pt_3"}, {}},
    {8, -1, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x4080FF, 0x40A0FF, 0x0000FF}, {0.4f, 0.3f, 0}, true, {3, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// This is close to the unlock preset without its opposed pair, so the names shift down by two:
// pt_2 here has the numbers of pt_4 there, and its child pt_3 those of pt_5. The 9 for pt_1 is a
// real difference, since the matching pt_3 row of the unlock bursts 15. A number changed in one
// table should not be copied to the other unchecked.
const EmitterRow kUnLockGetItemEmitters[] = {
    {-8, 8, 0, 0, 0, 0, kBurst, "pt_2", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 9},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 2},
};
// obj_effect_itemGet
const TypeRow kItemGet[] = {
    {1, 14, true, false, false, {0.5f, 1, -0.02f, 0}, {1.2f, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0x0000FF}, {1, 1, 0}, false, {30, 30},
     {30, 40, -1.5f, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {2, 2, 0.2f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0x40A0FF, 0x0000FF}, {1, 0.27f, 0}, true, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 14, true, false, false, {1, 1.5f, -0.05f, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0x0000FF}, {1, 1, 0}, false, {20, 30},
     {9, 9, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// A region of four zeros is a single point, so the one pt_1 particle appears exactly on the
// origin, while the five pt_2 and five pt_0 particles are scattered over 16 by 16 boxes.
const EmitterRow kItemGetEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 5},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_1", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 5},
};
// obj_effect_itemChangeArrow
const TypeRow kItemChangeArrow[] = {
    {0, 358, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, -2, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 0}, false, {80, 80},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 358, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, -2, 0}, false,
     {0x000000, 0x000000, 0x000000}, {1, 1, 0}, false, {80, 80},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The two type rows differ only in colour: pt_0 is white and pt_1 black. Equal min and max pin
// each region to a point, with pt_1 at (0, 15) and pt_0 at (0, 0), so the black copy sits 15 below
// the white one. A change to the movement, turning or life of one has to be made to the other as
// well, or the two drift apart.
const EmitterRow kItemChangeArrowEmitters[] = {
    {0, 0, 15, 15, 0, 0, kBurst, "pt_1", 1},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_mousePointerGlow
const TypeRow kMousePointerGlow[] = {
    {7, 32, false, false, true, {1, 2, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x80FF00, 0x80FF00, 0x80FF00}, {0, 0.05f, 0}, true, {24, 24},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, -1, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x00FFFF, 0x80FF00, 0xFFFF80}, {1, 1, 1}, false, {24, 36},
     {0.2f, 1, 0, 0}, {0, 360, 5, 0}, {0, 0}},
};
// These regions are laid around the origin that Presets sets from the mouse, not around the
// instance's own position. The number 1 streams one pt_0 on every step, while -3 gives a pt_1 on
// about one step in three.
const EmitterRow kMousePointerGlowEmitters[] = {
    {-15, 15, -15, 15, 0, 0, kStream, "pt_1", -3},
    {-8, 8, -8, 8, 0, 0, kStream, "pt_0", 1},
};
// obj_effect_syringe_green_explode
const TypeRow kSyringeGreenExplode[] = {
    {1, -1, true, false, false, {0.5f, 2, 0, 0.1f}, {1, 1}, {0, 360, 0, 0}, false,
     {0xC4FF88, 0xC8FFE7, 0x80FF00}, {1, 0.53f, 0}, true, {20, 60},
     {15, 40, -0.8f, 0}, {0, 360, 0, 0}, {0.2f, 90}},
    {0, 32, false, false, true, {2, 3, 0.04f, 0}, {1, 1}, {0, 360, 1, 0}, false,
     {0x80FF00, 0x80FF00, 0x80FFFF}, {1, 0.47f, 0}, true, {40, 60},
     {0, 20, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 540, true, false, false, {1, 2, 0.1f, 2}, {1, 1}, {0, 360, -2, 0}, false,
     {0x80FF00, 0x80FF00, 0x80FFFF}, {0.82f, 0.21f, 0}, true, {12, 40},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 373, true, false, false, {2, 3, -0.02f, 0.05f}, {1, 1}, {0, 360, 1, 0}, false,
     {0x80FFFF, 0x80FF00, 0x80FF00}, {0.14f, 0.39f, 0}, true, {20, 40},
     {1, 12, 0, 0}, {270, 270, 0, 15}, {0.5f, 90}},
    {8, 94, true, false, false, {1, 1, 0.1f, 1}, {1, 1}, {0, 0, 0, 0}, false,
     {0x384000, 0x384000, 0x000000}, {0, 0.17f, 0}, false, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// All five types have emitters, so the names run from em_4 to em_0 without a gap. The region of
// pt_1 is off centre: x from -121 to 119 and y from -262 to 58 make a 240 by 320 area around (-1,
// -102), reaching much further up than down.
const EmitterRow kSyringeGreenExplodeEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 1},
    {-50, 50, -50, 50, 0, 0, kBurst, "pt_3", 6},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 6},
    {-121, 119, -262, 58, 1, 0, kBurst, "pt_1", 20},
    {-50, 50, -50, 50, 0, 0, kBurst, "pt_0", 40},
};
// obj_effect_syringe_green_explode_3
const TypeRow kSyringeGreenExplode3[] = {
    {1, 570, true, false, false, {0.2f, 0.6f, 0, 0.1f}, {1.1f, 1}, {0, 360, 0, 0}, false,
     {0xC9FF3C, 0xC9FF3C, 0xC9FF3C}, {1, 0.04f, 1}, false, {40, 80},
     {20, 40, -0.5f, 0}, {0, 360, 0, 30}, {0.5f, 90}, {1, "pt_3"}, {1, "pt_2"}},
    {0, 570, true, false, false, {0.5f, 1, 0, 0.1f}, {1.1f, 1}, {0, 360, 5, 0}, false,
     {0xC9FF3C, 0xC9FF3C, 0xC9FF3C}, {0.98f, 0.22f, 0.54f}, false, {40, 50},
     {5, 15, -0.1f, 0}, {0, 360, 0, 15}, {0, 0}, {1, "pt_3"}, {2, "pt_2"}},
    {1, -1, true, false, false, {0.2f, 0.4f, -0.01f, 0}, {2, 1}, {0, 0, 0, 0}, true,
     {0xC9FF3C, 0xC9FF3C, 0xC9FF3C}, {1, 0.52f, 0.48f}, true, {15, 40},
     {0, 30, 0, 0}, {0, 360, 0, 15}, {0.5f, 270}},
    {8, -1, true, false, false, {1, 3, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xC9FF3C, 0xC9FF3C, 0xC9FF3C}, {0.29f, 0.38f, 0}, true, {2, 2},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {2, 6, 0, 0.1f}, {1, 1}, {45, 45, 0, 0}, false,
     {0xC9FF3C, 0xC9FF3C, 0xC9FF3C}, {0.47f, 0.13f, 0}, true, {40, 80},
     {0, 2, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Only em_4, em_1 and em_0 exist, and the name list in Presets skips the other two numbers. The
// types pt_2 and pt_3 are both named by the child pairs of pt_0 and pt_1 and have no emitter of
// their own. The 2400 by 1600 region of pt_4 does not put this preset among the screen-wide ones
// whose origin Presets replaces.
const EmitterRow kSyringeGreenExplode3Emitters[] = {
    {-1200, 1200, -800, 800, 1, 2, kBurst, "pt_4", 15},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 60},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 40},
};
// obj_effect_syringe_green_explode_4
const TypeRow kSyringeGreenExplode4[] = {
    {7, 467, true, false, false, {1, 5, 0.5f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xB1FF31, 0xFFFFFF}, {1, 0.49f, 0}, true, {5, 7},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 14, true, false, false, {0.4f, 1.1f, 0, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0x80FFFF, 0xB1FF31, 0xB1FF31}, {1, 1, 0}, true, {20, 20},
     {46, 50, -2, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 570, true, false, false, {0.2f, 0.4f, 0, 0.05f}, {1, 1}, {0, 360, 0, 15}, false,
     {0xB1FF31, 0xB1FF31, 0xB1FF31}, {1, 0.31f, 1}, false, {60, 80},
     {30, 40, -1, 0}, {0, 360, 0, 12}, {0.4f, 90}, {1, "pt_3"}, {3, "pt_4"}},
    {7, -1, true, false, false, {2, 3, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x808040, 0x808040, 0x808040}, {0.32f, 0.18f, 0}, true, {2, 2},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {0.1f, 0.2f, 0, 0.2f}, {1, 1}, {0, 0, 0, 0}, true,
     {0xB1FF31, 0xB1FF31, 0xB1FF31}, {1, 1, 0}, false, {15, 40},
     {9, 40, -1, 0}, {0, 360, 0, 15}, {0, 270}},
    {8, -1, true, false, false, {1.5f, 2.6f, -0.03f, 0}, {1, 1.8f}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xB1FF31, 0xB1FF31}, {1, 0.74f, 0}, true, {30, 50},
     {12, 20, -0.4f, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 332, true, false, false, {1, 1, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xB1FF31, 0xB1FF31, 0xB1FF31}, {1, 0.61f, 0}, true, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 386, true, false, false, {4, 4, 0, 0.3f}, {1, 1}, {0, 0, 0, 0}, false,
     {0xB1FF31, 0xB1FF31, 0x000000}, {0, 0.41f, 0}, false, {80, 80},
     {1, 1, 0, 5}, {0, 360, 0, 0}, {0, 0}},
};
// Eight types share six emitters. The missing two, pt_3 and pt_4, are the children of pt_2, whose
// type row ends in {1, "pt_3"} and {3, "pt_4"}; that is why the names in Presets go from em_5
// straight to em_2. All 80 pt_2 particles start from one point, whereas pt_5 is spread over a 600
// by 300 area centred 64 above the origin.
const EmitterRow kSyringeGreenExplode4Emitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_7", 1},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_6", 1},
    {-300, 300, -214, 86, 1, 0, kBurst, "pt_5", 30},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_2", 80},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 5},
};
// obj_effect_syringe_green_glow
const TypeRow kSyringeGreenGlow[] = {
    {0, 468, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0, 0.36f, 0}, true, {15, 15},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {0.1f, 0.2f, 0, 0.09f}, {1, 1}, {0, 0, 0, 0}, false,
     {0x80FF00, 0x80FF00, 0x80FF00}, {1, 1, 0}, true, {30, 40},
     {0, 6, -0.1f, 0}, {0, 360, 0, 12}, {0, 0}},
};
// Here kLater stands in the table itself: the emitters and their regions are expected after
// Create, but no particles yet. The arrow hit gets the same marker from a loop in Presets. From
// this preset on, emitter rows run in ascending order, em_0 first, as their name lists do.
const EmitterRow kSyringeGreenGlowEmitters[] = {
    {0, 0, 0, 0, 0, 0, kLater, "pt_0", 1},
    {-60, 60, -60, 60, 1, 0, kLater, "pt_1", 1},
};
// obj_effect_arrow_hit
const TypeRow kArrowHit[] = {
    {0, 505, true, false, false, {0.1f, 0.4f, -0.01f, 0}, {2, 1}, {0, 0, 0, 0}, true,
     {0x00FFFF, 0x0000FF, 0x0000FF}, {1, 1, 0}, true, {26, 37},
     {24, 56, -2, 0}, {-15, 15, 0, 0}, {0, 0}},
    {0, 650, false, false, true, {1, 2, -0.04f, 0}, {1, 1}, {0, 360, 1, 0}, false,
     {0x00FFFF, 0x80FFFF, 0x80FFFF}, {1, 1, 0}, true, {30, 40},
     {24, 50, -1, 0}, {-26, 26, 0, 0}, {0, 0}, {-6, "pt_4"}, {}},
    {0, 467, true, false, false, {0, 0, 0.2f, 0.4f}, {1, 1}, {0, 360, 0, 99}, false,
     {0x00FFFF, 0x40A0FF, 0x0000FF}, {1, 1, 1}, true, {8, 8},
     {24, 24, -1, 0}, {0, 0, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {2, 2, 0.2f, 0}, {2, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x000040, 0x000040}, {0.2f, 0.34f, 0}, false, {20, 20},
     {15, 15, 0, 0}, {0, 0, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {1, 1.5f, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {0, 0.12f, 0}, true, {5, 5},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The kBurst in these rows is not what the test finally expects, because Presets overwrites it
// with kLater for this preset. The regions, types and numbers stay as written. The type rows
// include a pt_4 that has no emitter; the {-6, "pt_4"} pair in pt_1's row brings it in. The shape
// in the first type row is replaced in Presets too.
const EmitterRow kArrowHitEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 15},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 12},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 3},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 1},
};
// obj_effect_item_butterfly_create
const TypeRow kItemButterflyCreate[] = {
    {0, 94, true, false, false, {1, 1, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 0.09f, 0}, true, {12, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 332, true, false, false, {1, 1, -0.05f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0.37f, 0.24f, 0}, false, {10, 10},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 189, true, false, true, {0.6f, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 0}, false, {40, 80},
     {4, 24, -0.05f, 0}, {0, 360, 3, 0}, {0, 0}, {-5, "pt_4"}, {}},
    {0, 14, true, false, false, {0.6f, 1, -0.01f, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 0}, false, {50, 60},
     {9, 9, -0.2f, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 32, false, false, true, {1, 1, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0.64f, 0.17f, 0}, true, {12, 24},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Unlike the arrow hit, these bursts keep their kBurst, so their particles are expected to be out
// right after Create. The fifth type, pt_4, has no row because it comes from the {-5, "pt_4"} pair
// of pt_2. The shape of pt_0 is adjusted in Presets.
const EmitterRow kItemButterflyCreateEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 15},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 12},
};
// obj_effect_item_butterfly_glow
const TypeRow kItemButterflyGlow[] = {
    {9, -1, true, false, false, {0.1f, 0.2f, 0, 0.2f}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFF0000}, {1, 1, 0}, true, {15, 20},
     {0.2f, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 32, false, false, true, {1, 2, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFF8000}, {0, 0.23f, 0}, true, {30, 50},
     {0.5f, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 189, true, false, true, {0.6f, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 0.31f, 0}, true, {80, 80},
     {6, 12, -0.04f, 0}, {0, 360, 4, 0}, {0, 0}, {1, "pt_3"}, {}},
    {7, -1, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0.36f, 0.2f, 0}, true, {2, 2},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The three numbers are negative and so are chances: about one pt_0 in 4 steps, a pt_1 on each
// step at one in 1, and a pt_2 in about 24. Keep the -1 as it stands even though a plain 1 would
// give a similar rate, since the sign is part of the expected value. The child pt_3 follows pt_2
// and has no emitter.
const EmitterRow kItemButterflyGlowEmitters[] = {
    {-100, 100, -100, 100, 1, 0, kStream, "pt_0", -4},
    {-60, 60, -60, 60, 1, 0, kStream, "pt_1", -1},
    {-60, 60, -60, 60, 0, 0, kStream, "pt_2", -24},
};
// obj_effect_item_sack_glow
const TypeRow kItemSackGlow[] = {
    {7, 540, true, false, false, {0.2f, 1, 0, 0}, {1, 0.4f}, {27, 114, 1, 0}, false,
     {0x0080FF, 0x0080FF, 0x0000FF}, {0, 0.27f, 0}, true, {40, 40},
     {0, 0, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {9, -1, true, false, false, {0.05f, 0.1f, 0, 0.2f}, {1, 1}, {0, 360, 0, 0}, false,
     {0x00FFFF, 0x40A0FF, 0x0000FF}, {1, 1, 1}, true, {30, 60},
     {1, 5, 0, 0}, {90, 90, 0, 12}, {0, 0}},
    {8, -1, true, false, false, {2.6f, 3, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x4080FF, 0x4080FF, 0x0000FF}, {0, 0.38f, 0}, true, {5, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The first region has equal limits, which fixes pt_0 at (0, 2), slightly below the origin where
// pt_2 appears. Only pt_1 is spread out, over an 80 by 40 area. One pt_2 is streamed on each step;
// the other two come about once in 10.
const EmitterRow kItemSackGlowEmitters[] = {
    {0, 0, 2, 2, 1, 0, kStream, "pt_0", -10},
    {-40, 40, -20, 20, 1, 0, kStream, "pt_1", -10},
    {0, 0, 0, 0, 0, 0, kStream, "pt_2", 1},
};
// obj_effect_item_rabbitFootGlow
const TypeRow kItemRabbitFootGlow[] = {
    {7, 32, false, false, true, {1.5f, 2, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xC080FF, 0xC080FF, 0x0000FF}, {0, 0.6f, 0}, true, {30, 50},
     {0, 5, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {6, -1, true, false, false, {2, 2, 0.1f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF80FF, 0xC080FF, 0x0000FF}, {0, 0.14f, 0}, true, {9, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Both types stream one particle on every step: pt_0 somewhere in a 100 by 100 area, pt_1 always
// on the origin.
const EmitterRow kItemRabbitFootGlowEmitters[] = {
    {-50, 50, -50, 50, 1, 0, kStream, "pt_0", 1},
    {0, 0, 0, 0, 0, 0, kStream, "pt_1", 1},
};
// obj_effect_item_keyGlow
const TypeRow kItemKeyGlow[] = {
    {0, 32, false, false, true, {1, 3, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x00FFFF, 0x40A0FF, 0x0000FF}, {0, 0.43f, 0}, true, {50, 60},
     {1, 5, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {9, -1, true, false, false, {0.1f, 0.12f, 0, 0.2f}, {1, 1}, {0, 360, 0, 0}, false,
     {0x4080FF, 0x4080FF, 0x0000FF}, {1, 1, 1}, true, {10, 15},
     {0.5f, 1.5f, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {0.5f, 2, 0, 0.05f}, {0.3f, 5}, {0, 360, 0, 0}, false,
     {0x4080FF, 0x4080FF, 0x0000FF}, {0, 0.27f, 0}, true, {50, 60},
     {0, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The last row gives its y limits as 60 then -60, the larger first, unlike every other row in
// these tables. The order is part of the expected region, so it must not be tidied into min and
// max. Its -120 also makes pt_2 the rarest particle of the streamed presets, about one in 120
// steps.
const EmitterRow kItemKeyGlowEmitters[] = {
    {-80, 80, -80, 80, 2, 0, kStream, "pt_0", -5},
    {-60, 60, -60, 60, 2, 0, kStream, "pt_1", -6},
    {-50, 50, 60, -60, 3, 0, kStream, "pt_2", -120},
};
// clang-format on

std::vector<PresetRows> Presets()
{
    // clang-format off
    std::vector<PresetRows> rows = {
    {"player_hit", obj_effect_player_hit,
     Rows(kPlayerHit), Rows(kPlayerHitEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"player_hit_glow", obj_effect_player_hit_glow,
     Rows(kPlayerHitGlow), Rows(kPlayerHitGlowEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"player_heal", obj_effect_player_heal,
     Rows(kPlayerHeal), Rows(kPlayerHealEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_2", "em_1", "em_0"}},
    {"heal", obj_effect_heal,
     Rows(kHeal), Rows(kHealEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_2", "em_1", "em_0"}},
    {"player_dead", obj_effect_player_dead,
     Rows(kPlayerDead), Rows(kPlayerDeadEmitters),
     {"pt_2", "pt_0", "pt_1", "pt_3"},
     {"em_3", "em_1", "em_0", "em_2"}},
    {"gui_hpBar_damage", obj_effect_gui_hpBar_damage,
     Rows(kGuiHpBarDamage), Rows(kGuiHpBarDamageEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"unLock", obj_effect_unLock,
     Rows(kUnLock), Rows(kUnLockEmitters),
     {"pt_0", "pt_2", "pt_3", "pt_4", "pt_5", "pt_1"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"unLock_getItem", obj_effect_unLock_getItem,
     Rows(kUnLockGetItem), Rows(kUnLockGetItemEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_2", "em_1", "em_0"}},
    {"itemGet", obj_effect_itemGet,
     Rows(kItemGet), Rows(kItemGetEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"itemChangeArrow", obj_effect_itemChangeArrow,
     Rows(kItemChangeArrow), Rows(kItemChangeArrowEmitters),
     {"pt_0", "pt_1"},
     {"em_1", "em_0"}},
    {"mousePointerGlow", obj_effect_mousePointerGlow,
     Rows(kMousePointerGlow), Rows(kMousePointerGlowEmitters),
     {"pt_0", "pt_1"},
     {"em_1", "em_0"}},
    {"syringe_green_explode", obj_effect_syringe_green_explode,
     Rows(kSyringeGreenExplode), Rows(kSyringeGreenExplodeEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"syringe_green_explode_3", obj_effect_syringe_green_explode_3,
     Rows(kSyringeGreenExplode3), Rows(kSyringeGreenExplode3Emitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_1", "em_0"}},
    {"syringe_green_explode_4", obj_effect_syringe_green_explode_4,
     Rows(kSyringeGreenExplode4), Rows(kSyringeGreenExplode4Emitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4", "pt_5", "pt_6", "pt_7"},
     {"em_7", "em_6", "em_5", "em_2", "em_1", "em_0"}},
    {"syringe_green_glow", obj_effect_syringe_green_glow,
     Rows(kSyringeGreenGlow), Rows(kSyringeGreenGlowEmitters),
     {"pt_0", "pt_1"},
     {"em_0", "em_1"}},
    {"arrow_hit", obj_effect_arrow_hit,
     Rows(kArrowHit), Rows(kArrowHitEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_0", "em_1", "em_2", "em_3"}},
    {"item_butterfly_create", obj_effect_item_butterfly_create,
     Rows(kItemButterflyCreate), Rows(kItemButterflyCreateEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_0", "em_1", "em_2", "em_3"}},
    {"item_butterfly_glow", obj_effect_item_butterfly_glow,
     Rows(kItemButterflyGlow), Rows(kItemButterflyGlowEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_0", "em_1", "em_2"}},
    {"item_sack_glow", obj_effect_item_sack_glow,
     Rows(kItemSackGlow), Rows(kItemSackGlowEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_0", "em_1", "em_2"}},
    {"item_rabbitFootGlow", obj_effect_item_rabbitFootGlow,
     Rows(kItemRabbitFootGlow), Rows(kItemRabbitFootGlowEmitters),
     {"pt_0", "pt_1"},
     {"em_0", "em_1"}},
    {"item_keyGlow", obj_effect_item_keyGlow,
     Rows(kItemKeyGlow), Rows(kItemKeyGlowEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_0", "em_1", "em_2"}},
    };
    // clang-format on
    // The screen-wide presets lay their regions around their own system's origin, which their
    // Step moves onto the camera; the pointer glow around the pointer's centre.
    for (const char* anchored : {"player_hit", "player_hit_glow", "player_heal"})
    {
        // With an origin of (0, 0) the table numbers are taken as they stand, so a row from -960
        // to 960 expects exactly those limits wherever the instance is. The names in the loop must
        // match the first string of an entry above. Presets not named here or below keep the
        // origin that PresetRows starts with.
        Find(rows, anchored).origin = [] { return std::pair<double, double>{0, 0}; };
    }
    // The lambda reads the mouse when the origin is asked for, not when this list is built, so it
    // follows a pointer that moves in between. The 15 is added on both axes: with the mouse at
    // (100, 200) the origin is (115, 215), and the pt_1 region of -15 to 15 covers x 100 to 130
    // and y 200 to 230.
    Find(rows, "mousePointerGlow").origin = [] {
        return std::pair<double, double>{device_mouse_x(0).real() + 15,
                                         device_mouse_y(0).real() + 15};
    };
    // The shapes passed before the sprites, which the type rows leave out.
    Find(rows, "arrow_hit").types[0].shape = 7;
    // The index is a position in the type table, not the number in a pt_ name. Both agree for
    // these two presets, but types[0] of player_dead would be pt_2. The write changes the rows
    // held in this list; the const tables above stay as they are.
    Find(rows, "item_butterfly_create").types[0].shape = 1;
    // The arrow hit bursts from its Alarm 0, along the arrow's line: nothing is out at its Create.
    for (EmitterRow& e : Find(rows, "arrow_hit").emitters)
    {
        // The loop variable has to be a reference, or only a copy would change and the rows would
        // still expect their kBurst. All four arrow hit emitters are switched, so the row for pt_0
        // still carries its region and its 15 but no longer expects particles at Create.
        e.emission = kLater;
    }
    // The list is complete only here, after the origins, shapes and emissions are adjusted; a
    // table read on its own does not give the full expectation for those presets. Each call builds
    // a fresh list, so changing one result does not affect another.
    return rows;
}

// A single test covers the whole list, so a new preset needs no new test: add its two tables and
// an entry in Presets, with type and emitter names in the same order as the rows.
TEST(PlayerItemPresetSettings, EachPresetsTypesAndEmittersHoldItsTablesNumbers)
{
    // Presets creates no effect itself; it only describes what is expected, and the helper does
    // the checking. The temporary list lives until this call returns, so the helper can use its
    // rows and origin functions throughout.
    ExpectPresetsHoldTheirRows(Presets());
}

}  // namespace player_item_preset_settings_test
