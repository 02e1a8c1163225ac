// Host/Dialogs: the modal message box and the error dialog.
//
// The runtime calls these on the main thread for fatal start-up messages, the show-message
// built-in and script errors; each call blocks until the person answers. Two drivers: SDL message
// boxes when a display exists, and a stderr driver for headless runs and machines without one,
// which prints the text and gives the default answer at once. makeDialogs picks one.
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace runner::host
{

enum class ErrorDialogChoice
{
    Abort,   // end the game
    Ignore,  // go on running
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // True when the dialogs reach a person; false when they only print and answer by default.
    virtual bool interactive() const = 0;

    // A message with one OK button and no icon; returns once it is dismissed.
    virtual void showMessage(std::string_view caption, std::string_view text) = 0;

    // The error dialog: Abort always, Ignore only when offerIgnore, and Copy where a clipboard
    // exists (copies the whole text and keeps the dialog open). Without a person the answer is
    // Abort, as when error dialogs are switched off.
    virtual ErrorDialogChoice showErrorDialog(std::string_view caption, std::string_view text,
                                              bool offerIgnore) = 0;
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
