#include "Files/Debug/DialogForm.h"

#include "Host/Window/KeyMap.h"
#include "Host/Window/Window.h"

#include <algorithm>

namespace runner
{

namespace
{

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t PreviousCodePoint(const std::string& text, size_t at)
{
    if (at == 0)
    {
        return 0;
    }
    --at;
    while (at > 0 && IsContinuation(text[at]))
    {
        --at;
    }
    return at;
}

size_t NextCodePoint(const std::string& text, size_t at)
{
    if (at >= text.size())
    {
        return text.size();
    }
    ++at;
    while (at < text.size() && IsContinuation(text[at]))
    {
        ++at;
    }
    return at;
}

// The index step places from at, wrapping around count.
size_t Wrap(size_t at, int step, size_t count)
{
    const size_t forward =
        step < 0 ? count - (static_cast<size_t>(-step) % count) : static_cast<size_t>(step) % count;
    return (at + forward) % count;
}

// Overwrites the whole buffer, including bytes past the end that an edit left behind.
void WipeText(std::string& text)
{
    text.resize(text.capacity());
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

}  // namespace

DialogForm::DialogForm(DialogFormKind kind, std::string_view caption, std::string_view prompt)
    : kind_(kind), caption_(caption), prompt_(prompt)
{}

DialogForm::~DialogForm()
{
    wipe();
}

std::unique_ptr<DialogForm> DialogForm::Message(std::string_view caption, std::string_view text)
{
    auto form = std::make_unique<DialogForm>(DialogFormKind::Message, caption, text);
    form->setButtons({{"OK", true}});
    return form;
}

std::unique_ptr<DialogForm> DialogForm::Question(std::string_view caption, std::string_view text)
{
    auto form = std::make_unique<DialogForm>(DialogFormKind::Question, caption, text);
    form->setButtons({{"Yes", true}, {"No", false}});
    return form;
}

std::unique_ptr<DialogForm> DialogForm::Text(std::string_view caption, std::string_view prompt,
                                             std::string_view defaultText)
{
    auto form = std::make_unique<DialogForm>(DialogFormKind::Text, caption, prompt);
    form->addField({}, defaultText, false, kTextFieldBytes);
    form->setButtons({{"OK", true}, {"Cancel", false}});
    return form;
}

std::unique_ptr<DialogForm> DialogForm::Login(std::string_view user, std::string_view password)
{
    auto form = std::make_unique<DialogForm>(DialogFormKind::Login, "Login", std::string_view());
    form->addField("Username", user, false, kTextFieldBytes);
    form->addField("Password", password, true, kTextFieldBytes);
    form->setButtons({{"OK", true}, {"Cancel", false}});
    return form;
}

void DialogForm::addField(std::string_view label, std::string_view text, bool masked,
                          size_t maxBytes)
{
    DialogFormField field;
    field.label = std::string(label);
    // The buffer never grows while the person types, so no copy of the text is left behind in
    // freed memory.
    field.text.reserve(maxBytes + 1);
    field.text.assign(text.substr(0, std::min(text.size(), maxBytes)));
    while (field.text.size() > 0 && field.text.size() < text.size() &&
           IsContinuation(text[field.text.size()]))
    {
        field.text.pop_back();
    }
    field.cursor = field.text.size();
    field.selected = !field.text.empty();
    field.masked = masked;
    field.maxBytes = maxBytes;
    fields_.push_back(std::move(field));
}

void DialogForm::setButtons(std::vector<DialogFormButton> buttons)
{
    buttons_ = std::move(buttons);
    if (focus_ >= fields_.size() + buttons_.size())
    {
        focus_ = 0;
    }
}

int DialogForm::focusedButton() const
{
    return focus_ >= fields_.size() ? static_cast<int>(focus_ - fields_.size()) : 0;
}

std::string DialogForm::filterLine() const
{
    if (request_.filters.empty())
    {
        return {};
    }
    const host::FileFilter& filter = request_.filters[filter_];
    std::string line = "Type: " + filter.description + " (";
    for (size_t i = 0; i < filter.patterns.size(); ++i)
    {
        line += (i > 0 ? ";" : "") + filter.patterns[i];
    }
    line += ")";
    return line;
}

void DialogForm::key(int virtualKey, uint32_t modifiers)
{
    if (!open())
    {
        return;
    }
    const bool onField = focusedField() >= 0;
    switch (virtualKey)
    {
        case host::kVkReturn:
            press(onField ? 0 : static_cast<size_t>(focusedButton()));
            return;
        case host::kVkSpace:
            if (!onField)
            {
                press(static_cast<size_t>(focusedButton()));
            }
            return;
        case host::kVkEscape:
            // A message and a question take only their own buttons.
            if (kind_ != DialogFormKind::Message && kind_ != DialogFormKind::Question)
            {
                const auto cancel = std::find_if(buttons_.begin(), buttons_.end(),
                                                 [](const auto& b) { return !b.accepts; });
                if (cancel != buttons_.end())
                {
                    press(static_cast<size_t>(cancel - buttons_.begin()));
                }
            }
            return;
        case host::kVkTab:
            if (kind_ == DialogFormKind::File && onField && (modifiers & host::kModShift) == 0)
            {
                complete();
            }
            else
            {
                moveFocus((modifiers & host::kModShift) != 0 ? -1 : 1);
            }
            return;
        case host::kVkUp:
        case host::kVkDown:
        {
            const int step = virtualKey == host::kVkUp ? -1 : 1;
            if (kind_ == DialogFormKind::File && request_.filters.size() > 1)
            {
                filter_ = Wrap(filter_, step, request_.filters.size());
                candidates_.clear();
            }
            else if (onField && fields_.size() > 1)
            {
                const int next = focusedField() + step;
                if (next >= 0 && next < static_cast<int>(fields_.size()))
                {
                    focus_ = static_cast<size_t>(next);
                }
            }
            return;
        }
        case host::kVkLeft:
        case host::kVkRight:
            if (!onField)
            {
                const int next = focusedButton() + (virtualKey == host::kVkLeft ? -1 : 1);
                if (next >= 0 && next < static_cast<int>(buttons_.size()))
                {
                    focus_ = fields_.size() + static_cast<size_t>(next);
                }
                return;
            }
            edit(virtualKey, modifiers);
            return;
        default:
            if (onField)
            {
                edit(virtualKey, modifiers);
            }
            return;
    }
}

void DialogForm::edit(int virtualKey, uint32_t)
{
    DialogFormField& field = fields_[focus_];
    const std::string before = kind_ == DialogFormKind::File ? field.text : std::string();
    if (field.selected)
    {
        switch (virtualKey)
        {
            case host::kVkBack:
            case host::kVkDelete:
                WipeText(field.text);
                field.cursor = 0;
                break;
            case host::kVkLeft:
            case host::kVkHome:
                field.cursor = 0;
                break;
            case host::kVkRight:
            case host::kVkEnd:
                field.cursor = field.text.size();
                break;
            default:
                return;
        }
        field.selected = false;
    }
    else
    {
        switch (virtualKey)
        {
            case host::kVkBack:
                if (field.cursor > 0)
                {
                    const size_t start = PreviousCodePoint(field.text, field.cursor);
                    field.text.erase(start, field.cursor - start);
                    field.cursor = start;
                }
                break;
            case host::kVkDelete:
                field.text.erase(field.cursor,
                                 NextCodePoint(field.text, field.cursor) - field.cursor);
                break;
            case host::kVkLeft:
                field.cursor = PreviousCodePoint(field.text, field.cursor);
                break;
            case host::kVkRight:
                field.cursor = NextCodePoint(field.text, field.cursor);
                break;
            case host::kVkHome:
                field.cursor = 0;
                break;
            case host::kVkEnd:
                field.cursor = field.text.size();
                break;
            default:
                return;
        }
    }
    if (kind_ == DialogFormKind::File && field.text != before)
    {
        candidates_.clear();
        notice_.clear();
    }
}

void DialogForm::type(std::string_view utf8)
{
    if (!open())
    {
        return;
    }
    if (askingToReplace_)
    {
        if (utf8 == "y" || utf8 == "Y" || utf8 == "n" || utf8 == "N")
        {
            confirmReplace(utf8 == "y" || utf8 == "Y");
        }
        return;
    }
    if (focusedField() < 0)
    {
        return;
    }
    std::string typed;
    for (const char c : utf8)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F)
        {
            typed += c;
        }
    }
    DialogFormField& field = fields_[focus_];
    const size_t kept = field.selected ? 0 : field.text.size();
    if (typed.empty() || kept + typed.size() > field.maxBytes)
    {
        WipeText(typed);
        return;
    }
    if (field.selected)
    {
        WipeText(field.text);
        field.cursor = 0;
        field.selected = false;
    }
    field.text.insert(field.cursor, typed);
    field.cursor += typed.size();
    WipeText(typed);
    if (kind_ == DialogFormKind::File)
    {
        candidates_.clear();
        notice_.clear();
    }
}

void DialogForm::paste(std::string_view utf8)
{
    type(utf8.substr(0, std::min(utf8.find_first_of("\r\n"), utf8.size())));
}

void DialogForm::click(int x, int y)
{
    if (!open())
    {
        return;
    }
    for (size_t i = 0; i < layout.fields.size() && i < fields_.size(); ++i)
    {
        if (layout.fields[i].contains(x, y))
        {
            focus_ = i;
            fields_[i].selected = false;
            fields_[i].cursor = fields_[i].text.size();
            return;
        }
    }
    for (size_t i = 0; i < layout.buttons.size() && i < buttons_.size(); ++i)
    {
        if (layout.buttons[i].contains(x, y))
        {
            focus_ = fields_.size() + i;
            press(i);
            return;
        }
    }
}

void DialogForm::accept()
{
    press(0);
}

void DialogForm::cancel()
{
    if (!open())
    {
        return;
    }
    state_ = DialogFormState::Cancelled;
    chosen_.clear();
    wipe();
}

void DialogForm::press(size_t button)
{
    if (!open() || button >= buttons_.size())
    {
        return;
    }
    const bool accepts = buttons_[button].accepts;
    if (kind_ == DialogFormKind::File)
    {
        if (askingToReplace_)
        {
            confirmReplace(accepts);
        }
        else if (accepts)
        {
            acceptFile();
        }
        else
        {
            cancel();
        }
        return;
    }
    if (accepts)
    {
        state_ = DialogFormState::Accepted;
    }
    else
    {
        cancel();
    }
}

void DialogForm::moveFocus(int step)
{
    const size_t count = fields_.size() + buttons_.size();
    if (count == 0)
    {
        return;
    }
    focus_ = Wrap(focus_, step, count);
    if (focus_ < fields_.size())
    {
        // A field reached by Tab has its whole text selected.
        DialogFormField& field = fields_[focus_];
        field.selected = !field.text.empty() && kind_ != DialogFormKind::File;
        field.cursor = field.text.size();
    }
}

void DialogForm::wipe()
{
    for (DialogFormField& field : fields_)
    {
        WipeText(field.text);
        field.cursor = 0;
        field.selected = false;
    }
}

}  // namespace runner
