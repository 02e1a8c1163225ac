// Helpers of the music and sound tests: a run whose room holds the game manager with the music
// state its Create gives, the manager's music-list rules served for as long as the manager has
// no Step of its own, and what a player hears of a sound (its gain, its pitch, the gains the
// mixer gives its voices).
#pragma once

#include "game/GameFixture.h"

#include "Files/Room/RoomStart.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Files/Sound/VKOpenAL/VKOpenAL.h"

#include <string>
#include <string_view>
#include <vector>

namespace musictest
{

// The game manager serves its music list in its own Step once the game has one.
inline bool ManagerServesTheMusicList()
{
    for (const game::RowDecl& row : game::GameRows())
    {
        if (std::string_view(row.name) == "kfl_Object_obj_game_manager_Step_0")
        {
            return true;
        }
    }
    return false;
}

// The music state and the volumes of the game manager's Create, where the game gives them not
// (yet).
inline void PrepareManager()
{
    using namespace game;
    if (!of(obj_game_manager)["bgm_list"_v].exists())
    {
        of(obj_game_manager)["bgm_list"_v] = ds_list_create();
        of(obj_game_manager)["bgm_fadeOut_duration"_v] = 1;
        of(obj_game_manager)["bgm_stop_all"_v] = false;
    }
    if (!global["bgm_vol"_v].exists())
    {
        global["bgm_vol"_v] = 1;
    }
    if (!global["sfx_vol"_v].exists())
    {
        global["sfx_vol"_v] = 1;
    }
}

// The game manager's rules for its music list, in its Step: the head plays alone or fades out
// for a newer track; the second starts beside a fading head when it cross-fades and is dropped
// when a third waits; dead tracks leave from the head; a stop-all request fades every track.
inline void ServeMusicList()
{
    using namespace game;
    const Value list = of(obj_game_manager)["bgm_list"_v];
    int count = ds_list_size(list).toInt();
    for (int i = 0; i < count && i < 2; ++i)
    {
        const Value track = ds_list_find_value(list, i);
        if (!instance_exists(track).truthy())
        {
            continue;
        }
        // The head waits for nothing; the second waits for the head unless it cross-fades.
        if (count > i + 1)
        {
            of(track)["bgm_destroy"_v] = true;
            of(track)["bgm_target_vol"_v] = 0;
        }
        else if (i == 0 || of(track)["bgm_cross_fade"_v].get().truthy())
        {
            of(track)["bgm_start"_v] = true;
        }
    }
    for (int i = 0; i < count; ++i)
    {
        if (!instance_exists(ds_list_find_value(list, 0)).truthy())
        {
            ds_list_delete(list, 0);
        }
    }
    count = ds_list_size(list).toInt();
    if (of(obj_game_manager)["bgm_stop_all"_v].get().truthy())
    {
        for (int i = 0; i < count; ++i)
        {
            const Value track = ds_list_find_value(list, i);
            if (instance_exists(track).truthy())
            {
                of(track)["bgm_destroy"_v] = true;
                of(track)["bgm_target_vol"_v] = 0;
                of(track)["bgm_gain_duration"_v] = of(obj_game_manager)["bgm_fadeOut_duration"_v];
            }
        }
        of(obj_game_manager)["bgm_stop_all"_v] = false;
    }
}

// A run of the game whose room holds the game manager. The first Begin Step gives it its music
// state before every callback of the test; every Begin Step serves the music list after the
// test's callbacks, while the manager has no Step of its own.
class MusicRun
{
public:
    MusicRun()
    {
        run.place(game::obj_game_manager);
        run.at(
            1, [](gametest::Frame&) { PrepareManager(); }, gametest::When::BeginStep);
    }
    gametest::GameResult start()
    {
        if (!ManagerServesTheMusicList())
        {
            run.every([](gametest::Frame&) { ServeMusicList(); }, gametest::When::BeginStep);
        }
        return run.start();
    }

    gametest::GameRun run;
};

// The name of the room the game is in.
inline std::string CurrentRoomName()
{
    return game::room_get_name(runner::g_roomSwitch.currentIndex).text();
}

// ---- What a player hears --------------------------------------------------------------------

inline double SoundGain(const game::Value& sound)
{
    return game::audio_sound_get_gain(sound).real();
}

inline double SoundPitch(const game::Value& sound)
{
    return game::call(game::BuiltinFn<"audio_sound_get_pitch">(), sound).real();
}

inline bool Playing(const game::Value& sound)
{
    return game::audio_is_playing(sound).truthy();
}

// The active voices of a sound asset.
inline std::vector<const runner::SoundInstance*> VoicesOf(int32_t sound)
{
    std::vector<const runner::SoundInstance*> out;
    for (const auto& voice : runner::Audio_Voices())
    {
        if (voice && voice->active.load() && voice->soundId == sound)
        {
            out.push_back(voice.get());
        }
    }
    return out;
}

// The gain a voice's source is set to play at before distance (sound, voice and emitter gains);
// the mixer ramps towards it.
inline float SourceGain(const runner::SoundInstance& voice)
{
    runner::ALCcontext* context = runner::alcGetCurrentContext();
    runner::MutexGuard lock(context->lock);
    const runner::ALSourceRecord* source = context->FindSource(runner::Audio_VoiceSource(voice));
    return source != nullptr ? source->targetGain : -1.0f;
}

// What distance leaves of a voice's loudness: the mixer's gain for the voice's source at unit
// gain, unpanned.
inline float DistanceGain(const runner::SoundInstance& voice)
{
    runner::ALCcontext* context = runner::alcGetCurrentContext();
    runner::MutexGuard lock(context->lock);
    const runner::ALSourceRecord* source = context->FindSource(runner::Audio_VoiceSource(voice));
    if (source == nullptr || context->device == nullptr)
    {
        return -1.0f;
    }
    runner::SourceMixParams params;
    runner::ComputeSourceGains(*source, *context, *context->device, 1.0f, &params, false);
    return params.gains[0];
}

}  // namespace musictest
