/*
 * Converts packed 0xBBGGRR colours to and from HSV and RGB records and blends two of them channel
 * by channel. Channel picks single bytes out for the HSV conversion and the merge;
 * GR_Colour_FromHSV goes back through ToByte, while the merge does its own rounding.
 */
#include "Files/Graphics/Colour.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

float Channel(uint32_t colour, int shift)
{
    return static_cast<float>((colour >> shift) & 0xFFu);
}

// Rounds half up and clamps to 0..255: 0.5 scales to 128.0 and gives 128, and -0.01 gives 0.
uint32_t ToByte(float c)
{
    const float scaled = std::trunc(c * 255.0f + 0.5f);
    if (scaled > 254.0f)
    {
        return 255;
    }
    return scaled < 0.0f ? 0u : static_cast<uint32_t>(scaled);
}

}  // namespace

ColourHSV GR_Colour_ToHSV(uint32_t colour)
{
    const float r = Channel(colour, 0) / 255.0f;
    const float g = Channel(colour, 8) / 255.0f;
    const float b = Channel(colour, 16) / 255.0f;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float delta = max - min;
    const float s = max == 0.0f ? 0.0f : delta / max;
    float h = 0.0f;
    // Greys and black have no saturation, so they keep hue 0 and the divisions by delta never see
    // zero.
    if (s != 0.0f)
    {
        if (r == max)
        {
            h = (g - b) * 60.0f / delta;
        }
        else if (g == max)
        {
            h = (b - r) * 60.0f / delta + 120.0f;
        }
        else
        {
            h = (r - g) * 60.0f / delta + 240.0f;
        }
        // Happens when red is the maximum and blue exceeds green: 0xFF00FF gives -60, which
        // becomes 300.
        if (h < 0.0f)
        {
            h += 360.0f;
        }
    }
    return {std::clamp(h * 255.0f / 360.0f, 0.0f, 255.0f), std::clamp(s * 255.0f, 0.0f, 255.0f),
            std::clamp(max * 255.0f, 0.0f, 255.0f)};
}

ColourHSV GR_Colour_MakeHSV(float h, float s, float v)
{
    return {std::clamp(h, 0.0f, 255.0f), std::clamp(s, 0.0f, 255.0f), std::clamp(v, 0.0f, 255.0f)};
}

uint32_t GR_Colour_FromHSV(const ColourHSV& hsv)
{
    float h = hsv.hue * 360.0f / 255.0f;
    // Left at 360, the hue would land in sector 6, and the default case would turn pure red into
    // magenta.
    if (h == 360.0f)
    {
        h = 0.0f;
    }
    const float s = hsv.saturation / 255.0f;
    const float v = hsv.value / 255.0f;
    float r = v;
    float g = v;
    float b = v;
    if (s != 0.0f)
    {
        h /= 60.0f;
        // The sector picks which channel is highest and f is the way through it: hue 85 is 120
        // degrees, sector 2 with f = 0, so p and t are 0 at full saturation and only green
        // remains.
        const int i = static_cast<int>(h);
        const float f = h - static_cast<float>(i);
        const float p = (1.0f - s) * v;
        const float q = (1.0f - f * s) * v;
        const float t = (1.0f - (1.0f - f) * s) * v;
        switch (i)
        {
            case 0:
                r = v, g = t, b = p;
                break;
            case 1:
                r = q, g = v, b = p;
                break;
            case 2:
                r = p, g = v, b = t;
                break;
            case 3:
                r = p, g = q, b = v;
                break;
            case 4:
                r = t, g = p, b = v;
                break;
            default:
                r = v, g = p, b = q;
                break;
        }
    }
    return ToByte(r) | ToByte(g) << 8 | ToByte(b) << 16;
}

uint32_t GR_Colour_Merge(uint32_t a, uint32_t b, float amount)
{
    uint32_t out = 0;
    for (int shift : {0, 8, 16})
    {
        const float c = Channel(a, shift) * (1.0f - amount) + Channel(b, shift) * amount;
        // An amount outside 0..1 wraps rather than clamps: 0 and 255 merged by 2 give 510, kept as
        // 254. The signed step lets negative results wrap too.
        out |= (static_cast<uint32_t>(static_cast<int64_t>(std::nearbyint(c))) & 0xFFu) << shift;
    }
    return out;
}

ColourRGB GR_Colour_MakeRGB(uint8_t r, uint8_t g, uint8_t b)
{
    // ColourRGB stores blue first, hence the reversed order.
    return {b, g, r};
}

uint32_t GR_Colour_FromRGB(const ColourRGB& rgb)
{
    return rgb.red | static_cast<uint32_t>(rgb.green) << 8 | static_cast<uint32_t>(rgb.blue) << 16;
}

}  // namespace runner
