/*
 * Implements the built-ins that let game code query the system, open URLs, save to the cloud, send
 * analytics and control the GUI space. The F_ functions read their arguments from an RValue array,
 * call the layer that owns the state and write the answer into result. Tables of rows bind names
 * to these functions, and InitVeskFunctions registers the tables in a set order. URL opening
 * passes through two replaceable hooks, g_urlOpener and g_urlFileResolver. The cloud functions
 * hand CloudFuncAsync along as the completion, which turns a finished request into a map for the
 * script.
 */
#include "Files/Function/Vesk_Functions.h"

#include "Files/Code/VM/VMBuiltins.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Graphics/AppSurface.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Recorder.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Room/RoomDraw.h"

#include "Files/Buffer/VertexBufferFunctions.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Vesk_Hashes.h"
#include "Files/Function/Vesk_Stubs.h"
#include "Files/Graphics_API/WinMetro/WindowOperations.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Run/GameData.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/Console.h"
#include "Platform/OsInfo.h"
#include "Platform/OsQueries.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace runner
{

namespace
{

// Shared by F_GetPlatform and GV_os_type, so the function and the variable cannot disagree about
// the platform.
constexpr double kWindowsPlatform = 0.0;
constexpr double kNoBrowser = -1.0;

// Null selects the default in both hooks: OpenURL or OpenFileURL for opening,
// ResolveSavedOrIncluded for finding files. The pointers are read at each call, so a change takes
// effect with the next url_open.
UrlOpener g_urlOpener = nullptr;
UrlFileResolver g_urlFileResolver = nullptr;

// Used for text that goes out as a URL exactly as the game gave it. Files found by the resolver
// take OpenResolvedFile instead.
double OpenWith(const std::string& url)
{
    return g_urlOpener != nullptr ? g_urlOpener(url.c_str()) : OpenURL(url.c_str());
}

// A file the runner resolved itself: the only file URLs that reach the desktop.
double OpenResolvedFile(const std::string& path)
{
    // A replaced opener takes only a URL, so the path is turned into one. A leading slash is
    // dropped because the prefix already ends in one: "/home/a.txt" becomes "file:/home/a.txt",
    // and "C:/a.txt" becomes "file:/C:/a.txt". The default route below gets the bare path.
    if (g_urlOpener != nullptr)
    {
        return g_urlOpener(("file:/" + path.substr(path[0] == '/' ? 1 : 0)).c_str());
    }
    return OpenFileURL(path);
}

// Argument i as text, or "" when it was not passed.
const char* ArgText(const RValue* args, int argc, int i)
{
    // The index is checked against argc before args is touched, so a call with too few arguments
    // never reads past the end of the array.
    return i < argc ? GetArgString(args, i) : "";
}

// Only text is folded to lower case, so prefix must be given in lower case or it can never match.
// Folding covers A to Z alone, and an empty prefix matches everything.
bool StartsWithNoCase(const char* text, const char* prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix)
    {
        char c = *text;
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
        // This also handles text shorter than the prefix: its terminating zero differs from the
        // prefix character, so the loop stops there and does not run past the end.
        if (c != *prefix)
        {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// System queries
// ---------------------------------------------------------------------------------------------

void F_OsGetLanguage(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetStringResult(result, GetOSLanguage());
}

void F_OsGetRegion(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetStringResult(result, GetOSRegion().c_str());
}

void F_OsIsNetworkConnected(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The optional argument (true when absent) is read and passed on; it changes nothing here.
    if (argc > 0)
    {
        (void)GetArgBool(args, 0);
    }
    SetBoolResult(result, IsNetworkConnected());
}

// A missing argument counts as false and so switches power saving off. The result is not written.
void F_OsPowersaveEnable(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetPowerSave(argc > 0 && GetArgBool(args, 0));
}

// Gives the same value as the os_device variable, since both ask GetOSDevice.
void F_GetDevice(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GetOSDevice());
}

void F_GetCPUDetails(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GetCPUDetails());
}

void F_DisplayGetDpiX(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GetDisplayDpiX());
}

void F_DisplayGetDpiY(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GetDisplayDpiY());
}

// ---------------------------------------------------------------------------------------------
// URLs, rating and analytics
// ---------------------------------------------------------------------------------------------

// The full path of a saved file of that name, else of an included one; false when neither
// exists.
bool ResolveSavedOrIncluded(const char* name, std::string* path)
{
    // The save location is asked first, so a saved file hides an included one of the same name.
    // When both checks fail, *path is left as it was.
    if (LoadSave_SaveFileExists(name))
    {
        *path = SaveLocation_Resolve(name);
        return true;
    }
    if (LoadSave_BundleFileExists(name))
    {
        *path = BundleLocation_Resolve(name);
        return true;
    }
    return false;
}

void F_UrlOpen(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Written before any check, so that every error return below leaves 0 as the answer.
    SetRealResult(result, 0.0);
    if (argc != 1)
    {
        ReportRuntimeError("Illegal argument count");
        return;
    }
    if (GetValueKind(&args[0]) != kKindString)
    {
        ReportRuntimeError("Illegal argument type");
        return;
    }
    const char* text = GetValueString(&args[0]);

    // No protocol, or a drive letter before the first ':': the text names a file.
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr || colon - text == 1)
    {
        std::string path;
        const bool found = g_urlFileResolver != nullptr ? g_urlFileResolver(text, &path)
                                                        : ResolveSavedOrIncluded(text, &path);
        if (!found)
        {
            ReportRuntimeError(
                "Protocol missing from URL. Should start with http, https, mailto "
                "etc or reference a saved or included file.");
            return;
        }
        // A resolver may answer true and leave the path empty. The text then falls through to the
        // checks below and is treated as a URL.
        if (!path.empty())
        {
            SetRealResult(result, OpenResolvedFile(path));
            return;
        }
    }
    // Reached by text that was not opened as a file above. File URLs written by the game are
    // refused here in any letter case, so "FILE:/x" fails like "file:/x", and a file can be opened
    // only by a name the resolver accepts.
    if (StartsWithNoCase(text, "file:/"))
    {
        ReportRuntimeError("file URI protocol not support.");
        return;
    }
    SetRealResult(result, OpenWith(text));
}

// url_open_ext and url_open_full: url_open of the first argument; the others are never read.
void F_UrlOpenIgnoringExtras(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                             RValue* args)
{
    // The count is cut to 1 because F_UrlOpen insists on exactly one argument: a call with three
    // arguments passes 1. A count of 0 is passed on unchanged, so an empty call still gets the
    // argument count error.
    F_UrlOpen(result, self, other, argc > 1 ? 1 : argc, args);
}

// A fixed host name standing for the local machine; the argument is not read.
void F_UrlGetDomain(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetStringResult(result, "localhost");
}

// ---- Cloud saving -----------------------------------------------------------------------------

// The checks every cloud save starts with: two arguments, at least one of them a string.
bool CloudArgumentsOk(int argc, const RValue* args)
{
    if (argc != 2)
    {
        ReportRuntimeError("Illegal argument count");
        return false;
    }
    // The test fails only when neither argument is a string, so a number beside a string is
    // accepted and both are then fetched with GetArgString.
    if (GetValueKind(&args[0]) != kKindString && GetValueKind(&args[1]) != kKindString)
    {
        ReportRuntimeError("Illegal argument type");
        return false;
    }
    return true;
}

void F_CloudFileSave(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Each failure below returns with this 0 in place, so a script can tell a refused save from
    // one that was given a request id.
    SetRealResult(result, 0.0);
    if (!CloudArgumentsOk(argc, args))
    {
        return;
    }
    // Both texts are copied into strings of their own, so they no longer depend on the argument
    // storage while the file is located and read.
    const std::string name = GetArgString(args, 0);
    const std::string description = GetArgString(args, 1);
    std::string path;
    if (!ResolveSavedOrIncluded(name.c_str(), &path))
    {
        GetDebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", name.c_str());
        return;
    }
    int size = 0;
    const ManagedText contents = LoadSave_ReadWholeFile(path.c_str(), &size);
    // The name was found but the file could not be read. The message gives the resolved path here,
    // whereas the one above can only give the name the game passed.
    if (!contents)
    {
        GetDebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return;
    }
    // The id is fetched before the save is handed over, and the other two cloud functions keep the
    // same order. LoadSave_CloudSave has an empty body in this file, so the script gets the number
    // although no completion follows from that call.
    const uint32_t id = Async_PeekRequestId();
    LoadSave_CloudSave(contents.get(), description.c_str(), CloudFuncAsync);
    SetRealResult(result, id);
}

// Differs from F_CloudFileSave only in where the data comes from: the first argument is itself the
// text to save, so no file is looked up.
void F_CloudStringSave(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, 0.0);
    if (!CloudArgumentsOk(argc, args))
    {
        return;
    }
    const std::string data = GetArgString(args, 0);
    const std::string description = GetArgString(args, 1);
    const uint32_t id = Async_PeekRequestId();
    LoadSave_CloudSave(data.c_str(), description.c_str(), CloudFuncAsync);
    SetRealResult(result, id);
}

void F_CloudSynchronise(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    const uint32_t id = Async_PeekRequestId();
    LoadSave_CloudSynchronise(CloudFuncAsync);
    SetRealResult(result, id);
}

void F_ShopLeaveRating(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Missing arguments become empty strings through ArgText, so LeaveRating gets four valid
    // pointers whatever the count was.
    const std::string a = ArgText(args, argc, 0);
    const std::string b = ArgText(args, argc, 1);
    const std::string c = ArgText(args, argc, 2);
    const std::string d = ArgText(args, argc, 3);
    LeaveRating(a.c_str(), b.c_str(), c.c_str(), d.c_str());
}

void F_AnalyticsEvent(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    AnalyticsEvent(ArgText(args, argc, 0));
}

// The pairs after the name must be (string, real); a last lone argument is ignored.
void F_AnalyticsEventExt(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const std::string name = ArgText(args, argc, 0);
    std::vector<AnalyticsParam> pairs;
    bool malformed = false;
    // Steps over whole pairs, and the test on i + 1 keeps the value inside the array. With argc 4
    // the pair at 1 and 2 is read, then i is 3 and the loop ends, leaving argument 3 unread.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const RValue* key = &args[i];
        const RValue* value = &args[i + 1];
        // The value must have exactly the kind kKindReal, because its real field is read directly
        // without conversion. A value of another kind marks the whole call as malformed.
        if (GetValueKind(key) == kKindString && GetValueKind(value) == kKindReal)
        {
            pairs.push_back({GetValueString(key), value->real});
        }
        else
        {
            malformed = true;
        }
    }
    // One bad pair drops the entire event, including the good pairs already collected. The check
    // follows the loop, so the error is reported once however many pairs are bad.
    if (malformed)
    {
        ReportRuntimeError("malformed analytics parameter must be string, number pair");
        return;
    }
    // No pairs, for instance when only a name was passed, sends the plain event.
    if (pairs.empty())
    {
        AnalyticsEvent(name.c_str());
    }
    else
    {
        AnalyticsEventWithParams(static_cast<int>(pairs.size()), pairs);
    }
}

// A new map of the machine's entries, filled before it is registered; the result is its handle.
void F_OsGetInfo(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // Held until the function returns, so filling the map, allocating the index and storing the
    // map in its slot happen under one lock.
    DsMutexGuard lock;
    auto* map = new CDS_Map();
    for (const OSInfoEntry& entry : GetOSInfoEntries())
    {
        switch (entry.kind)
        {
            case OSInfoEntry::Kind::Text:
                map->AddCString(entry.key.c_str(), 0.0, entry.text.c_str());
                break;
            case OSInfoEntry::Kind::Number:
                map->AddCString(entry.key.c_str(), entry.number, nullptr);
                break;
            // The cases above hand AddCString a text or a number. A pointer needs an RValue of
            // kind kKindPtr, so the key is built as an RValue too, and this temporary key is freed
            // once Add has returned.
            case OSInfoEntry::Kind::Pointer:
            {
                RValue key{};
                SetStringValue(&key, entry.key.c_str());
                RValue pointer{};
                pointer.ptr = entry.pointer;
                pointer.kind = kKindPtr;
                map->Add(&key, &pointer);
                FreeValue(&key);
                break;
            }
        }
    }
    // The index must be allocated first, as it names the slot that takes the map. From then on the
    // table holds the map, and the script refers to it by the handle.
    const int32_t handle = DS_AllocMapIndex();
    DS_MapTable().slots[handle] = map;
    SetRealResult(result, handle);
}

// Release mode turns index checking off: the grid cell built-ins are bound to their silent
// forms. The result stays undefined.
void F_KflReleaseMode(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // An argument below 0.5 keeps checking on, so 0 means checked and 1 means release. The flag,
    // the grid access and the vertex buffer writers are all set from this one value and must
    // change together, or some built-ins would check indices while others do not.
    const bool checking = GetArgReal(args, 0) < 0.5;
    g_indexChecking = checking;
    DS_SelectGridAccess(checking);
    VertexBuffer_SelectWriters(checking);
}

// ---- GUI space and the application surface's switches ---------------------------------------

// A setting changed during the room draw's GUI pass applies to the rest of that pass.
void F_DisplaySetGuiSize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GuiSettings& gui = RoomDraw_GuiSettings();
    // Resetting the whole struct first drops any scale, offset or maximise setting from an earlier
    // call, so the two GUI setters replace each other and never combine.
    gui = GuiSettings{};
    gui.width = GetArgInt32(args, 0);
    gui.height = GetArgInt32(args, 1);
    // Has to come after the fields are set, since it works from the settings stored above.
    GUI_UpdateBounds();
    SetRealResult(result, 0.0);
}

// Each argument is read only when the call gives it; the result stays undefined.
void F_DisplaySetGuiMaximise(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    GuiSettings& gui = RoomDraw_GuiSettings();
    gui = GuiSettings{};
    gui.maximise = true;
    // The order of this array is the order of the script arguments. A call with two arguments sets
    // only the scales and leaves the offsets at the defaults restored above; a fifth argument
    // would be ignored.
    float* const fields[] = {&gui.scaleX, &gui.scaleY, &gui.offsetX, &gui.offsetY};
    for (int i = 0; i < argc && i < 4; ++i)
    {
        *fields[i] = static_cast<float>(GetArgReal(args, i));
    }
    GUI_UpdateBounds();
}

void F_DisplayGetGuiWidth(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    const int32_t width = RoomDraw_GuiSettings().width;
    // A negative width means that no GUI size is set, and the application surface's width is given
    // instead. Zero counts as a set size and is returned as it is.
    SetRealResult(result, width >= 0 ? width : AppSurface_State().width);
}

void F_DisplayGetGuiHeight(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    const int32_t height = RoomDraw_GuiSettings().height;
    SetRealResult(result, height >= 0 ? height : AppSurface_State().height);
}

// The size it has while wanted is remembered for when it is wanted again.
void F_ApplicationSurfaceEnable(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    ApplicationSurfaceState& app = AppSurface_State();
    // Must run before wanted is overwritten. Disabling twice in a row keeps the size remembered
    // the first time, because the second call finds wanted already false.
    if (app.wanted)
    {
        app.rememberedWidth = app.width;
        app.rememberedHeight = app.height;
    }
    // Only values above 0.5 count as true, so exactly 0.5 switches the surface off.
    app.wanted = GetArgReal(args, 0) > 0.5;
}

void F_ApplicationSurfaceIsEnabled(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, AppSurface_State().wanted ? 1.0 : 0.0);
}

void F_ApplicationSurfaceDrawEnable(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    AppSurface_State().drawAutomatically = GetArgReal(args, 0) > 0.5;
}

// The device's window position through the inverse GUI matrix, in single precision, rounded
// down; devices outside 0 to 9 leave the result undefined.
void MouseToGui(RValue* result, RValue* args, int axis)
{
    const int device = GetArgInt32(args, 0);
    if (device < 0 || device > 9)
    {
        return;
    }
    const float* m = RoomDraw_InverseGUIMatrix();
    const float x = static_cast<float>(IO_GetMouseX(device));
    const float y = static_cast<float>(IO_GetMouseY(device));
    // The point is multiplied as a row vector, with the translation in elements 12 and 13. Axis 0
    // uses elements 0, 4 and 12, axis 1 uses 1, 5 and 13. With a scale of 0.5, no cross term and
    // an offset of -10, x = 101 gives 40.5, which is stored as 40; a result of -0.5 would become
    // -1.
    const float g = x * m[axis] + y * m[4 + axis] + m[12 + axis];
    SetRealResult(result, std::floor(static_cast<double>(g)));
}

void F_DeviceMouseXToGui(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MouseToGui(result, args, 0);
}

void F_DeviceMouseYToGui(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MouseToGui(result, args, 1);
}

// ---- More system queries ----------------------------------------------------------------------

void F_OsGetConfig(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetStringResult(result, GameData().header.configName.c_str());
}

void F_OsIsPaused(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetBoolResult(result, PauseEvent_IsPaused());
}

// Locking keeps only the current display orientation (always landscape here); unlocking allows
// every orientation again. The hook does nothing on this platform; the result is 0.
void F_OsLockOrientation(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0.0);
    // Zero and negative values unlock. When locking, at most one of the four comparisons is true,
    // the one equal to the current orientation.
    if (GetArgInt32(args, 0) > 0)
    {
        const int current = GetDisplayOrientation();
        SetAllowedOrientations(current == 0, current == 1, current == 2, current == 3);
    }
    else
    {
        SetAllowedOrientations(true, true, true, true);
    }
}

void F_GetTimer(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // A double holds whole numbers exactly up to 2^53, so a microsecond count keeps its full
    // precision for about 285 years.
    SetRealResult(result, static_cast<double>(GetTimeMicroseconds()));
}

// A fixed answer for names that need no work here; code_is_compiled uses it.
void F_One(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, 1.0);
}

// The fixed answer behind several unrelated names: the permission calls, video_status, the tilt
// axes, the keypad query and Vesk_GetSessionKey. Changing it changes all of them, so a name that
// gains real behaviour needs a function of its own.
void F_Zero(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, 0.0);
}

void F_WindowHasFocus(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetBoolResult(result, GR_Window_HasFocus());
}

void F_GetPlatform(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, kWindowsPlatform);
}

// Answers with a string result without text, where the numeric stubs answer with a number.
void F_StubFuncString(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetStringResult(result, nullptr);
}

// ---- Device positions -------------------------------------------------------------------------

void F_DeviceMouseRawX(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The range check lies in Input_GetDeviceRawX, so an unknown device gives 0 here, while
    // MouseToGui leaves its result untouched.
    SetRealResult(result, Input_GetDeviceRawX(GetArgInt32(args, 0)));
}

void F_DeviceMouseRawY(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Input_GetDeviceRawY(GetArgInt32(args, 0)));
}

void F_ApplicationGetPosition(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    const WindowRect rect = GR_Window_GetAppSurfaceRect();
    // Scripts address these by position: 0 to 3 are the left, top, right and bottom edges. The
    // last two are edges, not a width and a height.
    const double values[] = {double(rect.left), double(rect.top), double(rect.right),
                             double(rect.bottom)};
    SetRealArrayResult(result, values);
}

// ---- Registration order -----------------------------------------------------------------------

constexpr BuiltinRow kVirtualKeyRows[] = {
    {"Vesk_AddVirtualKey", F_VirtualKeyAdd, 5},       {"virtual_key_add", F_VirtualKeyAdd, 5},
    {"Vesk_DeleteVirtualKey", F_VirtualKeyDelete, 1}, {"virtual_key_delete", F_VirtualKeyDelete, 1},
    {"Vesk_ShowVirtualKey", F_VirtualKeyShow, 1},     {"virtual_key_show", F_VirtualKeyShow, 1},
    {"Vesk_HideVirtualKey", F_VirtualKeyHide, 1},     {"virtual_key_hide", F_VirtualKeyHide, 1},
};

constexpr BuiltinRow kCloudRows[] = {
    {"cloud_file_save", F_CloudFileSave, 2},
    {"cloud_string_save", F_CloudStringSave, 2},
    {"cloud_synchronise", F_CloudSynchronise, 0},
};

// The extended forms share one function and differ only in the declared count, 2 or 3. Their
// arguments after the first are dropped there.
constexpr BuiltinRow kUrlRows[] = {
    {"url_open", F_UrlOpen, 1},
    {"Vesk_OpenURL", F_UrlOpen, 1},
    {"url_open_ext", F_UrlOpenIgnoringExtras, 2},
    {"Vesk_OpenURL_ext", F_UrlOpenIgnoringExtras, 2},
    {"url_open_full", F_UrlOpenIgnoringExtras, 3},
    {"Vesk_OpenURL_full", F_UrlOpenIgnoringExtras, 3},
    {"url_get_domain", F_UrlGetDomain, 1},
};

constexpr BuiltinRow kOlderQueryRows[] = {
    {"shop_leave_rating", F_ShopLeaveRating, 4}, {"Vesk_GetPlatform", F_GetPlatform, 0},
    {"Vesk_GetDevice", F_GetDevice, 0},          {"Vesk_GetCPUDetails", F_GetCPUDetails, 0},
    {"Vesk_GetSessionKey", F_Zero, 0},           {"Vesk_GetConfig", F_OsGetConfig, 0},
};

constexpr BuiltinRow kQueryAndGuiRows[] = {
    {"get_timer", F_GetTimer, 0},
    {"Vesk_GetTimer", F_GetTimer, 0},
    {"os_get_config", F_OsGetConfig, 0},
    {"os_get_info", F_OsGetInfo, 0},
    {"os_get_language", F_OsGetLanguage, 0},
    {"os_get_region", F_OsGetRegion, 0},
    {"os_check_permission", F_Zero, 1},
    {"os_request_permission", F_Zero, 1},
    {"video_status", F_Zero, 1},
    {"code_is_compiled", F_One, 0},
    {"display_get_dpi_x", F_DisplayGetDpiX, 0},
    {"display_get_dpi_y", F_DisplayGetDpiY, 0},
    {"display_set_gui_size", F_DisplaySetGuiSize, 2},
    {"display_set_gui_maximise", F_DisplaySetGuiMaximise, 2},
    {"display_set_gui_maximize", F_DisplaySetGuiMaximise, 2},
    {"display_get_gui_width", F_DisplayGetGuiWidth, 0},
    {"display_get_gui_height", F_DisplayGetGuiHeight, 0},
    {"device_mouse_x_to_gui", F_DeviceMouseXToGui, 1},
    {"device_mouse_y_to_gui", F_DeviceMouseYToGui, 1},
};

// The mouse devices' built-ins (their cores are the interaction module's), tilt, keypad, pause
// and focus.
constexpr BuiltinRow kDeviceRows[] = {
    {"device_mouse_check_button", F_DeviceMouseCheckButton, 2},
    {"Vesk_MouseCheckButton", F_DeviceMouseCheckButton, 2},
    {"device_mouse_check_button_pressed", F_DeviceMouseCheckButtonPressed, 2},
    {"Vesk_MouseCheckButtonPressed", F_DeviceMouseCheckButtonPressed, 2},
    {"device_mouse_check_button_released", F_DeviceMouseCheckButtonReleased, 2},
    {"Vesk_MouseCheckButtonReleased", F_DeviceMouseCheckButtonReleased, 2},
    {"device_mouse_x", F_DeviceMouseX, 1},
    {"Vesk_MouseX", F_DeviceMouseX, 1},
    {"device_mouse_y", F_DeviceMouseY, 1},
    {"Vesk_MouseY", F_DeviceMouseY, 1},
    {"device_mouse_raw_x", F_DeviceMouseRawX, 1},
    {"Vesk_MouseXRaw", F_DeviceMouseRawX, 1},
    {"device_mouse_raw_y", F_DeviceMouseRawY, 1},
    {"Vesk_MouseYRaw", F_DeviceMouseRawY, 1},
    {"device_get_tilt_x", F_Zero, 0},
    {"Vesk_GetTiltX", F_Zero, 0},
    {"device_get_tilt_y", F_Zero, 0},
    {"Vesk_GetTiltY", F_Zero, 0},
    {"device_get_tilt_z", F_Zero, 0},
    {"Vesk_GetTiltZ", F_Zero, 0},
    {"device_is_keypad_open", F_Zero, 0},
    {"Vesk_IsKeypadOpen", F_Zero, 0},
    {"os_is_paused", F_OsIsPaused, 0},
    {"window_has_focus", F_WindowHasFocus, 0},
};

// The -1 for analytics_event_ext goes with its open-ended list of pairs; the function works from
// argc alone.
constexpr BuiltinRow kNetworkToAnalyticsRows[] = {
    {"os_is_network_connected", F_OsIsNetworkConnected, 0},
    {"os_powersave_enable", F_OsPowersaveEnable, 1},
    {"os_lock_orientation", F_OsLockOrientation, 1},
    {"analytics_event", F_AnalyticsEvent, 1},
    {"analytics_event_ext", F_AnalyticsEventExt, -1},
};

constexpr BuiltinRow kReleaseAndSurfaceRows[] = {
    {"kfl_release_mode", F_KflReleaseMode, 1},
    {"application_surface_enable", F_ApplicationSurfaceEnable, 1},
    {"application_surface_is_enabled", F_ApplicationSurfaceIsEnabled, 0},
    {"application_surface_draw_enable", F_ApplicationSurfaceDrawEnable, 1},
    {"application_get_position", F_ApplicationGetPosition, 0},
};

// One stub for each result type, so an extension function declared to return a string gets a
// string result and not a number.
constexpr BuiltinRow kExtensionStubRows[] = {
    {"extension_stubfunc_real", Builtin_StubZero, 0},
    {"extension_stubfunc_string", F_StubFuncString, 0},
};

constexpr BuiltinRow kInputPlaybackRows[] = {
    {"zub_input_playback", F_ZubInputPlayback, 1},
    {"zub_record_input_playback", F_ZubRecordInputPlayback, 1},
    {"zub_save_input_playback", F_ZubSaveInputPlayback, 1},
};

}  // namespace

// Registers the tables and the stub names group by group. Since a lookup by name finds the first
// record, the order also decides which function wins when a name occurs twice: moving a stub group
// ahead of a real table could hide a working built-in.
void InitVeskFunctions()
{
    RegisterBuiltinRows(kVirtualKeyRows);
    RegisterStubNames(AchievementStubNames(), Builtin_StubZero);
    RegisterBuiltinRows(kCloudRows);
    RegisterBuiltinRows(kUrlRows);
    RegisterStubNames(ClickableStubNames(), Builtin_StubZero);
    RegisterBuiltinRows(kOlderQueryRows);
    RegisterBuiltinRows(kQueryAndGuiRows);
    // Registered by itself, between two tables, to hold its place in the sequence.
    RegisterBuiltinFunction("achievement_login_status", Builtin_StubZero, 0, 0);
    RegisterBuiltinRows(kDeviceRows);
    RegisterBuiltinRows(Base64BuiltinRows());
    RegisterBuiltinRows(HashBuiltinRows());
    RegisterBuiltinRows(kNetworkToAnalyticsRows);
    RegisterStubNames(PhoneTileStubNames(), Builtin_StubZero);
    RegisterBuiltinRows(kReleaseAndSurfaceRows);
    RegisterBuiltinRows(kExtensionStubRows);
    RegisterStubNames(OtherPlatformStubNamesToMovies(), Builtin_StubMinusOne);
    // Sits between the two groups of other-platform names, which is why those come from two
    // separate lists.
    RegisterBuiltinRows(kInputPlaybackRows);
    RegisterStubNames(OtherPlatformStubNamesAfterMovies(), Builtin_StubMinusOne);
    // Registered a second time; a lookup by name finds the first record.
    RegisterBuiltinFunction("psn_account_id_for_pad", Builtin_StubMinusOne, 1, 0);
    // Last, the script runtime's own internal built-ins.
    InitScriptRuntimeFunctions();
}

// ---- Cloud hooks and completion ---------------------------------------------------------------

void LoadSave_CloudSave(const char*, const char*, HTTP_REQ_CONTEXT::Completion)
{}

// The completion is dropped and not called, so F_CloudSynchronise still returns an id but no event
// results from this call.
void LoadSave_CloudSynchronise(HTTP_REQ_CONTEXT::Completion)
{}

// Splits the request's buffer at the received count and files the parts by status. With a size of
// 10, 4 bytes received and the buffer "descanswer", the description is "desc" and the rest is
// "answer". Status 0 stores "answer" as resultString; a negative status stores it as errorString
// and drops the description; a positive status keeps the description alone.
int32_t CloudFuncAsync(HTTP_REQ_CONTEXT* request, void*, int32_t* map)
{
    const int32_t size = request->m_BufferSize;
    // Clamped to 0 through size so that the split point cannot lie outside the buffer's stated
    // length. The log line below prints the raw counter instead.
    const int32_t received = std::clamp<int32_t>(request->m_BytesReceived.load(), 0, size);
    const char* buffer = reinterpret_cast<const char*>(request->m_pBuffer);
    const std::string whole = buffer != nullptr ? std::string(buffer, size) : std::string();
    GetDebugConsole().Output(
        "CloudFuncAsync. nDownloadBufferSize: %d. nDownloadOffset: %d. Buffer: %s.\n", size,
        request->m_BytesReceived.load(), whole.c_str());

    // The description is the first received bytes; the rest of the buffer is the answer.
    std::optional<std::string> description = whole.substr(0, size_t(received)).c_str();
    std::optional<std::string> rest;
    // When everything was received there is no remainder, and rest stays absent instead of
    // becoming an empty string. Going through c_str cuts each part at its first zero byte.
    if (received < size)
    {
        rest = whole.substr(size_t(received)).c_str();
    }
    std::optional<std::string> errorString;
    std::optional<std::string> resultString;
    // Loaded once, so the branches below and the "status" entry agree even if the atomic changes
    // meanwhile.
    const int32_t status = request->m_Status.load();
    if (status < 0)
    {
        errorString = rest;
        description.reset();
    }
    else if (status == 0)
    {
        resultString = rest;
    }
    // Takes the optional by reference because the returned pointer points into it. The pairs hold
    // such raw pointers, so the map has to be created while the five locals are still alive.
    const auto text = [](const std::optional<std::string>& t) { return t ? t->c_str() : nullptr; };
    const DSMapPair pairs[] = {
        {"id", double(request->m_ID), nullptr},    {"errorString", 0.0, text(errorString)},
        {"resultString", 0.0, text(resultString)}, {"status", double(status), nullptr},
        {"description", 0.0, text(description)},
    };
    *map = DS_MapCreateFromPairs(pairs);
    return kCloudEventSubtype;
}

// ---- Services of the gesture recognisers -------------------------------------------------------

int32_t Input_GetDeviceRawX(int device)
{
    // The device is checked before IO_GetMouseX is called, so that function sees only 0 to 9 from
    // here.
    return device >= 0 && device < 10 ? IO_GetMouseX(device) : 0;
}

int32_t Input_GetDeviceRawY(int device)
{
    return device >= 0 && device < 10 ? IO_GetMouseY(device) : 0;
}

// The opener replaces both default routes: it receives ordinary URLs unchanged and resolved files
// as "file:/" URLs.
void SetUrlOpener(UrlOpener opener)
{
    g_urlOpener = opener;
}

void SetUrlFileResolver(UrlFileResolver resolver)
{
    g_urlFileResolver = resolver;
}

// ---------------------------------------------------------------------------------------------
// Built-in variables
// ---------------------------------------------------------------------------------------------

void InitOSVariables()
{
    RegisterBuiltinVariable("os_type", GV_os_type, nullptr);
    RegisterBuiltinVariable("os_device", GV_os_device, nullptr);
    RegisterBuiltinVariable("os_version", GV_os_version, nullptr);
    RegisterBuiltinVariable("os_browser", GV_os_browser, nullptr);
    RegisterBuiltinVariable("browser_width", GV_browser_width, nullptr);
    RegisterBuiltinVariable("browser_height", GV_browser_height, nullptr);
}

bool GV_os_type(CInstance*, int32_t, RValue* out)
{
    SetRealResult(out, kWindowsPlatform);
    return true;
}

// Like the other getters here, it ignores the instance and the array index and asks for the value
// on every read.
bool GV_os_device(CInstance*, int32_t, RValue* out)
{
    SetRealResult(out, GetOSDevice());
    return true;
}

bool GV_os_version(CInstance*, int32_t, RValue* out)
{
    SetRealResult(out, GetOSVersion());
    return true;
}

// A constant -1, the value for not running in a browser. The browser size variables below are
// still answered by their own queries.
bool GV_os_browser(CInstance*, int32_t, RValue* out)
{
    SetRealResult(out, kNoBrowser);
    return true;
}

bool GV_browser_width(CInstance*, int32_t, RValue* out)
{
    SetRealResult(out, GetBrowserWidth());
    return true;
}

bool GV_browser_height(CInstance*, int32_t, RValue* out)
{
    SetRealResult(out, GetBrowserHeight());
    return true;
}

}  // namespace runner
