// Script vertex buffers through the vertex_* built-ins: the checked writers with their errors and
// warnings, the release-mode writers, submits chunked through the vertex batch, and the copies
// between buffers and vertex buffers.
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/VertexBufferFunctions.h"
#include "Files/Buffer/VertexFormatFunctions.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/VertexBuffer.h"
#include "Files/Graphics_API/WinMetro/VertexFormat.h"
#include "Support/BuiltinCall.h"
#include "Support/DebugConsoleLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vertex_buffer_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Running total of vertices reported to CountVertices; a test sets it back to 0 before it
// measures.
int g_drawnVertices = 0;
// Batch observer that adds up the vertex counts of the draws and ignores type, format, texture and
// bytes.
void CountVertices(int, uint32_t, const CTexture*, std::span<const std::byte>, int count)
{
    g_drawnVertices += count;
}

// The search goes on one character after the start of each match, so overlapping matches count:
// "aa" is found twice in "aaa".
int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++n;
    }
    return n;
}

// Fixture for the vertex built-ins with plain numbers as arguments. `error` holds the error text
// of the latest call, and `log` the console output since it was last created, so errors and
// warnings can be told apart.
class VertexBuffers : public testing::Test
{
protected:
    // Three sets of built-ins are registered because the tests also make formats and copy to and
    // from plain buffers. The earlier set is freed first, or the new entries would go with it.
    void SetUp() override
    {
        FreeBuiltinFunctions();
        InitVertexFormatFunctions();
        InitVertexBufferFunctions();
        InitBufferFunctions();
        g_errorSuppressed = false;
        g_errorPending = false;
        log = std::make_unique<runtest::DebugConsoleLog>();
    }
    // The observer is removed before the flush, so vertices still waiting in the batch are not
    // counted for a finished test. The batch is emptied before the vertex buffers are freed.
    void TearDown() override
    {
        log.reset();
        VertexBatch_SetObserver(nullptr);
        VertexBatch_Flush();
        VertexBuffer_FreeAll();
        FreeBuiltinFunctions();
    }

    // Turns each number into a real argument. Callers read `.real` straight from the result, which
    // fits the ids, counts and sizes asked for here.
    RValue Call(const char* name, std::vector<double> numbers = {})
    {
        std::vector<RValue> args;
        for (double n : numbers)
        {
            args.push_back(Real(n));
        }
        return CallBuiltin(name, std::move(args), &error);
    }

    // A custom format of the named adders, in order.
    int32_t Format(std::vector<const char*> adders)
    {
        // The elements get their offsets in the order the adders run, so the order of the names is
        // part of the format.
        Call("vertex_format_begin");
        for (const char* adder : adders)
        {
            Call(adder);
        }
        return static_cast<int32_t>(Call("vertex_format_end").real);
    }

    // Two floats and a colour word: 8 + 4 = 12 bytes a vertex, the number behind the sizes and
    // offsets in the tests below.
    int32_t PositionColourFormat()
    {
        return Format({"vertex_format_add_position", "vertex_format_add_colour"});
    }

    // A closed buffer of count vertices of PositionColourFormat.
    int32_t FilledBuffer(int count, int32_t format)
    {
        const int32_t vb = static_cast<int32_t>(Call("vertex_create_buffer").real);
        Call("vertex_begin", {double(vb), double(format)});
        for (int i = 0; i < count; ++i)
        {
            // Vertex i gets the position (i, i + 1), so no two vertices are equal and a copy from
            // a wrong offset shows in a byte comparison.
            Call("vertex_position", {double(vb), double(i), double(i + 1)});
            Call("vertex_colour", {double(vb), 0xFF, 1});
        }
        Call("vertex_end", {double(vb)});
        // Checks only the error of vertex_end, the latest call, which would refuse a half-written
        // vertex.
        EXPECT_EQ(error, "");
        return vb;
    }

    std::string error;
    std::unique_ptr<runtest::DebugConsoleLog> log;
};

}  // namespace

// The format has position at 0, colour at 8 and texture coordinates at 12, and the test writes the
// last of them first. Each earlier element still missing at that moment gives one warning, hence
// two.
TEST_F(VertexBuffers, OutOfOrderWritesWarnOncePerEarlierElementAndStillComplete)
{
    const int32_t format = Format(
        {"vertex_format_add_position", "vertex_format_add_colour", "vertex_format_add_textcoord"});
    const double vb = Call("vertex_create_buffer").real;
    Call("vertex_begin", {vb, double(format)});
    Call("vertex_texcoord", {vb, 0.25, 0.75});
    EXPECT_EQ(Occurrences(log->Text(),
                          "warning - vertex_texcoord - vertex buffer is being filled out "
                          "of order, should be filled in same order as format "
                          "declaration\n"),
              2);
    // Nothing comes before position, so this write adds no warning. The vertex count stays at 0
    // until the third element is in.
    Call("vertex_position", {vb, 3, 4});
    EXPECT_EQ(Call("vertex_get_number", {vb}).real, 0.0);
    // Position is already written, so colour is in order now. It completes the vertex and brings
    // the count to 1.
    Call("vertex_colour", {vb, 0x123456, 0.5});
    EXPECT_EQ(error, "");
    EXPECT_EQ(Occurrences(log->Text(), "warning"), 2);
    EXPECT_EQ(Call("vertex_get_number", {vb}).real, 1.0);

    // Each value sits at its format offset (0, 8, 12), whatever the call order.
    const VertexBuffer* buffer = VertexBuffer_Get(static_cast<int32_t>(vb));
    ASSERT_NE(buffer, nullptr);
    // The write position moves by the whole stride, 8 + 4 + 8 bytes.
    EXPECT_EQ(buffer->writePosition, 20u);
    float xy[2]{}, uv[2]{};
    uint32_t colour = 0;
    std::memcpy(xy, buffer->data.data(), 8);
    std::memcpy(&colour, buffer->data.data() + 8, 4);
    std::memcpy(uv, buffer->data.data() + 12, 8);
    EXPECT_EQ(xy[0], 3.0f);
    EXPECT_EQ(xy[1], 4.0f);
    EXPECT_EQ(colour, 0x7F123456u);  // alpha 0.5 x 255 truncated
    EXPECT_EQ(uv[0], 0.25f);
    EXPECT_EQ(uv[1], 0.75f);
}

TEST_F(VertexBuffers, WriterErrorsNameTheFault)
{
    const int32_t format = Format({"vertex_format_add_position", "vertex_format_add_colour"});
    // Same elements as `format` but an id of its own: deleting it makes that id illegal for
    // vertex_begin below, while `format` keeps working.
    const int32_t floats = Format({"vertex_format_add_position", "vertex_format_add_colour"});
    Call("vertex_format_delete", {double(floats)});
    // vb is opened and left inside a vertex, closed never gets through vertex_begin, and lost is
    // kept for the deleted format at the end.
    const double vb = Call("vertex_create_buffer").real;
    const double closed = Call("vertex_create_buffer").real;
    const double lost = Call("vertex_create_buffer").real;
    Call("vertex_begin", {vb, double(format)});
    // The rows share vb and depend on their order. The first one writes a position, which the
    // second then finds already written. Colour is still missing after that, so vertex_end refuses
    // the unfinished vertex, and vertex_freeze refuses because the builder is still open.
    const struct
    {
        const char* name;
        std::vector<double> args;
        std::string error;
    } cases[] = {
        {"vertex_position", {vb, 1, 2}, ""},
        {"vertex_position",
         {vb, 1, 2},
         "VERTEX BUILDER: element already written, must write the whole vertex first\n\n"},
        {"vertex_normal",
         {vb, 0, 0, 1},
         "VERTEX BUILDER: Vertex format does not contain selected type.\n\n"},
        {"vertex_float1",
         {vb, 1},
         "VERTEX BUILDER: Vertex format does not contain selected type.\n\n"},
        {"vertex_position", {vb, 1}, "VERTEX BUILDER: Illegal argument count"},
        {"vertex_position", {99, 1, 2}, "VERTEX BUILDER: Illegal vertex buffer specified."},
        {"vertex_position",
         {closed, 1, 2},
         "VERTEX BUILDER: Must use vertex_begin() before writing to buffer"},
        {"vertex_end", {vb}, "Must finish writing vertex before end."},
        {"vertex_freeze", {vb}, "vertex_freeze: must end the vertex builder first"},
        {"vertex_begin", {closed, 16}, "Illegal vertex format specified"},
        {"vertex_begin", {closed, double(floats)}, "Illegal vertex format specified"},
        {"vertex_begin", {-1, double(format)}, "Illegal vertex buffer specified"},
        {"vertex_end", {-1}, "Illegal vertex buffer specified."},
        {"vertex_submit",
         {closed, 4, -1},
         "vertex_submit: Must finish with vertex_end() before submitting."},
        {"vertex_submit", {77, 4, -1}, "vertex_submit: Illegal vertex buffer specified."},
        {"vertex_submit", {closed, 4}, "vertex_submit: Illegal argument count"},
        {"vertex_delete_buffer", {77}, "vertex_delete_buffer: Invalid vertex buffer specified"},
        {"vertex_get_number", {77}, "vertex_get_number: specified vertex buffer doesn't exists"},
        {"vertex_get_buffer_size", {77}, "Vertex Buffer index is out of range"},
        {"vertex_create_buffer", {1}, "vertex_create_buffer: Illegal argument count"},
        {"vertex_freeze", {77}, "vertex_freeze: Illegal vertex buffer specified."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.error);
        Call(c.name, c.args);
        EXPECT_EQ(error, c.error);
    }
    // A builder whose format was deleted under it refuses instead of reading a gone format.
    const int32_t doomed = Format({"vertex_format_add_position"});
    // The format exists when the builder is opened and is deleted afterwards, so the check has to
    // come from the writer and not from vertex_begin.
    Call("vertex_begin", {lost, double(doomed)});
    Call("vertex_format_delete", {double(doomed)});
    Call("vertex_position", {lost, 1, 2});
    EXPECT_EQ(error, "VERTEX BUILDER: vertex format invalid\n\n");
}

TEST_F(VertexBuffers, ColourAlphaAndTheFreeFormWritersFillInElementOrder)
{
    // One colour is a whole vertex of 4 bytes here, so word i of the data is the result of alpha
    // i.
    const int32_t format = Format({"vertex_format_add_colour"});
    const double vb = Call("vertex_create_buffer").real;
    // Alpha is limited to 0 to 1, scaled by 255 and truncated: 1.5 gives 0xFF, -0.2 gives 0, and
    // 0.999 gives 254.745, stored as 0xFE.
    const struct
    {
        double alpha;
        uint32_t word;
    } alphas[] = {{1.0, 0xFF000000u}, {1.5, 0xFF000000u}, {-0.2, 0u}, {0.999, 0xFE000000u}};
    Call("vertex_begin", {vb, double(format)});
    for (const auto& a : alphas)
    {
        // The colour has bit 24 set on purpose. If it were not masked off, it would land in the
        // alpha byte.
        Call("vertex_colour", {vb, 0x1000000 + 0x0000FF, a.alpha});
    }
    Call("vertex_argb", {vb, double(0x80402010u)});
    const VertexBuffer* buffer = VertexBuffer_Get(static_cast<int32_t>(vb));
    for (size_t i = 0; i < std::size(alphas); ++i)
    {
        SCOPED_TRACE(alphas[i].alpha);
        uint32_t word = 0;
        std::memcpy(&word, buffer->data.data() + 4 * i, 4);
        EXPECT_EQ(word, alphas[i].word | 0xFFu);  // the colour's bits above 24 are dropped
    }
    uint32_t argb = 0;
    // The fifth vertex, at 4 x 4 bytes. vertex_argb stores its word unchanged, alpha included.
    std::memcpy(&argb, buffer->data.data() + 16, 4);
    EXPECT_EQ(argb, 0x80402010u);

    // Two float2 elements of different usages take two vertex_float2 calls in element order,
    // and ubyte4 keeps each value's low byte.
    Call("vertex_format_begin");
    // The first number is the element type, 2 for float2 and 6 for ubyte4; the second is the
    // usage.
    Call("vertex_format_add_custom", {2, 4});
    Call("vertex_format_add_custom", {2, 9});
    Call("vertex_format_add_custom", {6, 7});
    const int32_t free = static_cast<int32_t>(Call("vertex_format_end").real);
    // Beginning again on the same buffer starts over: the five colours are gone from the count,
    // and the new vertex is written from byte 0.
    Call("vertex_begin", {vb, double(free)});
    // Both float2 elements match this call, so it takes the first one not yet written, at offset
    // 0; the next call gets the one at offset 8.
    Call("vertex_float2", {vb, 1, 2});
    Call("vertex_float2", {vb, 3, 4});
    Call("vertex_ubyte4", {vb, 0x101, 2, 255, 256 + 7});
    EXPECT_EQ(error, "");
    EXPECT_EQ(log->Text(), "");
    EXPECT_EQ(Call("vertex_get_number", {vb}).real, 1.0);
    float f[4]{};
    std::memcpy(f, buffer->data.data(), 16);
    EXPECT_EQ(std::vector<float>(f, f + 4), (std::vector<float>{1, 2, 3, 4}));
    // The ubyte4 element follows the two float2 elements, 2 x 8 bytes in.
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer->data.data() + 16);
    EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{1, 2, 255, 7}));
}

TEST_F(VertexBuffers, CapacityStartsAt256AndGrowsByHalfPlusOneVertex)
{
    // The size asked for is below the minimum, so 256 is used. A buffer made without a size gets
    // 32768.
    const double small = Call("vertex_create_buffer_ext", {10}).real;
    EXPECT_EQ(Call("vertex_get_buffer_size", {small}).real, 256.0);
    EXPECT_EQ(Call("vertex_get_buffer_size", {Call("vertex_create_buffer").real}).real, 32768.0);
    // A size that cannot be had fails in order.
    EXPECT_EQ(Call("vertex_create_buffer_ext", {-1}).real, -1.0);
    EXPECT_EQ(error, "vertex_create_buffer_ext: could not create vertex buffer");

    // 21 vertices of 12 bytes fill 252 of 256; the 22nd grows it to 256 + 128 + 12.
    const int32_t format = PositionColourFormat();
    Call("vertex_begin", {small, double(format)});
    for (int i = 0; i < 22; ++i)
    {
        Call("vertex_position", {small, 0, 0});
        Call("vertex_colour", {small, 0, 1});
        // After vertex i the buffer holds (i + 1) x 12 bytes. For i = 20 that is 252 and still
        // fits; i = 21 needs 264 and causes the single growth, to 396.
        EXPECT_EQ(Call("vertex_get_buffer_size", {small}).real, i < 21 ? 256.0 : 396.0) << i;
    }
    Call("vertex_end", {small});
    EXPECT_EQ(Call("vertex_get_number", {small}).real, 22.0);

    // A second vertex_end leaves the data without a format.
    Call("vertex_end", {small});
    Call("vertex_submit", {small, 4, -1});
    EXPECT_EQ(error, "vertex_submit: Must finish with vertex_end() before submitting.");
}

// The release writers do not look at the format's order or at what is already written. They still
// check that the buffer exists and that a builder is open.
TEST_F(VertexBuffers, ReleaseModeWritersAppendInCallOrderButKeepTheBufferChecks)
{
    const int32_t format = PositionColourFormat();
    const double vb = Call("vertex_create_buffer").real;
    const double closed = Call("vertex_create_buffer").real;
    // Exchanges the writers behind the same built-in names, so the calls below reach the release
    // versions until the checked ones are selected again.
    VertexBuffer_SelectWriters(false);
    Call("vertex_begin", {vb, double(format)});
    Call("vertex_colour", {vb, 0x0000FF, 1});  // colour first: stored first
    Call("vertex_position", {vb, 5, 6});
    Call("vertex_colour", {vb, 0x00FF00, 1});
    EXPECT_EQ(error, "");
    EXPECT_EQ(log->Text(), "");
    const VertexBuffer* buffer = VertexBuffer_Get(static_cast<int32_t>(vb));
    // Two writes make up one vertex, 4 + 8 = 12 bytes, though their order is not that of the
    // format. The third adds 4 bytes, which gives a write position of 16 with one element of the
    // next vertex done.
    EXPECT_EQ(buffer->vertexCount, 1);
    EXPECT_EQ(buffer->writePosition, 16u);
    EXPECT_EQ(buffer->elementIndex, 1u);
    uint32_t first = 0;
    float x = 0;
    std::memcpy(&first, buffer->data.data(), 4);
    // x is found at offset 4, right behind the colour; the checked writers would have put it at 0.
    std::memcpy(&x, buffer->data.data() + 4, 4);
    EXPECT_EQ(first, 0xFF0000FFu);
    EXPECT_EQ(x, 5.0f);
    // No write goes through a missing buffer or a closed builder.
    Call("vertex_position", {1000, 1, 2});
    EXPECT_EQ(error, "VERTEX BUILDER: Illegal vertex buffer specified.");
    Call("vertex_position", {closed, 1, 2});
    EXPECT_EQ(error, "VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
    // The switch falls inside the second vertex. The colour that the release writer stored for it
    // does not count as written, so one more vertex_colour is accepted and only the one after it
    // is refused.
    VertexBuffer_SelectWriters(true);
    Call("vertex_colour", {vb, 0, 1});
    EXPECT_EQ(error, "");
    Call("vertex_colour", {vb, 0, 1});
    EXPECT_EQ(error,
              "VERTEX BUILDER: element already written, must write the whole vertex first\n\n");
}

// A chunk must hold whole primitives, so its size is the smaller of the two limits rounded down:
// for triangles 16384 becomes 16383 and 9830 becomes 9828. Points keep the full 16384.
TEST_F(VertexBuffers, LargeSubmitsGoThroughTheBatchInChunksOfWholePrimitives)
{
    const int32_t small = PositionColourFormat();  // 12 bytes: the vertex limit decides
    // 60 bytes: 9830 vertices fill the ring, so the byte limit decides (9828 for lists).
    const int32_t wide = Format({"vertex_format_add_position", "vertex_format_add_colour",
                                 "vertex_format_add_normal", "vertex_format_add_normal",
                                 "vertex_format_add_normal", "vertex_format_add_normal"});
    // A strip or fan over the limit is dropped whole: no request, no vertices and one console
    // line, but no script error. The wide rows use 8 + 4 + 4 x 12 = 60 bytes a vertex.
    const struct
    {
        int32_t format;
        int type;
        int count;
        int requests;
        int drawn;
        bool logged;
    } cases[] = {
        {small, 4, 20000, 2, 20000, false},  // 16383 + 3617
        {small, 4, 16383, 1, 16383, false},  // under both limits: one request
        {small, 1, 16384, 1, 16384, false},  // one full chunk of points
        {small, 2, 16385, 2, 16385, false},  // 16384 + 1 line vertex
        {wide, 4, 20000, 3, 20000, false},   // 9828 + 9828 + 2344
        {small, 5, 20000, 0, 0, true},       // strips cannot be split
        {small, 6, 16384, 0, 0, true},
    };
    VertexBatch_SetObserver(&CountVertices);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.count << " " << c.format);
        // The buffer is filled through its fields instead of thousands of writer calls. Data,
        // capacity, format, count and write position must agree, as they would after vertex_end.
        const int32_t id = VertexBuffer_Create(1);
        VertexBuffer* buffer = VertexBuffer_Get(id);
        const VertexFormat* format = VertexFormat_Find(c.format);
        ASSERT_NE(format, nullptr);
        buffer->data.resize(static_cast<size_t>(format->stride) * c.count);
        buffer->capacity = static_cast<uint32_t>(buffer->data.size());
        buffer->dataFormatId = c.format;
        buffer->vertexCount = c.count;
        buffer->writePosition = buffer->capacity;
        // Empties the batch before measuring, so that vertices from the previous case are neither
        // counted nor joined to this submit.
        VertexBatch_Flush();
        // The old log is destroyed first. Assigning alone would build the new one while the old
        // one still exists.
        log.reset();
        log = std::make_unique<runtest::DebugConsoleLog>();
        g_drawnVertices = 0;
        // The allocation count runs on over the cases, so only the difference across the submit is
        // compared.
        const int before = VertexBatch_GetStats().allocations;
        Call("vertex_submit", {double(id), double(c.type), -1});
        // Pushes the last chunk out to the observer; without it g_drawnVertices could be read too
        // early.
        VertexBatch_Flush();
        EXPECT_EQ(error, "");
        EXPECT_EQ(VertexBatch_GetStats().allocations - before, c.requests);
        EXPECT_EQ(g_drawnVertices, c.drawn);
        // The text must be there exactly when the row says so, which also catches the message on a
        // submit that was drawn.
        EXPECT_EQ(log->Text() == "vertex_submit()::size exceeds maximum allowable size\n",
                  c.logged);
        VertexBuffer_Delete(id);
    }
}

TEST_F(VertexBuffers, SubmitChecksTypeAndTheFixedFunctionFormat)
{
    const int32_t format = PositionColourFormat();
    // Three vertices, enough for one triangle, so the accepted rows have a whole primitive to
    // draw.
    const double vb = FilledBuffer(3, format);
    // Position alone is a valid format to build with; it is vertex_submit that asks for a colour
    // as well.
    const int32_t noColour = Format({"vertex_format_add_position"});
    const double plain = Call("vertex_create_buffer").real;
    Call("vertex_begin", {plain, double(noColour)});
    Call("vertex_position", {plain, 1, 1});
    Call("vertex_end", {plain});
    const struct
    {
        double buffer;
        double type;
        std::string error;
    } cases[] = {
        {vb, 0, "vertex_submit: Primitive type error."},
        {vb, 7, "vertex_submit: Primitive type error."},
        {vb, 6, ""},  // fans are accepted for buffers that are not frozen
        {vb, 4, ""},
        {plain, 1,
         "vertex_submit: vertex format not supported by fixed function emulation (at a minimum "
         "you need position and colour)"},
    };
    // The empty error of the fan row also shows that a good submit clears the text left by the
    // refused one before it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        Call("vertex_submit", {c.buffer, c.type, -1});
        EXPECT_EQ(error, c.error);
    }
    Call("vertex_submit", {vb, 4, 123456789});
    EXPECT_EQ(error, "vertex_submit: argument is not a texture");
    // Without a device freezing fails and keeps the data.
    EXPECT_EQ(Call("vertex_freeze", {vb}).real, -1.0);
    // A failed freeze must leave the buffer usable, so both the flag and the vertex count are
    // checked.
    EXPECT_EQ(VertexBuffer_Get(static_cast<int32_t>(vb))->frozen, false);
    EXPECT_EQ(Call("vertex_get_number", {vb}).real, 3.0);
}

// Ten vertices of 12 bytes give 120 bytes, from which the sizes and offsets below follow.
TEST_F(VertexBuffers, BytesMoveBetweenBuffersAndVertexBuffers)
{
    const int32_t format = PositionColourFormat();
    const double vb = FilledBuffer(10, format);
    const VertexBuffer* source = VertexBuffer_Get(static_cast<int32_t>(vb));

    // The whole buffer, then vertices 2.. cut to the end.
    const double whole = Call("buffer_create_from_vertex_buffer", {vb, 1, 1}).real;
    ASSERT_GE(whole, 0) << error;
    const IBuffer* b = Buffer_Get(static_cast<int32_t>(whole));
    EXPECT_EQ(b->Size(), 120);
    EXPECT_EQ(b->UsedSize(), 120);
    EXPECT_EQ(std::memcmp(b->Data(), source->data.data(), 120), 0);
    // The last two numbers are the first vertex and the count. From vertex 2 only 8 are left, so
    // 100 is cut to 8: 96 bytes, starting at byte 24 of the source.
    const double tail = Call("buffer_create_from_vertex_buffer_ext", {vb, 0, 1, 2, 100}).real;
    ASSERT_GE(tail, 0) << error;
    const IBuffer* t = Buffer_Get(static_cast<int32_t>(tail));
    EXPECT_EQ(t->Size(), 96);
    EXPECT_EQ(std::memcmp(t->Data(), source->data.data() + 24, 96), 0);

    // A grow buffer of size 0 takes vertices 1..2 at offset 4.
    const double grow = Call("buffer_create", {0, 1, 1}).real;
    // Start vertex 1, count 2, destination offset 4. The buffer grows to just what is needed, 4 +
    // 2 x 12 = 28 bytes, and the data begins at source byte 12.
    Call("buffer_copy_from_vertex_buffer", {vb, 1, 2, grow, 4});
    EXPECT_EQ(error, "");
    const IBuffer* g = Buffer_Get(static_cast<int32_t>(grow));
    ASSERT_EQ(g->Size(), 28);
    EXPECT_EQ(std::memcmp(g->Data() + 4, source->data.data() + 12, 24), 0);

    // Back the other way: the used bytes, and a count of vertices from an offset.
    const double copy = Call("vertex_create_buffer_from_buffer", {whole, double(format)}).real;
    EXPECT_EQ(Call("vertex_get_number", {copy}).real, 10.0);
    // The 120 bytes end up in a buffer of the minimum size 256, while the version with an offset
    // and a count below makes one of exactly 3 x 12 = 36 bytes.
    EXPECT_EQ(Call("vertex_get_buffer_size", {copy}).real, 256.0);
    const double part =
        Call("vertex_create_buffer_from_buffer_ext", {whole, double(format), 36, 3}).real;
    EXPECT_EQ(Call("vertex_get_number", {part}).real, 3.0);
    EXPECT_EQ(Call("vertex_get_buffer_size", {part}).real, 36.0);
    // The offset is given in bytes: 36 is the start of vertex 3, so vertices 3 to 5 are expected.
    EXPECT_EQ(std::memcmp(VertexBuffer_Get(static_cast<int32_t>(part))->data.data(),
                          source->data.data() + 36, 36),
              0);

    // Exists but holds no vertices, which gives a different error from an unknown id.
    const double empty = Call("vertex_create_buffer").real;
    // With ten vertices, start vertex 10 is the first one out of range. A count of 0 is refused as
    // well, and so is a count of -1 in the other direction.
    const struct
    {
        const char* name;
        std::vector<double> args;
        std::string error;
    } cases[] = {
        {"buffer_create_from_vertex_buffer",
         {99, 1, 1},
         "buffer_create_from_vertex_buffer: Specified vertex buffer doesn't exist."},
        {"buffer_create_from_vertex_buffer",
         {empty, 1, 1},
         "buffer_create_from_vertex_buffer: Can't create buffer from empty vertex buffer."},
        {"buffer_create_from_vertex_buffer",
         {vb, 1, 0},
         "buffer_create_from_vertex_buffer: Illegal alignment size"},
        {"buffer_create_from_vertex_buffer_ext",
         {vb, 1, 1, 0, 0},
         "buffer_create_from_vertex_buffer_ext: Specified number of verts invalid."},
        {"buffer_create_from_vertex_buffer_ext",
         {vb, 1, 1, 10, 1},
         "buffer_create_from_vertex_buffer_ext: Specified start vertex out of range."},
        {"buffer_copy_from_vertex_buffer",
         {99, 0, 1, grow, 0},
         "buffer_copy_from_vertex_buffer: Illegal Vertex Buffer Index"},
        {"buffer_copy_from_vertex_buffer",
         {vb, -1, 1, grow, 0},
         "buffer_copy_from_vertex_buffer: Specified start vertex out of range."},
        {"buffer_copy_from_vertex_buffer",
         {vb, 0, 1, 99, 0},
         "buffer_copy_from_vertex_buffer: Illegal Destination Buffer Index"},
        {"vertex_create_buffer_from_buffer",
         {99, double(format)},
         "vertex_create_buffer_from_buffer: specified buffer doesn't exists"},
        {"vertex_create_buffer_from_buffer",
         {whole, 36},
         "vertex_create_buffer_from_buffer: specified vertex format doesn't exist"},
        {"vertex_create_buffer_from_buffer_ext",
         {whole, double(format), 0, -1},
         "vertex_create_buffer_from_buffer_ext: could not create vertex buffer"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        const RValue result = Call(c.name, c.args);
        EXPECT_EQ(error, c.error);
        // The functions that create something answer -1 on failure. The copy makes no buffer and
        // is judged by its error text alone.
        if (std::string(c.name) != "buffer_copy_from_vertex_buffer")
        {
            EXPECT_EQ(result.real, -1.0);
        }
    }
}

}  // namespace vertex_buffer_test
