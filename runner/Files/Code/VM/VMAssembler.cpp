/*
 * Builds bytecode in a growing byte buffer through chained calls, each returning the assembler
 * itself. The emitters pack an instruction word with VM_MakeWord, append it through Word and add
 * operand words after it where needed. Branches are written with an empty displacement and
 * remembered along with their label. Finish must therefore come last: it resolves the labels and
 * patches a copy of the buffer, which it returns.
 */
#include "Files/Code/VM/VMAssembler.h"

#include <cstring>

namespace runner
{

// The first type goes in bits 16-19 and the second in bits 20-23. Opcode 0x84 with first type 15
// and immediate -5 gives 0x840FFFFB. The mode is ORed into bits 8-11 of the immediate's field, so
// a caller that uses a mode passes immediate 0, as Binary and Compare do.
uint32_t VM_MakeWord(uint32_t opcode, uint32_t firstType, uint32_t secondType, int32_t immediate,
                     uint32_t mode)
{
    return (opcode & 0xFFu) << 24 | (secondType & 0xFu) << 20 | (firstType & 0xFu) << 16 |
           ((static_cast<uint32_t>(immediate) & 0xFFFFu) | (mode & 0xFu) << 8);
}

// The id is masked so that a negative or large one cannot spill into the flag bits; the flags are
// ORed in as given.
uint32_t VM_MakeVarRef(int32_t id, uint32_t flags)
{
    return (static_cast<uint32_t>(id) & kVarRefIdMask) | flags;
}

// Code grows by whole words here, which keeps every offset a multiple of four; the division in
// Finish relies on that.
VMAssembler& VMAssembler::Word(uint32_t word)
{
    const size_t at = bytes_.size();
    bytes_.resize(at + 4);
    std::memcpy(bytes_.data() + at, &word, 4);
    return *this;
}

VMAssembler& VMAssembler::Operand32(uint32_t value)
{
    return Word(value);
}

VMAssembler& VMAssembler::Op(uint32_t opcode, uint32_t firstType, uint32_t secondType,
                             int32_t immediate, uint32_t mode)
{
    return Word(VM_MakeWord(opcode, firstType, secondType, immediate, mode));
}

VMAssembler& VMAssembler::PushImmediate(int16_t value)
{
    return Op(kOpPushImmediate, kVMTypeShort, 0, value);
}

// The value travels in the low half of the word, so no operand word is appended.
VMAssembler& VMAssembler::PushShort(int16_t value)
{
    return Op(kOpPush, kVMTypeShort, 0, value);
}

VMAssembler& VMAssembler::PushInt32(int32_t value)
{
    return Op(kOpPush, kVMTypeInt32).Operand32(static_cast<uint32_t>(value));
}

VMAssembler& VMAssembler::PushInt64(int64_t value)
{
    // The halves are written in memory order, so a reader can copy all eight bytes back as one
    // value.
    uint32_t halves[2];
    std::memcpy(halves, &value, 8);
    return Op(kOpPush, kVMTypeInt64).Word(halves[0]).Word(halves[1]);
}

VMAssembler& VMAssembler::PushDouble(double value)
{
    uint32_t halves[2];
    std::memcpy(halves, &value, 8);
    return Op(kOpPush, kVMTypeDouble).Word(halves[0]).Word(halves[1]);
}

VMAssembler& VMAssembler::PushBool(bool value)
{
    return Op(kOpPush, kVMTypeBool).Operand32(value ? 1 : 0);
}

VMAssembler& VMAssembler::PushFloat(float value)
{
    // Stores the bit pattern; a cast to an integer would drop the fraction.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return Op(kOpPush, kVMTypeFloat).Operand32(bits);
}

VMAssembler& VMAssembler::PushString(uint32_t index)
{
    return Op(kOpPush, kVMTypeString).Operand32(index);
}

VMAssembler& VMAssembler::PushDebugString(uint32_t index)
{
    return Op(kOpPush, kVMTypeDebugString).Operand32(index);
}

// The instance goes into the low 16 bits of the word, the id and flags into the operand. Passing
// index as true leaves kVarRefNoElement out.
VMAssembler& VMAssembler::PushVar(int32_t instance, int32_t id, bool index, uint32_t extra)
{
    const uint32_t flags = kVarRefImmediate | (index ? 0u : kVarRefNoElement) | extra;
    return Op(kOpPush, kVMTypeVariable, 0, instance).Operand32(VM_MakeVarRef(id, flags));
}

VMAssembler& VMAssembler::PushVarStackInstance(int32_t id, bool index)
{
    // Without kVarRefImmediate, and with the immediate left at 0, the word names no instance.
    const uint32_t flags = index ? 0u : kVarRefNoElement;
    return Op(kOpPush, kVMTypeVariable).Operand32(VM_MakeVarRef(id, flags));
}

VMAssembler& VMAssembler::PushLocal(int32_t slot)
{
    return Op(kOpPushLocal, kVMTypeVariable, 0, kInstLocal)
        .Operand32(VM_MakeVarRef(slot, kVarRefNoElement | kVarRefImmediate));
}

VMAssembler& VMAssembler::PushGlobal(int32_t slot)
{
    return Op(kOpPushGlobal, kVMTypeVariable, 0, kInstGlobal)
        .Operand32(VM_MakeVarRef(slot, kVarRefNoElement | kVarRefImmediate));
}

VMAssembler& VMAssembler::PushBuiltin(int32_t row)
{
    return Op(kOpPushBuiltin, kVMTypeVariable, 0, kInstBuiltin)
        .Operand32(VM_MakeVarRef(row, kVarRefNoElement | kVarRefImmediate));
}

// The first type is the variable's; the type of the stored value takes the second nibble.
VMAssembler& VMAssembler::PopVar(int32_t instance, int32_t id, uint32_t valueType, bool index)
{
    const uint32_t flags = kVarRefImmediate | (index ? 0u : kVarRefNoElement);
    return Op(kOpPop, kVMTypeVariable, valueType, instance).Operand32(VM_MakeVarRef(id, flags));
}

VMAssembler& VMAssembler::PopZ(uint32_t type)
{
    return Op(kOpPopNull, type);
}

VMAssembler& VMAssembler::Dup(uint32_t type, int32_t immediate)
{
    return Op(kOpDup, type, 0, immediate);
}

// The right operand's type comes first in the word and the left one's second, the reverse of
// reading order.
VMAssembler& VMAssembler::Binary(uint32_t opcode, uint32_t rightType, uint32_t leftType,
                                 uint32_t mode)
{
    return Op(opcode, rightType, leftType, 0, mode);
}

VMAssembler& VMAssembler::Compare(uint32_t relation, uint32_t rightType, uint32_t leftType)
{
    return Op(kOpSet, rightType, leftType, 0, relation);
}

VMAssembler& VMAssembler::Conv(uint32_t from, uint32_t to)
{
    return Op(kOpConv, from, to);
}

// Defining a name again replaces its offset, and since labels are resolved in Finish, this also
// moves branches emitted earlier.
VMAssembler& VMAssembler::Label(const std::string& name)
{
    labels_[name] = Offset();
    return *this;
}

VMAssembler& VMAssembler::Branch(uint32_t opcode, const std::string& label)
{
    // The offset is taken before the word is appended, so it points at the branch itself. The
    // label may still be undefined at this point.
    fixups_.push_back({Offset(), label});
    return Word((opcode & 0xFFu) << 24);
}

VMAssembler& VMAssembler::CallId(int32_t id, int argc)
{
    return Op(kOpCallId, kVMTypeInt32, 0, argc).Operand32(static_cast<uint32_t>(id));
}

VMAssembler& VMAssembler::CallValue(int argc)
{
    return Op(kOpCallValue, kVMTypeVariable, 0, argc);
}

VMAssembler& VMAssembler::Ret(uint32_t type)
{
    return Op(kOpRet, type);
}

VMAssembler& VMAssembler::Exit()
{
    return Op(kOpExit, kVMTypeShort);
}

VMAssembler& VMAssembler::Extended(int32_t op)
{
    return Op(kOpExtended, kVMTypeShort, kVMTypeShort, op);
}

// Leaves the assembler unchanged, so more code can be added and Finish called again.
std::vector<uint8_t> VMAssembler::Finish() const
{
    std::vector<uint8_t> code = bytes_;
    for (const Fixup& fixup : fixups_)
    {
        const auto found = labels_.find(fixup.label);
        // A label that was never defined gives displacement 0, a branch to itself.
        const int32_t target = found != labels_.end() ? found->second : fixup.at;
        const int32_t offset = (target - fixup.at) / 4;
        uint32_t word = 0;
        std::memcpy(&word, code.data() + fixup.at, 4);
        // Replaces the low 23 bits and keeps the opcode. A branch at 16 to a label at 8 gives -8 /
        // 4 = -2, stored as 0x7FFFFE. The field reaches from -4194304 to 4194303 words.
        word = (word & 0xFF800000u) | (static_cast<uint32_t>(offset) & 0x7FFFFFu);
        std::memcpy(code.data() + fixup.at, &word, 4);
    }
    return code;
}

}  // namespace runner
