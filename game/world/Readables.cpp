// The readables that follow the darkness: the stone sign, whose text key and picture are those of
// the day while the darkness is below full night and those of the night from then on, and the
// rabbit house's book shelf, which turns to its night text and second picture once the darkness
// passes one half and keeps them. Both open their text through their interaction handle as every
// readable does (obj_contextHandle_parent.h) and close it once the player walks away. Neither has
// a parent type to draw its picture, so each draws its own sprite.
#include "game/dialogue/obj_contextHandle_parent.h"
#include "game/dialogue/sc_gui.h"
#include "game/items/sc_hand.h"
#include "game/lighting/lighting_shared.h"
#include "game/world/Props.h"

namespace game
{

namespace readables_detail
{

constexpr double kShelfNightFrom = 0.5;  // the shelf turns above this darkness
constexpr const char* kShelfDayKey = "bookAboutCarrot_day";
constexpr const char* kShelfNightKey = "bookAboutCarrot_night";
// The endings of the stone sign's key by day and by night.
constexpr const char* kSignDay = "_day";
constexpr const char* kSignNight = "_night";

}  // namespace readables_detail

GAME_STORY_KEYS(obj_sign_stone_parent, {{"context_id"_v, kNoStoryKey}}, {}, {},
                {readables_detail::kSignDay, readables_detail::kSignNight});

GAME_EVENT(obj_sign_stone_parent, PreCreate, 0)
{
    event_inherited();
    self["context_id"_v] = kNoStoryKey;
}

GAME_EVENT(obj_sign_stone_parent, Create, 0)
{
    event_inherited();
    self["image_speed"_v] = 0;
    self["handle_id"_v] = handle_create(self["id"_v], 0, 0, 1);
}

GAME_EVENT(obj_sign_stone_parent, Step, 0)
{
    // Without a light manager the picture stays as it is.
    if (instance_exists(obj_light_manager).truthy())
    {
        self["image_index"_v] = lighting_shared::FullNight() ? 1 : 0;
    }
}

GAME_EVENT(obj_sign_stone_parent, Draw, 0)
{
    event_inherited();
    props::DrawSelfIfShown(self);
    if (TextTriggerUsed(self) && NoTextBox())
    {
        const std::string base = Value(self["context_id"_v]).text();
        const Value key = base + (lighting_shared::FullNight() ? readables_detail::kSignNight
                                                               : readables_detail::kSignDay);
        // The mute test reads the sign's own key, not the one made from it.
        if (TextTriggerReady(self))
        {
            gui_contextBox_create(key, 0);
        }
    }
    gui_contextBox_destroyFar();
}

// It asks for its day key, and for its night key once the night comes.
GAME_STORY_KEYS(obj_rabbitHouse_bookShelf_1,
                {{"context_id_day"_v, readables_detail::kShelfDayKey},
                 {"context_id_night"_v, readables_detail::kShelfNightKey}});

GAME_EVENT(obj_rabbitHouse_bookShelf_1, PreCreate, 0)
{
    event_inherited();
    self["context_id_day"_v] = readables_detail::kShelfDayKey;
    self["context_id_night"_v] = readables_detail::kShelfNightKey;
}

GAME_EVENT(obj_rabbitHouse_bookShelf_1, Create, 0)
{
    event_inherited();
    self["image_speed"_v] = 0;
    self["handle_id"_v] = handle_create(self["id"_v], 0, -50, 1);
    self["context_id"_v] = self["context_id_day"_v];
}

GAME_EVENT(obj_rabbitHouse_bookShelf_1, Step, 0)
{
    if (lighting_shared::DarknessLevel() > Value(readables_detail::kShelfNightFrom))
    {
        self["image_index"_v] = 1;
        self["context_id"_v] = self["context_id_night"_v];
    }
}

GAME_EVENT(obj_rabbitHouse_bookShelf_1, Draw, 0)
{
    event_inherited();
    props::DrawSelfIfShown(self);
    if (TextTriggerOpens(self))
    {
        TextTriggerOpen(self);
    }
    gui_contextBox_destroyFar();
}

}  // namespace game
