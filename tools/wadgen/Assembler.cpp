/*
 * Builds bytecode by appending 32-bit words to one buffer and patches the branches at the end.
 * Emitters pack an instruction with op() and append it, and any operand, with word(), so offsets
 * stay multiples of four. Where a name stands in for a number, the emitter writes a placeholder
 * and records its offset: branch targets go to fixups_, variables and functions to lists the
 * caller reads. finish() resolves only the branches, and does so in a copy, so the assembler can
 * go on growing afterwards.
 */
#include "wadgen/Assembler.h"

#include <cstring>

namespace wadgen
{

using namespace bc;

uint32_t makeWord(uint32_t opcode, uint32_t firstType, uint32_t secondType, int32_t immediate,
                  uint32_t mode)
{
    // Masking keeps a negative immediate out of the type fields: opcode 0x84 with first type 15
    // and immediate -1 gives 0x840FFFFF. The mode shares bits 8-11 with the immediate, so binary()
    // and compare() pass a mode only with a zero immediate.
    return (opcode & 0xFFu) << 24 | (secondType & 0xFu) << 20 | (firstType & 0xFu) << 16 |
           ((static_cast<uint32_t>(immediate) & 0xFFFFu) | (mode & 0xFu) << 8);
}

uint32_t makeVarRef(int32_t id, uint32_t flags)
{
    // The mask keeps the id out of the flag bits; an id of -1 becomes 0x07FFFFFF.
    return (static_cast<uint32_t>(id) & kRefIdMask) | flags;
}

Assembler& Assembler::word(uint32_t value)
{
    const size_t at = bytes_.size();
    bytes_.resize(at + 4);
    // The lowest byte goes first, so 0x840FFFFF is stored as FF FF 0F 84.
    for (int i = 0; i < 4; ++i)
    {
        bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    return *this;
}

Assembler& Assembler::op(uint32_t opcode, uint32_t firstType, uint32_t secondType,
                         int32_t immediate, uint32_t mode)
{
    return word(makeWord(opcode, firstType, secondType, immediate, mode));
}

Assembler& Assembler::pushImmediate(int16_t value)
{
    return op(kOpPushImmediate, kShort, 0, value);
}

Assembler& Assembler::pushShort(int16_t value)
{
    // The value travels in the immediate, so no operand word follows, unlike the other pushes with
    // this opcode.
    return op(kOpPush, kShort, 0, value);
}

Assembler& Assembler::pushInt32(int32_t value)
{
    return op(kOpPush, kInt32).word(static_cast<uint32_t>(value));
}

Assembler& Assembler::pushInt64(int64_t value)
{
    const auto bits = static_cast<uint64_t>(value);
    return op(kOpPush, kInt64)
        .word(static_cast<uint32_t>(bits))
        .word(static_cast<uint32_t>(bits >> 32));
}

Assembler& Assembler::pushDouble(double value)
{
    uint64_t bits = 0;
    // Copies the bit pattern without converting the number: 1.0 is 0x3FF0000000000000, written as
    // the words 0 and 0x3FF00000.
    std::memcpy(&bits, &value, 8);
    return op(kOpPush, kDouble)
        .word(static_cast<uint32_t>(bits))
        .word(static_cast<uint32_t>(bits >> 32));
}

Assembler& Assembler::pushBool(bool value)
{
    return op(kOpPush, kBool).word(value ? 1 : 0);
}

Assembler& Assembler::pushFloat(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return op(kOpPush, kFloat).word(bits);
}

Assembler& Assembler::pushString(uint32_t index)
{
    return op(kOpPush, kString).word(index);
}

Assembler& Assembler::pushDebugString(uint32_t index)
{
    return op(kOpPush, kDebugString).word(index);
}

Assembler& Assembler::pushVar(int32_t instance, int32_t id, bool index, uint32_t extra)
{
    const uint32_t flags = kRefImmediate | (index ? 0u : kRefNoElement) | extra;
    return op(kOpPush, kVariable, 0, instance).word(makeVarRef(id, flags));
}

Assembler& Assembler::pushVar(int32_t instance, const std::string& name, bool index, uint32_t extra)
{
    // Recorded before the instruction is emitted, so the offset is that of the instruction word
    // and not of its operand. The id 0 passed on is a placeholder.
    variableUses_.push_back({name, static_cast<uint32_t>(offset()), instance});
    return pushVar(instance, 0, index, extra);
}

Assembler& Assembler::pushVarStackInstance(int32_t id, bool index)
{
    // Without kRefImmediate the reference does not take its instance from the immediate, which
    // stays 0 here.
    const uint32_t flags = index ? 0u : kRefNoElement;
    return op(kOpPush, kVariable).word(makeVarRef(id, flags));
}

Assembler& Assembler::pushLocal(int32_t slot)
{
    return op(kOpPushLocal, kVariable, 0, kLocal)
        .word(makeVarRef(slot, kRefNoElement | kRefImmediate));
}

Assembler& Assembler::pushGlobal(int32_t slot)
{
    return op(kOpPushGlobal, kVariable, 0, kGlobal)
        .word(makeVarRef(slot, kRefNoElement | kRefImmediate));
}

Assembler& Assembler::pushBuiltin(int32_t row)
{
    return op(kOpPushBuiltin, kVariable, 0, kBuiltin)
        .word(makeVarRef(row, kRefNoElement | kRefImmediate));
}

Assembler& Assembler::popVar(int32_t instance, int32_t id, uint32_t valueType, bool index)
{
    const uint32_t flags = kRefImmediate | (index ? 0u : kRefNoElement);
    // The first type describes the destination, a variable; the type of the value being stored
    // goes in the second.
    return op(kOpPop, kVariable, valueType, instance).word(makeVarRef(id, flags));
}

Assembler& Assembler::popVar(int32_t instance, const std::string& name, uint32_t valueType,
                             bool index)
{
    variableUses_.push_back({name, static_cast<uint32_t>(offset()), instance});
    return popVar(instance, 0, valueType, index);
}

Assembler& Assembler::popZ(uint32_t type)
{
    return op(kOpPopNull, type);
}

Assembler& Assembler::dup(uint32_t type, int32_t immediate)
{
    return op(kOpDup, type, 0, immediate);
}

Assembler& Assembler::binary(uint32_t opcode, uint32_t rightType, uint32_t leftType, uint32_t mode)
{
    return op(opcode, rightType, leftType, 0, mode);
}

Assembler& Assembler::compare(uint32_t relation, uint32_t rightType, uint32_t leftType)
{
    return op(kOpSet, rightType, leftType, 0, relation);
}

Assembler& Assembler::conv(uint32_t from, uint32_t to)
{
    return op(kOpConv, from, to);
}

Assembler& Assembler::label(const std::string& name)
{
    // Defining a name again moves the label, and every branch to it, earlier ones included, then
    // goes to the last position.
    labels_[name] = offset();
    return *this;
}

Assembler& Assembler::branch(uint32_t opcode, const std::string& target)
{
    // The target may not be defined yet, so the offset bits stay zero until finish() fills them
    // in.
    fixups_.push_back({offset(), target});
    return word((opcode & 0xFFu) << 24);
}

Assembler& Assembler::callId(int32_t id, int argc)
{
    return op(kOpCallId, kInt32, 0, argc).word(static_cast<uint32_t>(id));
}

Assembler& Assembler::call(const std::string& function, int argc)
{
    // A function has no scope, so the instance of the use is 0.
    functionUses_.push_back({function, static_cast<uint32_t>(offset()), 0});
    return callId(0, argc);
}

Assembler& Assembler::callValue(int argc)
{
    return op(kOpCallValue, kVariable, 0, argc);
}

Assembler& Assembler::ret(uint32_t type)
{
    return op(kOpRet, type);
}

Assembler& Assembler::exit()
{
    return op(kOpExit, kShort);
}

Assembler& Assembler::extended(int32_t operation)
{
    return op(kOpExtended, kShort, kShort, operation);
}

std::vector<uint8_t> Assembler::finish() const
{
    std::vector<uint8_t> code = bytes_;
    for (const Fixup& fixup : fixups_)
    {
        const auto found = labels_.find(fixup.label);
        const int32_t target = found != labels_.end() ? found->second : fixup.at;
        // Counted in words from the branch instruction itself: a branch at 8 to a label at 20
        // stores 3, and one at 20 back to 8 stores -3, which is 0x7FFFFD in 23 bits.
        const int32_t distance = (target - fixup.at) / 4;
        uint32_t value = 0;
        std::memcpy(&value, code.data() + fixup.at, 4);
        // Keeps the opcode and bit 23, and replaces only the offset.
        value = (value & 0xFF800000u) | (static_cast<uint32_t>(distance) & 0x7FFFFFu);
        std::memcpy(code.data() + fixup.at, &value, 4);
    }
    return code;
}

}  // namespace wadgen
