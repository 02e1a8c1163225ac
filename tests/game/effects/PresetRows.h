// Rows of the effect presets' particle settings and the check that a preset holds them: every
// part type's shape, sprite, size, scale, orientation, colour, alpha, blend, life, speed,
// direction, gravity and links, and every emitter's region, shape and distribution, read from the
// runtime's own particle records right after the preset's Create.
#pragma once

#include "game/effects/EffectHelpers.h"

#include "runner/Files/Particle/Particle_Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace effectstest
{

// A step or death link: count particles (-n: one with a chance of 1 in n) of the named type.
struct Link
{
    int count = 0;
    const char* type = nullptr;  // the preset variable that holds the spawned type
};

// A type that makes no call of a setting keeps the runtime's default: give those values.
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
    Link step = {};
    Link death = {};
    int colourMode = 2;  // three colours; 0 (one colour, white) for a type that sets none
};

// What an emitter gives off in the Create: a burst of count particles, a stream of count a step
// (-n: one particle with a chance of 1 in n), or nothing yet (a later event bursts or streams).
enum class Emission
{
    Unchecked,
    Burst,
    Stream,
    Later,
};
inline constexpr Emission kBurst = Emission::Burst;
inline constexpr Emission kStream = Emission::Stream;
inline constexpr Emission kLater = Emission::Later;

struct EmitterRow
{
    float x1, x2, y1, y2;  // relative to the preset's x and y
    int shape;
    int distribution;
    Emission emission = Emission::Unchecked;
    const char* type = nullptr;  // the preset variable that holds the emitted type
    int count = 0;
};

struct PresetRows
{
    const char* name;
    Obj object;
    std::vector<TypeRow> types;
    std::vector<EmitterRow> emitters;
    std::vector<std::string> typeNames = {};  // the variables of the rows; empty: pt_0, pt_1, ...
    std::vector<std::string> emitterNames = {};  // likewise em_0, em_1, ...
    // The point that the emitter regions are relative to, read just before the preset is made;
    // empty: the preset's own position.
    std::function<std::pair<double, double>()> origin = {};
};

inline PresetRows& Find(std::vector<PresetRows>& rows, const std::string& name)
{
    const auto it =
        std::find_if(rows.begin(), rows.end(), [&](const PresetRows& p) { return p.name == name; });
    if (it == rows.end())
    {
        ADD_FAILURE() << "no rows for " << name;
        static PresetRows none{};
        return none;
    }
    return *it;
}

template <class T, size_t N>
std::vector<T> Rows(const T (&rows)[N])
{
    return {std::begin(rows), std::end(rows)};
}

// Writes the values into one setting of a row, in its order.
template <class T, size_t N, class... A>
void Set(T (&setting)[N], A... values)
{
    static_assert(sizeof...(A) == N);
    const T given[] = {static_cast<T>(values)...};
    std::copy(std::begin(given), std::end(given), setting);
}

inline std::string NameOf(const std::vector<std::string>& names, const char* prefix, size_t n)
{
    return n < names.size() ? names[n] : std::string(prefix) + std::to_string(n);
}

inline int32_t Variable(const Value& effect, const std::string& name)
{
    const Value v = variable_instance_get(effect, name);
    return v.isUndefined() ? -1 : v.toInt();
}

// What the runtime holds for one preset right after its Create.
struct Held
{
    std::vector<runner::ParticleType> types;
    std::vector<int32_t> typeIds;
    std::vector<runner::ParticleEmitter> emitters;
    std::vector<int32_t> stepIds, deathIds;  // the ids that each row's links name, -1 none
    std::vector<int32_t> emittedIds;         // the ids that each emitter row names, -1 none
    std::map<int32_t, int> alive;            // live particles of each type id
};

inline Held Read(const Value& effect, const PresetRows& p)
{
    Held held;
    for (size_t n = 0; n < p.types.size(); ++n)
    {
        const int32_t id = Variable(effect, NameOf(p.typeNames, "pt_", n));
        const runner::ParticleType* type = runner::ParticleType_Get(id);
        held.types.push_back(type != nullptr ? *type : runner::ParticleType{});
        held.typeIds.push_back(id);
        const Link& step = p.types[n].step;
        const Link& death = p.types[n].death;
        held.stepIds.push_back(step.type != nullptr ? Variable(effect, step.type) : -1);
        held.deathIds.push_back(death.type != nullptr ? Variable(effect, death.type) : -1);
    }
    const runner::ParticleSystem* system =
        runner::ParticleSystem_Get(of(effect)["effect_part_system"_v].get().toInt());
    for (size_t n = 0; n < p.emitters.size(); ++n)
    {
        const int32_t id = Variable(effect, NameOf(p.emitterNames, "em_", n));
        const bool there =
            system != nullptr && id >= 0 && static_cast<size_t>(id) < system->emitters.size();
        held.emitters.push_back(there ? system->emitters[static_cast<size_t>(id)]
                                      : runner::ParticleEmitter{.inUse = false});
        const char* type = p.emitters[n].type;
        held.emittedIds.push_back(type != nullptr ? Variable(effect, type) : -1);
    }
    if (system != nullptr)
    {
        for (int32_t i = 0; i < system->count; ++i)
        {
            ++held.alive[system->particles[static_cast<size_t>(i)].type];
        }
    }
    return held;
}

inline void ExpectType(const runner::ParticleType& t, const TypeRow& r)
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
    EXPECT_EQ(t.colourMode, r.colourMode);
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

inline void ExpectHeld(const Held& held, const PresetRows& p, double x, double y)
{
    SCOPED_TRACE(p.name);
    for (size_t n = 0; n < p.types.size(); ++n)
    {
        SCOPED_TRACE(NameOf(p.typeNames, "pt_", n));
        ASSERT_GE(held.typeIds[n], 0);
        const TypeRow& r = p.types[n];
        ExpectType(held.types[n], r);
        EXPECT_EQ(held.types[n].stepNumber, r.step.count);
        if (r.step.type != nullptr)
        {
            EXPECT_EQ(held.types[n].stepType, held.stepIds[n]);
        }
        EXPECT_EQ(held.types[n].deathNumber, r.death.count);
        if (r.death.type != nullptr)
        {
            EXPECT_EQ(held.types[n].deathType, held.deathIds[n]);
        }
    }
    for (size_t n = 0; n < p.emitters.size(); ++n)
    {
        SCOPED_TRACE(NameOf(p.emitterNames, "em_", n));
        const runner::ParticleEmitter& e = held.emitters[n];
        const EmitterRow& r = p.emitters[n];
        EXPECT_TRUE(e.inUse);
        EXPECT_FLOAT_EQ(e.xMin, static_cast<float>(x + r.x1));
        EXPECT_FLOAT_EQ(e.xMax, static_cast<float>(x + r.x2));
        EXPECT_FLOAT_EQ(e.yMin, static_cast<float>(y + r.y1));
        EXPECT_FLOAT_EQ(e.yMax, static_cast<float>(y + r.y2));
        EXPECT_EQ(e.shape, r.shape);
        EXPECT_EQ(e.distribution, r.distribution);
        if (r.emission == Emission::Stream)
        {
            EXPECT_EQ(e.type, held.emittedIds[n]);
            EXPECT_EQ(e.number, r.count);
        }
        else if (r.emission != Emission::Unchecked)
        {
            EXPECT_EQ(e.number, 0);  // no stream
        }
    }
    // The bursts are out once the Create is done: each type has as many live particles as its
    // emitters burst (a type that bursts by chance, or later, is left out).
    std::map<int32_t, int> burst;
    std::map<int32_t, bool> exact;
    for (size_t n = 0; n < p.emitters.size(); ++n)
    {
        const EmitterRow& r = p.emitters[n];
        const int32_t id = held.emittedIds[n];
        if (r.emission == Emission::Unchecked || id < 0)
        {
            continue;
        }
        exact.try_emplace(id, true);
        if (r.emission == Emission::Burst)
        {
            burst[id] += std::max(r.count, 0);
            exact[id] = exact[id] && r.count >= 0;
        }
    }
    for (const auto& [id, isExact] : exact)
    {
        if (!isExact)
        {
            continue;
        }
        SCOPED_TRACE("particles of type " + std::to_string(id));
        const auto alive = held.alive.find(id);
        EXPECT_EQ(alive != held.alive.end() ? alive->second : 0, burst[id]);
    }
}

// Makes each preset at (kX, kY) on "Instances_effect" in the first frame of the shipped game,
// reads what its Create left in the runtime and compares that with its rows.
inline void ExpectPresetsHoldTheirRows(const std::vector<PresetRows>& presets)
{
    std::vector<Held> held;
    std::vector<std::pair<double, double>> origins;
    gametest::GameRun run;
    run.frames(2);
    run.at(1, [&](gametest::Frame&) {
        global["sfx_vol"_v] = kSfxVolume;  // the presets with a sound read it
        for (const PresetRows& p : presets)
        {
            origins.push_back(p.origin ? p.origin() : std::pair<double, double>{kX, kY});
            const Value effect = Make(p.object);
            held.push_back(Read(effect, p));
            instance_destroy(effect);
        }
    });
    const gametest::GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(held.size(), presets.size());
    for (size_t i = 0; i < presets.size(); ++i)
    {
        ExpectHeld(held[i], presets[i], origins[i].first, origins[i].second);
    }
}

}  // namespace effectstest
