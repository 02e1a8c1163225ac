// DialogForms: the dialog forms the runner draws in its own window, and how they get the
// person's keys, text and clicks.
//
// A modal form runs its own loop: it pumps the window's events, draws itself over the last
// frame and presents, until it is answered; no step runs meanwhile. An asynchronous form is the
// overlay: drawn over every frame while the game goes on, and answered when
// the person confirms it. Either way the open form takes the key and text events (and clicks on
// it) before the game's input sees them; a key pressed while a form was open is not released to
// the game afterwards either.
//
// The runner's dialogs (MakeWindowDialogs) use these for the text, login and file forms while a
// window with a graphics device exists; without one the system driver answers (stderr: Cancel).
//
// Thread: main thread.
#pragma once

#include "Files/Debug/DialogForm.h"
#include "Host/Dialogs/Dialogs.h"
#include "Platform/ServiceCheck.h"

#include <functional>
#include <memory>
#include <string>

namespace runner::host
{
class Window;
struct WindowEvent;
}  // namespace runner::host

namespace runner
{

// What the forms and the error dialog need of the program: its main window (null: none, as
// headless) and the pump of its events, false once the program is asked to quit. Wiring: the
// program entry fills both at start-up and DialogForms_MissingServices checks them; empty (a test
// of the forms alone) they stand for no window and a pump with nothing to do.
#define DIALOG_FORM_SERVICES_ENTRIES(WIRING, SEAM) \
    WIRING(mainWindow, host::Window* (*)())        \
    WIRING(processMessages, bool (*)())
struct DialogFormServices
{
    DIALOG_FORM_SERVICES_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern DialogFormServices g_dialogFormServices;
// "the dialog forms' services lack: ..." for the empty entries; empty when none is.
std::string DialogForms_MissingServices();

// True when forms can be drawn where a person sees them: the main window exists, is shown and
// not minimised, has a drawable area, and the graphics device exists.
bool DialogForms_CanDraw();

// Runs the form until it is answered. A closed or hidden window or a request to stop the process
// cancels it. False, with the form untouched, when no form can be drawn.
bool DialogForms_RunModal(DialogForm& form);

// Shows the asynchronous form over the game; done runs once it is answered, just before the form
// is freed. A form already shown is cancelled first (without its done).
void DialogForms_ShowOverlay(std::unique_ptr<DialogForm> form,
                             std::function<void(const DialogForm&)> done);
bool DialogForms_OverlayOpen();
// The overlay form, or null.
const DialogForm* DialogForms_Overlay();
// Frees the overlay without answering it.
void DialogForms_CloseOverlay();
// The game ends: the overlay goes unanswered and no key release is held back any more.
void DialogForms_Reset();
// Draws the overlay form over the frame; true when there was one to draw. The frame tick calls it
// after the step and the virtual keys, also while the draw events are off: the person must see
// the form to answer it, so that frame is presented all the same.
bool DialogForms_DrawOverlay();

// A window event offered to the open form (the modal one, else the overlay): true when the form
// took it and the game must not see it.
bool DialogForms_HandleEvent(const host::WindowEvent& event);

// Draws the form centred in the back buffer, in its pixels, over what it holds, with the default
// font; records the form's layout for clicks.
void DialogForm_Draw(DialogForm& form, int backWidth, int backHeight);

// The runner's dialogs: messages, questions and the error dialog from the system driver; the
// text, login and file forms drawn in the window while one can be drawn, else from the system
// driver.
std::unique_ptr<host::Dialogs> MakeWindowDialogs(std::unique_ptr<host::Dialogs> system);

}  // namespace runner
