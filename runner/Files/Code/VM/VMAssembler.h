// VMAssembler: builds bytecode words for tests and tools: one call per instruction, labels for
// branch targets (resolved when the code is finished), and the variable-reference operand.
//
// Thread: any (no shared state).
#pragma once

#include "Files/Code/VM/VMTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace runner
{

// An instruction word: opcode byte, first and second type, mode nibble and 16-bit immediate.
uint32_t VM_MakeWord(uint32_t opcode, uint32_t firstType = 0, uint32_t secondType = 0,
                     int32_t immediate = 0, uint32_t mode = 0);
// A variable reference: the id with the flags of the form (kVarRef*).
uint32_t VM_MakeVarRef(int32_t id, uint32_t flags);

class VMAssembler
{
public:
    VMAssembler& Word(uint32_t word);
    VMAssembler& Op(uint32_t opcode, uint32_t firstType = 0, uint32_t secondType = 0,
                    int32_t immediate = 0, uint32_t mode = 0);

    // ---- Pushes ----
    VMAssembler& PushImmediate(int16_t value);  // push.i
    VMAssembler& PushShort(int16_t value);      // push.e (type 15)
    VMAssembler& PushInt32(int32_t value);
    VMAssembler& PushInt64(int64_t value);
    VMAssembler& PushDouble(double value);
    VMAssembler& PushBool(bool value);
    VMAssembler& PushFloat(float value);
    VMAssembler& PushString(uint32_t index);       // data-file string
    VMAssembler& PushDebugString(uint32_t index);  // debugger string
    // push.v of a variable of a scope: the instance is the immediate; index pops an int32 index.
    VMAssembler& PushVar(int32_t instance, int32_t id, bool index = false, uint32_t extra = 0);
    // push.v with the instance popped from the stack (the index, when set, pops first).
    VMAssembler& PushVarStackInstance(int32_t id, bool index = false);
    VMAssembler& PushLocal(int32_t slot);
    VMAssembler& PushGlobal(int32_t slot);
    VMAssembler& PushBuiltin(int32_t row);

    // ---- Pops ----
    // pop.v.<valueType> of a variable of a scope.
    VMAssembler& PopVar(int32_t instance, int32_t id, uint32_t valueType = kVMTypeVariable,
                        bool index = false);
    VMAssembler& PopZ(uint32_t type);
    VMAssembler& Dup(uint32_t type, int32_t immediate);

    // ---- Operators ----
    VMAssembler& Binary(uint32_t opcode, uint32_t rightType, uint32_t leftType, uint32_t mode = 0);
    VMAssembler& Compare(uint32_t relation, uint32_t rightType, uint32_t leftType);
    VMAssembler& Conv(uint32_t from, uint32_t to);

    // ---- Control ----
    VMAssembler& Label(const std::string& name);
    VMAssembler& Branch(uint32_t opcode, const std::string& label);  // b, bt, bf, pushenv, popenv
    VMAssembler& CallId(int32_t id, int argc);
    VMAssembler& CallValue(int argc);
    VMAssembler& Ret(uint32_t type);
    VMAssembler& Exit();
    VMAssembler& Extended(int32_t op);

    int32_t Offset() const { return static_cast<int32_t>(bytes_.size()); }
    // The code with every branch resolved (an unknown label targets the branch itself).
    std::vector<uint8_t> Finish() const;

private:
    VMAssembler& Operand32(uint32_t value);

    struct Fixup
    {
        int32_t at;
        std::string label;
    };
    std::vector<uint8_t> bytes_;
    std::map<std::string, int32_t> labels_;
    std::vector<Fixup> fixups_;
};

}  // namespace runner
