// obj_humanHouse_shrine_meat: the meat shrine. Used, it bleeds and shows sprite 601; its climax
// sounds 58; a use after the climax with no text box open takes the player to room 44.
#include "game/dialogue/sc_gui.h"
#include "game/world/Props.h"
#include "game/world/Shrine.h"

namespace game
{

namespace obj_humanHouse_shrine_meat_detail
{

constexpr shrine::Look kLook{601, 58};
constexpr double kNextRoom = 44;

}  // namespace obj_humanHouse_shrine_meat_detail

GAME_INHERITED_PRECREATE(obj_humanHouse_shrine_meat)

GAME_METHOD(obj_humanHouse_shrine_meat, Create, 0, shrine_bleed)
{
    shrine::Bleed(self);
    return undefined;
}

GAME_EVENT(obj_humanHouse_shrine_meat, Create, 0)
{
    event_inherited();
    shrine::Create(self, GAME_METHOD_FN(obj_humanHouse_shrine_meat, Create, 0, shrine_bleed));
}

GAME_EVENT(obj_humanHouse_shrine_meat, Draw, 0)
{
    using namespace obj_humanHouse_shrine_meat_detail;
    const bool used = shrine::DrawScene(self, kLook);
    if (used && self["cut_numb"_v] == Value(2) && !instance_exists(obj_gui_textBox).truthy())
    {
        room_goto(kNextRoom);
    }
    gui_contextBox_destroyFar();
}

}  // namespace game
