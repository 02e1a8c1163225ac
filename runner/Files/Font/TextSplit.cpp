// Splitting text into lines: display lines with optional word wrapping for the draw cores, and
// the framed, aligned blocks of text tracks.
#include "Files/Font/Font_Class.h"
#include "Files/Font/Text.h"
#include "Files/Font/TextInternal.h"
#include "Platform/Console.h"
#include "Platform/Utf8.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace runner
{

namespace
{

constexpr int32_t kNoWrap = 10000000;
constexpr uint32_t kCR = 13;
constexpr uint32_t kLF = 10;

// The text's code points after the legacy '#' line breaks, with a 0 after them; the count.
int32_t Decode(const char* text, std::vector<uint32_t>& buffer)
{
    std::string copy(text);
    const int32_t n = ConvertHashToNewline(copy.data(), Text_NewFormat());
    buffer.assign(static_cast<size_t>(std::max(n, 0)) + 1, 0);
    const char* p = copy.c_str();
    for (int32_t i = 0; i < n && *p != 0; ++i)
    {
        buffer[static_cast<size_t>(i)] = UTF8_GetChar(&p);
    }
    return n;
}

}  // namespace

void TextLineList::Clear()
{
    nodes_.clear();
    head = tail = nullptr;
    count = 0;
    buffer.clear();
}

void TextLineList::Append(uint32_t* text)
{
    nodes_.push_back(std::make_unique<TextLine>());
    TextLine* line = nodes_.back().get();
    line->text = text;
    if (tail != nullptr)
    {
        tail->next = line;
    }
    else
    {
        head = line;
    }
    tail = line;
    ++count;
}

bool GR_Text_IsSpace(uint32_t c)
{
    return c == 0 || (c >= 9 && c <= 13) || c == 32 || c == 133 || c == 5760 || c == 6158 ||
           (c >= 8192 && c <= 8198) || (c >= 8200 && c <= 8205) || c == 8232 || c == 8233 ||
           c == 8287 || c == 12288;
}

int32_t CodepointStrLen(const uint32_t* text)
{
    int32_t n = 0;
    while (text != nullptr && text[n] != 0)
    {
        ++n;
    }
    return n;
}

void GR_Text_SplitLines(const char* text, int32_t width, TextLineList& list)
{
    if (text == nullptr)
    {
        return;
    }
    list.Clear();
    const int32_t n = Decode(text, list.buffer);
    if (n < 1)
    {
        return;
    }
    CFontKF* font = Text_ActiveFont();
    uint32_t* b = list.buffer.data();
    const bool wrap = width >= 0;
    const int32_t w = wrap ? width : kNoWrap;
    int32_t d = 0;
    int32_t c = 0;
    uint32_t remembered = b[0];
    while (d < n)
    {
        int32_t sum = 0;
        if (!wrap)
        {
            while (c < n && b[c] != kCR && b[c] != kLF)
            {
                remembered = b[c + 1];
                ++c;
            }
        }
        else
        {
            while (c < n && b[c] == 32)
            {
                ++c;
            }
            while (c < n && sum < w && b[c] != kCR && b[c] != kLF)
            {
                sum += font != nullptr ? font->GetAdvance(b[c]) : 0;
                remembered = b[c + 1];
                ++c;
            }
        }
        // A CR straight after an LF break, or an LF after a CR break, joins that break.
        if ((b[c] == kLF && remembered == kCR) || (b[c] == kCR && remembered == kLF))
        {
            d = c = c + 1;
            continue;
        }
        if (!wrap)
        {
            remembered = b[c];
            b[c] = 0;
            list.Append(b + d);
            d = c = c + 1;
            continue;
        }
        int32_t e = sum > w ? c - 1 : c;
        if (b[e] == kCR || b[e] == kLF)
        {
            remembered = b[e];
            b[e] = 0;
            list.Append(b + d);
            d = c = e + 1;
            continue;
        }
        if (e == d)
        {
            GetOutputConsole().Output(
                "string \"%s\" with width %d - unable to fit\ncallstack - %s\n", text, w, "");
            return;
        }
        if (e != n && !GR_Text_IsSpace(b[e]) && d < e)
        {
            int32_t space = e - 1;
            while (space > d && b[space] != 32)
            {
                --space;
            }
            if (space > d)
            {
                e = space;
            }
            else
            {
                // No place to break: the word stays whole on its line.
                while (!GR_Text_IsSpace(b[e]))
                {
                    ++e;
                }
            }
        }
        if (e > d)
        {
            int32_t end = e;
            while (end > d && GR_Text_IsSpace(b[end - 1]))
            {
                --end;
            }
            b[end] = 0;
        }
        b[e] = 0;
        list.Append(b + d);
        d = c = e + 1;
    }
}

void GR_Text_LayoutLines(const char* text, TextLineList& list, int32_t frameWidth,
                         int32_t frameHeight, int32_t alignment, bool wrap, float characterSpacing,
                         float lineSpacing, float paragraphSpacing, float* widthOut,
                         float* heightOut)
{
    if (text == nullptr)
    {
        return;
    }
    list.Clear();
    CFontKF* font = Text_ActiveFont();
    const int32_t n = Decode(text, list.buffer);
    uint32_t* b = list.buffer.data();

    // Paragraphs end at every run of CR and LF; a run at the start makes an empty first one.
    std::vector<std::pair<int32_t, int32_t>> paragraphs;
    int32_t start = 0;
    for (int32_t i = 0; i < n;)
    {
        if (b[i] == kCR || b[i] == kLF)
        {
            paragraphs.emplace_back(start, i);
            while (i < n && (b[i] == kCR || b[i] == kLF))
            {
                b[i++] = 0;
            }
            start = i;
        }
        else
        {
            ++i;
        }
    }
    if (start < n)
    {
        paragraphs.emplace_back(start, n);
    }

    const float lh = font != nullptr ? static_cast<float>(font->lineHeight) : 0;
    const float sp = font != nullptr ? static_cast<float>(font->GetAdvance(32)) : 0;
    float y = 0;
    float widest = 0;
    auto addLine = [&](uint32_t* at, float width, int32_t words, bool paragraphEnd) {
        list.Append(at);
        list.tail->yOffset = y;
        list.tail->width = width;
        list.tail->wordCount = words;
        list.tail->paragraphEnd = paragraphEnd;
        widest = std::max(widest, width);
        y += lh + lineSpacing;
        if (paragraphEnd)
        {
            y += paragraphSpacing;
        }
    };
    for (const auto& [from, to] : paragraphs)
    {
        if (!wrap)
        {
            const float width =
                font != nullptr
                    ? static_cast<float>(font->GetStringWidth(b + from, characterSpacing))
                    : 0;
            addLine(b + from, width, 0, true);
            continue;
        }
        int32_t r = from;
        while (r < to && b[r] == 32)
        {
            ++r;
        }
        if (r >= to)
        {
            y += lh + lineSpacing + paragraphSpacing;
            continue;
        }
        // Words are compacted in place, one space between them; a line ends where the next word
        // does not fit.
        int32_t lineStart = r;
        int32_t write = r;
        float lineWidth = 0;
        int32_t words = 0;
        while (r < to)
        {
            int32_t wordEnd = r;
            while (wordEnd < to && b[wordEnd] != 32)
            {
                ++wordEnd;
            }
            const uint32_t saved = b[wordEnd];
            b[wordEnd] = 0;
            const float wordWidth =
                font != nullptr ? font->GetPrefixWidth(b + r, wordEnd - r, characterSpacing) : 0;
            b[wordEnd] = saved;
            if (words > 0 && lineWidth + wordWidth > static_cast<float>(frameWidth))
            {
                b[write] = 0;
                addLine(b + lineStart, lineWidth, words, false);
                lineStart = write = write + 1;
                lineWidth = 0;
                words = 0;
            }
            if (words > 0)
            {
                b[write++] = 32;
                lineWidth += sp + characterSpacing;
            }
            for (int32_t i = r; i < wordEnd; ++i)
            {
                b[write++] = b[i];
            }
            lineWidth += wordWidth;
            ++words;
            r = wordEnd;
            while (r < to && b[r] == 32)
            {
                ++r;
            }
        }
        b[write] = 0;
        addLine(b + lineStart, lineWidth, words, true);
    }

    const float height = y - lineSpacing - paragraphSpacing;
    const int32_t horizontal = alignment & 0xFF;
    const int32_t vertical = alignment >> 8;
    const float reference = wrap ? static_cast<float>(frameWidth) : widest;
    for (TextLine* line = list.head; line != nullptr; line = line->next)
    {
        if (wrap && vertical == 1)
        {
            line->yOffset += (static_cast<float>(frameHeight) - height) / 2;
        }
        else if (wrap && vertical == 2)
        {
            line->yOffset += static_cast<float>(frameHeight) - height;
        }
        if (horizontal == 1)
        {
            line->xOffset = (reference - line->width) / 2;
        }
        else if (horizontal == 2)
        {
            line->xOffset = reference - line->width;
        }
        else if (horizontal == 3 && !line->paragraphEnd && line->wordCount > 1)
        {
            line->wordSpacing = (reference - line->width) / static_cast<float>(line->wordCount - 1);
        }
    }
    if (widthOut != nullptr)
    {
        *widthOut = widest;
    }
    if (heightOut != nullptr)
    {
        *heightOut = height;
    }
}

}  // namespace runner
