#include "wadgen/ChunkExtn.h"

namespace wadgen
{

namespace
{

// u32 offsets of labels made for the present items and 0 for the missing ones; returns the
// labels of the present ones in order.
template <typename Item>
std::vector<Label> writeRefs(ChunkWriter& w, const std::vector<Item>& items)
{
    std::vector<Label> labels;
    for (const auto& item : items)
    {
        if constexpr (requires { item.has_value(); })
        {
            if (!item.has_value())
            {
                w.nullRef();
                continue;
            }
        }
        labels.push_back(w.file().newLabel());
        w.recordRef(labels.back());
    }
    return labels;
}

void writeFunction(ChunkWriter& w, const ExtensionFunctionData& function)
{
    w.stringRefOrNull(function.name);
    w.i32(function.id);
    w.i32(function.kind);
    w.i32(function.resultType);
    w.stringRefOrNull(function.externalName);
    w.i32(function.argCount.value_or(static_cast<int32_t>(function.argTypes.size())));
    for (const int32_t type : function.argTypes)
    {
        w.i32(type);
    }
}

void writeFile(ChunkWriter& w, const ExtensionFileData& file)
{
    w.stringRefOrNull(file.fileName);
    w.stringRefOrNull(file.finalName);
    w.stringRefOrNull(file.initName);
    w.i32(file.kind);
    w.u32(static_cast<uint32_t>(file.functions.size()));
    const std::vector<Label> labels = writeRefs(w, file.functions);
    for (size_t i = 0; i < file.functions.size(); ++i)
    {
        w.bind(labels[i]);
        writeFunction(w, file.functions[i]);
    }
}

void writePackage(ChunkWriter& w, const ExtensionPackageData& package)
{
    w.stringRefOrNull(package.name);
    w.stringRefOrNull(package.text2);
    w.stringRefOrNull(package.text3);
    w.u32(static_cast<uint32_t>(package.files.size()));
    const std::vector<Label> labels = writeRefs(w, package.files);
    size_t next = 0;
    for (const auto& file : package.files)
    {
        if (file)
        {
            w.bind(labels[next++]);
            writeFile(w, *file);
        }
    }
}

}  // namespace

void writeExtensionChunk(ChunkWriter& w,
                         const std::vector<std::optional<ExtensionPackageData>>& packages)
{
    w.u32(static_cast<uint32_t>(packages.size()));
    const std::vector<Label> labels = writeRefs(w, packages);
    size_t next = 0;
    for (const auto& package : packages)
    {
        if (package)
        {
            w.bind(labels[next++]);
            writePackage(w, *package);
        }
    }
}

void addExtensionChunk(DataFile& file,
                       const std::vector<std::optional<ExtensionPackageData>>& packages)
{
    file.addChunk("EXTN", [&](ChunkWriter& w) { writeExtensionChunk(w, packages); });
}

}  // namespace wadgen
