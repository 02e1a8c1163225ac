// sc_sequence: sequences played once (see sc_sequence.h).
#include "game/framework/sc_sequence.h"

#include "game/framework/obj_achievement_manager.h"

namespace game
{

GAME_SCRIPT(sequence_create_onece)
{
    const Value oneShot = instance_create_layer(args[0], args[1], args[2], obj_seq_play_onece);
    of(oneShot)["seq_id"_v] = args[3];
    return undefined;
}

GAME_SCRIPT_FILE(sc_sequence)
{
    GAME_BIND(sequence_create_onece);
    // The progress counters exist from the start of the game, before any room: the objects that
    // count kills and deaths may run in rooms that place no achievement manager.
    SetAchievementDefaults();
}

}  // namespace game
