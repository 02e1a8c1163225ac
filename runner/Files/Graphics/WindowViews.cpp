/*
 * Maps points between window pixels and room coordinates through a table of view records, and
 * converts colours between packed, RGB and HSV form. The records, their count and the port scale
 * live in g_views, which the setters fill and the mapping functions read. A window point loses its
 * letterbox, is scaled to application-surface pixels, made relative to a port, and then goes
 * through the view rectangle and angle or, under g_version2, through the inverse camera matrix.
 * The under-point functions try the qualifying records from the highest index down. The colour
 * functions use none of this state.
 */
#include "Files/Graphics/WindowViews.h"

#include "Files/Code/GameFormat.h"
#include "Files/Graphics/AppSurface.h"
#include "Files/Graphics/GraphicsRoomHooks.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"

#include <algorithm>
#include <cmath>

namespace runner
{

VariableServices g_variableServices;

namespace
{

struct ViewRecords
{
    ViewRecord records[kViewRecordCount];
    // Number of records whose own inUse flag is set; GR_Window_SetViewRecord and
    // GR_Window_ClearViewRecord keep it in step.
    int inUse = 0;
    float portScaleX = 1.0f;
    float portScaleY = 1.0f;
};

ViewRecords g_views;

constexpr float kPi = 3.14159265358979f;

// Round to nearest, ties to even (the default rounding mode).
int RoundEven(double v)
{
    // For example 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

// Returns null both for an index out of range and for a record not in use, so the mapping
// functions need a single test.
const ViewRecord* UsableRecord(int index)
{
    if (index < 0 || index >= kViewRecordCount)
    {
        return nullptr;
    }
    const ViewRecord& r = g_views.records[index];
    return r.inUse ? &r : nullptr;
}

// Step 1 of the window-to-room mapping: the window position in application-surface pixels,
// before the port is subtracted.
void SurfacePosition(int x, int y, double* px, double* py)
{
    int ox = 0;
    int oy = 0;
    GR_Window_GetLetterbox(&ox, &oy);
    const ApplicationSurfaceState& app = AppSurface_State();
    const double asw = app.width;
    const double ash = app.height;
    // The letterbox takes ox on both sides, hence twice. With a 640 wide surface, a 1280 wide
    // frame, ox 160 and port scale 1, fw is 960 and window x 640 becomes 640 / 960 * 480 = 320.
    const double fw = GR_D3D_GetFrameWidth() - 2 * ox;
    const double fh = GR_D3D_GetFrameHeight() - 2 * oy;
    *px = std::trunc(asw / fw / g_views.portScaleX * (x - ox));
    *py = std::trunc((y - oy) * (ash / fh / g_views.portScaleY));
}

// True when record i counts for the pointer: a visible view of the running room drawing to the
// screen.
bool Qualifies(int i)
{
    // Without the hook no record qualifies, and the callers take their path for no view.
    return g_views.records[i].inUse && SERVICE_FILLED(g_graphicsRoomHooks, viewDrawsToScreen) &&
           g_graphicsRoomHooks.viewDrawsToScreen(i);
}

// The running room's size; false without a running room.
bool RunningRoomSize(int* width, int* height)
{
    return SERVICE_FILLED(g_graphicsRoomHooks, runningRoomSize) &&
           g_graphicsRoomHooks.runningRoomSize(width, height);
}

// A camera's view-projection matrix, or its inverse; false when no camera has the id.
bool CameraMatrix(int32_t camera, bool inverse, Matrix* out)
{
    return SERVICE_FILLED(g_graphicsRoomHooks, cameraMatrix) &&
           g_graphicsRoomHooks.cameraMatrix(camera, inverse, out);
}

// Tells whether record index contains the pointer. Under g_version2 the surface position is tested
// against the port and the room point is ignored; otherwise the room point, which must come from
// mapping through the same record, is tested against the view. Right and bottom edges are
// exclusive, so views side by side do not both claim a pixel.
bool HitTest(int index, int x, int y, int roomX, int roomY)
{
    const ViewRecord& r = g_views.records[index];
    if (g_version2)
    {
        double px = 0.0;
        double py = 0.0;
        SurfacePosition(x, y, &px, &py);
        return px >= r.portX && px < r.portX + r.portWidth && py >= r.portY &&
               py < r.portY + r.portHeight;
    }
    return roomX >= r.viewX && roomX < r.viewX + r.viewWidth && roomY >= r.viewY &&
           roomY < r.viewY + r.viewHeight;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// View records
// ------------------------------------------------------------------------------------------------

void GR_Window_SetViewRecord(int index, float portX, float portY, float portWidth, float portHeight,
                             float viewX, float viewY, float viewWidth, float viewHeight,
                             float angle, int32_t cameraId)
{
    if (index < 0 || index >= kViewRecordCount)
    {
        return;
    }
    ViewRecord& r = g_views.records[index];
    // Counted only on the first use, so that setting the same index again does not count it twice.
    if (!r.inUse)
    {
        ++g_views.inUse;
    }
    // The fields list the view before the port, the reverse of the parameters.
    r = ViewRecord{true,  viewX,     viewY,      viewWidth, viewHeight, portX,
                   portY, portWidth, portHeight, angle,     cameraId};
}

void GR_Window_ClearViewRecord(int index)
{
    if (index < 0 || index >= kViewRecordCount)
    {
        return;
    }
    ViewRecord& r = g_views.records[index];
    if (r.inUse)
    {
        --g_views.inUse;
    }
    // Only the flag drops; the old rectangles stay readable through GR_Window_GetViewRecord.
    r.inUse = false;
}

void GR_Window_ResetViewRecords()
{
    // Also puts the count back to 0 and the port scale back to 1.
    g_views = ViewRecords{};
}

// Unlike UsableRecord this also returns records not in use, so the caller must look at inUse. The
// pointer refers to the live table and sees later changes.
const ViewRecord* GR_Window_GetViewRecord(int index)
{
    return index >= 0 && index < kViewRecordCount ? &g_views.records[index] : nullptr;
}

int GR_Window_GetViewRecordCount()
{
    return g_views.inUse;
}

// Gives the bar width on each side or the bar height above and below; at most one is nonzero. A
// 640 x 480 surface in a 1280 x 720 window has w / a = 960, so ox is (1280 - 960) / 2 = 160. In an
// 800 x 800 window w / a is 600, so oy is 100.
void GR_Window_GetLetterbox(int* ox, int* oy)
{
    *ox = 0;
    *oy = 0;
    const ApplicationSurfaceState& app = AppSurface_State();
    if (!GR_D3D_GetKeepAspect() || !app.used || app.height <= 0)
    {
        return;
    }
    const double a = static_cast<double>(app.width) / app.height;
    const double w = GR_D3D_GetSwapChainWidth();
    const double h = GR_D3D_GetSwapChainHeight();
    if (h <= w / a)
    {
        *ox = static_cast<int>(std::trunc((w - a * h) / 2.0));
    }
    else
    {
        *oy = static_cast<int>(std::trunc((h - w / a) / 2.0));
    }
}

// Neither factor may be zero, because SurfacePosition divides by both.
void GR_Window_SetPortScale(float sx, float sy)
{
    g_views.portScaleX = sx;
    g_views.portScaleY = sy;
}

void GR_Window_GetPortScale(float* sx, float* sy)
{
    *sx = g_views.portScaleX;
    *sy = g_views.portScaleY;
}

// ------------------------------------------------------------------------------------------------
// Mapping
// ------------------------------------------------------------------------------------------------

void GR_Window_WindowToRoom(int index, int x, int y, int* roomX, int* roomY)
{
    // An unusable record or an empty port leaves the outputs untouched, so callers should set them
    // beforehand.
    const ViewRecord* r = UsableRecord(index);
    if (r == nullptr || r->portWidth == 0.0f || r->portHeight == 0.0f)
    {
        return;
    }
    double px = 0.0;
    double py = 0.0;
    SurfacePosition(x, y, &px, &py);
    px -= std::trunc(r->portX);
    py -= std::trunc(r->portY);
    *roomX = static_cast<int>(px);
    *roomY = static_cast<int>(py);
    if (g_version2)
    {
        Matrix m{};
        // Without a camera the port-relative pixels stored above remain the result.
        if (!CameraMatrix(r->cameraId, true, &m))
        {
            return;
        }
        // Port pixels become -1..1 across the port: pixel 160 of 640 gives -0.5. The inverse
        // matrix takes that point to the room with no divide by w, and adding 0.5 before
        // truncating rounds positive results to nearest.
        const double nx = px / r->portWidth * 2.0 - 1.0;
        const double ny = py / r->portHeight * 2.0 - 1.0;
        *roomX = static_cast<int>(std::trunc(m[4] * ny + m[0] * nx + m[12] + 0.5));
        *roomY = static_cast<int>(std::trunc(m[5] * ny + m[1] * nx + m[13] + 0.5));
        return;
    }
    // Scales port pixels to view units: with a 320 wide view in a 640 wide port, pixel 200 becomes
    // 100.
    const double qx = px * r->viewWidth / r->portWidth;
    const double qy = py * r->viewHeight / r->portHeight;
    if (std::fabs(r->angle) < 0.0001f)
    {
        *roomX = RoundEven(r->viewX + qx);
        *roomY = RoundEven(qy + r->viewY);
        return;
    }
    // Turns the point around the view's centre by the negated angle, the opposite of
    // GR_Window_RoomToWindow. At 90 degrees a point 10 to the right of the centre lands 10 below
    // it.
    const double t = -r->angle * kPi / 180.0;
    const double dx = qx - r->viewWidth / 2.0;
    const double dy = qy - r->viewHeight / 2.0;
    *roomX = RoundEven(std::cos(t) * dx + r->viewX + r->viewWidth / 2.0 + std::sin(t) * dy);
    *roomY = RoundEven(r->viewY + r->viewHeight / 2.0 - std::sin(t) * dx + std::cos(t) * dy);
}

void GR_Window_RoomToWindow(int index, float x, float y, int* windowX, int* windowY)
{
    *windowX = RoundEven(x);
    *windowY = RoundEven(y);
    // Only a record in use maps; any other leaves the rounded input.
    const ViewRecord* r = UsableRecord(index);
    // The scaling below divides by the view size.
    if (r == nullptr || r->viewWidth == 0.0f || r->viewHeight == 0.0f)
    {
        return;
    }
    if (!g_version2)
    {
        // The reverse scaling: 100 units into a 320 wide view is pixel 200 of a 640 wide port.
        const double fx = (x - r->viewX) * r->portWidth / r->viewWidth;
        const double fy = (y - r->viewY) * r->portHeight / r->viewHeight;
        if (std::fabs(r->angle) < 0.01f)
        {
            *windowX = RoundEven(r->portX + fx);
            *windowY = RoundEven(fy + r->portY);
            return;
        }
        const double t = r->angle * kPi / 180.0;
        const double dx = fx - r->portWidth / 2.0;
        const double dy = fy - r->portHeight / 2.0;
        *windowX = RoundEven(std::cos(t) * dx + r->portWidth / 2.0 + r->portX + std::sin(t) * dy);
        *windowY = RoundEven(r->portHeight / 2.0 + r->portY - std::sin(t) * dx + std::cos(t) * dy);
        return;
    }
    Matrix m{};
    if (!CameraMatrix(r->cameraId, false, &m))
    {
        return;
    }
    // Transforms the point at z 0 and divides by w, then maps -1..1 onto the port: -0.5 in a port
    // 640 wide at 0 gives (-0.25 + 0.5) * 640 = 160.
    const double cx = x * m[0] + y * m[4] + m[12];
    const double cy = x * m[1] + y * m[5] + m[13];
    const double w = x * m[3] + y * m[7] + m[15];
    *windowX = static_cast<int>(std::trunc((cx / w * 0.5 + 0.5) * r->portWidth + r->portX));
    *windowY = static_cast<int>(std::trunc((cy / w * 0.5 + 0.5) * r->portHeight + r->portY));
}

void GR_Window_WindowToRoomUnderPoint(int x, int y, int* roomX, int* roomY)
{
    int roomWidth = 0;
    int roomHeight = 0;
    const bool room = RunningRoomSize(&roomWidth, &roomHeight);
    int qualifying = 0;
    if (room)
    {
        for (int i = 0; i < kViewRecordCount; ++i)
        {
            qualifying += Qualifies(i) ? 1 : 0;
        }
    }
    // With no view to go through, the whole room is taken as stretched over the frame inside the
    // letterbox. For a 480 wide room, a 1280 wide frame and ox 160 the factor is 0.5, so x 640
    // gives 240. Without a room only the letterbox is removed.
    if (qualifying == 0)
    {
        int ox = 0;
        int oy = 0;
        GR_Window_GetLetterbox(&ox, &oy);
        double fx = 1.0;
        double fy = 1.0;
        if (room)
        {
            fx = static_cast<double>(roomWidth) / (GR_D3D_GetFrameWidth() - 2 * ox);
            fy = static_cast<double>(roomHeight) / (GR_D3D_GetFrameHeight() - 2 * oy);
        }
        *roomX = static_cast<int>(std::trunc((x - ox) * fx));
        *roomY = static_cast<int>(std::trunc((y - oy) * fy));
        return;
    }
    // Stops at the first hit, so the highest index wins where views overlap. When no view contains
    // the point, the mapping through the last record tried with a non-empty port stays in the
    // outputs.
    for (int i = kViewRecordCount - 1; i >= 0; --i)
    {
        if (!Qualifies(i))
        {
            continue;
        }
        GR_Window_WindowToRoom(i, x, y, roomX, roomY);
        if (HitTest(i, x, y, *roomX, *roomY))
        {
            return;
        }
    }
}

// Returns the index of the view under the pointer, or -1 without a running room or a hit. The
// order is that of GR_Window_WindowToRoomUnderPoint.
int GR_Window_FindViewAtPoint(int x, int y)
{
    int roomWidth = 0;
    int roomHeight = 0;
    if (!RunningRoomSize(&roomWidth, &roomHeight))
    {
        return -1;
    }
    for (int i = kViewRecordCount - 1; i >= 0; --i)
    {
        if (!Qualifies(i))
        {
            continue;
        }
        // Fresh for each record, since the mapping may leave them unwritten.
        int rx = 0;
        int ry = 0;
        GR_Window_WindowToRoom(i, x, y, &rx, &ry);
        if (HitTest(i, x, y, rx, ry))
        {
            return i;
        }
    }
    return -1;
}

// ------------------------------------------------------------------------------------------------
// Colours
// ------------------------------------------------------------------------------------------------

ColourHSV GR_Colour_ToHSV(uint32_t colour)
{
    const float r = static_cast<float>(colour & 0xFF) / 255.0f;
    const float g = static_cast<float>(colour >> 8 & 0xFF) / 255.0f;
    const float b = static_cast<float>(colour >> 16 & 0xFF) / 255.0f;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float delta = max - min;
    // Black has max 0 and would divide by zero.
    const float s = max == 0.0f ? 0.0f : delta / max;
    float h = 0.0f;
    // Greys have delta 0, so they keep hue 0 and skip the divisions below.
    if (s != 0.0f)
    {
        if (r == max)
        {
            h = (g - b) * 60.0f / delta;
        }
        else if (g == max)
        {
            h = (b - r) * 60.0f / delta + 120.0f;
        }
        else
        {
            h = (r - g) * 60.0f / delta + 240.0f;
        }
        // Happens when red is largest and blue exceeds green: red 255, green 0, blue 128 gives
        // about -30, which becomes 330.
        if (h < 0.0f)
        {
            h += 360.0f;
        }
    }
    // Degrees are rescaled to 0..255, so green at 120 is stored as 85.
    return GR_Colour_MakeHSV(h * 255.0f / 360.0f, s * 255.0f, max * 255.0f);
}

ColourHSV GR_Colour_MakeHSV(float h, float s, float v)
{
    // Values out of range are clamped, not wrapped: hue 300 becomes 255, not 45.
    return ColourHSV{std::clamp(h, 0.0f, 255.0f), std::clamp(s, 0.0f, 255.0f),
                     std::clamp(v, 0.0f, 255.0f)};
}

uint32_t GR_Colour_FromHSV(const ColourHSV& hsv)
{
    float h = hsv.hue * 360.0f / 255.0f;
    // Hue 255 is the full circle and means red again. Left at 360 it would reach the default case
    // with f 0 and come out as magenta at full saturation.
    if (h == 360.0f)
    {
        h = 0.0f;
    }
    const float s = hsv.saturation / 255.0f;
    const float v = hsv.value / 255.0f;
    float r = v;
    float g = v;
    float b = v;
    if (s != 0.0f)
    {
        h /= 60.0f;
        // The sector of 60 degrees picks which channel holds v, which holds the low level p, and
        // which moves between them as q (falling) or t (rising). Hue 85 is 120 degrees, sector 2
        // with f 0, so t equals p and green alone holds v.
        const int i = static_cast<int>(std::trunc(h));
        const float f = h - static_cast<float>(i);
        const float p = (1.0f - s) * v;
        const float q = (1.0f - f * s) * v;
        const float t = (1.0f - (1.0f - f) * s) * v;
        switch (i)
        {
            case 0:
                r = v, g = t, b = p;
                break;
            case 1:
                r = q, g = v, b = p;
                break;
            case 2:
                r = p, g = v, b = t;
                break;
            case 3:
                r = p, g = q, b = v;
                break;
            case 4:
                r = t, g = p, b = v;
                break;
            default:
                r = v, g = p, b = q;
                break;
        }
    }
    auto channel = [](float c) {
        // Rounds to nearest and limits to 0..255; 0.5 gives 128.
        const float n = std::trunc(c * 255.0f + 0.5f);
        return n > 254.0f ? 255u : n < 0.0f ? 0u : static_cast<uint32_t>(n);
    };
    return channel(r) | channel(g) << 8 | channel(b) << 16;
}

// Blends the three channels separately: amount 0 gives a, 1 gives b. The top byte of both inputs
// is dropped.
uint32_t GR_Colour_Merge(uint32_t a, uint32_t b, float amount)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const double ca = a >> shift & 0xFF;
        const double cb = b >> shift & 0xFF;
        // Channels 255 and 0 at amount 0.5 give 127.5, which rounds to 128. The mask below keeps a
        // result outside 0..255 from spilling into the next channel.
        const auto c = static_cast<uint32_t>(RoundEven(ca * (1.0 - amount) + cb * amount));
        out |= (c & 0xFF) << shift;
    }
    return out;
}

ColourRGB GR_Colour_MakeRGB(int r, int g, int b)
{
    // The struct stores blue first, hence the reversed order. The casts keep the low 8 bits, so
    // 256 becomes 0.
    return ColourRGB{static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r)};
}

uint32_t GR_Colour_FromRGB(const ColourRGB& rgb)
{
    // Red 1, green 2, blue 3 packs to 0x030201.
    return static_cast<uint32_t>(rgb.red) | static_cast<uint32_t>(rgb.green) << 8 |
           static_cast<uint32_t>(rgb.blue) << 16;
}

}  // namespace runner
