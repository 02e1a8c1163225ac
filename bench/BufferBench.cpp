// buffer_write and buffer_read of 4,096 u8, f32 and string values through the registered
// built-ins, against copying the same bytes value by value with memcpy. Before timing, each
// benchmark checks that the buffer holds exactly the bytes the reference writes. Compare the
// ratios within one run.
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace runner;

namespace
{

// Each benchmark builds one Fixture for its type code, holding the same values twice: as RValues
// for the built-ins and as byte pieces for memcpy. The constructor looks the three built-ins up
// once, so the timed loops call through plain function pointers. Check runs before the timing and
// leaves the buffer filled, which the read benchmark depends on, since ReadAll just rewinds and
// reads what is there.
constexpr int kValues = 4096;
const char kText[] = "a string value";  // 14 bytes and the terminator

BuiltinFunction Builtin(const char* name)
{
    // The table of built-ins is shared by the fixtures, so it is filled just once, when the first
    // lookup finds it empty.
    if (GetBuiltinFunctionCount() == 0)
    {
        InitBufferFunctions();
    }
    BuiltinFunctionRecord* record = nullptr;
    BuiltinFunction function = nullptr;
    int argc = 0;
    GetBuiltinRecord(FindBuiltinIndex(name), &record, &function, &argc);
    return function;
}

RValue Real(double d)
{
    RValue v{};
    v.real = d;
    v.kind = kKindReal;
    return v;
}

// The value written for element i of a type.
RValue ValueOf(int type, int i)
{
    // A string value holds a counted string, so the caller has to release it with FreeValue, as
    // the Fixture's destructor does.
    if (type == eBuffer_String)
    {
        RValue v{};
        MakeStringValue(&v, kText);
        return v;
    }
    // Bytes wrap at 256, so element 300 is 44. For f32 it is 75.0, and quarters of such small
    // numbers are exact in a float, so both sides can be compared byte by byte.
    return Real(type == eBuffer_U8 ? double(i & 0xFF) : i * 0.25);
}

// The bytes the reference copies for element i.
size_t BytesOf(int type, int i, uint8_t* out)
{
    if (type == eBuffer_U8)
    {
        out[0] = uint8_t(i & 0xFF);
        return 1;
    }
    if (type == eBuffer_F32)
    {
        const float f = float(i * 0.25);
        std::memcpy(out, &f, 4);
        return 4;
    }
    // Copies 15 bytes, the terminator included, since the two sides must agree on it too.
    std::memcpy(out, kText, sizeof kText);
    return sizeof kText;
}

struct Fixture
{
    explicit Fixture(int type) : type(type)
    {
        write = Builtin("buffer_write");
        read = Builtin("buffer_read");
        seek = Builtin("buffer_seek");
        // Room for the longest type: 4096 * 15 = 61,440 bytes, so a fixed buffer holds a whole
        // pass of any of the three types.
        id = Buffer_Create(kValues * int(sizeof kText), kBufferFixed, 1);
        for (int i = 0; i < kValues; ++i)
        {
            values.push_back(ValueOf(type, i));
            uint8_t bytes[32];
            const size_t n = BytesOf(type, i, bytes);
            pieces.emplace_back(bytes, bytes + n);
        }
        reference.resize(size_t(kValues) * sizeof kText);
    }
    ~Fixture()
    {
        for (RValue& v : values)
        {
            FreeValue(&v);
        }
        Buffer_Free(id);
    }

    void Rewind()
    {
        // Goes back to offset 0. Each pass moves the position on, and without this a second pass
        // of strings would start at the end of a full buffer.
        RValue args[3] = {Real(id), Real(0), Real(0)};
        RValue result{};
        seek(&result, nullptr, nullptr, 3, args);
    }
    void WriteAll()
    {
        Rewind();
        RValue args[3] = {Real(id), Real(type), RValue{}};
        for (const RValue& v : values)
        {
            args[2] = v;  // borrowed: built-in arguments are not counted
            RValue result{};
            write(&result, nullptr, nullptr, 3, args);
        }
    }
    double ReadAll()
    {
        Rewind();
        RValue args[2] = {Real(id), Real(type)};
        double sum = 0;
        for (int i = 0; i < kValues; ++i)
        {
            RValue result{};
            result.kind = kKindUndefined;
            read(&result, nullptr, nullptr, 2, args);
            // The sum is no check of the values; it gives the reads a result that the benchmark
            // can keep alive. A string counts 1, anything else adds the low byte of its stored
            // bits.
            sum += GetValueKind(&result) == kKindString ? 1.0 : double(result.i64 & 0xFF);
            // A string that was read belongs to this loop, so its release is part of the timed
            // cost.
            FreeValue(&result);
        }
        return sum;
    }
    size_t CopyAll()
    {
        size_t at = 0;
        for (const std::vector<uint8_t>& piece : pieces)
        {
            std::memcpy(reference.data() + at, piece.data(), piece.size());
            at += piece.size();
        }
        return at;
    }
    void Check()
    {
        WriteAll();
        const size_t n = CopyAll();
        const IBuffer* buffer = Buffer_Get(id);
        // The position after writing must equal the reference's length, for f32 4096 * 4 = 16,384,
        // before the bytes are compared over that length.
        if (size_t(buffer->Position()) != n ||
            std::memcmp(buffer->Data(), reference.data(), n) != 0)
        {
            std::fprintf(stderr, "bench: buffer_write and the reference wrote different bytes\n");
            std::abort();
        }
    }

    int type;
    int32_t id;
    BuiltinFunction write, read, seek;
    std::vector<RValue> values;
    std::vector<std::vector<uint8_t>> pieces;
    std::vector<uint8_t> reference;
};

void BM_BufferWrite(benchmark::State& state)
{
    Fixture f(int(state.range(0)));
    f.Check();
    for (auto _ : state)
    {
        f.WriteAll();
        benchmark::DoNotOptimize(Buffer_Get(f.id)->Data());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_BufferRead(benchmark::State& state)
{
    Fixture f(int(state.range(0)));
    f.Check();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(f.ReadAll());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_MemcpyReference(benchmark::State& state)
{
    Fixture f(int(state.range(0)));
    f.Check();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(f.CopyAll());
        // Makes the compiler treat the copied bytes as read, so that it cannot drop the memcpy
        // stores.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

}  // namespace

// Argument: the type code (1 u8, 8 f32, 11 string).
BENCHMARK(BM_BufferWrite)->Arg(eBuffer_U8)->Arg(eBuffer_F32)->Arg(eBuffer_String);
BENCHMARK(BM_BufferRead)->Arg(eBuffer_U8)->Arg(eBuffer_F32)->Arg(eBuffer_String);
BENCHMARK(BM_MemcpyReference)->Arg(eBuffer_U8)->Arg(eBuffer_F32)->Arg(eBuffer_String);

BENCHMARK_MAIN();
