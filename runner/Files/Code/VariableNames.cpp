#include "Files/Code/VariableNames.h"

#include "Files/Code/StringRef.h"
#include "Platform/OpenHashMap.h"

#include <cstring>
#include <string>

namespace runner
{

namespace
{

constexpr int kNameMapCapacity = 128;
constexpr int kNameListGrowth = 8;

// A list of owned name copies (null entries allowed) with a capacity that grows by a step.
class NameList
{
public:
    NameList() = default;
    ~NameList() { Clear(); }
    NameList(const NameList&) = delete;
    NameList& operator=(const NameList&) = delete;

    int Length() const { return static_cast<int>(names_.size()); }
    int Capacity() const { return capacity_; }
    const char* Get(int i) const
    {
        return i >= 0 && i < Length() ? names_[static_cast<size_t>(i)] : nullptr;
    }

    // Frees every name; the list gets room for capacity names.
    void Reset(int capacity)
    {
        Clear();
        capacity_ = capacity > 0 ? capacity : 0;
        names_.reserve(static_cast<size_t>(capacity_));
    }

    // Appends a copy; a full list grows by the growth step. Returns the position.
    int Append(const char* name)
    {
        if (Length() == capacity_)
        {
            capacity_ += kNameListGrowth;
            names_.reserve(static_cast<size_t>(capacity_));
        }
        names_.push_back(DupString(name));
        return Length() - 1;
    }

    // A copy in the first empty entry below the length, else at the end.
    int Add(const char* name)
    {
        for (int i = 0; i < Length(); ++i)
        {
            if (names_[static_cast<size_t>(i)] == nullptr)
            {
                names_[static_cast<size_t>(i)] = DupString(name);
                return i;
            }
        }
        return Append(name);
    }

    // Puts a copy at position i, the list growing to i + 1 entries when shorter.
    void Put(int i, const char* name)
    {
        if (i >= Length())
        {
            names_.resize(static_cast<size_t>(i) + 1, nullptr);
            if (capacity_ < Length())
            {
                capacity_ = Length();
            }
        }
        Code_Free(names_[static_cast<size_t>(i)]);
        names_[static_cast<size_t>(i)] = DupString(name);
    }

    void Reserve(int capacity)
    {
        if (capacity > capacity_)
        {
            capacity_ = capacity;
            names_.reserve(static_cast<size_t>(capacity_));
        }
    }

    // The position of an equal name, -1 when none.
    int Find(const char* name) const
    {
        for (int i = 0; i < Length(); ++i)
        {
            const char* entry = names_[static_cast<size_t>(i)];
            if (entry != nullptr && std::strcmp(entry, name) == 0)
            {
                return i;
            }
        }
        return -1;
    }

    void Clear()
    {
        for (char* name : names_)
        {
            Code_Free(name);
        }
        names_.clear();
        capacity_ = 0;
    }

private:
    std::vector<char*> names_;
    int capacity_ = 0;
};

// The name map keeps its own copies of the names it is keyed by, so that entries of the tables
// can be replaced while the map still finds the name.
class NameMap
{
public:
    NameMap() : map_(kNameMapCapacity) {}
    ~NameMap() { FreeKeys(); }
    NameMap(const NameMap&) = delete;
    NameMap& operator=(const NameMap&) = delete;

    const int32_t* Find(const char* name) const
    {
        const auto* entry = map_.Find(name);
        return entry != nullptr ? &entry->value : nullptr;
    }

    void Insert(const char* name, int32_t id)
    {
        if (auto* entry = map_.Find(name))
        {
            entry->value = id;
            return;
        }
        char* key = DupString(name);
        keys_.push_back(key);
        map_.Insert(key, id);
    }

    // The name whose entry holds id, or null.
    const char* NameOf(int32_t id) const
    {
        for (const char* key : keys_)
        {
            const auto* entry = map_.Find(key);
            if (entry != nullptr && entry->value == id)
            {
                return key;
            }
        }
        return nullptr;
    }

    void Reset()
    {
        map_ = OpenHashMap<const char*, int32_t>(kNameMapCapacity);
        FreeKeys();
    }

private:
    void FreeKeys()
    {
        for (char* key : keys_)
        {
            Code_Free(key);
        }
        keys_.clear();
    }

    OpenHashMap<const char*, int32_t> map_;
    std::vector<char*> keys_;
};

struct CodeLocalsRow
{
    CodeLocalsEntry entry;
    std::vector<std::string> storage;  // the copies entry's pointers point at
    std::vector<bool> present;
};

struct VariableRegistry
{
    NameList userNames;    // indexed by id - 100000
    NameList globalNames;  // the names bound as globals at load
    NameMap nameMap;
    NameList legacyNames;  // indexed by id - 100000, older data files
    int globalCount = 0;
    bool newFormat = true;
    std::vector<uint8_t> globalFlags = std::vector<uint8_t>(kGlobalFlagTableSize, 0);
    std::vector<CodeLocalsRow> codeLocals;
};

VariableRegistry& Registry()
{
    static VariableRegistry registry;
    return registry;
}

}  // namespace

// ---- Registry ----------------------------------------------------------------------------------

void InitVariableRegistry(int globalCount, int userCount, int)
{
    VariableRegistry& r = Registry();
    r.globalNames.Reset(globalCount);
    r.userNames.Reset(userCount);
    r.nameMap.Reset();
    r.globalCount = globalCount > 0 ? globalCount : 0;
}

int32_t BindVariableName(const char* name, int)
{
    if (name == nullptr)
    {
        return -1;
    }
    VariableRegistry& r = Registry();
    // A name bound as a global keeps the id it was bound with.
    if (r.globalNames.Find(name) >= 0)
    {
        if (const int32_t* id = r.nameMap.Find(name))
        {
            return *id;
        }
        return FindBuiltinVariable(name);
    }
    if (const int32_t* id = r.nameMap.Find(name); id != nullptr && *id >= 0)
    {
        return *id;
    }
    const int32_t builtin = FindBuiltinVariable(name);
    if (builtin >= 0)
    {
        return builtin;
    }
    // The table grows when the loader sized it short, rather than being written past its end.
    const int position = r.userNames.Append(name);
    const int32_t id = kFirstUserVariableId + position;
    r.nameMap.Insert(name, id);
    return id;
}

int32_t BindVariableNameLegacy(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    const int32_t builtin = FindBuiltinVariable(name);
    if (builtin >= 0)
    {
        return builtin;
    }
    VariableRegistry& r = Registry();
    int position = r.legacyNames.Find(name);
    if (position < 0)
    {
        position = r.legacyNames.Append(name);
    }
    return kFirstUserVariableId + position;
}

int32_t FindOrAddVariableId(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    VariableRegistry& r = Registry();
    if (const int32_t* id = r.nameMap.Find(name))
    {
        return *id;
    }
    const int32_t builtin = FindBuiltinVariable(name);
    if (builtin >= 0)
    {
        return builtin;
    }
    const int position = r.userNames.Append(name);
    const int32_t id = kFirstUserVariableId + position;
    r.nameMap.Insert(name, id);
    return id;
}

int32_t LookupVariableId(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    const int32_t* id = Registry().nameMap.Find(name);
    return id != nullptr ? *id : -1;
}

int32_t ResolveVariableName(const char* name, int variableKind)
{
    const int32_t builtin = FindBuiltinVariable(name);
    if (builtin >= 0)
    {
        return builtin;
    }
    switch (variableKind)
    {
        case 0:
        case 1:
        case 2:
        case 4:
            return LookupVariableId(name);
        default:
            return -1;
    }
}

const char* GetVariableName(int32_t id)
{
    if (id < kFirstUserVariableId)
    {
        return GetBuiltinVariableName(id);
    }
    VariableRegistry& r = Registry();
    const int k = id - kFirstUserVariableId;
    if (!r.newFormat)
    {
        if (const char* name = r.legacyNames.Get(k))
        {
            return name;
        }
        // Names added at run time live in the user table also for an older data file.
    }
    if (k < r.userNames.Length())
    {
        return r.userNames.Get(k);
    }
    const char* name = r.nameMap.NameOf(id);
    return name != nullptr ? name : "<unknown variable>";
}

void SetVariableNewFormat(bool newFormat)
{
    Registry().newFormat = newFormat;
}

void AddGlobalVariableName(const char* name)
{
    Registry().globalNames.Add(name);
}

int GetGlobalVariableNameCount()
{
    return Registry().globalNames.Length();
}

int GetGlobalVariableCount()
{
    return Registry().globalCount;
}

void ReserveLegacyVariableNames(int count)
{
    Registry().legacyNames.Reserve(count);
}

void RegisterUserVariableAt(const char* name, int32_t id)
{
    if (name == nullptr || id < kFirstUserVariableId)
    {
        return;
    }
    VariableRegistry& r = Registry();
    const int k = id - kFirstUserVariableId;
    if (r.legacyNames.Get(k) == nullptr || std::strcmp(r.legacyNames.Get(k), name) != 0)
    {
        r.legacyNames.Put(k, name);
    }
    if (r.userNames.Get(k) == nullptr || std::strcmp(r.userNames.Get(k), name) != 0)
    {
        r.userNames.Put(k, name);
    }
    r.nameMap.Insert(name, id);
}

void FreeVariableRegistry()
{
    VariableRegistry& r = Registry();
    r.globalNames.Clear();
    r.userNames.Clear();
    r.legacyNames.Clear();
    r.nameMap.Reset();
    r.globalCount = 0;
    r.newFormat = true;
    r.codeLocals.clear();
}

void ResetBuiltinVariables()
{
    ClearBuiltinVariableTable(512);
    ResetGlobalFlagTable(0);
}

// ---- Global-variable flag table ----------------------------------------------------------------

void ResetGlobalFlagTable(int size)
{
    std::vector<uint8_t>& flags = Registry().globalFlags;
    flags.assign(size > 0 ? static_cast<size_t>(size) : 0, 0);
    if (size <= 0)
    {
        flags.shrink_to_fit();
    }
}

int GetGlobalFlagTableLength()
{
    return static_cast<int>(Registry().globalFlags.size());
}

uint8_t* GetGlobalFlagTable()
{
    std::vector<uint8_t>& flags = Registry().globalFlags;
    return flags.empty() ? nullptr : flags.data();
}

bool IsGlobalFlagged(int32_t id)
{
    const std::vector<uint8_t>& flags = Registry().globalFlags;
    const int64_t k = int64_t{id} - kFirstUserVariableId;
    return k >= 0 && k < static_cast<int64_t>(flags.size()) && flags[static_cast<size_t>(k)] == 1;
}

// ---- Code-locals table -------------------------------------------------------------------------

void LoadCodeLocals(const std::vector<CodeLocals>& list)
{
    std::vector<CodeLocalsRow>& rows = Registry().codeLocals;
    rows.clear();
    rows.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
    {
        CodeLocalsRow& row = rows[i];
        // Storage first, pointers after: the strings do not move once the vector is filled.
        row.storage.emplace_back(list[i].codeName.value_or(""));
        row.present.push_back(list[i].codeName.has_value());
        for (const auto& local : list[i].localNames)
        {
            row.storage.emplace_back(local.value_or(""));
            row.present.push_back(local.has_value());
        }
        row.entry.codeName = row.present[0] ? row.storage[0].c_str() : nullptr;
        for (size_t j = 1; j < row.storage.size(); ++j)
        {
            row.entry.localNames.push_back(row.present[j] ? row.storage[j].c_str() : nullptr);
        }
    }
}

int GetCodeLocalsCount()
{
    return static_cast<int>(Registry().codeLocals.size());
}

const CodeLocalsEntry* GetCodeLocals(int row)
{
    const std::vector<CodeLocalsRow>& rows = Registry().codeLocals;
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
    {
        return nullptr;
    }
    return &rows[static_cast<size_t>(row)].entry;
}

}  // namespace runner
