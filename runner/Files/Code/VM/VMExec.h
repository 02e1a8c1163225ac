// Runs of bytecode: VM_Execute starts a run of a code entry's body, VMCallScript calls a script
// inside a running interpreter, the stack pool hands out the 32 KB stack blocks, and the guards
// end a run that recurses without bound. Also the built-in debug_get_callstack, the debugger's
// code-buffer entry (verified before it runs) and the interpreter's process-wide switches.
//
// A run lays its arguments at the end of a stack block, a 120-byte bottom frame below them and
// its working stack below that; every interpreted call adds its arguments and a frame further
// down. A block that runs short grows by 16 KB at a time up to kVMMaxStackBytes; deeper recursion,
// or nested runs beyond kVMMaxNestedRuns, is a stack overflow: "Stack Overflow detected!!!
// exiting..." goes to the standard error stream, the error display shows "Stack overflow
// detected - <code name>" and the process ends with exit code 1. The native stack is never left
// to overflow.
//
// A run that ends early, cut short by an error or its budget or left by a throw, frees what its
// stack still holds: the arguments and locals of the calls still open, and, in code that passed
// the verifier, the items of every level as the verifier's walk types them (a failed instruction's
// own items are its own business: only those below what it pops are freed).
//
// Thread: main thread.
#pragma once

#include "Files/Code/VM/VMTypes.h"
#include "Files/Code/VM/VMVerify.h"

#include <cstdint>
#include <span>
#include <string>

namespace runner
{

class CCode;
class CScript;
class CScriptRef;

constexpr int32_t kVMStackBlockSize = 32768;
constexpr int32_t kVMStackGrowth = 16384;
constexpr int32_t kVMStackLowWater = 1024;  // grow when fewer bytes remain below the stack top
constexpr int32_t kVMMaxStackBytes = 1024 * 1024;
constexpr int32_t kVMMaxNestedRuns = 128;
constexpr int kVMBlocksPerChunk = 31;
// Instructions a debugger evaluation may run before it is cut short.
constexpr int64_t kVMDebugInstructionBudget = 1000000;
constexpr int64_t kVMChunkSize = 1081360;

// ---- Stack blocks
// --------------------------------------------------------------------------------

// Chunks of 31 blocks of 32 KB, each block aligned to 32 KB and filled with 0x78 when its chunk
// is made; blocks go back on the free list when their run ends, and the chunks are freed at the
// runner's end.
class VMStackPool
{
public:
    // A block from the free list; a new chunk when the list is empty.
    static uint8_t* Take();
    // A block of a chunk goes back on the free list; any other block is freed.
    static void Give(uint8_t* block);
    static void AddChunk();
    static int FreeCount();
    static int ChunkCount();
    static bool InPool(const uint8_t* block);
    // Frees every chunk when no run holds one of its blocks (the runner's end).
    static void FreeIdleChunks();
};

// ---- Runs
// ----------------------------------------------------------------------------------------

// The body of a code entry: null when it has none. A bytecode entry's body is made from its CODE
// record the first time it is asked for, and verified with the limits of data-file code; a body
// the verifier refuses is null for good (the entry's refusal text says why).
VMBuffer* VM_CodeBody(CCode* code);
// The verifier's limits for the body of a data-file code entry: any variable id may name a local,
// strings index the data file's table, no debugger strings, the run starts at the entry offset.
VMVerifyLimits VM_DataFileLimits(const CCode& code);
// Runs a bytecode entry as RunCode does: through VM_Execute with a locals object of its own and
// the given arguments; a refused body raises its refusal through ReportRuntimeError instead.
void VM_RunCodeEntry(CCode* code, VKObjectBase* self, VKObjectBase* other, RValue* result,
                     RValue* args, int argc);

// Runs a code entry's bytecode with self, other, the locals object (null: the run makes and owns
// one) and the arguments; result (may be null) receives the value left on top of the stack. The
// caller's first argc arguments receive what the run assigned to them.
void VM_Execute(CCode* code, VKObjectBase* self, VKObjectBase* other, RValue* result,
                VKObjectBase* locals, int argc, RValue* args);

// Runs a method whose script record holds bytecode, called from native code: a locals object
// whose outer scope is the method's static struct (none when the code's flags say so), the
// arguments padded to the declared count, the interpreter run.
void VM_RunMethod(CScriptRef* method, VKObjectBase* self, VKObjectBase* other, RValue* result,
                  int argc, RValue* args);
// Hands VM_RunMethod to the script runtime's services (runMethod): the object protocol's calls
// of a method of bytecode run here.
void VM_FillCodeServices();

// Calls a script inside the running interpreter: lays a frame below the argc arguments at sp and
// switches the run to the script's code. Returns the new stack pointer.
uint8_t* VMCallScript(CScript* script, int argc, uint8_t* sp, VMExec* exec, VKObjectBase* locals);
// The same for a code entry, with self as the callee's self (a constructor gives it its static
// struct as prototype for the call). A refused body raises its refusal.
uint8_t* VMCallCode(CCode* code, int argc, uint8_t* sp, VMExec* exec, VKObjectBase* locals,
                    VKObjectBase* self);

// Runs a buffer that came from outside (the debugger link) with the current run's self, other and
// locals (or the given ones when none runs), errors suppressed: the buffer is verified first and
// refused with the verifier's message in *error (false) when it fails. strings are its type-7
// string table.
bool VM_RunDebugBuffer(VMBuffer& buffer, std::span<const char* const> strings, VKObjectBase* self,
                       VKObjectBase* other, RValue* result, std::string* error);

// Makes sure bytes more bytes fit below sp (growing the block, or the overflow end when it may not
// grow); returns the stack pointer, moved when the block moved.
uint8_t* VM_EnsureStack(VMExec* exec, uint8_t* sp, int32_t bytes);
// The stack-overflow end: the report, then exit code 1.
[[noreturn]] void VM_StackOverflow(const char* name);

// Ends the run at once: program counter at the end of its code, call depth 0 (a suppressed VM
// error).
void CutRunShort(VMExec* exec);
// The interpreter's error. Sets g_errorPending first. With errors suppressed the run is cut short
// (to the end of its code, call depth 0) and the routine returns; otherwise the message is raised
// as the script exception, and should that ever return the process ends with exit code -1.
[[gnu::format(printf, 2, 3)]] void VMError(VMExec* exec, const char* fmt, ...);

// ---- Switches and hooks
// --------------------------------------------------------------------------

// Called by RunDebug before each instruction (pc at the instruction) while set: the debugger
// link's poll and stepping test.
using VMInstructionHook = void (*)(VMExec* exec);
extern VMInstructionHook g_vmInstructionHook;
// The VM trace setting ("-trace" or the options key "Trace").
extern bool g_vmTrace;
// The listing switch ("-vmtrace"): each code body is listed on the debug console before it runs.
extern bool g_vmListing;
// The headless switch the overflow report reads.
extern bool g_vmHeadless;
// The locals count of a run's own locals object (the VARI chunk's header); 0: the code entry's.
extern int32_t g_vmLocalsSlotCount;
// Counters of runs started and of returns.
extern int64_t g_vmRunCount;
extern int64_t g_vmReturnCount;

// The message pump the branches call every 4096 branches; null: the program entry's pump.
using VMMessagePump = void (*)();
void VM_SetMessagePump(VMMessagePump pump);
// Branches counted over the whole program.
extern uint32_t g_vmBranchCount;
// Sets the owner tag of new arrays, as the set-owner instruction does (@@array_set_owner@@).
void VM_SetArrayOwner(int64_t owner);

// ---- Built-ins and shutdown
// ----------------------------------------------------------------------

// debug_get_callstack([maximum]): the innermost frames as "name:line" texts, then 0. A negative
// maximum gives an array holding only the final 0.
void F_DebugGetCallstack(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                         RValue* args);
void RegisterVMFunctions();

// Clears the interpreter's process-wide state at the runner's end and frees the stack chunks.
void VM_Shutdown();

}  // namespace runner
