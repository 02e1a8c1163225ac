// RecordClaims: the records of the data file a reader has read, by file offset.
//
// A record is read once: a table entry, layer or glyph that names a record an earlier one named
// is refused, so that a small file cannot make a reader copy one record once per reference to
// it. References to records used in place and never copied (texture-page items, texts) are not
// claimed.
#pragma once

#include "Platform/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace runner
{

class RecordClaims
{
public:
    // True when the record at offset was not claimed yet, and claims it.
    bool Claim(uint32_t offset) { return offsets_.insert(offset).second; }

private:
    std::unordered_set<uint32_t> offsets_;
};

// "<what> <index> names the record at offset <offset> that an earlier <what> named", at that
// offset.
inline Error SharedRecordError(std::string_view what, uint64_t index, uint32_t offset)
{
    const std::string name(what);
    return Error{name + " " + std::to_string(index) + " names the record at offset " +
                     std::to_string(offset) + " that an earlier " + name + " named",
                 offset};
}

}  // namespace runner
