/*
 * Connects scripts to text drawing, text measuring, the current font and alignment, and queries
 * about a font's glyphs and texture. Drawing functions first turn their third argument into text
 * and then call one of four drawing routines, with the plain variants filling in fixed values for
 * what the extended ones read from arguments. Font queries look the font up, work out positions on
 * its texture page and return numbers, arrays or nested structs. The table at the end ties script
 * names to these functions and is handed out as a span.
 */
#include "Files/Function/Function_Text.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/ValueText.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Font/Text.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Platform/MemoryManager.h"
#include "Platform/Utf8.h"

#include <array>
#include <string>

namespace runner
{

namespace
{

// Given to each member of the structs built here, so scripts can list, change and remove them like
// ordinary members.
constexpr int32_t kPlainAttributes =
    kPropertyEnumerable | kPropertyConfigurable | kPropertyWritable;

// The text of the draw_text family's third argument: numbers as "%lld" when integral and "%.2f"
// otherwise, arrays and structs through their text forms.
std::string DrawnText(const RValue* args, int i)
{
    char* block = nullptr;
    char* cursor = nullptr;
    int capacity = 0;
    // Frees the buffer on each way out, including an exception. It keeps the address of the block
    // pointer and not its value, because appending can move the buffer to a new block.
    struct Release
    {
        char** block;
        ~Release() { MemoryManager::Free(*block); }
    } release{&block};
    AppendText(&cursor, &block, &capacity, "");
    AppendValueText(&cursor, &block, &capacity, &args[i]);
    // The text is copied into the returned string before the guard's destructor frees the block. A
    // null block gives an empty string.
    return block != nullptr ? std::string(block) : std::string();
}

float Number(RValue* args, int i)
{
    return GetArgFloat(args, i);
}

int32_t Int(RValue* args, int i)
{
    return GetArgInt32(args, i);
}

// Goes through a signed integer and keeps all 32 bits, so -1 becomes 0xFFFFFFFF. No mask is
// applied here.
uint32_t Colour(RValue* args, int i)
{
    return static_cast<uint32_t>(GetArgInt32(args, i));
}

// ---- The draw_text family
// -------------------------------------------------------------------------

void F_DrawText(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string text = DrawnText(args, 2);
    // The two -1 values fill the places that draw_text_ext takes from arguments 3 and 4. The other
    // variants without ext do the same.
    GR_Text_Draw(Number(args, 0), Number(args, 1), text.c_str(), -1, -1);
}

void F_DrawTextExt(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string text = DrawnText(args, 2);
    GR_Text_Draw(Number(args, 0), Number(args, 1), text.c_str(), Int(args, 3), Int(args, 4));
}

// The colours are arguments 3 to 6 and the final number is argument 7.
void F_DrawTextColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string text = DrawnText(args, 2);
    GR_Text_DrawColour(Number(args, 0), Number(args, 1), text.c_str(), -1, -1, Colour(args, 3),
                       Colour(args, 4), Colour(args, 5), Colour(args, 6), Number(args, 7));
}

// The two extra arguments come right after the text, which moves the colours to 5 to 8 and the
// last number to 9.
void F_DrawTextExtColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string text = DrawnText(args, 2);
    GR_Text_DrawColour(Number(args, 0), Number(args, 1), text.c_str(), Int(args, 3), Int(args, 4),
                       Colour(args, 5), Colour(args, 6), Colour(args, 7), Colour(args, 8),
                       Number(args, 9));
}

// Arguments 3 to 5 go on as three floating-point numbers. In the ext form they move to 5 to 7.
void F_DrawTextTransformed(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string text = DrawnText(args, 2);
    GR_Text_DrawTransformed(Number(args, 0), Number(args, 1), text.c_str(), -1, -1, Number(args, 3),
                            Number(args, 4), Number(args, 5));
}

void F_DrawTextExtTransformed(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string text = DrawnText(args, 2);
    GR_Text_DrawTransformed(Number(args, 0), Number(args, 1), text.c_str(), Int(args, 3),
                            Int(args, 4), Number(args, 5), Number(args, 6), Number(args, 7));
}

// Combines both orders: the three transform numbers come first in 3 to 5, then the four colours in
// 6 to 9, then the last number in 10.
void F_DrawTextTransformedColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string text = DrawnText(args, 2);
    GR_Text_DrawTransformedColour(Number(args, 0), Number(args, 1), text.c_str(), -1, -1,
                                  Number(args, 3), Number(args, 4), Number(args, 5),
                                  Colour(args, 6), Colour(args, 7), Colour(args, 8),
                                  Colour(args, 9), Number(args, 10));
}

// The longest form, with thirteen arguments. Each one after the text stands two places later than
// in the form without ext.
void F_DrawTextExtTransformedColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string text = DrawnText(args, 2);
    GR_Text_DrawTransformedColour(Number(args, 0), Number(args, 1), text.c_str(), Int(args, 3),
                                  Int(args, 4), Number(args, 5), Number(args, 6), Number(args, 7),
                                  Colour(args, 8), Colour(args, 9), Colour(args, 10),
                                  Colour(args, 11), Number(args, 12));
}

// ---- Measures
// ------------------------------------------------------------------------------------

void F_StringWidth(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Read with GetArgString and not with DrawnText, so the conversion the drawing functions apply
    // to numbers, arrays and structs is not used for measuring.
    const std::string text = GetArgString(args, 0);
    SetRealResult(result, GR_Text_StringWidth(text.c_str(), -1, -1));
}

void F_StringWidthExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string text = GetArgString(args, 0);
    // Arguments 1 and 2 are the same pair that draw_text_ext takes as 3 and 4. A script must pass
    // the same values to both for the measure to match the drawing.
    SetRealResult(result, GR_Text_StringWidth(text.c_str(), Int(args, 1), Int(args, 2)));
}

void F_StringHeight(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string text = GetArgString(args, 0);
    SetRealResult(result, GR_Text_StringHeight(text.c_str(), -1, -1));
}

void F_StringHeightExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string text = GetArgString(args, 0);
    SetRealResult(result, GR_Text_StringHeight(text.c_str(), Int(args, 1), Int(args, 2)));
}

// ---- Text state
// ----------------------------------------------------------------------------------

void F_DrawSetFont(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Changes state shared by later text calls rather than one call, and it stays until it is set
    // again. The index is passed on without a check here.
    GR_Text_SetFont(Int(args, 0));
}

void F_DrawGetFont(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GR_Text_GetFont());
}

// The number is handed on as it is, without a range check at this level; the vertical setter does
// likewise.
void F_DrawSetHalign(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Text_SetHAlign(Int(args, 0));
}

void F_DrawGetHalign(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GR_Text_GetHAlign());
}

void F_DrawSetValign(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Text_SetVAlign(Int(args, 0));
}

void F_DrawGetValign(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GR_Text_GetVAlign());
}

// ---- Font texture and information queries
// ---------------------------------------------------------

// The font of a query, or null after raising the error.
CFontKF* QueriedFont(RValue* args)
{
    // Checking first lets callers treat null as already reported: they just return and leave the
    // result as it was.
    const int32_t index = Int(args, 0);
    if (!Font_Exists(index))
    {
        ReportRuntimeError("trying to get texture from non-existing font");
        return nullptr;
    }
    return Font_Get(index);
}

// Where a glyph lies on the font's texture page.
std::array<double, 2> PagePosition(CFontKF& font, const FontGlyph& g)
{
    double x = g.x;
    double y = g.y;
    // Glyph positions are relative to the font's own image. If that image was packed onto a larger
    // page, its corner is added: a glyph at (10, 4) in an entry at (256, 128) lies at (266, 132).
    // Without an entry the glyph's own position already is the answer.
    if (const TexturePageEntry* e = font.GetPageEntry())
    {
        x += e->sourceX;
        y += e->sourceY;
    }
    return {x, y};
}

VKObjectBase* NewStructIn(RValue* slot)
{
    // The slot may hold an earlier value, which must be released before the struct takes its
    // place. The returned pointer is for filling the struct; the slot is what holds it.
    FreeValue(slot);
    return MakeStructValue(slot);
}

void F_FontCacheGlyph(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CFontKF* font = QueriedFont(args);
    if (font == nullptr)
    {
        return;
    }
    const FontGlyph* g = font->GetGlyph(static_cast<uint32_t>(Int(args, 1)));
    // The font exists but has no such glyph: no error is raised, and the result is not written.
    if (g == nullptr)
    {
        return;
    }
    // The position is worked out before the result is replaced, and the struct is made only once
    // there is something to put in it.
    const std::array<double, 2> at = PagePosition(*font, *g);
    VKObjectBase* out = NewStructIn(result);
    out->AddPropertyReal("x", at[0], kPlainAttributes);
    out->AddPropertyReal("y", at[1], kPlainAttributes);
}

void F_FontGetUvs(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CFontKF* font = QueriedFont(args);
    if (font == nullptr)
    {
        return;
    }
    // The whole texture, returned as it is when the font has no page entry, the page has no
    // texture or the texture has no size.
    std::array<double, 4> uvs = {0, 0, 1, 1};
    const TexturePageEntry* e = font->GetPageEntry();
    const CTexture* page = e != nullptr ? GR_Texture_GetCTexture(e->texture) : nullptr;
    // The size test keeps the divisions below from dividing by zero.
    if (page != nullptr && page->width > 0 && page->height > 0)
    {
        // Multiplying by these turns pixels into fractions of the page. On a page of 1024 by 512,
        // an entry at (256, 128) sized 128 by 64 gives 0.25, 0.25, 0.375 and 0.375, in the order
        // left, top, right, bottom.
        const float tw = 1.0f / static_cast<float>(page->width);
        const float th = 1.0f / static_cast<float>(page->height);
        uvs = {e->sourceX * tw, e->sourceY * th,
               static_cast<float>(e->sourceX + e->targetWidth) * tw,
               static_cast<float>(e->sourceY + e->targetHeight) * th};
    }
    RefDynamicArrayOfRValue* array = NewArrayResult(result);
    // The four slots must exist before the loop fetches them by position.
    array->Grow(4);
    for (int i = 0; i < 4; ++i)
    {
        SetRealResult(array->ElementAt(i), uvs[static_cast<size_t>(i)]);
    }
}

void F_FontGetTexture(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CFontKF* font = QueriedFont(args);
    if (font == nullptr)
    {
        return;
    }
    const int64_t handle = font->GetTexture();
    // The handle is read first and the old value released next. After that the handle is stored as
    // a number in the pointer field, not as an address to follow.
    FreeValue(result);
    result->ptr = reinterpret_cast<void*>(static_cast<intptr_t>(handle));
    result->flags = 0;
    result->kind = kKindPtr;
}

void F_FontGetInfo(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Looks the font up directly instead of through QueriedFont, so an unknown font raises no
    // error and simply leaves the result as it was.
    CFontKF* font = Font_Get(Int(args, 0));
    if (font == nullptr)
    {
        return;
    }
    VKObjectBase* info = NewStructIn(result);
    info->AddPropertyReal("ascenderOffset", font->ascenderOffset, kPlainAttributes);
    info->AddPropertyReal("ascender", font->ascender, kPlainAttributes);
    info->AddPropertyReal("size", font->size, kPlainAttributes);
    info->AddPropertyReal("spriteIndex", font->spriteIndex, kPlainAttributes);
    const TexturePageEntry* page = font->GetPageEntry();
    // The page entry's texture wins when there is one, as the glyph positions below are then given
    // on that page; otherwise the font's own texture is reported.
    info->AddPropertyReal("texture", page != nullptr ? page->texture : font->texture,
                          kPlainAttributes);
    info->AddPropertyString("name", font->GetFontName(), kPlainAttributes);
    info->AddPropertyBool("bold", font->bold, kPlainAttributes);
    info->AddPropertyBool("italic", font->italic, kPlainAttributes);
    // The glyph structs are collected in a local value, which is attached to the result only when
    // it is complete.
    RValue glyphsValue{};
    VKObjectBase* glyphs = MakeStructValue(&glyphsValue);
    for (size_t record = 0; record < font->GlyphCount(); ++record)
    {
        const FontGlyph& g = font->GlyphAt(record);
        // The member name is the character itself in UTF-8. The eight zeroed bytes leave room for
        // its bytes and a terminator, and p moves on while name keeps pointing at the start.
        // Character 233 takes two bytes, for example.
        char name[8] = {};
        char* p = name;
        UTF8_PutChar(&p, g.character);
        RValue glyphValue{};
        VKObjectBase* glyph = MakeStructValue(&glyphValue);
        // A glyph of a sprite font gets a single member and neither a page position nor kerning;
        // the full set is written for other fonts.
        if (font->IsSpriteFont())
        {
            glyph->AddPropertyReal("char", g.w, kPlainAttributes);
        }
        else
        {
            const std::array<double, 2> at = PagePosition(*font, g);
            glyph->AddPropertyReal("char", g.character, kPlainAttributes);
            glyph->AddPropertyReal("x", at[0], kPlainAttributes);
            glyph->AddPropertyReal("y", at[1], kPlainAttributes);
            glyph->AddPropertyReal("w", g.w, kPlainAttributes);
            glyph->AddPropertyReal("h", g.h, kPlainAttributes);
            glyph->AddPropertyReal("shift", g.shift, kPlainAttributes);
            glyph->AddPropertyReal("offset", g.offset, kPlainAttributes);
            // The member is left out when there are no pairs, so a script must test for it before
            // reading it.
            if (!g.kerning.empty())
            {
                RValue kerningValue{};
                RefDynamicArrayOfRValue* kerning = NewArrayResult(&kerningValue);
                // Pairs are laid out flat, the character followed by its amount, so 3 pairs take 6
                // elements and the pair at index 2 fills positions 4 and 5.
                const int count = static_cast<int>(g.kerning.size()) * 2;
                kerning->Grow(count);
                for (size_t i = 0; i < g.kerning.size(); ++i)
                {
                    const int at2 = static_cast<int>(i) * 2;
                    SetRealResult(kerning->ElementAt(at2), g.kerning[i].character);
                    SetRealResult(kerning->ElementAt(at2 + 1), g.kerning[i].amount);
                }
                // Filled first, attached second, released third: releasing it any earlier would
                // attach a value that is already gone. The same order is kept for each glyph and
                // for the whole glyph set.
                glyph->AddPropertyValue("kerning", &kerningValue, kPlainAttributes);
                FreeValue(&kerningValue);
            }
        }
        glyphs->AddPropertyValue(name, &glyphValue, kPlainAttributes);
        // The local value is made anew for each glyph, so it has to be released in each round or
        // references would pile up with the number of glyphs.
        FreeValue(&glyphValue);
    }
    info->AddPropertyValue("glyphs", &glyphsValue, kPlainAttributes);
    FreeValue(&glyphsValue);
}

// The spellings colour and color lead to the same function and must keep equal counts. Each count
// is the highest argument index the function reads plus one, as in
// draw_text_ext_transformed_colour, which reads up to index 12 and has 13. The functions rely on
// it because they do not look at the count passed to them.
constexpr BuiltinRow kTextFunctions[] = {
    {"draw_text", F_DrawText, 3},
    {"draw_text_ext", F_DrawTextExt, 5},
    {"draw_text_colour", F_DrawTextColour, 8},
    {"draw_text_color", F_DrawTextColour, 8},
    {"draw_text_ext_colour", F_DrawTextExtColour, 10},
    {"draw_text_ext_color", F_DrawTextExtColour, 10},
    {"draw_text_transformed", F_DrawTextTransformed, 6},
    {"draw_text_ext_transformed", F_DrawTextExtTransformed, 8},
    {"draw_text_transformed_colour", F_DrawTextTransformedColour, 11},
    {"draw_text_transformed_color", F_DrawTextTransformedColour, 11},
    {"draw_text_ext_transformed_colour", F_DrawTextExtTransformedColour, 13},
    {"draw_text_ext_transformed_color", F_DrawTextExtTransformedColour, 13},
    {"string_width", F_StringWidth, 1},
    {"string_width_ext", F_StringWidthExt, 3},
    {"string_height", F_StringHeight, 1},
    {"string_height_ext", F_StringHeightExt, 3},
    {"draw_set_font", F_DrawSetFont, 1},
    {"draw_get_font", F_DrawGetFont, 0},
    {"draw_set_halign", F_DrawSetHalign, 1},
    {"draw_get_halign", F_DrawGetHalign, 0},
    {"draw_set_valign", F_DrawSetValign, 1},
    {"draw_get_valign", F_DrawGetValign, 0},
    {"font_cache_glyph", F_FontCacheGlyph, 2},
    {"font_get_uvs", F_FontGetUvs, 1},
    {"font_get_texture", F_FontGetTexture, 1},
    {"font_get_info", F_FontGetInfo, 1},
};

}  // namespace

// Gives a view of the constant table without copying it, valid for as long as the program runs.
std::span<const BuiltinRow> TextFunctionRows()
{
    return kTextFunctions;
}

}  // namespace runner
