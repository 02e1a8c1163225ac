// The audio built-ins: each converts its arguments, calls one core operation of the audio engine
// and stores the result. With the no-audio flag every one returns at once with its result left
// undefined, except audio_system_is_available, audio_sound_is_playable, audio_stop_recording
// and MCI_command.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

// The 96 rows in registration order.
std::span<const BuiltinRow> SoundFunctionRows();
// Registers them (the "Sound.." step of the built-in registration).
void InitSoundFunctions();
// Posts the start-up event 75 {"event_type": "audio_system_status", "status": "available"}.
void Audio_PostSystemStatus();

}  // namespace runner
