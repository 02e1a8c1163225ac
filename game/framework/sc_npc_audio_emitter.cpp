// sc_npc_audio_emitter: positional sound emitters of instances (see sc_npc_audio_emitter.h).
#include "game/framework/sc_npc_audio_emitter.h"

namespace game
{

namespace sc_npc_audio_emitter_detail
{

// The audio engine's linear distance model.
constexpr double kLinearDistance = 3;

}  // namespace sc_npc_audio_emitter_detail

GAME_SCRIPT(audio_npc_emitter_create)
{
    using namespace sc_npc_audio_emitter_detail;
    const Value emitter = audio_emitter_create();
    // The model is global to the engine: every call sets it again.
    audio_falloff_set_model(kLinearDistance);
    audio_emitter_position(emitter, self["x"_v], self["y"_v], 0);
    audio_emitter_falloff(emitter, args[0], args[1], kNpcEmitterFalloffFactor);
    return emitter;
}

GAME_SCRIPT_FILE(sc_npc_audio_emitter)
{
    GAME_BIND(audio_npc_emitter_create);
}

}  // namespace game
