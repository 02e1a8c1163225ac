// obj_filed_bgm: the field music controller that rooms place. It starts the room's music track
// and brings it back whenever it has ended, bends its pitch with the darkness level of the
// first obj_light_manager, lays the night layer over it at full night, and hands over to a
// monster theme whose volume grows as the nearest monster marker (obj_bgm_monsterTracker) comes
// closer to the player.
#include "game/framework/sc_bgm.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

namespace obj_filed_bgm_detail
{

// Markers within this many pixels of the player bring in the monster theme; its volume is the
// closeness, 1 at the player and 0 at this distance.
constexpr double kMonsterRange = 1600;
// Steps the monster theme outlasts every marker being out of range, and the last marker gone.
constexpr double kOutOfRangeSteps = 360;
constexpr double kNoMarkerSteps = 160;
// The room's track while a monster is near; the pitch the music settles at in full night.
constexpr double kMonsterNearPitch = 0.1;
constexpr double kNightPitch = 0.3;
// The night layer plays at this part of the music volume.
constexpr double kNightLayerVolume = 0.2;

bool TrackExists(const Value& track)
{
    return instance_exists(track).truthy();
}

// Counts one step towards switching the monster theme off, switching it off once the count
// has reached limit; while the theme is off, the room's music is brought back when its track
// has ended.
void CountTowardsOff(Inst self, double limit)
{
    if (self["monster_bgm_deactivate_timer"_v] < Value(limit))
    {
        self["monster_bgm_deactivate_timer"_v] += 1;
    }
    else
    {
        self["monster_bgm_activate"_v] = false;
    }
    if (self["monster_bgm_activate"_v].get().truthy())
    {
        return;
    }
    const Value theme = self["monster_bgm_instance_id"_v];
    if (theme != Value(noone) && TrackExists(theme))
    {
        of(theme)["bgm_target_vol"_v] = 0;
        self["monster_bgm_instance_id"_v] = noone;
    }
    if (!TrackExists(self["bgm_instance_id"_v]))
    {
        self["bgm_instance_id"_v] =
            audio_bgm_create(self["bgm_asset_index"_v], 0, 1, 32, kMonsterNearPitch, 1, 1);
    }
}

}  // namespace obj_filed_bgm_detail

GAME_EVENT(obj_filed_bgm, PreCreate, 0)
{
    event_inherited();
    self["bgm_asset_index"_v] = 122;
    self["bgm_monsterTheme"_v] = 136;
    self["bgm_nightTheme"_v] = 121;
}

GAME_EVENT(obj_filed_bgm, Create, 0)
{
    // The room's music fades in from silence at normal pitch; the night layer loops silently.
    self["bgm_instance_id"_v] = audio_bgm_create(self["bgm_asset_index"_v], 0, 1, 32, 1, 1, 1);
    self["bgm_nightTheme_id"_v] = audio_play_sound(self["bgm_nightTheme"_v], 0, true);
    audio_sound_gain(self["bgm_nightTheme_id"_v], 0, 0);
    self["shadow_alpha_check"_v] = 0;
    self["monster_bgm_tracker"_v] = obj_bgm_monsterTracker;
    self["monster_bgm_instance_id"_v] = noone;
    self["monster_bgm_activate"_v] = false;
    self["monster_bgm_deactivate_timer"_v] = 0;
}

GAME_EVENT(obj_filed_bgm, Step, 0)
{
    using namespace obj_filed_bgm_detail;
    const Value volume = global["bgm_vol"_v];

    if (const std::optional<Value> shadow = lighting_shared::Darkness())
    {
        const Value darkness = *shadow;
        const Value track = self["bgm_instance_id"_v];
        if (darkness != self["shadow_alpha_check"_v])
        {
            // While the darkness level moves the music wobbles and sinks towards half pitch.
            if (TrackExists(track))
            {
                of(track)["bgm_now_pitch"_v] += -choose(-0.1, 0.1);
                of(track)["bgm_target_pitch"_v] = Value(1) - darkness / Value(2);
            }
            self["shadow_alpha_check"_v] = darkness;
        }
        else if (lighting_shared::FullNightAt(darkness) && TrackExists(track))
        {
            of(track)["bgm_target_pitch"_v] = kNightPitch;
        }
        audio_sound_gain(
            self["bgm_nightTheme_id"_v],
            lighting_shared::FullNightAt(darkness) ? volume * Value(kNightLayerVolume) : Value(0),
            0);
    }

    const Value markers = self["monster_bgm_tracker"_v];
    if (instance_exists(markers).truthy())
    {
        if (!instance_exists(obj_player).truthy())
        {
            return;
        }
        const Value px = of(obj_player)["x"_v];
        const Value py = of(obj_player)["y"_v];
        const Value nearest = instance_nearest(px, py, markers);
        const Value distance = point_distance(px, py, of(nearest)["x"_v], of(nearest)["y"_v]);
        if (!(distance <= Value(kMonsterRange)))
        {
            CountTowardsOff(self, kOutOfRangeSteps);
            return;
        }
        const Value closeness = (Value(kMonsterRange) - distance) / Value(kMonsterRange);
        if (TrackExists(self["bgm_instance_id"_v]))
        {
            of(self["bgm_instance_id"_v])["bgm_target_pitch"_v] = kMonsterNearPitch;
        }
        if (!self["monster_bgm_activate"_v].get().truthy())
        {
            self["monster_bgm_activate"_v] = true;
            self["monster_bgm_instance_id"_v] =
                audio_bgm_create(self["bgm_monsterTheme"_v], 0, 1, 16, kMonsterNearPitch, 1, 1);
            self["monster_bgm_deactivate_timer"_v] = 0;
        }
        const Value theme = self["monster_bgm_instance_id"_v];
        if (theme != Value(noone) && TrackExists(theme))
        {
            of(theme)["bgm_target_vol"_v] = closeness;
        }
        return;
    }
    CountTowardsOff(self, kNoMarkerSteps);
}

// Room End: the monster theme fades out and the night layer stops; the room's track is left to
// the music list.
GAME_EVENT(obj_filed_bgm, Other, 5)
{
    const Value theme = self["monster_bgm_instance_id"_v];
    if (theme != Value(noone) && obj_filed_bgm_detail::TrackExists(theme))
    {
        of(theme)["bgm_target_vol"_v] = 0;
        self["monster_bgm_instance_id"_v] = noone;
    }
    audio_stop_sound(self["bgm_nightTheme_id"_v]);
}

}  // namespace game
