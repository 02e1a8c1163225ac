/*
 * Holds the current colour, alpha, depth, circle table and corner-colour settings in globals that
 * drawing code reads back. Colour and alpha share one packed word: setting the colour reuses the
 * stored alpha byte, and setting the alpha keeps the stored colour bits, so the two setters can
 * run in either order. The circle table is ready from static initialisation and is rebuilt in
 * place by each precision change.
 */
#include "Files/Graphics/DrawState.h"

#include <algorithm>
#include <cmath>

namespace runner
{

DrawState g_drawState;

namespace
{

CircleTable g_circle = [] {
    CircleTable t;
    constexpr float kPi = 3.1415927f;
    // Runs through i == precision, so the last entry closes the circle and segment i can read
    // entry i + 1 without wrapping.
    for (int i = 0; i <= t.precision; ++i)
    {
        const float angle = static_cast<float>(i) * 2.0f * kPi / static_cast<float>(t.precision);
        t.cosine[i] = std::cos(angle);
        t.sine[i] = std::sin(angle);
    }
    return t;
}();

// The last alpha white corner words were built for, and the words without and with corner ids.
struct WhiteCorners
{
    float alpha = 1.0f;
    std::array<uint32_t, 4> plain{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    std::array<uint32_t, 4> withIds{0xFFFEFFFE, 0xFFFEFFFF, 0xFFFFFFFE, 0xFFFFFFFF};
} g_white;

// Clears bits 0 and 16 and then writes the corner number there, at most one step of red and blue.
// For 0xFFFFFFFF, corner 2 (binary 10) becomes 0xFFFFFFFE.
std::array<uint32_t, 4> CornerWords(uint32_t word)
{
    std::array<uint32_t, 4> out{word, word, word, word};
    for (uint32_t n = 0; n < 4; ++n)
    {
        out[n] = (word & ~0x10001u) | (n & 1u) | ((n >> 1) & 1u) << 16;
    }
    return out;
}

}  // namespace

uint32_t AlphaByte(float alpha)
{
    return static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
}

uint32_t DrawColour()
{
    return g_drawState.colourWord;
}

uint32_t WithDrawAlpha(uint32_t colour)
{
    return ColourWithAlpha(colour, static_cast<uint32_t>(g_drawState.alphaByte));
}

uint32_t Graphics_DrawSetColour(uint32_t colour)
{
    g_drawState.colourWord = WithDrawAlpha(colour);
    return g_drawState.colourWord;
}

uint32_t Graphics_DrawSetAlpha(float alpha)
{
    // Alpha is quantised here: 0.5 is stored as 127, so Graphics_DrawGetAlpha then gives about
    // 0.498.
    const uint32_t a = AlphaByte(alpha);
    g_drawState.alphaByte = static_cast<int32_t>(a);
    g_drawState.colourWord = ColourWithAlpha(g_drawState.colourWord, a);
    return g_drawState.colourWord;
}

uint32_t Graphics_DrawGetColour()
{
    return g_drawState.colourWord;
}

float Graphics_DrawGetAlpha()
{
    return static_cast<float>(g_drawState.alphaByte) / 255.0f;
}

float GR_GetDrawDepth()
{
    return g_drawState.depth;
}

float GR_GetDrawAlpha()
{
    return Graphics_DrawGetAlpha();
}

int32_t DrawStateDepth()
{
    return static_cast<int32_t>(g_drawState.depth);
}

void GR_SetDrawDepth(float depth)
{
    g_drawState.depth = std::clamp(depth, -16000.0f, 16000.0f);
}

void Graphics_SetCirclePrecision(int precision)
{
    int p = std::max(precision, 4);
    // Raising to 4 first keeps the rounding from reaching 0, which the angle below divides by. 30
    // becomes 28, 70 becomes 64.
    p = p > kMaxCirclePrecision ? kMaxCirclePrecision : p - p % 4;
    constexpr float kPi = 3.1415927f;
    g_circle.precision = p;
    for (int i = 0; i <= p; ++i)
    {
        const float angle = static_cast<float>(i) * 2.0f * kPi / static_cast<float>(p);
        g_circle.cosine[i] = std::cos(angle);
        g_circle.sine[i] = std::sin(angle);
    }
}

int Graphics_GetCirclePrecision()
{
    return g_circle.precision;
}

void Graphics_InitCirclePrecision()
{
    Graphics_SetCirclePrecision(24);
}

const CircleTable& Graphics_GetCircleTable()
{
    // A reference to the live table: a later precision change alters what the holder sees.
    return g_circle;
}

bool GR_GetCornerIdFlag()
{
    return g_drawState.cornerIds;
}

void GR_SetCornerIdFlag(bool enable)
{
    g_drawState.cornerIds = enable;
}

std::array<uint32_t, 4> Graphics_GetCornerColours(uint32_t colour, float alpha)
{
    const float scaled = std::trunc(alpha * 255.0f);
    const uint32_t a = scaled > 255.0f ? 255u : scaled < 0.0f ? 0u : static_cast<uint32_t>(scaled);
    const uint32_t word = ColourWithAlpha(colour, a);
    if ((colour & 0xFFFFFFu) == 0xFFFFFFu)
    {
        // Within the tolerance the words of the earlier alpha are returned unchanged.
        if (std::fabs(alpha - g_white.alpha) > 0.0001f)
        {
            g_white.alpha = alpha;
            g_white.plain = {word, word, word, word};
            // Both variants are rebuilt together because the corner-id flag can change while the
            // alpha stays the same.
            g_white.withIds = CornerWords(word);
        }
        return g_drawState.cornerIds ? g_white.withIds : g_white.plain;
    }
    return g_drawState.cornerIds ? CornerWords(word)
                                 : std::array<uint32_t, 4>{word, word, word, word};
}

namespace
{
CInstance* g_currentDrawingInstance = nullptr;
}

CInstance* Graphics_GetCurrentDrawingInstance()
{
    return g_currentDrawingInstance;
}

void Graphics_SetCurrentDrawingInstance(CInstance* instance)
{
    g_currentDrawingInstance = instance;
}

}  // namespace runner
