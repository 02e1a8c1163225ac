/*
 * A pure name check turns each '@' name into a relative path, then the folder pass makes its
 * parent folders and moves the file, noting a failure in the report and going on with the next
 * entry.
 */
#include "Entry/AtFiles.h"

#include "Host/Fs/Fs.h"

namespace runner
{

std::string AtFileTarget(const std::string& name)
{
    if (name.find('@') == std::string::npos)
    {
        return {};
    }
    std::string target;
    size_t start = 0;
    // The bound is <= so that a trailing '@' still yields its empty last part: "a@" comes back
    // here with start 2 at size 2, and is refused.
    while (start <= name.size())
    {
        size_t end = name.find('@', start);
        if (end == std::string::npos)
        {
            end = name.size();
        }
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
        {
            return {};
        }
        if (!target.empty())
        {
            target += '/';
        }
        target += part;
        start = end + 1;
    }
    return target;
}

AtFileReport RenameAtFiles(const std::string& folder)
{
    AtFileReport report;
    auto entries = host::listFolder(folder);
    if (!entries)
    {
        return report;
    }
    for (const host::FolderEntry& entry : *entries)
    {
        if (entry.kind != host::EntryKind::File || entry.readOnly || entry.hidden ||
            entry.name.find('@') == std::string::npos)
        {
            continue;
        }
        const std::string target = AtFileTarget(entry.name);
        if (target.empty())
        {
            report.refused.push_back({entry.name, "a part of the name is empty, \".\" or \"..\""});
            continue;
        }
        // A slash is certain to be found, since the name holds an '@' and no part is empty.
        const size_t lastSlash = target.rfind('/');
        auto made = host::makeDirectoriesWithin(folder, target.substr(0, lastSlash));
        if (!made)
        {
            report.refused.push_back({entry.name, made.error().describe()});
            continue;
        }
        // When the move fails, the folders made just above stay.
        auto moved = host::moveWithin(folder, entry.name, target);
        if (!moved)
        {
            report.refused.push_back({entry.name, moved.error().describe()});
            continue;
        }
        report.moved.push_back(target);
    }
    return report;
}

}  // namespace runner
