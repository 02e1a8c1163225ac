/*
 * Runs the blocking dialogs through the dialogs driver and keeps a first-in, first-out queue of
 * the asynchronous ones. A queued request is shown by OpenNext; its answer goes through Answer to
 * InputQuery_Complete or InputQuery_CompleteLogin, which store it under the request list's mutex
 * and mark the request done. Complete, the callback each request carries, then builds the map for
 * game logic, takes the request off the queue and opens the next. So the next dialog waits until
 * the previous answer is delivered, not merely given. The file choosers share one helper, which
 * also adds the chosen path to an allow list.
 */
#include "Files/Debug/InputQuery.h"

#include "Files/Debug/DialogForms.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/Console.h"
#include "Platform/Mutex.h"
#include "Platform/OsQueries.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

namespace runner
{

namespace
{

// Cuts a text to at most max bytes without splitting a UTF-8 sequence.
std::string Cut(std::string_view text, size_t max)
{
    if (text.size() <= max)
    {
        return std::string(text);
    }
    // The byte at max is the first one dropped. While it is a continuation byte (10xxxxxx) the cut
    // would fall inside a character, so it moves back to that character's first byte: "aé" is 61
    // C3 A9, and a max of 2 gives "a", not "a" and half of "é".
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    {
        --end;
    }
    return std::string(text.substr(0, end));
}

// Overwrites a text's whole buffer before it is freed, bytes past its end included.
void Wipe(std::string& text)
{
    // Growing to the capacity allocates nothing and brings the bytes past the end into range, so
    // the fill reaches what an earlier, longer text left there.
    text.resize(text.capacity());
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

// An asynchronous dialog: a request on the request list, and an entry of the dialog queue.
struct DIALOG_REQ_CONTEXT final : HTTP_REQ_CONTEXT
{
    DIALOG_REQ_CONTEXT(DialogKind kind, std::string_view caption, std::string_view prompt,
                       std::string_view defaultText);
    ~DIALOG_REQ_CONTEXT() override
    {
        // For a login request the prompt holds the default password and the caption the default
        // user name, so both are wiped along with the answer.
        Wipe(prompt);
        Wipe(caption);
        Wipe(result);
        Wipe(password);
    }

    DialogKind kind;
    // For the login form: the default user name and password.
    std::string caption;
    std::string prompt;
    std::string defaultText;
    // Stays 0, which game logic reads as Cancel, until an answer is stored.
    int32_t status = 0;
    std::string result;
    std::string password;
};

// Oldest first; the front one's dialog is the open one.
std::vector<DIALOG_REQ_CONTEXT*> g_queue;

void OpenNext();

// Delivers a finished request: returns the event number and leaves the new ds_map in *map. The
// base pointer can be cast down because this callback is installed by the DIALOG_REQ_CONTEXT
// constructor.
int32_t Complete(HTTP_REQ_CONTEXT* base, void*, int32_t* map)
{
    auto* request = static_cast<DIALOG_REQ_CONTEXT*>(base);
    const double id = static_cast<double>(request->m_ID);
    const double status = static_cast<double>(request->status);
    switch (request->kind)
    {
        case kDialogText:
        {
            const DSMapPair pairs[] = {
                {"id", id, nullptr},
                {"result", 0.0, request->result.c_str()},
                {"value", InputQuery_TextValue(request->result.c_str()), nullptr},
                {"status", status, nullptr},
            };
            *map = DS_MapCreateFromPairs(pairs);
            break;
        }
        case kDialogQuestion:
        {
            // Both result and value are rebuilt from the status, so the stored text plays no part
            // in a question's event.
            const DSMapPair pairs[] = {
                {"id", id, nullptr},
                {"result", 0.0, request->status != 0 ? "1" : ""},
                {"value", request->status != 0 ? 1.0 : 0.0, nullptr},
                {"status", status, nullptr},
            };
            *map = DS_MapCreateFromPairs(pairs);
            break;
        }
        case kDialogMessage:
        {
            const DSMapPair pairs[] = {{"id", id, nullptr}, {"status", 1.0, nullptr}};
            *map = DS_MapCreateFromPairs(pairs);
            break;
        }
        case kDialogLogin:
        {
            // The status is the user name's length plus 1: "ann" arrives with 4. An empty name has
            // status 0 and empty texts, the same as Cancel.
            const DSMapPair pairs[] = {
                {"id", id, nullptr},
                {"username", 0.0, request->result.c_str()},
                {"password", 0.0, request->password.c_str()},
                {"status", status, nullptr},
            };
            *map = DS_MapCreateFromPairs(pairs);
            break;
        }
    }
    // The request leaves the queue before OpenNext runs, since OpenNext shows whatever is at the
    // front; the other way round the answered dialog would open again. Erasing a request that a
    // reset already dropped does nothing.
    std::erase(g_queue, request);
    OpenNext();
    return kDialogEvent;
}

DIALOG_REQ_CONTEXT::DIALOG_REQ_CONTEXT(DialogKind kind, std::string_view caption,
                                       std::string_view prompt, std::string_view defaultText)
    : HTTP_REQ_CONTEXT(nullptr, 0, &Complete, nullptr, nullptr, true),
      kind(kind),
      caption(caption),
      prompt(prompt),
      defaultText(Cut(defaultText, kDialogTextBytes - 1))
{
    // Marks the request as a dialog among the others on the shared list; FindListed tests it
    // before casting.
    m_Spare = 1;
}

// The entered text as the form's buffer keeps it.
std::string Entered(std::string text)
{
    // Takes the text by value, so a caller that moves its string in leaves the full text here,
    // where it is wiped once the cut copy exists.
    std::string kept = Cut(text, kDialogTextBytes - 1);
    Wipe(text);
    return kept;
}

void PrintFinished(bool yes)
{
    GetDebugConsole().Output(yes ? "Finished dialog - IDOK\n" : "Finished dialog - IDCANCEL\n");
}

// Completes the request with its dialog's answer: ok (OK or Yes) and the texts typed (the user
// name and password for the login form). The texts are wiped.
void Answer(uint32_t id, DialogKind kind, bool ok, std::string text, std::string password)
{
    // Every case ends in a break out of this switch, the cancelled login too, so the two wipes at
    // the end run whatever the kind and answer.
    switch (kind)
    {
        case kDialogText:
            InputQuery_Complete(id, ok ? 1 : 0, ok ? Entered(std::move(text)) : std::string());
            break;
        case kDialogQuestion:
            PrintFinished(ok);
            InputQuery_Complete(id, ok ? 1 : 0, ok ? "1" : "");
            break;
        case kDialogMessage:
            InputQuery_Complete(id, 1, "OK");
            break;
        case kDialogLogin:
        {
            if (!ok)
            {
                InputQuery_CompleteLogin(id, 0, std::string());
                break;
            }
            std::string user = Entered(std::move(text));
            std::string secret = Entered(std::move(password));
            // The buffer is reserved at its full size so that appending does not reallocate and
            // leave a piece of the password behind in freed memory.
            std::string joined;
            joined.reserve(user.size() + 1 + secret.size());
            joined += user;
            joined += '#';
            joined += secret;
            // Read before the wipe, which empties the string. Passing the length lets a user name
            // contain '#': "a#b" with "c" is joined as "a#b#c" and split at 3.
            const size_t length = user.size();
            Wipe(user);
            Wipe(secret);
            InputQuery_CompleteLogin(id, length, std::move(joined));
            break;
        }
    }
    // A moved-from string can still hold characters in its own small buffer, so the parameters are
    // wiped even after their texts were moved on.
    Wipe(text);
    Wipe(password);
}

// The drawn form of a request's dialog.
std::unique_ptr<DialogForm> FormOf(const DIALOG_REQ_CONTEXT& request)
{
    switch (request.kind)
    {
        case kDialogText:
            return DialogForm::Text(request.caption, request.prompt, request.defaultText);
        case kDialogQuestion:
            return DialogForm::Question(request.caption, request.prompt);
        case kDialogMessage:
            return DialogForm::Message(request.caption, request.prompt);
        case kDialogLogin:
            // Login is built after the switch, so that the function returns a form on every path.
            break;
    }
    return DialogForm::Login(request.caption, request.prompt);
}

// Shows the dialog of the oldest queued request; its answer completes that request. Where forms
// are drawn in the window, the dialog stays open over the game while it steps; otherwise the
// dialogs driver answers at once.
void OpenNext()
{
    if (g_queue.empty())
    {
        return;
    }
    DIALOG_REQ_CONTEXT* request = g_queue.front();
    // Id and kind are copied out because the overlay's answer comes in a later frame. The callback
    // keeps no pointer to the request; the id is looked up again then, and an answer for a request
    // that has gone is dropped.
    const uint32_t id = request->m_ID;
    const DialogKind kind = request->kind;
    host::Dialogs& dialogs = ModalDialogs();
    if (dialogs.formsInWindow())
    {
        DialogForms_ShowOverlay(FormOf(*request), [id, kind](const DialogForm& form) {
            // A form left in any state but Accepted counts as Cancel, and its field texts are not
            // passed on.
            const bool ok = form.state() == DialogFormState::Accepted;
            const auto& fields = form.fields();
            // The first field is the text or the user name, the second the password. Forms without
            // fields, such as a question, give empty strings.
            Answer(id, kind, ok, ok && !fields.empty() ? fields[0].text : std::string(),
                   ok && fields.size() > 1 ? fields[1].text : std::string());
        });
        return;
    }
    // Covers the blocking dialogs alone; the overlay path has returned by now. Answer just marks
    // the request done here, so it stays at the front until Complete runs, and queued dialogs do
    // not open from inside this call.
    const ModalDialogScope dialog;
    switch (kind)
    {
        case kDialogText:
        {
            auto text = dialogs.getText(request->caption, request->prompt, request->defaultText);
            Answer(id, kind, text.has_value(), text ? std::move(*text) : std::string(), {});
            break;
        }
        case kDialogQuestion:
            Answer(id, kind, dialogs.showQuestion(request->caption, request->prompt), {}, {});
            break;
        case kDialogMessage:
            dialogs.showMessage(request->caption, request->prompt);
            // A message has no choice to report, so it counts as accepted however it was closed.
            Answer(id, kind, true, {}, {});
            break;
        case kDialogLogin:
        {
            // A login request carries its default user name in caption and its default password in
            // prompt; the title is fixed.
            auto login = dialogs.getLogin("Login", request->caption, request->prompt);
            if (!login)
            {
                Answer(id, kind, false, {}, {});
                break;
            }
            Answer(id, kind, true, login->user, login->password);
            // Answer received copies and wiped those; the driver's own strings are wiped here.
            Wipe(login->user);
            Wipe(login->password);
            break;
        }
    }
}

// Finds the request by id, or null. The mark and the queue test both have to pass before the cast,
// because the list also holds requests of other types. The two callers hold HttpMutex while they
// walk the list and use the result.
DIALOG_REQ_CONTEXT* FindListed(uint32_t id)
{
    for (HTTP_REQ_CONTEXT* r = g_pHttpHead; r != nullptr; r = r->m_pNext)
    {
        if (r->m_ID == id && r->m_Spare == 1 &&
            std::find(g_queue.begin(), g_queue.end(), r) != g_queue.end())
        {
            return static_cast<DIALOG_REQ_CONTEXT*>(r);
        }
    }
    return nullptr;
}

int32_t Queue(DIALOG_REQ_CONTEXT* request)
{
    // Read before OpenNext, which may show a blocking dialog and have the request answered before
    // it returns.
    const auto id = static_cast<int32_t>(request->m_ID);
    g_queue.push_back(request);
    // A size of 1 means that nothing else is open. With more, Complete opens this one when its
    // turn comes.
    if (g_queue.size() == 1)
    {
        OpenNext();
    }
    return id;
}

// Shared by the open and save choosers: asks the driver, restores the working folder, checks or
// completes the name, then allows the path. Nothing is added to a list on Cancel or on a refused
// choice.
std::optional<std::string> FileDialog(bool save, std::string_view filter, std::string_view fileName,
                                      const char* folder, const char* title)
{
    host::FileDialogRequest request;
    request.save = save;
    request.filters = FileDialog_ParseFilter(filter);
    request.fileName = Cut(fileName, kFileNameBytes - 1);
    request.folder = folder != nullptr ? folder : "";
    request.title = title != nullptr ? title : "";
    request.defaultExtension = save ? FileDialog_DefaultExtension(filter) : std::string();

    std::error_code error;
    // Remembered in case the chooser changes the process's folder. If it cannot be read the path
    // is empty, and nothing is restored below.
    const std::filesystem::path kept = std::filesystem::current_path(error);
    const ModalDialogScope dialog;
    std::optional<std::string> chosen = ModalDialogs().chooseFile(request);
    if (!kept.empty())
    {
        std::filesystem::current_path(kept, error);
    }
    if (!chosen || chosen->empty())
    {
        return std::nullopt;
    }
    std::filesystem::path path(*chosen);
    if (save)
    {
        const std::string extension = FileDialog_DefaultExtension(filter);
        // "level" with a default of "txt" becomes "level.txt", while "level.dat" keeps its own
        // extension.
        if (!extension.empty() && !path.filename().has_extension())
        {
            path += "." + extension;
        }
    }
    else if (!std::filesystem::is_regular_file(path, error))
    {
        // A missing file or a folder counts as Cancel when opening, and does not join the read
        // list.
        return std::nullopt;
    }
    // The weak form is used because a file about to be saved need not exist yet. If even that
    // fails, the path goes on as chosen.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    const std::string result = (error ? path : canonical).string();
    FileAllowList_Add(save ? FileWriteAllowList() : FileReadAllowList(), result, false);
    // The whole path: a cut one would name another file than the one allowed.
    return result;
}

}  // namespace

std::optional<std::string> InputQuery_GetString(std::string_view caption, std::string_view prompt,
                                                std::string_view defaultText)
{
    const ModalDialogScope dialog;
    auto text = ModalDialogs().getText(caption, prompt, Cut(defaultText, kDialogTextBytes - 1));
    if (!text)
    {
        return std::nullopt;
    }
    return Entered(std::move(*text));
}

bool InputQuery_Question(std::string_view caption, std::string_view text)
{
    const ModalDialogScope dialog;
    const bool yes = ModalDialogs().showQuestion(caption, text);
    PrintFinished(yes);
    return yes;
}

int32_t InputQuery_QueueString(std::string_view caption, std::string_view prompt,
                               std::string_view defaultText)
{
    return Queue(new DIALOG_REQ_CONTEXT(kDialogText, caption, prompt, defaultText));
}

int32_t InputQuery_QueueQuestion(std::string_view caption, std::string_view text)
{
    return Queue(new DIALOG_REQ_CONTEXT(kDialogQuestion, caption, text, {}));
}

int32_t InputQuery_QueueMessage(std::string_view caption, std::string_view text)
{
    return Queue(new DIALOG_REQ_CONTEXT(kDialogMessage, caption, text, {}));
}

int32_t InputQuery_QueueLogin(std::string_view user, std::string_view password)
{
    return Queue(new DIALOG_REQ_CONTEXT(kDialogLogin, user, password, {}));
}

void InputQuery_Complete(uint32_t id, int32_t status, std::string_view text)
{
    MutexGuard lock(HttpMutex());
    DIALOG_REQ_CONTEXT* request = FindListed(id);
    // The first answer wins: a second one for the same id, or one for a request dropped by a
    // reset, changes nothing.
    if (request == nullptr || request->m_State.load() == kRequestDone)
    {
        return;
    }
    request->status = status;
    request->result = std::string(text);
    // Stored last and with release order, so a thread that reads the done state with acquire order
    // also sees the status and text written above.
    request->m_State.store(kRequestDone, std::memory_order_release);
}

void InputQuery_CompleteLogin(uint32_t id, size_t userLength, std::string joined)
{
    {
        MutexGuard lock(HttpMutex());
        DIALOG_REQ_CONTEXT* request = FindListed(id);
        if (request != nullptr && request->m_State.load() != kRequestDone)
        {
            // The length has to be non-zero, lie inside the text and point at the '#'. "ann#pw"
            // with 3 gives "ann", "pw" and status 4; anything else is treated as Cancel, with both
            // texts left empty.
            if (userLength != 0 && userLength < joined.size() && joined[userLength] == '#')
            {
                request->result = joined.substr(0, userLength);
                request->password = joined.substr(userLength + 1);
                request->status = static_cast<int32_t>(userLength) + 1;
            }
            else
            {
                request->status = 0;
            }
            request->m_State.store(kRequestDone, std::memory_order_release);
        }
    }
    // Outside the branch, so the joined password is wiped even when no request took it.
    Wipe(joined);
}

size_t InputQuery_QueuedCount()
{
    return g_queue.size();
}

void InputQuery_Reset()
{
    // The open form is closed first and without its callback, so it gives no answer. Clearing the
    // queue then drops pointers without deleting anything, and a late answer no longer finds its
    // request.
    DialogForms_Reset();
    g_queue.clear();
}

double InputQuery_TextValue(const char* text)
{
    return text != nullptr ? std::strtod(text, nullptr) : 0.0;
}

std::vector<host::FileFilter> FileDialog_ParseFilter(std::string_view filter)
{
    std::vector<std::string_view> parts;
    size_t at = 0;
    // Testing with <= lets a trailing '|' yield one last empty part. The step past the final bar,
    // to size + 1, ends the loop.
    while (at <= filter.size() && !filter.empty())
    {
        const size_t bar = std::min(filter.find('|', at), filter.size());
        parts.push_back(filter.substr(at, bar - at));
        at = bar + 1;
    }
    std::vector<host::FileFilter> filters;
    // Parts are taken two at a time, and a last description without patterns is dropped:
    // "Text|*.txt|All" gives one filter.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
    {
        host::FileFilter f;
        f.description = std::string(parts[i]);
        std::string_view patterns = parts[i + 1];
        size_t p = 0;
        while (p <= patterns.size())
        {
            const size_t semicolon = std::min(patterns.find(';', p), patterns.size());
            // Empty patterns are skipped, so "*.a;;*.b" gives two.
            if (semicolon > p)
            {
                f.patterns.emplace_back(patterns.substr(p, semicolon - p));
            }
            p = semicolon + 1;
        }
        filters.push_back(std::move(f));
    }
    return filters;
}

std::string FileDialog_DefaultExtension(std::string_view filter)
{
    const size_t bar = filter.find('|');
    if (bar == std::string_view::npos)
    {
        return {};
    }
    // The search starts after the bar, so a dot in the description is ignored. In "Text
    // files|*.txt|All|*.*" the bar is at 10, the dot at 12 and the next bar at 16, which leaves
    // "txt".
    const size_t dot = filter.find('.', bar + 1);
    if (dot == std::string_view::npos)
    {
        return {};
    }
    const size_t end = std::min(filter.find('|', dot + 1), filter.size());
    return std::string(filter.substr(dot + 1, end - dot - 1));
}

std::optional<std::string> FileDialog_Open(std::string_view filter, std::string_view fileName,
                                           const char* folder, const char* title)
{
    return FileDialog(false, filter, fileName, folder, title);
}

std::optional<std::string> FileDialog_Save(std::string_view filter, std::string_view fileName,
                                           const char* folder, const char* title)
{
    return FileDialog(true, filter, fileName, folder, title);
}

bool ErrorDialog_Show(host::Dialogs& dialogs, std::string_view caption, std::string_view message,
                      bool showIgnore)
{
    // A person sees the dialog over a game window that had time to settle.
    if (dialogs.interactive() && SERVICE_FILLED(g_dialogFormServices, mainWindow) &&
        g_dialogFormServices.mainWindow() != nullptr)
    {
        // Two rounds of 100 ms, each followed by a pump of the window's events, so that the window
        // can handle what arrived before the dialog blocks it. Without a person or a main window
        // there is no delay.
        for (int i = 0; i < 2; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (SERVICE_FILLED(g_dialogFormServices, processMessages))
            {
                g_dialogFormServices.processMessages();
            }
        }
    }
    return dialogs.showErrorDialog(caption, message, showIgnore) == host::ErrorDialogChoice::Abort;
}

}  // namespace runner
