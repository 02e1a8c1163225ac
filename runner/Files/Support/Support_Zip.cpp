/*
 * Walks an archive by entry index, reads each accepted entry whole into memory and passes the
 * bytes to LoadSave_WriteSaveFile in one call. Trouble with a single entry is logged and the loop
 * goes on; only a failed open ends the extraction early. Names are checked before an entry is
 * opened. Two small deleters tie the libzip handles to scopes, and the entry handle lives inside
 * the loop, so it is closed before the archive it came from.
 */
#include "Files/Support/Support_Zip.h"

#include "Files/Support/LoadSave.h"
#include "Platform/Console.h"

#include <zip.h>

#include <memory>
#include <span>
#include <vector>

namespace runner
{

namespace
{

constexpr size_t kChunkSize = 64 * 1024;

struct ArchiveCloser
{
    // The archive is opened read-only, so there are no changes to write back and discarding it is
    // enough.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser
{
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

}  // namespace

bool Zip_EntryNameIsSafe(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\')
    {
        return false;
    }
    size_t start = 0;
    // The bound includes size() because a name ending in a separator has an empty last part there,
    // which compare accepts. In a/../b the part at 2 to 4 is "..", so the name is refused; a..b is
    // a single part and passes.
    while (start <= name.size())
    {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
        {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0)
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}

int Zip_Extract(const std::string& archivePath, const std::string& targetFolder)
{
    int error = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(archivePath.c_str(), ZIP_RDONLY, &error));
    if (archive == nullptr)
    {
        GetDebugConsole().Output("Unable to open %s for decompression\n", archivePath.c_str());
        return 0;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_NAME) == 0)
        {
            GetDebugConsole().Output("UNZIP: leaving out entry %lld: it has no name\n",
                                     static_cast<long long>(i));
            continue;
        }
        const std::string name = stat.name;
        // A size of zero counts only when libzip marks the size as known; otherwise the entry is
        // read to find out.
        if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size == 0)
        {
            continue;  // a folder or an empty file
        }
        if (!Zip_EntryNameIsSafe(name))
        {
            GetDebugConsole().Output("UNZIP: refusing entry %s: it leaves the target folder\n",
                                     name.c_str());
            continue;
        }
        std::unique_ptr<zip_file_t, EntryCloser> entry(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
        if (entry == nullptr)
        {
            // An encrypted entry, or one of a compression this libzip does not read.
            GetDebugConsole().Output("UNZIP: leaving out entry %s: %s\n", name.c_str(),
                                     zip_strerror(archive.get()));
            continue;
        }
        std::vector<std::byte> data;
        bool tooLarge = false;
        bool failed = false;
        while (true)
        {
            const size_t at = data.size();
            if (at >= kZipEntryLimit)
            {
                tooLarge = true;
                break;
            }
            // Room for a full chunk is added before the read and cut back to what arrived: 1000
            // bytes read at 65536 take the size to 131072 and then to 66536.
            data.resize(at + kChunkSize);
            const zip_int64_t n = zip_fread(entry.get(), data.data() + at, kChunkSize);
            if (n <= 0)
            {
                data.resize(at);
                failed = n < 0;
                break;
            }
            data.resize(at + static_cast<size_t>(n));
        }
        entry.reset();
        if (tooLarge)
        {
            GetDebugConsole().Output("UNZIP: refusing entry %s: it is larger than %zu bytes\n",
                                     name.c_str(), kZipEntryLimit);
            continue;
        }
        // Both cases are only reported; the bytes that did arrive are still written below.
        if (failed || ((stat.valid & ZIP_STAT_SIZE) != 0 && data.size() < stat.size))
        {
            GetOutputConsole().Output("read underflow detected\n");
        }
        const std::string target = targetFolder + "/" + name;
        if (target.size() > 1023 || !LoadSave_WriteSaveFile(target.c_str(), data))
        {
            GetDebugConsole().Output("UNZIP: Failed to write compressed file entry :o\n");
        }
    }
    return static_cast<int>(count);
}

}  // namespace runner
