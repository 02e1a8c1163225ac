#include "Files/Run/StartupServices.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

namespace
{

// A member is filled once it holds something other than its do-nothing default.
template <typename Function>
bool Replaced(const Function& service, const Function& fallback)
{
    return static_cast<bool>(service) && service.target_type() != fallback.target_type();
}

}  // namespace

StartupServices& GetStartupServices()
{
    static StartupServices services;
    return services;
}

std::string StartupServices_Missing()
{
    const StartupServices& s = GetStartupServices();
    const StartupServices d;
    ServiceCheck check("the start-up's");
    check.Need(Replaced(s.StoreBuiltinImages, d.StoreBuiltinImages), "StoreBuiltinImages");
    check.Need(Replaced(s.InitCircleTable, d.InitCircleTable), "InitCircleTable");
    check.Need(Replaced(s.ResetViews, d.ResetViews), "ResetViews");
    check.Need(Replaced(s.ParticleStartUp, d.ParticleStartUp), "ParticleStartUp");
    check.Need(Replaced(s.BuiltinVariables_Init, d.BuiltinVariables_Init), "BuiltinVariables_Init");
    check.Need(Replaced(s.Path_FreeAll, d.Path_FreeAll), "Path_FreeAll");
    check.Need(Replaced(s.Score_Init, d.Score_Init), "Score_Init");
    check.Need(Replaced(s.ClearInstanceChangeLists, d.ClearInstanceChangeLists),
               "ClearInstanceChangeLists");
    check.Need(Replaced(s.CallPreGraphicsLibrary, d.CallPreGraphicsLibrary),
               "CallPreGraphicsLibrary");
    check.Need(Replaced(s.GR_D3D_Init, d.GR_D3D_Init), "GR_D3D_Init");
    check.Need(Replaced(s.Background_InitTextures, d.Background_InitTextures),
               "Background_InitTextures");
    check.Need(Replaced(s.Sprite_InitTextures, d.Sprite_InitTextures), "Sprite_InitTextures");
    check.Need(Replaced(s.IO_Init, d.IO_Init), "IO_Init");
    check.Need(Replaced(s.HandleWindowEvent, d.HandleWindowEvent), "HandleWindowEvent");
    check.Need(Replaced(s.SetTextureInterpolation, d.SetTextureInterpolation),
               "SetTextureInterpolation");
    check.Need(Replaced(s.GR_BeginFrame, d.GR_BeginFrame), "GR_BeginFrame");
    check.Need(Replaced(s.GR_Clear, d.GR_Clear), "GR_Clear");
    check.Need(Replaced(s.DrawSplash, d.DrawSplash), "DrawSplash");
    check.Need(Replaced(s.GR_EndFrame, d.GR_EndFrame), "GR_EndFrame");
    check.Need(Replaced(s.FlushVertexBatch, d.FlushVertexBatch), "FlushVertexBatch");
    check.Need(Replaced(s.Part_CreateTextures, d.Part_CreateTextures), "Part_CreateTextures");
    check.Need(Replaced(s.Debug_InitRemoteInterface, d.Debug_InitRemoteInterface),
               "Debug_InitRemoteInterface");
    check.Need(Replaced(s.VM_Init, d.VM_Init), "VM_Init");
    check.Need(Replaced(s.Audio_Init, d.Audio_Init), "Audio_Init");
    check.Need(Replaced(s.Extension_Prepare, d.Extension_Prepare), "Extension_Prepare");
    check.Need(Replaced(s.TimeLine_Prepare, d.TimeLine_Prepare), "TimeLine_Prepare");
    check.Need(Replaced(s.Object_Prepare, d.Object_Prepare), "Object_Prepare");
    check.Need(Replaced(s.Sequence_Prepare, d.Sequence_Prepare), "Sequence_Prepare");
    check.Need(Replaced(s.AudioGroups_Prepare, d.AudioGroups_Prepare), "AudioGroups_Prepare");
    check.Need(Replaced(s.InitGraphics, d.InitGraphics), "InitGraphics");
    check.Need(Replaced(s.StartGame, d.StartGame), "StartGame");
    check.Need(Replaced(s.ResetFrameTiming, d.ResetFrameTiming), "ResetFrameTiming");
    check.Need(Replaced(s.StartProfiler, d.StartProfiler), "StartProfiler");
    check.Need(Replaced(s.Audio_SystemStatus, d.Audio_SystemStatus), "Audio_SystemStatus");
    check.Need(static_cast<bool>(s.FrameTick), "FrameTick");
    check.Need(Replaced(s.FinishGame, d.FinishGame), "FinishGame");
    check.Need(Replaced(s.StopInputRecording, d.StopInputRecording), "StopInputRecording");
    check.Need(Replaced(s.FinishProfilerOutput, d.FinishProfilerOutput), "FinishProfilerOutput");
    check.Need(Replaced(s.Gestures_Free, d.Gestures_Free), "Gestures_Free");
    check.Need(Replaced(s.Network_CloseSockets, d.Network_CloseSockets), "Network_CloseSockets");
    check.Need(Replaced(s.AnimCurves_Free, d.AnimCurves_Free), "AnimCurves_Free");
    check.Need(Replaced(s.Score_Save, d.Score_Save), "Score_Save");
    check.Need(Replaced(s.PlatformShutdown, d.PlatformShutdown), "PlatformShutdown");
    check.Need(Replaced(s.MotionGrids_Free, d.MotionGrids_Free), "MotionGrids_Free");
    check.Need(Replaced(s.Room_FreeAll, d.Room_FreeAll), "Room_FreeAll");
    check.Need(Replaced(s.Instances_FreeAll, d.Instances_FreeAll), "Instances_FreeAll");
    check.Need(Replaced(s.FreeCarryList, d.FreeCarryList), "FreeCarryList");
    check.Need(Replaced(s.Object_FreeAll, d.Object_FreeAll), "Object_FreeAll");
    check.Need(Replaced(s.Particles_FreeAll, d.Particles_FreeAll), "Particles_FreeAll");
    check.Need(Replaced(s.Sprite_FreeAll, d.Sprite_FreeAll), "Sprite_FreeAll");
    check.Need(Replaced(s.VertexFormats_FreeAll, d.VertexFormats_FreeAll), "VertexFormats_FreeAll");
    check.Need(Replaced(s.Background_FreeAll, d.Background_FreeAll), "Background_FreeAll");
    check.Need(Replaced(s.Texture_FreeAll, d.Texture_FreeAll), "Texture_FreeAll");
    check.Need(Replaced(s.Font_FreeAll, d.Font_FreeAll), "Font_FreeAll");
    check.Need(Replaced(s.Files_CloseAll, d.Files_CloseAll), "Files_CloseAll");
    check.Need(Replaced(s.TimeLine_FreeAll, d.TimeLine_FreeAll), "TimeLine_FreeAll");
    check.Need(Replaced(s.Profiler_Free, d.Profiler_Free), "Profiler_Free");
    check.Need(Replaced(s.GR_D3D_Finish, d.GR_D3D_Finish), "GR_D3D_Finish");
    check.Need(Replaced(s.Buffers_FreeAll, d.Buffers_FreeAll), "Buffers_FreeAll");
    check.Need(Replaced(s.VM_Free, d.VM_Free), "VM_Free");
    check.Need(Replaced(s.DataStructures_FreeAll, d.DataStructures_FreeAll),
               "DataStructures_FreeAll");
    check.Need(Replaced(s.GCCollectAll, d.GCCollectAll), "GCCollectAll");
    check.Need(Replaced(s.GCReset, d.GCReset), "GCReset");
    return check.Line();
}

}  // namespace runner
