// Helpers of the effect preset tests: making a preset in the running game, reading its particle
// system, and counting the particle and sound resources that are left once presets are gone.
#pragma once

#include "game/GameFixture.h"

namespace effectstest
{

using namespace game;

// Where the tables make their presets: the middle of the first room's view.
inline constexpr double kX = 960;
inline constexpr double kY = 540;
inline constexpr double kSfxVolume = 0.5;

template <FixedString S, class... A>
Value Builtin(const A&... a)
{
    return call(BuiltinFn<S>(), a...);
}

inline int ParticleCount(const Value& effect)
{
    return Builtin<"part_particles_count">(of(effect)["effect_part_system"_v].get()).toInt();
}

inline bool Exists(const Value& id)
{
    return instance_exists(id).truthy();
}

inline Value Make(Obj object, double x = kX, double y = kY, const char* layer = "Instances_effect")
{
    return instance_create_layer(x, y, layer, object);
}

// What is left of the particle and sound resources: live systems (and their particle emitters),
// part types, lists and sound emitters among the first ids, and the id the next system gets.
struct Leftovers
{
    int systems = 0, emitters = 0, types = 0, lists = 0, soundEmitters = 0;
    double nextSystem = -1;
};

inline Leftovers CountLeftovers()
{
    Leftovers l;
    for (int i = 0; i < 2000; ++i)
    {
        if (part_system_exists(i).truthy())
        {
            ++l.systems;
            for (int e = 0; e < 64; ++e)
            {
                l.emitters += part_emitter_exists(i, e).truthy() ? 1 : 0;
            }
        }
        l.types += part_type_exists(i).truthy() ? 1 : 0;
        l.lists += ds_exists(i, 2).truthy() ? 1 : 0;
        l.soundEmitters += audio_emitter_exists(i).truthy() ? 1 : 0;
    }
    const Value next = part_system_create();
    l.nextSystem = next.real();
    part_system_destroy(next);
    return l;
}

inline void ExpectNoLeftovers(const Leftovers& before, const Leftovers& after)
{
    EXPECT_EQ(after.systems, before.systems);
    EXPECT_EQ(after.emitters, before.emitters);
    EXPECT_EQ(after.types, before.types);
    EXPECT_EQ(after.lists, before.lists);
    EXPECT_EQ(after.soundEmitters, before.soundEmitters);
    EXPECT_EQ(after.nextSystem, before.nextSystem);
}

}  // namespace effectstest
