#include "Files/Function/BuiltinGroups.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/VertexBufferFunctions.h"
#include "Files/Buffer/VertexFormatFunctions.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Function/Function_Camera.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Game.h"
#include "Files/Function/Function_Gamepad.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_Network.h"
#include "Files/Function/Function_Particle.h"
#include "Files/Function/Function_Physics.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Function/Function_Shader.h"
#include "Files/Function/Function_Sound.h"
#include "Files/Function/Vesk_Functions.h"
#include "Files/Function/Vesk_Stubs.h"
#include "Files/Room/LayerFunctions.h"
#include "Files/Run/Run_Score.h"

namespace runner
{

namespace
{

// The action group registers nothing; it keeps its place in the order.
void InitActionFunctions()
{}

// The other registrations belong to the subsystems that own the built-ins and join their rows
// here as those subsystems land: InitInteractionFunctions and InitMiscFunctions. Until then
// their built-ins are not registered and names that need them stay unbound.
const BuiltinGroup kGroups[] = {
    {"HighScore..", {&Score_Load}},
    {"Game..", {&InitGameFunctions}},
    {"Math..", {&InitMathFunctions}},
    {"Graphic..", {&InitGraphicFunctions, &InitCameraFunctions}},
    {"Action..", {&InitActionFunctions}},
    {"File..", {&InitFileFunctions}},
    {"Resource..", {&InitResourceFunctions}},
    {"Interaction..", {&RegisterInteractionFunctions}},
    {"3D..", {&Init3DFunctions}},
    {"Particle..", {&InitParticleFunctions}},
    {"Misc..", {&InitMiscFunctions}},
    {"DS..", {&InitDSFunctions}},
    {"Sound..", {&InitSoundFunctions}},
    {"Physics..", {&InitPhysicsFunctions}},
    {"Gamepad..", {&InitGamepadFunctions}},
    {"Buffers..", {&InitBufferFunctions, &InitVertexBufferFunctions}},
    {"Networking..", {&InitNetworkingFunctions}},
    {"Shaders..", {&InitShaderFunctions, &InitVertexFormatFunctions}},
    {"InitPushFunctions...", {&InitPushFunctions}},
    {"Vesk..", {&InitVeskFunctions, &InitWin8Functions, &InitLayerFunctions}},
};

}  // namespace

std::span<const BuiltinGroup> BuiltinGroups()
{
    return kGroups;
}

void RegisterBuiltinGroups(LoadLog& log)
{
    for (const BuiltinGroup& group : kGroups)
    {
        log.Debug(group.progressText);
        for (BuiltinRegistration registration : group.registrations)
        {
            if (registration != nullptr)
            {
                registration();
            }
        }
    }
    log.Debug("Fini\n");
}

}  // namespace runner
