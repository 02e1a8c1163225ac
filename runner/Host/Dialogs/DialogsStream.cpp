// The dialogs driver for runs without a display: the text goes to a stream (stderr) and every
// dialog answers at once with its default: OK for a message, No for a question, Cancel for the
// forms, Abort for an error.
#include "Host/Dialogs/Dialogs.h"

namespace runner::host
{

namespace
{

class StreamDialogs final : public Dialogs
{
public:
    explicit StreamDialogs(std::FILE* out) : out_(out) {}

    bool interactive() const override { return false; }

    void showMessage(std::string_view caption, std::string_view text) override
    {
        print(caption, text);
    }

    ErrorDialogChoice showErrorDialog(std::string_view caption, std::string_view text,
                                      bool) override
    {
        print(caption, text);
        return ErrorDialogChoice::Abort;
    }

    bool showQuestion(std::string_view caption, std::string_view text) override
    {
        print(caption, text);
        return false;
    }

    std::optional<std::string> getText(std::string_view caption, std::string_view prompt,
                                       std::string_view) override
    {
        print(caption, prompt);
        return std::nullopt;
    }

    std::optional<LoginAnswer> getLogin(std::string_view caption, std::string_view,
                                        std::string_view) override
    {
        print(caption, "login");
        return std::nullopt;
    }

    std::optional<std::string> chooseFile(const FileDialogRequest& request) override
    {
        print(request.title.empty() ? std::string_view(request.save ? "Save" : "Open")
                                    : std::string_view(request.title),
              request.fileName);
        return std::nullopt;
    }

private:
    void print(std::string_view caption, std::string_view text)
    {
        std::fprintf(out_, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        std::fflush(out_);
    }

    std::FILE* out_;
};

}  // namespace

std::unique_ptr<Dialogs> makeStreamDialogs(std::FILE* out)
{
    return std::make_unique<StreamDialogs>(out != nullptr ? out : stderr);
}

}  // namespace runner::host
