// obj_contextHandle_parent: the base of the text triggers (see obj_contextHandle_parent.h).
#include "game/dialogue/obj_contextHandle_parent.h"

#include "game/dialogue/sc_gui.h"
#include "game/items/sc_hand.h"

namespace game
{

bool TextTriggerUsed(Inst self)
{
    return handle_get(self["handle_id"_v]) == Value(true);
}

bool NoTextBox()
{
    return !instance_exists(obj_gui_textBox).truthy();
}

bool TextTriggerReady(Inst self)
{
    // While a text box exists its Draw GUI keeps resetting the counter to 20, so this stays false
    // until the counter has run down; an undefined counter also gives false.
    return global["contextBox_counter"_v] <= Value(0) && self["context_id"_v] != Value("noone");
}

bool TextTriggerOpens(Inst self)
{
    return TextTriggerUsed(self) && NoTextBox() && TextTriggerReady(self);
}

Value TextTriggerOpen(Inst self)
{
    return gui_contextBox_create(self["context_id"_v], 0);
}

void TextTriggerPreCreate(Inst self, const char* contextId)
{
    event_inherited();
    // Set after event_inherited, which would otherwise overwrite it with the parent's "text_1".
    self["context_id"_v] = contextId;
}

void PlaySceneSound(double sound)
{
    audio_play_sound(sound, 0, false);
    audio_sound_gain(sound, global["sfx_vol"_v], 0);
}

namespace context_handle_detail
{

constexpr const char* kStoryKey = "text_1";

}  // namespace context_handle_detail

GAME_STORY_KEYS(obj_contextHandle_parent, {{"context_id"_v, context_handle_detail::kStoryKey}});

GAME_EVENT(obj_contextHandle_parent, PreCreate, 0)
{
    event_inherited();
    self["context_id"_v] = context_handle_detail::kStoryKey;
    self["parent_id"_v] = noone;
}

GAME_EVENT(obj_contextHandle_parent, Create, 0)
{
    // TextTriggerUsed reads handle_id, so a child with its own Create must call event_inherited,
    // as obj_text_LisaInLimbo does.
    self["handle_id"_v] = handle_create(self["id"_v], 0, 0, 1);
}

GAME_EVENT(obj_contextHandle_parent, Step, 0)
{
    const Value parent = self["parent_id"_v];
    // The noone test comes first because no instance matches -4: without it, a trigger with no
    // parent would destroy itself on its first Step.
    if (parent != Value(noone) && !instance_exists(parent).truthy())
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_contextHandle_parent, Draw, 0)
{
    if (TextTriggerOpens(self))
    {
        TextTriggerOpen(self);
    }
    // Runs on every Draw, not just after opening; a child that replaces Draw without
    // event_inherited loses this call.
    gui_contextBox_destroyFar();
}

}  // namespace game
