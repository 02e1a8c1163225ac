#include "Files/Graphics/BuiltinImageArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace runner
{

namespace
{

constexpr float kPi = 3.14159265f;
constexpr float kCentre = (kBuiltinShapeSize - 1) / 2.0f;

// -------------------------------------------------------------------------------------------
// Drawing helpers
// -------------------------------------------------------------------------------------------

DecodedImage blankImage(int width, int height, uint8_t alpha)
{
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 3; i < image.pixels.size(); i += 4)
    {
        image.pixels[i] = alpha;
    }
    return image;
}

// Radial falloff from 1 at the centre to 0 at radius and beyond.
float falloff(float x, float y, float radius)
{
    return std::max(0.0f, 1.0f - std::hypot(x, y) / radius);
}

uint8_t toByte(float v)
{
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A white shape whose alpha at each pixel is f(x, y), with x and y measured from the centre.
DecodedImage alphaShape(const std::function<float(float, float)>& f)
{
    DecodedImage image = blankImage(kBuiltinShapeSize, kBuiltinShapeSize, 0);
    for (int y = 0; y < kBuiltinShapeSize; ++y)
    {
        for (int x = 0; x < kBuiltinShapeSize; ++x)
        {
            image.pixels[(static_cast<size_t>(y) * kBuiltinShapeSize + x) * 4 + 3] =
                toByte(f(x - kCentre, y - kCentre));
        }
    }
    return image;
}

// Across one axis of the square: 1 over pixels 4 to 59, 0.5 on the pixel beyond each end, else
// 0 (v is the pixel's offset from the centre).
float squareEdge(float v)
{
    const float p = v + kCentre;
    if (p >= 4.0f && p <= 59.0f)
    {
        return 1.0f;
    }
    return p >= 3.0f && p <= 60.0f ? 0.5f : 0.0f;
}

// A white shape with edges smoothed by 4 x 4 samples of inside(x, y) per pixel.
DecodedImage coverageShape(const std::function<bool(float, float)>& inside)
{
    return alphaShape([&](float x, float y) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
        {
            for (int sx = 0; sx < 4; ++sx)
            {
                hits += inside(x - 0.375f + sx * 0.25f, y - 0.375f + sy * 0.25f) ? 1 : 0;
            }
        }
        return hits / 16.0f;
    });
}

float distanceToSegment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Smooth value noise in 0..1 from a hashed lattice, the same for every run.
float latticeValue(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float valueNoise(float x, float y, uint32_t seed)
{
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = latticeValue(x0, y0, seed) * (1 - sx) + latticeValue(x0 + 1, y0, seed) * sx;
    const float bottom =
        latticeValue(x0, y0 + 1, seed) * (1 - sx) + latticeValue(x0 + 1, y0 + 1, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

float fractalNoise(float x, float y, uint32_t seed)
{
    float sum = 0, weight = 0.5f, total = 0;
    for (int octave = 0; octave < 4; ++octave)
    {
        sum += valueNoise(x, y, seed + octave) * weight;
        total += weight;
        x *= 2;
        y *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}

bool insideStar(float x, float y)
{
    // Ten corners alternating between the outer and inner radius, the first pointing up.
    std::array<float, 20> corners{};
    for (int i = 0; i < 10; ++i)
    {
        const float radius = (i % 2 == 0) ? 30.0f : 12.0f;
        const float angle = -kPi / 2 + i * kPi / 5;
        corners[2 * i] = radius * std::cos(angle);
        corners[2 * i + 1] = radius * std::sin(angle);
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++)
    {
        const float xi = corners[2 * i], yi = corners[2 * i + 1];
        const float xj = corners[2 * j], yj = corners[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
        {
            inside = !inside;
        }
    }
    return inside;
}

float snowflake(float x, float y)
{
    float nearest = 1e9f;
    for (int arm = 0; arm < 6; ++arm)
    {
        const float angle = arm * kPi / 3;
        const float ux = std::cos(angle), uy = std::sin(angle);
        nearest = std::min(nearest, distanceToSegment(x, y, 0, 0, 28 * ux, 28 * uy));
        // Two branches off each arm, angled outwards.
        for (float side : {-1.0f, 1.0f})
        {
            const float branch = angle + side * kPi / 4;
            const float bx = 16 * ux, by = 16 * uy;
            nearest = std::min(nearest, distanceToSegment(x, y, bx, by, bx + 9 * std::cos(branch),
                                                          by + 9 * std::sin(branch)));
        }
    }
    return 1.0f - (nearest - 1.0f) / 1.5f;
}

// -------------------------------------------------------------------------------------------
// The font: 5 x 7 glyphs in columns (bit 0 the top row), stretched over their cells
// -------------------------------------------------------------------------------------------

// The glyphs lie in code order on rows of the image, one pixel apart; each row starts at its
// first code. Glyph height is 13 (lower case 14, for the descenders); the advance is the cell
// width, whose last column stays clear as the gap to the next character.
struct FontRow
{
    int firstCode;
    int y;
};
constexpr FontRow kFontRows[] = {{33, 2}, {48, 17}, {64, 32}, {85, 47}, {96, 65}, {121, 80}};
constexpr BuiltinFontGlyph kFontSpace{255, 2, 7, 13};
constexpr int kFontGlyphHeight = 13;
constexpr int kFontLowerHeight = 14;
constexpr int kFontDotRows = 13;  // the 7 rows of a glyph stretch over 13 pixels

int FontWidth(int code)
{
    // The widest glyphs get two more columns, so that "MMM"-wide columns of figures stay apart.
    if (code == '@' || code == 'M' || code == 'W')
    {
        return 13;
    }
    if (code == '`')
    {
        return 10;
    }
    return code >= 'a' && code <= 'z' ? 9 : 11;
}

constexpr uint8_t kFontColumnsOf[95][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x08, 0x2A, 0x1C, 0x2A, 0x08}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x08, 0x14, 0x22, 0x41, 0x00}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x00, 0x41, 0x22, 0x14, 0x08}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x09, 0x01},
    {0x3E, 0x41, 0x49, 0x49, 0x7A}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x0C, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x3F, 0x40, 0x38, 0x40, 0x3F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x07, 0x08, 0x70, 0x08, 0x07}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x7F, 0x41, 0x41, 0x00},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x00, 0x41, 0x41, 0x7F, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x01, 0x02, 0x04, 0x00}, {0x20, 0x54, 0x54, 0x54, 0x78},
    {0x7F, 0x48, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x20}, {0x38, 0x44, 0x44, 0x48, 0x7F},
    {0x38, 0x54, 0x54, 0x54, 0x18}, {0x08, 0x7E, 0x09, 0x01, 0x02}, {0x0C, 0x52, 0x52, 0x52, 0x3E},
    {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00}, {0x20, 0x40, 0x44, 0x3D, 0x00},
    {0x7F, 0x10, 0x28, 0x44, 0x00}, {0x00, 0x41, 0x7F, 0x40, 0x00}, {0x7C, 0x04, 0x18, 0x04, 0x78},
    {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38}, {0x7C, 0x14, 0x14, 0x14, 0x08},
    {0x08, 0x14, 0x14, 0x18, 0x7C}, {0x7C, 0x08, 0x04, 0x04, 0x08}, {0x48, 0x54, 0x54, 0x54, 0x20},
    {0x04, 0x3F, 0x44, 0x40, 0x20}, {0x3C, 0x40, 0x40, 0x20, 0x7C}, {0x1C, 0x20, 0x40, 0x20, 0x1C},
    {0x3C, 0x40, 0x30, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44}, {0x0C, 0x50, 0x50, 0x50, 0x3C},
    {0x44, 0x64, 0x54, 0x4C, 0x44}, {0x00, 0x08, 0x36, 0x41, 0x00}, {0x00, 0x00, 0x7F, 0x00, 0x00},
    {0x00, 0x41, 0x36, 0x08, 0x00}, {0x08, 0x04, 0x08, 0x10, 0x08},
};

constexpr uint8_t kFontBoxColumns[5] = {0x7F, 0x41, 0x41, 0x41, 0x7F};

}  // namespace

DecodedImage BuiltinArt_Shape(int shape)
{
    switch (shape)
    {
        case 0:  // pixel: a small dot
            return coverageShape([](float x, float y) { return x * x + y * y <= 3.0f * 3.0f; });
        case 1:  // disk
            return coverageShape([](float x, float y) { return x * x + y * y <= 30.0f * 30.0f; });
        case 2:  // square: opaque over pixels 4 to 59 on both axes, half clear one pixel out
            return alphaShape(
                [](float x, float y) { return std::min(squareEdge(x), squareEdge(y)); });
        case 3:  // line: a bar across the middle with soft top and bottom edges, x 4 to 59
            return alphaShape([](float x, float y) {
                return std::min(squareEdge(x), 1.0f - (std::fabs(y) - 3.0f) / 2.0f);
            });
        case 4:
            return coverageShape(insideStar);
        case 5:  // circle: a thin outline
            return coverageShape([](float x, float y) {
                const float r = std::hypot(x, y);
                return r <= 30.0f && r >= 27.0f;
            });
        case 6:  // ring: a soft band
            return alphaShape([](float x, float y) {
                const float d = (std::hypot(x, y) - 22.0f) / 5.0f;
                return std::exp(-d * d);
            });
        case 7:  // sphere: fades from the centre to the edge
            return alphaShape([](float x, float y) { return falloff(x, y, 31.0f); });
        case 8:  // flare: a bright core with rays along the axes
            return alphaShape([](float x, float y) {
                const float r = std::hypot(x, y);
                const float core = std::exp(-r * r / 60.0f);
                const float rays =
                    (std::exp(-x * x / 2.0f) + std::exp(-y * y / 2.0f)) * falloff(x, y, 32.0f);
                return core + 0.8f * rays + 0.25f * falloff(x, y, 32.0f);
            });
        case 9:  // spark: thin rays in eight directions
            return alphaShape([](float x, float y) {
                const float r = std::hypot(x, y);
                const float angle = std::atan2(y, x);
                const float nearRay = std::fabs(std::remainder(angle, kPi / 4)) * r;
                return std::max(0.0f, 1.0f - nearRay / 1.5f) * falloff(x, y, 31.0f) +
                       std::exp(-r * r / 8.0f);
            });
        case 10:  // explosion: a disk with a ragged edge
            return coverageShape([](float x, float y) {
                const float angle = std::atan2(y, x);
                const float edge = 22.0f + 8.0f * valueNoise(angle * 2.5f + 10.0f, 0.5f, 11);
                return std::hypot(x, y) <= edge;
            });
        case 11:  // cloud
            return alphaShape([](float x, float y) {
                return falloff(x, y, 31.0f) *
                           (0.4f + 1.2f * fractalNoise(x / 12 + 3, y / 12 + 5, 21)) -
                       0.1f;
            });
        case 12:  // smoke: softer and fainter than the cloud
            return alphaShape([](float x, float y) {
                const float f = falloff(x, y, 31.0f);
                return f * std::sqrt(f) * (0.3f + 1.1f * fractalNoise(x / 18, y / 18, 31));
            });
        case 13:
            return alphaShape(snowflake);
        default:
            return BuiltinArt_Blank();
    }
}

DecodedImage BuiltinArt_Blank()
{
    return blankImage(kBuiltinShapeSize, kBuiltinShapeSize, 0);
}

DecodedImage BuiltinArt_Glow()
{
    return alphaShape([](float x, float y) {
        const float f = falloff(x, y, 32.0f);
        return f * f;
    });
}

std::optional<BuiltinFontGlyph> BuiltinImages_FontGlyph(int code)
{
    if (code < kBuiltinFontFirstCode || code > kBuiltinFontLastCode)
    {
        return std::nullopt;
    }
    if (code == ' ')
    {
        return kFontSpace;
    }
    const FontRow* row = &kFontRows[0];
    for (const FontRow& r : kFontRows)
    {
        if (r.firstCode <= code)
        {
            row = &r;
        }
    }
    int x = 0;
    for (int c = row->firstCode; c < code; ++c)
    {
        x += FontWidth(c) + 1;
    }
    const int height = code >= 'a' && code <= 'z' ? kFontLowerHeight : kFontGlyphHeight;
    return BuiltinFontGlyph{x, row->y, FontWidth(code), height};
}

DecodedImage BuiltinArt_Font()
{
    DecodedImage image = blankImage(kBuiltinFontImageWidth, kBuiltinFontImageHeight, 0);
    for (int code = kBuiltinFontFirstCode + 1; code <= kBuiltinFontLastCode; ++code)
    {
        const BuiltinFontGlyph cell = *BuiltinImages_FontGlyph(code);
        const uint8_t* columns = code < 127 ? kFontColumnsOf[code - 32] : kFontBoxColumns;
        const int inkWidth = cell.width - 1;
        for (int dy = 0; dy < kFontDotRows; ++dy)
        {
            const int row = dy * 7 / kFontDotRows;
            for (int dx = 0; dx < inkWidth; ++dx)
            {
                const int column = dx * 5 / inkWidth;
                if ((columns[column] >> row & 1) == 0)
                {
                    continue;
                }
                const int x = cell.x + dx;
                const int y = cell.y + dy;
                image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3] = 255;
            }
        }
    }
    return image;
}

DecodedImage BuiltinArt_Startup()
{
    // A dark blue field, lighter towards the middle, with a thin light bar below the centre.
    constexpr int kWidth = 320, kHeight = 180;
    DecodedImage image = blankImage(kWidth, kHeight, 255);
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const float dx = (x - kWidth / 2.0f) / kWidth, dy = (y - kHeight / 2.0f) / kHeight;
            const float glow = 1.0f - std::min(1.0f, std::hypot(dx, dy) * 1.6f);
            const bool bar = y >= 118 && y < 121 && x >= 100 && x < 220;
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
            p[0] = bar ? 220 : toByte(0.05f + 0.15f * glow);
            p[1] = bar ? 230 : toByte(0.07f + 0.20f * glow);
            p[2] = bar ? 255 : toByte(0.15f + 0.35f * glow);
        }
    }
    return image;
}

}  // namespace runner
