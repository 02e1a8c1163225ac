#include "Files/Graphics_API/WinMetro/HiddenQuads.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace runner
{

namespace
{

// Positions may land this far (in pixels) from where they are reckoned here: the device's
// snapping to its sub-pixel grid of 8 bits. The device's single-precision arithmetic adds a few
// units in the last place of the largest term of each position.
constexpr double kHiddenQuadMargin = 1.0 / 128.0;
constexpr double kHiddenQuadFloatError = 8.0 * FLT_EPSILON;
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
    double error = 0;  // how far the device's figures for x and y may differ, in pixels
    bool inDepth = false;
    bool valid = false;
};

// A vertex on the viewport's pixel grid (y down); invalid behind the eye or not finite.
HiddenQuadPoint ToViewport(const Vertex24& v, const Matrix& m, double halfWidth, double halfHeight)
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
    const double ax = std::abs(v.x * m[0]) + std::abs(v.y * m[4]) + std::abs(v.z * m[8]) +
                      std::abs(m[12]) + std::abs(cx);
    const double ay = std::abs(v.x * m[1]) + std::abs(v.y * m[5]) + std::abs(v.z * m[9]) +
                      std::abs(m[13]) + std::abs(cy);
    const double aw =
        std::abs(v.x * m[3]) + std::abs(v.y * m[7]) + std::abs(v.z * m[11]) + std::abs(m[15]);
    p.error = kHiddenQuadFloatError *
              (std::max(ax * halfWidth, ay * halfHeight) + aw * std::max(halfWidth, halfHeight)) /
              cw;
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

// Whether six points are two triangles that together make an axis-aligned rectangle, and its
// bounds.
bool FillRectangle(const double* xs, const double* ys, double& left, double& right, double& top,
                   double& bottom)
{
    left = right = xs[0];
    top = bottom = ys[0];
    for (int i = 1; i < 6; ++i)
    {
        left = std::min(left, xs[i]);
        right = std::max(right, xs[i]);
        top = std::min(top, ys[i]);
        bottom = std::max(bottom, ys[i]);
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
            const bool atRight = xs[i] == right;
            const bool atBottom = ys[i] == bottom;
            if ((!atRight && xs[i] != left) || (!atBottom && ys[i] != top))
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

// The rectangle on the viewport of the quad at v[0..5] lying within the depth range, and how far
// the device's figures for it may be off.
struct HiddenQuadRectangle
{
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    double error = 0;
};

// Any transform: the six vertices are taken onto the viewport and must make the rectangle there.
bool ViewportRectangle(const Vertex24* v, const Matrix& m, double halfWidth, double halfHeight,
                       HiddenQuadRectangle& r)
{
    double xs[6];
    double ys[6];
    for (int i = 0; i < 6; ++i)
    {
        const HiddenQuadPoint p = ToViewport(v[i], m, halfWidth, halfHeight);
        if (!p.valid || !p.inDepth)
        {
            return false;
        }
        xs[i] = p.x;
        ys[i] = p.y;
        r.error = std::max(r.error, p.error);
    }
    return FillRectangle(xs, ys, r.left, r.right, r.top, r.bottom);
}

// The viewport rectangle of a rectangle of the vertices' own coordinates at depth z, on a
// transform that keeps x and y apart and has no perspective: two of its corners give it.
bool AlignedToViewport(double left, double top, double right, double bottom, float z,
                       const Matrix& m, double halfWidth, double halfHeight, HiddenQuadRectangle& r)
{
    const HiddenQuadPoint a =
        ToViewport(Vertex24{0, 0, 0, static_cast<float>(left), static_cast<float>(top), z}, m,
                   halfWidth, halfHeight);
    const HiddenQuadPoint b =
        ToViewport(Vertex24{0, 0, 0, static_cast<float>(right), static_cast<float>(bottom), z}, m,
                   halfWidth, halfHeight);
    if (!a.valid || !a.inDepth || !b.valid || !b.inDepth)
    {
        return false;
    }
    r.left = std::min(a.x, b.x);
    r.right = std::max(a.x, b.x);
    r.top = std::min(a.y, b.y);
    r.bottom = std::max(a.y, b.y);
    r.error = std::max(a.error, b.error);
    return r.left < r.right && r.top < r.bottom;
}

// The quad's rectangle in the vertices' own coordinates.
struct HiddenQuadBounds
{
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// A transform that keeps x and y apart and has no perspective: a rectangle of the vertices' own
// coordinates at one depth stays one.
bool AlignedRectangle(const Vertex24* v, const Matrix& m, double halfWidth, double halfHeight,
                      HiddenQuadRectangle& r, HiddenQuadBounds& bounds)
{
    double xs[6];
    double ys[6];
    for (int i = 0; i < 6; ++i)
    {
        if (v[i].z != v[0].z)
        {
            return false;
        }
        xs[i] = v[i].x;
        ys[i] = v[i].y;
    }
    HiddenQuadBounds& b = bounds;
    return FillRectangle(xs, ys, b.left, b.right, b.top, b.bottom) &&
           AlignedToViewport(b.left, b.top, b.right, b.bottom, v[0].z, m, halfWidth, halfHeight, r);
}

// The texels of a quad's texture rectangle: whole texels [left, right) x [top, bottom).
struct HiddenQuadTexelBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const HiddenQuadTexelBox&) const = default;
};

// The border that the largest opaque box inside a texel box leaves on each side, the same on
// every side; -1 when no such box is opaque. The last few answers are kept: the quads of a run
// mostly show a few frames.
class HiddenQuadInsets
{
public:
    void Begin(const HiddenQuadTexels* texels)
    {
        texels_ = texels;
        used_ = 0;
    }

    int Inset(const HiddenQuadTexelBox& box)
    {
        for (int i = 0; i < used_; ++i)
        {
            if (known_[static_cast<size_t>(i)].box == box)
            {
                return known_[static_cast<size_t>(i)].inset;
            }
        }
        const int inset = Find(box);
        known_[static_cast<size_t>(next_)] = {box, inset};
        next_ = (next_ + 1) % static_cast<int>(known_.size());
        used_ = std::min(used_ + 1, static_cast<int>(known_.size()));
        return inset;
    }

private:
    bool Opaque(const HiddenQuadTexelBox& box, int inset) const
    {
        return texels_->opaque(box.left + inset, box.top + inset, box.right - box.left - 2 * inset,
                               box.bottom - box.top - 2 * inset);
    }

    // The smallest border whose box is opaque; a box inside an opaque one is opaque too.
    int Find(const HiddenQuadTexelBox& box) const
    {
        const int largest = (std::min(box.right - box.left, box.bottom - box.top) - 1) / 2;
        if (largest < 0 || !Opaque(box, largest))
        {
            return -1;
        }
        int low = 0;
        int high = largest;
        while (low < high)
        {
            const int middle = (low + high) / 2;
            if (Opaque(box, middle))
            {
                high = middle;
            }
            else
            {
                low = middle + 1;
            }
        }
        return low;
    }

    struct Known
    {
        HiddenQuadTexelBox box;
        int inset = -1;
    };
    const HiddenQuadTexels* texels_ = nullptr;
    std::array<Known, 8> known_{};
    int used_ = 0;
    int next_ = 0;
};

HiddenQuadInsets g_hiddenQuadInsets;

// The part of the quad at v[0..5] with bounds b that its opaque texels fill, in the vertices' own
// coordinates: the texture rectangle must lie on the texture, u along x and v along y.
bool OpaquePart(const Vertex24* v, const HiddenQuadBounds& b, const HiddenQuadTexels& texels,
                HiddenQuadBounds& part)
{
    // u at the left and right edges, v at the top and bottom ones, the same at both corners.
    float edgeU[2] = {0, 0};
    float edgeV[2] = {0, 0};
    bool seenU[2] = {false, false};
    bool seenV[2] = {false, false};
    for (int i = 0; i < 6; ++i)
    {
        const int column = v[i].x == b.right ? 1 : 0;
        const int row = v[i].y == b.bottom ? 1 : 0;
        if ((seenU[column] && edgeU[column] != v[i].u) || (seenV[row] && edgeV[row] != v[i].v))
        {
            return false;
        }
        edgeU[column] = v[i].u;
        edgeV[row] = v[i].v;
        seenU[column] = seenV[row] = true;
    }
    // Texel coordinates of the edges; the whole texels between them.
    constexpr double kSlack = 1.0 / 1024.0;
    const double u0 = edgeU[0] * static_cast<double>(texels.width);
    const double u1 = edgeU[1] * static_cast<double>(texels.width);
    const double v0 = edgeV[0] * static_cast<double>(texels.height);
    const double v1 = edgeV[1] * static_cast<double>(texels.height);
    const double uLow = std::min(u0, u1);
    const double uHigh = std::max(u0, u1);
    const double vLow = std::min(v0, v1);
    const double vHigh = std::max(v0, v1);
    if (!(uLow > -kSlack) || !(vLow > -kSlack) || !(uHigh < texels.width + kSlack) ||
        !(vHigh < texels.height + kSlack) || !(uHigh > uLow) || !(vHigh > vLow))
    {
        return false;
    }
    HiddenQuadTexelBox box;
    box.left = static_cast<int>(std::ceil(uLow - kSlack));
    box.right = static_cast<int>(std::floor(uHigh + kSlack));
    box.top = static_cast<int>(std::ceil(vLow - kSlack));
    box.bottom = static_cast<int>(std::floor(vHigh + kSlack));
    const int inset = g_hiddenQuadInsets.Inset(box);
    if (inset < 0)
    {
        return false;
    }
    // One texel less on each side: a filtered sample there reads opaque texels alone.
    const double texLeft = box.left + inset + 1.0;
    const double texRight = box.right - inset - 1.0;
    const double texTop = box.top + inset + 1.0;
    const double texBottom = box.bottom - inset - 1.0;
    if (!(texRight > texLeft) || !(texBottom > texTop))
    {
        return false;
    }
    const auto along = [](double t, double t0, double t1, double p0, double p1) {
        return p0 + (t - t0) / (t1 - t0) * (p1 - p0);
    };
    const double x0 = along(texLeft, u0, u1, b.left, b.right);
    const double x1 = along(texRight, u0, u1, b.left, b.right);
    const double y0 = along(texTop, v0, v1, b.top, b.bottom);
    const double y1 = along(texBottom, v0, v1, b.top, b.bottom);
    part.left = std::min(x0, x1);
    part.right = std::max(x0, x1);
    part.top = std::min(y0, y1);
    part.bottom = std::max(y0, y1);
    return true;
}

}  // namespace

int HiddenQuads_Drop(std::span<Vertex24> vertices, const Matrix& worldViewProjection,
                     int viewportWidth, int viewportHeight, const HiddenQuadTexels* texels)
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
    const Matrix& m = worldViewProjection;
    const bool aligned = m[1] == 0 && m[4] == 0 && m[3] == 0 && m[7] == 0 && m[11] == 0;
    constexpr double kInset = kHiddenQuadSampleInset;
    HiddenQuadGrid& grid = g_hiddenQuadGrid;
    grid.Begin(viewportWidth, viewportHeight);
    g_hiddenQuadKeep.assign(static_cast<size_t>(quads), 1);
    if (texels != nullptr && (texels->width <= 0 || texels->height <= 0 || !texels->opaque))
    {
        return count;
    }
    g_hiddenQuadInsets.Begin(texels);
    int dropped = 0;
    // From the last quad drawn to the first: a quad is hidden when the quads after it cover
    // every pixel it might touch; one that is kept covers the pixels wholly inside it.
    for (int k = quads - 1; k >= 0; --k)
    {
        const Vertex24* v = &vertices[static_cast<size_t>(6 * k)];
        HiddenQuadRectangle r;
        HiddenQuadBounds bounds;
        if (!(aligned ? AlignedRectangle(v, worldViewProjection, halfWidth, halfHeight, r, bounds)
                      : ViewportRectangle(v, worldViewProjection, halfWidth, halfHeight, r)))
        {
            continue;
        }
        const double left = r.left;
        const double right = r.right;
        const double top = r.top;
        const double bottom = r.bottom;
        const double margin = kHiddenQuadMargin + r.error;
        HiddenQuadPixels touched;
        ClampRange(left - margin - 1.0 + kInset, right + margin - kInset, viewportWidth,
                   touched.left, touched.right);
        ClampRange(top - margin - 1.0 + kInset, bottom + margin - kInset, viewportHeight,
                   touched.top, touched.bottom);
        if (grid.Covered(touched))
        {
            g_hiddenQuadKeep[static_cast<size_t>(k)] = 0;
            ++dropped;
            continue;
        }
        // What the quad covers: all of it, or the part its opaque texels fill.
        HiddenQuadRectangle opaque = r;
        if (texels != nullptr)
        {
            HiddenQuadBounds part;
            if (!aligned || !OpaquePart(v, bounds, *texels, part) ||
                !AlignedToViewport(part.left, part.top, part.right, part.bottom, v[0].z,
                                   worldViewProjection, halfWidth, halfHeight, opaque))
            {
                continue;
            }
        }
        const double inMargin = kHiddenQuadMargin + opaque.error;
        HiddenQuadPixels inside;
        ClampRange(opaque.left + inMargin - kInset, opaque.right - inMargin - 1.0 + kInset,
                   viewportWidth, inside.left, inside.right);
        ClampRange(opaque.top + inMargin - kInset, opaque.bottom - inMargin - 1.0 + kInset,
                   viewportHeight, inside.top, inside.bottom);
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
