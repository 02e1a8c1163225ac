// The hidden quads of an opaque run: which quads later quads cover wholly on the pixel grid, what
// the quads of a texture with translucent texels cover, and which shapes are never taken for
// quads.
#include "Files/Graphics_API/WinMetro/HiddenQuads.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace hidden_quads_test
{

using namespace runner;

namespace
{

constexpr int kSide = 16;

// Room pixels straight onto a 16 x 16 viewport (y down), depth as given; or, swapped, room x
// onto the viewport's rows and y onto its columns.
Matrix PixelMatrix(bool swapped = false)
{
    Matrix m{};
    m[swapped ? 4 : 0] = 2.0f / kSide;
    m[swapped ? 1 : 5] = -2.0f / kSide;
    m[10] = 1.0f;
    m[12] = -1.0f;
    m[13] = 1.0f;
    m[15] = 1.0f;
    return m;
}

// One shape of the run: its vertices carry its number in u, so the kept ones can be told apart.
struct Shape
{
    enum Kind
    {
        Quad,           // two triangles over the rectangle, split along one diagonal
        OtherDiagonal,  // the same split along the other diagonal
        SameHalfTwice,  // two copies of one half: not a quad
        Diamond,        // a quad turned by 45 degrees
        Triangle,       // three vertices alone
    };
    Kind kind;
    float x0, y0, x1, y1;
    float z = 0.5f;
};

void Append(std::vector<Vertex24>& out, const Shape& s, float id)
{
    auto v = [&](float x, float y) { out.push_back(Vertex24{id, 0, 0xFFFFFFFFu, x, y, s.z}); };
    const float cx = (s.x0 + s.x1) / 2;
    const float cy = (s.y0 + s.y1) / 2;
    switch (s.kind)
    {
        case Shape::Quad:
            v(s.x0, s.y0), v(s.x1, s.y0), v(s.x0, s.y1), v(s.x1, s.y0), v(s.x1, s.y1),
                v(s.x0, s.y1);
            break;
        case Shape::OtherDiagonal:
            v(s.x0, s.y0), v(s.x1, s.y0), v(s.x1, s.y1), v(s.x0, s.y0), v(s.x1, s.y1),
                v(s.x0, s.y1);
            break;
        case Shape::SameHalfTwice:
            v(s.x0, s.y0), v(s.x1, s.y0), v(s.x0, s.y1), v(s.x0, s.y0), v(s.x1, s.y0),
                v(s.x0, s.y1);
            break;
        case Shape::Diamond:
            v(cx, s.y0), v(s.x1, cy), v(s.x0, cy), v(s.x1, cy), v(cx, s.y1), v(s.x0, cy);
            break;
        case Shape::Triangle:
            v(s.x0, s.y0), v(s.x1, s.y0), v(s.x0, s.y1);
            break;
    }
}

// The shapes' numbers in the order the vertices that remain hold them.
std::string Kept(const std::vector<Vertex24>& vertices, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
    {
        const char id =
            static_cast<char>('0' + static_cast<int>(vertices[static_cast<size_t>(i)].u));
        if (out.empty() || out.back() != id)
        {
            out += id;
        }
    }
    return out;
}

}  // namespace

TEST(HiddenQuads, DropsOnlyQuadsThatLaterQuadsCoverWholly)
{
    using K = Shape::Kind;
    struct Case
    {
        const char* name;
        std::vector<Shape> shapes;  // in the order they are drawn
        const char* kept;           // the shapes' numbers that remain, in order
    };
    const Case cases[] = {
        {"the same rectangle again", {{K::Quad, 0, 0, 4, 4}, {K::Quad, 0, 0, 4, 4}}, "1"},
        {"two later halves",
         {{K::Quad, 0, 0, 4, 4}, {K::Quad, 0, 0, 2, 4}, {K::Quad, 2, 0, 4, 4}},
         "12"},
        {"a column short", {{K::Quad, 0, 0, 4, 4}, {K::Quad, 0, 0, 3, 4}}, "01"},
        {"a smaller quad on top", {{K::Quad, 0, 0, 4, 4}, {K::Quad, 1, 1, 3, 3}}, "01"},
        {"only what is drawn after counts",
         {{K::Quad, 1, 1, 3, 3}, {K::Quad, 0, 0, 4, 4}, {K::Quad, 8, 8, 12, 12}},
         "12"},
        {"split along the other diagonal",
         {{K::Quad, 0, 0, 4, 4}, {K::OtherDiagonal, 0, 0, 4, 4}},
         "1"},
        // An edge through the middle of a pixel may or may not take it: the quad below stays.
        {"cover up to a half pixel", {{K::Quad, 0, 0, 4, 4}, {K::Quad, 0.5f, 0, 4, 4}}, "01"},
        {"hidden edge in a half pixel", {{K::Quad, 0.5f, 0, 4, 4}, {K::Quad, 0, 0, 4, 4}}, "1"},
        // Samples lie within a pixel, away from its edges.
        {"cover short by a tenth", {{K::Quad, 0, 0, 4, 4}, {K::Quad, 0, 0, 4, 3.9f}}, "01"},
        {"cover short by a hundredth", {{K::Quad, 0, 0, 4, 4}, {K::Quad, 0, 0, 4, 3.99f}}, "1"},
        {"two copies of one half", {{K::Quad, 0, 0, 4, 4}, {K::SameHalfTwice, 0, 0, 4, 4}}, "01"},
        {"a diamond covers nothing", {{K::Quad, 3, 3, 5, 5}, {K::Diamond, 0, 0, 8, 8}}, "01"},
        {"a diamond is never dropped", {{K::Diamond, 1, 1, 3, 3}, {K::Quad, 0, 0, 4, 4}}, "01"},
        {"beyond the depth range",
         {{K::Quad, 0, 0, 4, 4, 0.5f}, {K::Quad, 0, 0, 4, 4, 2.0f}},
         "01"},
        {"outside the viewport", {{K::Quad, 20, 20, 24, 24}, {K::Quad, 0, 0, 4, 4}}, "1"},
        {"cover clipped at the viewport's edge",
         {{K::Quad, 12, 12, 16, 16}, {K::Quad, 12, 12, 40, 40}},
         "1"},
        {"a lone triangle at the end stays",
         {{K::Quad, 0, 0, 4, 4}, {K::Quad, 0, 0, 4, 4}, {K::Triangle, 0, 0, 2, 2}},
         "12"},
    };
    // The shapes are the same seen across the diagonal, so the swapped transform (which keeps
    // no axis apart) hides the same quads.
    for (const Case& c : cases)
    {
        for (const bool swapped : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (swapped ? ", swapped" : ""));
            std::vector<Vertex24> vertices;
            for (size_t i = 0; i < c.shapes.size(); ++i)
            {
                Append(vertices, c.shapes[i], static_cast<float>(i));
            }
            const std::vector<Vertex24> before = vertices;
            const int kept = HiddenQuads_Drop(vertices, PixelMatrix(swapped), kSide, kSide);
            EXPECT_EQ(Kept(vertices, kept), c.kept);
            // What remains is the shapes' vertices as they were.
            size_t at = 0;
            for (size_t i = 0; i < before.size() && at < static_cast<size_t>(kept); ++i)
            {
                if (before[i].u == vertices[at].u)
                {
                    EXPECT_EQ(before[i].x, vertices[at].x);
                    EXPECT_EQ(before[i].y, vertices[at].y);
                    ++at;
                }
            }
            EXPECT_EQ(at, static_cast<size_t>(kept));
        }
    }
}

// A quad with its texture rectangle: (u0, v0) at its top-left corner, (u1, v1) at the
// bottom-right one; its number in z (which the pixel matrix leaves alone in the depth range).
void AppendTextured(std::vector<Vertex24>& out, float x0, float y0, float x1, float y1, float u0,
                    float v0, float u1, float v1, int id)
{
    const float z = 0.1f * static_cast<float>(id + 1);
    auto v = [&](float x, float y, float u, float w) {
        out.push_back(Vertex24{u, w, 0xFFFFFFFFu, x, y, z});
    };
    v(x0, y0, u0, v0), v(x1, y0, u1, v0), v(x0, y1, u0, v1), v(x1, y0, u1, v0), v(x1, y1, u1, v1),
        v(x0, y1, u0, v1);
}

std::string KeptByDepth(const std::vector<Vertex24>& vertices, int count)
{
    std::string out;
    for (int i = 0; i < count; i += 6)
    {
        out += static_cast<char>(
            '0' + static_cast<int>(std::lround(vertices[static_cast<size_t>(i)].z * 10)) - 1);
    }
    return out;
}

// The quads of a texture with a translucent border hide what their opaque middle covers, less a
// texel all round for filtering: an 8 x 8 texture whose outer ring is translucent covers the
// texels 2..5 of its quads' texture rectangles.
TEST(HiddenQuads, ATranslucentBorderCoversWithItsOpaqueMiddleAlone)
{
    HiddenQuadTexels ring;
    ring.width = 8;
    ring.height = 8;
    ring.opaque = [](int left, int top, int width, int height) {
        return left >= 1 && top >= 1 && left + width <= 7 && top + height <= 7;
    };
    HiddenQuadTexels clear = ring;
    clear.opaque = [](int, int, int, int) { return false; };
    struct Quad
    {
        float x0, y0, x1, y1, u0, v0, u1, v1;
    };
    struct Case
    {
        const char* name;
        std::vector<Quad> quads;  // in the order they are drawn
        const char* kept;
        const HiddenQuadTexels* texels;
    };
    const Case cases[] = {
        {"inside the middle", {{2, 2, 6, 6, 0, 0, 1, 1}, {0, 0, 8, 8, 0, 0, 1, 1}}, "1", &ring},
        {"over the filtered texel",
         {{1, 2, 6, 6, 0, 0, 1, 1}, {0, 0, 8, 8, 0, 0, 1, 1}},
         "01",
         &ring},
        {"the same quad again", {{0, 0, 8, 8, 0, 0, 1, 1}, {0, 0, 8, 8, 0, 0, 1, 1}}, "01", &ring},
        {"mirrored", {{2, 2, 6, 6, 0, 0, 1, 1}, {0, 0, 8, 8, 1, 1, 0, 0}}, "1", &ring},
        {"scaled twice", {{4, 4, 12, 12, 0, 0, 1, 1}, {0, 0, 16, 16, 0, 0, 1, 1}}, "1", &ring},
        {"scaled twice, one pixel more",
         {{3, 4, 12, 12, 0, 0, 1, 1}, {0, 0, 16, 16, 0, 0, 1, 1}},
         "01",
         &ring},
        // The opaque texels 1..6 fill the rectangle: only the filtered texel is given up.
        {"a part of the texture",
         {{1, 1, 5, 5, 0, 0, 1, 1}, {0, 0, 6, 6, 1 / 8.0f, 1 / 8.0f, 7 / 8.0f, 7 / 8.0f}},
         "1",
         &ring},
        {"beyond the texture", {{2, 2, 6, 6, 0, 0, 1, 1}, {0, 0, 8, 8, 0, 0, 2, 2}}, "01", &ring},
        {"u across the rows", {{2, 2, 6, 6, 0, 0, 1, 1}, {0, 0, 8, 8, 0, 0, 1, 1}}, "01", &ring},
        {"no opaque texel", {{2, 2, 6, 6, 0, 0, 1, 1}, {0, 0, 8, 8, 0, 0, 1, 1}}, "01", &clear},
        {"two middles side by side",
         {{3, 2, 9, 6, 0, 0, 1, 1}, {0, 0, 8, 8, 0, 0, 1, 1}, {4, 0, 12, 8, 0, 0, 1, 1}},
         "12",
         &ring},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Vertex24> vertices;
        for (size_t i = 0; i < c.quads.size(); ++i)
        {
            const Quad& q = c.quads[i];
            AppendTextured(vertices, q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1,
                           static_cast<int>(i));
        }
        if (std::string(c.name) == "u across the rows")
        {
            // The covering quad's texture turned a quarter: u runs down it.
            for (size_t i = 6; i < 12; ++i)
            {
                std::swap(vertices[i].u, vertices[i].v);
                vertices[i].v = 1 - vertices[i].v;
            }
        }
        const int kept = HiddenQuads_Drop(vertices, PixelMatrix(), kSide, kSide, c.texels);
        EXPECT_EQ(KeptByDepth(vertices, kept), c.kept);
    }
}

// Many runs one after another on one grid: what one run covered does not hide the next run's
// quads.
TEST(HiddenQuads, EachRunStartsWithNothingCovered)
{
    for (int run = 0; run < 3; ++run)
    {
        std::vector<Vertex24> vertices;
        Append(vertices, {Shape::Quad, 0, 0, 16, 16}, 0);
        Append(vertices, {Shape::Quad, 0, 0, 16, 16}, 1);
        EXPECT_EQ(HiddenQuads_Drop(vertices, PixelMatrix(), kSide, kSide), 6);
        std::vector<Vertex24> apart;
        Append(apart, {Shape::Quad, 0, 0, 8, 8}, 0);
        Append(apart, {Shape::Quad, 8, 8, 16, 16}, 1);
        EXPECT_EQ(HiddenQuads_Drop(apart, PixelMatrix(), kSide, kSide), 12);
    }
}

}  // namespace hidden_quads_test
