// The message built-in show_message: the text of its value in a message box (Host/Dialogs through
// ShowMessage), captioned with the game's display name. Older games write line breaks as '#'.
//
// The other dialog and input built-ins of this family come with the input subsystem. Main thread.
#pragma once

namespace runner
{

void RegisterInteractionFunctions();

}  // namespace runner
