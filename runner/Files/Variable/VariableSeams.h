// Services of other runtime modules that the global built-in variables call, each in the small
// form the rows need until its owner provides it:
// - the mouse position of a device in room coordinates (`GR_Window_GetDeviceMouseRoomX` and
//   `GR_Window_GetDeviceMouseRoomY` of the window layer); with no hook the window position is
//   taken as it is, which holds for a room drawn one to one without views;
// - the application surface id and the view surface and camera fields are plain values until
//   the drawing modules keep them.
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

struct VariableServices
{
    float (*mouseRoomX)(int device) = nullptr;
    float (*mouseRoomY)(int device) = nullptr;
};
extern VariableServices g_variableServices;

// The room change of the room variable: Room_Goto of the instance built-in cores.
void VariableRoomGoto(int32_t room);

}  // namespace runner
