// Verify-then-run over random programs whose stack the generator follows itself.
//
// The generator keeps its own model of the interpreter stack, item by item, as the operations
// push and pop them: raw 4-byte items, raw 8-byte items, values and strings. Every instruction it
// writes is either one the model finds safe, or, now and then, one that takes an item as what it
// is not (raw bytes popped as a value, a value popped as raw bytes, a string as a number). A
// program holding an unsafe instruction must be refused by the verifier; whatever it accepts
// must run to its end without harm. The run is bounded in time, with fixed seeds.
#include "VMTestSupport.h"

#include "Files/Code/VM/VMVerify.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace vm_fuzz_test
{

using namespace runner;
using namespace runner::test;
using namespace wadgen::bc;
namespace bc = wadgen::bc;

namespace
{

enum class Slot
{
    Raw4,
    Raw8,
    Value,
    String,
};

// The interpreter type an item is popped or operated on as.
uint32_t TypeOf(Slot slot)
{
    switch (slot)
    {
        case Slot::Raw4:
            return kInt32;
        case Slot::Raw8:
            return kDouble;
        case Slot::Value:
            return kVariable;
        case Slot::String:
            return kDebugString;
    }
    return kInt32;
}

bool SameSize(uint32_t type, Slot slot)
{
    switch (type)
    {
        case kDouble:
        case kInt64:
            return slot == Slot::Raw8;
        case kFloat:
        case kInt32:
        case kBool:
        case kShort:
            return slot == Slot::Raw4;
        case kVariable:
            return slot == Slot::Value;
        case kString:
        case kDebugString:
            return slot == Slot::String;
        default:
            return false;
    }
}

// The arithmetic rule of the operations themselves: which modes take whole values.
bool ValueForm(uint32_t opcode, uint32_t mode)
{
    switch (opcode)
    {
        case bc::kOpAdd:
            return mode == 1 || mode == 2;
        case bc::kOpSub:
        case bc::kOpMul:
        case bc::kOpDiv:
        case bc::kOpMod:
            return mode == 1;
        case bc::kOpRem:
            return false;
        default:
            return mode != 0;
    }
}

struct Program
{
    wadgen::Assembler code;
    bool safe = true;
    std::string listing;
};

class Generator
{
public:
    explicit Generator(uint32_t seed) : random_(seed) {}

    Program Make()
    {
        Program p;
        // Local 0 holds a value, for pushes of a local.
        p.code.pushImmediate(1).conv(kInt32, kVariable).popVar(kLocal, 0);
        const int length = 1 + Pick(14);
        for (int i = 0; i < length; ++i)
        {
            Step(p);
        }
        // The end: most programs pop what the model has, one leaves a value as the result.
        while (!stack_.empty() && Pick(4) != 0)
        {
            PopZ(p, Chance(12) ? RandomType() : TypeOf(stack_.back()));
        }
        if (!stack_.empty() && stack_.back() == Slot::Value && Chance(2))
        {
            p.code.ret(kVariable);
            Note(p, "ret.v");
        }
        else
        {
            // Only a value may be left on top at the end.
            if (!stack_.empty() && stack_.back() != Slot::Value)
            {
                p.safe = false;
            }
            p.code.exit();
            Note(p, "exit");
        }
        return p;
    }

private:
    int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
    bool Chance(int oneIn) { return Pick(oneIn) == 0; }
    uint32_t RandomType()
    {
        static const uint32_t kTypes[] = {kDouble,   kFloat,  kInt32,       kInt64, kBool,
                                          kVariable, kString, kDebugString, kShort, 9};
        return kTypes[Pick(10)];
    }
    static void Note(Program& p, const std::string& text) { p.listing += text + "; "; }

    // Pops an item as type: unsafe when the model's item is something else.
    void Take(Program& p, uint32_t type)
    {
        if (stack_.empty() || !SameSize(type, stack_.back()))
        {
            p.safe = false;
        }
        if (!stack_.empty())
        {
            stack_.pop_back();
        }
    }

    void PopZ(Program& p, uint32_t type)
    {
        p.code.popZ(type);
        Note(p, "popz." + std::to_string(type));
        // popz of the debugger string type and of types 8 to 15 drops nothing.
        if (type < kDebugString)
        {
            Take(p, type);
        }
    }

    void Step(Program& p)
    {
        switch (Pick(9))
        {
            case 0:
            {
                const int16_t value = static_cast<int16_t>(Pick(8) - 1);
                if (Chance(2))
                {
                    p.code.pushImmediate(value);
                }
                else
                {
                    p.code.pushShort(value);
                }
                Note(p, "push.i " + std::to_string(value));
                stack_.push_back(Slot::Raw4);
                break;
            }
            case 1:
                switch (Pick(4))
                {
                    case 0:
                        p.code.pushDouble(Pick(5) + 0.5);
                        stack_.push_back(Slot::Raw8);
                        break;
                    case 1:
                        p.code.pushInt64(Pick(5) + 1);
                        stack_.push_back(Slot::Raw8);
                        break;
                    case 2:
                        p.code.pushDebugString(0);
                        stack_.push_back(Slot::String);
                        break;
                    default:
                        p.code.pushLocal(0);
                        stack_.push_back(Slot::Value);
                        break;
                }
                Note(p, "push");
                break;
            case 2:
            {
                // pushv: a variable of the stack's target, or another first type, whose item the
                // interpreter takes from the bytes that follow the word.
                const uint32_t type = Chance(2) ? kVariable : RandomType();
                if (type == kVariable)
                {
                    p.code.op(bc::kOpPushV, kVariable, 0, kStackTarget);
                    Take(p, kVariable);
                    stack_.push_back(Slot::Value);
                }
                else
                {
                    p.code.op(bc::kOpPushV, type);
                    if (type == kDouble || type == kInt64)
                    {
                        stack_.push_back(Slot::Raw8);
                    }
                    else if (type == kString || type == kDebugString)
                    {
                        stack_.push_back(Slot::String);
                    }
                    else if (type != 9)
                    {
                        stack_.push_back(Slot::Raw4);
                    }
                }
                Note(p, "pushv." + std::to_string(type));
                break;
            }
            case 3:
            case 4:
                Binary(p);
                break;
            case 5:
                if (!stack_.empty())
                {
                    PopZ(p, Chance(6) ? RandomType() : TypeOf(stack_.back()));
                }
                break;
            case 6:
            {
                // conv of the top item to a value or to another raw type.
                if (stack_.empty() || stack_.back() == Slot::String)
                {
                    break;
                }
                const uint32_t from = stack_.back() == Slot::Raw8   ? (Chance(2) ? kDouble : kInt64)
                                      : stack_.back() == Slot::Raw4 ? kInt32
                                                                    : kVariable;
                const uint32_t to = Chance(2) ? kVariable : (Chance(2) ? kInt32 : kDouble);
                p.code.conv(from, to);
                Note(p, "conv." + std::to_string(from) + "." + std::to_string(to));
                stack_.pop_back();
                stack_.push_back(to == kVariable ? Slot::Value
                                                 : (to == kInt32 ? Slot::Raw4 : Slot::Raw8));
                break;
            }
            case 7:
                if (!stack_.empty())
                {
                    const Slot top = stack_.back();
                    if (top != Slot::String)
                    {
                        p.code.dup(TypeOf(top), 0);
                        Note(p, "dup");
                        stack_.push_back(top);
                    }
                }
                break;
            default:
                if (stack_.size() >= 2)
                {
                    const Slot right = stack_.back();
                    const Slot left = stack_[stack_.size() - 2];
                    if (right != Slot::String && left != Slot::String)
                    {
                        p.code.compare(1 + static_cast<uint32_t>(Pick(6)), TypeOf(right),
                                       TypeOf(left));
                        Note(p, "set");
                        stack_.pop_back();
                        stack_.pop_back();
                        stack_.push_back(Slot::Raw4);
                    }
                }
                break;
        }
    }

    void Binary(Program& p)
    {
        static const uint32_t kOps[] = {bc::kOpAdd, bc::kOpSub, bc::kOpMul, bc::kOpDiv,
                                        bc::kOpRem, bc::kOpMod, bc::kOpAnd, bc::kOpOr,
                                        bc::kOpXor, bc::kOpShl, bc::kOpShr};
        if (stack_.size() < 2)
        {
            return;
        }
        const Slot right = stack_.back();
        const Slot left = stack_[stack_.size() - 2];
        const uint32_t opcode = kOps[Pick(11)];
        const bool bitwise = opcode >= bc::kOpAnd;
        const bool values = right == Slot::Value || left == Slot::Value;
        // The typed forms the model follows: two int32 items, or two doubles for arithmetic.
        const bool typedOk = (right == Slot::Raw4 && left == Slot::Raw4) ||
                             (!bitwise && right == Slot::Raw8 && left == Slot::Raw8);
        if (right == Slot::String || left == Slot::String || (!values && !typedOk))
        {
            return;
        }
        const uint32_t mode =
            Chance(2) ? static_cast<uint32_t>(Pick(16)) : static_cast<uint32_t>(Pick(3));
        p.code.binary(opcode, TypeOf(right), TypeOf(left), mode);
        Note(p, "op" + std::to_string(opcode) + " mode " + std::to_string(mode));
        stack_.pop_back();
        stack_.pop_back();
        if (ValueForm(opcode, mode) || values)
        {
            stack_.push_back(Slot::Value);
        }
        else
        {
            stack_.push_back(right);
        }
    }

    std::mt19937 random_;
    std::vector<Slot> stack_;
};

// The program being run, shown when it brings the process down.
std::string g_current;

extern "C" void ShowCrashingProgram(int signal)
{
    std::fprintf(stderr, "\nfuzz program that crashed: %s\n", g_current.c_str());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

TEST_F(VMTest, RandomProgramsTheVerifierAcceptsAreSafeAndRunToTheirEnd)
{
    using Clock = std::chrono::steady_clock;
    // The instrumented build runs the programs several times slower: it gets longer for as many.
#if defined(RUNNER_SANITIZE)
    const auto deadline = Clock::now() + std::chrono::seconds(12);
#else
    const auto deadline = Clock::now() + std::chrono::seconds(3);
#endif
    const char* strings[] = {"fuzz"};
    VMVerifyLimits limits;
    limits.localsCount = 2;
    limits.debugStringCount = 1;
    auto* previousSegv = std::signal(SIGSEGV, ShowCrashingProgram);
    auto* previousAbort = std::signal(SIGABRT, ShowCrashingProgram);
    int programs = 0;
    int accepted = 0;
    int unsafe = 0;
    for (uint32_t seed = 1; seed <= 200000 && Clock::now() < deadline; ++seed)
    {
        Generator generator(seed);
        const Program program = generator.Make();
        const std::vector<uint8_t> code = program.code.finish();
        ++programs;
        unsafe += program.safe ? 0 : 1;
        const VMVerifyResult verdict = VM_VerifyCode(code, limits);
        if (!program.safe)
        {
            ASSERT_FALSE(verdict.ok) << "seed " << seed << ": accepted " << program.listing;
            continue;
        }
        if (!verdict.ok)
        {
            continue;
        }
        ++accepted;
        g_current = "seed " + std::to_string(seed) + ": " + program.listing;
        VMBuffer buffer(code, 2, 0);
        RValue result{{0}, 0, kKindUndefined};
        std::string error;
        VM_RunDebugBuffer(buffer, strings, self_, other_, &result, &error);
        FreeValue(&result);
        ASSERT_EQ(g_vmCurrentRun, nullptr) << g_current;
    }
    std::signal(SIGSEGV, previousSegv);
    std::signal(SIGABRT, previousAbort);
    EXPECT_GT(programs, 1000);
    EXPECT_GT(accepted, programs / 20) << "of " << programs;
    EXPECT_GT(unsafe, programs / 20) << "of " << programs;
}

}  // namespace vm_fuzz_test
