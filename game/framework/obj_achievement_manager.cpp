// obj_achievement_manager: sets the achievement flags and progress counters (see
// obj_achievement_manager.h). Rooms place it; every Create, a second instance's too, starts them
// afresh.
#include "game/framework/obj_achievement_manager.h"

#include "game/core/Game.h"

namespace game
{

void SetAchievementDefaults()
{
    global["achievement_livingInHell"_v] = false;
    global["achievement_carrotRabbitSlayer"_v] = false;
    global["achievement_rabbitLover"_v] = false;
    global["achievement_rabbitSlayer"_v] = false;
    global["achievement_catLover"_v] = false;
    global["achievement_schrodinger"_v] = false;
    global["achievement_meetParty"_v] = false;
    global["achievement_gameClear"_v] = false;
    global["achievement_hardModeClear"_v] = false;
    global["achievement_invincible"_v] = false;
    global["playerDeathCount"_v] = 0;
    global["rabbitKillCount"_v] = 0;
    global["catKillCount"_v] = 0;
    global["catInBox"_v] = 0;
    global["meetNumb"_v] = 0;
}

GAME_INHERITED_PRECREATE(obj_achievement_manager)

GAME_EVENT(obj_achievement_manager, Create, 0)
{
    SetAchievementDefaults();
}

}  // namespace game
