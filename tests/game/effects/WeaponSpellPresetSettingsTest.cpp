// The part types and emitters of the weapon, spell and burst presets (hammer hit, syringe and
// arrow glows, fox witch spells, the saw's spray, teeth and heart bursts, the heart shield) as the
// running game holds them right after each preset's Create.
#include "game/effects/PresetRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace weapon_spell_preset_settings_test
{

using namespace game;
using namespace effectstest;

// clang-format off
// obj_effect_item_hammerHit
const TypeRow kItemHammerHit[] = {
    {0, 505, true, false, false, {0.5f, 1, -0.05f, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0x80FFFF, 0x4080FF, 0x0000FF}, {1, 0.66f, 0}, true, {9, 16},
     {25, 25, -1, 0}, {0, 360, 0, 20}, {0, 0}},
    {0, 467, true, false, false, {0.6f, 0.9f, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x00FFFF, 0x4080FF, 0x0000FF}, {1, 1, 0.93f}, true, {5, 10},
     {0, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {5, 5, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x000080, 0x400040}, {0.81f, 0.13f, 0}, false, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, 386, true, false, false, {1, 1, 0.05f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {1, 0.32f, 0}, true, {50, 50},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, -1, true, false, false, {2, 8, -0.01f, 5}, {1, 1}, {45, 45, 0, 0}, false,
     {0x00FFFF, 0x80FFFF, 0x80FFFF}, {1, 1, 0.32f}, false, {40, 80},
     {16, 26, 0, 0}, {0, 180, 0, 0}, {0.5f, 270}, {-4, "pt_Effect6"}, {}},
    {8, -1, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {0.83f, 0.27f, 0}, true, {4, 15},
     {0, 2, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Each row reads as two low/high pairs, two small settings, the emission mode, the part type's
// name and a count. Rows run from pt_4 down to pt_0, and the emitter names in Presets() run em_4
// to em_0 in step, so row and name pair up by position: the fourth row, pt_1 with count 3, belongs
// to em_1. The type table has six rows against five here, because pt_Effect6 has no emitter. It is
// named only by the link {-4, "pt_Effect6"} in pt_4's row, yet still needs its place in the list
// of type names.
const EmitterRow kItemHammerHitEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 5},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 3},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 6},
};
// obj_effect_syringe_green_explode_2
const TypeRow kSyringeGreenExplode2[] = {
    {0, 112, true, false, false, {1, 6, -0.1f, 0}, {1, 1}, {0, 360, -6, 0}, false,
     {0xB8FF68, 0xB8FF68, 0xB8FF68}, {1, 0.23f, 0}, true, {15, 15},
     {0, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {0.4f, 1, -0.01f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xB8FF68, 0xB8FF68, 0xB8FF68}, {1, 0.41f, 0}, true, {70, 90},
     {15, 60, -0.1f, 0}, {80, 100, 0, 15}, {0.5f, 270}},
    {1, -1, true, false, false, {0.5f, 1.2f, 0.02f, 0}, {1.5f, 1}, {0, 0, 0, 0}, true,
     {0xB8FF68, 0xB8FF68, 0xB8FF68}, {0.83f, 0.18f, 0}, true, {19, 22},
     {30, 90, -2, 0}, {0, 180, 0, 0}, {0, 0}},
    {0, 471, true, false, false, {1, 6, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xD8FF6F, 0xBBFF06}, {1, 0.08f, 0}, false, {15, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 94, true, false, false, {4, 4, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x404000, 0x404000, 0x000000}, {1, 0.43f, 0}, false, {80, 80},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The order here is 4, 2, 3, 1, 0, and the names in Presets() follow it. The type table has its
// own swap: its names are listed pt_0, pt_1, pt_3, pt_2, pt_4, so its third row is pt_3 and its
// fourth, the one with 471, is pt_2. The count of 40 for pt_3 therefore goes with the third type
// row and the 5 for pt_2 with the fourth. Sorting either table by number means reordering its name
// list too. In pt_1's row both pairs span 300, but the second is centred on -99 rather than 0.
const EmitterRow kSyringeGreenExplode2Emitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 1},
    {-50, 50, -50, 50, 0, 0, kBurst, "pt_2", 5},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 40},
    {-150, 150, -249, 51, 1, 0, kBurst, "pt_1", 40},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 12},
};
// obj_effect_arrow_glow
const TypeRow kArrowGlow[] = {
    {0, 229, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0xC080FF, 0xFF8000}, {0.48f, 0.19f, 0}, false, {15, 15},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 229, true, false, false, {1, 1, -0.01f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0xFF0000, 0xFF0000}, {1, 1, 0}, true, {30, 0},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// These are the only rows in the tables that use kLater; every other table is wholly kBurst or
// wholly kStream. All bounds are zero and each count is 1, but the rows are still needed, since
// Presets() lists em_1 and em_0 for this preset and each name must have a row at its position.
// Changing the mode to kBurst or kStream would state a different expectation, even with the same
// numbers.
const EmitterRow kArrowGlowEmitters[] = {
    {0, 0, 0, 0, 0, 0, kLater, "pt_1", 1},
    {0, 0, 0, 0, 0, 0, kLater, "pt_0", 1},
};
// obj_effect_item_rabbitFootJump
const TypeRow kItemRabbitFootJump[] = {
    {0, 112, true, false, false, {1, 1.5f, -0.04f, 0}, {1, 1}, {0, 360, -9, 0}, false,
     {0xFFFFFF, 0xFF80FF, 0x0000FF}, {1, 1, 0.42f}, true, {15, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {0.1f, 0.6f, 0, 0.2f}, {2, 0.5f}, {0, 0, 0, 0}, true,
     {0xFF80FF, 0xFF80FF, 0x0000FF}, {0, 1, 0}, true, {20, 50},
     {9, 12, 0, 0}, {180, 180, -9, 0}, {0, 0}},
    {0, 386, true, false, false, {1.5f, 1.5f, 0, 0}, {1, 1}, {0, 0, -5, 0}, false,
     {0xFF0080, 0xFF0080, 0xFF0080}, {0.26f, 0.13f, 0}, false, {60, 60},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The pt_1 row is a box set off from the origin: -54 to 46 and 40 to 140 are both 100 wide,
// centred on -4 and 90. Its fifth value, 2, appears in no other emitter row, where that field is 0
// or 1, so take care when copying a row from another table. The other two rows have zero bounds,
// which puts both ends of each range on the same point.
const EmitterRow kItemRabbitFootJumpEmitters[] = {
    {0, 0, 0, 0, 0, 0, kBurst, "pt_2", 1},
    {-54, 46, 40, 140, 2, 0, kBurst, "pt_1", 12},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_0", 3},
};
// obj_effect_foxWitch_spell_cast
const TypeRow kFoxWitchSpellCast[] = {
    {8, -1, true, false, false, {1, 1, -0.05f, 0.1f}, {1.5f, 1}, {0, 0, 0, 0}, false,
     {0xFF80FF, 0xFF80FF, 0x0000FF}, {1, 0.34f, 0}, true, {16, 36},
     {0, 0, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {0.2f, 0.4f, 0, 0.4f}, {0.4f, 10}, {0, 0, 0, 0}, false,
     {0xFF80FF, 0x0000FF, 0xFF80FF}, {1, 0.66f, 1}, true, {1, 12},
     {15, 15, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {5, -1, true, false, false, {0.6f, 0.7f, -0.02f, 0}, {1.3f, 1}, {0, 0, 0, 0}, false,
     {0xFF80FF, 0xFFFFFF, 0x0000FF}, {1, 0.78f, 0.6f}, true, {12, 32},
     {16, 16, -0.1f, 0}, {90, 90, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {0.2f, 1, 0, 0}, {0.4f, 1}, {0, 0, 0, 0}, false,
     {0xFF80FF, 0xFF80FF, 0x0000FF}, {1, 0.66f, 0}, true, {5, 12},
     {4, 5, -1, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 102, true, false, false, {0, 0, 0.2f, 0}, {1, 0.7f}, {0, 0, 0, 0}, false,
     {0xFF80FF, 0xFF80FF, 0x0000FF}, {0.79f, 0.26f, 0}, true, {9, 9},
     {0, 0, 0, 0}, {90, 90, 0, 0}, {0, 0}},
};
// Every row is a kStream row, unlike the burst tables of the up and explode spells. Two ranges are
// tall, narrow strips that lie wholly below zero in the second pair: pt_3 covers -438 to -138, a
// span of 300, and pt_1 covers -906 to -106, a span of 800, each only 2 wide. The last row is the
// only one in any emitter table whose sixth value is not 0. It sits next to the fifth, so swapping
// the two would turn 1, 2 into 2, 1.
const EmitterRow kFoxWitchSpellCastEmitters[] = {
    {0, 0, 0, 0, 0, 0, kStream, "pt_4", 1},
    {-3, -1, -438, -138, 0, 0, kStream, "pt_3", 3},
    {0, 0, 0, 0, 1, 0, kStream, "pt_2", 1},
    {-2, 0, -906, -106, 0, 0, kStream, "pt_1", 1},
    {-20, 20, -40, 40, 1, 2, kStream, "pt_0", 1},
};
// obj_effect_foxWitch_spell_glow
const TypeRow kFoxWitchSpellGlow[] = {
    {0, 32, false, false, true, {1, 2, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFF80FF, 0x800080, 0x400080}, {1, 0.19f, 0}, true, {32, 45},
     {5, 5, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {2, 2, -0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0xFF0080, 0x0000FF}, {1, 0.62f, 0}, true, {2, 2},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {0.02f, 0.1f, 0, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF00FF, 0x0000FF, 0x0000FF}, {1, 1, 0}, true, {45, 60},
     {1, 5, 0, 0}, {0, 360, 0, 12}, {0.2f, 90}},
};
// Numbering starts at 1 for this preset: there is no pt_0 or em_0, and the name lists hold only 1
// to 3. A row's index is therefore one less than the number in its name; the type row at index 0,
// the one with 32, is pt_1. That type is used by the last emitter row here, whose count is -2. The
// minus sign is part of the expected value, so do not drop it to match the positive counts above
// it.
const EmitterRow kFoxWitchSpellGlowEmitters[] = {
    {-24, 24, -24, 24, 0, 0, kStream, "pt_3", 1},
    {-4, 4, -4, 4, 0, 0, kStream, "pt_2", 1},
    {-8, 8, -8, 8, 0, 0, kStream, "pt_1", -2},
};
// obj_effect_foxWitch_spell_up
const TypeRow kFoxWitchSpellUp[] = {
    {8, -1, true, false, false, {1, 1, 0, 2}, {1, 12}, {0, 0, 0, 0}, false,
     {0xFF80FF, 0xFF80FF, 0x0000FF}, {1, 0, 1}, true, {6, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {1, 1.6f, 0, 0}, {0.2f, 1}, {0, 0, 0, 0}, false,
     {0xFF80FF, 0xFF80FF, 0x0000FF}, {1, 1, 0}, true, {12, 48},
     {12, 42, -0.5f, 0}, {90, 90, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {0.1f, 1, -0.01f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF80FF, 0xFF80FF, 0xFF0080}, {1, 1, 0}, true, {32, 46},
     {1, 5, 0, 0}, {0, 360, 0, 0}, {0.2f, 90}},
    {2, 467, true, false, false, {0.4f, 1, 0.1f, 0}, {1, 1}, {0, 360, 0.4f, 0}, false,
     {0xFF80FF, 0xFF0080, 0xFF0000}, {1, 0.33f, 0}, true, {4, 24},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {1, 1, 0, 0}, {0.2f, 25}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0x0000FF, 0x0000FF}, {1, 0.59f, 0}, true, {12, 12},
     {1, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The rows for pt_2 and pt_1 share one tall range: -8 to 8 by -593 to 7, which is 16 by 600 with
// its centre at -293 in the second pair. They differ only in type and count, 12 against 25, so a
// change to the height of the column has to be made in both. The pt_0 row has zero bounds, and its
// count of 4 applies to that single point.
const EmitterRow kFoxWitchSpellUpEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 5},
    {-8, 8, -593, 7, 0, 0, kBurst, "pt_2", 12},
    {-8, 8, -593, 7, 0, 0, kBurst, "pt_1", 25},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_0", 4},
};
// obj_effect_foxWitch_spell_explode
const TypeRow kFoxWitchSpellExplode[] = {
    {7, -1, true, false, false, {12, 12, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFF80FF, 0x0000FF}, {1, 0.07f, 0.5f}, true, {6, 6},
     {5, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {0.4f, 1, -0.02f, 0}, {1, 2}, {0, 0, 0, 0}, false,
     {0x8000FF, 0x8000FF, 0x0000FF}, {1, 1, 0}, true, {30, 40},
     {5, 15, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 471, true, false, false, {0.7f, 1, 0.05f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF80FF, 0xFF80FF, 0x0000FF}, {1, 0.18f, 0}, true, {15, 40},
     {0, 0, -1, 1}, {90, 90, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {2, 2, 0, 0}, {0.2f, 12}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0x0000FF, 0x0000FF}, {1, 0.56f, 1}, true, {3, 7},
     {90, 90, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {8, 32, false, true, true, {1, 3, -0.05f, 0}, {1, 1}, {0, 360, 2, 0}, false,
     {0xFF80FF, 0x8000FF, 0x0000FF}, {1, 1, 0}, true, {15, 50},
     {20, 40, -1.5f, 0}, {90, 90, 0, 0}, {0, 0}},
};
// The two wide rows differ in more than size. For pt_4 the range is 180 by 140 with a fifth value
// of 1, while for pt_1 it is 200 by 200 with a fifth value of 0. Keep that value with its own row
// when editing the bounds. The counts 30, 3, 6, 15 and 1 add up to 55 across the five rows.
const EmitterRow kFoxWitchSpellExplodeEmitters[] = {
    {-90, 90, -70, 70, 1, 0, kBurst, "pt_4", 30},
    {-30, 30, -8, 8, 0, 0, kBurst, "pt_3", 3},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 6},
    {-100, 100, -100, 100, 0, 0, kBurst, "pt_1", 15},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_sawHiuman
const TypeRow kSawHiuman[] = {
    {0, 295, true, false, false, {1, 1, 0.04f, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0x000000}, {0, 1, 0}, false, {10, 10},
     {15, 15, -1, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 138, false, false, true, {0.6f, 1, -0.01f, 0.1f}, {1, 1}, {0, 0, 5, 0}, false,
     {0x0000FF, 0x0000FF, 0x808080}, {0.53f, 1, 0.54f}, false, {45, 60},
     {20, 30, 0, 0}, {50, 130, 0, 0}, {1, 270}, {-1, "pt_2"}, {1, "pt_3"}},
    {1, -1, true, false, false, {0.2f, 0.6f, -0.05f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000C4, 0x00008A, 0x000040}, {0.42f, 1, 0}, false, {12, 20},
     {0, 4, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {0.6f, 1, 0.03f, 0}, {1.5f, 1}, {0, 0, 0, 0}, false,
     {0x0000D0, 0x0000C4, 0x000079}, {0.39f, 0.11f, 0}, true, {20, 30},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// There are two emitters for four types. The other two types are named only in pt_1's type row,
// which ends with two links: {-1, "pt_2"} in the first place and {1, "pt_3"} in the second. Both
// must stay in the type table and its name list although no row here mentions them. The counts -15
// and -2 are negative on purpose in the expected data, and the links have signs of their own, so
// the sign has to be kept in each place.
const EmitterRow kSawHiumanEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kStream, "pt_1", -15},
    {0, 0, 0, 0, 0, 0, kStream, "pt_0", -2},
};
// obj_effect_teethExplode
const TypeRow kTeethExplode[] = {
    {0, 386, true, false, false, {3, 3, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF0080, 0x0000FF, 0x0000FF}, {1, 1, 0}, true, {3, 4},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 88, true, false, false, {1, 1, 0.01f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000080, 0x0000C8, 0x000040}, {1, 1, 0}, false, {16, 22},
     {20, 24, -1, 0}, {0, 360, 0, 0}, {0, 0}},
    {6, 467, true, false, false, {1, 1, 0, 1}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000040, 0x0000FF, 0x000080}, {1, 1, 0}, true, {6, 12},
     {0, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 591, true, false, false, {1, 3, 0.01f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000080, 0x000080, 0x000040}, {1, 1, 0}, false, {22, 26},
     {12, 15, -0.6f, 0}, {0, 360, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {4, 4, -0.01f, 2}, {0.1f, 6}, {0, 0, 0, 0}, false,
     {0x80FFFF, 0xFF00FF, 0x0000FF}, {1, 0.27f, 1}, true, {6, 6},
     {1, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The last row is pt_4, after pt_0, where the other five-row tables begin with pt_4. Presets()
// lists em_3, em_2, em_1, em_0, em_4 to match; moving this row to the top without moving em_4
// would put every name beside the wrong row. The type table is still in plain order from pt_0 to
// pt_4, so the two tables cannot be read side by side by index. All five rows share the same 16 by
// 16 range and differ only in type and count.
const EmitterRow kTeethExplodeEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 3},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 1},
};
// obj_effect_teethExplode2
const TypeRow kTeethExplode2[] = {
    {1, 163, true, false, false, {0.6f, 3, 0, 0}, {2, 1}, {70, 110, 0, 0}, false,
     {0x8000FF, 0x8000FF, 0x8000FF}, {0.32f, 0, 0.41f}, true, {2, 12},
     {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}},
    {0, 591, true, false, false, {1, 2, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000040, 0x0000BB, 0x000040}, {1, 1, 0}, false, {20, 40},
     {5, 12, 0, 0}, {80, 100, 0, 0}, {0, 0}},
    {1, 88, true, false, false, {0.8f, 1.2f, 0.01f, 0}, {1, 1}, {0, 360, 2, 0}, false,
     {0x000080, 0x0000C8, 0x000040}, {1, 0.49f, 0}, false, {30, 40},
     {19, 29, 0, 0}, {70, 110, 0, 0}, {1, 270}},
    {0, 650, false, false, true, {0.9f, 1.2f, -0.01f, 0}, {1, 1}, {0, 360, 5, 0}, false,
     {0x80FFFF, 0x80FFFF, 0x0000FF}, {1, 1, 1}, false, {60, 80},
     {20, 26, 0, 1}, {70, 110, 0, 5}, {0.5f, 270}, {-3, "pt_4"}, {}},
    {1, -1, true, false, false, {1, 1, 0.02f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {0.06f, 0.08f, 0}, true, {2, 15},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Four emitters serve five types: pt_4 is reached through the link {-3, "pt_4"} in pt_3's type
// row, in the first of the two link places. The ranges are not centred alike. For pt_2 the first
// pair is -3 to -3, so it has no width, and the second spans 100 from -124 to -24, which makes it
// a vertical line of values. For pt_1 and pt_0 the ranges are 16 by 16, centred on -1, -77 and on
// -2, -3.
const EmitterRow kTeethExplode2Emitters[] = {
    {-50, 50, -50, 50, 0, 0, kBurst, "pt_3", 6},
    {-3, -3, -124, -24, 1, 0, kBurst, "pt_2", 10},
    {-9, 7, -85, -69, 0, 0, kBurst, "pt_1", 10},
    {-10, 6, -11, 5, 0, 0, kBurst, "pt_0", 4},
};
// obj_effect_cornTeeth_explode
const TypeRow kCornTeethExplode[] = {
    {8, 467, true, false, false, {1, 1.5f, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 0}, true, {6, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 718, false, false, true, {0.7f, 1, 0, 0}, {1, 1}, {0, 360, -6, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 0}, false, {20, 40},
     {5, 30, 0, 0}, {0, 360, 0, 0}, {1, 270}},
    {1, 332, true, false, false, {1, 1, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0.24f, 0.1f, 0}, false, {15, 15},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 650, false, false, true, {0.5f, 1, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 1}, false, {40, 40},
     {15, 20, 0, 0}, {40, 140, 0, 0}, {1, 270}, {}, {1, "pt_4"}},
    {0, 650, false, false, true, {1, 1, 0, 0}, {1, 1}, {0, 0, 35, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 0}, false, {16, 26},
     {5, 15, 0, 0}, {0, 180, 0, 0}, {1, 270}},
};
// As in the table before, pt_4 has no emitter, but here pt_3's type row links to it from the
// second place: {}, {1, "pt_4"}. The empty braces hold the first place, because initialisers are
// taken in order; without them the link would move into the first place and describe something
// else. The pt_2 row has zero bounds and a count of 1, while the other three use the 16 by 16
// range.
const EmitterRow kCornTeethExplodeEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 9},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_2", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 12},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_heartExplode
const TypeRow kHeartExplode[] = {
    {8, 467, true, false, false, {4, 5, -0.2f, 0}, {1, 1}, {0, 360, 0, 12}, false,
     {0xC080FF, 0x0000FF, 0x0000FF}, {0.51f, 0.12f, 0}, true, {6, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, 138, false, false, true, {1, 1, 0, 0.1f}, {1, 1}, {0, 360, 15, 15}, false,
     {0xFFFFFF, 0x0000FF, 0x000000}, {1, 1, 0}, false, {60, 60},
     {15, 50, 0, 0}, {60, 120, 0, 0}, {1.5f, 270}},
    {0, 332, true, false, false, {1, 1, 0.2f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000080, 0x000080, 0x000040}, {0.36f, 0.28f, 0}, false, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 168, true, false, false, {2, 4, 0, 0.1f}, {1, 1}, {0, 360, 0.1f, 0}, false,
     {0x000080, 0x000080, 0x000040}, {0.96f, 0.26f, 0}, false, {30, 80},
     {26, 26, -0.4f, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 537, false, false, true, {1, 1, -0.02f, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0x00FFFF, 0x40A0FF, 0x0000FF}, {1, 1, 0}, false, {20, 40},
     {36, 46, -1, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Every type has its own emitter here, and no type row carries a link, so the five rows and five
// types match one to one, in opposite order. Only pt_1 is spread widely: -400 to 400 both ways,
// 800 by 800, with a fifth value of 1. The others keep to the 16 by 16 range with a 0 there. The
// counts 18, 20, 1, 20 and 3 add up to 62.
const EmitterRow kHeartExplodeEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 18},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 1},
    {-400, 400, -400, 400, 1, 0, kBurst, "pt_1", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 3},
};
// obj_effect_heartProtect
const TypeRow kHeartProtect[] = {
    {6, 332, true, false, false, {3, 3, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0xFF0080, 0x0000FF}, {0.18f, 0.1f, 0}, true, {4, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 553, true, false, false, {0.4f, 1, 0, 0.02f}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0x80FFFF, 0x0000FF}, {0, 0.86f, 0}, true, {80, 80},
     {3, 6, -0.05f, 0}, {90, 90, 0, 0}, {0, 0}, {1, "pt_3"}, {1, "pt_4"}},
    {2, -1, true, false, false, {1, 2, 0, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF8000, 0xFF8000, 0xFF8000}, {0, 0.49f, 0}, true, {500, 500},
     {5, 5, 0, 0}, {90, 90, 0.75f, 0}, {0, 0}},
    {5, -1, true, false, false, {1.5f, 1.5f, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x00FFFF, 0x40A0FF, 0x0000FF}, {0.13f, 0.23f, 0}, true, {2, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {5, -1, true, false, false, {1, 1, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x80FFFF, 0x80FFFF, 0x0000FF}, {1, 0.22f, 0}, false, {12, 24},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Three stream emitters serve five types. The missing two, pt_3 and pt_4, hang on pt_1's type row,
// which fills both link places: {1, "pt_3"} and then {1, "pt_4"}. The pt_2 range is a 16 by 16 box
// far to one side, 375 to 391 by -13 to 3, so its centre is 383, -5 and not the origin. Two counts
// are negative, -40 and -34, while pt_0 has a plain 1.
const EmitterRow kHeartProtectEmitters[] = {
    {375, 391, -13, 3, 0, 0, kStream, "pt_2", -40},
    {-300, 300, -300, 300, 1, 0, kStream, "pt_1", -34},
    {0, 0, 0, 0, 0, 0, kStream, "pt_0", 1},
};
// obj_effect_heartProtect_break
const TypeRow kHeartProtectBreak[] = {
    {1, 332, true, false, false, {2, 2, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0xFF80FF, 0x0000FF}, {1, 0.51f, 0}, true, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, 616, true, false, false, {0.4f, 2, 0, 0}, {1, 1}, {0, 360, 1, 0}, false,
     {0xFF80FF, 0x8000FF, 0x0000FF}, {1, 0.17f, 0}, true, {30, 40},
     {5, 15, 0, 0}, {90, 90, 0, 0}, {1.5f, 270}},
    {0, 616, true, false, false, {0.3f, 0.6f, 0, 0.05f}, {0.5f, 1}, {0, 360, 0, 0}, false,
     {0xFF80FF, 0x0000FF, 0x0000FF}, {1, 1, 0}, true, {45, 60},
     {50, 50, -2, 0}, {0, 360, 6, 20}, {0, 0}, {}, {1, "pt_3"}},
    {0, 616, true, false, false, {0.5f, 1, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFF80FF, 0x0000FF, 0x0000FF}, {0.68f, 0.42f, 0}, true, {80, 80},
     {0, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The pt_1 row has the same 600 by 600 range and fifth value as pt_1 in kHeartProtectEmitters, but
// it is a burst of 20 and not a stream with -34; the two tables are separate expectations, so
// changing one leaves the other as it was. The fourth type, pt_3, has no emitter and is linked
// from the second place of pt_2's type row, after an empty {} that keeps the first place free.
const EmitterRow kHeartProtectBreakEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 14},
    {-300, 300, -300, 300, 1, 0, kBurst, "pt_1", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
};
// clang-format on

std::vector<PresetRows> Presets()
{
    // clang-format off
    std::vector<PresetRows> rows = {
    {"item_hammerHit", obj_effect_item_hammerHit,
     Rows(kItemHammerHit), Rows(kItemHammerHitEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4", "pt_Effect6"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"syringe_green_explode_2", obj_effect_syringe_green_explode_2,
     Rows(kSyringeGreenExplode2), Rows(kSyringeGreenExplode2Emitters),
     {"pt_0", "pt_1", "pt_3", "pt_2", "pt_4"},
     {"em_4", "em_2", "em_3", "em_1", "em_0"}},
    {"arrow_glow", obj_effect_arrow_glow,
     Rows(kArrowGlow), Rows(kArrowGlowEmitters),
     {"pt_0", "pt_1"},
     {"em_1", "em_0"}},
    {"item_rabbitFootJump", obj_effect_item_rabbitFootJump,
     Rows(kItemRabbitFootJump), Rows(kItemRabbitFootJumpEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"foxWitch_spell_cast", obj_effect_foxWitch_spell_cast,
     Rows(kFoxWitchSpellCast), Rows(kFoxWitchSpellCastEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"foxWitch_spell_glow", obj_effect_foxWitch_spell_glow,
     Rows(kFoxWitchSpellGlow), Rows(kFoxWitchSpellGlowEmitters),
     {"pt_1", "pt_2", "pt_3"},
     {"em_3", "em_2", "em_1"}},
    {"foxWitch_spell_up", obj_effect_foxWitch_spell_up,
     Rows(kFoxWitchSpellUp), Rows(kFoxWitchSpellUpEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"foxWitch_spell_explode", obj_effect_foxWitch_spell_explode,
     Rows(kFoxWitchSpellExplode), Rows(kFoxWitchSpellExplodeEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"sawHiuman", obj_effect_sawHiuman,
     Rows(kSawHiuman), Rows(kSawHiumanEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_1", "em_0"}},
    {"teethExplode", obj_effect_teethExplode,
     Rows(kTeethExplode), Rows(kTeethExplodeEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_3", "em_2", "em_1", "em_0", "em_4"}},
    {"teethExplode2", obj_effect_teethExplode2,
     Rows(kTeethExplode2), Rows(kTeethExplode2Emitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_3", "em_2", "em_1", "em_0"}},
    {"cornTeeth_explode", obj_effect_cornTeeth_explode,
     Rows(kCornTeethExplode), Rows(kCornTeethExplodeEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_3", "em_2", "em_1", "em_0"}},
    {"heartExplode", obj_effect_heartExplode,
     Rows(kHeartExplode), Rows(kHeartExplodeEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"heartProtect", obj_effect_heartProtect,
     Rows(kHeartProtect), Rows(kHeartProtectEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_2", "em_1", "em_0"}},
    {"heartProtect_break", obj_effect_heartProtect_break,
     Rows(kHeartProtectBreak), Rows(kHeartProtectBreakEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_2", "em_1", "em_0"}},
    };
    // clang-format on
    return rows;
}

// One test covers all fifteen presets, and a table takes part only through its entry in Presets().
// A new preset therefore needs a type table, an emitter table and an entry with both name lists,
// each list as long as its table and in the same order. The label that opens an entry is the
// preset's identifier without obj_effect_. The tables are const at namespace scope, so they have
// internal linkage and their names cannot clash with tables in another test source.
TEST(WeaponSpellPresetSettings, EachPresetsTypesAndEmittersHoldItsTablesNumbers)
{
    // Presets() builds a new vector on each call, and this temporary lives until the end of the
    // full expression, so it outlasts the whole check. The tables passed through Rows() have
    // static storage and outlive it as well, so nothing here has to be kept in a local variable.
    // The test body makes no assertion of its own; the outcome rests on what the helper reports
    // for the entries it is given.
    ExpectPresetsHoldTheirRows(Presets());
}

}  // namespace weapon_spell_preset_settings_test
