// Asynchronous dialogs as a game gets them: a data file from wadgen started by the real program
// entry queues dialogs in its Create event, and its Other event 63 records each async_load map.
// The first request meets the runner's own dialogs: a form drawn in the offscreen window, which an
// Escape key pushed into SDL's queue cancels; then a scripted person takes over and answers the
// rest, one dialog at a time, oldest first.
#include "Entry/StartUp.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Variable/Variable_Instance.h"
#include "Host/Dialogs/Dialogs.h"
#include "Host/Window/Window.h"
#include "Platform/OsQueries.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace dialog_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

NameIdSlot g_findValue{"ds_map_find_value", 0};
NameIdSlot g_messageAsync{"show_message_async", 0};
NameIdSlot g_questionAsync{"show_question_async", 0};
NameIdSlot g_stringAsync{"get_string_async", 0};
NameIdSlot g_integerAsync{"get_integer_async", 0};
NameIdSlot g_loginAsync{"get_login_async", 0};
NameIdSlot* g_builtinSlots[] = {&g_findValue,    &g_messageAsync, &g_questionAsync, &g_stringAsync,
                                &g_integerAsync, &g_loginAsync,   nullptr};

host::ScriptedDialogs g_person;
std::vector<double> g_ids;
std::vector<std::string> g_seen;
int g_steps = 0;

RValue Text(const char* text)
{
    RValue v{};
    MakeStringValue(&v, text);
    return v;
}

double Queue(const NameIdSlot& slot, VKObjectBase* self, const char* a, const char* b = nullptr)
{
    std::vector<RValue> args = {Text(a)};
    if (b != nullptr)
    {
        args.push_back(Text(b));
    }
    RValue id = runtest::CallBound(slot, self, args);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    g_ids.push_back(id.real);
    return id.real;
}

// async_load[? key] as text; "-" when the map has no such key.
std::string Field(VKObjectBase* self, const char* key)
{
    RValue name = Text(key);
    std::vector<RValue> args = {Real(g_asyncLoadMapId), name};
    RValue v = runtest::CallBound(g_findValue, self, args);
    FreeValue(&name);
    std::string text = "-";
    if (GetValueKind(&v) == kKindString)
    {
        text = "\"" + std::string(GetValueString(&v)) + "\"";
    }
    else if (GetValueKind(&v) == kKindReal)
    {
        char number[32];
        std::snprintf(number, sizeof number, "%g", v.real);
        text = number;
    }
    FreeValue(&v);
    return text;
}

void PushEscape()
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
}

void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    Queue(g_stringAsync, self, "Name?", "Kim");
    PushEscape();
    using Answer = host::ScriptedDialogs::Answer;
    g_person.answers = {Answer::Ok(), Answer::Ok(), Answer::Cancel(), Answer::Ok("12abc"),
                        Answer::Ok("abc", "xy")};
    SetModalDialogHost(&g_person, ModalDialogCaption(), nullptr);
    Queue(g_messageAsync, self, "one");
    Queue(g_messageAsync, self, "two");
    Queue(g_questionAsync, self, "Quit?");
    Queue(g_integerAsync, self, "Count?", "3");
    Queue(g_loginAsync, self, "sam", "secret");
}

void OnDialog(VKObjectBase* self, VKObjectBase*)
{
    std::string line =
        "request " + std::to_string(static_cast<int>(std::stod(Field(self, "id")) - g_ids.front()));
    for (const char* key : {"status", "result", "value", "username", "password"})
    {
        line += std::string(" ") + key + "=" + Field(self, key);
    }
    g_seen.push_back(line);
    // Each answer's dialog was shown only after the one before it was answered.
    g_seen.push_back("shown " + std::to_string(g_person.log.size()));
}

void OnStep(VKObjectBase*, VKObjectBase*)
{
    if (++g_steps == 3)
    {
        g_pendingRoom = kPendingRoomGameEnd;
    }
}

NameIdSlot g_rowSlots[3] = {
    {"kfl_dlg_Create", 100000}, {"kfl_dlg_Dialog", 100001}, {"kfl_dlg_Step", 100002}};
GameFunctionRow g_rows[3] = {
    {"kfl_dlg_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_dlg_Dialog", AsGameFunction(OnDialog), &g_rowSlots[1]},
    {"kfl_dlg_Step", AsGameFunction(OnStep), &g_rowSlots[2]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 3;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

TEST(DialogGame, AsyncDialogsAnswerInOrderWithTheirMaps)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_steps = 0;
    g_ids.clear();
    g_seen.clear();
    g_person.log.clear();

    const wadgen::Bytes bytes = runtest::OneObjectGame(
        "dialogs", g_rows, {{kEventCreate, 0, 0}, {kEventOther, 63, 1}, {kEventStep, 0, 2}});
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    EXPECT_EQ(runtest::RunGameFile(bytes, "dialogs.win", &FillTable, &printed), 0) << printed;

    const std::vector<std::string> expected = {
        // The runner's own form, cancelled.
        "request 0 status=0 result=\"\" value=0 username=- password=-",
        "shown 1",
        "request 1 status=1 result=- value=- username=- password=-",
        "shown 2",
        "request 2 status=1 result=- value=- username=- password=-",
        "shown 3",
        "request 3 status=0 result=\"\" value=0 username=- password=-",
        "shown 4",
        "request 4 status=1 result=\"12abc\" value=12 username=- password=-",
        "shown 5",
        // A three-letter user name gives status 4.
        "request 5 status=4 result=- value=- username=\"abc\" password=\"xy\"",
        "shown 5",
    };
    EXPECT_EQ(g_seen, expected);
    const std::vector<std::string> log = {"message: Game: one", "message: Game: two",
                                          "question: Game: Quit?", "text: Game: Count? [3]",
                                          "login: Login: sam"};
    EXPECT_EQ(g_person.log, log);
    for (size_t i = 1; i < g_ids.size(); ++i)
    {
        EXPECT_GT(g_ids[i], g_ids[i - 1]);
    }

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

namespace
{

NameIdSlot g_getString{"get_string", 0};
NameIdSlot g_getInteger{"get_integer", 0};
NameIdSlot* g_hiddenSlots[] = {&g_findValue, &g_stringAsync, &g_getString, &g_getInteger, nullptr};
std::vector<std::string> g_modalAnswers;

void OnHiddenCreate(VKObjectBase* self, VKObjectBase*)
{
    // The window is hidden (as a window manager hides it): no form drawn there can be seen,
    // nor answered.
    GetRunnerGlobals().window->hide();
    for (const NameIdSlot* modal : {&g_getString, &g_getInteger})
    {
        std::vector<RValue> args = {Text("Name?"), Text("Kim")};
        RValue answer = runtest::CallBound(*modal, self, args);
        g_modalAnswers.push_back(GetValueKind(&answer) == kKindString
                                     ? "\"" + std::string(GetValueString(&answer)) + "\""
                                 : GetValueKind(&answer) == kKindUndefined ? "undefined"
                                                                           : "other");
        FreeValue(&answer);
        for (RValue& arg : args)
        {
            FreeValue(&arg);
        }
    }
    Queue(g_stringAsync, self, "Name?", "Kim");
}

NameIdSlot g_hiddenRowSlots[3] = {
    {"kfl_dlg_Create", 100000}, {"kfl_dlg_Dialog", 100001}, {"kfl_dlg_Step", 100002}};
GameFunctionRow g_hiddenRows[3] = {
    {"kfl_dlg_Create", AsGameFunction(OnHiddenCreate), &g_hiddenRowSlots[0]},
    {"kfl_dlg_Dialog", AsGameFunction(OnDialog), &g_hiddenRowSlots[1]},
    {"kfl_dlg_Step", AsGameFunction(OnStep), &g_hiddenRowSlots[2]},
};

void FillHiddenTable(GameFunctionTable& table)
{
    table.codeCount = 3;
    table.rows = g_hiddenRows;
    table.builtinNameSlots = g_hiddenSlots;
}

}  // namespace

// With the game's window hidden the runner's own forms cannot be seen: modal dialogs answer at
// once as Cancel (get_string the empty string, get_integer undefined) instead of waiting for an
// answer that never comes, and an asynchronous one delivers its cancelled event.
TEST(DialogGame, DialogsOfAHiddenWindowAnswerAsCancelled)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_steps = 0;
    g_ids.clear();
    g_seen.clear();
    g_modalAnswers.clear();
    g_person = host::ScriptedDialogs{};

    const wadgen::Bytes bytes = runtest::OneObjectGame(
        "dialogs", g_hiddenRows, {{kEventCreate, 0, 0}, {kEventOther, 63, 1}, {kEventStep, 0, 2}});
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    EXPECT_EQ(runtest::RunGameFile(bytes, "dialogs.win", &FillHiddenTable, &printed), 0) << printed;
    EXPECT_EQ(g_modalAnswers, (std::vector<std::string>{"\"\"", "undefined"}));
    const std::vector<std::string> expected = {
        "request 0 status=0 result=\"\" value=0 username=- password=-",
        "shown 0",
    };
    EXPECT_EQ(g_seen, expected);

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

}  // namespace dialog_game_test
