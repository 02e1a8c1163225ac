// zip_unzip, the command-line parameters and the environment.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Function/Function_FileInternal.h"
#include "Files/Function/ProgramServices.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Zip.h"
#include "Platform/Utf8.h"

namespace runner
{

namespace
{

const std::vector<std::string>& Parameters()
{
    static const std::vector<std::string> kNone;
    return SERVICE_FILLED(g_programServices, parameters) ? g_programServices.parameters() : kNone;
}

void F_ZipUnzip(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    const std::string archive = File_ResolveExisting(GetArgString(args, 0));
    const std::string target = SaveLocation_Resolve(GetArgString(args, 1));
    if (archive.empty() || target.empty())
    {
        return;
    }
    SetRealResult(result, Zip_Extract(archive, target));
}

void F_ParameterCount(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, static_cast<double>(Parameters().size()));
}

void F_ParameterString(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::vector<std::string>& list = Parameters();
    const int index = GetArgInt32(args, 0);
    const bool inRange = index >= 0 && static_cast<size_t>(index) < list.size();
    SetStringResult(result, inRange ? list[static_cast<size_t>(index)].c_str() : "");
}

void F_EnvironmentGetVariable(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const ManagedText value =
        File_ArgMissing(argc, args, 0) ? nullptr : GetEnvUTF8(GetArgString(args, 0));
    SetStringResult(result, value != nullptr ? value.get() : "");
}

const BuiltinRow kFileMiscRows[] = {
    {"zip_unzip", F_ZipUnzip, 2},
    {"parameter_count", F_ParameterCount, 0},
    {"parameter_string", F_ParameterString, 1},
    {"environment_get_variable", F_EnvironmentGetVariable, 1},
};

}  // namespace

std::span<const BuiltinRow> FileMiscRows()
{
    return kFileMiscRows;
}

}  // namespace runner
