#include "Files/Debug/DialogForms.h"

#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Host/Signals.h"
#include "Host/Window/Window.h"
#include "Platform/ServiceCheck.h"

#include <bitset>
#include <chrono>
#include <thread>

namespace runner
{

namespace
{

// A modal form redraws about as often as a game frame.
constexpr auto kModalFrame = std::chrono::milliseconds(16);
constexpr size_t kKeyCodes = 256;
constexpr size_t kButtons = 8;

DialogForm* g_modal = nullptr;
std::unique_ptr<DialogForm> g_overlay;
std::function<void(const DialogForm&)> g_overlayDone;
// Keys and mouse buttons whose press a form took: their release is not the game's either.
std::bitset<kKeyCodes> g_keysTaken;
std::bitset<kButtons> g_buttonsTaken;

host::Window* MainWindow()
{
    return SERVICE_FILLED(g_dialogFormServices, mainWindow) ? g_dialogFormServices.mainWindow()
                                                            : nullptr;
}

bool PumpMessages()
{
    return !SERVICE_FILLED(g_dialogFormServices, processMessages) ||
           g_dialogFormServices.processMessages();
}

// A client-area position in back-buffer pixels (the back buffer is stretched over the window).
void ToBackBuffer(int x, int y, int* bx, int* by)
{
    int width = 0;
    int height = 0;
    GR_GetBackBufferSize(width, height);
    const host::Rect client = MainWindow() != nullptr ? MainWindow()->clientRect() : host::Rect{};
    *bx = client.width > 0 ? static_cast<int>(static_cast<int64_t>(x) * width / client.width) : x;
    *by =
        client.height > 0 ? static_cast<int>(static_cast<int64_t>(y) * height / client.height) : y;
}

void TakeKey(int code)
{
    if (code > 0 && static_cast<size_t>(code) < kKeyCodes)
    {
        g_keysTaken.set(static_cast<size_t>(code));
    }
}

// Releases a key the form took; true when it was one.
bool ReleaseTaken(int code)
{
    if (code <= 0 || static_cast<size_t>(code) >= kKeyCodes ||
        !g_keysTaken.test(static_cast<size_t>(code)))
    {
        return false;
    }
    g_keysTaken.reset(static_cast<size_t>(code));
    return true;
}

void TakeButton(int button)
{
    if (button > 0 && static_cast<size_t>(button) < kButtons)
    {
        g_buttonsTaken.set(static_cast<size_t>(button));
    }
}

bool ReleaseTakenButton(int button)
{
    if (button <= 0 || static_cast<size_t>(button) >= kButtons ||
        !g_buttonsTaken.test(static_cast<size_t>(button)))
    {
        return false;
    }
    g_buttonsTaken.reset(static_cast<size_t>(button));
    return true;
}

// Whether a release belongs to a press a form took (and forgets that press).
bool ReleaseOfTaken(const host::WindowEvent& event)
{
    if (event.kind == host::EventKind::MouseButtonUp)
    {
        return ReleaseTakenButton(event.button);
    }
    if (event.kind != host::EventKind::KeyUp)
    {
        return false;
    }
    const bool taken = ReleaseTaken(event.virtualKey);
    return ReleaseTaken(event.sideKey) || taken;
}

bool Offer(DialogForm& form, const host::WindowEvent& event, bool modal)
{
    using host::EventKind;
    switch (event.kind)
    {
        case EventKind::KeyDown:
            TakeKey(event.virtualKey);
            TakeKey(event.sideKey);
            if ((event.modifiers & host::kModControl) != 0 && event.virtualKey == 'V')
            {
                if (host::Window* window = MainWindow(); window != nullptr)
                {
                    form.paste(window->clipboardText());
                }
            }
            else
            {
                form.key(event.virtualKey, event.modifiers);
            }
            return true;
        case EventKind::KeyUp:
            return ReleaseOfTaken(event) || modal;
        case EventKind::TextInput:
            form.type(event.text);
            return true;
        case EventKind::MouseButtonDown:
        {
            int x = 0;
            int y = 0;
            ToBackBuffer(event.x, event.y, &x, &y);
            if (!modal && !form.layout.panel.contains(x, y))
            {
                return false;
            }
            TakeButton(event.button);
            if (event.button == host::kMouseLeft)
            {
                form.click(x, y);
            }
            return true;
        }
        case EventKind::MouseButtonUp:
            return ReleaseTakenButton(event.button) || modal;
        case EventKind::MouseWheel:
            return modal;
        default:
            return false;
    }
}

void FinishOverlayIfAnswered()
{
    if (g_overlay == nullptr || g_overlay->open())
    {
        return;
    }
    const std::unique_ptr<DialogForm> form = std::move(g_overlay);
    const auto done = std::move(g_overlayDone);
    g_overlayDone = nullptr;
    if (done)
    {
        done(*form);
    }
}

void DrawModalFrame(DialogForm& form)
{
    int width = 0;
    int height = 0;
    GR_GetBackBufferSize(width, height);
    DialogForm_Draw(form, width, height);
    VertexBatch_Flush();
    // Presenting sets the window's viewport; the game may be drawing with its own.
    const IntRect viewport = GR_D3D_GetStoredViewport();
    GR_D3D_Present();
    VertexBatch_EndFrame();
    GR_D3D_SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

class WindowDialogs final : public host::Dialogs
{
public:
    explicit WindowDialogs(std::unique_ptr<host::Dialogs> system) : system_(std::move(system)) {}

    bool interactive() const override { return system_->interactive(); }
    bool formsInWindow() const override { return DialogForms_CanDraw(); }

    void showMessage(std::string_view caption, std::string_view text) override
    {
        system_->showMessage(caption, text);
    }

    host::ErrorDialogChoice showErrorDialog(std::string_view caption, std::string_view text,
                                            bool offerIgnore) override
    {
        return system_->showErrorDialog(caption, text, offerIgnore);
    }

    bool showQuestion(std::string_view caption, std::string_view text) override
    {
        return system_->showQuestion(caption, text);
    }

    std::optional<std::string> getText(std::string_view caption, std::string_view prompt,
                                       std::string_view defaultText) override
    {
        const auto form = DialogForm::Text(caption, prompt, defaultText);
        if (!DialogForms_RunModal(*form))
        {
            return system_->getText(caption, prompt, defaultText);
        }
        if (form->state() != DialogFormState::Accepted)
        {
            return std::nullopt;
        }
        return form->fieldText(0);
    }

    std::optional<host::LoginAnswer> getLogin(std::string_view caption, std::string_view user,
                                              std::string_view password) override
    {
        const auto form = DialogForm::Login(user, password);
        if (!DialogForms_RunModal(*form))
        {
            return system_->getLogin(caption, user, password);
        }
        if (form->state() != DialogFormState::Accepted)
        {
            return std::nullopt;
        }
        return host::LoginAnswer{form->fieldText(0), form->fieldText(1)};
    }

    std::optional<std::string> chooseFile(const host::FileDialogRequest& request) override
    {
        const auto form = DialogForm::File(request);
        if (!DialogForms_RunModal(*form))
        {
            return system_->chooseFile(request);
        }
        if (form->state() != DialogFormState::Accepted)
        {
            return std::nullopt;
        }
        return form->chosenPath();
    }

private:
    std::unique_ptr<host::Dialogs> system_;
};

}  // namespace

DialogFormServices g_dialogFormServices;

std::string DialogForms_MissingServices()
{
    ServiceCheck check("the dialog forms'");
    SERVICE_NEED_LIST(check, DIALOG_FORM_SERVICES_ENTRIES, g_dialogFormServices);
    return check.Line();
}

bool DialogForms_CanDraw()
{
    // A hidden, minimised or empty window shows no form to anyone, and a modal form there would
    // wait for ever: the dialogs driver answers instead.
    host::Window* window = MainWindow();
    if (window == nullptr || !window->visible() || window->minimized())
    {
        return false;
    }
    const host::Rect drawable = window->drawableSize();
    return drawable.width > 0 && drawable.height > 0 && GR_GetDevice() != nullptr &&
           GR_D3D_GetBackBufferTexture() != nullptr;
}

bool DialogForms_RunModal(DialogForm& form)
{
    if (!DialogForms_CanDraw())
    {
        return false;
    }
    DialogForm* outer = g_modal;
    g_modal = &form;
    while (form.open())
    {
        if (host::quitSignalled() || !PumpMessages())
        {
            form.cancel();
            break;
        }
        if (!form.open() || !DialogForms_CanDraw())
        {
            break;
        }
        DrawModalFrame(form);
        std::this_thread::sleep_for(kModalFrame);
    }
    form.cancel();
    g_modal = outer;
    return true;
}

void DialogForms_ShowOverlay(std::unique_ptr<DialogForm> form,
                             std::function<void(const DialogForm&)> done)
{
    DialogForms_CloseOverlay();
    g_overlay = std::move(form);
    g_overlayDone = std::move(done);
}

bool DialogForms_OverlayOpen()
{
    return g_overlay != nullptr;
}

const DialogForm* DialogForms_Overlay()
{
    return g_overlay.get();
}

void DialogForms_CloseOverlay()
{
    if (g_overlay != nullptr)
    {
        g_overlay->cancel();
    }
    g_overlay.reset();
    g_overlayDone = nullptr;
}

void DialogForms_Reset()
{
    DialogForms_CloseOverlay();
    g_keysTaken.reset();
    g_buttonsTaken.reset();
}

bool DialogForms_DrawOverlay()
{
    if (g_overlay == nullptr || !DialogForms_CanDraw())
    {
        return false;
    }
    int width = 0;
    int height = 0;
    GR_GetBackBufferSize(width, height);
    DialogForm_Draw(*g_overlay, width, height);
    return true;
}

bool DialogForms_HandleEvent(const host::WindowEvent& event)
{
    DialogForm* form = g_modal != nullptr ? g_modal : g_overlay.get();
    if (form == nullptr)
    {
        return ReleaseOfTaken(event);
    }
    const bool taken = Offer(*form, event, g_modal != nullptr);
    if (g_modal == nullptr)
    {
        FinishOverlayIfAnswered();
    }
    return taken;
}

std::unique_ptr<host::Dialogs> MakeWindowDialogs(std::unique_ptr<host::Dialogs> system)
{
    return std::make_unique<WindowDialogs>(std::move(system));
}

}  // namespace runner
