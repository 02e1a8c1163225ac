// InputQuery: the dialogs game logic opens (message, yes/no question, text and number input, a
// login form, the open and save file choosers) and the error dialog of script errors.
//
// A modal dialog blocks until the person answers. An asynchronous one is a request on the
// asynchronous request list: the dialog queue shows one at a time, oldest first, and each answer
// reaches game logic as the asynchronous dialog event (Other event 63) with a ds_map in
// async_load:
//   text or number: "id", "result" (the text, empty on Cancel), "value" (the text as a number,
//                   0 when it is none), "status" (1 OK, 0 Cancel);
//   question:       "id", "result" ("1" or empty), "value" (1 or 0), "status" (1 Yes, 0 No);
//   message:        "id", "status" 1;
//   login:          "id", "username", "password", "status" (the user name's length in bytes
//                   plus 1 on OK with a user name, else 0; both texts empty then).
// The dialogs are shown by the dialogs driver of OsQueries (SetModalDialogHost). Where that
// driver draws its forms in the game window (formsInWindow), an asynchronous dialog is a form
// over the game that stays open while the game steps (DialogForms); otherwise the driver answers
// it at once. A password is never logged; its copies are wiped once delivered.
//
// Thread: main thread; the request list is shared with the HTTP workers under "HttpMutex".
#pragma once

#include "Host/Dialogs/Dialogs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

enum DialogKind : int32_t
{
    kDialogText = 0,
    kDialogQuestion = 1,
    kDialogMessage = 2,
    kDialogLogin = 3,
};
constexpr int32_t kDialogEvent = 63;
// The text buffers of a dialog: an entered text keeps at most one byte less.
constexpr size_t kDialogTextBytes = 8194;
// A file name a chooser starts with keeps at most 259 bytes.
constexpr size_t kFileNameBytes = 260;

// ---- Modal dialogs ---------------------------------------------------------------------------

// The entered text on OK; nothing on Cancel. The default is cut to 8193 bytes.
std::optional<std::string> InputQuery_GetString(std::string_view caption, std::string_view prompt,
                                                std::string_view defaultText);
// True for Yes.
bool InputQuery_Question(std::string_view caption, std::string_view text);

// ---- Asynchronous dialogs --------------------------------------------------------------------

// Each queues a request of its kind with copies of the texts and returns its id; when no dialog
// was queued, its dialog opens at once.
int32_t InputQuery_QueueString(std::string_view caption, std::string_view prompt,
                               std::string_view defaultText);
int32_t InputQuery_QueueQuestion(std::string_view caption, std::string_view text);
int32_t InputQuery_QueueMessage(std::string_view caption, std::string_view text);
int32_t InputQuery_QueueLogin(std::string_view user, std::string_view password);
// Marks the listed request with that id done with the status and text; an id no longer listed
// changes nothing.
void InputQuery_Complete(uint32_t id, int32_t status, std::string_view text);
// The login form's answer: the user name (userLength bytes), "#", the password; a length of 0
// is Cancel (or OK without a user name).
void InputQuery_CompleteLogin(uint32_t id, size_t userLength, std::string joined);
// Requests waiting in the dialog queue, the open one included.
size_t InputQuery_QueuedCount();
// Forgets the queue (the requests themselves belong to the request list) and closes the open
// form; at game end.
void InputQuery_Reset();

// A text's number as the C library reads its start: "12abc" is 12, "abc" is 0.
double InputQuery_TextValue(const char* text);

// ---- File dialogs ----------------------------------------------------------------------------

// The description and pattern pairs of a filter "Text files|*.txt|All|*.*" (patterns split at
// ';'); a null or empty filter gives none.
std::vector<host::FileFilter> FileDialog_ParseFilter(std::string_view filter);
// The text after the first '.' that follows the first '|', up to the next '|': "txt" for
// "Text files|*.txt"; empty when there is none.
std::string FileDialog_DefaultExtension(std::string_view filter);
// The chosen path (whole, however long), nothing on Cancel. Open needs an existing file; save
// adds the default extension to a name without one. The process's current folder is kept. The
// chosen path, canonical, joins the read (open) or write (save) allow list of the save sandbox.
std::optional<std::string> FileDialog_Open(std::string_view filter, std::string_view fileName,
                                           const char* folder, const char* title);
std::optional<std::string> FileDialog_Save(std::string_view filter, std::string_view fileName,
                                           const char* folder, const char* title);

// ---- The error dialog ------------------------------------------------------------------------

// The error dialog of a script error, after two short waits for the window to settle: true when
// Abort was chosen, false for Ignore.
bool ErrorDialog_Show(host::Dialogs& dialogs, std::string_view caption, std::string_view message,
                      bool showIgnore);

}  // namespace runner
