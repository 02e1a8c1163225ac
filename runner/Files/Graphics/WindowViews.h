// View records and mouse mapping, and the colour conversions of the colour built-ins.
//
// Each frame the room draw records the views it draws in 32 view records; mouse positions in
// window (client) pixels are mapped into room space through one record or through the topmost
// record under the pointer, and room positions back into the window, allowing for the letterbox
// of the application surface when the keep-aspect option scales it into the window.
//
// Colours are 0xBBGGRR words (red in the low byte). Main thread only.
#pragma once

#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <string>

namespace runner
{

constexpr int kViewRecordCount = 32;

struct ViewRecord
{
    bool inUse = false;
    float viewX = 0.0f;
    float viewY = 0.0f;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float portX = 0.0f;
    float portY = 0.0f;
    float portWidth = 0.0f;
    float portHeight = 0.0f;
    float angle = 0.0f;
    int32_t cameraId = -1;
};

// ---- View records ----
void GR_Window_SetViewRecord(int index, float portX, float portY, float portWidth, float portHeight,
                             float viewX, float viewY, float viewWidth, float viewHeight,
                             float angle, int32_t cameraId);
void GR_Window_ClearViewRecord(int index);
// Clears all 32 records (start-up).
void GR_Window_ResetViewRecords();
const ViewRecord* GR_Window_GetViewRecord(int index);
int GR_Window_GetViewRecordCount();

// The letterbox offsets of the application surface in the window.
void GR_Window_GetLetterbox(int* ox, int* oy);

// The port scale kept by the room draw (view-port pixels to application-surface pixels).
void GR_Window_SetPortScale(float sx, float sy);
void GR_Window_GetPortScale(float* sx, float* sy);

// ---- Mapping ----
void GR_Window_WindowToRoom(int record, int x, int y, int* roomX, int* roomY);
void GR_Window_RoomToWindow(int record, float x, float y, int* windowX, int* windowY);
void GR_Window_WindowToRoomUnderPoint(int x, int y, int* roomX, int* roomY);
int GR_Window_FindViewAtPoint(int x, int y);

// ---- Colours ----
struct ColourHSV
{
    float hue = 0.0f;  // each 0..255
    float saturation = 0.0f;
    float value = 0.0f;
};

struct ColourRGB
{
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
};

ColourHSV GR_Colour_ToHSV(uint32_t colour);
ColourHSV GR_Colour_MakeHSV(float h, float s, float v);
uint32_t GR_Colour_FromHSV(const ColourHSV& hsv);
uint32_t GR_Colour_Merge(uint32_t a, uint32_t b, float amount);
ColourRGB GR_Colour_MakeRGB(int r, int g, int b);
uint32_t GR_Colour_FromRGB(const ColourRGB& rgb);

// The mouse position of a device in room coordinates as the global built-in variables read it.
// Wiring: VariableServices_Fill (RoomMouse.h) points it at GR_Window_GetDeviceMouseRoomX and
// GR_Window_GetDeviceMouseRoomY at start-up; a test of the variables alone may leave it empty,
// and the window position is then taken as it is, which holds for a room drawn one to one
// without views.
#define VARIABLE_SERVICES_ENTRIES(WIRING, SEAM) \
    WIRING(mouseRoomX, float (*)(int device))   \
    WIRING(mouseRoomY, float (*)(int device))
struct VariableServices
{
    VARIABLE_SERVICES_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern VariableServices g_variableServices;

}  // namespace runner
