// Native library functions: definitions by library and export name, loading, and calls with
// script values.
//
// Game code reaches them through external_define, external_call and external_free, and the
// data file's extension packages through Extension_Prepare. A library name is only ever a plain
// file name (no '/', '\\' or ".."), and the library is the file of that name in the game's
// install folder: native code never comes from the save area or any other folder.
//
// Calls pass at most 16 arguments, doubles and, with at most 4 arguments, texts or pointers, and
// return a double or a text (platform C calling convention). Main thread only.
#pragma once

#include "Files/Code/RValue.h"

#include <cstdint>
#include <string>

namespace runner
{

class VKObjectBase;

constexpr int kDllMaxArguments = 16;
constexpr int kDllMaxMixedArguments = 4;

// How a definition's entry point is called.
constexpr int32_t kDllFormPlain = 0;      // found under the export name
constexpr int32_t kDllFormDecorated = 1;  // found as "_<name>@<argument bytes>"
// Found under the runner's built-in signature name: called as
// (RValue& result, CInstance* self, CInstance* other, int argc, RValue* args).
constexpr int32_t kDllFormBuiltin = 2;

struct DllDefinition
{
    std::string path;         // the resolved path the library was loaded from
    void* library = nullptr;  // null once DLL_Free released the library
    std::string exportName;
    void* entry = nullptr;
    int32_t form = kDllFormPlain;
    int32_t argc = 0;
    int32_t stringFlags[kDllMaxArguments] = {};
    int32_t resultIsString = 0;
};

// The path a library name loads from: the game folder and the name, for a plain file name;
// nothing for any other name.
bool DLL_ResolveName(const char* name, std::string* path);

// Defines a function of a library (the call convention is accepted and ignored): its definition
// index, or -1. stringFlags holds argc flags (null: none set). The same export of the same
// library again updates that definition and returns its index.
int DLL_Define(const char* library, const char* exportName, int callConvention, int argc,
               const int32_t* stringFlags, bool resultIsString);
// Calls definition index with the arguments; the result always holds a value afterwards (the
// number 0 when nothing was called).
void DLL_Call(VKObjectBase* self, VKObjectBase* other, int index, int argc, RValue* args,
              RValue* result);
// Releases the library of every definition whose stored path is the library's (by name or by
// stored path); calls through them then give 0 until the export is defined again.
void DLL_Free(const char* library);
// Loads the library and calls one export with a text: 0, or -1 when the library or the export
// is missing. The library stays loaded.
int DLL_LoadAndCall(const char* library, const char* exportName, const char* argument);
// The definition at index, null outside the table.
DllDefinition* DLL_GetDefinition(int index);
int DLL_GetDefinitionCount();

// "-ext": native calls of the plain and decorated forms return 0 without entering the library.
void DLL_SetCallsDisabled(bool disabled);

// The runner's built-in signature name of a function (the form 2 export name).
std::string DLL_BuiltinSignatureName(const char* name);

}  // namespace runner
