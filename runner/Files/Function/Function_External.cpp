// external_define, external_call and external_free: game code's own definitions of native
// library functions, over the native library layer (Support_DLLM).
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Support/Support_DLLM.h"

#include <cstdint>
#include <string>

namespace runner
{

namespace
{

// (library, function name, call convention, result type, argument count n, n argument types)
void F_ExternalDefine(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (argc <= 4 || argc != GetArgInt32(args, 4) + 5)
    {
        ReportRuntimeError("Wrong number of arguments to external_define()");
        return;
    }
    const int count = GetArgInt32(args, 4);
    if (count > kDllMaxArguments)
    {
        ReportRuntimeError("DLL functions can have at most 16 arguments");
        return;
    }
    int32_t strings[kDllMaxArguments] = {};
    for (int i = 0; i < count; ++i)
    {
        const int32_t type = GetArgInt32(args, 5 + i);
        if (count > kDllMaxMixedArguments && type != 0)
        {
            ReportRuntimeError(
                "DLL functions with more than 4 arguments cannot have string "
                "arguments");
            return;
        }
        strings[i] = type == 1 ? 1 : 0;
    }
    const std::string library = GetArgString(args, 0);
    const std::string name = GetArgString(args, 1);
    const int id = DLL_Define(library.c_str(), name.c_str(), GetArgInt32(args, 2), count, strings,
                              GetArgInt32(args, 3) == 1);
    if (id < 0)
    {
        ReportRuntimeError("Error defining an external function.");
        return;
    }
    SetRealResult(result, id);
}

// (id, arguments...)
void F_ExternalCall(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args)
{
    const int id = argc > 0 ? GetArgInt32(args, 0) : -1;
    if (id < 0)
    {
        SetRealResult(result, -1);
        return;
    }
    DLL_Call(self, other, id, argc - 1, args + 1, result);
}

void F_ExternalFree(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string library = GetArgString(args, 0);
    DLL_Free(library.c_str());
}

constexpr BuiltinRow kExternalRows[] = {
    {"external_define", F_ExternalDefine, -1},
    {"external_call", F_ExternalCall, -1},
    {"external_free", F_ExternalFree, 1},
};

}  // namespace

std::span<const BuiltinRow> MiscExternalRows()
{
    return kExternalRows;
}

}  // namespace runner
