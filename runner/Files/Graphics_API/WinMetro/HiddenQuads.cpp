#include "Files/Graphics_API/WinMetro/HiddenQuads.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace runner
{

namespace
{

// Positions may land this far (in pixels) from where they are reckoned here: the device's own
// arithmetic and its snapping to a sub-pixel grid.
constexpr double kHiddenQuadMargin = 1.0 / 128.0;
// Samples lie at least this far inside their pixel, for any sample pattern in use.
constexpr double kHiddenQuadSampleInset = 1.0 / 16.0;
constexpr int kHiddenQuadMaxSide = 16384;

// Inclusive ranges of pixel columns and rows; empty when left > right or top > bottom.
struct HiddenQuadPixels
{
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;
    bool empty() const { return left > right || top > bottom; }
};

// One bit a pixel: the pixels that quads already walked (later ones in the draw) cover wholly.
// Only the rows and words marked are cleared again.
class HiddenQuadGrid
{
public:
    void Begin(int width, int height)
    {
        words_ = (width + 63) / 64;
        const size_t size = static_cast<size_t>(words_) * static_cast<size_t>(height);
        if (bits_.size() < size)
        {
            bits_.assign(size, 0);
        }
        marked_ = HiddenQuadPixels{};
    }

    bool Covered(const HiddenQuadPixels& p) const
    {
        if (p.empty())
        {
            return true;
        }
        if (marked_.empty() || p.left < marked_.left || p.right > marked_.right ||
            p.top < marked_.top || p.bottom > marked_.bottom)
        {
            return false;
        }
        const int first = p.left >> 6;
        const int last = p.right >> 6;
        for (int row = p.top; row <= p.bottom; ++row)
        {
            const uint64_t* line = bits_.data() + static_cast<size_t>(row) * words_;
            for (int w = first; w <= last; ++w)
            {
                const uint64_t mask = Mask(p, w, first, last);
                if ((line[w] & mask) != mask)
                {
                    return false;
                }
            }
        }
        return true;
    }

    void Cover(const HiddenQuadPixels& p)
    {
        if (p.empty())
        {
            return;
        }
        const int first = p.left >> 6;
        const int last = p.right >> 6;
        for (int row = p.top; row <= p.bottom; ++row)
        {
            uint64_t* line = bits_.data() + static_cast<size_t>(row) * words_;
            for (int w = first; w <= last; ++w)
            {
                line[w] |= Mask(p, w, first, last);
            }
        }
        if (marked_.empty())
        {
            marked_ = p;
        }
        else
        {
            marked_.left = std::min(marked_.left, p.left);
            marked_.right = std::max(marked_.right, p.right);
            marked_.top = std::min(marked_.top, p.top);
            marked_.bottom = std::max(marked_.bottom, p.bottom);
        }
    }

    void End()
    {
        if (marked_.empty())
        {
            return;
        }
        const int first = marked_.left >> 6;
        const int last = marked_.right >> 6;
        for (int row = marked_.top; row <= marked_.bottom; ++row)
        {
            std::memset(bits_.data() + static_cast<size_t>(row) * words_ + first, 0,
                        static_cast<size_t>(last - first + 1) * sizeof(uint64_t));
        }
        marked_ = HiddenQuadPixels{};
    }

private:
    // The bits of word w that lie in the column range.
    static uint64_t Mask(const HiddenQuadPixels& p, int w, int first, int last)
    {
        const int low = w == first ? (p.left & 63) : 0;
        const int high = w == last ? (p.right & 63) : 63;
        return (~uint64_t{0} << low) & (~uint64_t{0} >> (63 - high));
    }

    std::vector<uint64_t> bits_;
    int words_ = 0;
    HiddenQuadPixels marked_;  // the bounds of the pixels marked so far
};

HiddenQuadGrid g_hiddenQuadGrid;
std::vector<uint8_t> g_hiddenQuadKeep;

struct HiddenQuadPoint
{
    double x = 0;
    double y = 0;
    bool inDepth = false;
    bool valid = false;
};

// A vertex on the viewport's pixel grid (y down); invalid behind the eye or not finite.
HiddenQuadPoint ToViewport(const Vertex24& v, const Matrix& m, double halfWidth,
                           double halfHeight)
{
    const double cx = double{v.x} * m[0] + double{v.y} * m[4] + double{v.z} * m[8] + m[12];
    const double cy = double{v.x} * m[1] + double{v.y} * m[5] + double{v.z} * m[9] + m[13];
    const double cz = double{v.x} * m[2] + double{v.y} * m[6] + double{v.z} * m[10] + m[14];
    const double cw = double{v.x} * m[3] + double{v.y} * m[7] + double{v.z} * m[11] + m[15];
    HiddenQuadPoint p;
    if (!(cw > 0) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(cz) ||
        !std::isfinite(cw))
    {
        return p;
    }
    p.x = (cx / cw + 1.0) * halfWidth;
    p.y = (1.0 - cy / cw) * halfHeight;
    p.inDepth = cz >= 0 && cz <= cw;
    p.valid = true;
    return p;
}

// The pixel range [first, last] clamped to [0, size - 1] (empty when it misses).
void ClampRange(double first, double last, int size, int& outFirst, int& outLast)
{
    first = std::ceil(std::clamp(first, -1.0, static_cast<double>(size)));
    last = std::floor(std::clamp(last, -1.0, static_cast<double>(size)));
    outFirst = std::max(0, static_cast<int>(first));
    outLast = std::min(size - 1, static_cast<int>(last));
}

// The quad's rectangle when vertices q[0..5] are two triangles that together make an
// axis-aligned rectangle lying within the depth range.
bool QuadRectangle(const HiddenQuadPoint* q, double& left, double& right, double& top,
                   double& bottom)
{
    left = right = q[0].x;
    top = bottom = q[0].y;
    for (int i = 0; i < 6; ++i)
    {
        if (!q[i].valid || !q[i].inDepth)
        {
            return false;
        }
        left = std::min(left, q[i].x);
        right = std::max(right, q[i].x);
        top = std::min(top, q[i].y);
        bottom = std::max(bottom, q[i].y);
    }
    if (!(left < right) || !(top < bottom))
    {
        return false;
    }
    // Each triangle takes three corners (bit 0: right, bit 1: bottom); the corners the two leave
    // out must be opposite, so that they share the diagonal and fill the rectangle.
    unsigned missing[2];
    for (int t = 0; t < 2; ++t)
    {
        unsigned corners = 0;
        for (int i = 3 * t; i < 3 * t + 3; ++i)
        {
            const bool atRight = q[i].x == right;
            const bool atBottom = q[i].y == bottom;
            if ((!atRight && q[i].x != left) || (!atBottom && q[i].y != top))
            {
                return false;
            }
            corners |= 1u << ((atRight ? 1 : 0) | (atBottom ? 2 : 0));
        }
        if (std::popcount(corners) != 3)
        {
            return false;
        }
        missing[t] = static_cast<unsigned>(std::countr_zero(~corners & 0xFu));
    }
    return (missing[0] ^ missing[1]) == 3;
}

}  // namespace

int HiddenQuads_Drop(std::span<Vertex24> vertices, const Matrix& worldViewProjection,
                     int viewportWidth, int viewportHeight)
{
    const int count = static_cast<int>(vertices.size());
    const int quads = count / 6;
    if (quads < 2 || viewportWidth <= 0 || viewportHeight <= 0 ||
        viewportWidth > kHiddenQuadMaxSide || viewportHeight > kHiddenQuadMaxSide)
    {
        return count;
    }
    const double halfWidth = viewportWidth * 0.5;
    const double halfHeight = viewportHeight * 0.5;
    constexpr double kMargin = kHiddenQuadMargin;
    constexpr double kInset = kHiddenQuadSampleInset;
    HiddenQuadGrid& grid = g_hiddenQuadGrid;
    grid.Begin(viewportWidth, viewportHeight);
    g_hiddenQuadKeep.assign(static_cast<size_t>(quads), 1);
    int dropped = 0;
    // From the last quad drawn to the first: a quad is hidden when the quads after it cover
    // every pixel it might touch; one that is kept covers the pixels wholly inside it.
    for (int k = quads - 1; k >= 0; --k)
    {
        HiddenQuadPoint q[6];
        for (int i = 0; i < 6; ++i)
        {
            q[i] = ToViewport(vertices[static_cast<size_t>(6 * k + i)], worldViewProjection,
                              halfWidth, halfHeight);
        }
        double left, right, top, bottom;
        if (!QuadRectangle(q, left, right, top, bottom))
        {
            continue;
        }
        HiddenQuadPixels touched;
        ClampRange(left - kMargin - 1.0 + kInset, right + kMargin - kInset, viewportWidth,
                   touched.left, touched.right);
        ClampRange(top - kMargin - 1.0 + kInset, bottom + kMargin - kInset, viewportHeight,
                   touched.top, touched.bottom);
        if (grid.Covered(touched))
        {
            g_hiddenQuadKeep[static_cast<size_t>(k)] = 0;
            ++dropped;
            continue;
        }
        HiddenQuadPixels inside;
        ClampRange(left + kMargin - kInset, right - kMargin - 1.0 + kInset, viewportWidth,
                   inside.left, inside.right);
        ClampRange(top + kMargin - kInset, bottom - kMargin - 1.0 + kInset, viewportHeight,
                   inside.top, inside.bottom);
        grid.Cover(inside);
    }
    grid.End();
    if (dropped == 0)
    {
        return count;
    }
    size_t out = 0;
    for (int k = 0; k < quads; ++k)
    {
        if (g_hiddenQuadKeep[static_cast<size_t>(k)] == 0)
        {
            continue;
        }
        if (out != static_cast<size_t>(6 * k))
        {
            std::memmove(&vertices[out], &vertices[static_cast<size_t>(6 * k)],
                         6 * sizeof(Vertex24));
        }
        out += 6;
    }
    // The vertices after the last whole quad stay, after the quads kept.
    for (int i = 6 * quads; i < count; ++i)
    {
        vertices[out++] = vertices[static_cast<size_t>(i)];
    }
    return static_cast<int>(out);
}

}  // namespace runner
