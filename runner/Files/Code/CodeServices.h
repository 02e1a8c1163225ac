// CodeServices: what the script runtime asks of the subsystems built on it: the native
// extension functions that calls by id reach, the debug information a new code entry carries,
// the instances that a with statement of the interpreter runs its body for, the interpreter
// that runs the methods of bytecode which native code calls, and the object protocol's call of a
// method value, which the collector makes for a dead object's Dispose method.
//
// Every member is wiring, filled at start-up by the fill function of the subsystem that answers
// it (Extension_FillCodeServices, Debug_FillCodeServices, WithStatement_FillCodeServices,
// VM_FillCodeServices, ObjectProtocol_FillCodeServices) and checked by CodeServices_Missing. A test
// of the runtime alone may leave them empty: then no extension function exists (a call of one
// leaves its result as it was), code entries carry no source text or line table, a with statement
// selects nothing, a method of bytecode called from native code does nothing (only a method's
// native or compiled function runs), and no Dispose method is called.
//
// Thread: main thread; filled before the game starts, never while it runs.
#pragma once

#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <string>

namespace runner
{

class CCode;
class CScriptRef;
class VKObjectBase;
struct RValue;

// The state of one with statement between its start and its end.
struct WithState
{
    VKObjectBase* savedSelf = nullptr;
    VKObjectBase* savedOther = nullptr;
    VKObjectBase** targets = nullptr;  // memory-manager block, or null
    int32_t cursor = 0;                // position after the next target to take
};

#define CODE_SERVICES_ENTRIES(WIRING, SEAM)                                                    \
    /* Native extensions: the function id of a name (-1: none); whether a package declares */  \
    /* the id; a call of the id with the arguments (false, the result untouched, for an id */  \
    /* that was not prepared). */                                                              \
    WIRING(extensionFindFunction, int (*)(const char* name))                                   \
    WIRING(extensionIsDeclared, bool (*)(int32_t id))                                          \
    WIRING(extensionCall,                                                                      \
           bool (*)(VKObjectBase*, VKObjectBase*, int32_t id, int argc, RValue*, RValue*))     \
    /* Gives a new code entry the debug information's source text and line table. */           \
    WIRING(attachDebugInfo, void (*)(CCode*))                                                  \
    /* Chooses the targets of a with statement (WithBegin): their count, self set to the */    \
    /* first. */                                                                               \
    WIRING(withBegin,                                                                          \
           int (*)(WithState*, VKObjectBase * *self, VKObjectBase * *other, const RValue*))    \
    /* Runs a method whose script record holds bytecode, called from native code (a method */  \
    /* call, an accessor, a dispose): the interpreter's run of it. False, with nothing run, */ \
    /* for a method of any other kind. */                                                      \
    WIRING(runMethod,                                                                          \
           bool (*)(CScriptRef*, VKObjectBase*, VKObjectBase*, RValue*, int argc, RValue*))    \
    /* Calls the method value function for self with the arguments; 1 when function is no */   \
    /* method. */                                                                              \
    WIRING(callMethod, int (*)(VKObjectBase*, RValue*, const RValue*, int argc, RValue*))
struct CodeServices
{
    CODE_SERVICES_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern CodeServices g_codeServices;

// "the script runtime's services lack: ..." for the empty members; empty when none is.
std::string CodeServices_Missing();

}  // namespace runner
