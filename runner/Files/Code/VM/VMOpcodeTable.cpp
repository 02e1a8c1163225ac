#include "Files/Code/VM/VMTypes.h"

namespace runner
{

// One handler per slot: the low five bits of the opcode byte.
const VMHandler g_vmOpcodeTable[kVMSlotCount] = {
    DoPush,           // 0
    DoPushLocal,      // 1
    DoPushGlobal,     // 2
    DoPushBuiltin,    // 3
    DoPushImmediate,  // 4
    DoPop,            // 5
    DoDup,            // 6
    DoConv,           // 7
    DoMul,            // 8
    DoDiv,            // 9
    DoRem,            // 10
    DoMod,            // 11
    DoAdd,            // 12
    DoSub,            // 13
    DoAnd,            // 14
    DoOr,             // 15
    DoXor,            // 16
    DoNeg,            // 17
    DoNot,            // 18
    DoShl,            // 19
    DoShr,            // 20
    DoSet,            // 21
    DoBranch,         // 22
    DoBranchTrue,     // 23
    DoBranchFalse,    // 24
    DoCall,           // 25
    DoPushEnv,        // 26
    DoPopEnv,         // 27
    DoRet,            // 28
    DoExit,           // 29
    DoPopNull,        // 30
    DoBreak,          // 31
};

}  // namespace runner
