// obj_humanHouse_shrine_skull: the skull shrine, the meat shrine's twin. Used, it bleeds and shows
// sprite 87; its climax sounds 52; a use after the climax opens its story text when no text box is
// open, the dialogue's cool-down has run out and its key is not "noone".
#include "game/dialogue/sc_gui.h"
#include "game/world/Props.h"
#include "game/world/Shrine.h"

namespace game
{

namespace obj_humanHouse_shrine_skull_detail
{

constexpr shrine::Look kLook{87, 52};

}  // namespace obj_humanHouse_shrine_skull_detail

// Its Create sets the key, whatever a room's entry gave it.
GAME_STORY_KEYS(obj_humanHouse_shrine_skull, {}, {shrine::kStoryKey});

GAME_INHERITED_PRECREATE(obj_humanHouse_shrine_skull)

GAME_METHOD(obj_humanHouse_shrine_skull, Create, 0, shrine_bleed)
{
    shrine::Bleed(self);
    return undefined;
}

GAME_EVENT(obj_humanHouse_shrine_skull, Create, 0)
{
    event_inherited();
    shrine::Create(self, GAME_METHOD_FN(obj_humanHouse_shrine_skull, Create, 0, shrine_bleed));
}

GAME_EVENT(obj_humanHouse_shrine_skull, Draw, 0)
{
    using namespace obj_humanHouse_shrine_skull_detail;
    const bool used = shrine::DrawScene(self, kLook);
    if (used && self["cut_numb"_v] == Value(2) && !instance_exists(obj_gui_textBox).truthy() &&
        global["contextBox_counter"_v].get() <= Value(0) && self["context_id"_v] != Value("noone"))
    {
        gui_contextBox_create(self["context_id"_v], false);
    }
    gui_contextBox_destroyFar();
}

}  // namespace game
