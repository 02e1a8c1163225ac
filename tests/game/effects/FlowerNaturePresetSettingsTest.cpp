// The part types and emitters of the pot, flower, urn, nature and ambience presets as the running
// game holds them right after each preset's Create.
#include "game/effects/PresetRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace flower_nature_preset_settings_test
{

using namespace game;
using namespace effectstest;

// clang-format off
// obj_effect_pot_glow
const TypeRow kPotGlow[] = {
    {0, -1, true, false, false, {1, 2, 0, 1}, {4, 1}, {0, 0, 0, 0}, true,
     {0x80FF00, 0x80FF00, 0x80FF00}, {1, 1, 0}, false, {50, 80},
     {5, 5, 0, 0}, {68, 108, -1, 5}, {0, 0}},
    {0, 32, false, false, true, {1, 3, 0, 0}, {1, 1}, {0, 360, -2, 0}, false,
     {0x80FF00, 0x80FF00, 0x80FF00}, {0, 1, 0}, false, {20, 40},
     {1, 5, 0, 0}, {90, 90, -1, 0}, {0, 0}},
};
// Each row gives a region as left, right, top and bottom, then its shape and distribution in the
// order GameMaker's part_emitter_region takes them, then how it emits, which type and how many.
// Rows pair by position with the emitter names in Presets(), so the first row here is em_1 and the
// second em_0. A negative stream number is a chance, so -2 means about one particle every second
// step, not minus two particles.
const EmitterRow kPotGlowEmitters[] = {
    {-100, 100, -50, 50, 1, 0, kStream, "pt_1", -2},
    {-100, 100, -50, 50, 1, 0, kStream, "pt_0", -2},
};
// obj_effect_pot_done
const TypeRow kPotDone[] = {
    {0, 332, true, false, false, {1, 1, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x80FF00, 0x80FF00, 0x80FF00}, {1, 0.16f, 0}, true, {50, 50},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {0.2f, 1, -0.01f, 0.2f}, {1, 1}, {0, 0, 0, 0}, false,
     {0x80FF00, 0x80FF00, 0x80FF00}, {1, 1, 1}, true, {50, 70},
     {30, 50, -0.5f, 0}, {0, 180, 0, 0}, {1, 270}, {}, {1, "pt_2"}},
    {1, -1, true, false, false, {0.5f, 1, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x80FF00, 0x80FF00, 0x80FF00}, {1, 0.4f, 0}, true, {6, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}, {-3, "pt_3"}, {}},
    {1, -1, true, false, false, {0.1f, 0.3f, 0, 0}, {2, 0.5f}, {0, 0, 0, 0}, true,
     {0x80FF00, 0x80FF00, 0x80FF00}, {1, 0.27f, 0}, false, {40, 60},
     {5, 15, 0, 0}, {0, 360, 0, 0}, {1, 270}},
};
// Only pt_1 and pt_0 have an emitter. The other two types hang on a chain in the type rows: pt_1's
// row ends by naming pt_2, and pt_2's row names pt_3. Renaming or reordering the types therefore
// means changing those links as well as the type column here. Being bursts, the counts are whole
// amounts released at once: 30 of pt_1 and one of pt_0.
const EmitterRow kPotDoneEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 30},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_pot_itemGet
const TypeRow kPotItemGet[] = {
    {10, 32, false, false, true, {1, 1.5f, 0.01f, 0}, {1, 1}, {0, 360, 1, 0}, false,
     {0x00FF80, 0x00FF80, 0x00FF80}, {1, 1, 0}, true, {40, 80},
     {0, 6, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {3, 6, -0.04f, 0.4f}, {0.1f, 0.1f}, {0, 0, 0, 0}, false,
     {0x00FFFF, 0x80FF00, 0x80FF00}, {1, 0.2f, 0.46f}, true, {30, 80},
     {10, 20, 0, 0}, {60, 120, 0, 0}, {0.4f, 270}, {}, {1, "pt_4"}},
    {1, 94, true, false, false, {2, 2, 0.05f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x00FFFF, 0x40FF00, 0x40FF00}, {0.74f, 0.11f, 0}, true, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, -1, true, false, false, {3, 4, -0.01f, 0}, {2, 0.5f}, {0, 0, 0, 0}, true,
     {0x00FFFF, 0x80FF00, 0x80FF00}, {1, 1, 0.14f}, true, {30, 40},
     {9, 12, -0.2f, 0}, {0, 180, 0, 15}, {0, 0}},
    {1, -1, true, false, false, {0, 1, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x80FF00, 0x80FF00, 0x80FF00}, {0.38f, 0.13f, 0}, true, {6, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Four emitters serve five types, because pt_4 is reached only through the last column of pt_1's
// row. The bursts add up to 20 + 1 + 15 + 20 = 56 particles. Two regions are 16 by 16 around the
// origin, while pt_1 and pt_0 spread over 200 by 100 with a different shape value.
const EmitterRow kPotItemGetEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 1},
    {-100, 100, -50, 50, 1, 0, kBurst, "pt_1", 15},
    {-100, 100, -50, 50, 1, 0, kBurst, "pt_0", 20},
};
// obj_effect_nightFlower_glow
const TypeRow kNightFlowerGlow[] = {
    {2, -1, true, false, false, {0.2f, 0.4f, 0, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF8000, 0xFF8080, 0xFF0000}, {0, 1, 0}, true, {20, 60},
     {3, 10, -0.1f, 0}, {90, 90, 0, 5}, {0, 0}},
    {7, 32, false, false, true, {1, 2, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFF8000, 0xFF80FF, 0xFF0000}, {0, 0.3f, 0}, true, {12, 40},
     {1, 2, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {1, 2.6f, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0xFF8000, 0xFF0000}, {0, 0.31f, 0}, true, {9, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {0.1f, 0.2f, 0, 0.1f}, {3, 0.4f}, {0, 0, 0, 0}, true,
     {0xFF8080, 0xFF80FF, 0xFF8000}, {1, 1, 0}, true, {80, 80},
     {6, 8, 0, 0}, {90, 90, 5.5f, 6}, {0, 0}},
};
// The regions aren't all centred on the preset. The one for pt_3 runs from 52 to 92 and from -22
// to 18, so its middle lies at (72, -2), and the one for pt_1 has its middle at (0, -34), which is
// above the origin because y grows downwards. The streams mix fixed amounts and chances: one of
// pt_2 and one of pt_1 each step, with pt_3 at one in five and pt_0 at one in four.
const EmitterRow kNightFlowerGlowEmitters[] = {
    {52, 92, -22, 18, 0, 0, kStream, "pt_3", -5},
    {-8, 8, -8, 8, 0, 0, kStream, "pt_2", 1},
    {-50, 50, -84, 16, 0, 0, kStream, "pt_1", 1},
    {-20, 20, -20, 20, 1, 0, kStream, "pt_0", -4},
};
// obj_effect_nightFlower_pick
const TypeRow kNightFlowerPick[] = {
    {2, -1, true, false, false, {1, 1, 0.2f, 0.5f}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF8000, 0xFF8000, 0xFF0080}, {1, 1, 0}, true, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {9, 9, 1, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFBB77, 0xFF8000, 0x400000}, {0.47f, 0.36f, 0}, false, {12, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {5, -1, true, false, false, {4, 4, 1, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0xFF0080, 0xFF8000}, {1, 0.13f, 0}, true, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 155, true, false, false, {1, 2, -0.03f, 0}, {1, 1}, {0, 360, 20, 5}, false,
     {0xFFFFFF, 0xFFD3A8, 0xFF8000}, {1, 1, 0}, false, {30, 60},
     {25, 30, -0.6f, 0}, {0, 360, 2, 20}, {0, 90}, {-2, "pt_4"}, {}},
    {8, -1, true, false, false, {1.5f, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0xFF0080, 0xFF0000}, {0.36f, 0.12f, 0}, true, {8, 12},
     {5, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The order is pt_1, pt_2, pt_0, pt_3 rather than simply descending, and the name list in
// Presets() follows it as em_1, em_2, em_0, em_3. Sorting one without the other would check an
// emitter against a different emitter's numbers. There is no row for pt_4, since pt_3's type row
// brings it in with -2.
const EmitterRow kNightFlowerPickEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
    {-50, 50, -50, 50, 1, 0, kBurst, "pt_3", 20},
};
// obj_effect_nightFlower_doorOpen
const TypeRow kNightFlowerDoorOpen[] = {
    {2, -1, true, false, false, {0.6f, 1, 0.2f, 0}, {1, 15}, {0, 0, 0, 0}, false,
     {0xFF8000, 0xFF8000, 0xFF0080}, {1, 1, 0}, true, {80, 80},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, 94, true, false, false, {2, 2, 0.1f, 1}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFBB77, 0xFF8000, 0x400000}, {1, 0.69f, 0}, true, {12, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {5, 94, true, false, false, {8, 8, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0xFF0080, 0xFF8000}, {1, 0.13f, 0}, true, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {2, -1, true, false, false, {2, 2, 0, 0}, {0.5f, 15}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 0}, false, {15, 60},
     {2, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// All four types have their own emitter here, and no type row names another type, so the bursts
// alone account for what appears: 1 + 1 + 1 + 3 = 6 particles. The region for pt_3 is wide but
// low, 100 across and 16 high, where the others are 16 by 16.
const EmitterRow kNightFlowerDoorOpenEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
    {-50, 50, -8, 8, 0, 0, kBurst, "pt_3", 3},
};
// obj_effect_bloodFlower_bleed
const TypeRow kBloodFlowerBleed[] = {
    {0, 591, true, false, false, {1, 2, 0.02f, 0}, {1, 1}, {0, 360, 1, 0}, false,
     {0x000040, 0x000080, 0x000080}, {1, 1, 0}, false, {40, 60},
     {16, 24, -0.2f, 0}, {50, 128, 0, 0}, {0.6f, 270}},
    {1, -1, true, false, false, {0.1f, 0.2f, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x000080, 0x000040}, {1, 1, 0}, false, {60, 90},
     {20, 60, -0.5f, 0}, {25, 152, 0, 0}, {1, 270}},
    {10, 540, true, false, false, {0.5f, 4, 0, 0}, {5, 1}, {-10, 10, 0, 5}, true,
     {0xFF00FF, 0x0000FF, 0x0000FF}, {0.08f, 0.42f, 0}, false, {2, 10},
     {0, 0, 0, 0}, {90, 90, 0, 0}, {0, 0}},
};
const EmitterRow kBloodFlowerBleedEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kStream, "pt_1", -5},
    {-8, 8, -8, 8, 0, 0, kStream, "pt_0", 2},
    {-8, 8, -90, -90, 0, 0, kStream, "pt_2", 1},
};
// obj_effect_bloodFlower_bloodStain
const TypeRow kBloodFlowerBloodStain[] = {
    {10, 591, true, false, false, {1, 2, 0.01f, 0}, {3, 1}, {-5, 5, 0, 0}, false,
     {0x000080, 0x000040, 0x000000}, {0.8f, 0.49f, 0}, false, {40, 80},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {6, -1, true, false, false, {0.2f, 0.4f, 0.08f, 0}, {1.5f, 1}, {0, 0, 0, 0}, false,
     {0x000000, 0x000080, 0x000000}, {1, 0.43f, 0}, false, {9, 12},
     {0, 0, 0, 0}, {90, 90, 0, 0}, {0, 0}, {}, {3, "pt_3"}},
    {0, 637, false, false, true, {0.8f, 1, 0, 0.01f}, {1.2f, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0x000040, 0x000000}, {1, 1, 0}, false, {80, 80},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {0.1f, 0.2f, 0, 0}, {2, 1}, {0, 0, 0, 0}, true,
     {0x0000BF, 0x000080, 0x03006F}, {1, 1, 0}, false, {15, 20},
     {12, 20, 0, 0}, {60, 120, 0, 0}, {2, 270}},
};
// Three emitters for four types: pt_3 is named only in the last column of pt_1's type row, with 3.
// The regions are large, 800 by 600 for pt_2 and pt_0 and 600 by 400 for pt_1. Per step that gives
// one pt_0, one pt_1 and a one in six chance of a pt_2.
const EmitterRow kBloodFlowerBloodStainEmitters[] = {
    {-400, 400, -300, 300, 1, 0, kStream, "pt_2", -6},
    {-400, 400, -300, 300, 1, 0, kStream, "pt_0", 1},
    {-300, 300, -200, 200, 1, 0, kStream, "pt_1", 1},
};
// obj_effect_bloodFlower_explode
const TypeRow kBloodFlowerExplode[] = {
    {2, -1, true, false, false, {1, 1, 0.2f, 0.2f}, {1, 30}, {0, 0, 0, 0}, false,
     {0x00FFFF, 0x80FFFF, 0xFF80FF}, {1, 1, 1}, true, {6, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {10, 10, -1, 1}, {1, 20}, {0, 0, 0, 0}, false,
     {0x8000FF, 0x0000FF, 0x0000FF}, {1, 1, 1}, true, {6, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 591, true, false, false, {1, 2, 0.2f, 0}, {1.2f, 1}, {0, 360, 0, 2}, false,
     {0x000080, 0x000080, 0x000040}, {1, 0.38f, 0}, false, {50, 60},
     {20, 50, -1.2f, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {1, 2, 0, 0.5f}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000080, 0x000080, 0x0000FF}, {1, 1, 0}, true, {20, 40},
     {20, 40, -1, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, -1, true, false, false, {12, 22, 0, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0x00FFFF, 0x8000FF, 0x0000FF}, {1, 1, 0}, true, {60, 80},
     {30, 40, -1, 0}, {0, 360, 0, 0}, {0.5f, 90}},
};
// Every type has one emitter, listed from pt_4 down to pt_0, and the regions are identical, so
// only the type and the count tell the rows apart. A swapped pair would still look plausible,
// which is why the order has to agree with the em_4 to em_0 list. The bursts total 12 + 12 + 40 +
// 1 + 1 = 66.
const EmitterRow kBloodFlowerExplodeEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 12},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 12},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 40},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_bloodFlower_glow
const TypeRow kBloodFlowerGlow[] = {
    {2, -1, true, false, false, {0.05f, 0.1f, 0, 0.05f}, {1, 1}, {45, 45, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {1, 1, 0}, true, {20, 60},
     {3, 5, -0.05f, 0}, {90, 90, 0, 20}, {0, 0}},
    {7, 32, false, false, false, {1, 2, 0.02f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000080, 0x000080, 0x0000FF}, {0, 0.23f, 0}, true, {40, 40},
     {1, 2, 0, 0}, {31, 151, 0, 0}, {0, 0}},
    {7, 32, false, false, false, {2, 3, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000080, 0x000080, 0x000080}, {0, 0.08f, 0}, false, {20, 40},
     {1, 2, 0, 0}, {70, 110, 0, 0}, {0, 0}},
};
const EmitterRow kBloodFlowerGlowEmitters[] = {
    {0, 0, -203, -3, 0, 0, kStream, "pt_2", 1},
    {0, 0, -203, -3, 0, 0, kStream, "pt_1", 1},
    {-100, 100, -60, 60, 1, 0, kStream, "pt_0", -5},
};
// obj_effect_bloodFlower_pick
const TypeRow kBloodFlowerPick[] = {
    {8, -1, true, false, false, {1.5f, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x8000FF, 0x0000FF, 0x0000FF}, {0.36f, 0.12f, 0}, true, {8, 12},
     {5, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 155, true, false, false, {1, 2, -0.03f, 0}, {1, 1}, {0, 360, 20, 5}, false,
     {0xFFFFFF, 0xFF80FF, 0xFF00FF}, {1, 1, 0}, false, {30, 60},
     {25, 30, -0.6f, 0}, {0, 360, 2, 20}, {0, 90}, {-2, "pt_4"}, {}},
    {2, -1, true, false, false, {1, 1, 0.2f, 0.5f}, {1, 1}, {45, 45, 0, 0}, false,
     {0xC080FF, 0xC080FF, 0x0000FF}, {1, 1, 0}, true, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {4, 6, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0xFF0080, 0xFF8000}, {1, 0.39f, 0}, true, {10, 10},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {9, 9, 1, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xC080FF, 0x0000FF, 0x000040}, {0.47f, 0.36f, 0}, false, {12, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// These four rows equal those of the nightFlower pick, but the type table above isn't in the same
// order. Its rows are pt_4, pt_3, pt_0, pt_2, pt_1, as the name list in Presets() says, so its
// second row and not its fourth describes pt_3. The 20 in the last row is the size of a single
// burst; Presets() replaces it with the total the test expects.
const EmitterRow kBloodFlowerPickEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
    {-50, 50, -50, 50, 1, 0, kBurst, "pt_3", 20},
};
// obj_effect_urn_magicCircle
const TypeRow kUrnMagicCircle[] = {
    {0, 646, true, false, false, {1, 1, -0.02f, 0}, {2, 2}, {-3, -3, 1, 0}, false,
     {0x80FFFF, 0xFF0080, 0x0000FF}, {0, 0.18f, 0}, true, {24, 24},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 88, true, false, false, {3, 4, -0.02f, 0.1f}, {1, 1}, {0, 360, 1, 0}, false,
     {0x000080, 0x0000FF, 0x000079}, {0, 0.62f, 0}, false, {15, 40},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 353, true, false, false, {0.9f, 1.2f, 0, 1}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000080, 0x0000F9, 0x000071}, {0.39f, 1, 1}, false, {160, 160},
     {20, 20, -0.01f, 0}, {0, 0, 3, 0}, {0, 0}},
    {0, 353, true, false, false, {0.3f, 1, 0, 0.4f}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000080, 0x0000F9, 0x000071}, {0.39f, 1, 1}, false, {360, 360},
     {20, 20, -0.01f, 0}, {0, 0, 1.6f, 0}, {0, 0}},
    {1, 168, true, false, false, {0.8f, 1.2f, 0, 0}, {1, 1}, {70, 110, 0, 0}, false,
     {0x000080, 0x0000FF, 0x000080}, {1, 1, 0}, false, {80, 80},
     {5, 5, 0.1f, 0}, {270, 270, 0, 0}, {0, 0}},
};
// Most of these regions sit below the origin, some far below it. The one for pt_3 is 240 by 240
// with its middle at (-7, 673), the one for pt_2 is the same size with its middle at (3, 374), and
// the one for pt_4 is 16 by 16 around (-4, 109). The slightly uneven bounds are part of the
// expected values, so they shouldn't be rounded to symmetric ones.
const EmitterRow kUrnMagicCircleEmitters[] = {
    {-12, 4, 101, 117, 0, 0, kStream, "pt_4", 1},
    {-127, 113, 553, 793, 1, 0, kStream, "pt_3", -15},
    {-117, 123, 254, 494, 1, 0, kStream, "pt_2", 1},
    {-8, 8, -8, 8, 0, 0, kStream, "pt_1", 1},
    {-4, 4, -4, 4, 0, 0, kStream, "pt_0", 1},
};
// obj_effect_urn_break
const TypeRow kUrnBreak[] = {
    {1, 467, true, false, false, {3, 3, 0, 0.5f}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 0.48f, 0}, true, {5, 12},
     {5, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {5, 332, true, false, false, {0, 0, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 0.4f, 0}, true, {24, 24},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 163, true, false, false, {1, 2, 0, 0}, {1, 1}, {0, 360, -0.1f, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0.39f, 0.32f, 0}, true, {40, 60},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 410, false, false, true, {1, 1, 0, 0}, {1, 1}, {0, 360, 4, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 0.24f}, false, {80, 80},
     {20, 40, 0, 0}, {0, 360, 0, 0}, {1, 270}},
    {0, 14, true, false, false, {1, 2, -0.03f, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 0}, false, {34, 34},
     {34, 34, -1, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The five bursts share one 16 by 16 region and release 12 + 20 + 6 + 1 + 4 = 43 particles. No
// type row here names a further type, so each of the five types depends on its own emitter, and
// dropping a row would leave that type's emitter unchecked.
const EmitterRow kUrnBreakEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 12},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 20},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 6},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 4},
};
// obj_effect_urn_bloodRain_up
const TypeRow kUrnBloodRainUp[] = {
    {1, 646, true, false, false, {1.5f, 1.5f, 0.01f, 0.01f}, {1.5f, 1}, {0, 0, 0, 0}, false,
     {0xFF80FF, 0x0000FF, 0xFF8000}, {0.07f, 0.02f, 0}, true, {40, 40},
     {4, 4, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {1, 353, true, false, false, {0.2f, 1, 0, 0}, {1, 1.5f}, {0, 0, 0, 0}, false,
     {0x0000CE, 0x0000AC, 0x000040}, {1, 1, 0}, false, {30, 40},
     {0, 0, 0, 0}, {90, 90, 0, 0}, {1, 90}},
    {1, -1, true, false, false, {0.4f, 1.2f, 0.02f, 0}, {1.5f, 1}, {0, 0, 0, 0}, false,
     {0x0000B7, 0x0000D2, 0x00008E}, {0.5f, 0.42f, 0}, false, {5, 24},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}, {-6, "pt_3"}, {}},
    {1, -1, true, false, false, {0.1f, 0.2f, 0, 0}, {2, 1}, {0, 0, 0, 0}, true,
     {0x0000B0, 0x0000AE, 0x000080}, {1, 0.21f, 0}, false, {12, 24},
     {12, 12, -0.1f, 0}, {0, 180, 0, 0}, {1, 90}},
    {8, -1, true, false, false, {0.5f, 2, 0.1f, 0}, {0.6f, 12}, {0, 0, 0, 0}, false,
     {0x000040, 0x0000FF, 0x000080}, {0, 0.21f, 0}, false, {6, 12},
     {40, 40, 0, 0}, {90, 90, 0, 0}, {0, 0}},
};
// The rows jump from pt_4 to pt_2 because pt_3 has no emitter; it is named in pt_2's type row with
// -6. The name list skips em_3 in the same way, so adding a row for it would break the pairing.
// All the numbers are positive, giving 3 + 1 + 2 + 1 = 7 particles a step. The last region is a
// single point, all four bounds being 0.
const EmitterRow kUrnBloodRainUpEmitters[] = {
    {-404, 396, -1079, -79, 0, 0, kStream, "pt_4", 3},
    {-600, 600, -300, 300, 1, 0, kStream, "pt_2", 1},
    {-502, 498, -581, 219, 1, 0, kStream, "pt_1", 2},
    {0, 0, 0, 0, 0, 0, kStream, "pt_0", 1},
};
// obj_effect_foxFootsteps
const TypeRow kFoxFootsteps[] = {
    {0, 614, true, false, false, {1, 1, 0, 0.05f}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000DB, 0x0000A8, 0x000040}, {1, 0.77f, 0.99f}, false, {100, 160},
     {0, 0, 0, 1}, {0, 360, 0, 60}, {0, 0}, {}, {1, "pt_2"}},
    {0, -1, true, false, false, {2, 4, 0, 5}, {1, 1}, {45, 45, 0, 0}, false,
     {0x0000C4, 0x0000AA, 0x000080}, {1, 1, 0}, false, {20, 80},
     {5, 9, 0, 4}, {90, 90, 0, 60}, {0, 0}},
    {0, 614, true, false, true, {1.2f, 1.6f, -0.05f, 0.2f}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x0000C1, 0x0000FF}, {1, 0.29f, 0.27f}, false, {10, 10},
     {0, 0, 0, 1}, {0, 360, 0, 36}, {0, 0}},
};
// The burst mark written here isn't what the test compares with, since Presets() changes both rows
// to kLater. The counts, 6 and 1, stay as they are. The third type, pt_2, has no row because
// pt_0's type row names it in its last column.
const EmitterRow kFoxFootstepsEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 6},
    {-32, 32, -32, 32, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_leafHider_leaf
const TypeRow kLeafHiderLeaf[] = {
    {0, 94, true, false, false, {1, 1, 0.05f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x80FFFF, 0x80FFFF, 0x408000}, {0.63f, 0.19f, 0}, true, {30, 30},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {2, 2, 0.2f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x00FFFF, 0x40A0FF, 0x0000FF}, {1, 0.12f, 0}, true, {30, 30},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {2, 155, true, false, false, {0.5f, 1.2f, 0, 0}, {1, 1}, {0, 360, -15, 0}, false,
     {0x00FF80, 0x00FF80, 0x00FF80}, {1, 1, 0}, true, {15, 40},
     {5, 15, 0, -0.2f}, {0, 360, 5, 0}, {0, 90}},
    {0, 681, false, false, true, {0.9f, 1.2f, 0, 0}, {1, 1}, {0, 360, 5, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0x000000}, {1, 1, 0}, false, {40, 60},
     {6, 30, 0, 0}, {40, 140, 0, 0}, {0.8f, 270}},
};
// One emitter for each of the four types, in descending order, for a total of 30 + 15 + 1 + 1 = 47
// particles. The region of pt_0 is a single point at the origin, whereas the other single
// particle, pt_1, can start anywhere within 16 by 16.
const EmitterRow kLeafHiderLeafEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 30},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 15},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 1},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_torchFire
const TypeRow kTorchFire[] = {
    {0, 525, true, true, true, {1, 1, -0.05f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x00BFFF, 0x0026FF, 0x0000C8}, {0.34f, 1, 0}, true, {7, 15},
     {1, 12, 0.2f, 0}, {90, 90, 0, 12}, {0, 0}},
    {8, 32, false, true, true, {1, 1, 0.1f, 0}, {1, 1}, {0, 360, 0.5f, 0}, false,
     {0x0000FF, 0x39CEFF, 0x0000FF}, {0.33f, 0.73f, 0}, true, {12, 15},
     {0, 2, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 650, true, true, true, {0.4f, 0.8f, -0.01f, 0}, {1, 1}, {0, 360, 2, 0}, false,
     {0x00FFFF, 0x00FFFF, 0x4080FF}, {1, 1, 0.74f}, false, {15, 64},
     {8, 12, -0.12f, 0}, {50, 110, 0, 6}, {0, 0}, {1, "pt_4"}, {}},
    {7, -1, true, false, false, {2, 3, 0.1f, 0}, {1, 2}, {0, 0, 0, 0}, false,
     {0x000080, 0x000080, 0x000080}, {0, 0.1f, 0}, false, {12, 16},
     {0, 4, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {0.38f, 0.13f, 0}, true, {2, 2},
     {1, 5, 0, 0}, {90, 90, 0, 0}, {0, 0}},
};
// Three of the four stream numbers are negative, so they are chances: one in two for pt_2 and one
// in three for pt_0. The -1 of pt_1 is kept as it stands, because the table holds the number given
// to the emitter, and writing 1 instead would be a different value. The fifth type, pt_4, comes in
// through pt_2's type row and so has no emitter.
const EmitterRow kTorchFireEmitters[] = {
    {-8, 8, -59, -43, 0, 0, kStream, "pt_3", 1},
    {-30, 30, -57, 23, 1, 0, kStream, "pt_2", -2},
    {-8, 8, -8, 8, 0, 0, kStream, "pt_1", -1},
    {-7, 9, -9, 7, 0, 0, kStream, "pt_0", -3},
};
// obj_effect_caldle_glow
const TypeRow kCaldleGlow[] = {
    {7, -1, true, false, false, {1, 1, -0.03f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF0000, 0xFF0080, 0x0000FF}, {0.13f, 0.38f, 0}, true, {15, 26},
     {1, 5, 0, 0}, {90, 90, 0, 3}, {0, 0}},
    {0, 155, true, false, false, {0.4f, 0.6f, -0.01f, 0}, {1, 1}, {0, 360, 2, 4}, false,
     {0xFF0000, 0x0000FF, 0x0000FF}, {1, 1, 0}, true, {36, 60},
     {5, 9, -0.05f, 1}, {90, 90, 0, 12}, {0, 0}, {1, "pt_2"}, {}},
    {8, -1, true, false, false, {0.5f, 1.5f, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x8000FF, 0xFF0000, 0x0000FF}, {0.23f, 0.23f, 0}, true, {3, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// A stream number of -22 makes pt_1 rare, about one particle in 22 steps. Its type row names pt_2
// with 1, which is how the third type appears without an emitter of its own. Both regions are
// squares around the origin, 30 wide for pt_1 and 16 for pt_0.
const EmitterRow kCaldleGlowEmitters[] = {
    {-15, 15, -15, 15, 0, 0, kStream, "pt_1", -22},
    {-8, 8, -8, 8, 0, 0, kStream, "pt_0", -1},
};
// obj_effect_fishGlow
const TypeRow kFishGlow[] = {
    {7, -1, true, false, false, {1.2f, 1.2f, -0.03f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0x8000FF, 0x0000FF}, {0.13f, 0.13f, 0}, true, {30, 30},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {6, -1, true, false, false, {2, 2, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF0080, 0x0000FF, 0x0000FF}, {0.22f, 0.11f, 0}, true, {2, 2},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {5, -1, true, false, false, {1.2f, 1.2f, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {0.26f, 0.16f, 0}, true, {12, 40},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// All three regions are zero on every side, so each particle starts exactly at the emitter's
// origin. Here the zeros are the expected numbers. Two types stream one particle per step, and
// pt_2 comes with a one in ten chance.
const EmitterRow kFishGlowEmitters[] = {
    {0, 0, 0, 0, 0, 0, kStream, "pt_2", -10},
    {0, 0, 0, 0, 0, 0, kStream, "pt_1", 1},
    {0, 0, 0, 0, 0, 0, kStream, "pt_0", 1},
};
// obj_effect_butterflyTrace
const TypeRow kButterflyTrace[] = {
    {0, 189, true, false, true, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0.77f, 1, 0}, true, {60, 80},
     {6, 9, 0, 2}, {0, 360, 3, 0}, {0, 0}, {-1, "pt_2"}, {}},
    {0, 32, false, false, true, {1, 4, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0.3f, 0.13f, 0}, false, {80, 80},
     {5, 5, 0, 0}, {0, 360, 4, 0}, {0, 0}},
    {7, -1, true, false, false, {1, 2, -0.03f, 0}, {1, 1.5f}, {0, 360, 4, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0.02f, 0.03f, 0}, true, {20, 30},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The first region is a point yet still carries shape value 1, while the second is a 120 by 120
// area with shape value 0. The shape of a point makes no visible difference but is still part of
// the row. The missing type, pt_2, is named in pt_0's type row with -1.
const EmitterRow kButterflyTraceEmitters[] = {
    {0, 0, 0, 0, 1, 0, kStream, "pt_1", 1},
    {-60, 60, -60, 60, 0, 0, kStream, "pt_0", -6},
};
// obj_effect_butterflyGlow
const TypeRow kButterflyGlow[] = {
    {0, 189, true, false, true, {0.5f, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0, 1, 0}, false, {60, 90},
     {5, 5, 0, 0}, {-15, 90, 0, 50}, {0, 0}, {-2, "pt_1"}, {}},
    {8, -1, true, false, false, {1, 2, -0.01f, 0}, {1, 2}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0.04f, 0.03f, 0}, true, {15, 60},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {9, -1, true, false, false, {0.1f, 0.2f, 0, 0.03f}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0, 0.82f, 0}, true, {80, 80},
     {5, 5, 0, 0}, {0, 90, 0, 12}, {0, 0}},
};
// The list goes from pt_2 straight to pt_0, and the names from em_2 to em_0, because pt_1 is
// brought in by pt_0's type row with -2. Both regions cover 3200 by 2000, so particles start well
// away from the preset's own position. One pt_2 comes each step and a pt_0 about every tenth.
const EmitterRow kButterflyGlowEmitters[] = {
    {-1600, 1600, -1000, 1000, 0, 0, kStream, "pt_2", 1},
    {-1600, 1600, -1000, 1000, 0, 0, kStream, "pt_0", -10},
};
// obj_effect_butterfly_darkGlow
const TypeRow kButterflyDarkGlow[] = {
    {7, -1, true, false, false, {0.2f, 0.6f, 0, 0.2f}, {1, 5}, {0, 0, 0, 0}, true,
     {0xFF8000, 0xFF0080, 0xFF0080}, {0, 1, 0}, true, {52, 52},
     {24, 24, 0, 0}, {90, 90, 7, 0}, {0, 0}},
    {8, -1, true, false, false, {0.2f, 0.6f, 0, 0.5f}, {0.8f, 3}, {0, 0, 0, 0}, true,
     {0xFF8000, 0xFF0080, 0xFF0080}, {0, 1, 0}, true, {51, 51},
     {12, 12, 0, 0}, {90, 90, 7, 0}, {0, 0}},
    {8, 189, true, false, true, {0.6f, 1.6f, 0, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0x000000, 0x000000, 0x000000}, {0, 1, 0}, false, {80, 80},
     {12, 20, 0, 0}, {0, 360, 2, 0}, {0, 0}},
    {0, 564, false, false, true, {1, 1.5f, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000000, 0x000000, 0x400040}, {0, 0.39f, 0}, false, {50, 60},
     {6, 9, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// Two small regions lie to the right of the origin, 20 by 20 each, with their middles at (105, -8)
// for pt_1 and (197, -7) for pt_0. Only the wide 800 by 800 region of pt_2 has a distribution
// value other than 0, and its -6 is a one in six chance per step.
const EmitterRow kButterflyDarkGlowEmitters[] = {
    {0, 0, 0, 0, 0, 0, kStream, "pt_3", 1},
    {-400, 400, -400, 400, 1, 2, kStream, "pt_2", -6},
    {95, 115, -18, 2, 0, 0, kStream, "pt_1", 1},
    {187, 207, -17, 3, 0, 0, kStream, "pt_0", 1},
};
// obj_effect_in_water
const TypeRow kInWater[] = {
    {0, 373, true, false, false, {0.4f, 0.8f, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFF8000}, {0.41f, 0.59f, 0}, false, {30, 40},
     {9, 12, 0, 0}, {70, 110, 0, 0}, {0.7f, 270}},
    {7, 591, true, false, false, {0.2f, 1, 0.04f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 0.59f, 0}, false, {30, 40},
     {4, 9, 0, 0}, {70, 110, 0, 0}, {0.3f, 270}},
    {7, -1, true, false, false, {0.2f, 0.5f, 0.1f, 0}, {2, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0xFFFFFF, 0xFF8000}, {0, 0.38f, 0}, false, {15, 20},
     {1, 2, 0, 0}, {90, 90, 0, 0}, {0, 0}},
};
// The three regions share a middle 10 below the origin: pt_2 spans 0 to 20, and the other two span
// -20 to 40. The rows of pt_1 and pt_0 differ only in the type they name. One particle of each
// type streams every step.
const EmitterRow kInWaterEmitters[] = {
    {-60, 60, 0, 20, 1, 0, kStream, "pt_2", 1},
    {-80, 80, -20, 40, 1, 0, kStream, "pt_1", 1},
    {-80, 80, -20, 40, 1, 0, kStream, "pt_0", 1},
};
// obj_effect_dustOld
const TypeRow kDustOld[] = {
    {7, 564, false, false, true, {1.5f, 2, 0, 0}, {1, 1}, {0, 360, 0.2f, 0}, false,
     {0x484848, 0x808080, 0x505050}, {0, 0.34f, 0}, false, {160, 260},
     {0.2f, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, 348, false, false, true, {0.5f, 1.5f, 0, 0.03f}, {1, 1}, {0, 360, 1, 1}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0, 0.54f, 0}, false, {80, 80},
     {0.2f, 1, 0, 0.3f}, {-7, 187, 0, 6}, {0, 0}},
    {8, -1, true, false, false, {0.1f, 0.2f, 0, 0.05f}, {2, 1}, {0, 0, 0, 0}, true,
     {0x000000, 0x000000, 0x000000}, {0.32f, 1, 0.38f}, false, {40, 60},
     {6, 12, 0, 0}, {0, 360, 2, 12}, {0, 0}},
    {8, -1, true, false, false, {9, 12, 0, 0}, {1, 3}, {-6, 6, 0, 0}, false,
     {0x000000, 0x000000, 0x000000}, {0, 0.29f, 0}, false, {80, 80},
     {0, 2, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The order is pt_3, pt_1, pt_2, pt_0, which is neither ascending nor descending, and Presets()
// repeats it as em_3, em_1, em_2, em_0. The bounds are measured from the system's origin, for
// which Presets() sets (0, 0). The first region is a strip 2400 wide and 16 high, and the others
// are 2400 by 1400.
const EmitterRow kDustOldEmitters[] = {
    {-1200, 1200, -8, 8, 0, 0, kStream, "pt_3", -4},
    {-1200, 1200, -700, 700, 0, 2, kStream, "pt_1", -1},
    {-1200, 1200, -700, 700, 0, 2, kStream, "pt_2", 2},
    {-1200, 1200, -700, 700, 0, 2, kStream, "pt_0", -3},
};
// obj_effect_nightDust
const TypeRow kNightDust[] = {
    {8, -1, true, false, false, {1, 2, 0, 0.2f}, {3, 20}, {-20, 20, 0, 0}, false,
     {0x000000, 0x000000, 0x000000}, {0, 0.31f, 0}, false, {50, 80},
     {2, 3, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {0.1f, 0.15f, 0, 0}, {1.5f, 1}, {0, 0, 0, 0}, true,
     {0x000000, 0x000000, 0x000000}, {0.32f, 1, 0.41f}, false, {80, 80},
     {5, 10, 0, 0}, {0, 360, 5, 40}, {0, 0}},
};
// The first region is 1920 by 1080, reaching 960 to each side and 540 up and down, the same
// distances as kX and kY in the helpers. The second has no height and is the only emitter row in
// these tables with shape value 3. Both are relative to the origin that Presets() sets for this
// preset.
const EmitterRow kNightDustEmitters[] = {
    {-960, 960, -540, 540, 0, 2, kStream, "pt_1", -2},
    {-960, 960, 0, 0, 3, 2, kStream, "pt_0", -5},
};
// obj_effect_dirtyDust
const TypeRow kDirtyDust[] = {
    {8, -1, true, false, false, {1, 2, 0.01f, 0}, {1, 1.5f}, {0, 360, 1, 0}, false,
     {0x808080, 0x808080, 0x808080}, {0, 0.41f, 0}, true, {90, 120},
     {1, 3, 0, 0}, {90, 90, 0, 0}, {0.01f, 270}},
    {0, 348, false, false, true, {1, 1.5f, 0, 0}, {1, 1}, {0, 360, 1, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0, 1, 0}, true, {80, 80},
     {2, 4, 0, 0}, {90, 90, 0, 6}, {0.05f, 270}},
};
// The two regions are nearly as wide as each other but not aligned: pt_1 runs from -129 to 127 and
// from -40 to 0, and pt_0 from -128 to 128 and from -8 to 8. Both stream at one in four. Despite
// its name, this preset isn't among the ambience presets whose origin Presets() changes.
const EmitterRow kDirtyDustEmitters[] = {
    {-129, 127, -40, 0, 0, 0, kStream, "pt_1", -4},
    {-128, 128, -8, 8, 0, 0, kStream, "pt_0", -4},
};
// obj_effect_sunAndBlue
const TypeRow kSunAndBlue[] = {
    {8, 94, true, false, false, {0.6f, 0.8f, 0, 0}, {1, 9}, {45, 45, 0, 0}, false,
     {0xFF0080, 0xFF8000, 0xFF8000}, {0, 0.12f, 0}, true, {160, 260},
     {0, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, -1, true, false, false, {6, 15, -0.02f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF0080, 0xFF0080, 0xFF8000}, {0, 1, 0}, true, {80, 80},
     {4, 5, 0, 0}, {-16, 12, 0, 6}, {0, 0}},
    {2, -1, true, false, false, {0.2f, 1, 0, 0.04f}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF8000, 0xFF8000, 0xFF0000}, {0.03f, 0.36f, 0}, true, {80, 190},
     {0.5f, 2, 0, 0}, {21, 83, 0, 0}, {0, 0}},
};
// The rows run pt_1, pt_2, pt_0, with em_1, em_2, em_0 to match. All three cover the same 1720 by
// 840 area, and only the middle row has distribution value 2. With chances of one in 16, 12 and 6,
// many steps produce no particle at all.
const EmitterRow kSunAndBlueEmitters[] = {
    {-860, 860, -420, 420, 0, 0, kStream, "pt_1", -16},
    {-860, 860, -420, 420, 0, 2, kStream, "pt_2", -12},
    {-860, 860, -420, 420, 0, 0, kStream, "pt_0", -6},
};
// obj_effect_sunAndGrass
const TypeRow kSunAndGrass[] = {
    {8, 94, true, false, false, {1, 2, 0, 0}, {0.5f, 3}, {45, 45, 0, 0}, false,
     {0x0080FF, 0x80FFFF, 0x0000FF}, {0, 0.12f, 0}, true, {160, 260},
     {0, 2, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, 681, false, false, true, {1, 1, -0.01f, 0}, {1, 1}, {0, 360, 5, 0}, true,
     {0x000000, 0x808080, 0x000000}, {0, 1, 1}, false, {80, 80},
     {2, 6, 0, 0}, {13, 90, 0, 5}, {0, 0}},
};
// Both rows use the same 1720 by 840 region and differ only in type and chance, one in ten for
// pt_1 and one in twelve for pt_0. As with the other three ambience presets, the bounds are taken
// from an origin of (0, 0).
const EmitterRow kSunAndGrassEmitters[] = {
    {-860, 860, -420, 420, 0, 0, kStream, "pt_1", -10},
    {-860, 860, -420, 420, 0, 0, kStream, "pt_0", -12},
};
// clang-format on

std::vector<PresetRows> Presets()
{
    // clang-format off
    std::vector<PresetRows> rows = {
    {"pot_glow", obj_effect_pot_glow,
     Rows(kPotGlow), Rows(kPotGlowEmitters),
     {"pt_0", "pt_1"},
     {"em_1", "em_0"}},
    {"pot_done", obj_effect_pot_done,
     Rows(kPotDone), Rows(kPotDoneEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_1", "em_0"}},
    {"pot_itemGet", obj_effect_pot_itemGet,
     Rows(kPotItemGet), Rows(kPotItemGetEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_3", "em_2", "em_1", "em_0"}},
    {"nightFlower_glow", obj_effect_nightFlower_glow,
     Rows(kNightFlowerGlow), Rows(kNightFlowerGlowEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_3", "em_2", "em_1", "em_0"}},
    {"nightFlower_pick", obj_effect_nightFlower_pick,
     Rows(kNightFlowerPick), Rows(kNightFlowerPickEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_1", "em_2", "em_0", "em_3"}},
    {"nightFlower_doorOpen", obj_effect_nightFlower_doorOpen,
     Rows(kNightFlowerDoorOpen), Rows(kNightFlowerDoorOpenEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_1", "em_2", "em_0", "em_3"}},
    {"bloodFlower_bleed", obj_effect_bloodFlower_bleed,
     Rows(kBloodFlowerBleed), Rows(kBloodFlowerBleedEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_1", "em_0", "em_2"}},
    {"bloodFlower_bloodStain", obj_effect_bloodFlower_bloodStain,
     Rows(kBloodFlowerBloodStain), Rows(kBloodFlowerBloodStainEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_2", "em_0", "em_1"}},
    {"bloodFlower_explode", obj_effect_bloodFlower_explode,
     Rows(kBloodFlowerExplode), Rows(kBloodFlowerExplodeEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"bloodFlower_glow", obj_effect_bloodFlower_glow,
     Rows(kBloodFlowerGlow), Rows(kBloodFlowerGlowEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"bloodFlower_pick", obj_effect_bloodFlower_pick,
     Rows(kBloodFlowerPick), Rows(kBloodFlowerPickEmitters),
     {"pt_4", "pt_3", "pt_0", "pt_2", "pt_1"},
     {"em_1", "em_2", "em_0", "em_3"}},
    {"urn_magicCircle", obj_effect_urn_magicCircle,
     Rows(kUrnMagicCircle), Rows(kUrnMagicCircleEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"urn_break", obj_effect_urn_break,
     Rows(kUrnBreak), Rows(kUrnBreakEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"urn_bloodRain_up", obj_effect_urn_bloodRain_up,
     Rows(kUrnBloodRainUp), Rows(kUrnBloodRainUpEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_2", "em_1", "em_0"}},
    {"foxFootsteps", obj_effect_foxFootsteps,
     Rows(kFoxFootsteps), Rows(kFoxFootstepsEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_1", "em_0"}},
    {"leafHider_leaf", obj_effect_leafHider_leaf,
     Rows(kLeafHiderLeaf), Rows(kLeafHiderLeafEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_3", "em_2", "em_1", "em_0"}},
    {"torchFire", obj_effect_torchFire,
     Rows(kTorchFire), Rows(kTorchFireEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_3", "em_2", "em_1", "em_0"}},
    {"caldle_glow", obj_effect_caldle_glow,
     Rows(kCaldleGlow), Rows(kCaldleGlowEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_1", "em_0"}},
    {"fishGlow", obj_effect_fishGlow,
     Rows(kFishGlow), Rows(kFishGlowEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"butterflyTrace", obj_effect_butterflyTrace,
     Rows(kButterflyTrace), Rows(kButterflyTraceEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_1", "em_0"}},
    {"butterflyGlow", obj_effect_butterflyGlow,
     Rows(kButterflyGlow), Rows(kButterflyGlowEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_0"}},
    {"butterfly_darkGlow", obj_effect_butterfly_darkGlow,
     Rows(kButterflyDarkGlow), Rows(kButterflyDarkGlowEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_3", "em_2", "em_1", "em_0"}},
    {"in_water", obj_effect_in_water,
     Rows(kInWater), Rows(kInWaterEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"dustOld", obj_effect_dustOld,
     Rows(kDustOld), Rows(kDustOldEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_3", "em_1", "em_2", "em_0"}},
    {"nightDust", obj_effect_nightDust,
     Rows(kNightDust), Rows(kNightDustEmitters),
     {"pt_0", "pt_1"},
     {"em_1", "em_0"}},
    {"dirtyDust", obj_effect_dirtyDust,
     Rows(kDirtyDust), Rows(kDirtyDustEmitters),
     {"pt_0", "pt_1"},
     {"em_1", "em_0"}},
    {"sunAndBlue", obj_effect_sunAndBlue,
     Rows(kSunAndBlue), Rows(kSunAndBlueEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_1", "em_2", "em_0"}},
    {"sunAndGrass", obj_effect_sunAndGrass,
     Rows(kSunAndGrass), Rows(kSunAndGrassEmitters),
     {"pt_0", "pt_1"},
     {"em_1", "em_0"}},
    };
    // clang-format on
    // The ambience presets lay their regions around their system's origin, which follows the view.
    for (const char* ambience : {"dustOld", "nightDust", "sunAndBlue", "sunAndGrass"})
    {
        // Find hands back the preset's own entry, so the assignment changes the list being built.
        // The origin is a function rather than a pair, so the position is worked out when it is
        // called; this one captures nothing and gives the same point each time. The presets are
        // looked up by name, so renaming one in the list above means renaming it in this loop too.
        Find(rows, ambience).origin = [] { return std::pair<double, double>{0, 0}; };
    }
    // The footprints burst from their Alarm 0; the pick's shard emitter bursts twenty twice.
    for (EmitterRow& e : Find(rows, "foxFootsteps").emitters)
    {
        // The loop takes each row by reference, because a copy would lose the change. It alters
        // the list's own rows, not the constant table above, which still says kBurst. Both
        // footprint emitters are covered, and their regions, types and counts stay as written.
        e.emission = kLater;
    }
    // Index 3 is the pt_3 row, the one written with 20, and 20 + 20 gives the 40 expected here.
    // The index depends on the order of that emitter table, so moving its rows would put the 40 on
    // another emitter. The nightFlower pick has the same row but keeps its 20.
    Find(rows, "bloodFlower_pick").emitters[3].count = 40;
    // The list is returned by value and built anew on each call, so a caller may change its copy,
    // and the adjustments above start from the tables' numbers every time.
    return rows;
}

// One test covers all 28 presets in this list, so a new preset needs only its two tables and an
// entry in Presets(), not a test of its own. The entry's two name lists must follow the order of
// the table rows, since the rows themselves don't say which type or emitter they describe.
TEST(FlowerNaturePresetSettings, EachPresetsTypesAndEmittersHoldItsTablesNumbers)
{
    // The rows go in with the origin, kLater and burst count adjustments already made, so what is
    // checked is the adjusted list and not the bare tables.
    ExpectPresetsHoldTheirRows(Presets());
}

}  // namespace flower_nature_preset_settings_test
