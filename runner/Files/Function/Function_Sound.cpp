/*
 * Exposes the sound engine to game scripts as a table of named built-ins. A typical handler
 * converts its script arguments, forwards them to the audio, audio group, buffer sound or Ogg
 * layer and stores the answer in the result slot. Handlers keep no state of their own and ignore
 * self and other, so the effects of a call lie in the engine or in the shared debug overlay flags.
 * Most rows go through Guarded, which turns the call into a no-op when audio is disabled. The
 * table is handed out as a span or registered directly, and a separate entry point posts the audio
 * system status event.
 */
#include "Files/Function/Function_Sound.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Debug/DebugOverlay.h"
#include "Files/Sound/Audio_BufferSound.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/Console.h"

namespace runner
{

namespace
{

// Event number under which Audio_PostSystemStatus posts its map; nothing else here uses it.
constexpr int32_t kAudioSystemStatusEvent = 75;

// With the no-audio flag the built-in returns at once and its result stays undefined.
template <BuiltinFunction Core>
void Guarded(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args)
{
    // The flag is read on each call rather than at registration, so the table stays the same
    // whether or not audio is disabled. Returning here also skips argument conversion, so a badly
    // typed argument goes unnoticed in that mode.
    if (Audio_NoAudio())
    {
        return;
    }
    // Core is a template argument, not a captured value, so every wrapped handler gets its own
    // instantiation with the plain built-in signature. That is what lets the constexpr table hold
    // it as an ordinary function pointer.
    Core(result, self, other, argc, args);
}

// Reads the argument as a double and narrows it to float for the engine calls. Whole numbers above
// 2^24 may be rounded: 16777217 arrives as 16777216.
float RealArg(const RValue* args, int i)
{
    return static_cast<float>(GetArgReal(args, i));
}

// Only writes a console line; the caller passes the script spelling of its own name so that the
// message shows what the game called. There is no once-only check, so a call made every step
// prints every step.
void Deprecated(const char* name)
{
    GetDebugConsole().Output("%s :: deprecated function\n", name);
}

// Fetches the whole vector and picks one component. There is no bounds check, so axis must be 0, 1
// or 2, which is what the x, y and z getters pass. The array has no defaults, so the value
// returned is whatever Audio_EmitterGetPosition wrote.
float EmitterPosition(int32_t emitter, int axis)
{
    float position[3];
    Audio_EmitterGetPosition(emitter, position);
    return position[axis];
}

// Velocity counterpart of EmitterPosition, with the same limits on axis and the same reliance on
// the engine call to fill all three components.
float EmitterVelocity(int32_t emitter, int axis)
{
    float velocity[3];
    Audio_EmitterGetVelocity(emitter, velocity);
    return velocity[axis];
}

// MCI_command: there is no multimedia command interpreter here, and game text never reaches a
// shell; every command answers with an empty reply.
void F_MciCommand(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetStringResult(result, "");
}

// Short form without a listener argument: it fixes the listener at 0, so the coordinates start at
// args[0]. audio_listener_set_position takes the listener first and shifts everything by one.
void F_AudioListenerPosition(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_ListenerPosition(0, RealArg(args, 0), RealArg(args, 1), RealArg(args, 2));
}

void F_AudioListenerVelocity(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_ListenerVelocity(0, RealArg(args, 0), RealArg(args, 1), RealArg(args, 2));
}

// Passes six floats for listener 0 in script order. Their order carries the meaning, since nothing
// here names or checks them.
void F_AudioListenerOrientation(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_ListenerOrientation(0, RealArg(args, 0), RealArg(args, 1), RealArg(args, 2),
                              RealArg(args, 3), RealArg(args, 4), RealArg(args, 5));
}

// The emitter handle comes first, so the coordinates sit at indices 1 to 3, unlike the short
// listener calls that start at 0.
void F_AudioEmitterPosition(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_SetEmitterPosition(GetArgInt32(args, 0), RealArg(args, 1), RealArg(args, 2),
                             RealArg(args, 3));
}

void F_AudioEmitterVelocity(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_SetEmitterVelocity(GetArgInt32(args, 0), RealArg(args, 1), RealArg(args, 2),
                             RealArg(args, 3));
}

// Reports Audio_Enabled, a different query from the no-audio flag tested by Guarded. With that
// flag set this body never runs, so the script sees an untouched result rather than false.
void F_AudioSystem(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetBoolResult(result, Audio_Enabled());
}

// The handle travels to the script as a real and comes back through GetArgInt32 in the other
// emitter calls. A double represents every 32-bit integer exactly, so nothing is lost on the way.
void F_AudioEmitterCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Audio_CreateEmitter());
}

void F_AudioEmitterFree(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_FreeEmitter(GetArgInt32(args, 0));
}

// Sound and priority are read into locals before the call because C++ leaves the evaluation order
// of function arguments unspecified. The last argument is converted inside the call, after both
// locals, so conversions run strictly left to right.
void F_AudioPlaySound(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t sound = GetArgInt32(args, 0);
    const double priority = GetArgReal(args, 1);
    SetRealResult(result, Audio_PlaySoundSimple(sound, priority, GetArgInt32(args, 2)));
}

// The script order differs from audio_play_sound: the emitter leads, loop is third, and the real
// value that audio_play_sound takes second comes last here. Copying an argument list from one
// handler to the other would mix up loop and priority.
void F_AudioPlaySoundOn(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t emitter = GetArgInt32(args, 0);
    const int32_t sound = GetArgInt32(args, 1);
    const int32_t loop = GetArgInt32(args, 2);
    SetRealResult(result, Audio_PlaySound(emitter, sound, loop, GetArgReal(args, 3)));
}

void F_AudioPlaySoundAt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t sound = GetArgInt32(args, 0);
    // Declarators in one declaration are initialised left to right, so these combined lines still
    // convert the arguments in script order. Splitting them is harmless, but moving the reads into
    // the call below would lose that order.
    const float x = RealArg(args, 1), y = RealArg(args, 2), z = RealArg(args, 3);
    const float reference = RealArg(args, 4), maximum = RealArg(args, 5), factor = RealArg(args, 6);
    const int32_t loop = GetArgInt32(args, 7);
    SetRealResult(result, Audio_PlaySoundAt(sound, x, y, z, reference, maximum, factor, loop,
                                            GetArgReal(args, 8)));
}

void F_AudioFalloffSetModel(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_SetFalloffModel(GetArgInt32(args, 0));
}

void F_AudioStopSound(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_StopSound(GetArgInt32(args, 0));
}

void F_AudioPauseSound(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_PauseSound(GetArgInt32(args, 0));
}

void F_AudioResumeSound(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_ResumeSound(GetArgInt32(args, 0));
}

void F_AudioPauseAll(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Audio_PauseAll();
}

void F_AudioResumeAll(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Audio_ResumeAll();
}

void F_AudioIsPlaying(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, Audio_IsPlaying(GetArgInt32(args, 0)));
}

void F_AudioIsPaused(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, Audio_IsPaused(GetArgInt32(args, 0)));
}

void F_AudioExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, Audio_Exists(GetArgInt32(args, 0)));
}

// Answers 1.0 without asking the engine, and its row skips Guarded, so scripts get the same answer
// even with the no-audio flag set.
void F_AudioSystemIsAvailable(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, 1.0);
}

// Makes the same Audio_Exists test as audio_exists, but its row is not guarded. With audio
// disabled this one still stores a bool while audio_exists leaves its result untouched.
void F_AudioSoundIsPlayable(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, Audio_Exists(GetArgInt32(args, 0)));
}

// Short form of audio_set_master_gain with the listener fixed at 0: audio_master_gain(0.5) makes
// the same engine call as audio_set_master_gain(0, 0.5).
void F_AudioMasterGain(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_SetMasterGain(0, RealArg(args, 0));
}

void F_AudioEmitterExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, Audio_EmitterExists(GetArgInt32(args, 0)));
}

void F_AudioGetType(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_GetType(GetArgInt32(args, 0)));
}

void F_AudioEmitterGain(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_SetEmitterGain(GetArgInt32(args, 0), RealArg(args, 1));
}

void F_AudioEmitterPitch(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_SetEmitterPitch(GetArgInt32(args, 0), RealArg(args, 1));
}

void F_AudioEmitterFalloff(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_SetEmitterFalloff(GetArgInt32(args, 0), RealArg(args, 1), RealArg(args, 2),
                            RealArg(args, 3));
}

void F_AudioChannelNum(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_SetChannelCount(GetArgInt32(args, 0));
}

// The music calls here and below no longer reach the engine; they only report themselves. Their
// rows are still guarded, so with audio disabled even the console message is absent.
void F_AudioPlayMusic(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Deprecated("audio_play_music");
}

void F_AudioStopMusic(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Deprecated("audio_stop_music");
}

void F_AudioPauseMusic(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Deprecated("audio_pause_music");
}

void F_AudioResumeMusic(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Deprecated("audio_resume_music");
}

// The one music call that has to answer something: 0.0, so a script waiting for music to end moves
// on.
void F_AudioMusicIsPlaying(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Deprecated("audio_music_is_playing");
    SetRealResult(result, 0.0);
}

void F_AudioMusicGain(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Deprecated("audio_music_gain");
}

// Id and gain are converted before the call so that the third argument is read last, as in
// audio_play_sound. The gain is passed on without clamping here.
void F_AudioSoundGain(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t id = GetArgInt32(args, 0);
    const float gain = GetArgFloat(args, 1);
    Audio_SoundGain(id, gain, GetArgInt32(args, 2));
}

void F_AudioSoundPitch(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_SoundPitch(GetArgInt32(args, 0), GetArgFloat(args, 1));
}

// Scripts cannot choose the flag; this built-in always passes false to Audio_StopAll.
void F_AudioStopAll(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Audio_StopAll(false);
}

void F_AudioSoundLength(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_SoundLength(GetArgInt32(args, 0)));
}

void F_AudioEmitterGetGain(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_EmitterGetGain(GetArgInt32(args, 0)));
}

void F_AudioEmitterGetPitch(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_EmitterGetPitch(GetArgInt32(args, 0)));
}

// This and the five getters after it differ only in the helper and the axis they use: 0 is x, 1 is
// y, 2 is z. Each call fetches the full vector again, so reading all three components costs three
// engine lookups.
void F_AudioEmitterGetX(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, EmitterPosition(GetArgInt32(args, 0), 0));
}

void F_AudioEmitterGetY(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, EmitterPosition(GetArgInt32(args, 0), 1));
}

void F_AudioEmitterGetZ(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, EmitterPosition(GetArgInt32(args, 0), 2));
}

void F_AudioEmitterGetVx(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, EmitterVelocity(GetArgInt32(args, 0), 0));
}

void F_AudioEmitterGetVy(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, EmitterVelocity(GetArgInt32(args, 0), 1));
}

void F_AudioEmitterGetVz(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, EmitterVelocity(GetArgInt32(args, 0), 2));
}

// Listener-taking form: audio_listener_set_position(0, 10, 20, 5) ends in the same engine call as
// audio_listener_position(10, 20, 5). The listener number is not checked before it is forwarded.
void F_AudioListenerSetPosition(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_ListenerPosition(GetArgInt32(args, 0), RealArg(args, 1), RealArg(args, 2),
                           RealArg(args, 3));
}

void F_AudioListenerSetVelocity(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_ListenerVelocity(GetArgInt32(args, 0), RealArg(args, 1), RealArg(args, 2),
                           RealArg(args, 3));
}

// Listener first, then the six floats at indices 1 to 6, one place later than in
// audio_listener_orientation. This is why its row declares 7 arguments.
void F_AudioListenerSetOrientation(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_ListenerOrientation(GetArgInt32(args, 0), RealArg(args, 1), RealArg(args, 2),
                              RealArg(args, 3), RealArg(args, 4), RealArg(args, 5),
                              RealArg(args, 6));
}

void F_AudioListenerGetData(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_GetListenerData(GetArgInt32(args, 0)));
}

void F_AudioSetMasterGain(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_SetMasterGain(GetArgInt32(args, 0), RealArg(args, 1));
}

void F_AudioGetMasterGain(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_GetMasterGain(GetArgInt32(args, 0)));
}

void F_AudioSoundGetGain(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_SoundGetGain(GetArgInt32(args, 0)));
}

void F_AudioSoundGetPitch(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_SoundGetPitch(GetArgInt32(args, 0)));
}

// The c_str pointer is used within the statement that obtains the name. If the name is a temporary
// it lives until that statement ends, so do not store the pointer in a local and use it
// afterwards.
void F_AudioGetName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, Audio_GetName(GetArgInt32(args, 0)).c_str());
}

void F_AudioSoundSetTrackPosition(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_SetTrackPosition(GetArgInt32(args, 0), GetArgFloat(args, 1));
}

void F_AudioSoundGetTrackPosition(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_GetTrackPos(GetArgInt32(args, 0)));
}

// The bool is LoadAudioGroup's own answer to the request. Whether the group is loaded and how far
// it has come are separate queries, audio_group_is_loaded and audio_group_load_progress.
void F_AudioGroupLoad(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, LoadAudioGroup(GetArgInt32(args, 0)));
}

void F_AudioGroupUnload(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, UnloadAudioGroup(GetArgInt32(args, 0)));
}

void F_AudioGroupIsLoaded(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, AudioGroup_IsLoaded(GetArgInt32(args, 0)));
}

void F_AudioGroupLoadProgress(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, AudioGroup_LoadProgress(GetArgInt32(args, 0)));
}

// Keep the lookup and SetStringResult in one statement, for the same lifetime reason as in
// audio_get_name.
void F_AudioGroupName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, AudioGroup_GetName(GetArgInt32(args, 0)).c_str());
}

void F_AudioGroupStopAll(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_GroupStopAll(GetArgInt32(args, 0));
}

// Follows the argument layout of audio_sound_gain with a group number in place of the sound id:
// target, gain, then an integer read last.
void F_AudioGroupSetGain(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t group = GetArgInt32(args, 0);
    const float gain = GetArgFloat(args, 1);
    Audio_GroupSetGain(group, gain, GetArgInt32(args, 2));
}

// Six integers of the same type are forwarded, so the compiler cannot notice a swap. The order is
// buffer, format, rate, offset, length, then the final argument, and neither offset nor length is
// checked against the buffer here.
void F_AudioCreateBufferSound(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t buffer = GetArgInt32(args, 0), format = GetArgInt32(args, 1),
                  rate = GetArgInt32(args, 2);
    const int32_t offset = GetArgInt32(args, 3), length = GetArgInt32(args, 4);
    SetRealResult(result, Audio_CreateBufferSound(buffer, format, rate, offset, length,
                                                  GetArgInt32(args, 5)));
}

// Unlike audio_emitter_free, the free calls for buffer sounds and play queues hand the engine's
// return value back to the script.
void F_AudioFreeBufferSound(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_FreeBufferSound(GetArgInt32(args, 0)));
}

void F_AudioCreatePlayQueue(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t format = GetArgInt32(args, 0), rate = GetArgInt32(args, 1);
    SetRealResult(result, Audio_CreatePlayQueue(format, rate, GetArgInt32(args, 2)));
}

void F_AudioFreePlayQueue(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_FreePlayQueue(GetArgInt32(args, 0)));
}

// The queue comes first and the buffer second. Offset and the last integer are forwarded as given,
// with no range check at this level.
void F_AudioQueueSound(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t queue = GetArgInt32(args, 0), buffer = GetArgInt32(args, 1),
                  offset = GetArgInt32(args, 2);
    SetRealResult(result, Audio_QueueSound(queue, buffer, offset, GetArgInt32(args, 3)));
}

void F_AudioStartRecording(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_StartRecording(GetArgInt32(args, 0)));
}

// Its row is not guarded, unlike audio_start_recording, so Audio_StopRecording runs and a result
// is stored even when the no-audio flag is set.
void F_AudioStopRecording(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_StopRecording(GetArgInt32(args, 0)));
}

// The count comes from enumerating the recorders on each call, not from a number remembered here,
// so it is better not called in a tight loop.
void F_AudioGetRecorderCount(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Audio_EnumerateRecorders());
}

void F_AudioGetRecorderInfo(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_GetRecorderInfo(GetArgInt32(args, 0)));
}

void F_AudioSoundGetListenerMask(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_SoundGetListenerMask(GetArgInt32(args, 0)));
}

// Returns nothing to the script, while its getter returns the mask as a real. The mask passes
// through a signed 32-bit integer, so a mask with the top bit set reads as a negative number on
// that type.
void F_AudioSoundSetListenerMask(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_SoundSetListenerMask(GetArgInt32(args, 0), GetArgInt32(args, 1));
}

void F_AudioEmitterGetListenerMask(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_EmitterGetListenerMask(GetArgInt32(args, 0)));
}

void F_AudioEmitterSetListenerMask(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Audio_EmitterSetListenerMask(GetArgInt32(args, 0), GetArgInt32(args, 1));
}

void F_AudioGetListenerMask(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Audio_GlobalListenerMask());
}

void F_AudioSetListenerMask(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Audio_GlobalListenerMask returns a reference to the stored mask, so this assignment replaces
    // it whole; bits not named in the argument are cleared. audio_get_listener_mask reads the same
    // storage.
    Audio_GlobalListenerMask() = GetArgInt32(args, 0);
}

void F_AudioGetListenerInfo(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_GetListenerInfo(GetArgInt32(args, 0)));
}

// A fixed count of one, in keeping with the short listener calls, which address listener 0.
void F_AudioGetListenerCount(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, 1.0);
}

// Any value above zero counts as true: 1 and 2 both pass true, 0 and -1 pass false.
void F_AudioCreateSyncGroup(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_CreateSyncGroup(GetArgInt32(args, 0) > 0));
}

// Always answers 0.0, whether or not the group number was known, so a script cannot detect a bad
// group from the result. Start, pause, resume and stop behave the same way.
void F_AudioDestroySyncGroup(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    OggAudio().DestroySyncGroup(GetArgInt32(args, 0));
    SetRealResult(result, 0.0);
}

void F_AudioPlayInSyncGroup(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t group = GetArgInt32(args, 0);
    SetRealResult(result, Audio_PlayInSyncGroup(group, GetArgInt32(args, 1)));
}

void F_AudioStartSyncGroup(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    OggAudio().StartSyncGroup(GetArgInt32(args, 0));
    SetRealResult(result, 0.0);
}

void F_AudioPauseSyncGroup(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    OggAudio().PauseSyncGroup(GetArgInt32(args, 0));
    SetRealResult(result, 0.0);
}

void F_AudioResumeSyncGroup(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    OggAudio().ResumeSyncGroup(GetArgInt32(args, 0));
    SetRealResult(result, 0.0);
}

void F_AudioStopSyncGroup(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    OggAudio().StopSyncGroup(GetArgInt32(args, 0));
    SetRealResult(result, 0.0);
}

// The only one of these sync group calls made directly on the Ogg layer that returns a real
// measurement instead of a fixed 0.0.
void F_AudioSyncGroupGetTrackPos(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, OggAudio().GetSyncGroupTrackPos(GetArgInt32(args, 0)));
}

void F_AudioSyncGroupDebug(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t group = GetArgInt32(args, 0);
    // Assigns the whole flag word rather than setting one bit, so this replaces the overlay chosen
    // by audio_debug. Only -1 switches the overlay off: group 3 selects the sync overlay, -1
    // leaves the flags at 0, and any other negative number still selects it.
    DebugOverlay_Flags() = group == -1 ? 0 : kDebugOverlayAudioSync;
    // Called for -1 too, so the Ogg layer is also told when debugging ends, not just the overlay.
    OggAudio().SetDebugSyncGroup(group);
    SetRealResult(result, 0.0);
}

void F_AudioSyncGroupIsPlaying(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Short-circuit order matters: while audio is inactive the answer is false without reading the
    // argument or touching the Ogg layer.
    SetBoolResult(result, Audio_Active() && OggAudio().IsSyncGroupPlaying(GetArgInt32(args, 0)));
}

void F_AudioCreateStream(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The argument is a string, and the value returned to the script is the one that
    // audio_destroy_stream takes back as an integer.
    SetRealResult(result, Audio_CreateStream(GetArgString(args, 0)));
}

void F_AudioDestroyStream(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Audio_DestroyStream(GetArgInt32(args, 0)));
}

void F_AudioDebug(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Like the sync group switch, this overwrites every overlay flag. audio_debug(1) after
    // audio_sync_group_debug(3) leaves only the audio overlay, and 0 or a negative value clears
    // both.
    DebugOverlay_Flags() = GetArgInt32(args, 0) > 0 ? kDebugOverlayAudio : 0;
    SetRealResult(result, 0.0);
}

// Each row gives the script name, the handler and the argument count. The handlers never look at
// argc, so the count must cover the highest index they read: audio_play_sound_at reads args[0] to
// args[8] and declares 9. Wrap a new handler in Guarded unless it must also answer with audio
// disabled, as MCI_command, audio_system_is_available, audio_sound_is_playable and
// audio_stop_recording do.
constexpr BuiltinRow kSoundFunctions[] = {
    {"MCI_command", &F_MciCommand, 1},
    {"audio_listener_position", &Guarded<&F_AudioListenerPosition>, 3},
    {"audio_listener_velocity", &Guarded<&F_AudioListenerVelocity>, 3},
    {"audio_listener_orientation", &Guarded<&F_AudioListenerOrientation>, 6},
    {"audio_emitter_position", &Guarded<&F_AudioEmitterPosition>, 4},
    {"audio_emitter_velocity", &Guarded<&F_AudioEmitterVelocity>, 4},
    {"audio_system", &Guarded<&F_AudioSystem>, 0},
    {"audio_emitter_create", &Guarded<&F_AudioEmitterCreate>, 0},
    {"audio_emitter_free", &Guarded<&F_AudioEmitterFree>, 1},
    {"audio_play_sound", &Guarded<&F_AudioPlaySound>, 3},
    {"audio_play_sound_on", &Guarded<&F_AudioPlaySoundOn>, 4},
    {"audio_play_sound_at", &Guarded<&F_AudioPlaySoundAt>, 9},
    {"audio_falloff_set_model", &Guarded<&F_AudioFalloffSetModel>, 1},
    {"audio_stop_sound", &Guarded<&F_AudioStopSound>, 1},
    {"audio_pause_sound", &Guarded<&F_AudioPauseSound>, 1},
    {"audio_resume_sound", &Guarded<&F_AudioResumeSound>, 1},
    {"audio_pause_all", &Guarded<&F_AudioPauseAll>, 0},
    {"audio_resume_all", &Guarded<&F_AudioResumeAll>, 0},
    {"audio_is_playing", &Guarded<&F_AudioIsPlaying>, 1},
    {"audio_is_paused", &Guarded<&F_AudioIsPaused>, 1},
    {"audio_exists", &Guarded<&F_AudioExists>, 1},
    {"audio_system_is_available", &F_AudioSystemIsAvailable, 0},
    {"audio_sound_is_playable", &F_AudioSoundIsPlayable, 1},
    {"audio_master_gain", &Guarded<&F_AudioMasterGain>, 1},
    {"audio_emitter_exists", &Guarded<&F_AudioEmitterExists>, 1},
    {"audio_get_type", &Guarded<&F_AudioGetType>, 1},
    {"audio_emitter_gain", &Guarded<&F_AudioEmitterGain>, 2},
    {"audio_emitter_pitch", &Guarded<&F_AudioEmitterPitch>, 2},
    {"audio_emitter_falloff", &Guarded<&F_AudioEmitterFalloff>, 4},
    {"audio_channel_num", &Guarded<&F_AudioChannelNum>, 1},
    {"audio_play_music", &Guarded<&F_AudioPlayMusic>, 2},
    {"audio_stop_music", &Guarded<&F_AudioStopMusic>, 0},
    {"audio_pause_music", &Guarded<&F_AudioPauseMusic>, 0},
    {"audio_resume_music", &Guarded<&F_AudioResumeMusic>, 0},
    {"audio_music_is_playing", &Guarded<&F_AudioMusicIsPlaying>, 0},
    {"audio_music_gain", &Guarded<&F_AudioMusicGain>, 2},
    {"audio_sound_gain", &Guarded<&F_AudioSoundGain>, 3},
    {"audio_sound_pitch", &Guarded<&F_AudioSoundPitch>, 2},
    {"audio_stop_all", &Guarded<&F_AudioStopAll>, 0},
    {"audio_sound_length", &Guarded<&F_AudioSoundLength>, 1},
    {"audio_emitter_get_gain", &Guarded<&F_AudioEmitterGetGain>, 1},
    {"audio_emitter_get_pitch", &Guarded<&F_AudioEmitterGetPitch>, 1},
    {"audio_emitter_get_x", &Guarded<&F_AudioEmitterGetX>, 1},
    {"audio_emitter_get_y", &Guarded<&F_AudioEmitterGetY>, 1},
    {"audio_emitter_get_z", &Guarded<&F_AudioEmitterGetZ>, 1},
    {"audio_emitter_get_vx", &Guarded<&F_AudioEmitterGetVx>, 1},
    {"audio_emitter_get_vy", &Guarded<&F_AudioEmitterGetVy>, 1},
    {"audio_emitter_get_vz", &Guarded<&F_AudioEmitterGetVz>, 1},
    {"audio_listener_set_position", &Guarded<&F_AudioListenerSetPosition>, 4},
    {"audio_listener_set_velocity", &Guarded<&F_AudioListenerSetVelocity>, 4},
    {"audio_listener_set_orientation", &Guarded<&F_AudioListenerSetOrientation>, 7},
    {"audio_listener_get_data", &Guarded<&F_AudioListenerGetData>, 1},
    {"audio_set_master_gain", &Guarded<&F_AudioSetMasterGain>, 2},
    {"audio_get_master_gain", &Guarded<&F_AudioGetMasterGain>, 1},
    {"audio_sound_get_gain", &Guarded<&F_AudioSoundGetGain>, 1},
    {"audio_sound_get_pitch", &Guarded<&F_AudioSoundGetPitch>, 1},
    {"audio_get_name", &Guarded<&F_AudioGetName>, 1},
    {"audio_sound_set_track_position", &Guarded<&F_AudioSoundSetTrackPosition>, 2},
    {"audio_sound_get_track_position", &Guarded<&F_AudioSoundGetTrackPosition>, 1},
    {"audio_group_load", &Guarded<&F_AudioGroupLoad>, 1},
    {"audio_group_unload", &Guarded<&F_AudioGroupUnload>, 1},
    {"audio_group_is_loaded", &Guarded<&F_AudioGroupIsLoaded>, 1},
    {"audio_group_load_progress", &Guarded<&F_AudioGroupLoadProgress>, 1},
    {"audio_group_name", &Guarded<&F_AudioGroupName>, 1},
    {"audio_group_stop_all", &Guarded<&F_AudioGroupStopAll>, 1},
    {"audio_group_set_gain", &Guarded<&F_AudioGroupSetGain>, 3},
    {"audio_create_buffer_sound", &Guarded<&F_AudioCreateBufferSound>, 6},
    {"audio_free_buffer_sound", &Guarded<&F_AudioFreeBufferSound>, 1},
    {"audio_create_play_queue", &Guarded<&F_AudioCreatePlayQueue>, 3},
    {"audio_free_play_queue", &Guarded<&F_AudioFreePlayQueue>, 1},
    {"audio_queue_sound", &Guarded<&F_AudioQueueSound>, 4},
    {"audio_start_recording", &Guarded<&F_AudioStartRecording>, 1},
    {"audio_stop_recording", &F_AudioStopRecording, 1},
    {"audio_get_recorder_count", &Guarded<&F_AudioGetRecorderCount>, 0},
    {"audio_get_recorder_info", &Guarded<&F_AudioGetRecorderInfo>, 1},
    {"audio_sound_get_listener_mask", &Guarded<&F_AudioSoundGetListenerMask>, 1},
    {"audio_sound_set_listener_mask", &Guarded<&F_AudioSoundSetListenerMask>, 2},
    {"audio_emitter_get_listener_mask", &Guarded<&F_AudioEmitterGetListenerMask>, 1},
    {"audio_emitter_set_listener_mask", &Guarded<&F_AudioEmitterSetListenerMask>, 2},
    {"audio_get_listener_mask", &Guarded<&F_AudioGetListenerMask>, 0},
    {"audio_set_listener_mask", &Guarded<&F_AudioSetListenerMask>, 1},
    {"audio_get_listener_info", &Guarded<&F_AudioGetListenerInfo>, 1},
    {"audio_get_listener_count", &Guarded<&F_AudioGetListenerCount>, 0},
    {"audio_create_sync_group", &Guarded<&F_AudioCreateSyncGroup>, 1},
    {"audio_destroy_sync_group", &Guarded<&F_AudioDestroySyncGroup>, 1},
    {"audio_play_in_sync_group", &Guarded<&F_AudioPlayInSyncGroup>, 4},
    {"audio_start_sync_group", &Guarded<&F_AudioStartSyncGroup>, 1},
    {"audio_pause_sync_group", &Guarded<&F_AudioPauseSyncGroup>, 1},
    {"audio_resume_sync_group", &Guarded<&F_AudioResumeSyncGroup>, 1},
    {"audio_stop_sync_group", &Guarded<&F_AudioStopSyncGroup>, 1},
    {"audio_sync_group_get_track_pos", &Guarded<&F_AudioSyncGroupGetTrackPos>, 1},
    {"audio_sync_group_debug", &Guarded<&F_AudioSyncGroupDebug>, 1},
    {"audio_sync_group_is_playing", &Guarded<&F_AudioSyncGroupIsPlaying>, 1},
    {"audio_create_stream", &Guarded<&F_AudioCreateStream>, 1},
    {"audio_destroy_stream", &Guarded<&F_AudioDestroyStream>, 1},
    {"audio_debug", &Guarded<&F_AudioDebug>, 1},
};

}  // namespace

// The span views the static table without copying it, so it stays valid for the life of the
// program. Its length comes from the array itself, so adding a row needs no change here.
std::span<const BuiltinRow> SoundFunctionRows()
{
    return kSoundFunctions;
}

// Registers the same rows that SoundFunctionRows returns, so the two entry points cannot drift
// apart.
void InitSoundFunctions()
{
    RegisterBuiltinRows(kSoundFunctions);
}

// Posts the status unconditionally: neither the no-audio flag nor Audio_Enabled is consulted, and
// the text is always "available".
void Audio_PostSystemStatus()
{
    // Both entries carry text; the 0.0 fills the numeric member of each pair. Scripts look these
    // keys up by name, so renaming one breaks handlers that read it.
    const DSMapPair pairs[] = {{"event_type", 0.0, "audio_system_status"},
                               {"status", 0.0, "available"}};
    // The map has to be complete before its handle is posted. This function keeps no copy of the
    // handle and does not destroy the map itself.
    Async_PostEvent(DS_MapCreateFromPairs(pairs), kAudioSystemStatusEvent);
}

}  // namespace runner
