/*
 * Checks a buffer of stack-machine code before it runs by walking it with an abstract stack of
 * item kinds in place of data. Run first finds where instructions begin, then numbers the entry
 * and the branch targets, then walks from each of these with Step, which pops and pushes kinds as
 * the instruction would. Where paths meet, Merge compares the arriving stack with the stored one
 * and queues the place again if a constant is no longer certain. The first failure ends the walk
 * and leaves its offset and text in the result. The same walk can stop at a probed instruction and
 * report the stack around it.
 */
#include "Files/Code/VM/VMVerify.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/CodeServices.h"
#include "Files/Code/ScriptTable.h"
#include "Files/Code/VM/VMBuffer.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>
#include <vector>

namespace runner
{

namespace
{

// Abstract item kinds: the value classes that must never be confused.
enum class Item : uint8_t
{
    Double,  // 8 raw bytes (double or int64)
    Int64,
    Float,  // 4 raw bytes (float, int32 or bool)
    Int32,
    Bool,
    Value,   // an RValue
    String,  // a string holder pointer
};

// One slot of the abstract stack. Apart from its kind it can carry a constant, because a variable
// reference may take its instance number from the stack and VariableRef has to know that number to
// tell what else is popped.
struct AItem
{
    Item kind = Item::Int32;
    bool known = false;  // an int32 whose value is known (a constant push)
    // Holds a meaningful number only while known is true; Merge clears known and leaves the old
    // number here.
    int32_t value = 0;
};

using Stack = std::vector<AItem>;

// The budget of stack items the leaders may hold in all: this many per word of code, and a base.
constexpr int64_t kStoredItemsPerWord = 4;
// With both constants, 100 words of code get 4 * 100 + 4096 = 4496 items. The base lets a short
// program with few words still keep deep stacks at its branch targets.
constexpr int64_t kStoredItemsBase = 4096;

// Bytes an item takes towards maxStackBytes. Float, Int32 and Bool share the default, so a new
// kind of another size needs its own case, or both the byte count and Compatible go wrong.
int32_t SizeOf(Item item)
{
    switch (item)
    {
        case Item::Double:
        case Item::Int64:
        case Item::String:
            return 8;
        case Item::Value:
            return 16;
        default:
            return 4;
    }
}

// Maps an instruction's type code to the kind of item it handles. Short becomes Int32, so a short
// constant can be popped by whatever takes an int32. Types without an item give nullopt, and the
// caller decides whether that is an error: PopType refuses it, while a push of such a type leaves
// the stack as it was.
std::optional<Item> ItemOfType(uint32_t type)
{
    switch (type)
    {
        case kVMTypeDouble:
            return Item::Double;
        case kVMTypeFloat:
            return Item::Float;
        case kVMTypeInt32:
        case kVMTypeShort:
            return Item::Int32;
        case kVMTypeInt64:
            return Item::Int64;
        case kVMTypeBool:
            return Item::Bool;
        case kVMTypeVariable:
            return Item::Value;
        case kVMTypeString:
        case kVMTypeDebugString:
            return Item::String;
        default:
            return std::nullopt;
    }
}

// Raw items of one size may be read as one another; values and strings only as themselves.
bool Compatible(Item have, Item want)
{
    if (have == want)
    {
        return true;
    }
    // Example: a compare pushes Bool and a conditional branch pops Int32; both are raw and 4
    // bytes, so that passes. Int32 against Double fails on size, and String against Int64 fails
    // although both take 8 bytes, since a string is not raw.
    const bool rawHave = have != Item::Value && have != Item::String;
    const bool rawWant = want != Item::Value && want != Item::String;
    return rawHave && rawWant && SizeOf(have) == SizeOf(want);
}

// Holds the state of one walk. The code is kept as a span, not copied, so the buffer must outlive
// the object. The methods that check return false after Fail has filled result_, and their callers
// pass that false straight up to Run.
class Verifier
{
public:
    Verifier(std::span<const uint8_t> code, const VMVerifyLimits& limits)
        : code_(code), limits_(limits), length_(static_cast<int32_t>(code.size()))
    {}

    VMVerifyResult Run();

    // The walk records the stack as the instruction at `at` begins and ends there.
    void ProbeAt(int32_t at) { probe_ = at; }
    const VMStackShape& Shape() const { return shape_; }

private:
    // Does no range check: the offset must be that of a whole word inside the code, which Run's
    // loops and the branch checks see to.
    uint32_t Word(int32_t at) const { return VM_Read<uint32_t>(code_.data() + at); }

    // Records the failure and returns false, so that a check can end with "return Fail(...)". Both
    // arguments are passed as long long, so a format may use at most two conversions, each of long
    // long width such as %lld. A later call overwrites an earlier one, which is why some callers
    // test result_.offset first.
    bool Fail(int32_t at, const char* format, long long a = 0, long long b = 0)
    {
        char text[256];
        std::snprintf(text, sizeof text, format, a, b);
        result_.ok = false;
        result_.offset = at;
        result_.message = "code buffer refused at offset " + std::to_string(at) + ": " + text;
        return false;
    }

    // Removes the top item if it can be read as the wanted kind. On failure the stack is left
    // alone. The out item still has the kind and constant that were pushed, not the kind asked
    // for.
    bool Pop(int32_t at, Stack& stack, Item want, AItem* out = nullptr)
    {
        if (stack.empty())
        {
            return Fail(at, "the stack runs empty");
        }
        if (!Compatible(stack.back().kind, want))
        {
            return Fail(at, "an item of the wrong type is popped");
        }
        if (out != nullptr)
        {
            *out = stack.back();
        }
        // Subtracts the size of the item really there; Compatible lets through only equal sizes,
        // so the wanted kind would give the same number.
        stackBytes_ -= SizeOf(stack.back().kind);
        stack.pop_back();
        // The size after the pop is the count of items below the removed one, so a probe ends with
        // the lowest depth reached.
        Touch(stack.size());
        return true;
    }
    bool PopType(int32_t at, Stack& stack, uint32_t type)
    {
        const auto item = ItemOfType(type);
        if (!item)
        {
            return Fail(at, "type %lld has no stack item", type);
        }
        return Pop(at, stack, *item);
    }
    // Adds an item and charges its bytes. A stack of exactly maxStackBytes is allowed. On failure
    // the item has already been added, which does no harm since the walk ends there.
    bool Push(int32_t at, Stack& stack, Item item, std::optional<int32_t> value = std::nullopt)
    {
        AItem pushed;
        pushed.kind = item;
        pushed.known = value.has_value();
        pushed.value = value.value_or(0);
        stack.push_back(pushed);
        stackBytes_ += SizeOf(item);
        if (stackBytes_ > limits_.maxStackBytes)
        {
            return Fail(at, "the stack grows past %lld bytes", limits_.maxStackBytes);
        }
        return true;
    }

    // With localsCount 3, slots 0 to 2 pass and 3 fails. The lower test is needed because the slot
    // is signed.
    bool CheckLocal(int32_t at, int32_t slot)
    {
        if (slot < 0 || slot >= limits_.localsCount)
        {
            return Fail(at, "local slot %lld outside the %lld locals", slot, limits_.localsCount);
        }
        return true;
    }

    // The probed instruction reaches down to this many items from the bottom.
    void Touch(size_t depth)
    {
        if (probing_)
        {
            shape_.untouched = std::min(shape_.untouched, depth);
        }
    }
    static std::vector<uint32_t> TypesOf(const Stack& stack);
    void Record(const Stack& stack);

    bool VariableRef(int32_t at, uint32_t word, Stack& stack, int32_t* instance, int32_t* id);
    bool Step(int32_t at, uint32_t word, Stack& stack, std::vector<int32_t>& next);
    bool Binary(int32_t at, uint32_t word, Stack& stack);
    bool Merge(int32_t at, const Stack& stack);
    bool IsLeader(int32_t at) const
    {
        // The end of the code counts as no leader. The length test must come first because
        // leaderIndex_ has one entry per word and none for the end, unlike boundary_.
        return at < length_ && leaderIndex_[static_cast<size_t>(at / 4)] >= 0;
    }

    std::span<const uint8_t> code_;
    VMVerifyLimits limits_;
    int32_t length_;
    // Per code word, whether an instruction starts there. The extra last entry stands for the end
    // of the code and stays false, so users test for the end separately.
    std::vector<bool> boundary_;
    // The stack is kept only where paths may meet: at the entry and at every branch target (the
    // leaders). Every other instruction has one way in, the one before it, and is walked with
    // the stack that one left. The leaders' stacks together hold at most a budget of items that
    // grows with the code's length, so the verifier's memory stays linear in the code size.
    std::vector<int32_t> leaderIndex_;  // per code word: its leader's number, -1 for none
    // Indexed by leader number. Empty until a first path arrives; from then on its depth and kinds
    // are fixed and only known flags may be cleared.
    std::vector<std::optional<Stack>> leaderStates_;
    int64_t storedItems_ = 0;
    int64_t storedItemsBudget_ = 0;
    // Offsets of leaders whose stored stack is new or has lost a constant since it was last
    // walked.
    std::deque<int32_t> work_;
    int64_t stackBytes_ = 0;  // bytes of the stack being walked
    VMVerifyResult result_;
    int32_t probe_ = -1;
    bool probing_ = false;  // walking the probed instruction
    VMStackShape shape_;
};

// Turns the abstract stack into type codes, bottom item first. Raw items are reported by size
// alone: Int64 comes out as kVMTypeDouble, and Float and Bool as kVMTypeInt32.
std::vector<uint32_t> Verifier::TypesOf(const Stack& stack)
{
    std::vector<uint32_t> types;
    types.reserve(stack.size());
    for (const AItem& item : stack)
    {
        switch (item.kind)
        {
            case Item::Value:
                types.push_back(kVMTypeVariable);
                break;
            case Item::String:
                types.push_back(kVMTypeString);
                break;
            default:
                types.push_back(SizeOf(item.kind) == 8 ? kVMTypeDouble : kVMTypeInt32);
                break;
        }
    }
    return types;
}

// Takes the stack before the probed instruction. The untouched count starts at the full depth and
// Touch only lowers it. Example: with 5 items, an instruction that pops 2 and pushes 1 ends with 3
// untouched and 4 items in the after list.
void Verifier::Record(const Stack& stack)
{
    shape_.types = TypesOf(stack);
    shape_.untouched = stack.size();
}

// Pops what a variable operand itself takes from the stack and returns the instance number and
// variable id. The order is fixed: the array index lies on top, the instance number below it.
// Callers then pop the further values that the special instances need. An instruction without an
// operand pops nothing and gives id -1.
bool Verifier::VariableRef(int32_t at, uint32_t word, Stack& stack, int32_t* instance, int32_t* id)
{
    *instance = VM_Immediate(word);
    *id = -1;
    if (!VM_HasOperand(word))
    {
        return true;
    }
    const uint32_t ref = VM_Read<uint32_t>(code_.data() + at + 4);
    *id = VM_VarRefId(ref);
    if (VM_VarRefHasIndex(ref) && !Pop(at, stack, Item::Int32))
    {
        return false;
    }
    if ((ref & kVarRefImmediate) == 0)
    {
        AItem popped;
        if (!Pop(at, stack, Item::Int32, &popped))
        {
            return false;
        }
        // The instance number decides how many more items the instruction pops and whether a local
        // slot is checked, so the walk can't go on without it. A number that was computed, or that
        // differs between two paths, is refused here.
        if (!popped.known)
        {
            return Fail(at, "the instance number is not known before the run");
        }
        *instance = popped.value;
    }
    // Applied after the number is settled, so it covers immediate and popped numbers alike: a
    // popped 3 with this flag becomes 3 + kVarRefUserBase. The local test below sees the final
    // number.
    if ((ref & kVarRefInstanceId) != 0)
    {
        *instance += kVarRefUserBase;
    }
    if (*instance == kInstLocal && !CheckLocal(at, *id))
    {
        return false;
    }
    return true;
}

// Pops both operands of an arithmetic or bitwise operator and pushes the kind of the result. The
// rules are tried in order, from operator-specific cases to plain numeric widening, and a
// combination that matches none is refused.
bool Verifier::Binary(int32_t at, uint32_t word, Stack& stack)
{
    const uint32_t slot = VM_Slot(word);
    // The right operand was pushed last, so the first type describes the top of the stack and is
    // popped first.
    const auto right = ItemOfType(VM_FirstType(word));
    const auto left = ItemOfType(VM_SecondType(word));
    if (!right || !left || VM_FirstType(word) > kVMTypeString ||
        VM_SecondType(word) > kVMTypeString)
    {
        return Fail(at, "operand types %lld and %lld", VM_SecondType(word), VM_FirstType(word));
    }
    if (!Pop(at, stack, *right) || !Pop(at, stack, *left))
    {
        return false;
    }
    const bool valueForm = VM_BinaryValueForm(slot, VM_Mode(word));
    // Once either side is a Value, the result is one too. This must come before the rules below,
    // which know only raw items and strings.
    if (valueForm || *left == Item::Value || *right == Item::Value)
    {
        return Push(at, stack, Item::Value);
    }
    auto numeric = [](Item item) {
        return item == Item::Double || item == Item::Int32 || item == Item::Int64;
    };
    auto widest = [](Item l, Item r) {
        if (l == Item::Double || r == Item::Double)
        {
            return Item::Double;
        }
        if (l == Item::Int64 || r == Item::Int64)
        {
            return Item::Int64;
        }
        return Item::Int32;
    };
    Item l = *left;
    Item r = *right;
    if (slot == kSlotAdd)
    {
        if (l == Item::String && r == Item::String)
        {
            return Push(at, stack, Item::String);
        }
        if (numeric(l) && (numeric(r) || r == Item::String))
        {
            // A number plus a string keeps the number's kind: Int32 + String gives Int32. For two
            // numbers the wider kind wins: Int32 + Int64 gives Int64. A string on the left with a
            // number on the right matches neither rule and is refused.
            return Push(at, stack, r == Item::String ? l : widest(l, r));
        }
        return Fail(at, "add of these operand types");
    }
    // Only a string on the right is accepted, with a Double or Int32 before it. Multiplication is
    // left out of the conversion below, so its other string forms end in the failure.
    if (slot == kSlotMul && r == Item::String && (l == Item::Double || l == Item::Int32))
    {
        return Push(at, stack, Item::String);
    }
    if (slot != kSlotMul)
    {
        // For the remaining operators a string counts as a Double: String minus Int32 becomes
        // Double and Int32, and widest gives Double.
        l = l == Item::String ? Item::Double : l;
        r = r == Item::String ? Item::Double : r;
    }
    const bool bitwise = slot == kSlotAnd || slot == kSlotOr || slot == kSlotXor;
    // Bool is not in the numeric set, so its accepted pairings have to be caught before the
    // general rule. Two Bools stay Bool, and the mix with Double is accepted for "or" alone.
    if (bitwise && l == Item::Bool && r == Item::Bool)
    {
        return Push(at, stack, Item::Bool);
    }
    if (slot == kSlotOr &&
        ((l == Item::Double && r == Item::Bool) || (l == Item::Bool && r == Item::Double)))
    {
        return Push(at, stack, Item::Double);
    }
    if (numeric(l) && numeric(r))
    {
        return Push(at, stack, widest(l, r));
    }
    return Fail(at, "operator %lld on these operand types", slot);
}

// Applies one instruction to the stack and appends to next the offsets where the run may continue.
// An instruction that ends the run returns true with next empty. Cases that break out of the
// switch go on to the following instruction; cases that return early must add their own successor
// if they have one.
bool Verifier::Step(int32_t at, uint32_t word, Stack& stack, std::vector<int32_t>& next)
{
    const uint32_t opcode = VM_OpcodeByte(word);
    const uint32_t t1 = VM_FirstType(word);
    const uint32_t t2 = VM_SecondType(word);
    const int32_t size = VM_InstructionLength(word);
    auto branchTarget = [&]() -> bool {
        // The offset counts words from the branch itself: at 8, an offset of 3 leads to 20 and one
        // of -2 leads to 0. The sum is taken in 64 bits so that a large offset can't wrap round
        // into range. The end of the code is a valid target although boundary_ is false there.
        const int64_t target = int64_t{at} + 4 * int64_t{VM_BranchOffset(word)};
        if (target < 0 || target > length_ || (target < length_ && !boundary_[target / 4]))
        {
            return Fail(at, "branch target %lld is no instruction", target);
        }
        next.push_back(static_cast<int32_t>(target));
        return true;
    };
    auto needsOperand = [&]() -> bool {
        return VM_HasOperand(word) && kVMOperandLength[t1] == 4 ? true
                                                                : Fail(at, "missing operand");
    };
    switch (opcode)
    {
        case kOpPush:
        case kOpPushV:
        {
            // pushv has no operand: with any other first type the push would take the next
            // instruction's bytes as its value.
            if (opcode == kOpPushV && t1 != kVMTypeVariable)
            {
                return Fail(at, "pushv of type %lld", t1);
            }
            if (t1 == kVMTypeVariable)
            {
                int32_t instance = 0;
                int32_t id = 0;
                if (!VariableRef(at, word, stack, &instance, &id))
                {
                    return false;
                }
                // A stack target takes one more Value and a stack element takes two, below the
                // index and instance number that VariableRef has popped. All of them are replaced
                // by the one Value read.
                if (instance == kInstStackTarget && !Pop(at, stack, Item::Value))
                {
                    return false;
                }
                if (instance == kInstStackElement &&
                    (!Pop(at, stack, Item::Value) || !Pop(at, stack, Item::Value)))
                {
                    return false;
                }
                if (!Push(at, stack, Item::Value))
                {
                    return false;
                }
                break;
            }
            const uint32_t operand = VM_HasOperand(word) && kVMOperandLength[t1] == 4
                                         ? VM_Read<uint32_t>(code_.data() + at + 4)
                                         : 0;
            // The operand is compared unsigned, so one test covers both ends of the range: an
            // operand with its top bit set is just a very large index.
            if (t1 == kVMTypeString && operand >= static_cast<uint32_t>(limits_.dataStringCount))
            {
                return Fail(at, "string index %lld outside the %lld strings", operand,
                            limits_.dataStringCount);
            }
            if (t1 == kVMTypeDebugString &&
                operand >= static_cast<uint32_t>(limits_.debugStringCount))
            {
                return Fail(at, "debugger string index %lld outside the %lld strings", operand,
                            limits_.debugStringCount);
            }
            const auto item = ItemOfType(t1);
            // A type without a stack item pushes nothing, and the walk goes on with the stack
            // unchanged.
            if (!item)
            {
                break;
            }
            // Only short and int32 pushes carry a constant, since an instance number is popped as
            // an Int32. The short comes from the instruction word, the int32 from the operand
            // behind it.
            std::optional<int32_t> constant;
            if (t1 == kVMTypeShort)
            {
                constant = VM_Immediate(word);
            }
            else if (t1 == kVMTypeInt32)
            {
                constant = static_cast<int32_t>(operand);
            }
            if (!Push(at, stack, *item, constant))
            {
                return false;
            }
            break;
        }
        case kOpPushLocal:
        case kOpPushGlobal:
        case kOpPushBuiltin:
        {
            if (!needsOperand())
            {
                return false;
            }
            const int32_t id = VM_VarRefId(VM_Read<uint32_t>(code_.data() + at + 4));
            // Only ids with a limit known here are tested: locals against localsCount, built-ins
            // against their table. A global id passes as it is.
            if (opcode == kOpPushLocal && !CheckLocal(at, id))
            {
                return false;
            }
            if (opcode == kOpPushBuiltin && id >= GetBuiltinVariableCount())
            {
                return Fail(at, "built-in variable %lld outside the table", id);
            }
            if (!Push(at, stack, Item::Value))
            {
                return false;
            }
            break;
        }
        case kOpPushImmediate:
            // The constant is kept, as for a short push, so a later variable reference can use it
            // as its instance number.
            if (!Push(at, stack, Item::Int32, VM_Immediate(word)))
            {
                return false;
            }
            break;
        case kOpPop:
        case kOpPopV:
        {
            if (t1 != kVMTypeVariable && t1 != kVMTypeInt32)
            {
                return Fail(at, "pop form %lld", t1);
            }
            if (opcode == kOpPop && kVMOperandLength[t1] != 4)
            {
                return Fail(at, "missing operand");
            }
            int32_t instance = 0;
            int32_t id = 0;
            // Reads instance when called, not when defined, so it must run after VariableRef has
            // filled it in.
            auto popTargets = [&]() -> bool {
                if (instance == kInstStackTarget)
                {
                    return Pop(at, stack, Item::Value);
                }
                if (instance == kInstStackElement)
                {
                    return Pop(at, stack, Item::Value) && Pop(at, stack, Item::Value);
                }
                return true;
            };
            // The first type sets the order of the stack. With a variable first, the reference's
            // items lie on top and the stored value below them; in the int32 form further down,
            // the stored value lies on top and is popped before the reference.
            if (t1 == kVMTypeVariable)
            {
                if (!VariableRef(at, word, stack, &instance, &id))
                {
                    return false;
                }
                if (t2 == kVMTypeDelete)
                {
                    // Delete stores nothing: it pops the target's items and pushes one Value,
                    // where an ordinary store pops an item of the second type.
                    if (!popTargets() || !Push(at, stack, Item::Value))
                    {
                        return false;
                    }
                    break;
                }
                if (t2 == kVMTypeClear)
                {
                    break;
                }
                if (!popTargets())
                {
                    return false;
                }
                if (t2 == kVMTypeFloat || t2 > kVMTypeString || !PopType(at, stack, t2))
                {
                    // If PopType has failed, it has already recorded this offset and a more exact
                    // message, which a second Fail would overwrite. The general message is for
                    // types turned down by the tests before it. The same pattern returns in
                    // several cases below.
                    return result_.offset == at ? false : Fail(at, "pop of type %lld", t2);
                }
                break;
            }
            if (t2 == kVMTypeFloat || t2 > kVMTypeString || !PopType(at, stack, t2))
            {
                return result_.offset == at ? false : Fail(at, "pop of type %lld", t2);
            }
            if (!VariableRef(at, word, stack, &instance, &id) || !popTargets())
            {
                return false;
            }
            break;
        }
        case kOpDup:
        {
            const auto item = ItemOfType(t1);
            const int32_t immediate = static_cast<int32_t>(word & 0xFFFF);
            if (!item || t1 == kVMTypeShort)
            {
                return Fail(at, "dup of type %lld", t1);
            }
            // The top bit selects the swap form, which moves the top d items beneath the e items
            // under them. Immediate 0x9002 gives d = 2 and e = 2, so the items a b c d, with d on
            // top, become c d a b.
            if ((immediate & 0x8000) != 0)
            {
                if (t1 != kVMTypeInt32 && t1 != kVMTypeVariable)
                {
                    return Fail(at, "dup swap of type %lld", t1);
                }
                const size_t d = static_cast<size_t>(immediate & 0x7FF);
                const size_t e = static_cast<size_t>((immediate >> 11) & 0xF);
                // Has to come before the loop: the sizes are unsigned, and a stack shorter than d
                // + e would make the start index wrap.
                if (stack.size() < d + e)
                {
                    return Fail(at, "the stack runs empty");
                }
                for (size_t i = stack.size() - d - e; i < stack.size(); ++i)
                {
                    if (!Compatible(stack[i].kind, *item))
                    {
                        return Fail(at, "an item of the wrong type is moved");
                    }
                }
                // Nothing is popped through Pop here, so the depth reached is reported by hand.
                // The byte count needs no change, as the items only trade places.
                Touch(stack.size() - d - e);
                Stack moved(stack.end() - static_cast<ptrdiff_t>(d), stack.end());
                stack.resize(stack.size() - d);
                stack.insert(stack.end() - static_cast<ptrdiff_t>(e), moved.begin(), moved.end());
                break;
            }
            // The field holds one less than the count: 0 copies the top item, 1 copies the top two
            // in the same order.
            const size_t count = static_cast<size_t>(immediate & 0x7FFF) + 1;
            if (stack.size() < count)
            {
                return Fail(at, "the stack runs empty");
            }
            // Copied out first, because pushing onto the stack can reallocate it and would
            // invalidate iterators into it.
            const Stack copies(stack.end() - static_cast<ptrdiff_t>(count), stack.end());
            for (const AItem& copy : copies)
            {
                if (!Compatible(copy.kind, *item))
                {
                    return Fail(at, "an item of the wrong type is duplicated");
                }
                if (!Push(at, stack, copy.kind))
                {
                    return false;
                }
                // Push made an item without a constant; putting the whole copy there keeps a known
                // number known in the duplicate as well.
                stack.back() = copy;
            }
            break;
        }
        case kOpConv:
        {
            if (t1 > kVMTypeString || t2 > kVMTypeString || !PopType(at, stack, t1))
            {
                return result_.offset == at ? false : Fail(at, "conv of type %lld to %lld", t1, t2);
            }
            // This bit makes the result a Bool and the next one a Value, whatever the second type
            // says. Both return early, so they add the next instruction themselves.
            if ((word & 0x100u) != 0)
            {
                return Push(at, stack, Item::Bool) ? (next.push_back(at + size), true) : false;
            }
            if ((word & 0x200u) != 0)
            {
                return Push(at, stack, Item::Value) ? (next.push_back(at + size), true) : false;
            }
            // The dereference is unchecked and relies on ItemOfType having an entry for each type
            // code up to kVMTypeString, the bound tested above.
            if (!Push(at, stack, *ItemOfType(t2)))
            {
                return false;
            }
            break;
        }
        case kOpMul:
        case kOpDiv:
        case kOpRem:
        case kOpMod:
        case kOpAdd:
        case kOpSub:
        case kOpAnd:
        case kOpOr:
        case kOpXor:
        case kOpShl:
        case kOpShr:
            if (!Binary(at, word, stack))
            {
                return false;
            }
            break;
        case kOpNeg:
        case kOpNot:
        {
            const auto item = ItemOfType(t1);
            if (!item || t1 > kVMTypeString || !Pop(at, stack, *item))
            {
                return result_.offset == at ? false : Fail(at, "operand type %lld", t1);
            }
            const uint32_t mode = VM_Mode(word);
            // Mode 0 keeps the operand's kind, except that a string gives a Value. With any other
            // mode the result is a Value, save for "not" in mode 1, which gives a Bool.
            Item result = *item == Item::String ? Item::Value : *item;
            if (mode != 0)
            {
                result = opcode == kOpNot && mode == 1 ? Item::Bool : Item::Value;
            }
            if (!Push(at, stack, result))
            {
                return false;
            }
            break;
        }
        case kOpSet:
            if (t1 > kVMTypeString || t2 > kVMTypeString || !PopType(at, stack, t1) ||
                !PopType(at, stack, t2))
            {
                return result_.offset == at ? false : Fail(at, "compare of type %lld", t1);
            }
            if (!Push(at, stack, Item::Bool))
            {
                return false;
            }
            break;
        case kOpBranch:
            // An unconditional branch has its target as sole successor, so it must not reach the
            // fall-through line at the end.
            return branchTarget();
        case kOpBranchTrue:
        case kOpBranchFalse:
            // The condition is popped first, so both the target and the next instruction get the
            // stack without it.
            if (!Pop(at, stack, Item::Int32) || !branchTarget())
            {
                return false;
            }
            break;
        case kOpCallId:
        case kOpCallValue:
        {
            const int argc = static_cast<int>(word & 0xFFFF);
            if (opcode == kOpCallId)
            {
                if (t1 != kVMTypeInt32)
                {
                    return Fail(at, "call form %lld", t1);
                }
                const int32_t id = VM_Read<int32_t>(code_.data() + at + 4);
                const bool builtin = id >= 0 && id < GetBuiltinFunctionCount();
                // The call target must match one of four sets of ids. Id 499999 is kept out of the
                // script test and is accepted with at least one argument.
                const bool script = id >= kScriptIdBase && id <= kExtensionIdBase && id != 499999 &&
                                    Script_Exists(id - kScriptIdBase);
                const bool byArgument = id == 499999 && argc >= 1;
                // The service entry is tested before it is called, and && stops there if it is not
                // filled; an extension id then counts as undeclared.
                const bool extension = id > kExtensionIdBase &&
                                       SERVICE_FILLED(g_codeServices, extensionIsDeclared) &&
                                       g_codeServices.extensionIsDeclared(id - kExtensionIdBase);
                if (!builtin && !script && !byArgument && !extension)
                {
                    return Fail(at, "call target %lld names nothing", id);
                }
                // This name is in the built-in table and would pass the test above, so it needs a
                // refusal of its own.
                if (builtin && id == FindBuiltinIndex("@@try_hook@@"))
                {
                    return Fail(at, "try blocks are not allowed here");
                }
            }
            else
            {
                if (t1 != kVMTypeVariable)
                {
                    return Fail(at, "call form %lld", t1);
                }
                // Two Values lie above the arguments in this form, so they come off first. A call
                // with argc 2 pops four Values here and pushes one, where the id form pops two.
                if (!Pop(at, stack, Item::Value) || !Pop(at, stack, Item::Value))
                {
                    return false;
                }
            }
            for (int i = 0; i < argc; ++i)
            {
                if (!Pop(at, stack, Item::Value))
                {
                    return false;
                }
            }
            if (!Push(at, stack, Item::Value))
            {
                return false;
            }
            break;
        }
        case kOpRet:
            // A short type means nothing is popped. Either way next stays empty, which ends this
            // path.
            if (t1 != kVMTypeShort && !PopType(at, stack, t1))
            {
                return false;
            }
            return true;
        case kOpExit:
            // The same rule as for running off the end of the code in Merge: the stack may be
            // empty, but a top item must be a Value because the result is read from it.
            if (!stack.empty() && stack.back().kind != Item::Value)
            {
                return Fail(at, "the run would end on an item that is no value");
            }
            return true;
        case kOpPopNull:
        {
            const auto item = ItemOfType(t1);
            if (item && t1 != kVMTypeShort && t1 != kVMTypeDebugString && !Pop(at, stack, *item))
            {
                return false;
            }
            break;
        }
        case kOpExtended:
            switch (VM_Immediate(word))
            {
                case kExtChkIndex:
                    // Only looks at the top item: the index stays on the stack for the instruction
                    // that uses it.
                    if (stack.empty() || !Compatible(stack.back().kind, Item::Int32))
                    {
                        return Fail(at, "chkindex needs an int32 on top");
                    }
                    break;
                case kExtPushAF:
                    if (!Pop(at, stack, Item::Int32) || !Pop(at, stack, Item::Value) ||
                        !Push(at, stack, Item::Value))
                    {
                        return false;
                    }
                    break;
                case kExtPopAF:
                    if (!Pop(at, stack, Item::Int32) || !Pop(at, stack, Item::Value) ||
                        !Pop(at, stack, Item::Value))
                    {
                        return false;
                    }
                    break;
                case kExtPushAC:
                    // The index is popped but the array value below it is only looked at and
                    // stays, while the pushaf form above replaces it with the value it reads.
                    if (!Pop(at, stack, Item::Int32) || stack.empty() ||
                        stack.back().kind != Item::Value)
                    {
                        return result_.offset == at ? false
                                                    : Fail(at, "pushac needs an array value");
                    }
                    break;
                case kExtSetOwner:
                    if (!Pop(at, stack, Item::Int32))
                    {
                        return false;
                    }
                    break;
                case kExtIsStaticOk:
                    if (!Push(at, stack, Item::Int32))
                    {
                        return false;
                    }
                    break;
                case kExtSetStatic:
                case kExtSaveARef:
                case kExtRestoreARef:
                    break;
                case kExtIsNullish:
                    // The tested value stays where it is and the answer goes on top of it, so the
                    // stack grows by one item.
                    if (stack.empty() || stack.back().kind != Item::Value)
                    {
                        return Fail(at, "the nullish test needs a value on top");
                    }
                    if (!Push(at, stack, Item::Int32))
                    {
                        return false;
                    }
                    break;
                default:
                    return Fail(at, "extended operation %lld is not allowed here",
                                VM_Immediate(word));
            }
            break;
        case kOpPushEnv:
        case kOpPopEnv:
            return Fail(at, "with statements are not allowed here");
        default:
            return Fail(at, "unknown opcode 0x%02llx", opcode);
    }
    next.push_back(at + size);
    return true;
}

// Brings the stack of one path to a leader or to the end of the code. The first arrival is stored
// as it is; later ones must have the same depth and the very same kinds, so a Bool meeting an
// Int32 is refused although Compatible would accept the pair.
bool Verifier::Merge(int32_t at, const Stack& stack)
{
    if (at == length_)
    {
        // The end of the code: the run's result is read from a value on top, if any.
        if (!stack.empty() && stack.back().kind != Item::Value)
        {
            return Fail(at, "the run would end on an item that is no value");
        }
        return true;
    }
    auto& state = leaderStates_[static_cast<size_t>(leaderIndex_[static_cast<size_t>(at / 4)])];
    if (!state)
    {
        // Charged only at the first arrival, since later ones can't change the depth stored here.
        storedItems_ += static_cast<int64_t>(stack.size());
        if (storedItems_ > storedItemsBudget_)
        {
            return Fail(at, "the stack at the branch targets holds more than %lld items in all",
                        storedItemsBudget_);
        }
        state = stack;
        work_.push_back(at);
        return true;
    }
    if (state->size() != stack.size())
    {
        return Fail(at, "paths meet with different stack depths");
    }
    bool changed = false;
    for (size_t i = 0; i < stack.size(); ++i)
    {
        AItem& have = (*state)[i];
        if (have.kind != stack[i].kind)
        {
            return Fail(at, "paths meet with different stack items");
        }
        // Example: one path brings the constant 3 and another 5. The item stays an Int32 but loses
        // its constant, and the leader is walked again, because code behind it may have used the 3
        // as an instance number. A known flag is never set again, so each item can cause this at
        // most once and the walk comes to an end.
        if (have.known && (!stack[i].known || stack[i].value != have.value))
        {
            have.known = false;
            changed = true;
        }
    }
    if (changed)
    {
        work_.push_back(at);
    }
    return true;
}

// Works in three passes whose order matters: instruction starts, then leaders, then the walk. Code
// of length 0 with entry 0 passes, as the entry is then the end of the code and nothing is queued.
VMVerifyResult Verifier::Run()
{
    result_ = {};
    if (length_ % 4 != 0)
    {
        Fail(-1, "the code length %lld is no multiple of 4", length_);
        result_.offset = -1;
        return result_;
    }
    const int32_t words = length_ / 4;
    boundary_.assign(static_cast<size_t>(words) + 1, false);
    // Goes through the code in a straight line from offset 0. If a 4-byte instruction is followed
    // by an 8-byte one, starts are marked at 0, 4 and 12, and a branch to 8, into the operand, is
    // refused later. The length test here also covers the later operand reads of instructions that
    // have one.
    for (int32_t at = 0; at < length_;)
    {
        const uint32_t word = Word(at);
        const int32_t size = VM_InstructionLength(word);
        if (at + size > length_)
        {
            Fail(at, "the operand runs past the end of the code");
            return result_;
        }
        boundary_[at / 4] = true;
        at += size;
    }
    if (limits_.entryOffset < 0 || limits_.entryOffset > length_ ||
        (limits_.entryOffset < length_ && !boundary_[limits_.entryOffset / 4]))
    {
        Fail(limits_.entryOffset, "the entry is no instruction");
        return result_;
    }

    // The leaders: the entry and every branch target that starts an instruction (a target that
    // does not is refused when its branch is walked).
    leaderIndex_.assign(static_cast<size_t>(words), -1);
    int32_t leaders = 0;
    // Takes 64 bits because the sum may lie outside the code, and keeps the first number given, so
    // a target of several branches is one leader.
    auto markLeader = [&](int64_t at) {
        if (at >= 0 && at < length_ && boundary_[static_cast<size_t>(at / 4)] &&
            leaderIndex_[static_cast<size_t>(at / 4)] < 0)
        {
            leaderIndex_[static_cast<size_t>(at / 4)] = leaders++;
        }
    };
    markLeader(limits_.entryOffset);
    // Reads every instruction, reached or not, so the walk will not meet a valid branch target
    // inside the code that has no leader number. The steps repeat those of the first loop and need
    // no new length test.
    for (int32_t at = 0; at < length_; at += VM_InstructionLength(Word(at)))
    {
        const uint32_t opcode = VM_OpcodeByte(Word(at));
        if (opcode == kOpBranch || opcode == kOpBranchTrue || opcode == kOpBranchFalse)
        {
            markLeader(int64_t{at} + 4 * int64_t{VM_BranchOffset(Word(at))});
        }
    }
    leaderStates_.assign(static_cast<size_t>(leaders), std::nullopt);
    storedItems_ = 0;
    storedItemsBudget_ = kStoredItemsPerWord * int64_t{words} + kStoredItemsBase;

    // Starts the walk by storing an empty stack at the entry, which also queues it.
    if (!Merge(limits_.entryOffset, Stack{}))
    {
        return result_;
    }
    std::vector<int32_t> next;
    Stack stack;
    while (!work_.empty())
    {
        int32_t at = work_.front();
        work_.pop_front();
        // A copy, since Step changes the stack while the stored one must stay for later paths to
        // be compared with.
        stack = *leaderStates_[static_cast<size_t>(leaderIndex_[static_cast<size_t>(at / 4)])];
        // The total is counted afresh because the last walk left off at some other depth; from
        // here Push and Pop keep it current.
        stackBytes_ = 0;
        for (const AItem& item : stack)
        {
            stackBytes_ += SizeOf(item.kind);
        }
        // Walk on while the next instruction has no other way in.
        for (;;)
        {
            next.clear();
            const uint32_t word = Word(at);
            if (at == probe_)
            {
                Record(stack);
                probing_ = true;
            }
            if (!Step(at, word, stack, next))
            {
                return result_;
            }
            // Ends the run after one visit. That is enough, since accepted paths to an instruction
            // agree in depth and kinds. The result is not marked ok here, so a probing caller has
            // to look at the shape and not at the result.
            if (probing_)
            {
                shape_.after = TypesOf(stack);
                shape_.found = true;
                return result_;
            }
            const int32_t fallThrough = at + VM_InstructionLength(word);
            int32_t walkOn = -1;
            // A successor is walked on to directly only if it is the next instruction and no
            // leader. All others go through Merge, including a branch to the very next
            // instruction, as that makes it a leader.
            for (int32_t target : next)
            {
                if (target == fallThrough && target < length_ && !IsLeader(target))
                {
                    walkOn = target;
                }
                else if (!Merge(target, stack) || shape_.found)
                {
                    return result_;
                }
            }
            if (walkOn < 0)
            {
                break;
            }
            at = walkOn;
        }
    }
    // Reached only once the queue is empty, so ok means that no path from the entry failed.
    // Instructions that no path reaches have been checked for length alone.
    result_.ok = true;
    result_.offset = -1;
    return result_;
}

}  // namespace

// Builds a fresh verifier for each call, so no state passes from one check to the next.
VMVerifyResult VM_VerifyCode(std::span<const uint8_t> code, const VMVerifyLimits& limits)
{
    return Verifier(code, limits).Run();
}

VMVerifyResult VM_Verify(const VMBuffer& buffer, const VMVerifyLimits& limits)
{
    return VM_VerifyCode(
        std::span<const uint8_t>(buffer.Code(), static_cast<size_t>(buffer.Length())), limits);
}

// Runs the verifier for its shape and drops its verdict. If the walk fails first, or no path leads
// to the offset, found is not set. If the probed instruction itself fails, the types before it are
// filled in all the same, so callers should test found before using the rest.
VMStackShape VM_StackShapeAt(const VMBuffer& buffer, const VMVerifyLimits& limits, int32_t at)
{
    Verifier verifier(std::span<const uint8_t>(buffer.Code(), static_cast<size_t>(buffer.Length())),
                      limits);
    verifier.ProbeAt(at);
    verifier.Run();
    return verifier.Shape();
}

}  // namespace runner
