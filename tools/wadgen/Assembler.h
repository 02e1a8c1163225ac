// Assembler: writes bytecode for the code entries of a data file, one call per instruction.
//
// Code is a sequence of little-endian 32-bit words. An instruction word holds the opcode byte in
// bits 24-31 (bit 30: an operand follows), the second type in bits 20-23, the first type in bits
// 16-19, a mode nibble in bits 8-11 and a signed 16-bit immediate in bits 0-15 (branches: a
// signed 23-bit offset in words in bits 0-22). The operand's length follows the first type: 8,
// 4, 4, 8, 4, 4, 4, 4 for types 0 to 7. Variable references are one word: the id in bits 0-26,
// bit 28 "for a write", bit 29 "the instance is the immediate", bit 30 "add 100000 to the
// instance", bit 31 "no element index".
//
// Branches name labels, resolved by finish(). Variables and functions may be named instead of
// numbered: the assembler then records the use, and the data file's VARI and FUNC chunks bind
// the name to its id when the runner loads the file (addAssembledCode in Code.h turns the uses
// into those chunks' entries).
//
//     wadgen::Assembler a;
//     a.pushVar(bc::kSelf, "hp").pushShort(1).binary(bc::kOpSub, bc::kShort, bc::kVariable)
//      .popVar(bc::kSelf, "hp").exit();
//
// Used by wadgen's recipes, the tests and the benchmarks; no shared state.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace wadgen
{

// The bytecode's vocabulary, as the assembler writes it.
namespace bc
{

// Data types (first and second type).
constexpr uint32_t kDouble = 0;
constexpr uint32_t kFloat = 1;
constexpr uint32_t kInt32 = 2;
constexpr uint32_t kInt64 = 3;
constexpr uint32_t kBool = 4;
constexpr uint32_t kVariable = 5;
constexpr uint32_t kString = 6;
constexpr uint32_t kDebugString = 7;
constexpr uint32_t kShort = 15;

// Opcode bytes.
constexpr uint32_t kOpConv = 0x07;
constexpr uint32_t kOpMul = 0x08;
constexpr uint32_t kOpDiv = 0x09;
constexpr uint32_t kOpRem = 0x0A;
constexpr uint32_t kOpMod = 0x0B;
constexpr uint32_t kOpAdd = 0x0C;
constexpr uint32_t kOpSub = 0x0D;
constexpr uint32_t kOpAnd = 0x0E;
constexpr uint32_t kOpOr = 0x0F;
constexpr uint32_t kOpXor = 0x10;
constexpr uint32_t kOpNeg = 0x11;
constexpr uint32_t kOpNot = 0x12;
constexpr uint32_t kOpShl = 0x13;
constexpr uint32_t kOpShr = 0x14;
constexpr uint32_t kOpSet = 0x15;
constexpr uint32_t kOpPopV = 0x05;
constexpr uint32_t kOpPop = 0x45;
constexpr uint32_t kOpPushV = 0x80;
constexpr uint32_t kOpPush = 0xC0;
constexpr uint32_t kOpPushLocal = 0xC1;
constexpr uint32_t kOpPushGlobal = 0xC2;
constexpr uint32_t kOpPushBuiltin = 0xC3;
constexpr uint32_t kOpPushImmediate = 0x84;
constexpr uint32_t kOpDup = 0x86;
constexpr uint32_t kOpCallId = 0xD9;
constexpr uint32_t kOpCallValue = 0x99;
constexpr uint32_t kOpRet = 0x9C;
constexpr uint32_t kOpExit = 0x9D;
constexpr uint32_t kOpPopNull = 0x9E;
constexpr uint32_t kOpBranch = 0xB6;
constexpr uint32_t kOpBranchTrue = 0xB7;
constexpr uint32_t kOpBranchFalse = 0xB8;
constexpr uint32_t kOpPushEnv = 0xBA;
constexpr uint32_t kOpPopEnv = 0xBB;
constexpr uint32_t kOpExtended = 0xFF;

// Relations of set (its mode nibble).
constexpr uint32_t kLess = 1;
constexpr uint32_t kLessEqual = 2;
constexpr uint32_t kEqual = 3;
constexpr uint32_t kNotEqual = 4;
constexpr uint32_t kGreaterEqual = 5;
constexpr uint32_t kGreater = 6;

// Variable-reference flags.
constexpr uint32_t kRefForWrite = 0x10000000u;
constexpr uint32_t kRefImmediate = 0x20000000u;
constexpr uint32_t kRefInstanceId = 0x40000000u;
constexpr uint32_t kRefNoElement = 0x80000000u;
constexpr uint32_t kRefIdMask = 0x07FFFFFFu;

// Instance numbers of the scopes.
constexpr int32_t kSelf = -1;
constexpr int32_t kOther = -2;
constexpr int32_t kAll = -3;
constexpr int32_t kNoone = -4;
constexpr int32_t kGlobal = -5;
constexpr int32_t kBuiltin = -6;
constexpr int32_t kLocal = -7;
constexpr int32_t kStackTarget = -9;
constexpr int32_t kStackElement = -10;

}  // namespace bc

// An instruction word from its fields.
uint32_t makeWord(uint32_t opcode, uint32_t firstType = 0, uint32_t secondType = 0,
                  int32_t immediate = 0, uint32_t mode = 0);
// A variable reference: the id with the flags of the form.
uint32_t makeVarRef(int32_t id, uint32_t flags);

class Assembler
{
public:
    // A use of a name in the code: where its instruction starts and, for a variable, the scope
    // it was used with.
    struct NameUse
    {
        std::string name;
        uint32_t offset = 0;
        int32_t instance = 0;
    };

    Assembler& word(uint32_t word);
    Assembler& op(uint32_t opcode, uint32_t firstType = 0, uint32_t secondType = 0,
                  int32_t immediate = 0, uint32_t mode = 0);

    // ---- Pushes ----
    Assembler& pushImmediate(int16_t value);  // push.i
    Assembler& pushShort(int16_t value);      // push.e (type 15)
    Assembler& pushInt32(int32_t value);
    Assembler& pushInt64(int64_t value);
    Assembler& pushDouble(double value);
    Assembler& pushBool(bool value);
    Assembler& pushFloat(float value);
    Assembler& pushString(uint32_t index);       // a STRG entry (DataFile::internString)
    Assembler& pushDebugString(uint32_t index);  // a string of the debugger's buffer
    // push.v of a variable of a scope: the instance is the immediate; index pops an int32 index.
    Assembler& pushVar(int32_t instance, int32_t id, bool index = false, uint32_t extra = 0);
    // The same for a variable named, bound by the VARI chunk.
    Assembler& pushVar(int32_t instance, const std::string& name, bool index = false,
                       uint32_t extra = 0);
    // push.v with the instance popped from the stack (the index, when set, pops first).
    Assembler& pushVarStackInstance(int32_t id, bool index = false);
    Assembler& pushLocal(int32_t slot);
    Assembler& pushGlobal(int32_t slot);
    Assembler& pushBuiltin(int32_t row);

    // ---- Pops ----
    // pop.v.<valueType> of a variable of a scope.
    Assembler& popVar(int32_t instance, int32_t id, uint32_t valueType = bc::kVariable,
                      bool index = false);
    Assembler& popVar(int32_t instance, const std::string& name, uint32_t valueType = bc::kVariable,
                      bool index = false);
    Assembler& popZ(uint32_t type);
    Assembler& dup(uint32_t type, int32_t immediate);

    // ---- Operators ----
    Assembler& binary(uint32_t opcode, uint32_t rightType, uint32_t leftType, uint32_t mode = 0);
    Assembler& compare(uint32_t relation, uint32_t rightType, uint32_t leftType);
    Assembler& conv(uint32_t from, uint32_t to);

    // ---- Control ----
    Assembler& label(const std::string& name);
    Assembler& branch(uint32_t opcode, const std::string& label);  // b, bt, bf, pushenv, popenv
    Assembler& callId(int32_t id, int argc);
    // call.i of a function named (a built-in or a script), bound by the FUNC chunk.
    Assembler& call(const std::string& function, int argc);
    Assembler& callValue(int argc);
    Assembler& ret(uint32_t type);
    Assembler& exit();
    Assembler& extended(int32_t op);

    int32_t offset() const { return static_cast<int32_t>(bytes_.size()); }
    // The code with every branch resolved (an unknown label targets the branch itself).
    std::vector<uint8_t> finish() const;

    // The named variables and functions, in the order of use.
    const std::vector<NameUse>& variableUses() const { return variableUses_; }
    const std::vector<NameUse>& functionUses() const { return functionUses_; }

private:
    struct Fixup
    {
        int32_t at;
        std::string label;
    };
    std::vector<uint8_t> bytes_;
    std::map<std::string, int32_t> labels_;
    std::vector<Fixup> fixups_;
    std::vector<NameUse> variableUses_;
    std::vector<NameUse> functionUses_;
};

}  // namespace wadgen
