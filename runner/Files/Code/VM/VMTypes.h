// The bytecode interpreter's shared vocabulary: the instruction word and its fields, the data
// types of the interpreter stack and their item sizes, the opcode bytes and handler slots, the
// variable-reference operand and the instance numbers, the call frame and try record laid on the
// interpreter stack, the run state (VMExec) and the signature every opcode handler has.
//
// Every operation of the opcode table is a VMHandler. The run loop (VMExec.cpp) calls it with the
// instruction word, the stack top, a pointer to the instruction's operand (just past the word)
// and the run; the handler returns the new stack top. The stack grows downward: pushing an item
// of n bytes subtracts n from the stack pointer and writes the item there, so the top item is at
// the stack pointer. With two operands the left one was pushed first and lies above the right
// one in memory (right at sp, left at sp + size of the right item).
//
// The operation families live in separate files: stack, variable and control operations in
// VMStackOps/VMVariableOps/VMControlOps; arithmetic, conversion, bitwise and comparison operations
// in VMOperators*/VMCompare*; the try records and the exception unwinding in VMTry*.
//
// Thread: main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace runner
{

class CCode;
class VMBuffer;
class VKObjectBase;
struct RValue;
struct VMExec;

// ---- Instruction word
// ----------------------------------------------------------------------------
//
// bits 24-31 opcode byte (handler slot = low five bits; bit 30 = an operand follows)
// bits 20-23 second type (target of conv, left operand)
// bits 16-19 first type (pushed/popped/source type, right operand)
// bit  15    shr: clear the sign of the result; dup: swap mode
// bits 8-11  mode nibble (set: the relation; others: non-zero selects value-based evaluation)
// bits 0-15  signed immediate; bits 0-22 signed branch offset in words

constexpr uint32_t kVMOperandFlag = 0x40000000u;
constexpr uint32_t kVMBreakWord = 0xFFFF0000u;  // the word a debugger writes over an instruction

inline uint32_t VM_OpcodeByte(uint32_t word)
{
    return word >> 24;
}
inline uint32_t VM_Slot(uint32_t word)
{
    return (word >> 24) & 0x1Fu;
}
inline bool VM_HasOperand(uint32_t word)
{
    return (word & kVMOperandFlag) != 0;
}
inline uint32_t VM_FirstType(uint32_t word)
{
    return (word >> 16) & 0xFu;
}
inline uint32_t VM_SecondType(uint32_t word)
{
    return (word >> 20) & 0xFu;
}
// Bits 16-23 together (popenv's unwind form is 0xF0).
inline uint32_t VM_TypesByte(uint32_t word)
{
    return (word >> 16) & 0xFFu;
}
inline uint32_t VM_Mode(uint32_t word)
{
    return (word >> 8) & 0xFu;
}
inline bool VM_Bit15(uint32_t word)
{
    return (word & 0x8000u) != 0;
}
inline int32_t VM_Immediate(uint32_t word)
{
    return static_cast<int16_t>(word & 0xFFFFu);
}
// The signed 23-bit branch offset, in 4-byte words.
inline int32_t VM_BranchOffset(uint32_t word)
{
    return static_cast<int32_t>(word << 9) >> 9;
}

// Operand length by the first type: 8, 4, 4, 8, 4, 4, 4, 4 for types 0 to 7, none above.
constexpr int32_t kVMOperandLength[16] = {8, 4, 4, 8, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};

// 4, plus the operand when the operand flag is set.
inline int32_t VM_InstructionLength(uint32_t word)
{
    return 4 + (VM_HasOperand(word) ? kVMOperandLength[VM_FirstType(word)] : 0);
}

// ---- Data types
// ----------------------------------------------------------------------------------

constexpr uint32_t kVMTypeDouble = 0;
constexpr uint32_t kVMTypeFloat = 1;
constexpr uint32_t kVMTypeInt32 = 2;
constexpr uint32_t kVMTypeInt64 = 3;
constexpr uint32_t kVMTypeBool = 4;
constexpr uint32_t kVMTypeVariable = 5;     // one RValue on the stack
constexpr uint32_t kVMTypeString = 6;       // a StringRef* owned by the item
constexpr uint32_t kVMTypeDebugString = 7;  // as 6; the operand indexes the debugger's strings
constexpr uint32_t kVMTypeDelete = 8;       // pop: delete mode (second type)
constexpr uint32_t kVMTypeClear = 9;        // pop: clear mode (second type)
constexpr uint32_t kVMTypeUndefined = 9;    // ReadStackOperand: undefined, no bytes
constexpr uint32_t kVMTypeShort = 15;       // int32 item; the value is the immediate

// Bytes an item of each type takes on the stack (types 8 to 15 except 15 carry no data).
constexpr int32_t kVMItemSize[16] = {8, 4, 4, 8, 4, 16, 8, 8, 0, 0, 0, 0, 0, 0, 0, 4};

inline int32_t VM_ItemSize(uint32_t type)
{
    return kVMItemSize[type & 0xFu];
}

// ---- Opcode bytes and handler slots ------------------------------------------------------------

enum VMOpcode : uint32_t
{
    kOpConv = 0x07,
    kOpMul = 0x08,
    kOpDiv = 0x09,
    kOpRem = 0x0A,
    kOpMod = 0x0B,
    kOpAdd = 0x0C,
    kOpSub = 0x0D,
    kOpAnd = 0x0E,
    kOpOr = 0x0F,
    kOpXor = 0x10,
    kOpNeg = 0x11,
    kOpNot = 0x12,
    kOpShl = 0x13,
    kOpShr = 0x14,
    kOpSet = 0x15,
    kOpPopV = 0x05,
    kOpPop = 0x45,
    kOpPushV = 0x80,
    kOpPush = 0xC0,
    kOpPushLocal = 0xC1,
    kOpPushGlobal = 0xC2,
    kOpPushBuiltin = 0xC3,
    kOpPushImmediate = 0x84,
    kOpDup = 0x86,
    kOpCallId = 0xD9,
    kOpCallValue = 0x99,
    kOpRet = 0x9C,
    kOpExit = 0x9D,
    kOpPopNull = 0x9E,
    kOpBranch = 0xB6,
    kOpBranchTrue = 0xB7,
    kOpBranchFalse = 0xB8,
    kOpPushEnv = 0xBA,
    kOpPopEnv = 0xBB,
    kOpExtended = 0xFF,
};

enum VMSlot : uint32_t
{
    kSlotPush = 0,
    kSlotPushLocal = 1,
    kSlotPushGlobal = 2,
    kSlotPushBuiltin = 3,
    kSlotPushImmediate = 4,
    kSlotPop = 5,
    kSlotDup = 6,
    kSlotConv = 7,
    kSlotMul = 8,
    kSlotDiv = 9,
    kSlotRem = 10,
    kSlotMod = 11,
    kSlotAdd = 12,
    kSlotSub = 13,
    kSlotAnd = 14,
    kSlotOr = 15,
    kSlotXor = 16,
    kSlotNeg = 17,
    kSlotNot = 18,
    kSlotShl = 19,
    kSlotShr = 20,
    kSlotSet = 21,
    kSlotBranch = 22,
    kSlotBranchTrue = 23,
    kSlotBranchFalse = 24,
    kSlotCall = 25,
    kSlotPushEnv = 26,
    kSlotPopEnv = 27,
    kSlotRet = 28,
    kSlotExit = 29,
    kSlotPopNull = 30,
    kSlotBreak = 31,
    kVMSlotCount = 32,
};

// True when a two-operand operation of the slot takes its operands as whole values for the mode
// nibble: add with modes 1 and 2; sub, mul, div and mod with mode 1; and, or, xor, shl and shr
// with any mode but 0; rem never. Every other mode is the typed form. The operations and the
// verifier both decide by it.
inline bool VM_BinaryValueForm(uint32_t slot, uint32_t mode)
{
    switch (slot)
    {
        case kSlotAdd:
            return mode == 1 || mode == 2;
        case kSlotSub:
        case kSlotMul:
        case kSlotDiv:
        case kSlotMod:
            return mode == 1;
        case kSlotAnd:
        case kSlotOr:
        case kSlotXor:
        case kSlotShl:
        case kSlotShr:
            return mode != 0;
        default:
            return false;
    }
}

// Extended operations of opcode 0xFF (the signed immediate).
constexpr int32_t kExtBreak = 0;
constexpr int32_t kExtChkIndex = -1;
constexpr int32_t kExtPushAF = -2;
constexpr int32_t kExtPopAF = -3;
constexpr int32_t kExtPushAC = -4;
constexpr int32_t kExtSetOwner = -5;
constexpr int32_t kExtIsStaticOk = -6;
constexpr int32_t kExtSetStatic = -7;
constexpr int32_t kExtSaveARef = -8;
constexpr int32_t kExtRestoreARef = -9;
constexpr int32_t kExtIsNullish = -10;

// Set relations (mode nibble of set).
constexpr uint32_t kSetLess = 1;
constexpr uint32_t kSetLessEqual = 2;
constexpr uint32_t kSetEqual = 3;
constexpr uint32_t kSetNotEqual = 4;
constexpr uint32_t kSetGreaterEqual = 5;
constexpr uint32_t kSetGreater = 6;

// ---- Variable reference operand ----------------------------------------------------------------

constexpr uint32_t kVarRefIdMask = 0x07FFFFFFu;
constexpr uint32_t kVarRefForWrite = 0x10000000u;    // bit 28
constexpr uint32_t kVarRefImmediate = 0x20000000u;   // bit 29: the instance is the immediate
constexpr uint32_t kVarRefInstanceId = 0x40000000u;  // bit 30: add 100000 to the instance
constexpr uint32_t kVarRefNoElement = 0x80000000u;   // bit 31: no index (unless bit 28 is set)
constexpr int32_t kVarRefUserBase = 100000;          // ids of non-built-in variables

// True when the form pops an int32 array index: bit 31 clear, or bits 31 and 28 both set.
inline bool VM_VarRefHasIndex(uint32_t ref)
{
    return (ref & kVarRefNoElement) == 0 || (ref & kVarRefForWrite) != 0;
}
// Bits 31 and 28 set: the element is fetched for a write (grow and copy-on-write).
inline bool VM_VarRefIsElementWrite(uint32_t ref)
{
    return (ref & (kVarRefNoElement | kVarRefForWrite)) == (kVarRefNoElement | kVarRefForWrite);
}
inline int32_t VM_VarRefId(uint32_t ref)
{
    return static_cast<int32_t>(ref & kVarRefIdMask);
}

// Instance numbers (the immediate of push and pop, or the popped int32).
constexpr int32_t kInstSelf = -1;
constexpr int32_t kInstOther = -2;
constexpr int32_t kInstAll = -3;
constexpr int32_t kInstNoone = -4;
constexpr int32_t kInstGlobal = -5;
constexpr int32_t kInstBuiltin = -6;
constexpr int32_t kInstLocal = -7;
constexpr int32_t kInstSelfOrLocal = -8;
constexpr int32_t kInstStackTarget = -9;    // the target RValue is on the stack
constexpr int32_t kInstStackElement = -10;  // container and key RValues are on the stack
constexpr int32_t kInstGlobalChain = -11;
constexpr int32_t kInstCaptured = -12;
constexpr int32_t kInstArgumentScope = -13;
constexpr int32_t kInstUnset = -14;
constexpr int32_t kInstArguments = -15;
constexpr int32_t kInstStatic = -16;

// The index value of an access without an element.
constexpr int32_t kVMNoIndex = INT32_MIN;

// ---- Stack items
// --------------------------------------------------------------------------------- Raw item
// access; stack bytes are not aligned for every type, so they are copied.

template <typename T>
inline T VM_Read(const uint8_t* p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}
template <typename T>
inline void VM_Write(uint8_t* p, T value)
{
    std::memcpy(p, &value, sizeof(T));
}
// Pushes an item and returns the new stack top.
template <typename T>
inline uint8_t* VM_Push(uint8_t* sp, T value)
{
    sp -= sizeof(T);
    std::memcpy(sp, &value, sizeof(T));
    return sp;
}
inline RValue* VM_AsValue(uint8_t* p)
{
    return reinterpret_cast<RValue*>(p);
}

// ---- Handlers
// ------------------------------------------------------------------------------------

// An opcode operation: (instruction word, stack top, operand, run) -> new stack top.
using VMHandler = uint8_t* (*)(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* exec);

// The 32-slot opcode table (slot = low five bits of the opcode byte).
extern const VMHandler g_vmOpcodeTable[kVMSlotCount];

// Stack, variable and control operations (this module).
uint8_t* DoPush(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoPushLocal(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoPushGlobal(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoPushBuiltin(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoPushImmediate(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoPop(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoDup(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoBranch(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoBranchTrue(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoBranchFalse(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoCall(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoPushEnv(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoPopEnv(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoRet(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoExit(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoPopNull(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoBreak(uint32_t, uint8_t*, const uint8_t*, VMExec*);
// Fast forms chosen by VMBuffer::Prepare.
uint8_t* PopLocalFast(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* ConvIntToValueFast(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* CallBuiltinFast(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* CallScriptFast(uint32_t, uint8_t*, const uint8_t*, VMExec*);

// Arithmetic, conversion, bitwise and comparison operations (VMOperators*, VMCompare*).
uint8_t* DoConv(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoMul(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoDiv(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoRem(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoMod(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoAdd(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoSub(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoAnd(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoOr(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoXor(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoNeg(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoNot(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoShl(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoShr(uint32_t, uint8_t*, const uint8_t*, VMExec*);
uint8_t* DoSet(uint32_t, uint8_t*, const uint8_t*, VMExec*);

// ---- Call frame
// ----------------------------------------------------------------------------------

constexpr uint32_t kVMFrameMagic = 0xAABBCCDDu;
constexpr int32_t kVMFrameSize = 120;

struct VMTryRecord;

// Laid on the interpreter stack directly below the arguments of the call it describes; saves the
// caller's state. Offsets counted back from the end of the stack block stay valid when the block
// moves (growth).
struct VMCallFrame
{
    uint32_t magic;                // 0   kVMFrameMagic
    int32_t pc;                    // 4   caller's program counter
    int32_t aux;                   // 8   caller's auxiliary word
    int32_t argCount;              // 12  caller's current argument count
    int32_t frameOffset;           // 16  caller's frame from the block end; -1 in the bottom frame
    int32_t localsSupplied;        // 20  caller's locals-supplied flag
    int32_t argBaseOffset;         // 24  caller's argument base from the block end
    int32_t unused28;              // 28
    VKObjectBase* self;            // 32
    VKObjectBase* other;           // 40
    CCode* code;                   // 48
    VMBuffer* buffer;              // 56  null in the bottom frame
    const void* lineTable;         // 64
    const char* sourceText;        // 72
    const char* name;              // 80
    VMTryRecord* tryRecord;        // 88  newest try record of this frame, freed with it
    VKObjectBase* locals;          // 96
    uint64_t unused104;            // 104 (a return with no arguments writes its result at 104)
    VKObjectBase* savedPrototype;  // 112 self's prototype before the call
};
static_assert(sizeof(VMCallFrame) == kVMFrameSize, "call frames are 120 bytes");
static_assert(offsetof(VMCallFrame, tryRecord) == 88, "try record at 88");
static_assert(offsetof(VMCallFrame, savedPrototype) == 112, "prototype at 112");

// One try block of a frame (48 bytes; list per frame, newest first). Made by the try hook and
// freed by the try unhook, or with its frame through VM_FreeTryRecords. Allocated with
// RUNNER_ALLOC (MemoryManager).
struct VMTryRecord
{
    VMTryRecord* previous;
    VKObjectBase* self;
    VKObjectBase* other;
    int32_t stackOffset;    // resume stack position, from the start of the run's stack block
    int32_t catchTarget;    // byte offset into the code, -1 for none
    int32_t finallyTarget;  // byte offset into the code, -1 for none
    int32_t argCount;
    int32_t argBaseOffset;  // the run's arguments, from the start of its stack block
    int32_t unused44;
};
static_assert(sizeof(VMTryRecord) == 48, "try records are 48 bytes");

// Frees a frame's try list (every record from head through its previous links).
void VM_FreeTryRecords(VMTryRecord* head);

// ---- Run state
// -----------------------------------------------------------------------------------

// One run of bytecode. Lives on the native stack of the function that started the run; runs nest
// (a built-in called from bytecode may start another). g_vmCurrentRun is the innermost.
struct VMExec
{
    VMExec* callee = nullptr;  // the run this one started (inner)
    VMExec* caller = nullptr;  // the run that started this one (outer)

    uint8_t* stack = nullptr;   // the stack block (grows down from stack + stackSize)
    int32_t stackSize = 0;      // 32768 at the start; larger after growth
    bool stackFromPool = true;  // false for a block allocated for growth or by the debugger link

    VKObjectBase* locals = nullptr;  // the "Locals" object
    int32_t localsSupplied = 0;      // 1: the caller's; 0: the run owns it

    VKObjectBase* self = nullptr;
    VKObjectBase* other = nullptr;
    CCode* code = nullptr;
    VMBuffer* buffer = nullptr;
    const uint8_t* codeBytes = nullptr;  // the code block (offsets are relative to it)
    int32_t codeLength = 0;              // bytes of the block

    RValue* args = nullptr;  // argument base of the innermost function
    int32_t argCount = 0;

    VMCallFrame* frame = nullptr;  // the innermost call frame
    int32_t bottomOffset = 0;      // the bottom frame, from the block end

    const void* lineTable = nullptr;
    const char* sourceText = nullptr;
    const char* name = nullptr;

    int32_t pc = 0;                 // byte offset of the next instruction
    int32_t index = 0;              // index of the next instruction (prepared loop)
    int32_t instructionOffset = 0;  // offset of the instruction being executed
    int32_t callDepth = 0;          // frames pushed by this run
    int32_t aux = 0;

    const VMHandler* handlers = nullptr;     // prepared handler table of the running buffer
    const int32_t* offsetToIndex = nullptr;  // prepared offset table (one int32 per code word)

    // The strings that came with the debugger's code buffers (type-7 pushes); null when none.
    const char* const* debugStrings = nullptr;
    int32_t debugStringCount = 0;
    bool debugLoop = false;  // running RunDebug
    // Runs of outside code: instructions left before the run is cut short (-1: no limit), and
    // whether the first error (shown or not) ends the run.
    int64_t instructionBudget = -1;
    bool stopOnError = false;
    bool cutShort = false;  // set when the run was cut short; its stack is not read then
    // Where the stack of a run cut short is known: the instruction whose stack the verifier's walk
    // gives (-1: nowhere), and whether the run stopped inside it (only the items below the ones it
    // pops are known) or as it was about to begin.
    int32_t cutAt = -1;
    bool cutInside = false;
    // The last call or return: the instruction that made it and the frame it left the run in. When
    // they are the current ones, the last instruction began at another level than the running one.
    int32_t levelChangeOffset = -1;
    const VMCallFrame* levelChangeFrame = nullptr;
    // The run's code passed the verifier (code from outside): what the verifier refuses in the
    // code, a built-in must not do when the code reaches it another way.
    bool verified = false;

    // Locals of the stack block end; the frame helpers use these offsets.
    uint8_t* StackEnd() const { return stack + stackSize; }
    int32_t OffsetFromEnd(const void* p) const
    {
        return static_cast<int32_t>(StackEnd() - static_cast<const uint8_t*>(p));
    }
    int32_t OffsetFromStart(const void* p) const
    {
        return static_cast<int32_t>(static_cast<const uint8_t*>(p) - stack);
    }

    // Moves the run to a code offset (branches, catch targets): pc and the handler index.
    void JumpTo(int32_t target);

    // The loops; result (may be null) receives the value left on top of the stack.
    void Run(RValue* result);
    void RunDebug(RValue* result);
};

// The innermost run, null outside the interpreter.
extern VMExec* g_vmCurrentRun;

// ---- Script exception state (shared by the run loop and the try unwinding) ----------------------

// The exception being thrown and its pending flag.
extern RValue g_vmPendingException;
extern bool g_vmExceptionPending;

// Set while the unwinding has chosen a try target: the run that resumes and where.
struct VMUnwindState
{
    bool inFlight = false;
    VMExec* target = nullptr;   // run holding the chosen try record
    int32_t stackOffset = 0;    // resume stack position from the start of its block
    int32_t argBaseOffset = 0;  // its argument base from the start of its block
    int32_t argCount = 0;
};
extern VMUnwindState g_vmUnwind;

// Defined with the try records (VMTry*):
// The value becomes the pending exception and is unwound to the nearest try.
void ThrowValue(const RValue* value);
// A "ReferenceError" error object with the message becomes the pending exception and is unwound.
void ThrowReferenceError(const char* message);
// Unwinds the pending exception: pops frames without try records, chooses the catch (else the
// finally) target of the nearest record and sets g_vmUnwind; with none anywhere, rethrows it
// natively or reports "Unable to find a handler for exception %s\n".
void VM_ThrowPending();

// ---- Runs, frames and calls (VMExec.cpp, VMFrames.cpp)
// -------------------------------------------

// Pops the innermost frame of the run; returns the stack pointer just past the returning call's
// arguments (the result goes into the 16 bytes below it).
uint8_t* VM_PopFrame(VMExec* exec);
// True when some frame of the chain of runs holds a try record with a catch or finally target.
bool VM_HasTryHandler();

}  // namespace runner
