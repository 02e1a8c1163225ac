// obj_text_resurrection: a one-shot text trigger. Its first use opens the box "resurrection_1"
// and removes the trigger at once; the box pages through its text alone, and the handle goes at
// its next Step.
#include "game/dialogue/obj_contextHandle_parent.h"

namespace game
{

namespace text_resurrection_detail
{

constexpr const char* kStoryKey = "resurrection_1";

}  // namespace text_resurrection_detail

GAME_STORY_KEYS(obj_text_resurrection, {{"context_id"_v, text_resurrection_detail::kStoryKey}});

GAME_EVENT(obj_text_resurrection, PreCreate, 0)
{
    TextTriggerPreCreate(self, text_resurrection_detail::kStoryKey);
}

GAME_EVENT(obj_text_resurrection, Draw, 0)
{
    if (TextTriggerOpens(self))
    {
        TextTriggerOpen(self);
        instance_destroy();
    }
}

}  // namespace game
