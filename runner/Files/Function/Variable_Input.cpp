// The global rows of the mouse and the keyboard: the input state of device 0.
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Function/VariableConvert.h"
#include "Files/Function/Variable_GlobalRows.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/IO/IO_Main.h"
#include "Platform/Utf8.h"

#include <cmath>

namespace runner
{

namespace
{

constexpr int kDevice = 0;

bool ReadNumber(RValue* out, double number)
{
    SetVariableReal(out, number);
    return true;
}

}  // namespace

bool GV_MouseX(CInstance*, int32_t, RValue* out)
{
    const double x = SERVICE_FILLED(g_variableServices, mouseRoomX)
                         ? g_variableServices.mouseRoomX(kDevice)
                         : static_cast<double>(IO_GetMouseX(kDevice));
    return ReadNumber(out, std::trunc(x));
}

bool GV_MouseY(CInstance*, int32_t, RValue* out)
{
    const double y = SERVICE_FILLED(g_variableServices, mouseRoomY)
                         ? g_variableServices.mouseRoomY(kDevice)
                         : static_cast<double>(IO_GetMouseY(kDevice));
    return ReadNumber(out, std::trunc(y));
}

bool GV_MouseButton(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, IO_GetCurrentButton(kDevice));
}

// A button outside 1 to 5 is ignored by the input state.
bool SV_MouseButton(CInstance*, int32_t, const RValue* value)
{
    IO_SetCurrentButton(VariableWholeNumber(value), kDevice);
    return true;
}

bool GV_MouseLastbutton(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, IO_GetLastButton(kDevice));
}

bool SV_MouseLastbutton(CInstance*, int32_t, const RValue* value)
{
    IO_SetLastButton(VariableWholeNumber(value), kDevice);
    return true;
}

bool GV_KeyboardKey(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, IO_GetCurrentKey());
}

// A key of 256 or more, or a negative one, leaves the current key unchanged.
bool SV_KeyboardKey(CInstance*, int32_t, const RValue* value)
{
    IO_SetCurrentKey(VariableWholeNumber(value));
    return true;
}

bool GV_KeyboardLastkey(CInstance*, int32_t, RValue* out)
{
    return ReadNumber(out, IO_GetLastKey());
}

bool SV_KeyboardLastkey(CInstance*, int32_t, const RValue* value)
{
    IO_SetLastKey(VariableWholeNumber(value));
    return true;
}

bool GV_KeyboardLastchar(CInstance*, int32_t, RValue* out)
{
    // The code as a one-character text; code 0 reads as the empty text.
    const int code = IO_GetLastChar();
    char text[8] = {};
    if (code > 0)
    {
        char* cursor = text;
        UTF8_PutChar(&cursor, static_cast<uint32_t>(code));
        *cursor = '\0';
    }
    SetStringValue(out, text);
    return true;
}

// A text sets its first character (the empty text sets 0); other kinds change nothing.
bool SV_KeyboardLastchar(CInstance*, int32_t, const RValue* value)
{
    if (GetValueKind(value) == kKindString)
    {
        const char* cursor = GetValueString(value);
        IO_SetLastChar(
            cursor != nullptr && cursor[0] != '\0' ? static_cast<int>(UTF8_GetChar(&cursor)) : 0);
    }
    return true;
}

bool GV_KeyboardString(CInstance*, int32_t, RValue* out)
{
    SetStringValue(out, IO_GetKeyboardString());
    return true;
}

bool SV_KeyboardString(CInstance*, int32_t, const RValue* value)
{
    IO_SetKeyboardString(GetValueKind(value) == kKindString ? GetValueString(value) : nullptr);
    return true;
}

}  // namespace runner
