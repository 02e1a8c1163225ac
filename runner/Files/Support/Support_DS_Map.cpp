// Maps: a fixed table of chained buckets keyed by the runner's CRC of the key. The iteration
// order game logic sees (find first/next, copies, the text form) is bucket by bucket, each
// bucket in insertion order.
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_DS_Internal.h"
#include "Platform/Crc32.h"

#include <cstring>

namespace runner
{

namespace
{

constexpr int kDefaultBucketCount = 256;

uint32_t CrcOfBytes(const void* bytes)
{
    // Exactly 8 bytes are read, so the argument must point to a full 64-bit payload.
    return Crc32(std::span<const std::byte>(static_cast<const std::byte*>(bytes), 8));
}

uint32_t CrcOfDouble(double d)
{
    return CrcOfBytes(&d);
}

// The kinds Set refuses as keys.
bool IllegalKeyKind(uint32_t kind)
{
    // Set makes this test, while Add accepts keys of these kinds.
    return kind == kKindVec3 || kind == kKindVec4 || kind == kKindVec44 || kind == kKindAccessor ||
           kind == kKindNull || kind > kKindBool;
}

void FreeEntry(DSMapEntry* entry)
{
    ds::Release(&entry->key, kKindUndefined);
    ds::Release(&entry->value, kKindUndefined);
    RUNNER_FREE(entry);
}

}  // namespace

// Keys that should match must hash alike, because FindNode rejects a node on its hash before
// comparing keys.
uint32_t DS_ValueHash(const RValue* key)
{
    switch (GetValueKind(key))
    {
        case kKindReal:
            return CrcOfBytes(&key->real);
        case kKindString:
            // Hashing the text lets two separate strings with equal text find the same entry. A
            // null string has a fixed hash of its own.
            return key->str != nullptr ? Crc32String(key->str->text) : 0xFFFFFFFFu;
        case kKindArray:
        case kKindPtr:
        case kKindVec3:
        case kKindObject:
        case kKindVec4:
        case kKindVec44:
        case kKindAccessor:
            // These kinds are hashed by their payload and not by content, so two arrays with equal
            // items are hashed separately.
            return CrcOfBytes(&key->ptr);
        case kKindInt32:
        case kKindInt64:
        case kKindNull:
        case kKindBool:
        case kKindIterator:
            // Converting to a double first makes an int32 key 5 hash like the real key 5.0.
            return CrcOfDouble(ValueToReal(key));
        default:
            // Kinds not listed, undefined among them, share hash 0 and therefore one bucket.
            return 0;
    }
}

CDS_Map::CDS_Map() : CDS_Map(kDefaultBucketCount)
{}

CDS_Map::CDS_Map(int bucketCount)
{
    // The CRC table must be ready before any key is hashed. The default constructor delegates
    // here, so it is covered as well.
    InitCrc32Table();
    // A requested count below 1 falls back to the default of 256.
    table_ = std::make_unique<Table>(bucketCount >= 1 ? bucketCount : kDefaultBucketCount);
}

CDS_Map::~CDS_Map()
{
    Clear();
}

CDS_Map::Node* CDS_Map::FindNode(const RValue* key, uint32_t hash) const
{
    for (Node* node = table_->BucketFirst(static_cast<int>(hash)); node != nullptr;
         node = node->next)
    {
        // A bucket can hold several hashes, so the cheap integer test comes first and the key
        // comparison settles collisions. Hashes are cast to int both here and when stored, so
        // large values still match.
        if (node->key == static_cast<int>(hash) && ds::Equal(&node->value->key, key))
        {
            return node;
        }
    }
    return nullptr;
}

DSMapEntry* CDS_Map::Find(const RValue* key) const
{
    Node* node = FindNode(key, DS_ValueHash(key));
    return node != nullptr ? node->value : nullptr;
}

void CDS_Map::AppendEntry(const RValue* key, const RValue* value, uint32_t hash)
{
    // The caller has already prepared the proxy and made sure that the key is absent. The cleared
    // memory gives both stores a blank slot to write to.
    auto* entry = static_cast<DSMapEntry*>(RUNNER_ALLOC_CLEAR(sizeof(DSMapEntry)));
    DS_StoreCopy(&entry->key, key, proxy);
    DS_StoreCopy(&entry->value, value, proxy);
    table_->Append(static_cast<int>(hash), entry);
}

bool CDS_Map::Add(const RValue* key, const RValue* value)
{
    const uint32_t hash = DS_ValueHash(key);
    // The duplicate test comes before any proxy work, so a refused key leaves the map untouched.
    if (FindNode(key, hash) != nullptr)
    {
        return false;
    }
    DS_PrepareProxy(proxy, kDSFamilyMap, this, key);
    DS_PrepareProxy(proxy, kDSFamilyMap, this, value);
    AppendEntry(key, value, hash);
    return true;
}

bool CDS_Map::AddCString(const char* key, double number, const char* value)
{
    RValue keyValue{};
    MakeStringValue(&keyValue, key);
    RValue valueValue{};
    // Text takes precedence, and the number is used only when the text is null.
    if (value != nullptr)
    {
        MakeStringValue(&valueValue, value);
    }
    else
    {
        valueValue.real = number;
    }
    const bool added = Add(&keyValue, &valueValue);
    // The map stores its own copies, so both temporaries are freed whether or not the key was
    // added.
    FreeValue(&keyValue);
    FreeValue(&valueValue);
    return added;
}

void CDS_Map::Set(const RValue* key, const RValue* value, RValue* previous)
{
    if (IllegalKeyKind(GetValueKind(key)))
    {
        ReportRuntimeError("Illegal key type for ds_map");
    }
    const uint32_t hash = DS_ValueHash(key);
    DS_PrepareProxy(proxy, kDSFamilyMap, this, key);
    DS_PrepareProxy(proxy, kDSFamilyMap, this, value);
    if (Node* node = FindNode(key, hash))
    {
        if (previous != nullptr)
        {
            AssignValue(previous, &node->value->value);
        }
        // The key is stored again too, since an equal key need not be identical: int32 5 can
        // replace real 5.0. The entry keeps its place in the iteration order.
        DS_StoreCopy(&node->value->key, key, proxy);
        DS_StoreCopy(&node->value->value, value, proxy);
        return;
    }
    if (previous != nullptr)
    {
        // A new key has no old value, so previous receives the value being stored.
        AssignValue(previous, value);
    }
    AppendEntry(key, value, hash);
}

bool CDS_Map::Replace(const RValue* key, const RValue* value)
{
    DSMapEntry* entry = Find(key);
    if (entry == nullptr)
    {
        Add(key, value);
        // False means that the key was missing, although it has now been added. For an existing
        // key only the value changes and the stored key stays.
        return false;
    }
    DS_PrepareProxy(proxy, kDSFamilyMap, this, value);
    DS_StoreCopy(&entry->value, value, proxy);
    return true;
}

void CDS_Map::Delete(const RValue* key)
{
    if (Node* node = FindNode(key, DS_ValueHash(key)))
    {
        DSMapEntry* entry = node->value;
        table_->Unlink(node);
        FreeEntry(entry);
    }
}

DSMapEntry* CDS_Map::FindFirst() const
{
    Node* node = table_->First();
    return node != nullptr ? node->value : nullptr;
}

DSMapEntry* CDS_Map::FindLast() const
{
    Node* node = table_->Last();
    return node != nullptr ? node->value : nullptr;
}

DSMapEntry* CDS_Map::FindNext(const RValue* key) const
{
    // Walks from the first node comparing keys without the hash, so stepping through a whole map
    // this way takes quadratic time. A missing key and the last key both give null.
    for (Node* node = table_->First(); node != nullptr; node = table_->Next(node))
    {
        if (ds::Equal(&node->value->key, key))
        {
            Node* next = table_->Next(node);
            return next != nullptr ? next->value : nullptr;
        }
    }
    return nullptr;
}

DSMapEntry* CDS_Map::FindPrevious(const RValue* key) const
{
    // Trails the walk by one node, so a match on the first key gives null.
    Node* previous = nullptr;
    for (Node* node = table_->First(); node != nullptr; node = table_->Next(node))
    {
        if (ds::Equal(&node->value->key, key))
        {
            return previous != nullptr ? previous->value : nullptr;
        }
        previous = node;
    }
    return nullptr;
}

void CDS_Map::FreeEntries(bool destroyNested)
{
    table_->ForEach([destroyNested](int, DSMapEntry* entry) {
        if (destroyNested)
        {
            DS_DestroyMarked(&entry->value);
        }
        FreeEntry(entry);
    });
    // Until this runs the nodes point to freed entries, so no lookup may come between the walk and
    // this call.
    table_->Clear();
}

void CDS_Map::Clear()
{
    DsMutexGuard lock;
    // Stamped before the entries are walked, so a map that contains itself through a marked value
    // is not destroyed a second time.
    ds::DestructionPass pass(visitStamp);
    FreeEntries(true);
    DS_DetachProxy(proxy);
}

void CDS_Map::CopyFrom(const CDS_Map* source)
{
    // A null source leaves the map as it is, whereas a list, stack or queue is emptied.
    if (source == this || source == nullptr)
    {
        return;
    }
    // The old entries go, but structures marked in their values stay alive, unlike in Clear.
    FreeEntries(false);
    DS_ShareProxy(proxy, source->proxy, kDSFamilyMap, this);
    // The stored hash is the key's DS_ValueHash, so the copy rehashes by reading it.
    source->table_->ForEach([this](int hash, DSMapEntry* entry) {
        // Keys are unique in the source and this map is now empty, so no duplicate check is
        // needed. If the bucket counts differ, the copy may iterate in another order.
        AppendEntry(&entry->key, &entry->value, static_cast<uint32_t>(hash));
    });
}

}  // namespace runner
