// The mouse in room coordinates: through the view under the pointer, or through one view record,
// as the mouse built-ins, the built-in variables and the mouse pass of the step read it. Without
// a running room the window position is taken as it is. Main thread only.
#pragma once

#include <string>

namespace runner
{

// The position of a mouse device (0 to 9) in the room under it; 0 for another device.
float GR_Window_GetDeviceMouseRoomX(int device);
float GR_Window_GetDeviceMouseRoomY(int device);
// The position of mouse 0 in the room through a view record.
float GR_Window_GetViewMouseX(int record);
float GR_Window_GetViewMouseY(int record);

// Points the built-in variables' mouse services (WindowViews.h) at the functions above.
void VariableServices_Fill();
// "the built-in variables' services lack: ..." for the empty members; empty when none is.
std::string VariableServices_Missing();

}  // namespace runner
