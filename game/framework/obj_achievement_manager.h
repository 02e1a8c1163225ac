// obj_achievement_manager: the game's achievement flags and progress counters, as globals. No
// code of the game reads them back.
#pragma once

namespace game
{

// Every flag false and every counter 0: achievement_livingInHell, achievement_carrotRabbitSlayer,
// achievement_rabbitLover, achievement_rabbitSlayer, achievement_catLover,
// achievement_schrodinger, achievement_meetParty, achievement_gameClear,
// achievement_hardModeClear, achievement_invincible; playerDeathCount, rabbitKillCount,
// catKillCount, catInBox, meetNumb. Run at the start of the game and by each manager's Create.
void SetAchievementDefaults();

}  // namespace game
