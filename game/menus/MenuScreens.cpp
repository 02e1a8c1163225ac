// MenuScreens: the widgets of every menu screen, in the order the screen creates, binds, labels
// and polls them, and where each one stands in the 1920 x 1080 GUI space: a screen's layout is
// this table and nothing else. A label and the arrows that change its value share a row.
#include "game/menus/MenuWidgets.h"

#include <cstdlib>

namespace game
{

namespace MenuScreens_detail
{

constexpr MenuWidget kStartMenu[] = {
    {"button_1"_v, obj_gui_menu_button_gameStart, "Game_Start", 960, 340},
    {"button_2"_v, obj_gui_menu_button_option, "Option", 960, 440},
    {"button_keySetting"_v, obj_gui_menu_button_keySetting, "Key_Setting", 960, 540},
    {"button_3"_v, obj_gui_menu_button_gameEnd, "Quit_Game", 960, 640},
    {"button_4"_v, obj_gui_menu_button_credits, "Credits", 960, 740},
};

constexpr MenuWidget kInGameMenu[] = {
    {"button_1"_v, obj_gui_menu_button_levelRestart, "Restart_Stage", 960, 340},
    {"button_2"_v, obj_gui_menu_button_option, "Option", 960, 440},
    {"button_difficulty"_v, obj_gui_menu_button_difficulty, "Difficulty_Change", 960, 540},
    {"button_keySetting"_v, obj_gui_menu_button_keySetting, "Key_Setting", 960, 640},
    {"button_3"_v, obj_gui_menu_button_gameEnd, "Return_To_Loby", 960, 740},
};

// Four rows (each value with its arrows, or the toggle, to its sides), then the confirm button.
constexpr MenuWidget kOptions[] = {
    {"text_1"_v, obj_gui_menu_text_sfxVol, nullptr, 960, 315},
    {"text_2"_v, obj_gui_menu_text_bgmVol, nullptr, 960, 415},
    {"text_language"_v, obj_gui_menu_text_language, nullptr, 960, 515},
    {"text_3"_v, obj_gui_menu_text_fullScreen, nullptr, 960, 615},
    {"sfxVol_up"_v, obj_gui_sfxVol_up, nullptr, 1260, 315},
    {"sfxVol_down"_v, obj_gui_sfxVol_down, nullptr, 660, 315},
    {"bgmVol_up"_v, obj_gui_bgmVol_up, nullptr, 1260, 415},
    {"bgmVol_down"_v, obj_gui_bgmVol_down, nullptr, 660, 415},
    {"language_up"_v, obj_gui_language_up, nullptr, 660, 515},
    {"language_down"_v, obj_gui_language_down, nullptr, 1260, 515},
    {"button_fullscreen"_v, obj_gui_fullscreenButton, nullptr, 1260, 615},
    {"button_escape"_v, obj_gui_menu_button_escape, nullptr, 960, 765},
};

// The title, the four movements on the left and the other four actions on the right, then reset
// and close.
constexpr MenuWidget kKeySetting[] = {
    {"text_1"_v, obj_gui_menu_text_1, "Key_Setting", 960, 240},
    {"button_1"_v, obj_gui_menu_button_1, "Up", 660, 370},
    {"button_2"_v, obj_gui_menu_button_2, "Right", 660, 460},
    {"button_3"_v, obj_gui_menu_button_3, "Left", 660, 550},
    {"button_4"_v, obj_gui_menu_button_4, "Down", 660, 640},
    {"button_5"_v, obj_gui_menu_button_5, "Interact", 1260, 370},
    {"button_6"_v, obj_gui_menu_button_6, "Run", 1260, 460},
    {"button_7"_v, obj_gui_menu_button_7, "Crouch", 1260, 550},
    {"button_8"_v, obj_gui_menu_button_8, "Jump", 1260, 640},
    {"button_resetKey"_v, obj_gui_menu_button_resetKey, "Reset", 660, 800},
    {"button_escape"_v, obj_gui_menu_button_escape, "Close", 1260, 800},
};

constexpr MenuWidget kDifficulty[] = {
    {"text_1"_v, obj_gui_menu_text_1, "Difficulty_Change", 960, 260},
    {"button_veryVeryEasy"_v, obj_gui_menu_button_veryVeryEasy, "Difficulty_VeryVeryEasy", 960,
     380},
    {"button_veryEasy"_v, obj_gui_menu_button_veryEasy, "Difficulty_VeryEasy", 960, 470},
    {"button_easy"_v, obj_gui_menu_button_easy, "Difficulty_Easy", 960, 560},
    {"button_normal"_v, obj_gui_menu_button_normal, "Difficulty_Normal", 960, 650},
    {"button_hard"_v, obj_gui_menu_button_hard, "Difficulty_Hard", 960, 740},
    {"button_escape"_v, obj_gui_menu_button_escape, "Close", 960, 860},
};

constexpr MenuWidget kNewGameDifficulty[] = {
    {"button_veryVeryEasy"_v, obj_gui_menu_button_veryVeryEasy, "Difficulty_VeryVeryEasy", 960,
     360},
    {"button_veryEasy"_v, obj_gui_menu_button_veryEasy, "Difficulty_VeryEasy", 960, 450},
    {"button_easy"_v, obj_gui_menu_button_easy, "Difficulty_Easy", 960, 540},
    {"button_normal"_v, obj_gui_menu_button_normal, "Difficulty_Normal", 960, 630},
    {"button_hard"_v, obj_gui_menu_button_hard, "Difficulty_Hard", 960, 720},
};

// The two-line question above yes and no.
constexpr MenuWidget kResetSave[] = {
    {"button_yes"_v, obj_gui_menu_button_yes, "Yes", 700, 640},
    {"button_no"_v, obj_gui_menu_button_no, "No", 1220, 640},
    {"title_1"_v, obj_gui_menu_text_1, nullptr, 960, 440},
};

// One row per slot, its new game on the left and its load on the right, then the return.
constexpr MenuWidget kSaveSlot[] = {
    {"button_new_1"_v, obj_gui_menu_button_newGame, nullptr, 700, 390},
    {"button_load_1"_v, obj_gui_menu_button_loadGame, nullptr, 1220, 390},
    {"button_new_2"_v, obj_gui_menu_button_newGame, nullptr, 700, 490},
    {"button_load_2"_v, obj_gui_menu_button_loadGame, nullptr, 1220, 490},
    {"button_new_3"_v, obj_gui_menu_button_newGame, nullptr, 700, 590},
    {"button_load_3"_v, obj_gui_menu_button_loadGame, nullptr, 1220, 590},
    {"button_return"_v, obj_gui_menu_button_escape, "Return_To_Loby", 960, 760},
};

// The save slot screen and the new game's levels play sequences no other object plays (the
// vertical toggle door places itself with sequence 3 and the corpse cart ends with 12).
constexpr MenuScreenData kScreens[] = {
    {obj_gui_start_menu_controller, 10, kStartMenu},
    {obj_gui_menu_controller, 22, kInGameMenu},
    {obj_gui_option_controller, 18, kOptions},
    {obj_gui_keySetting_controller, 25, kKeySetting},
    {obj_gui_difficulty_controller, 11, kDifficulty},
    {obj_gui_difficultyNewGame_controller, 28, kNewGameDifficulty},
    {obj_gui_resetSave_controller, 4, kResetSave},
    {obj_gui_saveSlot_controller, 27, kSaveSlot},
};

}  // namespace MenuScreens_detail

std::span<const MenuScreenData> MenuScreens()
{
    return MenuScreens_detail::kScreens;
}

const MenuScreenData& MenuScreen(Obj controller)
{
    for (const MenuScreenData& screen : MenuScreens_detail::kScreens)
    {
        if (screen.controller.index == controller.index)
        {
            return screen;
        }
    }
    // Every controller has its row above.
    std::abort();
}

}  // namespace game
