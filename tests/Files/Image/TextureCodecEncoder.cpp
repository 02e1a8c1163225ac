/*
 * Turns RGBA pixels into a lossless byte stream and can wrap that stream in a bzip2 blob.
 * EncodeTextureCodec walks the pixels once with three pieces of state: the previous pixel, a
 * 64-slot table of earlier colours and a count of pending repeats. It takes the first op that
 * fits, trying run, index, small, medium and large difference, then colour. A decoder rebuilds the
 * same state from the ops, so both sides must update it at the same points.
 */
#include "TextureCodecEncoder.h"

#include <bzlib.h>

#include <array>
#include <cassert>
#include <stdexcept>

namespace testing_support
{

namespace
{

struct Pixel
{
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

// Different colours can share a slot, so the stored pixel must be compared before an index op is
// written.
int hashOf(Pixel p)
{
    return (p.r ^ p.g ^ p.b ^ p.a) & 63;
}

// The channel difference in -128..127 (arithmetic is modulo 256).
int delta(uint8_t to, uint8_t from)
{
    // Narrowing to int8_t takes the short way round: from 255 to 0 gives 1, not -255.
    return static_cast<int8_t>(static_cast<uint8_t>(to - from));
}

// Range of a signed field: 2 bits hold -2..1, 5 bits hold -16..15.
bool inRange(int v, int bits)
{
    return v >= -(1 << (bits - 1)) && v < (1 << (bits - 1));
}

void putRun(std::vector<std::byte>& out, int count)
{
    while (count > 0)
    {
        // A long run has 13 bits for n - 33, so one op covers at most 8191 + 33 = 8224 pixels. A
        // count of 9000 becomes 0x7F 0xFF, then 776 as 0x62 0xE7; a count of 0 writes nothing.
        const int n = std::min(count, 8224);
        if (n <= 32)
        {
            out.push_back(std::byte(0x40 | (n - 1)));
        }
        else
        {
            const int v = n - 33;
            out.push_back(std::byte(0x60 | (v >> 8)));
            out.push_back(std::byte(v & 0xFF));
        }
        count -= n;
    }
}

}  // namespace

void PutU16(std::vector<std::byte>& out, uint16_t v)
{
    out.push_back(std::byte(v & 0xFF));
    out.push_back(std::byte(v >> 8));
}

void PutU32(std::vector<std::byte>& out, uint32_t v)
{
    PutU16(out, static_cast<uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

void PutBytes(std::vector<std::byte>& out, std::initializer_list<int> bytes)
{
    for (int b : bytes)
    {
        out.push_back(std::byte(b));
    }
}

std::vector<std::byte> EncodeTextureCodec(int width, int height, std::span<const uint8_t> rgba)
{
    assert(rgba.size() == static_cast<size_t>(width) * height * 4);
    std::vector<std::byte> out;
    PutU32(out, 0x716F6966);
    PutU16(out, static_cast<uint16_t>(width));
    PutU16(out, static_cast<uint16_t>(height));
    PutU32(out, 0);

    Pixel p{0, 0, 0, 255};
    // Slots start as transparent black, so that colour hits slot 0 until something else is stored
    // there.
    std::array<Pixel, 64> index{};
    int run = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
    {
        const Pixel next{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
        if (next == p)
        {
            ++run;
            continue;
        }
        putRun(out, run);
        run = 0;
        if (index[hashOf(next)] == next)
        {
            out.push_back(std::byte(hashOf(next)));
            p = next;
            continue;
        }
        const int dr = delta(next.r, p.r), dg = delta(next.g, p.g), db = delta(next.b, p.b),
                  da = delta(next.a, p.a);
        if (da == 0 && inRange(dr, 2) && inRange(dg, 2) && inRange(db, 2))
        {
            // The masks keep the low two's complement bits: steps of 1, 0, -1 give 0x93.
            out.push_back(std::byte(0x80 | (dr & 3) << 4 | (dg & 3) << 2 | (db & 3)));
        }
        else if (da == 0 && inRange(dr, 5) && inRange(dg, 4) && inRange(db, 4))
        {
            out.push_back(std::byte(0xC0 | (dr & 31)));
            out.push_back(std::byte((dg & 15) << 4 | (db & 15)));
        }
        else if (inRange(dr, 5) && inRange(dg, 5) && inRange(db, 5) && inRange(da, 5))
        {
            const uint32_t bits =
                0xE00000u | (dr & 31) << 15 | (dg & 31) << 10 | (db & 31) << 5 | (da & 31);
            out.push_back(std::byte(bits >> 16));
            out.push_back(std::byte((bits >> 8) & 0xFF));
            out.push_back(std::byte(bits & 0xFF));
        }
        else
        {
            const uint8_t from[4] = {p.r, p.g, p.b, p.a};
            const uint8_t to[4] = {next.r, next.g, next.b, next.a};
            uint8_t flags = 0;
            for (int c = 0; c < 4; ++c)
            {
                if (from[c] != to[c])
                {
                    // Red is 8 and alpha is 1, so a change of green alone writes 0xF4 and one
                    // byte.
                    flags |= static_cast<uint8_t>(8 >> c);
                }
            }
            out.push_back(std::byte(0xF0 | flags));
            for (int c = 0; c < 4; ++c)
            {
                if (flags & (8 >> c))
                {
                    out.push_back(std::byte(to[c]));
                }
            }
        }
        p = next;
        index[hashOf(p)] = p;
    }
    // An image that ends in repeats still has them pending here.
    putRun(out, run);
    return out;
}

std::vector<std::byte> EncodePackedTextureCodec(int width, int height,
                                                std::span<const uint8_t> rgba)
{
    std::vector<std::byte> stream = EncodeTextureCodec(width, height, rgba);
    std::vector<std::byte> out;
    PutU32(out, 0x716F7A32);
    PutU16(out, static_cast<uint16_t>(width));
    PutU16(out, static_cast<uint16_t>(height));
    // One percent plus 600 bytes is bzip2's documented worst-case growth. The call replaces this
    // capacity with the real size, which the second resize trims to.
    unsigned int packedSize = static_cast<unsigned int>(stream.size() + stream.size() / 100 + 600);
    out.resize(8 + packedSize);
    const int status = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data() + 8),
                                                &packedSize, reinterpret_cast<char*>(stream.data()),
                                                static_cast<unsigned int>(stream.size()), 9, 0, 0);
    if (status != BZ_OK)
    {
        throw std::runtime_error("bzip2 compression failed");
    }
    out.resize(8 + packedSize);
    return out;
}

}  // namespace testing_support
