// obj_monsterSpowner_dead: an opened monster spawner. While the player is within 600 pixels it
// plays "attack" and spits a teeth monster, with a sound, at every "attack" event of that
// animation; otherwise it idles, with a sound at each "idle" event. Its sounds play on an
// emitter of its own, which it frees when it ends.
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/world/Props.h"

namespace game
{

namespace obj_monsterSpowner_dead_detail
{

constexpr double kReach = 600;
constexpr double kIdleSound = 12;
constexpr double kAttackSound = 58;

}  // namespace obj_monsterSpowner_dead_detail

GAME_INHERITED_PRECREATE(obj_monsterSpowner_dead)

GAME_EVENT(obj_monsterSpowner_dead, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    skeleton_animation_mix("idle", "attack", 0.5);
    skeleton_animation_mix("attack", "idle", 0.5);
    self["sfx_emitter"_v] = audio_npc_emitter_create(600, 2000);
}

GAME_EVENT(obj_monsterSpowner_dead, Step, 0)
{
    using namespace obj_monsterSpowner_dead_detail;
    const Value animation = skeleton_animation_get();
    if (!instance_exists(obj_player).truthy())
    {
        return;
    }
    const Value distance =
        point_distance(self["x"_v], self["y"_v], of(obj_player)["x"_v], of(obj_player)["y"_v]);
    if (distance <= Value(kReach))
    {
        if (animation != Value("attack"))
        {
            skeleton_animation_set("attack");
        }
    }
    else if (animation != Value("idle"))
    {
        skeleton_animation_set("idle");
    }
}

// A skeleton animation event.
GAME_EVENT(obj_monsterSpowner_dead, Other, 59)
{
    using namespace obj_monsterSpowner_dead_detail;
    const Value name = ds_map_find_value(self["event_data"_v], "string");
    const Value emitter = self["sfx_emitter"_v];
    if (!audio_emitter_exists(emitter).truthy())
    {
        return;
    }
    if (name == Value("idle"))
    {
        audio_emitter_position(emitter, self["x"_v], self["y"_v], 0);
        props::PlaySfxOn(emitter, kIdleSound, false);
    }
    else if (name == Value("attack"))
    {
        audio_emitter_position(emitter, self["x"_v], self["y"_v], 0);
        props::PlaySfxOn(emitter, kAttackSound, false);
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_monster_teeth);
    }
}

// The emitter would outlive the spawner otherwise.
GAME_EVENT(obj_monsterSpowner_dead, CleanUp, 0)
{
    if (audio_emitter_exists(self["sfx_emitter"_v]).truthy())
    {
        audio_emitter_free(self["sfx_emitter"_v]);
    }
}

}  // namespace game
