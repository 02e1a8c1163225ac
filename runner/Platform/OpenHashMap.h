// OpenHashMap: the runner's open-addressing hash map with Robin Hood probing.
//
// The capacity is a power of two; the map stays at most 60% full (an insert doubles the capacity
// first when the count has passed capacity * 0.6), and an item that has travelled further from
// its home index than the entry it meets takes that entry's place, so probe runs stay short.
// Removal shifts the following entries of the run back, so no tombstones are needed.
//
// Each entry keeps the key's hash with the top bit cleared; a stored hash of 0 marks an empty
// entry (a key whose hash comes out as 0 is stored as 1). Entries are walked in index order by
// the iterators. Keys and values are plain data (ids, pointers, texts owned elsewhere): the entry
// array is a zero-filled memory-manager block and entries are moved by copying. A replace
// callback, when set, sees an entry's key and value just before that entry is replaced or
// removed, so the owner can release what they point at.
//
// A moved-from map is empty and starts again at capacity 8 on its next insert.
// Not thread-safe; each owner says which thread uses its map.
#pragma once

#include "Platform/MemoryManager.h"
#include "Platform/Murmur3.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

namespace runner
{

// ------------------------------------------------------------------------------------------------
// Key hashes
// ------------------------------------------------------------------------------------------------

inline uint32_t HashInt(int32_t key)
{
    return static_cast<uint32_t>(key) * 0x9E3779B1u + 1u;
}

// MurmurHash3 (seed 0) of the text's bytes without the terminator.
inline uint32_t HashString(const char* text)
{
    return MurmurHash3(std::string_view{text}, 0);
}

inline uint32_t HashPointer(const void* p)
{
    return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(p) >> 6) * 7 + 1);
}

// The hash of keys that come in runs (ids counted up one by one, blocks allocated one after
// another), taken in steps of 2^shift: the keys of one block of 64 steps keep their order in the
// low six bits (turned by the top of the block's mix), so a run lands in neighbouring entries
// and a walk along it walks the map in order instead of jumping about in a map larger than the
// caches; the bits above mix the block, so that runs scatter, and the turn keeps keys a regular
// stride apart (the same low bits in every block) from crowding onto a few homes.
template <int Shift = 0>
inline uint32_t HashRun(uint64_t key)
{
    const uint64_t step = key >> Shift;
    const auto mixed = static_cast<uint32_t>(((step >> 6) * 0x9E3779B97F4A7C15ull) >> 32);
    return (mixed << 6) | ((static_cast<uint32_t>(step) + (mixed >> 26)) & 63u);
}

// Integer keys that come in runs, such as instance ids.
struct RunIntKey
{
    static uint32_t Hash(int32_t key) { return HashRun(static_cast<uint32_t>(key)); }
    static bool Equals(int32_t a, int32_t b) { return a == b; }
};

inline bool IntKeyEquals(int32_t a, int32_t b)
{
    return a == b;
}

// Byte-wise equality up to and including the terminator.
inline bool StringKeyEquals(const char* a, const char* b)
{
    return a == b || std::strcmp(a, b) == 0;
}

// The hash and equality of a key type. Maps of other key types pass their own traits.
template <typename Key>
struct OpenHashKey;

template <>
struct OpenHashKey<int32_t>
{
    static uint32_t Hash(int32_t key) { return HashInt(key); }
    static bool Equals(int32_t a, int32_t b) { return IntKeyEquals(a, b); }
};

template <>
struct OpenHashKey<const char*>
{
    static uint32_t Hash(const char* key) { return HashString(key); }
    static bool Equals(const char* a, const char* b) { return StringKeyEquals(a, b); }
};

template <typename T>
struct OpenHashKey<T*>
{
    static uint32_t Hash(const T* key) { return HashPointer(key); }
    static bool Equals(const T* a, const T* b) { return a == b; }
};

// ------------------------------------------------------------------------------------------------
// The map
// ------------------------------------------------------------------------------------------------

template <typename Key, typename Value, typename Traits = OpenHashKey<Key>>
class OpenHashMap
{
    static_assert(std::is_trivially_copyable_v<Key> && std::is_trivially_copyable_v<Value>,
                  "entries live in a zero-filled block and are moved by copying");

public:
    struct Entry
    {
        Value value;
        Key key;
        uint32_t hash;  // key hash with the top bit cleared; 0 = empty
    };

    using ReplaceCallback = void (*)(Key* key, Value* value);

    explicit OpenHashMap(int initialCapacity = 8, ReplaceCallback onReplace = nullptr)
        : capacity_(initialCapacity), onReplace_(onReplace)
    {
        assert(initialCapacity > 0 && (initialCapacity & (initialCapacity - 1)) == 0);
        AllocateEntries();
    }

    ~OpenHashMap() { MemoryManager::Free(entries_); }

    OpenHashMap(const OpenHashMap&) = delete;
    OpenHashMap& operator=(const OpenHashMap&) = delete;

    OpenHashMap(OpenHashMap&& other) noexcept { Take(other); }
    OpenHashMap& operator=(OpenHashMap&& other) noexcept
    {
        if (this != &other)
        {
            MemoryManager::Free(entries_);
            Take(other);
        }
        return *this;
    }

    int Capacity() const { return capacity_; }
    int Count() const { return count_; }
    int GrowThreshold() const { return growThreshold_; }

    Entry* Find(const Key& key)
    {
        const int index = FindIndex(key);
        return index < 0 ? nullptr : &entries_[index];
    }
    const Entry* Find(const Key& key) const
    {
        const int index = FindIndex(key);
        return index < 0 ? nullptr : &entries_[index];
    }

    // Inserts the key, or replaces the key and value of the entry that holds an equal key.
    // Asks the processor to fetch the key's home entry, for a look-up or insertion a little
    // later; it changes nothing. A walk over keys known in advance hides the cache misses of a
    // map larger than the caches this way.
    void Prefetch(const Key& key) const
    {
        if (entries_ != nullptr)
        {
            __builtin_prefetch(&entries_[static_cast<int>(StoredHash(key)) & mask_]);
        }
    }

    void Insert(const Key& key, const Value& value)
    {
        MakeRoomForOne();
        ++count_;
        Entry item{value, key, StoredHash(key)};
        int index = static_cast<int>(item.hash) & mask_;
        int distance = 0;
        for (;;)
        {
            Entry& entry = entries_[index];
            if (entry.hash == 0)
            {
                entry = item;
                return;
            }
            const int entryDistance = ProbeDistance(entry.hash, index);
            if (entryDistance < distance)
            {
                std::swap(entry, item);
                distance = entryDistance;
            }
            else if (entryDistance == distance && entry.hash == item.hash &&
                     Traits::Equals(entry.key, item.key))
            {
                if (onReplace_ != nullptr)
                {
                    onReplace_(&entry.key, &entry.value);
                }
                entry.key = item.key;
                entry.value = item.value;
                --count_;
                return;
            }
            index = (index + 1) & mask_;
            ++distance;
        }
    }

    // The entry holding an equal key, or, when there is none, the key inserted with value (one
    // walk of the probe sequence either way); *inserted tells which.
    Entry* FindOrInsert(const Key& key, const Value& value, bool* inserted)
    {
        MakeRoomForOne();
        Entry item{value, key, StoredHash(key)};
        int index = static_cast<int>(item.hash) & mask_;
        int distance = 0;
        for (;;)
        {
            Entry& entry = entries_[index];
            if (entry.hash == 0)
            {
                entry = item;
                ++count_;
                *inserted = true;
                return &entry;
            }
            const int entryDistance = ProbeDistance(entry.hash, index);
            if (entryDistance < distance)
            {
                // An equal key would have been met by now: the key takes this entry and the
                // one it displaces moves on.
                std::swap(entry, item);
                Place(item, (index + 1) & mask_, entryDistance + 1);
                *inserted = true;
                return &entry;
            }
            if (entryDistance == distance && entry.hash == item.hash &&
                Traits::Equals(entry.key, item.key))
            {
                *inserted = false;
                return &entry;
            }
            index = (index + 1) & mask_;
            ++distance;
        }
    }

    // Removes the key; false when it was not there.
    bool Remove(const Key& key)
    {
        int index = FindIndex(key);
        if (index < 0)
        {
            return false;
        }
        if (onReplace_ != nullptr)
        {
            onReplace_(&entries_[index].key, &entries_[index].value);
        }
        int next = (index + 1) & mask_;
        while (entries_[next].hash != 0 && ProbeDistance(entries_[next].hash, next) != 0)
        {
            entries_[index] = entries_[next];
            index = next;
            next = (next + 1) & mask_;
        }
        std::memset(static_cast<void*>(&entries_[index]), 0, sizeof(Entry));
        --count_;
        return true;
    }

    // Grows the array once so that count entries fit without a growth on the way.
    void Reserve(int count)
    {
        int capacity = capacity_ > 0 ? capacity_ : 8;
        while (static_cast<int>(capacity * 0.6) < count && capacity < (1 << 30))
        {
            capacity *= 2;
        }
        if (entries_ == nullptr)
        {
            capacity_ = capacity;
            AllocateEntries();
        }
        else if (capacity > capacity_)
        {
            Rebuild(capacity);
        }
    }

    // Moves every entry into a new array of the given capacity (a power of two that holds them):
    // the growth of Insert, and the shrinking the owners do.
    void Rebuild(int newCapacity)
    {
        assert(newCapacity > 0 && (newCapacity & (newCapacity - 1)) == 0);
        assert(newCapacity > count_);
        Entry* old = entries_;
        const int oldCapacity = capacity_;
        capacity_ = newCapacity;
        AllocateEntries();
        for (int i = 0; i < oldCapacity; ++i)
        {
            if (old[i].hash != 0)
            {
                Place(old[i]);
            }
        }
        MemoryManager::Free(old);
    }

    // Walks the occupied entries in index order. The map must not change during the walk.
    template <typename EntryT>
    class Iterator
    {
    public:
        Iterator(EntryT* at, EntryT* end) : at_(at), end_(end) { Skip(); }
        EntryT& operator*() const { return *at_; }
        EntryT* operator->() const { return at_; }
        Iterator& operator++()
        {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void Skip()
        {
            while (at_ != end_ && at_->hash == 0)
            {
                ++at_;
            }
        }
        EntryT* at_;
        EntryT* end_;
    };

    Iterator<Entry> begin() { return {entries_, entries_ + capacity_}; }
    Iterator<Entry> end() { return {entries_ + capacity_, entries_ + capacity_}; }
    Iterator<const Entry> begin() const { return {entries_, entries_ + capacity_}; }
    Iterator<const Entry> end() const { return {entries_ + capacity_, entries_ + capacity_}; }

private:
    // Makes the table before the first insertion, or doubles it once it is full enough.
    void MakeRoomForOne()
    {
        if (entries_ == nullptr)
        {
            capacity_ = 8;
            AllocateEntries();
        }
        else if (count_ > growThreshold_)
        {
            Rebuild(capacity_ * 2);
        }
    }

    static uint32_t StoredHash(const Key& key)
    {
        const uint32_t h = Traits::Hash(key) & 0x7FFFFFFFu;
        return h != 0 ? h : 1u;
    }

    int ProbeDistance(uint32_t storedHash, int index) const
    {
        return (capacity_ + index - static_cast<int>(storedHash & static_cast<uint32_t>(mask_))) &
               mask_;
    }

    // A cleared entry array for the current capacity: count 0, threshold capacity * 0.6.
    void AllocateEntries()
    {
        mask_ = capacity_ - 1;
        count_ = 0;
        growThreshold_ = static_cast<int>(capacity_ * 0.6);
        entries_ = static_cast<Entry*>(
            RUNNER_ALLOC_CLEAR(sizeof(Entry) * static_cast<uint64_t>(capacity_)));
    }

    int FindIndex(const Key& key) const
    {
        if (entries_ == nullptr)
        {
            return -1;
        }
        const uint32_t h = StoredHash(key);
        int index = static_cast<int>(h) & mask_;
        for (int probes = 0; entries_[index].hash != 0; ++probes)
        {
            const Entry& entry = entries_[index];
            if (probes > ProbeDistance(entry.hash, index))
            {
                return -1;
            }
            if (entry.hash == h && Traits::Equals(entry.key, key))
            {
                return index;
            }
            index = (index + 1) & mask_;
        }
        return -1;
    }

    // Robin Hood placement of an entry known not to be in the map, from its home entry or from
    // a later point of its probe sequence (index, at that distance from home).
    void Place(Entry item) { Place(item, static_cast<int>(item.hash) & mask_, 0); }
    void Place(Entry item, int index, int distance)
    {
        ++count_;
        for (;;)
        {
            Entry& entry = entries_[index];
            if (entry.hash == 0)
            {
                entry = item;
                return;
            }
            const int entryDistance = ProbeDistance(entry.hash, index);
            if (entryDistance < distance)
            {
                std::swap(entry, item);
                distance = entryDistance;
            }
            index = (index + 1) & mask_;
            ++distance;
        }
    }

    void Take(OpenHashMap& other)
    {
        capacity_ = other.capacity_;
        count_ = other.count_;
        mask_ = other.mask_;
        growThreshold_ = other.growThreshold_;
        entries_ = other.entries_;
        onReplace_ = other.onReplace_;
        other.capacity_ = 0;
        other.count_ = 0;
        other.mask_ = 0;
        other.growThreshold_ = 0;
        other.entries_ = nullptr;
    }

    int capacity_ = 0;
    int count_ = 0;
    int mask_ = 0;
    int growThreshold_ = 0;
    Entry* entries_ = nullptr;
    ReplaceCallback onReplace_ = nullptr;
};

}  // namespace runner
