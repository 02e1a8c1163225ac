// The getters and setters of the global, room and system rows of the built-in variable table,
// one pair per row: GV_<Name> reads, SV_<Name> writes. The registration in Variable_BuiltIn.cpp
// lists them in the order that gives each row its id.
//
// Every getter fills out (which the caller set to unset) and every setter stores the value with
// the conversions of VariableConvert.h. True, or false after a runtime error was raised.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"

#include <cstdint>

namespace runner
{

class CInstance;

// ---- Arguments and constants (Variable_BuiltIn.cpp) ------------------------------------------
bool GV_ArgumentRelative(CInstance* self, int32_t index, RValue* out);
bool GV_Argument(CInstance* self, int32_t index, RValue* out);
bool SV_Argument(CInstance* self, int32_t index, const RValue* value);
bool GV_ArgumentCount(CInstance* self, int32_t index, RValue* out);
bool GV_DebugMode(CInstance* self, int32_t index, RValue* out);
bool GV_PointerInvalid(CInstance* self, int32_t index, RValue* out);
bool GV_PointerNull(CInstance* self, int32_t index, RValue* out);
bool GV_Undefined(CInstance* self, int32_t index, RValue* out);
bool GV_NaN(CInstance* self, int32_t index, RValue* out);
bool GV_Infinity(CInstance* self, int32_t index, RValue* out);

// ---- Identity and folders (Variable_BuiltIn.cpp) ---------------------------------------------
bool GV_GameId(CInstance* self, int32_t index, RValue* out);
bool GV_GameDisplayName(CInstance* self, int32_t index, RValue* out);
bool GV_GameProjectName(CInstance* self, int32_t index, RValue* out);
bool GV_GameSaveId(CInstance* self, int32_t index, RValue* out);
bool GV_WorkingDirectory(CInstance* self, int32_t index, RValue* out);
bool GV_TempDirectory(CInstance* self, int32_t index, RValue* out);
bool GV_ProgramDirectory(CInstance* self, int32_t index, RValue* out);

// ---- Room change and game state (Variable_GameState.cpp) -------------------------------------
bool GV_Room(CInstance* self, int32_t index, RValue* out);
bool SV_Room(CInstance* self, int32_t index, const RValue* value);
bool GV_RoomFirst(CInstance* self, int32_t index, RValue* out);
bool GV_RoomLast(CInstance* self, int32_t index, RValue* out);
bool GV_TransitionKind(CInstance* self, int32_t index, RValue* out);
bool SV_TransitionKind(CInstance* self, int32_t index, const RValue* value);
bool GV_TransitionSteps(CInstance* self, int32_t index, RValue* out);
bool SV_TransitionSteps(CInstance* self, int32_t index, const RValue* value);
bool GV_Score(CInstance* self, int32_t index, RValue* out);
bool SV_Score(CInstance* self, int32_t index, const RValue* value);
bool GV_Lives(CInstance* self, int32_t index, RValue* out);
bool SV_Lives(CInstance* self, int32_t index, const RValue* value);
bool GV_Health(CInstance* self, int32_t index, RValue* out);
bool SV_Health(CInstance* self, int32_t index, const RValue* value);
bool GV_CursorSprite(CInstance* self, int32_t index, RValue* out);
bool SV_CursorSprite(CInstance* self, int32_t index, const RValue* value);
bool GV_ShowScore(CInstance* self, int32_t index, RValue* out);
bool SV_ShowScore(CInstance* self, int32_t index, const RValue* value);
bool GV_ShowLives(CInstance* self, int32_t index, RValue* out);
bool SV_ShowLives(CInstance* self, int32_t index, const RValue* value);
bool GV_ShowHealth(CInstance* self, int32_t index, RValue* out);
bool SV_ShowHealth(CInstance* self, int32_t index, const RValue* value);
bool GV_CaptionScore(CInstance* self, int32_t index, RValue* out);
bool SV_CaptionScore(CInstance* self, int32_t index, const RValue* value);
bool GV_CaptionLives(CInstance* self, int32_t index, RValue* out);
bool SV_CaptionLives(CInstance* self, int32_t index, const RValue* value);
bool GV_CaptionHealth(CInstance* self, int32_t index, RValue* out);
bool SV_CaptionHealth(CInstance* self, int32_t index, const RValue* value);
bool GV_Fps(CInstance* self, int32_t index, RValue* out);
bool GV_FpsReal(CInstance* self, int32_t index, RValue* out);
bool GV_CurrentTime(CInstance* self, int32_t index, RValue* out);
bool GV_CurrentYear(CInstance* self, int32_t index, RValue* out);
bool GV_CurrentMonth(CInstance* self, int32_t index, RValue* out);
bool GV_CurrentDay(CInstance* self, int32_t index, RValue* out);
bool GV_CurrentWeekday(CInstance* self, int32_t index, RValue* out);
bool GV_CurrentHour(CInstance* self, int32_t index, RValue* out);
bool GV_CurrentMinute(CInstance* self, int32_t index, RValue* out);
bool GV_CurrentSecond(CInstance* self, int32_t index, RValue* out);
bool GV_EventType(CInstance* self, int32_t index, RValue* out);
bool GV_EventNumber(CInstance* self, int32_t index, RValue* out);
bool GV_EventObject(CInstance* self, int32_t index, RValue* out);
bool GV_EventAction(CInstance* self, int32_t index, RValue* out);
bool GV_ErrorOccurred(CInstance* self, int32_t index, RValue* out);
bool SV_ErrorOccurred(CInstance* self, int32_t index, const RValue* value);
bool GV_ErrorLast(CInstance* self, int32_t index, RValue* out);
bool SV_ErrorLast(CInstance* self, int32_t index, const RValue* value);
bool GV_ApplicationSurface(CInstance* self, int32_t index, RValue* out);
bool GV_FontTexturePageSize(CInstance* self, int32_t index, RValue* out);
bool SV_FontTexturePageSize(CInstance* self, int32_t index, const RValue* value);

// ---- The current room (Variable_Room.cpp) ----------------------------------------------------
bool GV_InstanceCount(CInstance* self, int32_t index, RValue* out);
bool GV_InstanceId(CInstance* self, int32_t index, RValue* out);
bool GV_RoomWidth(CInstance* self, int32_t index, RValue* out);
bool SV_RoomWidth(CInstance* self, int32_t index, const RValue* value);
bool GV_RoomHeight(CInstance* self, int32_t index, RValue* out);
bool SV_RoomHeight(CInstance* self, int32_t index, const RValue* value);
bool GV_RoomCaption(CInstance* self, int32_t index, RValue* out);
bool SV_RoomCaption(CInstance* self, int32_t index, const RValue* value);
bool GV_RoomSpeed(CInstance* self, int32_t index, RValue* out);
bool SV_RoomSpeed(CInstance* self, int32_t index, const RValue* value);
bool GV_RoomPersistent(CInstance* self, int32_t index, RValue* out);
bool SV_RoomPersistent(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundColor(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundColor(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundShowcolor(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundShowcolor(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundVisible(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundVisible(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundForeground(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundForeground(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundIndex(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundIndex(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundX(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundX(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundY(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundY(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundWidth(CInstance* self, int32_t index, RValue* out);
bool GV_BackgroundHeight(CInstance* self, int32_t index, RValue* out);
bool GV_BackgroundHtiled(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundHtiled(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundVtiled(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundVtiled(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundXscale(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundXscale(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundYscale(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundYscale(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundHspeed(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundHspeed(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundVspeed(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundVspeed(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundBlend(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundBlend(CInstance* self, int32_t index, const RValue* value);
bool GV_BackgroundAlpha(CInstance* self, int32_t index, RValue* out);
bool SV_BackgroundAlpha(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewEnabled(CInstance* self, int32_t index, RValue* out);
bool SV_ViewEnabled(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewCurrent(CInstance* self, int32_t index, RValue* out);
bool GV_ViewVisible(CInstance* self, int32_t index, RValue* out);
bool SV_ViewVisible(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewXview(CInstance* self, int32_t index, RValue* out);
bool SV_ViewXview(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewYview(CInstance* self, int32_t index, RValue* out);
bool SV_ViewYview(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewWview(CInstance* self, int32_t index, RValue* out);
bool SV_ViewWview(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewHview(CInstance* self, int32_t index, RValue* out);
bool SV_ViewHview(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewXport(CInstance* self, int32_t index, RValue* out);
bool SV_ViewXport(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewYport(CInstance* self, int32_t index, RValue* out);
bool SV_ViewYport(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewWport(CInstance* self, int32_t index, RValue* out);
bool SV_ViewWport(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewHport(CInstance* self, int32_t index, RValue* out);
bool SV_ViewHport(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewAngle(CInstance* self, int32_t index, RValue* out);
bool SV_ViewAngle(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewHborder(CInstance* self, int32_t index, RValue* out);
bool SV_ViewHborder(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewVborder(CInstance* self, int32_t index, RValue* out);
bool SV_ViewVborder(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewHspeed(CInstance* self, int32_t index, RValue* out);
bool SV_ViewHspeed(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewVspeed(CInstance* self, int32_t index, RValue* out);
bool SV_ViewVspeed(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewObject(CInstance* self, int32_t index, RValue* out);
bool SV_ViewObject(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewSurfaceId(CInstance* self, int32_t index, RValue* out);
bool SV_ViewSurfaceId(CInstance* self, int32_t index, const RValue* value);
bool GV_ViewCamera(CInstance* self, int32_t index, RValue* out);
bool SV_ViewCamera(CInstance* self, int32_t index, const RValue* value);

// ---- Mouse and keyboard (Variable_Input.cpp) -------------------------------------------------
bool GV_MouseX(CInstance* self, int32_t index, RValue* out);
bool GV_MouseY(CInstance* self, int32_t index, RValue* out);
bool GV_MouseButton(CInstance* self, int32_t index, RValue* out);
bool SV_MouseButton(CInstance* self, int32_t index, const RValue* value);
bool GV_MouseLastbutton(CInstance* self, int32_t index, RValue* out);
bool SV_MouseLastbutton(CInstance* self, int32_t index, const RValue* value);
bool GV_KeyboardKey(CInstance* self, int32_t index, RValue* out);
bool SV_KeyboardKey(CInstance* self, int32_t index, const RValue* value);
bool GV_KeyboardLastkey(CInstance* self, int32_t index, RValue* out);
bool SV_KeyboardLastkey(CInstance* self, int32_t index, const RValue* value);
bool GV_KeyboardLastchar(CInstance* self, int32_t index, RValue* out);
bool SV_KeyboardLastchar(CInstance* self, int32_t index, const RValue* value);
bool GV_KeyboardString(CInstance* self, int32_t index, RValue* out);
bool SV_KeyboardString(CInstance* self, int32_t index, const RValue* value);

}  // namespace runner
