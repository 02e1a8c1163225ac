/*
 * Serialises vector shapes, their frames and mask runs into one little-endian byte block whose
 * fields depend on the version, and builds a one-rectangle sample of such data. A single Out
 * passes through all the writing steps and just grows, so the order of the calls is the layout.
 * Counts and sizes go ahead of the data they describe, and a change to one side needs the same
 * change to the other.
 */
#include "wadgen/VectorShapes.h"

#include <cstring>

namespace wadgen
{

namespace
{

class Out
{
public:
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
        {
            bytes.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFF));
        }
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float f)
    {
        // Copies the bit pattern instead of converting the number: 1.0f is stored as 0x3F800000,
        // not as 1.
        uint32_t v = 0;
        std::memcpy(&v, &f, 4);
        u32(v);
    }
    void raw(const Bytes& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    void pad()
    {
        // Alignment counts from the start of the whole buffer, not of the last block: 13 bytes
        // grow to 16, and 16 stay 16.
        while (bytes.size() % 4 != 0)
        {
            bytes.push_back(std::byte{0});
        }
    }
    template <typename T>
    void words(const std::vector<T>& v)
    {
        for (T x : v)
        {
            // Without this branch a float would be converted to an integer, 1.5 becoming 1. No
            // element count is written here; the caller has to put it out beforehand.
            if constexpr (std::is_same_v<T, float>)
            {
                f32(x);
            }
            else
            {
                u32(x);
            }
        }
    }

    Bytes bytes;
};

void writeFill(Out& o, uint32_t version, const VectorFillData& f)
{
    // The kind decides which fields follow; a kind other than 1, 2 or 3 is written as this one
    // word.
    o.i32(f.kind);
    if (f.kind == 1)
    {
        o.u32(f.colour);
    }
    else if (f.kind == 2)
    {
        o.i32(f.gradientType);
        if (version >= 8)
        {
            o.i32(f.pageIndex);
        }
        for (float m : f.matrix)
        {
            o.f32(m);
        }
        // Counts stops, not words: each stop adds two words.
        o.u32(static_cast<uint32_t>(f.stops.size()));
        for (const auto& s : f.stops)
        {
            o.u32(s[0]);
            o.u32(s[1]);
        }
    }
    else if (f.kind == 3)
    {
        o.u32(f.fillType);
        o.i32(f.bitmapId);
        for (float m : f.matrix)
        {
            o.f32(m);
        }
    }
}

void writePath(Out& o, uint32_t version, const VectorPathData& p)
{
    o.u32(0);
    o.i32(p.fill);
    o.i32(p.line);
    // Counts are in groups, not elements: 8 floats are 4 vertices and 6 indices are 2 faces. The
    // lists must hold whole groups, because the division rounds down while words() writes every
    // element.
    o.u32(static_cast<uint32_t>(p.vertices.size() / 2));
    o.u32(static_cast<uint32_t>(p.edges.size() / 2));
    o.u32(static_cast<uint32_t>(p.faces.size() / 3));
    o.u32(static_cast<uint32_t>(p.lineVertices.size() / 2));
    o.u32(static_cast<uint32_t>(p.lineFaces.size() / 3));
    // These version tests must match the ones around the data below, or the counts and the arrays
    // no longer pair up.
    if (version >= 5)
    {
        o.u32(static_cast<uint32_t>(p.fringeEdges.size() / 2));
        o.u32(static_cast<uint32_t>(p.fringeOffsets.size() / 2));
    }
    if (version >= 6)
    {
        o.u32(static_cast<uint32_t>(p.lineFringeEdges.size() / 2));
        o.u32(static_cast<uint32_t>(p.lineFringeOffsets.size() / 2));
    }
    o.words(p.vertices);
    o.words(p.edges);
    o.words(p.faces);
    o.words(p.lineVertices);
    o.words(p.lineFaces);
    if (version >= 5)
    {
        o.words(p.fringeEdges);
        o.words(p.fringeOffsets);
    }
    if (version >= 6)
    {
        o.words(p.lineFringeEdges);
        o.words(p.lineFringeOffsets);
    }
}

}  // namespace

Bytes vectorShapeBytes(const VectorShapesData& d)
{
    Out o;
    const auto tableLength = static_cast<uint32_t>(d.jpegTables.size());
    // Version 4 has no version field: its first word is the plain table length. Other versions set
    // the top bit as a mark and add the version, so 16 table bytes in version 6 give 0x80000010,
    // then 6. The length must therefore stay below 2^31.
    if (d.version == 4)
    {
        o.u32(tableLength);
    }
    else
    {
        o.u32(0x80000000u | tableLength);
        o.u32(d.version);
    }
    o.raw(d.jpegTables);
    o.pad();
    o.u32(static_cast<uint32_t>(d.items.size()));
    for (const VectorItemData& item : d.items)
    {
        o.i32(item.type);
        o.i32(item.id);
        // An item of a type other than 1 or 2 consists of its type and id alone.
        if (item.type == 1)
        {
            for (int i = 0; i < 4; ++i)
            {
                o.f32(0);
            }
            o.u32(static_cast<uint32_t>(item.subshapes.size()));
            for (const VectorSubshapeData& s : item.subshapes)
            {
                // All three counts come before the first fill, so fills, line colours and paths
                // then follow without counts between them.
                o.u32(static_cast<uint32_t>(s.fills.size()));
                o.u32(static_cast<uint32_t>(s.lineColours.size()));
                o.u32(static_cast<uint32_t>(s.paths.size()));
                for (const VectorFillData& f : s.fills)
                {
                    writeFill(o, d.version, f);
                }
                o.words(s.lineColours);
                for (const VectorPathData& p : s.paths)
                {
                    writePath(o, d.version, p);
                }
            }
        }
        else if (item.type == 2)
        {
            o.i32(item.format);
            o.i32(item.width);
            o.i32(item.height);
            // From version 8 on, a bitmap is a page index and carries no image bytes. Before that,
            // three sizes lead three blocks written back to back and padded once at the end: 5, 3
            // and 2 bytes make 10 and, from an aligned start, take 12.
            if (d.version >= 8)
            {
                o.i32(item.pageIndex);
            }
            else
            {
                o.u32(static_cast<uint32_t>(item.image.size()));
                o.u32(static_cast<uint32_t>(item.second.size()));
                o.u32(static_cast<uint32_t>(item.third.size()));
                o.raw(item.image);
                o.raw(item.second);
                o.raw(item.third);
                o.pad();
            }
        }
    }
    o.u32(0);
    o.u32(static_cast<uint32_t>(d.frames.size()));
    for (float b : d.bounds)
    {
        o.f32(b);
    }
    // The number of mask runs stands here, ahead of the frames, although the runs themselves come
    // after the last frame.
    o.u32(static_cast<uint32_t>(d.maskRuns.size()));
    o.i32(d.maskWidth);
    o.i32(d.maskHeight);
    for (const VectorFrameData& f : d.frames)
    {
        o.u32(static_cast<uint32_t>(f.items.size()));
        for (float b : f.bounds)
        {
            o.f32(b);
        }
        for (const VectorDisplayItemData& item : f.items)
        {
            o.u32(item.present);
            o.i32(item.shape);
            o.i32(item.depth);
            o.i32(item.clipDepth);
            for (int32_t m : item.multiply)
            {
                o.i32(m);
            }
            for (int32_t a : item.add)
            {
                o.i32(a);
            }
            for (int i = 0; i < 4; ++i)
            {
                o.f32(0);
            }
            for (float m : item.matrix)
            {
                o.f32(m);
            }
            for (int i = 0; i < 3; ++i)
            {
                o.u32(0);
            }
        }
    }
    for (const Bytes& runs : d.maskRuns)
    {
        // The size leaves out the padding: a run of 5 bytes is stored as size 5 and takes 4 + 5 +
        // 3 = 12 bytes.
        o.u32(static_cast<uint32_t>(runs.size()));
        o.raw(runs);
        o.pad();
    }
    return o.bytes;
}

VectorItemData solidRectangleItem(uint32_t colour, float x0, float y0, float x1, float y1)
{
    VectorItemData item;
    item.type = 1;
    VectorSubshapeData s;
    VectorFillData fill;
    fill.kind = 1;
    fill.colour = colour;
    s.fills = {fill};
    VectorPathData p;
    p.fill = 0;
    // Coordinates are stored at 20 units to one of the caller's, so 10 becomes 200. The corners go
    // round from (x0, y0) by way of (x1, y0), and the two faces share the diagonal between corners
    // 0 and 2.
    p.vertices = {x0 * 20, y0 * 20, x1 * 20, y0 * 20, x1 * 20, y1 * 20, x0 * 20, y1 * 20};
    p.faces = {0, 1, 2, 0, 2, 3};
    s.paths = {p};
    item.subshapes = {s};
    return item;
}

std::function<void(ChunkWriter&)> vectorShapeWriter(const VectorShapesData& data)
{
    // The bytes are made right away and kept in the closure, so later changes to the data have no
    // effect and repeated calls write the same block.
    return [bytes = vectorShapeBytes(data)](ChunkWriter& w) { w.bytes(bytes); };
}

VectorShapesData solidRectangleShapes(uint32_t colour, float width, float height)
{
    VectorShapesData d;
    d.items = {solidRectangleItem(colour, 0, 0, width, height)};
    // The order is both x limits, then both y limits, in the same 20-fold units as the vertices:
    // 32 by 16 gives {0, 640, 0, 320}.
    d.bounds = {0, width * 20, 0, height * 20};
    VectorFrameData frame;
    frame.bounds = d.bounds;
    frame.items = {VectorDisplayItemData{}};
    d.frames = {frame};
    return d;
}

}  // namespace wadgen
