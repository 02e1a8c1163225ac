// Host/Dialogs: the modal message box, the yes/no question, text and login forms, the file
// chooser and the error dialog.
//
// The runtime calls these on the main thread for fatal start-up messages, the dialog built-ins
// and script errors; each call blocks until the person answers. Two drivers: SDL message boxes
// when a display exists, and a stderr driver for headless runs and machines without one, which
// prints the text and gives the default answer at once (Cancel, No, Abort). makeDialogs picks
// one. A form a driver cannot show is answered as Cancel; the runtime draws the text, login and
// file forms in the game window itself while it has one, and asks these drivers only without.
// A password is never printed.
#pragma once

#include "Host/Result.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner::host
{

enum class ErrorDialogChoice
{
    Abort,   // end the game
    Ignore,  // go on running
};

struct LoginAnswer
{
    std::string user;
    std::string password;
};

// One description and its patterns ("*.txt"), as a file chooser offers them.
struct FileFilter
{
    std::string description;
    std::vector<std::string> patterns;
};

struct FileDialogRequest
{
    bool save = false;  // save: the file may be new, and an existing one is overwritten
    std::vector<FileFilter> filters;
    std::string fileName;  // the name the field starts with
    std::string folder;    // the folder shown first; empty: the current folder
    std::string title;     // empty: the chooser's own title
    // Save: added to a chosen name that has no extension (without the '.'); empty for none.
    std::string defaultExtension;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // True when the dialogs reach a person; false when they only print and answer by default.
    virtual bool interactive() const = 0;
    // True when the text, login and file forms are drawn in the game window, where the runtime
    // can also keep an asynchronous form open while the game runs; false when every form is
    // answered by the call itself.
    virtual bool formsInWindow() const { return false; }

    // A message with one OK button and no icon; returns once it is dismissed.
    virtual void showMessage(std::string_view caption, std::string_view text) = 0;

    // The error dialog: Abort always, Ignore only when offerIgnore, and Copy where a clipboard
    // exists (copies the whole text and keeps the dialog open). Without a person the answer is
    // Abort, as when error dialogs are switched off.
    virtual ErrorDialogChoice showErrorDialog(std::string_view caption, std::string_view text,
                                              bool offerIgnore) = 0;

    // Yes (true) or No.
    virtual bool showQuestion(std::string_view caption, std::string_view text);
    // A one-line text field under the prompt, filled with defaultText: the text on OK, nothing
    // on Cancel.
    virtual std::optional<std::string> getText(std::string_view caption, std::string_view prompt,
                                               std::string_view defaultText);
    // A user name and a masked password field: both texts on OK, nothing on Cancel.
    virtual std::optional<LoginAnswer> getLogin(std::string_view caption, std::string_view user,
                                                std::string_view password);
    // A file chooser: the chosen path, nothing on Cancel.
    virtual std::optional<std::string> chooseFile(const FileDialogRequest& request);
};

// A driver that answers from a script instead of a person (for tests and replays): each dialog
// takes the first answer left; with none left it is cancelled (No for a question, Abort for an
// error). Every dialog is noted in log as "<kind>: <caption>: <text>"; a password never is.
class ScriptedDialogs final : public Dialogs
{
public:
    struct Answer
    {
        bool ok = true;        // OK or Yes; false: Cancel or No (Ignore for an error)
        std::string text;      // the text typed, the user name or the chosen path
        std::string password;  // login only

        static Answer Ok(std::string text = {}, std::string password = {})
        {
            return Answer{true, std::move(text), std::move(password)};
        }
        static Answer Cancel() { return Answer{false, {}, {}}; }
    };

    bool interactive() const override { return false; }
    void showMessage(std::string_view caption, std::string_view text) override;
    ErrorDialogChoice showErrorDialog(std::string_view caption, std::string_view text,
                                      bool offerIgnore) override;
    bool showQuestion(std::string_view caption, std::string_view text) override;
    std::optional<std::string> getText(std::string_view caption, std::string_view prompt,
                                       std::string_view defaultText) override;
    std::optional<LoginAnswer> getLogin(std::string_view caption, std::string_view user,
                                        std::string_view password) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;

    std::vector<Answer> answers;
    std::vector<std::string> log;

private:
    std::optional<Answer> next(std::string line);
};

// The stderr driver when headless is set; otherwise SDL message boxes when a display exists, else
// the stderr driver. The error lists why each driver could not start (only possible when none
// does).
Result<std::unique_ptr<Dialogs>> makeDialogs(bool headless);

// The driver that prints to out (stderr when null) and answers by default.
std::unique_ptr<Dialogs> makeStreamDialogs(std::FILE* out);

// A text cut down to fit a dialog on a screen: at most maxLines lines of at most maxColumns
// characters (UTF-8 sequences are kept whole). Cut lines end with "...", and a line saying how many
// lines were left out closes a text that had more. Line ends may be "\n" or "\r\n"; the result uses
// "\n".
std::string FitDialogText(std::string_view text, size_t maxLines, size_t maxColumns);

}  // namespace runner::host
