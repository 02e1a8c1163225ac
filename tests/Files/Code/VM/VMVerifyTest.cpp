/*
 * Assembled, malformed and randomly damaged bytecode goes to the verifier, and the tests check
 * what it accepts, what it refuses and with which message. The plain tests call VM_VerifyCode
 * under the figures from Limits and run nothing, while the VMTest ones also execute buffers
 * through VM_RunDebugBuffer. GoodPrograms supplies both the accepted examples and the seeds for
 * the mutations. Two rules hold throughout: a refused buffer has no effect at all, and
 * g_vmCurrentRun is null again once a run has ended.
 */
#include "VMTestSupport.h"

#include "Files/Code/VM/VMBuiltins.h"
#include "Files/Code/VM/VMVerify.h"

#include <gmock/gmock.h>

#include <sys/resource.h>

#include <cstdio>
#include <new>
#include <random>
#include <string>

namespace vm_verify_test
{

using namespace runner;
using namespace runner::test;
using testing::HasSubstr;

namespace
{

// The counts are kept tiny so that the first index out of range is easy to write: locals 0 and 1
// exist and slot 2 is refused, string 0 exists and string 1 is refused.
VMVerifyLimits Limits()
{
    VMVerifyLimits limits;
    limits.localsCount = 2;
    limits.dataStringCount = 1;
    limits.debugStringCount = 1;
    return limits;
}

VMVerifyResult Verify(const std::vector<uint8_t>& code)
{
    return VM_VerifyCode(code, Limits());
}

// Programs the verifier accepts: they exercise each family of operation.
std::vector<wadgen::Assembler> GoodPrograms()
{
    std::vector<wadgen::Assembler> programs(4);
    programs[0].pushImmediate(2).pushImmediate(3).binary(kOpAdd, kVMTypeInt32, kVMTypeInt32);
    programs[0].conv(kVMTypeInt32, kVMTypeVariable).ret(kVMTypeVariable);
    // A loop that counts local 1 from 0 up to 5. The backward branch must reach "top" with the
    // same empty stack as the first entry, so each round stores its sum before branching.
    programs[1].pushImmediate(0).conv(kVMTypeInt32, kVMTypeVariable).popVar(kInstLocal, 1);
    programs[1].label("top").pushLocal(1).pushImmediate(5);
    programs[1].compare(kSetLess, kVMTypeInt32, kVMTypeVariable).branch(kOpBranchFalse, "end");
    programs[1].pushLocal(1).pushImmediate(1).binary(kOpAdd, kVMTypeInt32, kVMTypeVariable);
    programs[1].popVar(kInstLocal, 1).branch(kOpBranch, "top");
    programs[1].label("end").pushLocal(1).ret(kVMTypeVariable);
    // dup leaves two values; popZ drops one and ret takes the other.
    programs[2].pushDebugString(0).conv(kVMTypeString, kVMTypeVariable).dup(kVMTypeVariable, 0);
    programs[2].popZ(kVMTypeVariable).ret(kVMTypeVariable);
    // The instance number is a constant pushed just before its use, so the verifier can know it. A
    // number computed at run time is refused, as a case below shows.
    programs[3].pushImmediate(-1).pushVarStackInstance(100001).popZ(kVMTypeVariable);
    // Items come off in reverse order, so the int64 is popped before the double; the other way
    // round the types would not match.
    programs[3].pushDouble(1.5).pushInt64(2).popZ(kVMTypeInt64).popZ(kVMTypeDouble);
    programs[3].pushShort(4).extended(kExtSetOwner).exit();
    return programs;
}

TEST(VMVerify, AcceptsWellFormedPrograms)
{
    int n = 0;
    for (const wadgen::Assembler& program : GoodPrograms())
    {
        SCOPED_TRACE(n++);
        const VMVerifyResult result = Verify(program.finish());
        EXPECT_TRUE(result.ok) << result.message;
    }
}

TEST(VMVerify, RefusesMalformedBuffers)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> code;
        const char* text;
    };
    // Each case gets an assembler of its own, and finish returns plain bytes, which can be damaged
    // further afterwards.
    auto code = [](auto build) {
        wadgen::Assembler a;
        build(a);
        return a.finish();
    };
    std::vector<uint8_t> truncated = code([](wadgen::Assembler& a) { a.pushDouble(1.0); });
    // Eight bytes keep the instruction word and only the first half of the eight-byte double
    // behind it.
    truncated.resize(8);
    std::vector<uint8_t> ragged = code([](wadgen::Assembler& a) { a.pushImmediate(1); });
    // One byte more than a whole number of words breaks the rule that code length is a multiple of
    // 4.
    ragged.push_back(0);
    // Branch offsets count words from the branch itself: 5 gives byte 20, and 0x7FFFFF is -1 in 23
    // bits and gives -4. An offset of 2 gives byte 8, which is the operand of the pushInt32 that
    // starts at byte 4. Bare numbers given to conv, ret and popZ are type codes.
    const Case cases[] = {
        {"branch past the end", code([](wadgen::Assembler& a) { a.word((kOpBranch << 24) | 5u); }),
         "branch target 20 is no instruction"},
        {"branch before the start",
         code([](wadgen::Assembler& a) { a.word((kOpBranch << 24) | 0x7FFFFFu); }),
         "branch target -4 is no instruction"},
        {"branch into an operand",
         code([](wadgen::Assembler& a) { a.word((kOpBranch << 24) | 2u).pushInt32(5).popZ(2); }),
         "branch target 8 is no instruction"},
        {"local past the locals", code([](wadgen::Assembler& a) { a.pushLocal(2).ret(5); }),
         "local slot 2 outside the 2 locals"},
        {"local store past the locals",
         code([](wadgen::Assembler& a) { a.pushImmediate(1).conv(2, 5).popVar(kInstLocal, 9); }),
         "local slot 9"},
        {"truncated operand", truncated, "the operand runs past the end of the code"},
        {"ragged length", ragged, "no multiple of 4"},
        {"string index", code([](wadgen::Assembler& a) { a.pushString(1).popZ(6); }),
         "string index 1 outside the 1 strings"},
        {"debugger string index", code([](wadgen::Assembler& a) { a.pushDebugString(3).popZ(6); }),
         "debugger string index 3"},
        {"call of nothing", code([](wadgen::Assembler& a) { a.callId(4000, 0).popZ(5); }),
         "call target 4000 names nothing"},
        {"call of an extension", code([](wadgen::Assembler& a) { a.callId(500001, 0).popZ(5); }),
         "names nothing"},
        {"underflow", code([](wadgen::Assembler& a) { a.popZ(kVMTypeInt32); }),
         "the stack runs empty"},
        {"raw bytes read as a value", code([](wadgen::Assembler& a) {
             // Four int32 items together could fill the bytes of one value, so counting bytes
             // alone would let popZ pass. The refusal has to come from the types of the items.
             a.pushImmediate(1).pushImmediate(2).pushImmediate(3).pushImmediate(4);
             a.popZ(kVMTypeVariable);
         }),
         "wrong type"},
        {"string read as double",
         code([](wadgen::Assembler& a) { a.pushDebugString(0).popZ(kVMTypeDouble); }),
         "wrong type"},
        {"unknown opcode", code([](wadgen::Assembler& a) { a.word(0x02000000u); }),
         "unknown opcode"},
        {"instance not known", code([](wadgen::Assembler& a) {
             // The instance comes out of a local, so its number exists only at run time and the
             // verifier cannot tell which object is meant.
             a.pushLocal(0).conv(5, 2).pushVarStackInstance(100001).popZ(5);
         }),
         "instance number is not known"},
        {"with statement",
         code([](wadgen::Assembler& a) { a.pushImmediate(-1).branch(kOpPushEnv, "x").label("x"); }),
         "with statements"},
        {"breakpoint word", code([](wadgen::Assembler& a) { a.word(kVMBreakWord); }),
         "extended operation 0"},
        {"paths disagree", code([](wadgen::Assembler& a) {
             // The taken branch arrives at "join" with an empty stack, the path that falls through
             // with one item, so no single depth describes the label.
             a.pushImmediate(1).branch(kOpBranchTrue, "join").pushImmediate(2).label("join");
             a.exit();
         }),
         "different stack depths"},
        {"ends on a raw item", code([](wadgen::Assembler& a) { a.pushImmediate(1); }), "no value"},
        {"pushv of a raw type", code([](wadgen::Assembler& a) {
             a.op(kOpPushV, kVMTypeDouble).pushImmediate(0).pushImmediate(0);
             a.popZ(kVMTypeVariable).popZ(kVMTypeInt32);
         }),
         "pushv of type 0"},
        {"pushv of a string",
         code([](wadgen::Assembler& a) { a.op(kOpPushV, kVMTypeString).popZ(kVMTypeString); }),
         "pushv of type 6"},
        {"unbounded growth", code([](wadgen::Assembler& a) {
             // The first entry reaches "top" with no item and the branch back arrives with one,
             // and each further round would add another.
             a.label("top").pushImmediate(1).branch(kOpBranch, "top");
         }),
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const VMVerifyResult result = Verify(c.code);
        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.message, HasSubstr(c.text));
    }
}

TEST(VMVerify, TheArithmeticModeDecidesTheResultItemAsTheOperationsDo)
{
    // Two int32 operands: the value form leaves a value, the typed form an int32.
    struct Case
    {
        uint32_t opcode;
        uint32_t mode;
        bool valueForm;
    };
    std::vector<Case> cases;
    // Sixteen modes times seven opcodes give 112 cases, each with the form the verifier must
    // predict for two int32 operands.
    for (uint32_t mode = 0; mode < 16; ++mode)
    {
        // Add takes the value form in modes 1 and 2, the four opcodes after it only in mode 1.
        // Thus add in mode 2 leaves a value where subtract in mode 2 leaves an int32.
        cases.push_back({kOpAdd, mode, mode == 1 || mode == 2});
        for (uint32_t opcode : {kOpSub, kOpMul, kOpDiv, kOpMod})
        {
            cases.push_back({opcode, mode, mode == 1});
        }
        cases.push_back({kOpRem, mode, false});
        cases.push_back({kOpXor, mode, mode != 0});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "opcode " << c.opcode << " mode " << c.mode);
        // The verifier does not report item types, so the type is probed by popping the result
        // both ways; exactly one pop may be accepted. Add in mode 1 passes as a value and fails as
        // an int32.
        for (bool asValue : {true, false})
        {
            wadgen::Assembler a;
            a.pushImmediate(6).pushImmediate(3).binary(c.opcode, kVMTypeInt32, kVMTypeInt32,
                                                       c.mode);
            a.popZ(asValue ? kVMTypeVariable : kVMTypeInt32);
            EXPECT_EQ(Verify(a.finish()).ok, asValue == c.valueForm) << (asValue ? "value" : "int");
        }
    }
}

TEST(VMVerify, MemoryStaysLinearInTheCodeSize)
{
#if defined(RUNNER_SANITIZE)
    GTEST_SKIP() << "the sanitizer's allocator does not give null when memory runs out";
#endif
    // A megabyte of code: a thousand items pushed, then a quarter of a million instructions over
    // them, then each popped. Checked under an address-space cap far below a stack copy per word.
    wadgen::Assembler deep;
    for (int i = 0; i < 1000; ++i)
    {
        deep.pushImmediate(1);
    }
    // Room is left for 1000 popZ words and the exit word, 4004 bytes, so filling stops at 1044572
    // and the whole comes to one mebibyte. The int32 to int32 conversions leave the stack a
    // thousand items deep throughout, so a stack copy per word would hold about 260 million items.
    while (deep.offset() < (1 << 20) - 4 * 1001)
    {
        deep.conv(kVMTypeInt32, kVMTypeInt32);
    }
    for (int i = 0; i < 1000; ++i)
    {
        deep.popZ(kVMTypeInt32);
    }
    deep.exit();
    const std::vector<uint8_t> code = deep.finish();
    ASSERT_GE(code.size(), size_t{1} << 19);
    VMVerifyLimits limits = Limits();
    limits.maxStackBytes = 1 << 20;
    rlimit saved{};
    getrlimit(RLIMIT_AS, &saved);
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        // The first field of statm is the size of the address space in pages. If the file cannot
        // be opened or parsed, pages stays 0 and the assertion below stops the test before a limit
        // is set.
        pages = std::fscanf(statm, "%ld", &pages) == 1 ? pages : 0;
        std::fclose(statm);
    }
    ASSERT_GT(pages, 0);
    // Only the soft limit is lowered. The hard limit keeps its saved value, so the process may
    // raise the soft one again afterwards.
    rlimit capped = saved;
    // The cap is what the process already maps, counted in pages of 4096 bytes, plus 256 MiB. With
    // 25600 pages mapped, that is 100 + 256 = 356 MiB.
    capped.rlim_cur = static_cast<rlim_t>(pages) * 4096 + (rlim_t{256} << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
    // The outcome is carried out of the try block and asserted only after the old limit is back. A
    // failing check under the cap would need memory for its message, and an early return would
    // leave the cap on later tests.
    bool ok = false;
    std::string message;
    try
    {
        const VMVerifyResult result = VM_VerifyCode(code, limits);
        ok = result.ok;
        message = result.message;
    }
    catch (const std::bad_alloc&)
    {
        message = "out of memory";
    }
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_TRUE(ok) << message;

    // Deep stacks at a great many branch targets are refused before they fill memory.
    wadgen::Assembler targets;
    for (int i = 0; i < 1000; ++i)
    {
        targets.pushImmediate(1);
    }
    // Each branch goes to the very next instruction, so 20000 targets each see a stack of 1000
    // items: 20 million items in all, against a limit of 1 MiB.
    for (int i = 0; i < 20000; ++i)
    {
        const std::string next = "t" + std::to_string(i);
        targets.branch(kOpBranch, next).label(next);
    }
    const VMVerifyResult refused = VM_VerifyCode(targets.finish(), limits);
    EXPECT_FALSE(refused.ok);
    EXPECT_THAT(refused.message, HasSubstr("more than"));
}

TEST_F(VMTest, DebuggerBuffersAreVerifiedBeforeTheyRun)
{
    wadgen::Assembler bad;
    bad.pushImmediate(4).conv(kVMTypeInt32, kVMTypeVariable).popVar(kInstSelf, 100001);
    // An offset of 0x40 words lies far past the end. It comes after the store, so running without
    // a prior check would leave the variable behind.
    bad.word((kOpBranch << 24) | 0x40u);
    VMBuffer refused(bad.finish(), 0, 0);
    std::string error;
    RValue result{{0}, 0, kKindUndefined};
    EXPECT_FALSE(VM_RunDebugBuffer(refused, {}, self_, other_, &result, &error));
    EXPECT_THAT(error, HasSubstr("branch target"));
    // Nothing of it ran: the store before the bad branch did not happen.
    EXPECT_EQ(self_->FindProperty(100001), nullptr);

    const char* strings[] = {"watched"};
    wadgen::Assembler good;
    good.pushDebugString(0).ret(kVMTypeString);
    VMBuffer accepted(good.finish(), 0, 0);
    // The message of the refused buffer is still in the string and would otherwise be printed if
    // the next assertion failed.
    error.clear();
    ASSERT_TRUE(VM_RunDebugBuffer(accepted, strings, self_, other_, &result, &error)) << error;
    EXPECT_STREQ(GetValueString(&result), "watched");
    FreeValue(&result);
}

TEST_F(VMTest, BuiltinsReachedByValueCheckTheirArgumentsInVerifiedCode)
{
    // A number as the callee of callv reaches any built-in, without the checks of a call by id.
    InitScriptRuntimeFunctions();
    struct Case
    {
        const char* builtin;
        int32_t first;
        int32_t second;
    };
    const Case cases[] = {
        {"@@try_hook@@", 6, -1},      // a catch target inside no instruction
        {"@@try_hook@@", 0, -1},      // a good target: no try may be made in verified code
        {"@@NewProperty@@", 64, 64},  // numbers where the accessor's functions go
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.builtin);
        wadgen::Assembler code;
        // Arguments are pushed last to first, then self, then the callee on top; callValue(2)
        // gives the number of arguments.
        code.pushInt32(c.second).conv(kVMTypeInt32, kVMTypeVariable);
        code.pushInt32(c.first).conv(kVMTypeInt32, kVMTypeVariable);
        code.pushVar(kInstUnset, 100001);  // self for the call: none
        code.pushInt32(FindBuiltinIndex(c.builtin)).conv(kVMTypeInt32, kVMTypeVariable);
        code.callValue(2).ret(kVMTypeVariable);
        VMBuffer buffer(code.finish(), 0, 0);
        std::string error;
        RValue result{{0}, 0, kKindUndefined};
        EXPECT_FALSE(VM_RunDebugBuffer(buffer, {}, self_, other_, &result, &error));
        // Besides failing, the call must not hand back an accessor built from the two numbers.
        EXPECT_NE(GetValueKind(&result), kKindAccessor);
        FreeValue(&result);
        // An error that cuts the run short must still take it off g_vmCurrentRun, or the next
        // round would start with a stale run.
        EXPECT_EQ(g_vmCurrentRun, nullptr);
    }
}

TEST_F(VMTest, MutatedBuffersAreRefusedOrRunSafely)
{
    // Every program is mutated a byte or word at a time; whatever the verifier accepts runs to
    // an end (an error only cuts the evaluation short).
    std::mt19937 random(1234);
    const char* strings[] = {"s"};
    int accepted = 0;
    for (const wadgen::Assembler& program : GoodPrograms())
    {
        const std::vector<uint8_t> original = program.finish();
        for (int round = 0; round < 1500; ++round)
        {
            // Each round starts from the undamaged program, so no buffer carries more than its own
            // one to three edits.
            std::vector<uint8_t> code = original;
            const int edits = 1 + static_cast<int>(random() % 3);
            for (int e = 0; e < edits; ++e)
            {
                const size_t at = random() % code.size();
                switch (random() % 3)
                {
                    case 0:
                        code[at] = static_cast<uint8_t>(random());
                        break;
                    case 1:
                        code[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                        break;
                    default:
                        // Drops the last word, but only if the chosen position is a multiple of 4
                        // and more than 8 bytes remain. In 20 bytes, position 12 cuts to 16 and
                        // position 13 changes nothing. The lower bound also keeps the modulo by
                        // code.size() above from dividing by zero.
                        code.resize(code.size() - (at % 4 == 0 ? 4 : 0) * (code.size() > 8));
                        break;
                }
            }
            VMBuffer buffer(code, 2, 0);
            RValue result{{0}, 0, kKindUndefined};
            std::string error;
            VMVerifyLimits limits = Limits();
            // A mutated pushString reads the list that is loaded now, so its index is checked
            // against that list's real length and not the 1 from Limits.
            limits.dataStringCount = static_cast<int32_t>(VM_DataStringCount());
            // Verifying here first tells a refusal from an error at run time, which both make
            // VM_RunDebugBuffer return false, and so lets accepted buffers be counted.
            if (!VM_Verify(buffer, limits).ok)
            {
                continue;
            }
            ++accepted;
            VM_RunDebugBuffer(buffer, strings, self_, other_, &result, &error);
            FreeValue(&result);
        }
    }
    // Had every mutation been refused, nothing would have run and the test would prove nothing.
    EXPECT_GT(accepted, 0);
    EXPECT_EQ(g_vmCurrentRun, nullptr);
}

}  // namespace

}  // namespace vm_verify_test
