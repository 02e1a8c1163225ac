// DialogForm: one dialog the runner draws in its own window, since the system has no text field
// or file chooser to offer: a message, a yes/no question, a one-line text form, the login form
// (user name and masked password) and the file form (a path field with Tab completion over the
// entries that match the chosen filter).
//
// The form is only the model: it takes key presses, typed text and clicks, edits its fields and
// decides when it is answered. DialogForm_Draw (DialogForms.h) draws it with the default font and
// records where its parts lie (for clicks); DialogForms runs it modally or as an overlay while
// the game steps. A masked field's text is never drawn or logged, and every field is wiped when
// the form goes.
//
// Thread: main thread.
#pragma once

#include "Host/Dialogs/Dialogs.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

enum class DialogFormKind : uint8_t
{
    Message,   // OK
    Question,  // Yes, No
    Text,      // one field; OK, Cancel
    Login,     // user name and masked password; OK, Cancel
    File,      // path field; Open or Save, Cancel
};

enum class DialogFormState : uint8_t
{
    Open,
    Accepted,   // OK, Yes, or a chosen file
    Cancelled,  // Cancel or No
};

// A rectangle in back-buffer pixels.
struct DialogFormRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const
    {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

struct DialogFormField
{
    std::string label;  // shown left of the field; empty for none
    std::string text;   // UTF-8
    size_t cursor = 0;  // byte offset, always at the start of a code point
    bool masked = false;
    // The whole text is selected (as a field is when it gets the focus): typing replaces it.
    bool selected = false;
    size_t maxBytes = 0;
};

struct DialogFormButton
{
    std::string label;
    bool accepts = false;  // false: cancels (or, asking to replace a file, goes back)
};

// Where the drawn parts lie, recorded by each draw; clicks are matched against it.
struct DialogFormLayout
{
    DialogFormRect panel;
    std::vector<DialogFormRect> fields;
    std::vector<DialogFormRect> buttons;
};

class DialogForm
{
public:
    // The field texts keep at most this many bytes (an entered text's buffer, less its end).
    static constexpr size_t kTextFieldBytes = 8193;
    static constexpr size_t kPathFieldBytes = 4095;
    // The most completion candidates the file form lists.
    static constexpr size_t kShownCandidates = 6;

    static std::unique_ptr<DialogForm> Message(std::string_view caption, std::string_view text);
    static std::unique_ptr<DialogForm> Question(std::string_view caption, std::string_view text);
    static std::unique_ptr<DialogForm> Text(std::string_view caption, std::string_view prompt,
                                            std::string_view defaultText);
    static std::unique_ptr<DialogForm> Login(std::string_view user, std::string_view password);
    // The path field starts with the request's folder (else the current folder) joined with
    // its file name. A save form starts with the filter chosen in the last save form answered,
    // when it offers that filter; else, like an open form, with the first.
    static std::unique_ptr<DialogForm> File(const host::FileDialogRequest& request);

    // A form of the kind with no fields or buttons yet; the factories above fill it.
    DialogForm(DialogFormKind kind, std::string_view caption, std::string_view prompt);
    // Forms are not copied or moved, so that no copy of a field outlives the wipe.
    DialogForm(const DialogForm&) = delete;
    DialogForm& operator=(const DialogForm&) = delete;
    ~DialogForm();

    // ---- Input ---------------------------------------------------------------------------------

    // A key press (auto-repeats included) by virtual-key code, with host::KeyModifier bits.
    // Return presses the focused button (the first one when a field has the focus), Escape
    // cancels a form with a Cancel button, Tab moves between fields (the file form completes
    // its path instead), Up and Down change the file form's filter.
    void key(int virtualKey, uint32_t modifiers);
    // Typed text into the focused field at the cursor; control characters are dropped, and
    // text that would not fit the field is refused whole.
    void type(std::string_view utf8);
    // The first line of a pasted text, typed.
    void paste(std::string_view utf8);
    // A click at back-buffer pixels, matched against the last recorded layout.
    void click(int x, int y);
    // What the first button and the Cancel button do.
    void accept();
    void cancel();

    // ---- State ---------------------------------------------------------------------------------

    DialogFormKind kind() const { return kind_; }
    DialogFormState state() const { return state_; }
    bool open() const { return state_ == DialogFormState::Open; }
    const std::string& caption() const { return caption_; }
    const std::string& prompt() const { return prompt_; }
    const std::vector<DialogFormField>& fields() const { return fields_; }
    const std::string& fieldText(size_t index) const { return fields_.at(index).text; }
    // The focused field, or -1 when a button has the focus.
    int focusedField() const { return focus_ < fields_.size() ? static_cast<int>(focus_) : -1; }
    // The focused button's index.
    int focusedButton() const;
    const std::vector<DialogFormButton>& buttons() const { return buttons_; }
    // A line under the fields: why a file cannot be taken, or a question about it.
    const std::string& notice() const { return notice_; }
    // The file form's completion candidates (folders end with '/'), and the filter line.
    const std::vector<std::string>& candidates() const { return candidates_; }
    std::string filterLine() const;
    // The file form's answer: the whole path once accepted.
    const std::string& chosenPath() const { return chosen_; }

    DialogFormLayout layout;

private:
    void addField(std::string_view label, std::string_view text, bool masked, size_t maxBytes);
    void setButtons(std::vector<DialogFormButton> buttons);
    void press(size_t button);
    void edit(int virtualKey, uint32_t modifiers);
    void moveFocus(int step);
    void wipe();

    // The file form (DialogFormFile.cpp).
    void complete();
    void acceptFile();
    void confirmReplace(bool yes);
    std::string resolve(std::string_view text) const;
    bool matchesFilter(std::string_view name) const;
    // A save form that is answered keeps its filter for the next save form.
    void keepSaveFilter() const;
    std::vector<DialogFormButton> fileButtons() const;

    DialogFormKind kind_ = DialogFormKind::Message;
    DialogFormState state_ = DialogFormState::Open;
    std::string caption_;
    std::string prompt_;
    std::vector<DialogFormField> fields_;
    std::vector<DialogFormButton> buttons_;
    // Fields first, then buttons.
    size_t focus_ = 0;
    std::string notice_;
    std::vector<std::string> candidates_;

    host::FileDialogRequest request_;
    std::string folder_;     // where a relative path is taken from
    std::string extension_;  // added to a saved name without one
    size_t filter_ = 0;
    bool askingToReplace_ = false;
    std::string chosen_;
};

// True when the name matches a chooser pattern: '*' any run, '?' any one character, letters in
// either case; "*.*" matches every name.
bool DialogForm_MatchPattern(std::string_view pattern, std::string_view name);

}  // namespace runner
