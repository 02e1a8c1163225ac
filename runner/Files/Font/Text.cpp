// The text layer's state, its default font and the draw and measure cores.
#include "Files/Font/Text.h"

#include "Files/Code/GameFormat.h"
#include "Files/Font/DefaultFonts.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Font/TextInternal.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/FrameMarkers.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace runner
{

namespace
{

// The settings shared by all draw and measure calls. currentFont -1 stands for the default font;
// alignment 0 is left or top, 1 centred, 2 right or bottom.
struct TextState
{
    int32_t currentFont = -1;
    int32_t horizontal = 0;
    int32_t vertical = 0;
    std::unique_ptr<CFontKF> defaultFont;
    // Not owned: the font Text_ActiveFont chose last, either from the font table or the default
    // font.
    CFontKF* active = nullptr;
};

TextState& State()
{
    static TextState state;
    return state;
}

// A bitmap font over a built-in glyph image, with an own page entry covering the texture.
std::unique_ptr<CFontKF> BuildDefaultFont(const DefaultFontData& data)
{
    auto font = std::make_unique<CFontKF>();
    font->name = data.typeface;
    font->size = data.size;
    font->bold = data.bold;
    font->italic = data.italic;
    // The word packs three values: the first character in the low 16 bits, the charset in the next
    // 8 and the antialias level plus one in the top 8. 0x01000020 gives first 32, charset 0 and
    // level 0; a top byte of 0 leaves the font's initial level alone.
    font->first = static_cast<int32_t>(data.rangeWord & 0xFFFF);
    font->charset = static_cast<int32_t>(data.rangeWord >> 16 & 0xFF);
    if ((data.rangeWord >> 24) != 0)
    {
        font->antialias = static_cast<int32_t>(data.rangeWord >> 24) - 1;
    }
    font->last = data.last;
    for (const DefaultFontGlyph& g : data.glyphs)
    {
        FontGlyph glyph;
        glyph.character = g.character;
        glyph.x = g.x;
        glyph.y = g.y;
        glyph.w = g.w;
        glyph.h = g.h;
        glyph.shift = g.shift;
        glyph.offset = g.offset;
        // The line height is that of the tallest glyph, as the data carries none of its own.
        font->lineHeight = std::max<int32_t>(font->lineHeight, g.h);
        font->glyphs.push_back(std::move(glyph));
    }
    // Without a texture the font is still returned with its glyph metrics and line height, but
    // with no page entry.
    const int id = GR_Texture_CreateFromAlpha(data.imageWidth, data.imageHeight, data.alpha);
    if (id >= 0)
    {
        const auto w = static_cast<int16_t>(data.imageWidth);
        const auto h = static_cast<int16_t>(data.imageHeight);
        TexturePageEntry entry{0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(id), 0};
        font->pageEntry = TexturePage_Register(entry);
        font->pageWidth = w;
        font->pageHeight = h;
        // The font owns the texture; its page entry only names it.
        font->texture = id;
    }
    return font;
}

// Built on first need and kept until GR_Text_Shutdown. The format is looked at only when it is
// built, so a change of g_version2 takes effect only after a shutdown.
CFontKF* DefaultFont()
{
    TextState& s = State();
    if (s.defaultFont == nullptr)
    {
        s.defaultFont =
            BuildDefaultFont(Text_NewFormat() ? DefaultFont_Newer() : DefaultFont_Older());
    }
    return s.defaultFont.get();
}

// Colour and alpha of the plain forms.
uint32_t DrawnColour()
{
    // The top byte is masked off because alpha travels separately as a float.
    return g_drawState.colourWord & 0xFFFFFFu;
}

// A negative separation asks for the font's own line height. Zero is taken literally and puts all
// lines at the same height.
int32_t Separation(CFontKF* font, int32_t separation)
{
    return separation < 0 && font != nullptr ? font->GetLineHeight() : separation;
}

// The x offset of a line for the horizontal alignment.
int32_t AlignOffset(int32_t width)
{
    switch (State().horizontal)
    {
        case 1:
            return -(width / 2);
        case 2:
            return -width;
        default:
            return 0;
    }
}

// The upward shift of a block of lines for the vertical alignment.
int32_t BlockRaise(int32_t lines, int32_t separation)
{
    // Counts a full separation for each line, the last included: three lines at 20 are raised by
    // 60 for the bottom and by 30 for the middle.
    switch (State().vertical)
    {
        case 1:
            return lines * separation / 2;
        case 2:
            return lines * separation;
        default:
            return 0;
    }
}

}  // namespace

// Looks the font up anew on each call, so a replaced font is picked up and a deleted one gives way
// to the default. currentFont is not changed by that, and GR_Text_GetFont still returns the
// deleted index.
CFontKF* Text_ActiveFont()
{
    TextState& s = State();
    s.active = Font_Exists(s.currentFont) ? Font_Get(s.currentFont) : DefaultFont();
    return s.active;
}

bool Text_NewFormat()
{
    return g_version2;
}

// An index without a font selects the default, which is built here at once rather than at the
// first draw.
void GR_Text_SetFont(int32_t font)
{
    TextState& s = State();
    if (Font_Exists(font))
    {
        s.currentFont = font;
        return;
    }
    s.currentFont = -1;
    DefaultFont();
}

int32_t GR_Text_GetFont()
{
    return State().currentFont;
}

void GR_Text_SetHAlign(int32_t align)
{
    // Values other than 1 and 2 become 0, so the switches on alignment see only these three.
    State().horizontal = align == 1 || align == 2 ? align : 0;
}

void GR_Text_SetVAlign(int32_t align)
{
    State().vertical = align == 1 || align == 2 ? align : 0;
}

int32_t GR_Text_GetHAlign()
{
    return State().horizontal;
}

int32_t GR_Text_GetVAlign()
{
    return State().vertical;
}

CFontKF* GR_Text_UseCurrentFont()
{
    return Text_ActiveFont();
}

// Returns font, alignment, alpha and colour to their start values. The default font stays built.
void GR_Text_ResetState()
{
    TextState& s = State();
    s.currentFont = -1;
    s.horizontal = 0;
    s.vertical = 0;
    s.active = nullptr;
    Graphics_DrawSetAlpha(1.0f);
    Graphics_DrawSetColour(g_drawState.startColour);
}

// The order matters. Freeing the default font may leave active pointing at it until
// GR_Text_ResetState clears that pointer, and startColour has to be restored first because the
// same call makes it the draw colour.
void GR_Text_Shutdown()
{
    TextState& s = State();
    s.defaultFont.reset();
    // The next game decides its own start colour when its built-ins are registered.
    g_drawState.startColour = DrawState{}.startColour;
    GR_Text_ResetState();
}

// Splits the text into lines, raises the block for the vertical alignment, then measures and
// shifts each line by itself for the horizontal one.
void GR_Text_Draw(float x, float y, const char* text, int32_t separation, int32_t width)
{
    CFontKF* font = Text_ActiveFont();
    if (font == nullptr || text == nullptr)
    {
        return;
    }
    // The text's span on the debug overlay's timing bar.
    struct TextMarker
    {
        TextMarker() { FrameMarkers_Push(0x00FFFF00, "Text"); }
        ~TextMarker() { FrameMarkers_Pop(); }
    } marker;
    TextLineList lines;
    GR_Text_SplitLines(text, width, lines);
    const int32_t sep = Separation(font, separation);
    float lineY = y - static_cast<float>(BlockRaise(lines.count, sep));
    const uint32_t colour = DrawnColour();
    const float alpha = GR_GetDrawAlpha();
    for (TextLine* line = lines.head; line != nullptr; line = line->next)
    {
        // An empty line draws nothing but still moves lineY on, so blank lines keep their space.
        if (line->text[0] != 0)
        {
            const int32_t offset = AlignOffset(font->GetStringWidth(line->text, 0));
            font->Draw(x + static_cast<float>(offset), lineY, line->text, colour, alpha);
        }
        lineY += static_cast<float>(sep);
    }
}

// Lays lines out exactly as GR_Text_Draw does, so a change to the layout belongs in both. Colours
// and alpha come from the caller instead of the draw state.
void GR_Text_DrawColour(float x, float y, const char* text, int32_t separation, int32_t width,
                        uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha)
{
    CFontKF* font = Text_ActiveFont();
    if (font == nullptr || text == nullptr)
    {
        return;
    }
    TextLineList lines;
    GR_Text_SplitLines(text, width, lines);
    const int32_t sep = Separation(font, separation);
    float lineY = y - static_cast<float>(BlockRaise(lines.count, sep));
    for (TextLine* line = lines.head; line != nullptr; line = line->next)
    {
        if (line->text[0] != 0)
        {
            const int32_t offset = AlignOffset(font->GetStringWidth(line->text, 0));
            font->DrawColour(x + static_cast<float>(offset), lineY, line->text, c1, c2, c3, c4,
                             alpha);
        }
        lineY += static_cast<float>(sep);
    }
}

namespace
{

// The rotated forms: lines step along the down vector, alignment moves along the right one.
template <typename Emit>
void DrawTurned(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                float yscale, float angle, const Emit& emit)
{
    // Does the layout for both rotated forms; emit receives the font, the turned start of a line,
    // its text and the glyph scales, and does the drawing.
    CFontKF* font = Text_ActiveFont();
    if (font == nullptr || text == nullptr)
    {
        return;
    }
    TextLineList lines;
    GR_Text_SplitLines(text, width, lines);
    const float r = angle * 3.1415927f / 180.0f;
    const float s = std::sin(r);
    const float k = std::cos(r);
    const float sep = static_cast<float>(Separation(font, separation));
    // With y growing downwards, positive angles turn anticlockwise. At 90 degrees, separation 20
    // and yscale 1, the step is (20, 0): the text runs up the screen and the lines follow each
    // other to the right.
    const float downX = s * yscale * sep;
    const float downY = k * yscale * sep;
    float startX = x;
    float startY = y;
    const float count = static_cast<float>(lines.count);
    // The same shift as BlockRaise, but along the down vector and in floats, so an odd total is
    // halved exactly.
    if (State().vertical == 1)
    {
        startX -= downX * count / 2;
        startY -= downY * count / 2;
    }
    else if (State().vertical == 2)
    {
        startX -= downX * count;
        startY -= downY * count;
    }
    // The font's own scale is joined to the caller's once here, so emit gets the final glyph
    // scale.
    const float glyphX = xscale * font->scaleX;
    const float glyphY = yscale * font->scaleY;
    for (TextLine* line = lines.head; line != nullptr; line = line->next)
    {
        if (line->text[0] != 0)
        {
            const float w = static_cast<float>(font->GetStringWidth(line->text, 0));
            float g = 0;
            if (State().horizontal == 1)
            {
                g = -(w * xscale) / 2;
            }
            else if (State().horizontal == 2)
            {
                g = -(w * xscale);
            }
            emit(*font, startX + g * k, startY - g * s, line->text, glyphX, glyphY);
        }
        startX += downX;
        startY += downY;
    }
}

}  // namespace

void GR_Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t width,
                             float xscale, float yscale, float angle)
{
    // The debug overlay's "Text" timing marker would open and close here.
    const uint32_t colour = DrawnColour();
    const float alpha = GR_GetDrawAlpha();
    // DrawTurned passes only position, text and scale to the callback; angle, colour and alpha are
    // captured here and stay the same for all lines.
    DrawTurned(x, y, text, separation, width, xscale, yscale, angle,
               [&](CFontKF& font, float lx, float ly, const uint32_t* line, float gx, float gy) {
                   font.DrawTransformed(lx, ly, line, gx, gy, angle, colour, alpha);
               });
}

void GR_Text_DrawTransformedColour(float x, float y, const char* text, int32_t separation,
                                   int32_t width, float xscale, float yscale, float angle,
                                   uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha)
{
    // The four colours go to the font unchanged for each line, so a gradient starts afresh per
    // line rather than spanning the block.
    DrawTurned(x, y, text, separation, width, xscale, yscale, angle,
               [&](CFontKF& font, float lx, float ly, const uint32_t* line, float gx, float gy) {
                   font.DrawTransformedColour(lx, ly, line, gx, gy, angle, c1, c2, c3, c4, alpha);
               });
}

// The width of the widest line after wrapping. The second parameter is ignored, as the separation
// moves lines only vertically.
int32_t GR_Text_StringWidth(const char* text, int32_t, int32_t width)
{
    CFontKF* font = Text_ActiveFont();
    if (font == nullptr || text == nullptr)
    {
        return 0;
    }
    TextLineList lines;
    GR_Text_SplitLines(text, width, lines);
    int32_t widest = 0;
    for (TextLine* line = lines.head; line != nullptr; line = line->next)
    {
        widest = std::max(widest, font->GetStringWidth(line->text, 0));
    }
    return widest;
}

int32_t GR_Text_StringHeight(const char* text, int32_t separation, int32_t width)
{
    CFontKF* font = Text_ActiveFont();
    if (font == nullptr || text == nullptr)
    {
        return 0;
    }
    TextLineList lines;
    GR_Text_SplitLines(text, width, lines);
    // Without this test a text that splits into no lines would give the line height minus one
    // separation.
    if (lines.count == 0)
    {
        return 0;
    }
    const int32_t sep = Separation(font, separation);
    // The last line adds its own height, not a separation: three lines of height 18 at separation
    // 20 give 18 + 40 = 58, where BlockRaise counts 60 for the same block.
    return font->GetLineHeight() + sep * (lines.count - 1);
}

// Draws lines already laid out by the caller. The alignment settings are not applied here, so the
// lines' offsets must already contain them; wordSpacing is taken per line, characterSpacing for
// the whole list.
void GR_Text_DrawLines(float x, float y, TextLineList& list, float characterSpacing)
{
    CFontKF* font = Text_ActiveFont();
    if (font == nullptr)
    {
        return;
    }
    const uint32_t colour = DrawnColour();
    const float alpha = GR_GetDrawAlpha();
    for (TextLine* line = list.head; line != nullptr; line = line->next)
    {
        if (line->text[0] != 0)
        {
            font->DrawSpaced(x + line->xOffset, y + line->yOffset, line->text, colour, alpha,
                             characterSpacing, line->wordSpacing);
        }
    }
}

}  // namespace runner
