/*
 * Supplies default answers for drivers without forms, a driver that replays prepared answers, and
 * the cutting of long texts to dialog size. The base class answers its forms as No or Cancel, so a
 * driver must implement only the pure virtual methods. Each ScriptedDialogs method builds one log
 * line and passes it to next, which records it and takes the front answer. FitDialogText walks the
 * text line by line and gives the lines it keeps to FitLine, which counts UTF-8 sequences, not
 * bytes.
 */
#include "Host/Dialogs/Dialogs.h"

#include <algorithm>

namespace runner::host
{

bool Dialogs::showQuestion(std::string_view, std::string_view)
{
    return false;
}

std::optional<std::string> Dialogs::getText(std::string_view, std::string_view, std::string_view)
{
    return std::nullopt;
}

std::optional<LoginAnswer> Dialogs::getLogin(std::string_view, std::string_view, std::string_view)
{
    return std::nullopt;
}

std::optional<std::string> Dialogs::chooseFile(const FileDialogRequest&)
{
    return std::nullopt;
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::next(std::string line)
{
    // Logged before the answers are looked at, so a dialog that finds the script empty still
    // appears in the log.
    log.push_back(std::move(line));
    if (answers.empty())
    {
        return std::nullopt;
    }
    Answer answer = std::move(answers.front());
    answers.erase(answers.begin());
    return answer;
}

void ScriptedDialogs::showMessage(std::string_view caption, std::string_view text)
{
    // The answer is ignored but still consumed, so a script needs an entry for each message that
    // comes before a later answer.
    next("message: " + std::string(caption) + ": " + std::string(text));
}

ErrorDialogChoice ScriptedDialogs::showErrorDialog(std::string_view caption, std::string_view text,
                                                   bool offerIgnore)
{
    const auto answer = next("error: " + std::string(caption) + ": " + std::string(text));
    // Ignore takes both a scripted answer with ok false and offerIgnore. An exhausted script gives
    // Abort.
    return answer && !answer->ok && offerIgnore ? ErrorDialogChoice::Ignore
                                                : ErrorDialogChoice::Abort;
}

bool ScriptedDialogs::showQuestion(std::string_view caption, std::string_view text)
{
    const auto answer = next("question: " + std::string(caption) + ": " + std::string(text));
    return answer && answer->ok;
}

std::optional<std::string> ScriptedDialogs::getText(std::string_view caption,
                                                    std::string_view prompt,
                                                    std::string_view defaultText)
{
    const auto answer = next("text: " + std::string(caption) + ": " + std::string(prompt) + " [" +
                             std::string(defaultText) + "]");
    if (!answer || !answer->ok)
    {
        return std::nullopt;
    }
    return answer->text;
}

std::optional<LoginAnswer> ScriptedDialogs::getLogin(std::string_view caption,
                                                     std::string_view user, std::string_view)
{
    // Not const, unlike in the other methods, so that both strings can be moved out. The unnamed
    // password parameter stays out of the log line.
    auto answer = next("login: " + std::string(caption) + ": " + std::string(user));
    if (!answer || !answer->ok)
    {
        return std::nullopt;
    }
    return LoginAnswer{std::move(answer->text), std::move(answer->password)};
}

std::optional<std::string> ScriptedDialogs::chooseFile(const FileDialogRequest& request)
{
    // A request titled "Load" with name "a.txt" and one filter is logged as "open: Load: a.txt
    // [Text *.txt]".
    std::string line = request.save ? "save: " : "open: ";
    line += request.title + ": " + request.fileName;
    for (const FileFilter& filter : request.filters)
    {
        line += " [" + filter.description;
        for (const std::string& pattern : filter.patterns)
        {
            line += " " + pattern;
        }
        line += "]";
    }
    const auto answer = next(std::move(line));
    if (!answer || !answer->ok)
    {
        return std::nullopt;
    }
    return answer->text;
}

namespace
{

// Length in bytes of the UTF-8 sequence that starts with lead (1 for stray continuation bytes).
size_t SequenceLength(unsigned char lead)
{
    // Bytes outside the three ranges, such as ASCII or 0xF8, count as 1, so FitLine moves forward
    // on malformed input too.
    if (lead >= 0xF0 && lead <= 0xF7)
    {
        return 4;
    }
    if (lead >= 0xE0 && lead <= 0xEF)
    {
        return 3;
    }
    if (lead >= 0xC0 && lead <= 0xDF)
    {
        return 2;
    }
    return 1;
}

// The line cut to maxColumns characters, with "..." when it was longer.
std::string FitLine(std::string_view line, size_t maxColumns)
{
    std::string out;
    size_t columns = 0;
    size_t at = 0;
    while (at < line.size())
    {
        // A sequence broken off at the end of the line is limited to the bytes that are left.
        const size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(line[at])), line.size() - at);
        // Tested only while text remains, so a line of exactly maxColumns stays unmarked. With a
        // limit of 3, "abcd" becomes "abc...": the dots come on top of the limit.
        if (columns == maxColumns)
        {
            out += "...";
            return out;
        }
        out.append(line.substr(at, length));
        at += length;
        ++columns;
    }
    return out;
}

}  // namespace

std::string FitDialogText(std::string_view text, size_t maxLines, size_t maxColumns)
{
    std::string out;
    size_t lines = 0;
    size_t total = 0;
    size_t at = 0;
    // Equality lets the loop see an empty last line: "a\n" counts as two lines and an empty text
    // as one.
    while (at <= text.size())
    {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
        {
            line.remove_suffix(1);
        }
        // Counting goes on after maxLines is reached, which gives the number of lines left out.
        ++total;
        if (lines < maxLines)
        {
            if (lines > 0)
            {
                out += '\n';
            }
            out += FitLine(line, maxColumns);
            ++lines;
        }
        if (end == text.size())
        {
            break;
        }
        at = end + 1;
    }
    // Five lines with maxLines 2 end in "(3 more lines)", a line beyond the limit.
    if (total > lines)
    {
        out += "\n(" + std::to_string(total - lines) + " more lines)";
    }
    return out;
}

}  // namespace runner::host
