// Drawing a dialog form: a window-pixel pass over the back buffer that leaves the game's drawing
// state as it found it, and the form's panel, texts, fields and buttons in the default font.
#include "Files/Debug/DialogForms.h"

#include "Files/Font/Font_Class.h"
#include "Files/Font/Text.h"
#include "Files/Graphics/DrawShapes.h"
#include "Files/Graphics/WindowPass.h"
#include "Platform/Utf8.h"

#include <algorithm>
#include <array>

namespace runner
{

namespace
{

// Colours as 0xBBGGRR.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | (g << 8) | (b << 16);
}
constexpr uint32_t kBorder = Rgb(100, 100, 100);
constexpr uint32_t kTitle = Rgb(31, 74, 122);
constexpr uint32_t kTitleText = Rgb(255, 255, 255);
constexpr uint32_t kBody = Rgb(240, 240, 240);
constexpr uint32_t kText = Rgb(0, 0, 0);
constexpr uint32_t kFieldBorder = Rgb(122, 122, 122);
constexpr uint32_t kFocus = Rgb(0, 120, 215);
constexpr uint32_t kField = Rgb(255, 255, 255);
constexpr uint32_t kSelectedText = Rgb(255, 255, 255);
constexpr uint32_t kCandidate = Rgb(64, 64, 64);
constexpr uint32_t kNotice = Rgb(170, 0, 0);
constexpr uint32_t kButton = Rgb(225, 225, 225);
constexpr uint32_t kButtonBorder = Rgb(173, 173, 173);

std::string_view FirstLine(std::string_view text)
{
    return text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
}

// Code points, counted by their lead bytes, without copying the text.
size_t CountCodePoints(std::string_view text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::vector<uint32_t> CodePoints(std::string_view text)
{
    const std::string copy(text);
    std::vector<uint32_t> points;
    for (const char* at = copy.c_str(); *at != '\0';)
    {
        points.push_back(UTF8_GetChar(&at));
    }
    return points;
}

class Painter
{
public:
    explicit Painter(CFontKF* font) : font_(font) {}

    int lineHeight() const { return font_ != nullptr ? std::max(1, font_->GetLineHeight()) : 12; }

    int width(const std::vector<uint32_t>& points) const
    {
        int w = 0;
        for (const uint32_t c : points)
        {
            w += font_ != nullptr ? font_->GetAdvance(c) : 0;
        }
        return w;
    }
    int width(std::string_view text) const { return width(CodePoints(text)); }

    static void fill(const DialogFormRect& r, uint32_t colour)
    {
        if (r.width <= 0 || r.height <= 0)
        {
            return;
        }
        Graphics_DrawRectangleColour(
            static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.width - 1),
            static_cast<float>(r.y + r.height - 1), colour, colour, colour, colour, 0);
    }

    static void frame(const DialogFormRect& r, uint32_t border, uint32_t inside)
    {
        fill(r, border);
        fill({r.x + 1, r.y + 1, r.width - 2, r.height - 2}, inside);
    }

    void line(int x, int y, std::vector<uint32_t> points, uint32_t colour) const
    {
        if (font_ == nullptr || points.empty())
        {
            return;
        }
        points.push_back(0);
        font_->DrawColour(static_cast<float>(x), static_cast<float>(y), points.data(), colour,
                          colour, colour, colour, 1.0f);
    }
    void line(int x, int y, std::string_view text, uint32_t colour) const
    {
        line(x, y, CodePoints(text), colour);
    }

private:
    CFontKF* font_;
};

// The part of a field's text that fits its width with the cursor in view: the first and end code
// point and the cursor's pixel offset.
struct Visible
{
    size_t first = 0;
    size_t end = 0;
    int cursorX = 0;
};

Visible FitField(const Painter& painter, const std::vector<uint32_t>& points, size_t cursor,
                 int room)
{
    std::vector<int> advance;
    for (const uint32_t c : points)
    {
        advance.push_back(painter.width(std::vector<uint32_t>{c}));
    }
    Visible v;
    int left = 0;
    for (size_t i = 0; i < cursor; ++i)
    {
        left += advance[i];
    }
    while (v.first < cursor && left > room)
    {
        left -= advance[v.first++];
    }
    v.cursorX = left;
    int used = 0;
    v.end = v.first;
    while (v.end < points.size() && used + advance[v.end] <= room)
    {
        used += advance[v.end++];
    }
    return v;
}

void DrawField(const Painter& painter, const DialogFormField& field, const DialogFormRect& box,
               bool focused, int pad)
{
    painter.frame(box, focused ? kFocus : kFieldBorder, kField);
    // A masked field shows one '*' per character and never reads the characters themselves.
    const std::vector<uint32_t> points =
        field.masked ? std::vector<uint32_t>(CountCodePoints(field.text), '*')
                     : CodePoints(field.text);
    // A default text need not be well-formed UTF-8: the two counts may then differ.
    const size_t cursor = std::min(
        points.size(), CountCodePoints(std::string_view(field.text).substr(0, field.cursor)));
    const int room = box.width - 2 * pad;
    const Visible v = FitField(painter, points, cursor, room);
    const std::vector<uint32_t> shown(points.begin() + static_cast<std::ptrdiff_t>(v.first),
                                      points.begin() + static_cast<std::ptrdiff_t>(v.end));
    const int textY = box.y + (box.height - painter.lineHeight()) / 2;
    const int textX = box.x + pad;
    if (focused && field.selected && !shown.empty())
    {
        painter.fill({textX, textY, painter.width(shown), painter.lineHeight()}, kFocus);
        painter.line(textX, textY, shown, kSelectedText);
        return;
    }
    painter.line(textX, textY, shown, kText);
    if (focused)
    {
        painter.fill({textX + v.cursorX, textY, 1, painter.lineHeight()}, kText);
    }
}

}  // namespace

void DialogForm_Draw(DialogForm& form, int backWidth, int backHeight)
{
    if (backWidth <= 0 || backHeight <= 0)
    {
        return;
    }
    const WindowPass pass(backWidth, backHeight);
    if (!pass.ok())
    {
        return;
    }
    const TextDefaultsScope textDefaults;
    const Painter painter(GR_Text_UseCurrentFont());
    const int lh = painter.lineHeight();
    const int pad = std::max(4, lh / 2);
    const int em = std::max(1, painter.width("M"));

    // ---- Layout
    const int panelWidth = std::max(std::min(backWidth - 8, std::max(44 * em, 320)), 16);
    const int inner = panelWidth - 2 * pad;
    const bool isFile = form.kind() == DialogFormKind::File;
    const size_t columns = static_cast<size_t>(std::max(8, inner / em));
    int labelWidth = 0;
    for (const DialogFormField& field : form.fields())
    {
        if (!field.label.empty())
        {
            labelWidth = std::max(labelWidth, painter.width(field.label) + pad);
        }
    }
    const int fieldHeight = lh + 6;
    const int titleHeight = lh + pad;
    const std::string filter = form.filterLine();
    const int listHeight = isFile ? static_cast<int>(DialogForm::kShownCandidates + 1) * lh : 0;
    const int noticeHeight = isFile || !form.notice().empty() ? lh + pad / 2 : 0;
    const int buttonHeight = lh + 8;
    const int fieldCount = static_cast<int>(form.fields().size());
    const int fixedHeight = titleHeight + pad + (filter.empty() ? 0 : lh + pad / 2) +
                            fieldCount * (fieldHeight + pad / 2) + listHeight + noticeHeight + pad +
                            buttonHeight + pad;
    // A long prompt is cut to the lines the back buffer has room for, each to about one line.
    const int promptLines = std::max(2, (backHeight - 8 - fixedHeight - pad) / lh) - 1;
    const std::string prompt =
        form.prompt().empty()
            ? std::string()
            : host::FitDialogText(form.prompt(), static_cast<size_t>(promptLines), columns);
    const int promptHeight = prompt.empty() ? 0 : GR_Text_StringHeight(prompt.c_str(), -1, inner);
    const int bodyHeight = fixedHeight - titleHeight + (promptHeight > 0 ? promptHeight + pad : 0);
    DialogFormLayout layout;
    layout.panel = {(backWidth - panelWidth) / 2, 0, panelWidth, titleHeight + bodyHeight};
    layout.panel.y = std::max(0, (backHeight - layout.panel.height) / 2);
    const int left = layout.panel.x + pad;

    // ---- Panel and title
    painter.frame(layout.panel, kBorder, kBody);
    painter.fill({layout.panel.x + 1, layout.panel.y + 1, panelWidth - 2, titleHeight - 1}, kTitle);
    painter.line(left, layout.panel.y + (titleHeight - lh) / 2,
                 host::FitDialogText(FirstLine(form.caption()), 1, columns), kTitleText);
    int y = layout.panel.y + titleHeight + pad;

    // ---- Prompt, filter, fields
    if (promptHeight > 0)
    {
        GR_Text_DrawColour(static_cast<float>(left), static_cast<float>(y), prompt.c_str(), -1,
                           inner, kText, kText, kText, kText, 1.0f);
        y += promptHeight + pad;
    }
    if (!filter.empty())
    {
        painter.line(left, y, filter, kCandidate);
        y += lh + pad / 2;
    }
    for (int i = 0; i < fieldCount; ++i)
    {
        const DialogFormField& field = form.fields()[static_cast<size_t>(i)];
        painter.line(left, y + 3, field.label, kText);
        const DialogFormRect box{left + labelWidth, y, inner - labelWidth, fieldHeight};
        DrawField(painter, field, box, form.focusedField() == i, 3);
        layout.fields.push_back(box);
        y += fieldHeight + pad / 2;
    }

    // ---- Completion candidates and the notice
    if (isFile)
    {
        const auto& names = form.candidates();
        const size_t shown = std::min(names.size(), DialogForm::kShownCandidates);
        for (size_t i = 0; i < shown; ++i)
        {
            painter.line(left + pad, y + static_cast<int>(i) * lh, names[i], kCandidate);
        }
        if (names.size() > shown)
        {
            painter.line(left + pad, y + static_cast<int>(shown) * lh,
                         "... and " + std::to_string(names.size() - shown) + " more", kCandidate);
        }
        y += listHeight;
    }
    if (noticeHeight > 0)
    {
        painter.line(left, y, form.notice(), kNotice);
        y += noticeHeight;
    }

    // ---- Buttons, right-aligned
    y += pad;
    const auto& buttons = form.buttons();
    std::vector<int> widths;
    int total = 0;
    for (const DialogFormButton& button : buttons)
    {
        widths.push_back(std::max(painter.width(button.label) + 2 * pad, 6 * em));
        total += widths.back() + pad;
    }
    int x = layout.panel.x + panelWidth - total;
    const bool buttonFocused = form.focusedField() < 0;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const DialogFormRect box{x, y, widths[i], buttonHeight};
        const bool focused = buttonFocused ? form.focusedButton() == static_cast<int>(i) : i == 0;
        painter.frame(box, focused ? kFocus : kButtonBorder, kButton);
        const int labelX = box.x + (box.width - painter.width(buttons[i].label)) / 2;
        painter.line(labelX, box.y + (buttonHeight - lh) / 2, buttons[i].label, kText);
        layout.buttons.push_back(box);
        x += widths[i] + pad;
    }
    form.layout = std::move(layout);
}

}  // namespace runner
