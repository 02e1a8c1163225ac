#include "Files/Function/Function_Window.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/WindowOperations.h"
#include "Files/Room/RoomMouse.h"
#include "Host/Window/Window.h"
#include "Platform/Timing.h"

#include <string>

namespace runner
{

namespace
{

using Result = RValue*;

int I(RValue* args, int i)
{
    return GetArgInt32(args, i);
}

void Zero(Result result)
{
    SetRealResult(result, 0);
}

void SetPointerResult(Result result, void* pointer)
{
    result->ptr = pointer;
    result->flags = 0;
    result->kind = kKindPtr;
}

// ---- Display ---------------------------------------------------------------------------------

void F_DisplayGetWidth(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GR_Display_GetWidth());
}

void F_DisplayGetHeight(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GR_Display_GetHeight());
}

void F_DisplayGetFrequency(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GR_D3D_GetRefreshRate());
}

void F_DisplayReset(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Registered for one argument: the vertical-sync flag is read only when it was given.
    GR_D3D_SetMultisampleLevel(I(args, 0));
    if (argc >= 2)
    {
        GR_D3D_SetVsync(GetArgBool(args, 1));
    }
    GR_D3D_SetDisplayResetCountdown(1);
    Zero(result);
}

void F_DisplayMouseGetX(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GR_Display_GetMouseX());
}

void F_DisplayMouseGetY(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GR_Display_GetMouseY());
}

void F_DisplayMouseSet(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Display_SetMouse(I(args, 0), I(args, 1));
    Zero(result);
}

// Built-ins that have no effect here and answer 0.
void F_NoEffect(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Zero(result);
}

void F_DisplaySetTimingMethod(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int method = I(args, 0);
    if (method == 0 || method == 1)
    {
        GR_D3D_SetSleepTiming(method == 0);
    }
    Zero(result);
}

void F_DisplayGetTimingMethod(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GR_D3D_GetSleepTiming() ? 0 : 1);
}

void F_DisplaySetSleepMargin(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Timing_SetSleepMargin(I(args, 0));
    Zero(result);
}

void F_DisplayGetSleepMargin(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Timing_GetSleepMargin());
}

// ---- Window ----------------------------------------------------------------------------------

void F_WindowGetVisible(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetBoolResult(result, GR_Window_IsVisible());
}

void F_WindowSetFullscreen(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Window_SetFullscreen(GetArgBool(args, 0));
    Zero(result);
}

void F_WindowGetFullscreen(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetBoolResult(result, GR_Window_GetFullscreen());
}

void F_WindowSetCaption(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Window_SetCaption(GetArgString(args, 0));
    Zero(result);
}

void F_WindowGetCaption(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetStringResult(result, GR_Window_GetCaption().c_str());
}

void F_WindowSetCursor(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Window_SetCursor(I(args, 0));
    Zero(result);
}

void F_WindowGetCursor(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GR_Window_GetCursor());
}

void F_WindowSetColour(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Window_SetColour(static_cast<uint32_t>(I(args, 0)));
    Zero(result);
}

void F_WindowGetColour(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GR_Window_GetColour());
}

template <void (*Setter)(int)>
void F_WindowSetLimit(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Setter(I(args, 0));
    Zero(result);
}

void F_WindowSetPosition(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Window_SetPosition(I(args, 0), I(args, 1));
    Zero(result);
}

void F_WindowSetSize(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Window_SetSize(I(args, 0), I(args, 1));
    Zero(result);
}

void F_WindowSetRectangle(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Window_SetRectangle(I(args, 0), I(args, 1), I(args, 2), I(args, 3));
    Zero(result);
}

void F_WindowCenter(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    GR_Window_Center();
    Zero(result);
}

template <int (*Getter)()>
void F_WindowGet(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Getter());
}

// Mouse device 0 in the room through one view record, or through the view under the mouse.
template <float (*Getter)(int)>
void F_WindowViewMouseGet(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Getter(I(args, 0)));
}

template <float (*Getter)(int)>
void F_WindowViewsMouseGet(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Getter(0));
}

void F_WindowGetVisibleRects(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::vector<double> rects =
        GR_Display_GetVisibleRects(I(args, 0), I(args, 1), I(args, 2), I(args, 3));
    RefDynamicArrayOfRValue* array = NewArrayResult(result);
    array->Grow(static_cast<int64_t>(rects.size()));
    for (size_t i = 0; i < rects.size(); ++i)
    {
        RValue* element = array->ElementAt(static_cast<int>(i));
        element->real = rects[i];
        element->flags = 0;
        element->kind = kKindReal;
    }
}

void F_WindowMouseSet(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Window_SetMouse(I(args, 0), I(args, 1));
    Zero(result);
}

// ---- Clipboard and handles -------------------------------------------------------------------

void F_ClipboardHasText(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    host::Window* w = GR_D3D_GetWindow();
    SetBoolResult(result, w != nullptr && w->hasClipboardText());
}

void F_ClipboardGetText(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    host::Window* w = GR_D3D_GetWindow();
    const std::string text = w != nullptr ? w->clipboardText() : std::string();
    SetStringResult(result, text.c_str());
}

void F_ClipboardSetText(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const char* text = GetArgString(args, 0);
    Zero(result);
    host::Window* w = GR_D3D_GetWindow();
    if (w != nullptr && text != nullptr)
    {
        (void)w->setClipboardText(text);
    }
}

void F_WindowHandle(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    host::Window* w = GR_D3D_GetWindow();
    SetPointerResult(result, w != nullptr ? w->nativeHandle() : nullptr);
}

void F_WindowDevice(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetPointerResult(result, GR_GetDevice());
}

constexpr BuiltinRow kWindowFunctions[] = {
    {"display_get_width", F_DisplayGetWidth, 0},
    {"display_get_height", F_DisplayGetHeight, 0},
    {"display_get_frequency", F_DisplayGetFrequency, 0},
    {"display_get_orientation", F_NoEffect, 0},
    {"display_reset", F_DisplayReset, 1},
    {"display_mouse_get_x", F_DisplayMouseGetX, 0},
    {"display_mouse_get_y", F_DisplayMouseGetY, 0},
    {"display_mouse_set", F_DisplayMouseSet, 2},
    {"display_set_windows_alternate_sync", F_NoEffect, 1},
    {"display_set_ui_visibility", F_NoEffect, 1},
    {"display_set_timing_method", F_DisplaySetTimingMethod, 1},
    {"display_get_timing_method", F_DisplayGetTimingMethod, 0},
    {"display_set_sleep_margin", F_DisplaySetSleepMargin, 1},
    {"display_get_sleep_margin", F_DisplayGetSleepMargin, 0},
    {"window_set_visible", F_NoEffect, 1},
    {"window_get_visible", F_WindowGetVisible, 0},
    {"window_set_fullscreen", F_WindowSetFullscreen, 1},
    {"window_get_fullscreen", F_WindowGetFullscreen, 0},
    {"window_set_showborder", F_NoEffect, 1},
    {"window_get_showborder", F_NoEffect, 0},
    {"window_set_showicons", F_NoEffect, 1},
    {"window_get_showicons", F_NoEffect, 0},
    {"window_set_stayontop", F_NoEffect, 1},
    {"window_get_stayontop", F_NoEffect, 0},
    {"window_set_sizeable", F_NoEffect, 1},
    {"window_get_sizeable", F_NoEffect, 0},
    {"window_set_caption", F_WindowSetCaption, 1},
    {"window_get_caption", F_WindowGetCaption, 0},
    {"window_set_cursor", F_WindowSetCursor, 1},
    {"window_get_cursor", F_WindowGetCursor, 0},
    {"window_set_color", F_WindowSetColour, 1},
    {"window_set_colour", F_WindowSetColour, 1},
    {"window_get_color", F_WindowGetColour, 0},
    {"window_get_colour", F_WindowGetColour, 0},
    {"window_set_min_width", F_WindowSetLimit<&GR_Window_SetMinWidth>, 1},
    {"window_set_max_width", F_WindowSetLimit<&GR_Window_SetMaxWidth>, 1},
    {"window_set_min_height", F_WindowSetLimit<&GR_Window_SetMinHeight>, 1},
    {"window_set_max_height", F_WindowSetLimit<&GR_Window_SetMaxHeight>, 1},
    {"window_set_position", F_WindowSetPosition, 2},
    {"window_set_size", F_WindowSetSize, 2},
    {"window_set_rectangle", F_WindowSetRectangle, 4},
    {"window_center", F_WindowCenter, 0},
    {"window_default", F_NoEffect, 0},
    {"window_get_x", F_WindowGet<&GR_Window_GetX>, 0},
    {"window_get_y", F_WindowGet<&GR_Window_GetY>, 0},
    {"window_get_width", F_WindowGet<&GR_Window_GetClientWidth>, 0},
    {"window_get_height", F_WindowGet<&GR_Window_GetClientHeight>, 0},
    {"window_get_visible_rects", F_WindowGetVisibleRects, 4},
    {"window_mouse_get_x", F_WindowGet<&GR_Window_GetMouseX>, 0},
    {"window_mouse_get_y", F_WindowGet<&GR_Window_GetMouseY>, 0},
    {"window_mouse_set", F_WindowMouseSet, 2},
    {"window_view_mouse_get_x", F_WindowViewMouseGet<&GR_Window_GetViewMouseX>, 1},
    {"window_view_mouse_get_y", F_WindowViewMouseGet<&GR_Window_GetViewMouseY>, 1},
    {"window_view_mouse_set", F_NoEffect, 3},
    {"window_views_mouse_get_x", F_WindowViewsMouseGet<&GR_Window_GetDeviceMouseRoomX>, 0},
    {"window_views_mouse_get_y", F_WindowViewsMouseGet<&GR_Window_GetDeviceMouseRoomY>, 0},
    {"window_views_mouse_set", F_NoEffect, 2},
};

// The native handles and the clipboard belong to the miscellaneous group, which places them.
constexpr BuiltinRow kHandleFunctions[] = {
    {"window_handle", F_WindowHandle, 0},
    {"window_device", F_WindowDevice, 0},
};

constexpr BuiltinRow kClipboardFunctions[] = {
    {"clipboard_has_text", F_ClipboardHasText, 0},
    {"clipboard_set_text", F_ClipboardSetText, 1},
    {"clipboard_get_text", F_ClipboardGetText, 0},
};

}  // namespace

std::span<const BuiltinRow> WindowFunctionRows()
{
    return kWindowFunctions;
}

std::span<const BuiltinRow> WindowHandleFunctionRows()
{
    return kHandleFunctions;
}

std::span<const BuiltinRow> ClipboardFunctionRows()
{
    return kClipboardFunctions;
}

}  // namespace runner
