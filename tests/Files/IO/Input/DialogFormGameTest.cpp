// The drawn dialog forms as a player meets them: a data file from wadgen started by the real
// program entry opens dialogs from its Step event, and real SDL key and text events pushed into
// the offscreen window answer them. Modal forms answer inside the built-in; asynchronous ones stay
// drawn over the game while it steps, one at a time and oldest first, until their answer arrives
// as Other event 63. The frames are read back to see the forms, and the login form's password only
// ever as stars.
#include "Entry/StartUp.h"
#include "Entry/TempFolder.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Debug/DialogForms.h"
#include "Files/Function/Variable_BuiltIn.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Variable/Variable_Instance.h"
#include "Host/Gpu/Gpu.h"
#include "Host/Window/Window.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace dialog_form_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

NameIdSlot g_findValue{"ds_map_find_value", 0};
NameIdSlot g_getString{"get_string", 0};
NameIdSlot g_getInteger{"get_integer", 0};
NameIdSlot g_openFile{"get_open_filename_ext", 0};
NameIdSlot g_saveFile{"get_save_filename_ext", 0};
NameIdSlot g_stringAsync{"get_string_async", 0};
NameIdSlot g_loginAsync{"get_login_async", 0};
NameIdSlot g_questionAsync{"show_question_async", 0};
NameIdSlot g_messageAsync{"show_message_async", 0};
NameIdSlot g_keyCheck{"keyboard_check", 0};
NameIdSlot g_keyPressed{"keyboard_check_pressed", 0};
NameIdSlot g_keyReleased{"keyboard_check_released", 0};
NameIdSlot g_mouseCheck{"mouse_check_button", 0};
NameIdSlot g_mousePressed{"mouse_check_button_pressed", 0};
NameIdSlot g_mouseReleased{"mouse_check_button_released", 0};
NameIdSlot g_drawEnable{"draw_enable_drawevent", 0};
NameIdSlot* g_builtinSlots[] = {
    &g_findValue,  &g_getString,     &g_getInteger,    &g_openFile,   &g_saveFile,   &g_stringAsync,
    &g_loginAsync, &g_questionAsync, &g_messageAsync,  &g_keyCheck,   &g_keyPressed, &g_keyReleased,
    &g_mouseCheck, &g_mousePressed,  &g_mouseReleased, &g_drawEnable, nullptr};

int g_step = 0;
int g_phase = 0;
std::vector<std::string> g_seen;
std::vector<std::string> g_checks;
std::string g_folder;

// Bytes in the data file's order: a pixel region of the last frame.
using Pixels = std::vector<uint32_t>;
Pixels g_user[2];
Pixels g_password[2];
uint32_t g_titlePixel = 0;
size_t g_titlePixels = 0;
// The forms' title bar.
constexpr uint32_t kTitleColour = 0xFF7A4A1F;
size_t g_selectionPixels = 0;

RValue Text(const std::string& text)
{
    RValue v{};
    MakeStringValue(&v, text.c_str());
    return v;
}

void PushText(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
}

void PushKeyEvent(SDL_Scancode scancode, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&e);
}

// A press and release of the key, as the keyboard sends them.
void PushKey(SDL_Scancode scancode)
{
    PushKeyEvent(scancode, true);
    PushKeyEvent(scancode, false);
}

// A left click at back-buffer pixels, sent where the window shows them (the back buffer is
// stretched over the window's client area).
void PushClick(int x, int y)
{
    int width = 0;
    int height = 0;
    GR_GetBackBufferSize(width, height);
    const host::Rect client = GetRunnerGlobals().window->clientRect();
    for (const bool down : {true, false})
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x * client.width / width;
        e.button.y = y * client.height / height;
        SDL_PushEvent(&e);
    }
}

std::string Describe(const RValue& v)
{
    if (GetValueKind(&v) == kKindString)
    {
        return "\"" + std::string(GetValueString(&v)) + "\"";
    }
    if (GetValueKind(&v) == kKindReal)
    {
        char number[32];
        std::snprintf(number, sizeof number, "%g", v.real);
        return number;
    }
    return GetValueKind(&v) == kKindUndefined ? "undefined" : "?";
}

std::string Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    RValue result = runtest::CallBound(slot, self, args);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    std::string text = Describe(result);
    FreeValue(&result);
    return text;
}

double CallReal(const NameIdSlot& slot, VKObjectBase* self, double argument)
{
    std::vector<RValue> args = {Real(argument)};
    RValue result = runtest::CallBound(slot, self, args);
    return GetValueKind(&result) == kKindReal ? result.real : -1.0;
}

// Whether a key or mouse button is held, pressed and released this step, as "dpr".
std::string States(VKObjectBase* self, const NameIdSlot* slots, int code)
{
    std::string s;
    for (int i = 0; i < 3; ++i)
    {
        s += CallReal(slots[i], self, code) != 0.0 ? "dpr"[i] : '-';
    }
    return s;
}

std::string Keys(VKObjectBase* self, int key)
{
    const NameIdSlot slots[] = {g_keyCheck, g_keyPressed, g_keyReleased};
    return States(self, slots, key);
}

std::string Buttons(VKObjectBase* self, int button)
{
    const NameIdSlot slots[] = {g_mouseCheck, g_mousePressed, g_mouseReleased};
    return States(self, slots, button);
}

std::string Variable(const char* name)
{
    RValue v{};
    SetUndefined(&v);
    GetBuiltinVariable(nullptr, FindBuiltinVariable(name), kNoArrayIndex, &v);
    std::string text = Describe(v);
    FreeValue(&v);
    return text;
}

Pixels Region(const DialogFormRect& r)
{
    return GR_D3D_ReadBackBufferRegion(r.x + 1, r.y + 1, r.width - 2, r.height - 2);
}

void EndGame()
{
    g_pendingRoom = kPendingRoomGameEnd;
}

// ---- The modal forms ----------------------------------------------------------------------------

void ModalStep(VKObjectBase* self, VKObjectBase*)
{
    if (++g_step > 1)
    {
        // The typed text went to the forms, not to the game.
        g_seen.push_back("keyboard_string=" + Variable("keyboard_string"));
        EndGame();
        return;
    }
    // The default is selected: typing replaces it.
    PushText("Ann");
    PushKey(SDL_SCANCODE_RETURN);
    g_seen.push_back(Call(g_getString, self, {Text("Name?"), Text("Kim")}));

    PushKey(SDL_SCANCODE_ESCAPE);
    g_seen.push_back(Call(g_getInteger, self, {Text("Count?"), Real(5)}));
    PushKey(SDL_SCANCODE_END);
    PushText("0");
    PushKey(SDL_SCANCODE_RETURN);
    g_seen.push_back(Call(g_getInteger, self, {Text("Count?"), Real(5)}));

    // The path field starts with the folder and "lev"; Tab completes the only text file.
    PushKey(SDL_SCANCODE_TAB);
    PushKey(SDL_SCANCODE_RETURN);
    g_seen.push_back(
        Call(g_openFile, self,
             {Text("Text files|*.txt"), Text("lev"), Text(g_folder), Text("Pick a level")}));
    // A name without extension is saved with the filter's.
    PushText("save1");
    PushKey(SDL_SCANCODE_RETURN);
    g_seen.push_back(
        Call(g_saveFile, self, {Text("Text files|*.txt"), Text(""), Text(g_folder), Text("")}));

    // An answer that comes while the form waits: meanwhile it is drawn and presented. The
    // answer is sent once the form has taken the text, so it has drawn itself before the next
    // pump brings the key (a cap keeps a form that never pumps from hanging the test).
    PushText("Bo");
    std::thread later([] {
        const auto cap = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) > 0 &&
               std::chrono::steady_clock::now() < cap)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        PushKey(SDL_SCANCODE_RETURN);
    });
    g_seen.push_back(Call(g_getString, self, {Text("Who?"), Text("")}));
    later.join();
    int width = 0;
    int height = 0;
    GR_GetBackBufferSize(width, height);
    for (const uint32_t p : GR_D3D_ReadBackBufferRegion(0, 0, width, height))
    {
        g_titlePixels += p == kTitleColour ? 1 : 0;
    }
}

// ---- The asynchronous forms -------------------------------------------------------------------

std::string Field(VKObjectBase* self, const char* key)
{
    std::vector<RValue> args = {Real(g_asyncLoadMapId), Text(key)};
    RValue v = runtest::CallBound(g_findValue, self, args);
    FreeValue(&args[1]);
    std::string text = GetValueKind(&v) == kKindUndefined ? "-" : Describe(v);
    FreeValue(&v);
    return text;
}

void OnDialog(VKObjectBase* self, VKObjectBase*)
{
    std::string line;
    for (const char* key : {"status", "result", "value", "username", "password"})
    {
        line += std::string(key) + "=" + Field(self, key) + " ";
    }
    g_seen.push_back(line);
}

// Reads the user name and password fields of the login form drawn in the last frame.
void ReadLogin(int index)
{
    const DialogForm* form = DialogForms_Overlay();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->layout.fields.size(), 2u);
    g_user[index] = Region(form->layout.fields[0]);
    g_password[index] = Region(form->layout.fields[1]);
}

// One step of the overlay script: it runs once the answers seen so far reach its count.
struct OverlayPhase
{
    size_t answers;
    void (*act)(VKObjectBase* self);
};

const OverlayPhase kOverlayPhases[] = {
    {0,
     [](VKObjectBase* self) {
         Call(g_stringAsync, self, {Text("Name?"), Text("Kim")});
     }},
    // The game steps on with the form drawn over it.
    {0,
     [](VKObjectBase*) {
         const DialogForm* form = DialogForms_Overlay();
         ASSERT_NE(form, nullptr);
         const DialogFormRect panel = form->layout.panel;
         g_titlePixel = GR_D3D_ReadBackBufferRegion(panel.x + 2, panel.y + 2, 1, 1).at(0);
         for (const uint32_t p : Region(form->layout.fields.at(0)))
         {
             // The selected default is shown on the selection colour.
             g_selectionPixels += (p & 0xFFFFFF) == 0xD77800 ? 1 : 0;
         }
         PushText("Zoe");
         PushKey(SDL_SCANCODE_RETURN);
     }},
    {1,
     [](VKObjectBase* self) {
         Call(g_loginAsync, self, {Text("sam"), Text("mw")});
     }},
    {1,
     [](VKObjectBase*) {
         ReadLogin(0);
         PushKey(SDL_SCANCODE_ESCAPE);
     }},
    {2,
     [](VKObjectBase* self) {
         Call(g_loginAsync, self, {Text("tom"), Text("ab")});
     }},
    {2,
     [](VKObjectBase*) {
         ReadLogin(1);
         PushKey(SDL_SCANCODE_TAB);
         PushText("xy");
         PushKey(SDL_SCANCODE_RETURN);
     }},
    {3,
     [](VKObjectBase* self) {
         Call(g_questionAsync, self, {Text("Quit?")});
         Call(g_messageAsync, self, {Text("one")});
         Call(g_messageAsync, self, {Text("two")});
     }},
    // A click on No, the second button.
    {3,
     [](VKObjectBase*) {
         const DialogFormRect no = DialogForms_Overlay()->layout.buttons.at(1);
         PushClick(no.x + no.width / 2, no.y + no.height / 2);
     }},
    // The click was the form's: the game saw neither the press nor the release.
    {3, [](VKObjectBase* self) { g_checks.push_back("click " + Buttons(self, 1)); }},
    // The messages one at a time, oldest first.
    {4,
     [](VKObjectBase*) {
         g_seen.push_back("shown " + DialogForms_Overlay()->prompt());
         PushKey(SDL_SCANCODE_RETURN);
     }},
    {6,
     [](VKObjectBase*) {
         g_seen.push_back("shown " + DialogForms_Overlay()->prompt());
         PushKey(SDL_SCANCODE_RETURN);
     }},
    // A key held before a form opens is released to the game; the form's own keys are not seen.
    {8, [](VKObjectBase*) { PushKeyEvent(SDL_SCANCODE_D, true); }},
    {8,
     [](VKObjectBase* self) {
         g_checks.push_back("held " + Keys(self, 'D'));
         Call(g_messageAsync, self, {Text("three")});
         PushKeyEvent(SDL_SCANCODE_D, false);
     }},
    {8,
     [](VKObjectBase* self) {
         g_checks.push_back("let go " + Keys(self, 'D'));
         PushKey(SDL_SCANCODE_RETURN);
     }},
    {8, [](VKObjectBase* self) { g_checks.push_back("enter " + Keys(self, 13)); }},
    {9, [](VKObjectBase*) { EndGame(); }},
};

// Drawing switched off, as a game does behind a still picture: the form is still drawn over the
// frame, that frame is presented, and the form is answered.
size_t g_presentedTitlePixels = 0;

void DrawingOffStep(VKObjectBase* self, VKObjectBase*)
{
    ++g_step;
    if (g_step > 300 || !g_seen.empty())
    {
        EndGame();
        return;
    }
    if (g_step == 1)
    {
        CallReal(g_drawEnable, self, 0);
        Call(g_stringAsync, self, {Text("Name?"), Text("Kim")});
    }
    else if (g_step == 2)
    {
        // What the window shows: the pixels of the last present.
        int width = 0;
        int height = 0;
        GR_GetBackBufferSize(width, height);
        auto bytes = GR_GetDevice()->readPixels({}, host::Box{0, 0, width, height});
        ASSERT_TRUE(static_cast<bool>(bytes));
        for (size_t i = 0; i + 3 < bytes->size(); i += 4)
        {
            const uint32_t p = uint32_t{(*bytes)[i]} | uint32_t{(*bytes)[i + 1]} << 8 |
                               uint32_t{(*bytes)[i + 2]} << 16 | uint32_t{(*bytes)[i + 3]} << 24;
            g_presentedTitlePixels += p == kTitleColour ? 1 : 0;
        }
        PushText("Al");
        PushKey(SDL_SCANCODE_RETURN);
    }
}

void OverlayStep(VKObjectBase* self, VKObjectBase*)
{
    if (++g_step > 300)
    {
        EndGame();
        return;
    }
    const auto phase = static_cast<size_t>(g_phase);
    if (phase < std::size(kOverlayPhases) && g_seen.size() == kOverlayPhases[phase].answers)
    {
        ++g_phase;
        kOverlayPhases[phase].act(self);
    }
}

NameIdSlot g_rowSlots[2] = {{"kfl_form_Step", 100000}, {"kfl_form_Dialog", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_form_Step", nullptr, &g_rowSlots[0]},
    {"kfl_form_Dialog", AsGameFunction(OnDialog), &g_rowSlots[1]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

int RunGame(GameFunction step, std::string* printed)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_step = 0;
    g_phase = 0;
    g_seen.clear();
    g_checks.clear();
    g_rows[0].function = step;
    const wadgen::Bytes bytes =
        runtest::OneObjectGame("forms", g_rows, {{kEventStep, 0, 0}, {kEventOther, 63, 1}});
    EXPECT_FALSE(bytes.empty());
    const int code = runtest::RunGameFile(bytes, "forms.win", &FillTable, printed);
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    return code;
}

}  // namespace

TEST(DialogFormGame, ModalFormsAnswerWithTheKeysAndTextTyped)
{
    entrytest::TempFolder folder;
    g_folder = folder.str();
    std::ofstream(folder.path() / "level1.txt") << "1";
    std::ofstream(folder.path() / "notes.md") << "1";
    const std::string canonical = std::filesystem::canonical(folder.path()).string();

    g_titlePixels = 0;
    std::string printed;
    EXPECT_EQ(RunGame(AsGameFunction(ModalStep), &printed), 0) << printed;
    const std::vector<std::string> expected = {
        "\"Ann\"",
        // Cancel leaves get_integer's result undefined; "50" is the default edited.
        "undefined",
        "50",
        "\"" + canonical + "/level1.txt\"",
        "\"" + canonical + "/save1.txt\"",
        "\"Bo\"",
        "keyboard_string=\"\"",
    };
    EXPECT_EQ(g_seen, expected);
    EXPECT_GT(g_titlePixels, 0u);
}

TEST(DialogFormGame, AnAsyncFormIsShownAndAnsweredWhileDrawingIsOff)
{
    g_presentedTitlePixels = 0;
    std::string printed;
    EXPECT_EQ(RunGame(AsGameFunction(DrawingOffStep), &printed), 0) << printed;
    g_drawEventsEnabled = true;
    EXPECT_GT(g_presentedTitlePixels, 0u);
    const std::vector<std::string> expected = {
        "status=1 result=\"Al\" value=0 username=- password=- "};
    EXPECT_EQ(g_seen, expected);
}

TEST(DialogFormGame, AsyncFormsStayOverTheGameAndNeverShowThePassword)
{
    std::string printed;
    EXPECT_EQ(RunGame(AsGameFunction(OverlayStep), &printed), 0) << printed;
    const std::vector<std::string> expected = {
        "status=1 result=\"Zoe\" value=0 username=- password=- ",
        "status=0 result=- value=- username=\"\" password=\"\" ",
        // A three-letter user name gives status 4.
        "status=4 result=- value=- username=\"tom\" password=\"xy\" ",
        "status=0 result=\"\" value=0 username=- password=- ",
        "shown one",
        "status=1 result=- value=- username=- password=- ",
        "shown two",
        "status=1 result=- value=- username=- password=- ",
        "status=1 result=- value=- username=- password=- ",
    };
    EXPECT_EQ(g_seen, expected);
    EXPECT_EQ(g_phase, static_cast<int>(std::size(kOverlayPhases)));
    // Held, pressed and released as "dpr".
    const std::vector<std::string> checks = {"click ---", "held dp-", "let go --r", "enter ---"};
    EXPECT_EQ(g_checks, checks);

    // The title bar in its colour, the selected default text on the selection colour.
    EXPECT_EQ(g_titlePixel, kTitleColour);
    EXPECT_GT(g_selectionPixels, 0u);
    // Different user names look different; different passwords of one length look the same,
    // and something is drawn for them.
    ASSERT_FALSE(g_password[0].empty());
    EXPECT_NE(g_user[0], g_user[1]);
    EXPECT_EQ(g_password[0], g_password[1]);
    const Pixels blank(g_password[0].size(), g_password[0].front());
    EXPECT_NE(g_password[0], blank);
}

}  // namespace dialog_form_game_test
