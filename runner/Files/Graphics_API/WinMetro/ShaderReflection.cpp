/*
 * Turns the header and tables in front of a shader blob's bytecode into owned strings, vectors and
 * a bytecode copy. ShaderReflection_Read takes the header first, because its counts and offsets
 * steer the rest; readTable then gives a table as rows of words, and nameAt resolves the first
 * word of a row. The first failure ends the read with its error, so a caller gets a complete
 * result or none.
 */
#include "Files/Graphics_API/WinMetro/ShaderReflection.h"

#include "Platform/ByteReader.h"

#include <array>

namespace runner
{

namespace
{

// The words of count entries of entrySize bytes at a blob offset; a zero offset with a zero
// count is an empty table.
Result<std::vector<std::array<uint32_t, 8>>> readTable(const ByteReader& blob, uint32_t offset,
                                                       uint32_t count, size_t entrySize,
                                                       const char* what)
{
    // Eight words is the widest entry, the 32-byte uniform; narrower entries fill the front of a
    // row and leave the rest zero.
    std::vector<std::array<uint32_t, 8>> rows;
    if (count == 0)
    {
        return rows;
    }
    if (offset == 0)
    {
        return Error{std::string("shader blob: ") + what + " table has entries but no offset", 0};
    }
    ByteReader in(blob.data());
    // The fit is tested before the resize and the loop, so a count larger than the data cannot
    // drive the allocation, and the unchecked reads below cannot run out.
    if (!in.seek(offset) || !in.fits(count, entrySize))
    {
        return Error{std::string("shader blob: ") + what + " table runs past the data", offset};
    }
    rows.resize(count);
    for (auto& row : rows)
    {
        for (size_t w = 0; w < entrySize / 4; ++w)
        {
            row[w] = *in.u32();
        }
    }
    return rows;
}

Result<std::string> nameAt(const ByteReader& blob, uint32_t offset, const char* what)
{
    // A zero offset means an entry without a name, which gives an empty text and no error.
    if (offset == 0)
    {
        return std::string();
    }
    auto text = blob.cstringAt(offset);
    if (!text)
    {
        return Error{std::string("shader blob: ") + what + " name lies outside the data", offset};
    }
    return std::string(*text);
}

}  // namespace

Result<ShaderReflection> ShaderReflection_Read(std::span<const std::byte> blob)
{
    ByteReader in(blob);
    // The 52 header bytes make 13 words, so h[i] sits at byte 4 * i: h[7] is the constant-buffer
    // table offset at +28.
    std::array<uint32_t, kShaderBlobHeaderSize / 4> h{};
    for (uint32_t& word : h)
    {
        auto value = in.u32();
        if (!value)
        {
            return Error{"shader blob: header runs past the data", 0};
        }
        word = *value;
    }
    ShaderReflection r;
    r.header = h[0];
    const uint32_t bufferCount = h[1], uniformCount = h[2], samplerCount = h[3];
    const uint32_t inputCount = h[5], bytecodeSize = h[6];

    auto buffers = readTable(in, h[7], bufferCount, kReflectionBufferEntrySize, "constant-buffer");
    if (!buffers)
    {
        return buffers.error();
    }
    for (const auto& row : *buffers)
    {
        auto name = nameAt(in, row[0], "constant-buffer");
        if (!name)
        {
            return name.error();
        }
        r.buffers.push_back(ReflectedBuffer{std::move(*name), row[1], row[2], row[3], row[4]});
    }

    auto uniforms = readTable(in, h[8], uniformCount, kReflectionUniformEntrySize, "uniform");
    if (!uniforms)
    {
        return uniforms.error();
    }
    for (const auto& row : *uniforms)
    {
        auto name = nameAt(in, row[0], "uniform");
        if (!name)
        {
            return name.error();
        }
        r.uniforms.push_back(ReflectedUniform{std::move(*name), row[1], row[2], row[3], row[4],
                                              row[5], row[6], row[7]});
    }

    auto samplers = readTable(in, h[9], samplerCount, kReflectionSamplerEntrySize, "sampler");
    if (!samplers)
    {
        return samplers.error();
    }
    for (const auto& row : *samplers)
    {
        auto name = nameAt(in, row[0], "sampler");
        if (!name)
        {
            return name.error();
        }
        r.samplers.push_back(ReflectedSampler{std::move(*name), row[1], row[2]});
    }

    auto inputs = readTable(in, h[11], inputCount, kReflectionInputEntrySize, "input-element");
    if (!inputs)
    {
        return inputs.error();
    }
    for (const auto& row : *inputs)
    {
        auto name = nameAt(in, row[0], "input-element");
        if (!name)
        {
            return name.error();
        }
        r.inputs.push_back(ReflectedInput{std::move(*name), row[1], row[2], row[3], row[4]});
    }

    // A size of zero leaves the bytecode empty and its offset unchecked. With a size, a zero
    // offset is an error, since it would point at the header itself.
    if (bytecodeSize != 0)
    {
        auto code = in.slice(h[12], bytecodeSize);
        if (h[12] == 0 || !code)
        {
            return Error{"shader blob: bytecode runs past the data", h[12]};
        }
        r.bytecode.assign(code->begin(), code->end());
    }
    return r;
}

void ShaderReflection_Free(ShaderReflection& reflection)
{
    reflection = ShaderReflection{};
}

}  // namespace runner
