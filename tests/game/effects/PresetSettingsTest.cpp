// The particle settings of the effect presets as the running game holds them after a preset's
// Create: every part type's shape, sprite, size, scale, orientation, colour, alpha, blend, life,
// speed, direction and gravity, and every emitter's region, shape and distribution, read from
// the runtime's own particle records and compared with the presets' tables.
#include "game/GameFixture.h"

#include "runner/Files/Particle/Particle_Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace preset_settings_test
{

using namespace game;
using gametest::Frame;
using gametest::GameRun;

constexpr double kX = 960;
constexpr double kY = 540;

struct TypeRow
{
    int shape;
    int sprite;
    bool animate, stretch, random;
    float size[4];  // min, max, increment, wiggle
    float scale[2];
    float orientation[4];
    bool relative;
    int colour[3];  // start, middle, end
    float alpha[3];
    bool additive;
    int life[2];
    float speed[4];
    float direction[4];
    float gravity[2];  // amount, direction
};

struct EmitterRow
{
    float x1, x2, y1, y2;  // relative to the preset's x and y
    int shape;
    int distribution;
};

struct PresetRows
{
    const char* name;
    Obj object;
    std::vector<TypeRow> types;        // pt_0, pt_1, ...
    std::vector<EmitterRow> emitters;  // em_0, em_1, ...
};

// The landing bursts: the small one's rows, then the big one's with its twelve other values.
// clang-format off
const TypeRow kFleshSmall[] = {
    {7, 94, true, false, false, {1, 1, -0.1f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFF80FF, 0xFF80FF, 0x0000FF}, {1, 0.09f, 1}, true, {6, 6},
     {5, 9, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 88, true, false, false, {1, 1.5f, 0, 0.1f}, {1, 1}, {0, 360, 2, 0}, false,
     {0x00009B, 0x0000DB, 0x000040}, {1, 1, 0}, false, {15, 20},
     {15, 20, 0, 0}, {80, 100, 0, 0}, {1, 270}},
    {0, 471, true, false, false, {1, 1, 0.1f, 0}, {1, 0.6f}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x5900FF, 0x0000FF}, {1, 0.71f, 0}, false, {10, 10},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, 537, true, true, true, {1, 2, -0.04f, 0}, {0.5f, 1.5f}, {0, 0, 0, 0}, true,
     {0xC080FF, 0xC080FF, 0x0000FF}, {1, 1, 0}, false, {6, 12},
     {12, 30, -0.5f, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 570, true, false, false, {0.2f, 0.4f, -0.01f, 0.1f}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x000080, 0x0000FF}, {1, 1, 0.61f}, false, {20, 40},
     {15, 30, 0, 0}, {90, 90, 0, 5}, {1, 270}},
};
// clang-format on
const EmitterRow kFleshSmallEmitters[] = {
    {-8, 8, -69, -53, 0, 0},   {-100, 100, -50, 50, 1, 0}, {-8, 8, -8, 8, 0, 0},
    {-50, 50, -203, -3, 0, 0}, {-100, 100, -193, 7, 1, 0},
};

// The key slot glows: the blue one's rows, then the red one's other colours and regions. No
// sprite: the runtime's defaults (none, animated, not stretched, not random) stay.
// clang-format off
const TypeRow kKeyGlow[] = {
    {2, -1, true, false, false, {0.5f, 0.5f, 0, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF0000, 0xFF8000, 0xFFFF80}, {1, 0.1f, 0}, true, {5, 50},
     {2, 3, 0, 0}, {270, 270, 0, 0}, {0, 0}},
    {2, -1, true, false, false, {0.05f, 0.2f, 0, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFFFF80, 0xFF8000, 0xFF8000}, {0.81f, 1, 0}, true, {40, 60},
     {4, 4, 0, 0}, {270, 270, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {0.8f, 0.8f, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0xFF4075, 0x800080}, {0.51f, 0.13f, 0}, true, {2, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// clang-format on
const EmitterRow kKeyGlowEmitters[] = {
    {0, 0, 0, 0, 0, 0},
    {-8, 8, 8, 8, 0, 0},
};

// The toggle flower's bursts: the on burst's rows, then the off burst's downward motion.
// clang-format off
const TypeRow kToggleOn[] = {
    {7, -1, true, false, false, {1, 2, 0.01f, 0}, {1, 1.2f}, {0, 0, 0, 0}, false,
     {0x6600FF, 0x000080, 0x000080}, {0, 1, 0}, true, {20, 60},
     {4, 9, 0, 0}, {90, 90, 0, 2}, {0, 0}},
    {2, -1, true, false, false, {0.1f, 1, 0, 0.1f}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFFFFFF, 0x6600FF, 0x000080}, {1, 0.22f, 0}, true, {60, 80},
     {5, 12, 0.01f, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 650, false, false, true, {0.6f, 1, 0, 0}, {1, 1}, {0, 360, 8, 0}, false,
     {0xFFFFFF, 0xCA95FF, 0x8000FF}, {1, 1, 0.16f}, false, {50, 60},
     {16, 22, 0, 0}, {0, 180, 0, 0}, {1, 90}},
    {0, 610, true, false, false, {0.6f, 0.6f, 0, 0.01f}, {4, 0.3f}, {0, 0, 0, 0}, true,
     {0x0000FF, 0x0000FF, 0x0000FF}, {0, 0.28f, 0}, true, {80, 80},
     {6, 6, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {0.5f, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x8000FF, 0x0000FF, 0x0000FF}, {0.23f, 0.17f, 0}, true, {2, 4},
     {0, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// clang-format on
const EmitterRow kToggleOnEmitters[] = {
    {-100, 100, -200, 200, 1, 0},
    {-100, 100, -200, 200, 0, 0},
    {0, 0, 0, 0, 0, 0},
    {-8, 8, -8, 8, 0, 0},
};

// The standing falls of blood: the large fall's rows, then the small one's other values.
// clang-format off
const TypeRow kBloodFall[] = {
    {0, 650, false, false, true, {4, 9, -0.05f, 0}, {0.2f, 0.2f}, {0, 360, 5, 0}, false,
     {0x00FFFF, 0x80FFFF, 0x80FFFF}, {0, 1, 0.81f}, false, {60, 60},
     {5, 20, -0.02f, 0}, {90, 90, 0, 15}, {1, 270}},
    {0, 373, true, false, false, {2, 3, 0, 0}, {1, 1}, {0, 360, 0, 5}, false,
     {0x000080, 0x000080, 0x000080}, {0, 1, 0.26f}, false, {15, 20},
     {10, 20, 0, 0}, {270, 270, 0, 0}, {1, 270}},
    {0, 88, true, false, false, {1, 2, 0.05f, 0}, {1, 1}, {0, 360, 2, 0}, false,
     {0x0000B0, 0x000080, 0x0000FF}, {0.48f, 1, 0}, false, {40, 40},
     {5, 5, 0, 0}, {0, 360, 0, 0}, {1, 270}},
    {11, 591, true, false, false, {3, 5, 0, 1}, {1, 1}, {0, 0, 0, 10}, false,
     {0x000040, 0x000080, 0x000080}, {0, 1, 0}, false, {20, 30},
     {15, 5, 0, 0}, {270, 270, 0, 0}, {1, 270}},
    {8, -1, true, false, false, {1.5f, 3, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0x8000FF, 0x0000FF}, {1, 0.44f, 0}, true, {2, 5},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// clang-format on
const EmitterRow kBloodFallEmitters[] = {
    {-394, 406, -677, 523, 0, 0},
    {-393, 407, -111, 1689, 0, 0},
    {-400, 400, -100, 100, 0, 0},
    {-487, 513, 67, 1267, 0, 0},
};
const EmitterRow kBloodFallSmallEmitters[] = {
    {-155, 145, -299, 901, 0, 0},
    {-149, 151, -1, 799, 0, 0},
    {-150, 150, -100, 100, 0, 0},
    {-145, 155, 313, 913, 0, 0},
};

// Writes the values into one setting of a row, in its order.
template <class T, size_t N, class... A>
void Set(T (&setting)[N], A... values)
{
    static_assert(sizeof...(A) == N);
    const T given[] = {static_cast<T>(values)...};
    std::copy(std::begin(given), std::end(given), setting);
}

std::vector<PresetRows> Presets()
{
    std::vector<PresetRows> rows;
    PresetRows small{"fleshMonster_small_attack",
                     obj_effect_fleshMonster_small_attack,
                     {std::begin(kFleshSmall), std::end(kFleshSmall)},
                     {std::begin(kFleshSmallEmitters), std::end(kFleshSmallEmitters)}};
    rows.push_back(small);

    PresetRows big = small;
    big.name = "fleshMonster_big_attack";
    big.object = obj_effect_fleshMonster_big_attack;
    big.types[0].size[0] = big.types[0].size[1] = 2;
    big.types[1].size[1] = 2;
    big.types[1].size[3] = 0.2f;
    big.types[1].life[1] = 30;
    big.types[1].direction[0] = 20;
    big.types[1].direction[1] = 160;
    big.types[2].alpha[1] = 1;
    big.types[2].life[0] = big.types[2].life[1] = 20;
    big.types[3].size[0] = 2;
    big.types[3].size[1] = 3;
    big.emitters[4].x1 = -150;
    big.emitters[4].x2 = 150;
    big.emitters[3].x1 = -100;
    big.emitters[3].x2 = 100;
    big.emitters[1].x1 = -150;
    big.emitters[1].x2 = 150;
    rows.push_back(big);

    PresetRows blue{"nightDoor_key_glow",
                    obj_effect_nightDoor_key_glow,
                    {std::begin(kKeyGlow), std::end(kKeyGlow)},
                    {std::begin(kKeyGlowEmitters), std::end(kKeyGlowEmitters)}};
    rows.push_back(blue);
    PresetRows red = blue;
    red.name = "nightDoor_key_red_glow";
    red.object = obj_effect_nightDoor_key_red_glow;
    Set(red.types[0].colour, 0x0000FF, 0xFF80FF, 0x0000FF);
    Set(red.types[1].colour, 0xFF80FF, 0x0000FF, 0x0000FF);
    Set(red.types[2].colour, 0xFF0080, 0xFF4075, 0x800080);
    red.emitters[1] = {-8, 8, 3, 19, 0, 0};
    red.emitters[0] = {0, 0, -1, -1, 0, 0};
    rows.push_back(red);

    PresetRows on{"toggleFlower_on",
                  obj_effect_toggleFlower_on,
                  {std::begin(kToggleOn), std::end(kToggleOn)},
                  {std::begin(kToggleOnEmitters), std::end(kToggleOnEmitters)}};
    rows.push_back(on);
    PresetRows off = on;
    off.name = "toggleFlower_off";
    off.object = obj_effect_toggleFlower_off;
    Set(off.types[0].direction, 270, 270, 0, 2);
    Set(off.types[1].direction, 270, 270, 0, 0);
    Set(off.types[3].direction, 270, 270, 0, 0);
    off.types[2].gravity[1] = 270;
    rows.push_back(off);

    PresetRows fall{"bloodFall",
                    obj_effect_bloodFall,
                    {std::begin(kBloodFall), std::end(kBloodFall)},
                    {std::begin(kBloodFallEmitters), std::end(kBloodFallEmitters)}};
    rows.push_back(fall);
    PresetRows smallFall = fall;
    smallFall.name = "bloodFall_small";
    smallFall.object = obj_effect_bloodFall_small;
    Set(smallFall.types[0].life, 30, 60);
    Set(smallFall.types[1].size, 1, 2, 0, 0);
    Set(smallFall.types[1].alpha, 0, 1, 0);
    Set(smallFall.types[2].colour, 0x0000B0, 0x000080, 0x000080);
    Set(smallFall.types[2].life, 40, 60);
    Set(smallFall.types[2].direction, 90, 90, 0, 0);
    Set(smallFall.types[3].size, 3, 5, -0.01f, 0.2f);
    Set(smallFall.types[3].alpha, 0, 0.68f, 0);
    Set(smallFall.types[3].life, 20, 40);
    smallFall.emitters = {std::begin(kBloodFallSmallEmitters), std::end(kBloodFallSmallEmitters)};
    rows.push_back(smallFall);
    return rows;
}

int32_t Numbered(const Value& effect, const char* prefix, size_t n)
{
    return variable_instance_get(effect, std::string(prefix) + std::to_string(n)).toInt();
}

void ExpectType(const runner::ParticleType& t, const TypeRow& r)
{
    EXPECT_EQ(t.shape, r.shape);
    EXPECT_EQ(t.sprite, r.sprite);
    EXPECT_EQ(t.animate, r.animate);
    EXPECT_EQ(t.stretch, r.stretch);
    EXPECT_EQ(t.randomStart, r.random);
    EXPECT_FLOAT_EQ(t.sizeMin, r.size[0]);
    EXPECT_FLOAT_EQ(t.sizeMax, r.size[1]);
    EXPECT_FLOAT_EQ(t.sizeIncrease, r.size[2]);
    EXPECT_FLOAT_EQ(t.sizeWiggle, r.size[3]);
    EXPECT_FLOAT_EQ(t.xScale, r.scale[0]);
    EXPECT_FLOAT_EQ(t.yScale, r.scale[1]);
    EXPECT_FLOAT_EQ(t.angleMin, r.orientation[0]);
    EXPECT_FLOAT_EQ(t.angleMax, r.orientation[1]);
    EXPECT_FLOAT_EQ(t.angleIncrease, r.orientation[2]);
    EXPECT_FLOAT_EQ(t.angleWiggle, r.orientation[3]);
    EXPECT_EQ(t.angleRelative, r.relative);
    EXPECT_EQ(t.colourMode, 2);  // three colours
    EXPECT_EQ(t.colour[0], r.colour[0]);
    EXPECT_EQ(t.colour[1], r.colour[1]);
    EXPECT_EQ(t.colour[2], r.colour[2]);
    EXPECT_FLOAT_EQ(t.alpha1, r.alpha[0]);
    EXPECT_FLOAT_EQ(t.alpha2, r.alpha[1]);
    EXPECT_FLOAT_EQ(t.alpha3, r.alpha[2]);
    EXPECT_EQ(t.additive, r.additive);
    EXPECT_EQ(t.lifeMin, r.life[0]);
    EXPECT_EQ(t.lifeMax, r.life[1]);
    EXPECT_FLOAT_EQ(t.speedMin, r.speed[0]);
    EXPECT_FLOAT_EQ(t.speedMax, r.speed[1]);
    EXPECT_FLOAT_EQ(t.speedIncrease, r.speed[2]);
    EXPECT_FLOAT_EQ(t.speedWiggle, r.speed[3]);
    EXPECT_FLOAT_EQ(t.directionMin, r.direction[0]);
    EXPECT_FLOAT_EQ(t.directionMax, r.direction[1]);
    EXPECT_FLOAT_EQ(t.directionIncrease, r.direction[2]);
    EXPECT_FLOAT_EQ(t.directionWiggle, r.direction[3]);
    EXPECT_FLOAT_EQ(t.gravityAmount, r.gravity[0]);
    EXPECT_FLOAT_EQ(t.gravityDirection, r.gravity[1]);
}

// What the runtime holds for one preset right after its Create.
struct Held
{
    std::vector<runner::ParticleType> types;
    std::vector<runner::ParticleEmitter> emitters;
};

Held Read(const Value& effect, const PresetRows& p)
{
    Held held;
    for (size_t n = 0; n < p.types.size(); ++n)
    {
        const runner::ParticleType* type = runner::ParticleType_Get(Numbered(effect, "pt_", n));
        held.types.push_back(type != nullptr ? *type : runner::ParticleType{});
    }
    const runner::ParticleSystem* system =
        runner::ParticleSystem_Get(of(effect)["effect_part_system"_v].get().toInt());
    for (size_t n = 0; n < p.emitters.size(); ++n)
    {
        const int32_t id = Numbered(effect, "em_", n);
        const bool there =
            system != nullptr && id >= 0 && static_cast<size_t>(id) < system->emitters.size();
        held.emitters.push_back(there ? system->emitters[static_cast<size_t>(id)]
                                      : runner::ParticleEmitter{.inUse = false});
    }
    return held;
}

TEST(PresetSettings, EachPresetsTypesAndEmittersHoldItsTablesNumbers)
{
    const std::vector<PresetRows> presets = Presets();
    std::vector<Held> held;
    GameRun run;
    run.frames(2);
    run.at(1, [&](Frame&) {
        global["sfx_vol"_v] = 0.5;  // the falls' sounds read it
        for (const PresetRows& p : presets)
        {
            const Value effect = instance_create_layer(kX, kY, "Instances_effect", p.object);
            held.push_back(Read(effect, p));
            instance_destroy(effect);
        }
    });
    const gametest::GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(held.size(), presets.size());
    for (size_t i = 0; i < presets.size(); ++i)
    {
        const PresetRows& p = presets[i];
        SCOPED_TRACE(p.name);
        for (size_t n = 0; n < p.types.size(); ++n)
        {
            SCOPED_TRACE("pt_" + std::to_string(n));
            ExpectType(held[i].types[n], p.types[n]);
        }
        for (size_t n = 0; n < p.emitters.size(); ++n)
        {
            SCOPED_TRACE("em_" + std::to_string(n));
            const runner::ParticleEmitter& e = held[i].emitters[n];
            const EmitterRow& r = p.emitters[n];
            EXPECT_TRUE(e.inUse);
            EXPECT_FLOAT_EQ(e.xMin, static_cast<float>(kX + r.x1));
            EXPECT_FLOAT_EQ(e.xMax, static_cast<float>(kX + r.x2));
            EXPECT_FLOAT_EQ(e.yMin, static_cast<float>(kY + r.y1));
            EXPECT_FLOAT_EQ(e.yMax, static_cast<float>(kY + r.y2));
            EXPECT_EQ(e.shape, r.shape);
            EXPECT_EQ(e.distribution, r.distribution);
        }
    }
}

}  // namespace preset_settings_test
