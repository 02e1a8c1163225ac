// The part types and emitters of the monster attack presets (warnings, fox attacks, cat slashes,
// bites, bleeding) as the running game holds them right after each preset's Create.
#include "game/effects/PresetRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace attack_preset_settings_test
{

using namespace game;
using namespace effectstest;

// clang-format off
// obj_effect_beforeAttack
const TypeRow kBeforeAttack[] = {
    {8, -1, true, false, false, {3, 3, -0.3f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFF8000}, {1, 0.43f, 0}, true, {12, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {1, 1, 0.1f, 0}, {0.1f, 12}, {0, 360, 1, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 0.24f, 0}, false, {6, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Each emitter row names the part type it sends out and ends with the number of particles. The
// first four numbers are two low and high pairs, the horizontal span and then the vertical one.
// Here all four are 0, so both particles start exactly at the effect's own point. The type is
// given by variable name, so it must be one of the names in this preset's entry in Presets().
const EmitterRow kBeforeAttackEmitters[] = {
    {0, 0, 0, 0, 0, 0, kBurst, "pt_0", 1},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_1", 1},
};
// obj_effect_alert
const TypeRow kAlert[] = {
    {0, 416, true, false, false, {2, 2, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0x000000}, {1, 1, 0}, false, {160, 160},
     {0, 0, 0, 1}, {0, 360, 0, 35}, {0, 0}},
    {7, -1, true, false, false, {2, 2, 0.05f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {0.4f, 0.19f, 0}, false, {160, 160},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {5, -1, true, false, false, {1.5f, 1.5f, 0.04f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {0.26f, 0.3f, 0}, true, {60, 60},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {3, 3, 0.12f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {0.13f, 0.09f, 0}, true, {30, 30},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Four single particles from the same point, one of each type, so they lie on top of one another.
// Rows and names run in step: the first row belongs to em_0 and the last to em_3, as the name list
// in Presets() has it.
const EmitterRow kAlertEmitters[] = {
    {0, 0, 0, 0, 0, 0, kBurst, "pt_0", 1},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_1", 1},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_2", 1},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_3", 1},
};
// effect_foxScreamer_attack
const TypeRow kFoxScreamerAttack[] = {
    {0, 88, true, false, false, {1, 2, 0.05f, 0}, {1, 1}, {0, 360, 0.5f, 0}, false,
     {0x0000DB, 0x0000C1, 0x000040}, {1, 0.59f, 0}, false, {30, 40},
     {20, 30, 0, 0}, {90, 90, 0, 0}, {1, 270}},
    {0, 650, false, false, true, {10, 15, -0.1f, 0}, {0.1f, 0.1f}, {0, 360, 4, 0}, false,
     {0x0000FF, 0x80FFFF, 0x0000FF}, {1, 1, 0}, true, {12, 50},
     {15, 30, -0.1f, 0}, {90, 90, 0, 9}, {0, 0}, {1, "pt_2"}, {}},
    {8, -1, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x8000FF, 0x8000FF}, {0.39f, 0.2f, 0}, true, {30, 30},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, 591, true, false, false, {3, 4, -0.03f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x0000B0, 0x0000A2, 0x00006A}, {1, 1, 0}, false, {30, 40},
     {19, 24, 0, 0}, {90, 90, 0, 0}, {1, 270}},
    {7, 471, true, false, false, {5, 5, 0.03f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0xFF0080}, {1, 0.51f, 0}, true, {12, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// There is no row for pt_2, because no emitter sends it out; the type row of pt_1 refers to it
// instead. The emitter names therefore skip em_2, and the third row here belongs to em_3. Adding a
// row without its name, or the reverse, would shift this pairing. The six pt_1 particles start in
// a smaller area, 600 by 400, inside the 1152 by 768 of pt_0 and pt_3.
const EmitterRow kFoxScreamerAttackEmitters[] = {
    {-576, 576, -384, 384, 1, 0, kBurst, "pt_0", 50},
    {-300, 300, -200, 200, 1, 0, kBurst, "pt_1", 6},
    {-576, 576, -384, 384, 1, 0, kBurst, "pt_3", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 1},
};
// effect_foxPolice_slash
const TypeRow kFoxPoliceSlash[] = {
    {7, -1, true, false, false, {4, 4, 0, 1}, {24, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFF8000, 0x80FFFF}, {1, 0, 0.59f}, true, {9, 9},
     {5, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, 621, true, false, false, {5, 5, -0.5f, 0}, {12, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFF8000, 0x80FFFF}, {1, 0, 1}, true, {7, 7},
     {0, 0, 0, 0}, {0, 180, 0, 0}, {0, 0}},
    {7, 650, false, false, true, {1.5f, 2.2f, -0.01f, 0}, {1, 1}, {0, 360, 4, 0}, false,
     {0xFFFFFF, 0xFFFF80, 0xFFFF80}, {1, 0.73f, 0.14f}, false, {20, 40},
     {6, 19, -1, 0}, {-2, 37, 0, 12}, {1, 90}, {-3, "pt_3"}, {}},
    {8, -1, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0xFF0000, 0xFF0000}, {0.48f, 0.76f, 0}, true, {4, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {12, 12, 0, 0}, {4, 1}, {0, 0, 0, 0}, false,
     {0xFF0000, 0x400000, 0x400000}, {0.33f, 0.29f, 0}, false, {50, 50},
     {5, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
const EmitterRow kFoxPoliceSlashEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
    {0, 0, -12, 12, 0, 0, kBurst, "pt_1", 4},
    {-900, 900, -20, 20, 0, 1, kBurst, "pt_2", 22},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 1},
};
// effect_foxBiter_attack
const TypeRow kFoxBiterAttack[] = {
    {8, -1, true, false, false, {0.2f, 1, 0.01f, 0.5f}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000B3, 0x000097, 0x000040}, {1, 1, 0}, false, {50, 60},
     {15, 30, -0.5f, 0}, {90, 90, 0, 30}, {0, 0}},
    {7, 650, false, false, true, {1, 2, -0.03f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0x80FFFF, 0x80FFFF}, {1, 1, 0.51f}, true, {20, 40},
     {15, 20, 0, 0}, {90, 90, 0, 15}, {1, 270}, {-5, "pt_4"}, {}},
    {0, 88, true, false, false, {1, 2, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000080, 0x0000D0, 0x000040}, {1, 1, 0}, false, {20, 30},
     {15, 30, 0, 0}, {90, 90, 0, 0}, {1.5f, 270}},
    {0, 471, true, false, false, {0, 0, 0.3f, 0}, {1, 2}, {0, 0, 0, 0}, false,
     {0x000080, 0x000080, 0x0000FF}, {1, 0.76f, 0}, true, {20, 20},
     {5, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 32, false, false, true, {1, 1, 0.1f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFF00FF, 0x8000FF, 0x0000FF}, {0.52f, 0.14f, 0}, true, {15, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The first three rows share one tall area, 384 wide and 1920 high, and differ only in type and
// number: 20, 20 and 100 particles. The single pt_3 particle starts within 8 pixels of the centre.
// The type row of pt_1 refers to pt_4, which is why five types go with four emitters and the names
// end at em_3.
const EmitterRow kFoxBiterAttackEmitters[] = {
    {-192, 192, -960, 960, 1, 0, kBurst, "pt_0", 20},
    {-192, 192, -960, 960, 1, 0, kBurst, "pt_1", 20},
    {-192, 192, -960, 960, 1, 0, kBurst, "pt_2", 100},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 1},
};
// obj_effect_catSlash
const TypeRow kCatSlash[] = {
    {1, 550, true, false, false, {3, 3, -0.1f, 0}, {1, 1}, {90, 90, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {0, 0.22f, 0}, true, {12, 12},
     {60, 60, -2, 0}, {270, 270, 0, 0}, {0, 0}},
    {1, 550, true, false, false, {2, 2, -0.1f, 0}, {1, 1}, {90, 90, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0.53f, 1, 0}, false, {12, 12},
     {40, 40, -2, 0}, {270, 270, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {0.24f, 0.4f, -0.01f, 0}, {12, 1}, {90, 90, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 0.3f, 0}, true, {24, 32},
     {1, 5, 0, 0}, {270, 270, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {0.1f, 0.15f, 0, 0.04f}, {3, 0.6f}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0.7f, 1, 0}, true, {40, 80},
     {6, 12, -0.4f, 0}, {270, 270, 0, 12}, {0, 0}},
    {0, 94, true, false, false, {1, 1, -0.01f, 0}, {1, 3}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x000080, 0x000040}, {0.46f, 0.44f, 0}, false, {80, 80},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Every type has its own emitter here, so both name lists have five entries. The spans are not all
// centred on the effect: -9 to 7 and 108 to 124 make a 16 by 16 square around (-1, 116), shared by
// pt_0 and pt_1. The span of pt_2 from -199 to 201 is centred one pixel below the origin. These
// offsets are part of the expected values and must not be rounded to even ones.
const EmitterRow kCatSlashEmitters[] = {
    {-9, 7, 108, 124, 0, 0, kBurst, "pt_0", 1},
    {-9, 7, 108, 124, 0, 0, kBurst, "pt_1", 1},
    {-15, 15, -199, 201, 1, 0, kBurst, "pt_2", 6},
    {-15, 15, -500, 500, 1, 0, kBurst, "pt_3", 12},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_4", 1},
};
// obj_effect_catSlash_spin
const TypeRow kCatSlashSpin[] = {
    {0, 99, true, false, false, {1.5f, 1.5f, 0, 0}, {1, 1}, {0, 0, -12, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0x0000FF}, {1, 1, 0}, false, {18, 18},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, 386, true, false, false, {3, 3, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0x0000FF, 0x0000FF}, {1, 0.21f, 0}, true, {12, 12},
     {5, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {1, 5, 0, 0}, {2, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0x0000FF}, {1, 1, 0}, true, {12, 30},
     {60, 80, 0, 0}, {270, 270, -12, 0}, {0, 0}, {-2, "pt_3"}, {}},
    {0, 32, false, false, true, {3, 4, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xC080FF, 0x0000FF, 0x0000FF}, {0.28f, 0.18f, 0}, true, {30, 60},
     {1, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The six pt_2 particles start well to the side: 201 to 381 and -87 to 93 make a 180 by 180 square
// around (291, 3). The type row of pt_2 refers to pt_3, so four types go with three emitters and
// pt_3 appears in the name list of types only.
const EmitterRow kCatSlashSpinEmitters[] = {
    {0, 0, 0, 0, 0, 0, kBurst, "pt_0", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 1},
    {201, 381, -87, 93, 0, 0, kBurst, "pt_2", 6},
};
// obj_effect_monster_bite_small
const TypeRow kMonsterBiteSmall[] = {
    {7, -1, true, false, false, {1, 1, 1, 0}, {0.2f, 40}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {1, 0.2f, 0}, false, {3, 3},
     {5, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {6, 537, false, false, true, {0.2f, 1.5f, 0, 0}, {1, 2}, {90, 90, 0, 0}, false,
     {0x000040, 0xFFFFFF, 0x000080}, {1, 0.4f, 0}, false, {15, 20},
     {20, 50, -2, 0}, {90, 90, 0, 0}, {0, 0}},
    {1, 168, true, false, false, {1, 1, -0.01f, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0x000040, 0x0000AE, 0x000080}, {1, 1, 0.31f}, false, {15, 30},
     {9, 15, -0.5f, 0}, {0, 360, 0, 5}, {0, 0}},
    {0, 591, true, false, false, {1, 2, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000040, 0x0000DF, 0x000040}, {1, 1, 0}, false, {15, 20},
     {6, 15, -0.5f, 0}, {0, 360, 0, 0}, {0, 0}},
};
const EmitterRow kMonsterBiteSmallEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
    {-40, 40, 0, 0, 0, 0, kBurst, "pt_1", 3},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 6},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 15},
};
// obj_effect_rabbitMonster_bite
const TypeRow kRabbitMonsterBite[] = {
    {5, 621, true, false, true, {1, 1, 0, 1}, {12, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0x0000C4, 0x0000CA}, {1, 0.4f, 0}, true, {15, 15},
     {100, 100, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 540, true, false, false, {1, 2, 0, 1}, {1, 1}, {0, 360, 1, 0}, false,
     {0x8000FF, 0x0000FF, 0x0000FF}, {1, 0.24f, 0}, true, {6, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 591, true, true, true, {0.6f, 1, 0.3f, 0}, {1, 1}, {0, 360, 0.5f, 0}, false,
     {0x000080, 0x0000C1, 0x000040}, {1, 0.31f, 0}, false, {15, 20},
     {16, 20, -0.5f, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, 168, true, false, false, {2, 3, -0.02f, 0}, {1.2f, 1}, {0, 0, 0, 0}, true,
     {0x000080, 0x0000DD, 0x000040}, {0.96f, 0.13f, 0}, false, {6, 20},
     {45, 50, -1.5f, 0}, {0, 360, 0, 0}, {0, 0}},
    {8, 386, true, false, false, {4, 4, -0.05f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFF0000, 0xFF0080, 0xFF0080}, {1, 0.37f, 0}, true, {6, 6},
     {5, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The order here is not numeric: pt_4 comes first, then pt_0 to pt_3. The type table and both name
// lists in Presets() use the same order, so the first type row is that of pt_4 and the first
// emitter row that of em_4. Sorting one of the four without the others would compare a type or
// emitter with the numbers of another.
const EmitterRow kRabbitMonsterBiteEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 3},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 12},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 1},
};
// obj_effect_npcBleed
const TypeRow kNpcBleed[] = {
    {0, 467, true, false, false, {1, 2, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x0000FF, 0x000080, 0x0000FF}, {1, 0.68f, 0.54f}, false, {3, 10},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 591, true, false, false, {1, 1, 0.1f, 0}, {1, 1}, {0, 360, 0.2f, 0}, false,
     {0x000040, 0x000080, 0x000062}, {1, 1, 0}, false, {20, 40},
     {22, 26, -2, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, 168, true, false, false, {0.6f, 1.5f, 0, 0}, {4, 1}, {0, 0, 0, 0}, true,
     {0x000040, 0x000080, 0x0000C4}, {1, 0.37f, 0}, false, {10, 20},
     {16, 20, -0.4f, 0}, {0, 360, 0, 5}, {0, 0}},
    {8, -1, true, false, false, {0.15f, 0.3f, 0, 0}, {2, 1}, {0, 0, 0, 0}, true,
     {0x000040, 0x000080, 0x0000FF}, {1, 1, 0}, false, {40, 60},
     {5, 20, -0.05f, 0}, {0, 360, 0, 15}, {0, 0}},
};
// This table also leaves numeric order, with pt_2 ahead of pt_0, pt_1 and pt_3, and its type rows
// and name lists follow suit. The vertical span of pt_1 runs from -7 to 9, one pixel lower than
// the -8 to 8 of its neighbours, and is meant to be matched exactly.
const EmitterRow kNpcBleedEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 3},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 12},
    {-8, 8, -7, 9, 0, 0, kBurst, "pt_1", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 16},
};
// obj_effect_shipUndertaker_bleed
const TypeRow kShipUndertakerBleed[] = {
    {0, 88, true, false, false, {0.5f, 1, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x0000B9, 0x000071, 0x000080}, {1, 1, 0}, false, {12, 12},
     {12, 12, 0, 0}, {270, 270, 0, 0}, {0, 0}, {}, {1, "pt_2"}},
    {0, 591, true, false, false, {2, 1, -0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000080, 0x000040, 0x000040}, {1, 1, 0}, false, {24, 35},
     {0, 12, 0, 0}, {270, 270, 0, 0}, {0, 0}},
    {5, 537, false, false, true, {0.4f, 0.6f, 0, 0}, {1, 4}, {0, 0, 0, 0}, false,
     {0x0000AE, 0x000062, 0x000057}, {0.7f, 0.26f, 0}, false, {12, 24},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// These are the only rows marked kStream, while every other table uses kBurst: a stream keeps
// sending out particles step after step. A negative stream number is a chance in GameMaker, so -2
// gives one pt_0 particle in about every second step, while 1 gives one pt_1 particle in each. The
// type row of pt_0 refers to pt_2 in its last group, after an empty one that must stay; without it
// the reference would slide into the group before, the one the other presets use.
const EmitterRow kShipUndertakerBleedEmitters[] = {
    {-15, 15, 0, 0, 0, 0, kStream, "pt_0", -2},
    {-30, 30, -8, 8, 0, 0, kStream, "pt_1", 1},
};
// clang-format on

std::vector<PresetRows> Presets()
{
    // clang-format off
    std::vector<PresetRows> rows = {
    {"beforeAttack", obj_effect_beforeAttack,
     Rows(kBeforeAttack), Rows(kBeforeAttackEmitters),
     {"pt_0", "pt_1"},
     {"em_0", "em_1"}},
    {"alert", obj_effect_alert,
     Rows(kAlert), Rows(kAlertEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_0", "em_1", "em_2", "em_3"}},
    {"foxScreamer_attack", effect_foxScreamer_attack,
     Rows(kFoxScreamerAttack), Rows(kFoxScreamerAttackEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_0", "em_1", "em_3", "em_4"}},
    {"foxPolice_slash", effect_foxPolice_slash,
     Rows(kFoxPoliceSlash), Rows(kFoxPoliceSlashEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_0", "em_1", "em_2", "em_4"}},
    {"foxBiter_attack", effect_foxBiter_attack,
     Rows(kFoxBiterAttack), Rows(kFoxBiterAttackEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_0", "em_1", "em_2", "em_3"}},
    {"catSlash", obj_effect_catSlash,
     Rows(kCatSlash), Rows(kCatSlashEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_0", "em_1", "em_2", "em_3", "em_4"}},
    {"catSlash_spin", obj_effect_catSlash_spin,
     Rows(kCatSlashSpin), Rows(kCatSlashSpinEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_0", "em_1", "em_2"}},
    {"monster_bite_small", obj_effect_monster_bite_small,
     Rows(kMonsterBiteSmall), Rows(kMonsterBiteSmallEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_0", "em_1", "em_2", "em_3"}},
    {"rabbitMonster_bite", obj_effect_rabbitMonster_bite,
     Rows(kRabbitMonsterBite), Rows(kRabbitMonsterBiteEmitters),
     {"pt_4", "pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_4", "em_0", "em_1", "em_2", "em_3"}},
    {"npcBleed", obj_effect_npcBleed,
     Rows(kNpcBleed), Rows(kNpcBleedEmitters),
     {"pt_2", "pt_0", "pt_1", "pt_3"},
     {"em_2", "em_0", "em_1", "em_3"}},
    {"shipUndertaker_bleed", obj_effect_shipUndertaker_bleed,
     Rows(kShipUndertakerBleed), Rows(kShipUndertakerBleedEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_0", "em_1"}},
    };
    // clang-format on
    return rows;
}

// One test covers all eleven presets, and the comparison itself is done by the helper shared
// through PresetRows.h. A table is checked only if Presets() has an entry for it, which ties
// together a label, the object to create, the two tables and the names of the variables holding
// the types and emitters. A new preset therefore needs its tables and an entry with names in the
// same order as the rows.
TEST(AttackPresetSettings, EachPresetsTypesAndEmittersHoldItsTablesNumbers)
{
    // The list is built for this call and lives until the call returns. The tables behind it are
    // constants at namespace scope, so they last for the whole program.
    ExpectPresetsHoldTheirRows(Presets());
}

}  // namespace attack_preset_settings_test
