// obj_audio_trace: a noise trace. Loud actions leave one (audio_trace_create) and listeners find
// it with audio_trace_detect; its extent is its mask scaled by the loudness, and it lives 10
// steps. It neither moves nor changes size.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_audio_trace)

GAME_EVENT(obj_audio_trace, Create, 0)
{
    alarm_set(0, 10);
}

GAME_EVENT(obj_audio_trace, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
