// The text layer: the current font and alignment, the splitting of a UTF-8 text into display
// lines with optional word wrapping, the measures, and the drawing of text as one textured quad
// per glyph in the shared vertex batch (sprite fonts as sprite frames). The drawing built-ins,
// the high-score table and the text tracks of sequences call these cores.
//
// Every core except the state accessors first makes the active font: the current font when it
// exists, else the default font, built on first need and kept outside the font table (the
// "Roboto Mono" description for games with the new-format flag, the 256 x 128 "debug" bitmap
// font for older ones).
//
// Thread: main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace runner
{

class CFontKF;

struct TextLine
{
    TextLine* next = nullptr;
    uint32_t* text = nullptr;  // into the list's buffer, zero-terminated by the split
    float xOffset = 0;
    float yOffset = 0;
    float wordSpacing = 0;
    float width = 0;
    bool paragraphEnd = false;
    int32_t wordCount = 0;
};

// The lines of one split or layout, over one code-point buffer that the list owns.
class TextLineList
{
public:
    TextLineList() = default;
    TextLineList(const TextLineList&) = delete;
    TextLineList& operator=(const TextLineList&) = delete;

    void Clear();
    void Append(uint32_t* text);

    TextLine* head = nullptr;
    TextLine* tail = nullptr;
    int32_t count = 0;
    std::vector<uint32_t> buffer;  // code points, the last one 0

private:
    std::vector<std::unique_ptr<TextLine>> nodes_;
};

// Whitespace for wrapping: 0, 9 to 13, 32, 133, 5760, 6158, 8192 to 8198, 8200 to 8205, 8232,
// 8233, 8287 and 12288.
bool GR_Text_IsSpace(uint32_t c);

// ---- State --------------------------------------------------------------------------------------

// An existing font becomes current; anything else makes it -1 (the default font).
void GR_Text_SetFont(int32_t font);
int32_t GR_Text_GetFont();
// 1 and 2 are stored; any other value stores 0.
void GR_Text_SetHAlign(int32_t align);
void GR_Text_SetVAlign(int32_t align);
int32_t GR_Text_GetHAlign();
int32_t GR_Text_GetVAlign();
// Makes the current (else the default) font active and returns it.
CFontKF* GR_Text_UseCurrentFont();

// The default font and alignments (-1, 0, 0) for the scope's drawing; the game's font and
// alignments come back at its end.
class TextDefaultsScope
{
public:
    TextDefaultsScope()
        : font_(GR_Text_GetFont()), hAlign_(GR_Text_GetHAlign()), vAlign_(GR_Text_GetVAlign())
    {
        GR_Text_SetFont(-1);
        GR_Text_SetHAlign(0);
        GR_Text_SetVAlign(0);
    }
    ~TextDefaultsScope()
    {
        GR_Text_SetFont(font_);
        GR_Text_SetHAlign(hAlign_);
        GR_Text_SetVAlign(vAlign_);
    }
    TextDefaultsScope(const TextDefaultsScope&) = delete;
    TextDefaultsScope& operator=(const TextDefaultsScope&) = delete;

private:
    int32_t font_;
    int32_t hAlign_;
    int32_t vAlign_;
};
// Current font -1, alignments 0, the draw colour black and the draw alpha 1 (game end and
// restart).
void GR_Text_ResetState();
// Deletes the default font and resets the state (runner shutdown).
void GR_Text_Shutdown();

// ---- Drawing and measuring ----------------------------------------------------------------------
// Separation below 0 is the font's line height; a wrap width below 0 means no wrapping. A null
// text draws and measures nothing.

void GR_Text_Draw(float x, float y, const char* text, int32_t separation, int32_t width);
void GR_Text_DrawColour(float x, float y, const char* text, int32_t separation, int32_t width,
                        uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
void GR_Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t width,
                             float xscale, float yscale, float angle);
void GR_Text_DrawTransformedColour(float x, float y, const char* text, int32_t separation,
                                   int32_t width, float xscale, float yscale, float angle,
                                   uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
// The widest line; the separation is not used.
int32_t GR_Text_StringWidth(const char* text, int32_t separation, int32_t width);
// Line height + separation x (lines - 1); 0 without lines.
int32_t GR_Text_StringHeight(const char* text, int32_t separation, int32_t width);

// Splits text into lines wrapped at width, with the active font's advances. A line that cannot
// take even its first character logs "unable to fit" on the output console and ends the split.
void GR_Text_SplitLines(const char* text, int32_t width, TextLineList& list);

// Text tracks: lays out a framed block (alignment bits 0-7: 0 none, 1 centre, 2 right, 3
// justify; bits 8 and up: 1 middle, 2 bottom) and draws it.
void GR_Text_LayoutLines(const char* text, TextLineList& list, int32_t frameWidth,
                         int32_t frameHeight, int32_t alignment, bool wrap, float characterSpacing,
                         float lineSpacing, float paragraphSpacing, float* widthOut,
                         float* heightOut);
void GR_Text_DrawLines(float x, float y, TextLineList& list, float characterSpacing);

// Number of code points before the 0.
int32_t CodepointStrLen(const uint32_t* text);

}  // namespace runner
