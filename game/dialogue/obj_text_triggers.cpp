// The plain text triggers: signs, books, letters, pictures, beds, shelves, urns and remarks, each
// an object type built on obj_contextHandle_parent that behaves wholly as its parent does. Eight
// of them give the story key a default of their own in PreCreate (a room's creation data may still
// set another); the other forty-one have no event of their own and take the parent's PreCreate,
// Create, Step and Draw as they are.
#include "game/dialogue/obj_contextHandle_parent.h"

namespace game
{

GAME_EVENT(obj_text_ball, PreCreate, 0)
{
    TextTriggerPreCreate(self, "text_1");
}

GAME_EVENT(obj_text_bed_1, PreCreate, 0)
{
    TextTriggerPreCreate(self, "text_1");
}

GAME_EVENT(obj_text_book_1, PreCreate, 0)
{
    TextTriggerPreCreate(self, "text_1");
}

GAME_EVENT(obj_text_picture_1, PreCreate, 0)
{
    TextTriggerPreCreate(self, "text_1");
}

GAME_EVENT(obj_text_shelf_1, PreCreate, 0)
{
    TextTriggerPreCreate(self, "text_1");
}

GAME_EVENT(obj_text_sign_magicDoor_1, PreCreate, 0)
{
    TextTriggerPreCreate(self, "text_1");
}

namespace text_triggers_detail
{

constexpr const char* kStupidSignKey = "text_sign";

}  // namespace text_triggers_detail

GAME_STORY_KEYS(obj_text_stupid, {{"context_id"_v, text_triggers_detail::kStupidSignKey}});

GAME_EVENT(obj_text_stupid, PreCreate, 0)
{
    TextTriggerPreCreate(self, text_triggers_detail::kStupidSignKey);
}

GAME_EVENT(obj_text_urn_1, PreCreate, 0)
{
    TextTriggerPreCreate(self, "text_1");
}

}  // namespace game
