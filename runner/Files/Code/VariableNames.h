// Variable ids by name, in the small form that named properties need: user variables get ids
// from 100000 up in the order their names are first seen; ids below 100000 are the built-in
// variables, whose table the variables module fills (FindBuiltinVariable finds none until then).
//
// The variables module completes the registry (the loader's binding of names, the legacy list,
// the built-in variable table).
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

constexpr int32_t kFirstUserVariableId = 100000;

// The name's id: a user variable already seen, else a built-in variable, else a new user
// variable. A null name gives -1.
int32_t FindOrAddVariableId(const char* name);
// The id of a user variable already seen, else -1.
int32_t LookupVariableId(const char* name);
// The name of an id: a built-in variable's, a user variable's, else "<unknown variable>".
const char* GetVariableName(int32_t id);
// The built-in variable row of a name, or -1.
int32_t FindBuiltinVariable(const char* name);

}  // namespace runner
