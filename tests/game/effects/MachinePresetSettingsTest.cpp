// The part types and emitters of the breaking-prop and machine presets (wood, stone and flesh
// breaks, the corpse cart and washer, the leghold trap, the brain-washing machine) as the running
// game holds them right after each preset's Create.
#include "game/effects/PresetRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace machine_preset_settings_test
{

using namespace game;
using namespace effectstest;

// clang-format off
// obj_effect_woodBreak
const TypeRow kWoodBreak[] = {
    {0, 146, false, true, true, {0.6f, 1.2f, 0, 0}, {1, 1}, {0, 360, 5, 3}, false,
     {0xFFFFFF, 0xFFFFFF, 0x000000}, {1, 1, 0}, false, {30, 30},
     {25, 35, 0, 0}, {70, 110, 0, 4}, {2, 270}, {}, {1, "pt_1"}},
    {0, 146, false, false, true, {0.2f, 0.5f, 0, 0}, {1.3f, 1}, {-13, 22, 0, 0}, false,
     {0x808080, 0x808080, 0x000000}, {0.82f, 1, 0}, false, {40, 50},
     {0, 1.2f, -0.1f, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 146, true, true, true, {0.2f, 1, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x808080, 0x000000, 0x000000}, {1, 0.4f, 0}, false, {12, 24},
     {36, 72, -2, 0}, {0, 180, 0, 0}, {1, 270}},
};
// The emitter names in Presets() follow the order of these rows: em_2 goes with the pt_2 row and
// em_0 with the pt_0 row. Reordering the rows without the names would check each emitter against
// the other's numbers. pt_1 has no emitter; the pt_0 type row names it in its last pair instead.
// The counts add up to 6 + 15 = 21, the burst that NatureMachinePresetsTest expects of woodBreak,
// so a changed count has to be changed there too.
const EmitterRow kWoodBreakEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 6},
    {-90, 90, -90, 90, 0, 0, kBurst, "pt_0", 15},
};
// obj_effect_stoneBreak
const TypeRow kStoneBreak[] = {
    {7, 32, false, false, true, {2, 3, 0.01f, 0}, {1, 1}, {0, 360, 5, 0}, false,
     {0xC0C0C0, 0x808080, 0x808080}, {1, 0.83f, 0}, false, {20, 50},
     {15, 30, -1, 0}, {90, 90, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {1, 4, -0.02f, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0xC0C0C0, 0x808080, 0x000000}, {0.59f, 0.74f, 0}, false, {15, 40},
     {40, 40, -3, 0}, {-40, 220, 0, 0}, {0, 270}},
    {0, 417, false, false, true, {1, 1.5f, 0, 0}, {1, 1}, {0, 360, 5, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0x000000}, {1, 1, 1}, false, {37, 42},
     {35, 45, 0, 0}, {70, 110, 0, 0}, {2, 270}, {}, {1, "pt_1"}},
    {0, 417, false, false, true, {1, 1, 0, 0}, {1, 1}, {0, 360, 0, 1}, false,
     {0x808080, 0x3B3B3B, 0x000000}, {1, 1, 0}, false, {40, 60},
     {1, 1, -0.1f, 0}, {270, 270, 0, 0}, {0, 0}},
    {0, -1, true, false, false, {6, 10, -0.1f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0x808080, 0x454545, 0x000000}, {1, 1, 1}, false, {30, 80},
     {40, 60, 0, 0}, {60, 120, 0, 10}, {1.5f, 270}},
};
// Five types but four emitters, since pt_1 is reached through the pt_0 type row. The type rows run
// pt_3, pt_2, pt_0, pt_1, pt_4, so match an emitter to its type by the pt name and not by
// position. A region need not be centred on the effect: the pt_3 one runs from -51 to 49 and from
// -176 to 24, with its middle at -1 and -76. The burst is 12 + 16 + 12 + 12 = 52.
const EmitterRow kStoneBreakEmitters[] = {
    {-80, 80, -50, 50, 0, 0, kBurst, "pt_4", 12},
    {-80, 80, -20, 20, 0, 0, kBurst, "pt_0", 16},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 12},
    {-51, 49, -176, 24, 0, 0, kBurst, "pt_3", 12},
};
// obj_effect_meetBreak
const TypeRow kMeetBreak[] = {
    {0, 88, true, true, true, {1, 1.2f, 0, 0}, {1, 1}, {-45, 40, 0, 0}, true,
     {0x0000FF, 0x000040, 0x0000FF}, {1, 0.52f, 0}, false, {12, 24},
     {40, 44, -4, 4}, {0, 360, 0, 0}, {0, 0}},
    {0, 138, false, false, true, {0.7f, 1, 0, 0.2f}, {1, 1}, {0, 360, 3, 4}, false,
     {0xFFFFFF, 0x000080, 0x000000}, {1, 1, 0.18f}, false, {40, 40},
     {50, 50, 0, 0}, {70, 110, 0, 0}, {2.6f, 270}, {-2, "pt_2"}, {1, "pt_1"}},
    {0, 537, false, false, true, {0.4f, 1, -0.01f, 0.01f}, {1, 2}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0x12112D, 0x000000}, {0.78f, 0.48f, 0}, false, {60, 80},
     {1, 1, -0.1f, 0}, {-180, 0, 0, 0}, {0, 0}, {-12, "pt_3"}, {}},
    {0, 32, false, false, true, {1, 1.5f, 0.02f, 0}, {1, 1}, {0, 360, 2, 0}, false,
     {0x0000A8, 0x330080, 0x000040}, {0, 0.81f, 0}, true, {45, 60},
     {0, 7, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 373, true, false, false, {0, 0.2f, 0.05f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000040, 0x000AB9, 0x000040}, {0.32f, 0.58f, 0}, false, {9, 24},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0.4f, 270}},
};
// Two emitters lead to five types: the pt_0 type row names pt_2 and pt_1, and the pt_1 row names
// pt_3. A negative count in such a pair is a chance in GameMaker, so -2 means one in two and -12
// one in twelve. Linked particles are not part of the burst of 12 + 25 = 37 counted right after
// Create.
const EmitterRow kMeetBreakEmitters[] = {
    {-150, 150, -100, 100, 0, 0, kBurst, "pt_0", 12},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 25},
};
// obj_effect_corpsCart_fill
const TypeRow kCorpsCartFill[] = {
    {0, 373, true, false, false, {0.6f, 1, 0, 0}, {1, 1}, {0, 360, 0, 2}, false,
     {0x000080, 0x0000BF, 0x000080}, {1, 1, 0}, false, {12, 30},
     {15, 20, 0, 0}, {90, 90, 0, 0}, {1, 270}},
    {0, 88, true, false, false, {1, 3, 0, 0}, {1, 1}, {0, 360, 2, 0}, false,
     {0x000080, 0x0000C8, 0x000080}, {1, 0.18f, 0}, false, {15, 30},
     {15, 20, 0, 0}, {90, 90, 0, 0}, {0.5f, 270}},
    {1, -1, true, false, false, {0.2f, 0.3f, 0, 0.1f}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000080, 0x0000AA, 0x000040}, {1, 1, 0}, false, {30, 50},
     {15, 30, 0, 0}, {60, 120, 0, 0}, {1, 270}},
};
// The emitters run from pt_2 down to pt_0 while the type rows run up, so the first row here
// belongs to the last type row. The three share one region, 300 by 140 around the effect, and
// differ in type and count: 6 + 15 + 15 = 36 particles.
const EmitterRow kCorpsCartFillEmitters[] = {
    {-150, 150, -70, 70, 0, 0, kBurst, "pt_2", 6},
    {-150, 150, -70, 70, 0, 0, kBurst, "pt_1", 15},
    {-150, 150, -70, 70, 0, 0, kBurst, "pt_0", 15},
};
// obj_effect_washerBubble
const TypeRow kWasherBubble[] = {
    {0, 373, true, false, false, {0.4f, 0.8f, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFF8000}, {0.41f, 0.59f, 0}, false, {30, 40},
     {9, 12, 0, 0}, {70, 110, 0, 0}, {0.7f, 270}},
    {7, 591, true, false, false, {0.2f, 1, 0.04f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 0.59f, 0}, false, {30, 40},
     {4, 9, 0, 0}, {70, 110, 0, 0}, {0.3f, 270}},
    {7, -1, true, false, false, {0.2f, 0.5f, 0.1f, 0}, {2, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0xFFFFFF, 0xFF8000}, {0, 0.38f, 0}, true, {15, 20},
     {1, 2, 0, 0}, {90, 90, 0, 0}, {0, 0}},
};
// With kStream the count is what comes out in a step, here one of each type, and not a single
// burst. That is why the burst column of NatureMachinePresetsTest holds 0 for this preset. The
// stream has no alarm of its own there and runs until its owner sets destroy_activate: asked in
// frame 5, with a timer of 40, it is gone in frame 45.
const EmitterRow kWasherBubbleEmitters[] = {
    {-60, 60, 0, 20, 1, 0, kStream, "pt_2", 1},
    {-80, 80, -20, 40, 1, 0, kStream, "pt_1", 1},
    {-80, 80, -20, 40, 1, 0, kStream, "pt_0", 1},
};
// obj_effect_legholdTrap_ready
const TypeRow kLegholdTrapReady[] = {
    {8, -1, true, false, false, {1, 1.2f, 0, 1}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 0}, true, {4, 12},
     {5, 15, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {1, 1, -0.1f, 0}, {0.2f, 15}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 0, 0.72f}, true, {4, 4},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {2, 2, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0.41f, 0.2f, 0}, false, {20, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, -1, true, false, false, {8, 8, -0.1f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 0.43f}, false, {40, 50},
     {16, 26, -1, 0}, {0, 360, 0, 12}, {0, 0}},
};
// Four types with an emitter apiece, listed in opposite orders: emitter row 0 uses type row 3, row
// 1 uses type row 2, and so on. A region of four zeros is a single point, so the one pt_2 particle
// appears exactly at the effect, while the others scatter. The burst is 6 + 1 + 1 + 3 = 11.
const EmitterRow kLegholdTrapReadyEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 6},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_2", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 1},
    {-40, 40, -40, 40, 0, 0, kBurst, "pt_0", 3},
};
// obj_effect_legholdTrap_on
const TypeRow kLegholdTrapOn[] = {
    {0, 467, true, false, false, {1, 2, 0, 1}, {1, 1}, {0, 360, 0, 0}, false,
     {0x80FFFF, 0x0000FF, 0x0000FF}, {1, 0.2f, 0}, true, {6, 14},
     {5, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, 505, true, false, false, {0.4f, 0.6f, -0.02f, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0x0000FF, 0x0000FF, 0x0000FF}, {0.2f, 0.44f, 0}, true, {15, 20},
     {26, 35, -2, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {12, 12, 0.05f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000040, 0x000040, 0x000000}, {1, 0.49f, 0}, false, {15, 15},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, -1, true, false, false, {1, 5, 0, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0x00FFFF, 0x40A0FF, 0x0000FF}, {1, 1, 0.07f}, true, {30, 50},
     {25, 46, -2, 0}, {90, 90, 0, 0}, {0.4f, 90}},
    {7, -1, true, false, false, {1, 4, -0.02f, 0}, {1.4f, 1}, {0, 360, 0, 0}, false,
     {0x8000FF, 0x0000FF, 0x0000FF}, {0.36f, 0.26f, 0}, true, {24, 35},
     {8, 16, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {8, 14, true, false, false, {0.2f, 0.6f, -0.01f, 0}, {2, 1}, {0, 0, 0, 0}, true,
     {0x00FFFF, 0x0000FF, 0x0000FF}, {1, 1, 0}, false, {60, 60},
     {32, 46, -1.6f, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The two pairs of a region are separate ranges and can differ slightly: pt_4 covers -36 to 36 in
// one and -35 to 35 in the other. Copying one pair over the other would make the row wrong by a
// pixel on either side. The burst is 12 + 12 + 24 + 1 + 5 + 5 = 59, with the five pt_1 particles
// starting from one point.
const EmitterRow kLegholdTrapOnEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_5", 12},
    {-36, 36, -35, 35, 0, 0, kBurst, "pt_4", 12},
    {-49, 49, -49, 49, 0, 0, kBurst, "pt_3", 24},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 1},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_1", 5},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 5},
};
// obj_effect_brainWashMachine_spark
const TypeRow kBrainWashMachineSpark[] = {
    {2, -1, true, false, false, {4, 4, 0.1f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0x00FFFF, 0x800080, 0x0000FF}, {1, 0.58f, 0}, true, {24, 24},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, 467, true, false, false, {0.4f, 0.6f, -0.01f, 0.2f}, {1, 1}, {0, 360, 0, 0}, false,
     {0x00FFFF, 0x80FFFF, 0x0000FF}, {1, 1, 0}, true, {6, 7},
     {0, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}, {1, "pt_4"}, {9, "pt_3"}},
    {8, -1, true, false, false, {4, 7, -0.1f, 0}, {0.13f, 0.03f}, {0, 0, 0, 0}, true,
     {0x4080FF, 0x0000FF, 0x0000FF}, {1, 1, 1}, true, {30, 50},
     {5, 30, 0, 0}, {0, 360, 0, 0}, {1, 270}},
    {8, -1, true, false, false, {0.4f, 1, 0.02f, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0x00FFFF, 0x800080, 0x0000FF}, {1, 0.58f, 0}, true, {12, 20},
     {6, 15, -1, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The type names skip pt_2, so the third and fourth type rows are pt_3 and pt_4; numbering them by
// position would look up the wrong types. Neither has an emitter: the pt_1 type row brings them
// in, pt_4 with a count of 1 and pt_3 with 9. The burst right after Create is therefore just 6 + 1
// = 7.
const EmitterRow kBrainWashMachineSparkEmitters[] = {
    {-51, 49, -17, 383, 0, 0, kBurst, "pt_1", 6},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_brainWashMashine_on
const TypeRow kBrainWashMashineOn[] = {
    {0, 189, true, false, true, {0.5f, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0x0000FF}, {0.42f, 1, 0}, true, {60, 80},
     {5, 9, 0, 0}, {60, 120, 4, 25}, {0, 0}},
    {8, 32, false, false, true, {1, 2, -0.01f, 0}, {1, 1}, {0, 360, -6, 0}, false,
     {0xCBCAFF, 0xB7B5FF, 0x4D48FF}, {0.27f, 0.11f, 0.92f}, true, {80, 80},
     {5, 5, 0, 0}, {0, 360, 4, 0}, {0, 0}},
    {8, -1, true, false, false, {0.4f, 0.6f, 0, 0.3f}, {0.4f, 4}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x8000FF, 0x000080}, {0.32f, 0.44f, 0}, true, {12, 26},
     {5, 12, 0, 0}, {90, 90, 0, 0}, {0, 0}},
};
// A negative stream count is a chance in each step: -2 gives a particle in one step out of two, -6
// in one out of six. Together the rows yield about 1 + 1/2 + 1/6, or 1.67 particles a step. The
// first region has no width, since both ends are -2, and is 240 long. The object is spelled
// Mashine here and for the laser, but Machine for the spark and the burst.
const EmitterRow kBrainWashMashineOnEmitters[] = {
    {-2, -2, -244, -4, 3, 0, kStream, "pt_2", 1},
    {-8, 8, -8, 8, 0, 0, kStream, "pt_1", -2},
    {45, 145, -49, 51, 0, 0, kStream, "pt_0", -6},
};
// obj_effect_brainWashMachine_burst
const TypeRow kBrainWashMachineBurst[] = {
    {2, 163, true, false, false, {1, 2, 0.03f, 0}, {1, 1}, {0, 360, 1, 0}, false,
     {0x800080, 0xC080FF, 0xFF0000}, {0, 0.31f, 0}, true, {12, 22},
     {0, 0, -0.1f, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 189, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, true,
     {0xFFFFFF, 0xFFFFFF, 0x0000FF}, {0, 1, 0}, true, {80, 100},
     {12, 16, 0, 0}, {-29, 11, 3, 0}, {0, 0}},
    {0, 155, true, false, false, {0.5f, 1, -0.01f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xC080FF, 0xC080FF, 0x8000FF}, {1, 1, 1}, false, {60, 80},
     {12, 26, -0.1f, 0}, {0, 360, 3, 12}, {0, 0}, {-6, "pt_3"}, {}},
    {1, -1, true, false, false, {0.5f, 1.5f, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0xFF80FF, 0x0000FF}, {0.14f, 0.16f, 0}, true, {12, 12},
     {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}},
};
// Despite the preset's name these are streams, so nothing is out right after Create and the effect
// runs until it is told to stop. The rate averages 1/5 + 1 + 1 = 2.2 particles a step. pt_3 has no
// row because the pt_2 type row names it, with a chance of one in six.
const EmitterRow kBrainWashMachineBurstEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kStream, "pt_2", -5},
    {-200, 200, -100, 100, 1, 0, kStream, "pt_1", 1},
    {-15, 15, -15, 15, 1, 0, kStream, "pt_0", 1},
};
// obj_effect_brainWashMashine_laser
const TypeRow kBrainWashMashineLaser[] = {
    {7, 610, true, false, false, {1, 1, 0, 0}, {6, 0}, {90, 90, 0, 0}, false,
     {0x00FFFF, 0xFF8000, 0x0000FF}, {1, 1, 1}, true, {4, 12},
     {1, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// A single stream of one particle a step. The rows describe the laser before its first Step:
// ray_scale is still 0 then, and grows by 0.01 a step while the laser streams, to 0.03 after the
// third.
const EmitterRow kBrainWashMashineLaserEmitters[] = {
    {-25, 23, -8, 8, 0, 0, kStream, "pt_0", 1},
};
// clang-format on

std::vector<PresetRows> Presets()
{
    // clang-format off
    std::vector<PresetRows> rows = {
    {"woodBreak", obj_effect_woodBreak,
     Rows(kWoodBreak), Rows(kWoodBreakEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_0"}},
    {"stoneBreak", obj_effect_stoneBreak,
     Rows(kStoneBreak), Rows(kStoneBreakEmitters),
     {"pt_3", "pt_2", "pt_0", "pt_1", "pt_4"},
     {"em_4", "em_0", "em_2", "em_3"}},
    {"meetBreak", obj_effect_meetBreak,
     Rows(kMeetBreak), Rows(kMeetBreakEmitters),
     {"pt_4", "pt_0", "pt_1", "pt_3", "pt_2"},
     {"em_0", "em_4"}},
    {"corpsCart_fill", obj_effect_corpsCart_fill,
     Rows(kCorpsCartFill), Rows(kCorpsCartFillEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"washerBubble", obj_effect_washerBubble,
     Rows(kWasherBubble), Rows(kWasherBubbleEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"legholdTrap_ready", obj_effect_legholdTrap_ready,
     Rows(kLegholdTrapReady), Rows(kLegholdTrapReadyEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_3", "em_2", "em_1", "em_0"}},
    {"legholdTrap_on", obj_effect_legholdTrap_on,
     Rows(kLegholdTrapOn), Rows(kLegholdTrapOnEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4", "pt_5"},
     {"em_5", "em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"brainWashMachine_spark", obj_effect_brainWashMachine_spark,
     Rows(kBrainWashMachineSpark), Rows(kBrainWashMachineSparkEmitters),
     {"pt_0", "pt_1", "pt_3", "pt_4"},
     {"em_1", "em_0"}},
    {"brainWashMashine_on", obj_effect_brainWashMashine_on,
     Rows(kBrainWashMashineOn), Rows(kBrainWashMashineOnEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"brainWashMachine_burst", obj_effect_brainWashMachine_burst,
     Rows(kBrainWashMachineBurst), Rows(kBrainWashMachineBurstEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_2", "em_1", "em_0"}},
    {"brainWashMashine_laser", obj_effect_brainWashMashine_laser,
     Rows(kBrainWashMashineLaser), Rows(kBrainWashMashineLaserEmitters),
     {"pt_0"},
     {"em_0"}},
    };
    // clang-format on
    return rows;
}

// Covers eleven presets, seven that burst and four that stream. It looks at settings alone; what
// those settings produce over time, such as particle counts, stops and ends, is checked in
// NatureMachinePresetsTest.
TEST(MachinePresetSettings, EachPresetsTypesAndEmittersHoldItsTablesNumbers)
{
    // A new preset needs its two tables and an entry in Presets(), with one type name per type row
    // and one emitter name per emitter row, in row order. The tables sit at namespace scope, so
    // they outlive the vector built for this call.
    ExpectPresetsHoldTheirRows(Presets());
}

}  // namespace machine_preset_settings_test
