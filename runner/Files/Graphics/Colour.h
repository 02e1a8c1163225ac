// Colour-space conversions of the colour built-ins and the health bar: HSV records (each
// component 0..255), RGB records and the per-channel merge of two colours. Colours are script
// colours 0xBBGGRR.
//
// Thread: any; no state.
#pragma once

#include <cstdint>

namespace runner
{

struct ColourHSV
{
    float hue = 0;
    float saturation = 0;
    float value = 0;
};

struct ColourRGB
{
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
};

// Hue, saturation and value scaled to 0..255, clamped, not rounded.
ColourHSV GR_Colour_ToHSV(uint32_t colour);
// Each component clamped to 0..255.
ColourHSV GR_Colour_MakeHSV(float h, float s, float v);
// Hue 255 wraps to 0 (pure red).
uint32_t GR_Colour_FromHSV(const ColourHSV& hsv);
// Each channel round(a x (1 - amount) + b x amount), ties to even, kept to 8 bits; alpha 0.
uint32_t GR_Colour_Merge(uint32_t a, uint32_t b, float amount);
ColourRGB GR_Colour_MakeRGB(uint8_t r, uint8_t g, uint8_t b);
uint32_t GR_Colour_FromRGB(const ColourRGB& rgb);

}  // namespace runner
