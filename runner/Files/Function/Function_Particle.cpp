// The particle and effect built-ins. Integers are taken with GetArgInt32, reals with
// GetArgFloat and flags with GetArgBool; results are reals, and the built-ins without a result
// leave it as the caller set it.
#include "Files/Function/Function_Particle.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/LayerFunctions.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/GameData.h"
#include "Files/Run/GameHeader.h"

#include <cstdint>

namespace runner
{

namespace
{

using Args = const RValue*;

int32_t I(Args a, int i)
{
    return GetArgInt32(a, i);
}

float F(Args a, int i)
{
    return GetArgFloat(a, i);
}

bool B(Args a, int i)
{
    return GetArgBool(a, i);
}

// A built-in whose body uses only its arguments (a) and its result (r).
#define RUNNER_PART(NAME, ARGC, ...)                                          \
    BuiltinRow                                                                \
    {                                                                         \
        NAME,                                                                 \
            []([[maybe_unused]] RValue* r, VKObjectBase*, VKObjectBase*, int, \
               [[maybe_unused]] RValue* a) { __VA_ARGS__; },                  \
            ARGC                                                              \
    }

// ---- Types ------------------------------------------------------------------------------------

const BuiltinRow kTypeRows[] = {
    RUNNER_PART("part_type_create", 0, SetRealResult(r, ParticleType_Create())),
    RUNNER_PART("part_type_destroy", 1, ParticleType_Destroy(I(a, 0))),
    RUNNER_PART("part_type_exists", 1, SetRealResult(r, ParticleType_Exists(I(a, 0)) ? 1 : 0)),
    RUNNER_PART("part_type_clear", 1, ParticleType_Clear(I(a, 0))),
    RUNNER_PART("part_type_shape", 2, ParticleType_SetShape(I(a, 0), I(a, 1))),
    RUNNER_PART("part_type_sprite", 5,
                ParticleType_SetSprite(I(a, 0), I(a, 1), B(a, 2), B(a, 3), B(a, 4))),
    RUNNER_PART("part_type_size", 5,
                ParticleType_SetSize(I(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4))),
    RUNNER_PART("part_type_scale", 3, ParticleType_SetScale(I(a, 0), F(a, 1), F(a, 2))),
    RUNNER_PART("part_type_life", 3, ParticleType_SetLife(I(a, 0), I(a, 1), I(a, 2))),
    RUNNER_PART("part_type_step", 3, ParticleType_SetStep(I(a, 0), I(a, 1), I(a, 2))),
    RUNNER_PART("part_type_death", 3, ParticleType_SetDeath(I(a, 0), I(a, 1), I(a, 2))),
    RUNNER_PART("part_type_speed", 5,
                ParticleType_SetSpeed(I(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4))),
    RUNNER_PART("part_type_direction", 5,
                ParticleType_SetDirection(I(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4))),
    RUNNER_PART("part_type_orientation", 6,
                ParticleType_SetOrientation(I(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), B(a, 5))),
    RUNNER_PART("part_type_gravity", 3, ParticleType_SetGravity(I(a, 0), F(a, 1), F(a, 2))),
};

// Each colour built-in is registered under both spellings.
#define RUNNER_COLOUR_ROWS(SPELLING)                                                          \
    RUNNER_PART("part_type_" SPELLING "_mix", 3,                                              \
                ParticleType_SetColourMix(I(a, 0), I(a, 1), I(a, 2)))                         \
    ,                                                                                         \
        RUNNER_PART("part_type_" SPELLING "_rgb", 7,                                          \
                    ParticleType_SetColourRGB(I(a, 0), I(a, 1), I(a, 2), I(a, 3), I(a, 4),    \
                                              I(a, 5), I(a, 6))),                             \
        RUNNER_PART("part_type_" SPELLING "_hsv", 7,                                          \
                    ParticleType_SetColourHSV(I(a, 0), I(a, 1), I(a, 2), I(a, 3), I(a, 4),    \
                                              I(a, 5), I(a, 6))),                             \
        RUNNER_PART("part_type_" SPELLING "1", 2, ParticleType_SetColour1(I(a, 0), I(a, 1))), \
        RUNNER_PART("part_type_" SPELLING "2", 3,                                             \
                    ParticleType_SetColour2(I(a, 0), I(a, 1), I(a, 2))),                      \
        RUNNER_PART("part_type_" SPELLING "3", 4,                                             \
                    ParticleType_SetColour3(I(a, 0), I(a, 1), I(a, 2), I(a, 3)))

const BuiltinRow kColourRows[] = {
    RUNNER_COLOUR_ROWS("color"),
    RUNNER_COLOUR_ROWS("colour"),
    RUNNER_PART("part_type_alpha1", 2, ParticleType_SetAlpha1(I(a, 0), F(a, 1))),
    RUNNER_PART("part_type_alpha2", 3, ParticleType_SetAlpha2(I(a, 0), F(a, 1), F(a, 2))),
    RUNNER_PART("part_type_alpha3", 4, ParticleType_SetAlpha3(I(a, 0), F(a, 1), F(a, 2), F(a, 3))),
    RUNNER_PART("part_type_blend", 2, ParticleType_SetBlend(I(a, 0), B(a, 1))),
};

// ---- Systems ----------------------------------------------------------------------------------

const BuiltinRow kSystemRows[] = {
    RUNNER_PART("part_system_create", 0, SetRealResult(r, ParticleSystem_Create(-1, true))),
    RUNNER_PART("part_system_destroy", 1, ParticleSystem_Destroy(I(a, 0))),
    RUNNER_PART("part_system_exists", 1, SetRealResult(r, ParticleSystem_Exists(I(a, 0)) ? 1 : 0)),
    RUNNER_PART("part_system_clear", 1, ParticleSystem_Clear(I(a, 0), true)),
    RUNNER_PART("part_system_draw_order", 2, ParticleSystem_SetDrawOrder(I(a, 0), B(a, 1))),
    RUNNER_PART("part_system_depth", 2, ParticleSystem_SetDepth(I(a, 0), F(a, 1))),
    RUNNER_PART("part_system_position", 3, ParticleSystem_SetPosition(I(a, 0), F(a, 1), F(a, 2))),
    RUNNER_PART("part_system_automatic_update", 2,
                ParticleSystem_SetAutomaticUpdate(I(a, 0), B(a, 1))),
    RUNNER_PART("part_system_automatic_draw", 2, ParticleSystem_SetAutomaticDraw(I(a, 0), B(a, 1))),
    RUNNER_PART("part_system_update", 1, ParticleSystem_Update(I(a, 0))),
    RUNNER_PART("part_system_drawit", 1, ParticleSystem_DrawIt(I(a, 0))),
};

CRoomLayer* LayerOf(Args a, int i)
{
    return LayerArgument(RoomLayers_GetTargetRoom(), a, i);
}

void F_PartSystemCreateLayer(RValue* r, VKObjectBase*, VKObjectBase*, int argc, RValue* a)
{
    const CRoomLayer* layer = LayerOf(a, 0);
    const bool persistent = argc > 1 && B(a, 1);
    SetRealResult(r, layer == nullptr ? -1 : ParticleSystem_Create(layer->id, persistent));
}

const BuiltinRow kLayerRows[] = {
    {"part_system_create_layer", &F_PartSystemCreateLayer, 2},
    RUNNER_PART("part_system_get_layer", 1, SetRealResult(r, ParticleSystem_GetLayer(I(a, 0)))),
    RUNNER_PART(
        "part_system_layer", 2,
        if (const CRoomLayer* layer = LayerOf(a, 1)) {
            ParticleSystem_SetLayer(I(a, 0), layer->id);
        } SetRealResult(r, -1)),
};

// ---- Particles, emitters, effects -------------------------------------------------------------

const BuiltinRow kParticleRows[] = {
    RUNNER_PART("part_particles_create", 5,
                ParticleSystem_CreateParticles(I(a, 0), F(a, 1), F(a, 2), I(a, 3), I(a, 4))),
    RUNNER_PART("part_particles_create_color", 6,
                ParticleSystem_CreateParticlesColour(I(a, 0), F(a, 1), F(a, 2), I(a, 3),
                                                     static_cast<uint32_t>(I(a, 4)), I(a, 5))),
    RUNNER_PART("part_particles_create_colour", 6,
                ParticleSystem_CreateParticlesColour(I(a, 0), F(a, 1), F(a, 2), I(a, 3),
                                                     static_cast<uint32_t>(I(a, 4)), I(a, 5))),
    RUNNER_PART("part_particles_clear", 1, ParticleSystem_ClearParticles(I(a, 0))),
    RUNNER_PART("part_particles_count", 1, SetRealResult(r, ParticleSystem_ParticleCount(I(a, 0)))),
    RUNNER_PART("part_emitter_create", 1, SetRealResult(r, ParticleEmitter_Create(I(a, 0)))),
    RUNNER_PART("part_emitter_destroy", 2, ParticleEmitter_Destroy(I(a, 0), I(a, 1))),
    RUNNER_PART("part_emitter_destroy_all", 1, ParticleEmitter_DestroyAll(I(a, 0))),
    RUNNER_PART("part_emitter_exists", 2,
                SetRealResult(r, ParticleEmitter_Exists(I(a, 0), I(a, 1)) ? 1 : 0)),
    RUNNER_PART("part_emitter_clear", 2, ParticleEmitter_Clear(I(a, 0), I(a, 1))),
    RUNNER_PART("part_emitter_region", 8,
                ParticleEmitter_SetRegion(I(a, 0), I(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5),
                                          I(a, 6), I(a, 7))),
    RUNNER_PART("part_emitter_burst", 4, ParticleEmitter_Burst(I(a, 0), I(a, 1), I(a, 2), I(a, 3))),
    RUNNER_PART("part_emitter_stream", 4,
                ParticleEmitter_Stream(I(a, 0), I(a, 1), I(a, 2), I(a, 3))),
    RUNNER_PART(
        "effect_create_below", 5,
        Effect_Create(false, I(a, 0), F(a, 1), F(a, 2), I(a, 3), static_cast<uint32_t>(I(a, 4)))),
    RUNNER_PART(
        "effect_create_above", 5,
        Effect_Create(true, I(a, 0), F(a, 1), F(a, 2), I(a, 3), static_cast<uint32_t>(I(a, 4)))),
    RUNNER_PART("effect_clear", 0, Effect_Clear()),
};

#undef RUNNER_COLOUR_ROWS
#undef RUNNER_PART

}  // namespace

void InitParticleFunctions()
{
    RegisterBuiltinRows(kTypeRows);
    RegisterBuiltinRows(kColourRows);
    RegisterBuiltinRows(kSystemRows);
    // The header pass registers the built-ins: the layered mode is the header's.
    const LoaderState& state = GameData();
    if (state.hasHeader ? state.header.version2 : g_version2)
    {
        RegisterBuiltinRows(kLayerRows);
    }
    RegisterBuiltinRows(kParticleRows);
}

}  // namespace runner
