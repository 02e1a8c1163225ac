// The registration pass's order as far as ids depend on it: the script runtime's own built-ins
// are registered last by the platform group, after every platform name and before the Windows 8
// and UWP names and the room-layer group.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Function/BuiltinGroups.h"
#include "LoaderTestSupport.h"
#include "Support/ScriptRuntimeBuiltins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace builtin_order_test
{

using namespace runner;
using runner::test::kScriptRuntimeBuiltinNames;

namespace
{

std::string NameAt(int index)
{
    BuiltinFunctionRecord* record = nullptr;
    BuiltinFunction function = nullptr;
    int argc = 0;
    GetBuiltinRecord(index, &record, &function, &argc);
    return record != nullptr ? GetBuiltinName(record) : "";
}

// The last record registered under name; -1 when none.
int LastIndexOf(const std::string& name)
{
    int last = -1;
    for (int i = 0; i < GetBuiltinFunctionCount(); ++i)
    {
        if (NameAt(i) == name)
        {
            last = i;
        }
    }
    return last;
}

class BuiltinOrder : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        RegisterBuiltinGroups(log_);
    }
    void TearDown() override { FreeBuiltinFunctions(); }

    loadertest::RecordingLog log_;
};

}  // namespace

TEST_F(BuiltinOrder, TheScriptRuntimeBuiltinsCloseThePlatformGroup)
{
    // The platform group ends with the second record of psn_account_id_for_pad; the runtime's
    // names follow it at once, each registered once, in their order.
    const int first = FindBuiltinIndex(kScriptRuntimeBuiltinNames[0]);
    ASSERT_GE(first, 0);
    EXPECT_EQ(first, LastIndexOf("psn_account_id_for_pad") + 1);
    EXPECT_LT(FindBuiltinIndex("psn_account_id_for_pad"), LastIndexOf("psn_account_id_for_pad"));
    for (size_t i = 0; i < std::size(kScriptRuntimeBuiltinNames); ++i)
    {
        SCOPED_TRACE(kScriptRuntimeBuiltinNames[i]);
        EXPECT_EQ(NameAt(first + int(i)), kScriptRuntimeBuiltinNames[i]);
        EXPECT_EQ(FindBuiltinIndex(kScriptRuntimeBuiltinNames[i]), first + int(i));
        EXPECT_EQ(LastIndexOf(kScriptRuntimeBuiltinNames[i]), first + int(i));
    }
    const int last = first + int(std::size(kScriptRuntimeBuiltinNames)) - 1;

    // Everything the groups before registered lies below them: the game, maths, shader and
    // platform built-ins; the Windows 8, UWP and room-layer names come after.
    for (const char* before : {"instance_create_depth", "abs", "buffer_create", "shader_set",
                               "zub_save_input_playback", "extension_stubfunc_string"})
    {
        SCOPED_TRACE(before);
        const int index = FindBuiltinIndex(before);
        ASSERT_GE(index, 0);
        EXPECT_LT(index, first);
    }
    for (const char* after :
         {"win8_livetile_tile_clear", "win8_share_text", "uwp_livetile_tile_clear", "layer_create"})
    {
        SCOPED_TRACE(after);
        EXPECT_GT(FindBuiltinIndex(after), last);
    }
}

}  // namespace builtin_order_test
