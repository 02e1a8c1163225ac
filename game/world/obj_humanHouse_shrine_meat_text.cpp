// obj_humanHouse_shrine_meat_text: the text shrine. Made, it bursts as a shrine's climax does
// (with sound 52); used with no text box open and the dialogue's cool-down run out, it opens its
// story text, and once the box is gone it shakes and zooms the camera again and counts one blood
// flower.
#include "game/dialogue/sc_gui.h"
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_search.h"
#include "game/items/sc_hand.h"
#include "game/world/Props.h"
#include "game/world/Shrine.h"

namespace game
{

// Its Create sets the key, whatever a room's entry gave it.
GAME_STORY_KEYS(obj_humanHouse_shrine_meat_text, {}, {shrine::kStoryKey});

GAME_INHERITED_PRECREATE(obj_humanHouse_shrine_meat_text)

GAME_EVENT(obj_humanHouse_shrine_meat_text, Create, 0)
{
    event_inherited();
    self["handle_id"_v] = handle_create(self["id"_v], 0, -50, true);
    self["cut_numb"_v] = 0;
    self["context_id"_v] = shrine::kStoryKey;
    shrine::Outburst(self, 52);
}

GAME_EVENT(obj_humanHouse_shrine_meat_text, Draw, 0)
{
    event_inherited();
    const bool used = handle_get(self["handle_id"_v]) == Value(true);
    const bool box = instance_exists(obj_gui_textBox).truthy();
    if (used && self["cut_numb"_v] == Value(0) && !box &&
        global["contextBox_counter"_v].get() <= Value(0) && self["context_id"_v] != Value("noone"))
    {
        gui_contextBox_create(self["context_id"_v], false);
        self["cut_numb"_v] += 1;
    }
    if (self["cut_numb"_v] == Value(1) && !instance_exists(obj_gui_textBox).truthy())
    {
        // A room without a player has nobody to shake towards.
        if (instance_exists(obj_player).truthy())
        {
            camera_set_shake(160, point_direction(self["x"_v], self["y"_v], of(obj_player)["x"_v],
                                                  of(obj_player)["y"_v]));
        }
        camera_set_now_zoom(0.6);
        self["cut_numb"_v] += 1;
        global["bloodFlower"_v] += 1;
    }
}

}  // namespace game
