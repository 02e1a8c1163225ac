// Custom vertex formats through the vertex_format_* built-ins: layouts, ids, lookup, input
// elements and the builder's error texts.
#include "Files/Buffer/VertexFormatFunctions.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Graphics_API/WinMetro/VertexFormat.h"
#include "Support/BuiltinCall.h"
#include "Support/FreshProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vertex_format_test
{

using namespace runner;
using namespace runner::test;

namespace
{

class VertexFormats : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        InitVertexFormatFunctions();
        g_errorSuppressed = false;
        g_errorPending = false;
        // A format left under construction by an earlier test is finished out of the way.
        if (VertexFormat_Building() != nullptr)
        {
            VertexFormat_End();
        }
    }
    void TearDown() override
    {
        if (VertexFormat_Building() != nullptr)
        {
            VertexFormat_End();
        }
        FreeBuiltinFunctions();
    }

    // Calls the built-in by name; the result, and the message it raised in error.
    RValue Call(const char* name, std::vector<RValue> args = {})
    {
        return CallBuiltin(name, std::move(args), &error);
    }

    int32_t End()
    {
        const RValue id = Call("vertex_format_end");
        EXPECT_EQ(error, "");
        return static_cast<int32_t>(id.real);
    }

    std::string error;
};

}  // namespace

// The count starts with the process: the ids are checked in a process of their own.
TEST_F(VertexFormats, IdsCountFromTheCustomBitAndAreNeverReused)
{
    EXPECT_IN_FRESH_PROCESS({
        EXPECT_EQ(Call("vertex_format_begin").real, -1.0);
        Call("vertex_format_add_position");
        const int32_t first = End();
        EXPECT_EQ(first, 16777216);
        Call("vertex_format_begin");
        Call("vertex_format_add_colour");
        const int32_t second = End();
        EXPECT_EQ(second, 16777217);
        Call("vertex_format_delete", {Real(second)});
        EXPECT_EQ(VertexFormat_Find(second), nullptr);
        Call("vertex_format_begin");
        EXPECT_EQ(End(), 16777218);
        // Game end frees the formats but keeps counting.
        VertexFormat_FreeAll();
        EXPECT_EQ(VertexFormat_Find(first), nullptr);
        Call("vertex_format_begin");
        EXPECT_EQ(End(), 16777219);
    });
}

TEST_F(VertexFormats, ElementsLieEndToEnd)
{
    Call("vertex_format_begin");
    Call("vertex_format_add_position");
    Call("vertex_format_add_colour");
    Call("vertex_format_add_textcoord");
    const int32_t id = End();
    const VertexFormat* f = VertexFormat_Find(id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->id, id);
    EXPECT_EQ(f->stride, 20);
    ASSERT_EQ(f->elements.size(), 3u);
    EXPECT_EQ(f->elements[0].offset, 0);
    EXPECT_EQ(f->elements[1].offset, 8);
    EXPECT_EQ(f->elements[2].offset, 12);
    EXPECT_EQ(f->bits, 7u);
    EXPECT_EQ(f->usageMask, 22u);
    EXPECT_EQ(VertexFormat_Building(), nullptr);
}

TEST_F(VertexFormats, InputElementsCountSemanticIndexesPerUsage)
{
    Call("vertex_format_begin");
    Call("vertex_format_add_position_3d");
    Call("vertex_format_add_texcoord");
    Call("vertex_format_add_normal");
    Call("vertex_format_add_textcoord");
    Call("vertex_format_add_custom", {Real(4), Real(5)});  // blend weight: a texture coordinate
    Call("vertex_format_add_custom", {Real(6), Real(2)});
    ASSERT_EQ(error, "");
    const VertexFormat* f = VertexFormat_Find(End());
    ASSERT_NE(f, nullptr);
    struct Want
    {
        int32_t semantic, index, offset;
        host::VertexFormat format;
    };
    const Want want[] = {
        {kUsagePosition, 0, 0, host::VertexFormat::Float3},
        {kUsageTexCoord, 0, 12, host::VertexFormat::Float2},
        {kUsageNormal, 0, 20, host::VertexFormat::Float3},
        {kUsageTexCoord, 1, 32, host::VertexFormat::Float2},
        {kUsageTexCoord, 2, 40, host::VertexFormat::Float4},
        {kUsageColour, 0, 56, host::VertexFormat::UInt8x4},
    };
    ASSERT_EQ(f->inputElements.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(f->inputElements[i].semantic, want[i].semantic);
        EXPECT_EQ(f->inputElements[i].semanticIndex, want[i].index);
        EXPECT_EQ(f->inputElements[i].offset, want[i].offset);
        EXPECT_EQ(f->inputElements[i].format, want[i].format);
    }
    EXPECT_EQ(f->elements[4].usage, kUsageTexCoord);
    EXPECT_EQ(f->stride, 60);
    EXPECT_STREQ(VertexSemanticName(f->inputElements[3].semantic), "TEXCOORD");
}

TEST_F(VertexFormats, BuilderErrorsChangeNothing)
{
    Call("vertex_format_end");
    EXPECT_EQ(error, "vertex_format_end(): Can't end format, you haven't started one yet.");

    struct Adder
    {
        const char* name;
        const char* reported;  // the name in the messages (aliases share their function)
    };
    const Adder adders[] = {
        {"vertex_format_add_position", "vertex_format_add_position"},
        {"vertex_format_add_position_3d", "vertex_format_add_position_3d"},
        {"vertex_format_add_colour", "vertex_format_add_colour"},
        {"vertex_format_add_color", "vertex_format_add_colour"},
        {"vertex_format_add_normal", "vertex_format_add_normal"},
        {"vertex_format_add_textcoord", "vertex_format_add_textcoord"},
        {"vertex_format_add_texcoord", "vertex_format_add_textcoord"},
    };
    for (const Adder& a : adders)
    {
        SCOPED_TRACE(a.name);
        Call(a.name);
        EXPECT_EQ(error, std::string(a.reported) + "(): haven't started a new format.");
    }
    // The custom adder refuses too instead of touching a missing format.
    Call("vertex_format_add_custom", {Real(1), Real(1)});
    EXPECT_EQ(error, "vertex_format_add_custom(): haven't started a new format.");

    Call("vertex_format_begin");
    Call("vertex_format_add_colour");
    Call("vertex_format_begin");
    EXPECT_EQ(error,
              "vertex_format_begin(): Can't start a new format, still creating another one.");
    Call("vertex_format_begin", {Real(1)});
    EXPECT_EQ(error, "vertex_format_begin(): Illegal argument count");

    struct Custom
    {
        double type, usage;
        const char* error;
    };
    const Custom customs[] = {
        {7, 1, "vertex_format_add_custom(): illegal types"},
        {0, 1, "vertex_format_add_custom(): illegal types"},
        {1, 15, "vertex_format_add_custom(): illegal usage"},
        {1, 0, "vertex_format_add_custom(): illegal usage"},
    };
    for (const Custom& c : customs)
    {
        SCOPED_TRACE(c.error);
        Call("vertex_format_add_custom", {Real(c.type), Real(c.usage)});
        EXPECT_EQ(error, c.error);
    }
    // The first format is still under construction, with only its colour.
    const VertexFormat* f = VertexFormat_Find(End());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->elements.size(), 1u);
    EXPECT_EQ(f->stride, 4);
}

TEST_F(VertexFormats, TheThirtyThirdElementIsRefused)
{
    Call("vertex_format_begin");
    for (int i = 0; i < 32; ++i)
    {
        Call("vertex_format_add_position");
        ASSERT_EQ(error, "") << i;
    }
    Call("vertex_format_add_position");
    EXPECT_EQ(error, "vertex_format_add_position(): Too many elements");
    Call("vertex_format_add_custom", {Real(1), Real(1)});
    EXPECT_EQ(error, "vertex_format_add_custom(): Too many elements");
    const VertexFormat* f = VertexFormat_Find(End());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->elements.size(), 32u);
    EXPECT_EQ(f->bits, 0xFFFFFFFFu);
    EXPECT_EQ(f->elements[31].bit, 0x80000000u);
    EXPECT_EQ(f->stride, 256);
}

TEST_F(VertexFormats, DeletingUnknownOrBuiltinIdsIsSilent)
{
    Call("vertex_format_begin");
    Call("vertex_format_add_position");
    const int32_t id = End();
    // A format in the same bucket (ids 128 apart) must survive the other's deletion.
    std::vector<int32_t> ids{id};
    for (int i = 0; i < 128; ++i)
    {
        Call("vertex_format_begin");
        Call("vertex_format_add_colour");
        ids.push_back(End());
    }
    ASSERT_EQ(ids.back() - id, 128);
    Call("vertex_format_delete", {Real(16)});
    EXPECT_EQ(error, "");
    Call("vertex_format_delete", {Real(id)});
    Call("vertex_format_delete", {Real(id)});
    EXPECT_EQ(error, "");
    EXPECT_EQ(VertexFormat_Find(id), nullptr);
    const VertexFormat* neighbour = VertexFormat_Find(ids.back());
    ASSERT_NE(neighbour, nullptr);
    EXPECT_EQ(neighbour->stride, 4);
    EXPECT_EQ(VertexFormat_Find(16), nullptr);
}

TEST_F(VertexFormats, RegisterInOrderWithTheirCounts)
{
    const std::pair<const char*, int> rows[] = {
        {"vertex_format_begin", 0},
        {"vertex_format_delete", 1},
        {"vertex_format_end", 0},
        {"vertex_format_add_position", 0},
        {"vertex_format_add_position_3d", 0},
        {"vertex_format_add_colour", 0},
        {"vertex_format_add_color", 0},
        {"vertex_format_add_normal", 0},
        {"vertex_format_add_textcoord", 0},
        {"vertex_format_add_texcoord", 0},
        {"vertex_format_add_custom", 2},
    };
    ASSERT_EQ(GetBuiltinFunctionCount(), 11);
    for (int i = 0; i < 11; ++i)
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(i, &record, &function, &argc);
        EXPECT_STREQ(GetBuiltinName(record), rows[i].first);
        EXPECT_EQ(argc, rows[i].second) << rows[i].first;
    }
}

}  // namespace vertex_format_test
