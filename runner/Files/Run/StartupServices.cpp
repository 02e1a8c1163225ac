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
// A member counts once it no longer holds its default.
#define NEED_FILLED(member) check.Need(Replaced(s.member, d.member), #member)
    NEED_FILLED(StoreBuiltinImages);
    NEED_FILLED(InitCircleTable);
    NEED_FILLED(ResetViews);
    NEED_FILLED(ParticleStartUp);
    NEED_FILLED(BuiltinVariables_Init);
    NEED_FILLED(Path_FreeAll);
    NEED_FILLED(Score_Init);
    NEED_FILLED(ClearInstanceChangeLists);
    NEED_FILLED(CallPreGraphicsLibrary);
    NEED_FILLED(GR_D3D_Init);
    NEED_FILLED(Background_InitTextures);
    NEED_FILLED(Sprite_InitTextures);
    NEED_FILLED(IO_Init);
    NEED_FILLED(HandleWindowEvent);
    NEED_FILLED(SetTextureInterpolation);
    NEED_FILLED(GR_BeginFrame);
    NEED_FILLED(GR_Clear);
    NEED_FILLED(DrawSplash);
    NEED_FILLED(GR_EndFrame);
    NEED_FILLED(FlushVertexBatch);
    NEED_FILLED(Part_CreateTextures);
    NEED_FILLED(Debug_InitRemoteInterface);
    NEED_FILLED(VM_Init);
    NEED_FILLED(Audio_Init);
    NEED_FILLED(Extension_Prepare);
    NEED_FILLED(TimeLine_Prepare);
    NEED_FILLED(Object_Prepare);
    NEED_FILLED(Sequence_Prepare);
    NEED_FILLED(AudioGroups_Prepare);
    NEED_FILLED(InitGraphics);
    NEED_FILLED(StartGame);
    NEED_FILLED(ResetFrameTiming);
    NEED_FILLED(StartProfiler);
    NEED_FILLED(Audio_SystemStatus);
    check.Need(s.FrameTick, "FrameTick");  // empty until filled
    NEED_FILLED(FinishGame);
    NEED_FILLED(StopInputRecording);
    NEED_FILLED(FinishProfilerOutput);
    NEED_FILLED(Gestures_Free);
    NEED_FILLED(Network_CloseSockets);
    NEED_FILLED(AnimCurves_Free);
    NEED_FILLED(Score_Save);
    NEED_FILLED(PlatformShutdown);
    NEED_FILLED(MotionGrids_Free);
    NEED_FILLED(Room_FreeAll);
    NEED_FILLED(Instances_FreeAll);
    NEED_FILLED(FreeCarryList);
    NEED_FILLED(Object_FreeAll);
    NEED_FILLED(Particles_FreeAll);
    NEED_FILLED(Sprite_FreeAll);
    NEED_FILLED(VertexFormats_FreeAll);
    NEED_FILLED(Background_FreeAll);
    NEED_FILLED(Texture_FreeAll);
    NEED_FILLED(Font_FreeAll);
    NEED_FILLED(Files_CloseAll);
    NEED_FILLED(TimeLine_FreeAll);
    NEED_FILLED(Profiler_Free);
    NEED_FILLED(GR_D3D_Finish);
    NEED_FILLED(Buffers_FreeAll);
    NEED_FILLED(VM_Free);
    NEED_FILLED(DataStructures_FreeAll);
    NEED_FILLED(GCCollectAll);
    NEED_FILLED(GCReset);
#undef NEED_FILLED
    return check.Line();
}

}  // namespace runner
