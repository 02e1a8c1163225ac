// The file form: a path field that starts with the folder and the file name, Tab completion over
// the folder's entries (sub-folders, and files that match the chosen filter), and the checks of
// the system choosers: an opened file must exist, a saved one gets the default extension when it
// has none, needs an existing folder and asks before it replaces a file.
#include "Files/Debug/DialogForm.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace runner
{

namespace
{

namespace fs = std::filesystem;

// The patterns of the filter chosen in the last save form that was answered, kept for the run: a
// save form that offers that filter again starts with it.
std::vector<std::string> g_lastSaveFilter;

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string CurrentFolder()
{
    std::error_code error;
    const fs::path path = fs::current_path(error);
    return error ? std::string("/") : path.string();
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
    {
        folder += '/';
    }
    return folder;
}

// The longest start all names share, ending at a whole code point.
std::string CommonStart(const std::vector<std::string>& names)
{
    std::string common = names.front();
    for (const std::string& name : names)
    {
        size_t n = 0;
        while (n < common.size() && n < name.size() && common[n] == name[n])
        {
            ++n;
        }
        common.resize(n);
    }
    // Drop a code point the cut left without all of its bytes.
    size_t lead = common.size();
    while (lead > 0 && IsContinuation(common[lead - 1]))
    {
        --lead;
    }
    if (lead > 0)
    {
        const auto byte = static_cast<unsigned char>(common[lead - 1]);
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (common.size() - (lead - 1) < length)
        {
            common.resize(lead - 1);
        }
    }
    return common;
}

}  // namespace

bool DialogForm_MatchPattern(std::string_view pattern, std::string_view name)
{
    if (pattern == "*.*")
    {
        return true;
    }
    size_t p = 0;
    size_t n = 0;
    size_t star = std::string_view::npos;
    size_t resume = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n])))
        {
            ++p;
            ++n;
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            star = p++;
            resume = n;
        }
        else if (star != std::string_view::npos)
        {
            p = star + 1;
            n = ++resume;
        }
        else
        {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
    {
        ++p;
    }
    return p == pattern.size();
}

std::unique_ptr<DialogForm> DialogForm::File(const host::FileDialogRequest& request)
{
    const std::string title =
        !request.title.empty() ? request.title : (request.save ? "Save As" : "Open");
    auto form = std::make_unique<DialogForm>(DialogFormKind::File, title, std::string_view());
    form->request_ = request;
    form->extension_ = request.save ? request.defaultExtension : std::string();
    std::error_code error;
    const fs::path folder =
        request.folder.empty() ? fs::path(CurrentFolder()) : fs::absolute(request.folder, error);
    form->folder_ = error ? CurrentFolder() : folder.lexically_normal().string();
    const std::string start = !request.fileName.empty() && request.fileName.front() == '/'
                                  ? request.fileName
                                  : WithSlash(form->folder_) + request.fileName;
    if (request.save)
    {
        const auto kept =
            std::find_if(request.filters.begin(), request.filters.end(),
                         [](const host::FileFilter& f) { return f.patterns == g_lastSaveFilter; });
        form->filter_ =
            kept != request.filters.end() ? static_cast<size_t>(kept - request.filters.begin()) : 0;
    }
    form->addField({}, start, false, kPathFieldBytes);
    form->fields_[0].selected = false;
    form->setButtons(form->fileButtons());
    return form;
}

std::vector<DialogFormButton> DialogForm::fileButtons() const
{
    return {{request_.save ? "Save" : "Open", true}, {"Cancel", false}};
}

std::string DialogForm::resolve(std::string_view text) const
{
    fs::path path =
        !text.empty() && text.front() == '/' ? fs::path(text) : fs::path(WithSlash(folder_)) / text;
    std::string normal = path.lexically_normal().string();
    // Keep a trailing slash the person typed: it names a folder to look into.
    if (!text.empty() && text.back() == '/')
    {
        normal = WithSlash(normal);
    }
    return normal;
}

bool DialogForm::matchesFilter(std::string_view name) const
{
    if (request_.filters.empty() || request_.filters[filter_].patterns.empty())
    {
        return true;
    }
    const auto& patterns = request_.filters[filter_].patterns;
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& p) { return DialogForm_MatchPattern(p, name); });
}

void DialogForm::complete()
{
    DialogFormField& field = fields_[0];
    const std::string full = resolve(field.text);
    const size_t slash = full.rfind('/');
    const std::string folder = full.substr(0, slash + 1);
    const std::string start = full.substr(slash + 1);

    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (name.compare(0, start.size(), start) != 0 || (name[0] == '.' && start.empty()))
        {
            continue;
        }
        std::error_code kindError;
        const bool isFolder = it->is_directory(kindError);
        if (isFolder)
        {
            names.push_back(name + "/");
        }
        else if (matchesFilter(name))
        {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    candidates_.clear();
    if (names.empty())
    {
        notice_ = "No matching files";
        return;
    }
    notice_.clear();
    const std::string completed = folder + CommonStart(names);
    if (completed.size() <= field.maxBytes)
    {
        field.text.assign(completed);
        field.cursor = field.text.size();
        field.selected = false;
    }
    if (names.size() > 1)
    {
        candidates_ = std::move(names);
    }
}

void DialogForm::acceptFile()
{
    DialogFormField& field = fields_[0];
    if (field.text.empty())
    {
        return;
    }
    std::string path = resolve(field.text);
    std::error_code error;
    if (fs::is_directory(path, error))
    {
        // A folder is opened, not chosen: its entries are listed.
        field.text.assign(WithSlash(path).substr(0, field.maxBytes));
        field.cursor = field.text.size();
        complete();
        return;
    }
    if (path.back() == '/')
    {
        notice_ = "Folder not found";
        return;
    }
    if (!extension_.empty() && !fs::path(path).filename().has_extension())
    {
        path += "." + extension_;
    }
    const fs::path chosen(path);
    if (!request_.save)
    {
        if (!fs::is_regular_file(chosen, error))
        {
            notice_ = "File not found: " + chosen.filename().string();
            return;
        }
    }
    else
    {
        if (!fs::is_directory(chosen.parent_path(), error))
        {
            notice_ = "Folder not found: " + chosen.parent_path().string();
            return;
        }
        if (fs::is_directory(chosen, error))
        {
            notice_ = chosen.filename().string() + " is a folder";
            return;
        }
        if (fs::exists(chosen, error))
        {
            chosen_ = path;
            askingToReplace_ = true;
            notice_ = chosen.filename().string() + " already exists. Replace it?";
            setButtons({{"Yes", true}, {"No", false}});
            // No is the safe answer to a stray Return.
            focus_ = fields_.size() + 1;
            return;
        }
    }
    chosen_ = path;
    notice_.clear();
    state_ = DialogFormState::Accepted;
    keepSaveFilter();
}

void DialogForm::keepSaveFilter() const
{
    if (request_.save && !request_.filters.empty())
    {
        g_lastSaveFilter = request_.filters[filter_].patterns;
    }
}

void DialogForm::confirmReplace(bool yes)
{
    askingToReplace_ = false;
    setButtons(fileButtons());
    notice_.clear();
    if (yes)
    {
        state_ = DialogFormState::Accepted;
        keepSaveFilter();
        return;
    }
    chosen_.clear();
    focus_ = 0;
}

}  // namespace runner
