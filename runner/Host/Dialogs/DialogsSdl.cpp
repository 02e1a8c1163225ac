// The dialogs driver on SDL message boxes. They work before the game window exists and without
// it; the error dialog's Copy button puts the text on the clipboard and shows the dialog again,
// its Clear button shows it again without the text. SDL has no text field or file chooser: those
// forms go to the fallback driver.
#include "Host/Dialogs/DialogsDrivers.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace runner::host
{

namespace
{

// The most a message box shows; the whole text still reaches the clipboard through Copy.
constexpr size_t kMaxLines = 40;
// Counted in characters by FitDialogText. The "..." of a cut line and the closing line count are
// added on top of both limits.
constexpr size_t kMaxColumns = 160;

// No id is 0, the value the callers preset in pressed, so a box closed without a button matches
// none of them.
enum ButtonId
{
    kButtonOk = 1,
    kButtonAbort = 3,
    kButtonIgnore = 4,
    kButtonCopy = 1063,
    kButtonClear = 1064,
    kButtonYes = 1066,
    kButtonNo = 1067,
};

// Why no display can show a message box, or empty when one can.
std::string NoDisplayReason()
{
    // Once video is running, the driver in use decides and the environment is no longer consulted.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
             std::strcmp(driver, "evdev") == 0))
        {
            return std::string("video driver '") + driver + "' has no message boxes";
        }
        return {};
    }
    // Video is not up yet, so the environment is what tells which driver SDL would pick.
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    if (wanted != nullptr &&
        (std::strcmp(wanted, "offscreen") == 0 || std::strcmp(wanted, "dummy") == 0))
    {
        return std::string("SDL_VIDEODRIVER=") + wanted + " has no message boxes";
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset, and one usable variable is enough: an empty DISPLAY with
    // WAYLAND_DISPLAY set passes.
    if ((x11 == nullptr || x11[0] == '\0') && (wayland == nullptr || wayland[0] == '\0'))
    {
        return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    }
    return {};
}

// Message, error and question calls try an SDL box first and pass their own arguments to fallback_
// when it cannot open. fallback_ is owned here and used without a null check, so it must be set.
class SdlDialogs final : public Dialogs
{
public:
    explicit SdlDialogs(std::unique_ptr<Dialogs> fallback) : fallback_(std::move(fallback)) {}

    bool interactive() const override { return true; }

    void showMessage(std::string_view caption, std::string_view text) override
    {
        // The single button takes both Return and Escape; which way the box was closed is not
        // looked at.
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
             kButtonOk, "OK"},
        };
        int pressed = 0;
        if (!show(0, caption, text, buttons, 1, &pressed))
        {
            fallback_->showMessage(caption, text);
        }
    }

    ErrorDialogChoice showErrorDialog(std::string_view caption, std::string_view text,
                                      bool offerIgnore) override
    {
        // Four is the most that can be added: Abort, Ignore, Copy and Clear. count tells show how
        // many are filled.
        SDL_MessageBoxButtonData buttons[4] = {};
        int count = 0;
        // Escape belongs to Ignore when that is offered and to Abort otherwise, so one button at a
        // time holds the Escape default. Return stays with Abort.
        buttons[count++] = {
            SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                (offerIgnore ? 0u : Uint32{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT}),
            kButtonAbort, "Abort"};
        if (offerIgnore)
        {
            buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kButtonIgnore, "Ignore"};
        }
        // The clipboard needs SDL's video subsystem.
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        {
            buttons[count++] = {0, kButtonCopy, "Copy"};
        }
        buttons[count++] = {0, kButtonClear, "Clear"};
        // Clear drops the message: the dialog then shows " " and Copy has nothing to copy.
        bool cleared = false;
        // SDL closes the box on any button, so Copy and Clear go round again to show it anew. The
        // loop ends with a choice or when the box fails to open.
        for (;;)
        {
            int pressed = 0;
            if (!show(SDL_MESSAGEBOX_ERROR, caption, cleared ? std::string_view(" ") : text,
                      buttons, count, &pressed))
            {
                // The fallback receives the original text, even after Clear was pressed.
                return fallback_->showErrorDialog(caption, text, offerIgnore);
            }
            if (pressed == kButtonCopy)
            {
                if (!cleared)
                {
                    // SDL expects a terminated string, which a string_view does not promise. The
                    // copy is made from the uncut text, not from the shortened one in the box.
                    const std::string whole(text);
                    SDL_SetClipboardText(whole.c_str());
                }
                continue;
            }
            if (pressed == kButtonClear)
            {
                cleared = true;
                continue;
            }
            // Any result other than an offered Ignore ends as Abort, including a box closed
            // without a button.
            return pressed == kButtonIgnore && offerIgnore ? ErrorDialogChoice::Ignore
                                                           : ErrorDialogChoice::Abort;
        }
    }

    bool showQuestion(std::string_view caption, std::string_view text) override
    {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kButtonYes, "Yes"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kButtonNo, "No"},
        };
        int pressed = 0;
        if (!show(0, caption, text, buttons, 2, &pressed))
        {
            return fallback_->showQuestion(caption, text);
        }
        // Closing the box without a button counts as No.
        return pressed == kButtonYes;
    }

    std::optional<std::string> getText(std::string_view caption, std::string_view prompt,
                                       std::string_view defaultText) override
    {
        return fallback_->getText(caption, prompt, defaultText);
    }

    std::optional<LoginAnswer> getLogin(std::string_view caption, std::string_view user,
                                        std::string_view password) override
    {
        return fallback_->getLogin(caption, user, password);
    }

    std::optional<std::string> chooseFile(const FileDialogRequest& request) override
    {
        return fallback_->chooseFile(request);
    }

private:
    // Returns false when the box could not be shown; the callers then leave pressed unread and
    // turn to the fallback.
    static bool show(Uint32 flags, std::string_view caption, std::string_view text,
                     const SDL_MessageBoxButtonData* buttons, int count, int* pressed)
    {
        // title and shown own the terminated strings that data points into, so they must live
        // until SDL_ShowMessageBox returns.
        const std::string title(caption);
        const std::string shown = FitDialogText(text, kMaxLines, kMaxColumns);
        SDL_MessageBoxData data{};
        data.flags = flags;
        data.window = nullptr;
        data.title = title.c_str();
        data.message = shown.c_str();
        data.numbuttons = count;
        data.buttons = buttons;
        data.colorScheme = nullptr;
        // SDL reports success as 0, which becomes true here. The call blocks until the box is
        // closed.
        return SDL_ShowMessageBox(&data, pressed) == 0;
    }

    std::unique_ptr<Dialogs> fallback_;
};

}  // namespace

Result<std::unique_ptr<Dialogs>> makeSdlDialogs(std::unique_ptr<Dialogs> fallback)
{
    // On an error the fallback passed in is destroyed with the parameter, which is why makeDialogs
    // creates a new stream driver afterwards.
    const std::string reason = NoDisplayReason();
    if (!reason.empty())
    {
        return Error{reason};
    }
    return std::unique_ptr<Dialogs>(std::make_unique<SdlDialogs>(std::move(fallback)));
}

}  // namespace runner::host
