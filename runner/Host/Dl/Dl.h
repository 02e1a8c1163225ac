// Host/Dl: native libraries the runtime loads at the game's request, and calls into them.
//
// Libraries are loaded by path only (never through the system's search path), with every symbol
// bound at load. A call into a library function goes through libffi with the platform's C
// calling convention, so any mix of double and pointer arguments reaches the function in the
// registers and stack slots it expects. Main thread.
#pragma once

#include "Host/Result.h"

#include <span>
#include <string>

namespace runner::host
{

// Why a library did not load: an errno-style code (2 when there is no file at the path) and
// the loader's text.
struct LibraryLoadFailure
{
    int code = 0;
    std::string message;
};

// Loads the library at path; a handle, or why it failed (in *failure when given).
void* openLibrary(const std::string& path, LibraryLoadFailure* failure);
// The address of an exported symbol, null when the library has none of that name.
void* findSymbol(void* library, const char* name);
// Drops one load of the library; null is ignored.
void closeLibrary(void* library);

// One argument of a native call: a double, or a pointer when `pointer` is set.
struct NativeArgument
{
    bool pointer = false;
    double number = 0.0;
    const void* address = nullptr;
};

enum class NativeResultKind
{
    Void,
    Double,
    Pointer,
};

struct NativeResult
{
    double number = 0.0;
    void* pointer = nullptr;
};

// Calls the C function at entry with the arguments in order and the given result kind. At most
// 16 arguments; more make no call and give a zero result.
NativeResult callNative(void* entry, std::span<const NativeArgument> arguments,
                        NativeResultKind resultKind);

}  // namespace runner::host
