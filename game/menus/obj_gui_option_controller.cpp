// obj_gui_option_controller: the options screen: the sound-effect and music volumes in steps of
// a tenth, the language ring and full-screen mode. Every change takes effect at once; the
// options file is read again when the screen opens and written whenever a value changes and
// when it closes, so a room change while it is open loses nothing. Closing (Escape or the
// confirm button) re-creates the screen that opened it.
#include "game/dialogue/sc_gui.h"
#include "game/dialogue/sc_simpleText.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/sc_option.h"

namespace game
{

namespace obj_gui_option_controller_detail
{

struct LanguageName
{
    const char* code;
    const char* name;
};
constexpr LanguageName kLanguageNames[] = {
    {"en", "English"}, {"kr", "한국어"},  {"ja", "日本語"},    {"zh", "中文（简体)"},
    {"es", "Español"}, {"de", "Deutsch"}, {"pt", "Português"},
};

// A volume stepped by a tenth. It is kept on whole tenths, so that the label, the count of
// presses, never falls one short through the sum of inexact tenths.
Value StepVolume(const Value& volume, int tenths)
{
    return round(volume * 10 + tenths) / 10;
}

// The label of a volume: "<name> : <tenths>".
Value VolumeLabel(const Value& name, const Value& volume)
{
    return string(name) + " : " + string(round(volume * 10));
}

}  // namespace obj_gui_option_controller_detail

GAME_INHERITED_PRECREATE(obj_gui_option_controller)

// Looks the four label strings up again after a language change.
GAME_METHOD(obj_gui_option_controller, Create, 0, reset_language)
{
    if (self["is_language_changed"_v] == Value(true))
    {
        const Value file = self["file_directory"_v];
        self["sfx_vol_text"_v] = gui_simple_text_get(file, "SFX Vol");
        self["bgm_vol_text"_v] = gui_simple_text_get(file, "BGM Vol");
        self["text_3_text"_v] = gui_simple_text_get(file, "is_Fullscreen");
        self["button_escape_text"_v] = gui_simple_text_get(file, "Confirm");
        self["is_language_changed"_v] = false;
    }
    return undefined;
}

GAME_EVENT(obj_gui_option_controller, Create, 0)
{
    namespace oc = obj_gui_option_controller_detail;
    ini_option_load();
    Value index = ds_list_find_index(global["language_list"_v], global["language"_v]);
    if (index == Value(-1))
    {
        index = 0;
    }
    global["language_list_index"_v] = index;
    MenuOpen(self);
    self["menu_before"_v] = -4;
    self["is_language_changed"_v] = true;
    self["reset_language"_v] =
        MakeMethod(GAME_METHOD_FN(obj_gui_option_controller, Create, 0, reset_language), self);
    call_method(self["reset_language"_v]);
    MenuOpenSound(global["sfx_vol"_v]);
}

GAME_EVENT(obj_gui_option_controller, Step, 0)
{
    namespace oc = obj_gui_option_controller_detail;
    bool changed = false;
    const struct
    {
        Var widget;
        Var volume;
        int tenths;
    } arrows[] = {
        {"sfxVol_up"_v, "sfx_vol"_v, 1},
        {"sfxVol_down"_v, "sfx_vol"_v, -1},
        {"bgmVol_up"_v, "bgm_vol"_v, 1},
        {"bgmVol_down"_v, "bgm_vol"_v, -1},
    };
    for (const auto& a : arrows)
    {
        if (MenuClicked(self, a.widget))
        {
            global[a.volume] = oc::StepVolume(global[a.volume], a.tenths);
            MenuClearClick(self, a.widget);
            changed = true;
        }
    }
    const Value list = global["language_list"_v];
    const Value last = ds_list_size(list) - Value(1);
    if (MenuClicked(self, "language_up"_v))
    {
        global["language_list_index"_v] -= 1;
        if (global["language_list_index"_v] < Value(0))
        {
            global["language_list_index"_v] = last;
        }
        global["language"_v] = ds_list_find_value(list, global["language_list_index"_v]);
        MenuClearClick(self, "language_up"_v);
        self["is_language_changed"_v] = true;
        changed = true;
    }
    if (MenuClicked(self, "language_down"_v))
    {
        global["language_list_index"_v] += 1;
        if (global["language_list_index"_v] > last)
        {
            global["language_list_index"_v] = 0;
        }
        global["language"_v] = ds_list_find_value(list, global["language_list_index"_v]);
        MenuClearClick(self, "language_down"_v);
        self["is_language_changed"_v] = true;
        changed = true;
    }
    if (instance_exists(self["text_1"_v]).truthy() && instance_exists(self["text_2"_v]).truthy())
    {
        of(self["text_1"_v])["text"_v] =
            oc::VolumeLabel(self["sfx_vol_text"_v], global["sfx_vol"_v]);
        of(self["text_2"_v])["text"_v] =
            oc::VolumeLabel(self["bgm_vol_text"_v], global["bgm_vol"_v]);
    }
    if (instance_exists(self["text_language"_v]).truthy())
    {
        for (const oc::LanguageName& l : oc::kLanguageNames)
        {
            if (global["language"_v] == Value(l.code))
            {
                of(self["text_language"_v])["text"_v] = l.name;
            }
        }
        gui_set_font();
    }
    if (instance_exists(self["text_3"_v]).truthy())
    {
        of(self["text_3"_v])["text"_v] = self["text_3_text"_v];
    }
    if (instance_exists(self["button_escape"_v]).truthy())
    {
        of(self["button_escape"_v])["text"_v] = self["button_escape_text"_v];
    }
    if (instance_exists(self["button_fullscreen"_v]).truthy())
    {
        of(self["button_fullscreen"_v])["image_index"_v] =
            window_get_fullscreen() == Value(true) ? 0 : 1;
        if (MenuClicked(self, "button_fullscreen"_v))
        {
            window_set_fullscreen(!window_get_fullscreen().truthy());
            MenuClearClick(self, "button_fullscreen"_v);
            changed = true;
        }
    }
    if (changed)
    {
        ini_option_write();
    }
    if (MenuCloseAsked(self))
    {
        instance_destroy();
    }
    call_method(self["reset_language"_v]);
}

GAME_EVENT(obj_gui_option_controller, Destroy, 0)
{
    MenuClose(self);
    MenuReopen(self);
    ini_option_write();
}

}  // namespace game
