// The global rows of the room change, the game state (score, lives, health, captions, cursor,
// errors), time and date, the event being run and the remaining system values.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Debug/DebugOverlay.h"
#include "Files/Function/Function_Date.h"
#include "Files/Function/GameFlow.h"
#include "Files/Function/VariableConvert.h"
#include "Files/Function/Variable_GlobalRows.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/GameData.h"
#include "Files/Variable/GameGlobals.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

namespace runner
{

namespace
{

constexpr int32_t kOtherNoMoreLives = 6;
constexpr int32_t kOtherNoMoreHealth = 9;

bool ReadFlag(RValue* out, bool flag)
{
    SetVariableReal(out, flag ? 1.0 : 0.0);
    return true;
}

bool ReadNumber(RValue* out, double number)
{
    SetVariableReal(out, number);
    return true;
}

bool ReadHolder(RValue* out, StringRef* holder)
{
    SetStringValueFromHolder(out, holder);
    return true;
}

// A string value makes the text share its holder; any other kind leaves the text as it was.
bool WriteHolder(StringRef** slot, const RValue* value)
{
    if (GetValueKind(value) == kKindString)
    {
        ShareStringHolder(slot, value->str);
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Room change
// ---------------------------------------------------------------------------------------------

bool GV_Room(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, g_roomSwitch.currentIndex);
}

bool SV_Room(CInstance*, int32_t, const RValue* value)
{
    Room_Goto(VariableWholeNumber(value));
    return true;
}

bool GV_RoomFirst(CInstance*, int32_t, RValue* out)
{
    const std::vector<uint32_t>& order = GameData().header.roomOrder;
    return ReadNumber(out, order.empty() ? -1 : static_cast<int32_t>(order.front()));
}

bool GV_RoomLast(CInstance*, int32_t, RValue* out)
{
    const std::vector<uint32_t>& order = GameData().header.roomOrder;
    return ReadNumber(out, order.empty() ? -1 : static_cast<int32_t>(order.back()));
}

bool GV_TransitionKind(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, g_gameGlobals.transitionKind);
}

bool SV_TransitionKind(CInstance*, int32_t, const RValue* value)
{
    g_gameGlobals.transitionKind = VariableWholeNumber(value);
    GetOutputConsole().Output(
        "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn "
        "SV_TransitionKind() .\n");
    g_gameGlobals.transitionKind = 0;
    return true;
}

bool GV_TransitionSteps(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, 0.0);
}

bool SV_TransitionSteps(CInstance*, int32_t, const RValue*)
{
    return true;
}

// ---------------------------------------------------------------------------------------------
// Score, lives, health and their display
// ---------------------------------------------------------------------------------------------

bool GV_Score(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, g_gameGlobals.score);
}

bool SV_Score(CInstance*, int32_t, const RValue* value)
{
    g_gameGlobals.score = VariableWholeNumber(value);
    return true;
}

bool GV_Lives(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, g_gameGlobals.lives);
}

bool SV_Lives(CInstance*, int32_t, const RValue* value)
{
    const int32_t old = g_gameGlobals.lives;
    g_gameGlobals.lives = VariableWholeNumber(value);
    if (old > 0 && g_gameGlobals.lives <= 0)
    {
        PerformEventAll(kEventOther, kOtherNoMoreLives);
    }
    return true;
}

bool GV_Health(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, g_gameGlobals.health);
}

bool SV_Health(CInstance*, int32_t, const RValue* value)
{
    const double old = g_gameGlobals.health;
    g_gameGlobals.health = VariableNumber(value);
    if (old > 0.0 && g_gameGlobals.health <= 0.0)
    {
        PerformEventAll(kEventOther, kOtherNoMoreHealth);
    }
    return true;
}

bool GV_CursorSprite(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, g_gameGlobals.cursorSprite);
}

bool SV_CursorSprite(CInstance*, int32_t, const RValue* value)
{
    g_gameGlobals.cursorSprite = VariableWholeNumber(value);
    return true;
}

bool GV_ShowScore(CInstance*, int32_t, RValue* out)
{
    return ReadFlag(out, g_gameGlobals.showScore);
}

bool SV_ShowScore(CInstance*, int32_t, const RValue* value)
{
    g_gameGlobals.showScore = VariableFlag(value);
    g_gameGlobals.scoreDisplaySet = true;
    return true;
}

bool GV_ShowLives(CInstance*, int32_t, RValue* out)
{
    return ReadFlag(out, g_gameGlobals.showLives);
}

bool SV_ShowLives(CInstance*, int32_t, const RValue* value)
{
    g_gameGlobals.showLives = VariableFlag(value);
    return true;
}

bool GV_ShowHealth(CInstance*, int32_t, RValue* out)
{
    return ReadFlag(out, g_gameGlobals.showHealth);
}

bool SV_ShowHealth(CInstance*, int32_t, const RValue* value)
{
    g_gameGlobals.showHealth = VariableFlag(value);
    return true;
}

bool GV_CaptionScore(CInstance*, int32_t, RValue* out)
{
    return ReadHolder(out, g_gameGlobals.captionScore);
}

bool SV_CaptionScore(CInstance*, int32_t, const RValue* value)
{
    return WriteHolder(&g_gameGlobals.captionScore, value);
}

bool GV_CaptionLives(CInstance*, int32_t, RValue* out)
{
    return ReadHolder(out, g_gameGlobals.captionLives);
}

bool SV_CaptionLives(CInstance*, int32_t, const RValue* value)
{
    return WriteHolder(&g_gameGlobals.captionLives, value);
}

bool GV_CaptionHealth(CInstance*, int32_t, RValue* out)
{
    return ReadHolder(out, g_gameGlobals.captionHealth);
}

bool SV_CaptionHealth(CInstance*, int32_t, const RValue* value)
{
    return WriteHolder(&g_gameGlobals.captionHealth, value);
}

bool GV_ErrorOccurred(CInstance*, int32_t, RValue* out)
{
    return ReadFlag(out, g_gameGlobals.errorOccurred);
}

bool SV_ErrorOccurred(CInstance*, int32_t, const RValue* value)
{
    g_gameGlobals.errorOccurred = VariableNumber(value) >= 0.5;
    return true;
}

bool GV_ErrorLast(CInstance*, int32_t, RValue* out)
{
    return ReadHolder(out, g_gameGlobals.errorLast);
}

bool SV_ErrorLast(CInstance*, int32_t, const RValue* value)
{
    return WriteHolder(&g_gameGlobals.errorLast, value);
}

// ---------------------------------------------------------------------------------------------
// Time and date
// ---------------------------------------------------------------------------------------------

bool GV_Fps(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, g_gameGlobals.fps);
}

bool GV_FpsReal(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, DebugOverlay_GetFpsReal());
}

bool GV_CurrentTime(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, static_cast<double>(GetTimeMicroseconds() / 1000));
}

bool GV_CurrentYear(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, Date_GetCurrentTm().tm_year + 1900);
}

bool GV_CurrentMonth(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, Date_GetCurrentTm().tm_mon + 1);
}

bool GV_CurrentDay(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, Date_GetCurrentTm().tm_mday);
}

bool GV_CurrentWeekday(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, Date_GetCurrentTm().tm_wday);
}

bool GV_CurrentHour(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, Date_GetCurrentTm().tm_hour);
}

bool GV_CurrentMinute(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, Date_GetCurrentTm().tm_min);
}

bool GV_CurrentSecond(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, Date_GetCurrentTm().tm_sec);
}

// ---------------------------------------------------------------------------------------------
// The event being run and the rest
// ---------------------------------------------------------------------------------------------

bool GV_EventType(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, CurrentEvent().type);
}

bool GV_EventNumber(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, CurrentEvent().number);
}

bool GV_EventObject(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, CurrentEvent().owner);
}

bool GV_EventAction(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, 0.0);
}

bool GV_ApplicationSurface(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, g_gameGlobals.applicationSurface);
}

bool GV_FontTexturePageSize(CInstance*, int32_t, RValue* out)
{
    FreeValue(out);
    out->i64 = g_gameGlobals.fontTexturePageSize;
    out->flags = 0;
    out->kind = kKindInt64;
    return true;
}

bool SV_FontTexturePageSize(CInstance*, int32_t, const RValue* value)
{
    g_gameGlobals.fontTexturePageSize = GetArgInt32(value, 0);
    return true;
}

}  // namespace runner
