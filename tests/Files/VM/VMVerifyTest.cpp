/*
 * Checks the verifier that examines bytecode before it runs: well-formed programs pass, and each
 * malformed buffer is refused, nearly always with a given message. Verify only inspects bytes
 * against Limits(), while VM_RunDebugBuffer also executes what passes. The last test joins both:
 * it damages the programs of GoodPrograms at random and runs those the verifier still accepts.
 * Limits and GoodPrograms are shared, so changing either affects several tests.
 */
#include "VMTestSupport.h"

#include "Files/Code/VM/VMVerify.h"

#include <gmock/gmock.h>

#include <random>

using namespace runner;
using namespace runner::test;
using testing::HasSubstr;

namespace
{

// With these counts local slots 0 and 1 and string index 0 are valid. Several refusal cases use
// the next number up and expect the count in the message, such as "local slot 2 outside the 2
// locals".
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
std::vector<VMAssembler> GoodPrograms()
{
    std::vector<VMAssembler> programs(4);
    programs[0].PushImmediate(2).PushImmediate(3).Binary(kOpAdd, kVMTypeInt32, kVMTypeInt32);
    programs[0].Conv(kVMTypeInt32, kVMTypeVariable).Ret(kVMTypeVariable);
    // A counting loop: local 1 starts at 0, goes up by 1 while it is below 5, and is returned. The
    // stack is empty both on entering "top" and on branching back to it, so the two paths agree on
    // depth.
    programs[1].PushImmediate(0).Conv(kVMTypeInt32, kVMTypeVariable).PopVar(kInstLocal, 1);
    programs[1].Label("top").PushLocal(1).PushImmediate(5);
    programs[1].Compare(kSetLess, kVMTypeInt32, kVMTypeVariable).Branch(kOpBranchFalse, "end");
    programs[1].PushLocal(1).PushImmediate(1).Binary(kOpAdd, kVMTypeInt32, kVMTypeVariable);
    programs[1].PopVar(kInstLocal, 1).Branch(kOpBranch, "top");
    programs[1].Label("end").PushLocal(1).Ret(kVMTypeVariable);
    programs[2].PushDebugString(0).Conv(kVMTypeString, kVMTypeVariable).Dup(kVMTypeVariable, 0);
    programs[2].PopZ(kVMTypeVariable).Ret(kVMTypeVariable);
    // The instance number is a pushed constant, so the verifier can know it; the "instance not
    // known" case below takes it from a local instead.
    programs[3].PushImmediate(-1).PushVarStackInstance(100001).PopZ(kVMTypeVariable);
    // Pops run in reverse order of the pushes, the int64 before the double, because each pop must
    // match the type on top.
    programs[3].PushDouble(1.5).PushInt64(2).PopZ(kVMTypeInt64).PopZ(kVMTypeDouble);
    programs[3].PushShort(4).Extended(kExtSetOwner).Exit();
    return programs;
}

TEST(VMVerify, AcceptsWellFormedPrograms)
{
    int n = 0;
    for (const VMAssembler& program : GoodPrograms())
    {
        SCOPED_TRACE(n++);
        const VMVerifyResult result = Verify(program.Finish());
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
    auto code = [](auto build) {
        VMAssembler a;
        build(a);
        return a.Finish();
    };
    std::vector<uint8_t> truncated = code([](VMAssembler& a) { a.PushDouble(1.0); });
    // The double push takes 12 bytes, a 4-byte word and an 8-byte operand, so cutting at 8 leaves
    // half of the operand.
    truncated.resize(8);
    std::vector<uint8_t> ragged = code([](VMAssembler& a) { a.PushImmediate(1); });
    ragged.push_back(0);
    // Word writes raw branches that labels could not express. The offset counts 4-byte words in 23
    // signed bits: 5 gives byte 20, and 0x7FFFFF is -1, which gives -4. An offset of 2 gives byte
    // 8, which is the operand of the push that starts at byte 4.
    const Case cases[] = {
        {"branch past the end", code([](VMAssembler& a) { a.Word((kOpBranch << 24) | 5u); }),
         "branch target 20 is no instruction"},
        {"branch before the start",
         code([](VMAssembler& a) { a.Word((kOpBranch << 24) | 0x7FFFFFu); }),
         "branch target -4 is no instruction"},
        {"branch into an operand",
         code([](VMAssembler& a) { a.Word((kOpBranch << 24) | 2u).PushInt32(5).PopZ(2); }),
         "branch target 8 is no instruction"},
        {"local past the locals", code([](VMAssembler& a) { a.PushLocal(2).Ret(5); }),
         "local slot 2 outside the 2 locals"},
        {"local store past the locals",
         code([](VMAssembler& a) { a.PushImmediate(1).Conv(2, 5).PopVar(kInstLocal, 9); }),
         "local slot 9"},
        {"truncated operand", truncated, "the operand runs past the end of the code"},
        {"ragged length", ragged, "no multiple of 4"},
        {"string index", code([](VMAssembler& a) { a.PushString(1).PopZ(6); }),
         "string index 1 outside the 1 strings"},
        {"debugger string index", code([](VMAssembler& a) { a.PushDebugString(3).PopZ(6); }),
         "debugger string index 3"},
        {"call of nothing", code([](VMAssembler& a) { a.CallId(4000, 0).PopZ(5); }),
         "call target 4000 names nothing"},
        {"call of an extension", code([](VMAssembler& a) { a.CallId(500001, 0).PopZ(5); }),
         "names nothing"},
        {"underflow", code([](VMAssembler& a) { a.PopZ(kVMTypeInt32); }), "the stack runs empty"},
        {"raw bytes read as a value", code([](VMAssembler& a) {
             // Four items leave enough on the stack for the pop, so the refusal has to come from
             // their type and not from an empty stack.
             a.PushImmediate(1).PushImmediate(2).PushImmediate(3).PushImmediate(4);
             a.PopZ(kVMTypeVariable);
         }),
         "wrong type"},
        {"string read as double",
         code([](VMAssembler& a) { a.PushDebugString(0).PopZ(kVMTypeDouble); }), "wrong type"},
        {"unknown opcode", code([](VMAssembler& a) { a.Word(0x02000000u); }), "unknown opcode"},
        {"instance not known", code([](VMAssembler& a) {
             a.PushLocal(0).Conv(5, 2).PushVarStackInstance(100001).PopZ(5);
         }),
         "instance number is not known"},
        {"with statement",
         code([](VMAssembler& a) { a.PushImmediate(-1).Branch(kOpPushEnv, "x").Label("x"); }),
         "with statements"},
        {"breakpoint word", code([](VMAssembler& a) { a.Word(kVMBreakWord); }),
         "extended operation 0"},
        {"paths disagree", code([](VMAssembler& a) {
             // The taken branch reaches "join" with an empty stack, the other path with the 2
             // still on it.
             a.PushImmediate(1).Branch(kOpBranchTrue, "join").PushImmediate(2).Label("join");
             a.Exit();
         }),
         "different stack depths"},
        {"ends on a raw item", code([](VMAssembler& a) { a.PushImmediate(1); }), "no value"},
        {"unbounded growth",
         code([](VMAssembler& a) { a.Label("top").PushImmediate(1).Branch(kOpBranch, "top"); }),
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const VMVerifyResult result = Verify(c.code);
        EXPECT_FALSE(result.ok);
        // The last case has an empty text, which any message contains, so there only the refusal
        // itself is tested.
        EXPECT_THAT(result.message, HasSubstr(c.text));
    }
}

TEST_F(VMTest, DebuggerBuffersAreVerifiedBeforeTheyRun)
{
    VMAssembler bad;
    // A valid store placed ahead of the bad branch: had the buffer started to run, self_ would
    // hold the variable.
    bad.PushImmediate(4).Conv(kVMTypeInt32, kVMTypeVariable).PopVar(kInstSelf, 100001);
    // 0x40 words is 256 bytes, far beyond the end of this short program.
    bad.Word((kOpBranch << 24) | 0x40u);
    VMBuffer refused(bad.Finish(), 0, 0);
    std::string error;
    RValue result{{0}, 0, kKindUndefined};
    EXPECT_FALSE(VM_RunDebugBuffer(refused, {}, self_, other_, &result, &error));
    EXPECT_THAT(error, HasSubstr("branch target"));
    // Nothing of it ran: the store before the bad branch did not happen.
    EXPECT_EQ(self_->FindProperty(100001), nullptr);

    const char* strings[] = {"watched"};
    VMAssembler good;
    good.PushDebugString(0).Ret(kVMTypeString);
    VMBuffer accepted(good.Finish(), 0, 0);
    // Drops the text of the refused buffer, so a failure printed below belongs to this run.
    error.clear();
    ASSERT_TRUE(VM_RunDebugBuffer(accepted, strings, self_, other_, &result, &error)) << error;
    EXPECT_STREQ(GetValueString(&result), "watched");
    FreeValue(&result);
}

TEST_F(VMTest, MutatedBuffersAreRefusedOrRunSafely)
{
    // Every program is mutated a byte or word at a time; whatever the verifier accepts runs to
    // an end (an error only cuts the evaluation short).
    std::mt19937 random(1234);
    const char* strings[] = {"s"};
    int accepted = 0;
    for (const VMAssembler& program : GoodPrograms())
    {
        const std::vector<uint8_t> original = program.Finish();
        // Each round starts again from the original bytes, so damage does not pile up. The
        // generator has a fixed seed and std::mt19937 gives the same sequence everywhere, so a
        // failing round can be repeated.
        for (int round = 0; round < 1500; ++round)
        {
            std::vector<uint8_t> code = original;
            const int edits = 1 + static_cast<int>(random() % 3);
            for (int e = 0; e < edits; ++e)
            {
                // Uses the current size, because an earlier edit in the same round may have
                // shortened the code.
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
                        // Cuts one whole word when the chosen offset is a multiple of 4 and more
                        // than 8 bytes remain: 12 bytes become 8, and 8 stay 8. The code therefore
                        // never becomes empty, which the modulo above relies on, and its length
                        // stays a multiple of 4.
                        code.resize(code.size() - (at % 4 == 0 ? 4 : 0) * (code.size() > 8));
                        break;
                }
            }
            // The 2 matches localsCount in Limits().
            VMBuffer buffer(code, 2, 0);
            RValue result{{0}, 0, kKindUndefined};
            std::string error;
            VMVerifyLimits limits = Limits();
            // Takes the number of strings the VM really holds, so an accepted string index refers
            // to an existing entry.
            limits.dataStringCount = static_cast<int32_t>(VM_DataStringCount());
            if (!VM_Verify(buffer, limits).ok)
            {
                continue;
            }
            ++accepted;
            // The return value is ignored, because an accepted program may still end in a run-time
            // error.
            VM_RunDebugBuffer(buffer, strings, self_, other_, &result, &error);
            FreeValue(&result);
        }
    }
    // Without this the test would also pass if every mutation were refused and nothing ran.
    EXPECT_GT(accepted, 0);
    // Runs that ended in an error must also have cleared the current run.
    EXPECT_EQ(g_vmCurrentRun, nullptr);
}

}  // namespace
