// The text built-ins of the maths group: conversions between values and text, characters and
// code points, and the string_* family.
//
// Script strings are UTF-8. Positions and lengths count code points (characters), 1-based; only
// the string_byte_* built-ins count bytes. Text is decoded by the runner's UTF-8 routines, which
// never validate: malformed bytes are taken as whatever characters their lead bytes announce.
// Arguments are read with GetArgString, so a number passed as text is its value text. Every
// result is a new string.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueText.h"
#include "Files/Function/Function_MathGroup.h"
#include "Platform/MemoryManager.h"
#include "Platform/Utf8.h"

#include <locale.h>
#include <wctype.h>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <string>
#include <string_view>

namespace runner
{

namespace
{

constexpr uint32_t kHash = '#';
constexpr uint32_t kBackslash = '\\';

// result := a new string of the bytes, replacing what it held.
void SetTextResult(RValue* result, std::string_view bytes)
{
    FreeValue(result);
    StringRef* holder = StringRef::CreateOfLength(static_cast<int>(bytes.size()));
    if (holder->text != nullptr && !bytes.empty())
    {
        std::memcpy(holder->text, bytes.data(), bytes.size());
    }
    result->str = holder;
    result->flags = 0;
    result->kind = kKindString;
}

// The bytes of the character at p (1 to 4, fewer where the terminator cuts it short; 0 at the
// terminator).
size_t CharSize(const char* p)
{
    if (*p == 0)
    {
        return 0;
    }
    const char* next = p;
    UTF8_GetChar(&next);
    return static_cast<size_t>(next - p);
}

// The start of character index (0-based), or the terminator when the text is shorter.
const char* SkipChars(const char* p, int64_t count)
{
    for (; count > 0 && *p != 0; --count)
    {
        UTF8_GetChar(&p);
    }
    return p;
}

void AppendChar(std::string* out, uint32_t codePoint)
{
    char encoded[4];
    char* cursor = encoded;
    UTF8_PutChar(&cursor, codePoint);
    out->append(encoded, static_cast<size_t>(cursor - encoded));
}

// The value text of any value (string's conversion), in a block freed on every path.
class ValueText
{
public:
    explicit ValueText(const RValue* value)
    {
        // A value whose text raises (an unset element, a throwing toString) unwinds out of the
        // constructor, past the destructor: the block is freed here then.
        try
        {
            AppendText(&cursor_, &block_, &capacity_, "");
            AppendValueText(&cursor_, &block_, &capacity_, value);
        }
        catch (...)
        {
            MemoryManager::Free(block_);
            throw;
        }
    }
    ~ValueText() { MemoryManager::Free(block_); }
    ValueText(const ValueText&) = delete;
    ValueText& operator=(const ValueText&) = delete;

    const char* text() const { return block_ != nullptr ? block_ : ""; }

private:
    char* cursor_ = nullptr;
    char* block_ = nullptr;
    int capacity_ = 0;
};

// ---- Conversions and characters ------------------------------------------------------------

void F_String(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const ValueText text(&a[0]);
    SetStringResult(result, text.text());
}

void F_Real(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const double value = GetValueKind(&a[0]) == kKindReal ? a[0].real : ValueToReal(&a[0]);
    SetRealResult(result, value);
}

void F_StringFormat(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<3> a(argc, args);
    if (GetValueKind(&a[0]) == kKindString)
    {
        SetCopyResult(result, &a[0]);
        return;
    }
    const double x = GetArgReal(a.get(), 0);
    const int64_t decimals = std::max(GetArgInt32(a.get(), 2), 0);
    // Room for the digits asked for, and for the point when there are decimals.
    const int64_t width =
        int64_t{std::max(GetArgInt32(a.get(), 1), 0)} + decimals + (decimals > 0 ? 1 : 0);
    const int w = static_cast<int>(std::min<int64_t>(width, INT32_MAX));
    const int d = static_cast<int>(decimals);
    // The buffer is sized for the result, however wide it is asked to be.
    const int length = std::snprintf(nullptr, 0, "%*.*f", w, d, x);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
    {
        std::snprintf(text.data(), text.size() + 1, "%*.*f", w, d, x);
    }
    SetTextResult(result, text);
}

void F_Chr(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const int32_t c = GetArgInt32(a.get(), 0);
    std::string text;
    if (c < 0x80)
    {
        // Below 128, negative values included: the single byte c & 0x7F.
        if ((c & 0x7F) != 0)
        {
            text.push_back(static_cast<char>(c & 0x7F));
        }
    }
    else
    {
        AppendChar(&text, static_cast<uint32_t>(c));
    }
    SetTextResult(result, text);
}

void F_AnsiChar(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const auto byte = static_cast<char>(GetArgInt32(a.get(), 0) & 0xFF);
    SetTextResult(result, byte != 0 ? std::string_view(&byte, 1) : std::string_view());
}

void F_Ord(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const char* text = GetArgString(a.get(), 0);
    SetRealResult(result, *text != 0 ? UTF8_GetChar(&text) : 0);
}

// ---- Measuring and reading -----------------------------------------------------------------

void F_StringLength(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    SetRealResult(result, UTF8_Length(GetArgString(a.get(), 0)));
}

void F_StringByteLength(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    SetRealResult(result, static_cast<double>(std::strlen(GetArgString(a.get(), 0))));
}

void F_StringCharAt(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    const char* text = GetArgString(a.get(), 0);
    const int32_t n = std::max(GetArgInt32(a.get(), 1), 1);
    const char* at = SkipChars(text, n - 1);
    SetTextResult(result, std::string_view(at, CharSize(at)));
}

void F_StringOrdAt(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    const char* text = GetArgString(a.get(), 0);
    const int32_t n = std::max(GetArgInt32(a.get(), 1), 1);
    const char* at = SkipChars(text, n - 1);
    SetRealResult(result, *at != 0 ? UTF8_GetChar(&at) : -1.0);
}

void F_StringByteAt(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    const char* text = GetArgString(a.get(), 0);
    const size_t length = std::strlen(text);
    // Offsets are clamped into the text; an empty text has no byte to read and answers 0.
    const int64_t offset = std::max(GetArgInt32(a.get(), 1), 1) - int64_t{1};
    const size_t at = std::min(static_cast<size_t>(offset), length - 1);
    SetRealResult(result, length > 0 ? static_cast<uint8_t>(text[at]) : 0);
}

// The 1-based position of the first occurrence of the n-character sub at or after p (position
// counts the characters before p), or 0.
int FindFrom(const char* p, int position, const char* sub, int n)
{
    if (n <= 0)
    {
        return *p != 0 ? position + 1 : 0;
    }
    // Positions whose first character differs are passed over without the full comparison.
    const char* subCursor = sub;
    const uint32_t head = UTF8_GetChar(&subCursor);
    while (*p != 0)
    {
        const char* at = p;
        if (UTF8_GetChar(&p) == head && UTF8_CompareN(at, sub, n) == 0)
        {
            return position + 1;
        }
        ++position;
    }
    return 0;
}

void F_StringPos(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    const char* sub = GetArgString(a.get(), 0);
    const char* text = GetArgString(a.get(), 1);
    if (*sub == 0 || *text == 0)
    {
        SetRealResult(result, 0);
        return;
    }
    SetRealResult(result, FindFrom(text, 0, sub, UTF8_Length(sub)));
}

void F_StringPosExt(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<3> a(argc, args);
    const char* sub = GetArgString(a.get(), 0);
    const char* text = GetArgString(a.get(), 1);
    const int32_t start = GetArgInt32(a.get(), 2);
    // The first start characters are passed over; a negative start passes over everything.
    if (*text == 0 || start < 0)
    {
        SetRealResult(result, 0);
        return;
    }
    const char* from = SkipChars(text, start);
    const int skipped = *from != 0 ? start : 0;
    SetRealResult(result, *from != 0 ? FindFrom(from, skipped, sub, UTF8_Length(sub)) : 0);
}

// Steps p back one character within text (over continuation bytes 0x80 to 0xBF); false when p
// is already on the first character.
bool StepBack(const char* text, const char** p)
{
    if (*p <= text)
    {
        return false;
    }
    const char* q = *p - 1;
    while (q > text && (static_cast<uint8_t>(*q) & 0xC0) == 0x80)
    {
        --q;
    }
    *p = q;
    return true;
}

// The start of the last character of text (text itself when it is empty).
const char* LastChar(const char* text)
{
    const char* end = text + std::strlen(text);
    const char* last = end;
    StepBack(text, &last);
    return last;
}

void F_StringLastPos(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    const char* sub = GetArgString(a.get(), 0);
    const char* text = GetArgString(a.get(), 1);
    const int n = UTF8_Length(sub);
    int position = UTF8_Length(text);
    const char* p = LastChar(text);
    while (position > 0 && UTF8_CompareN(p, sub, n) != 0)
    {
        if (!StepBack(text, &p))
        {
            position = 0;
            break;
        }
        --position;
    }
    SetRealResult(result, position);
}

void F_StringLastPosExt(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<3> a(argc, args);
    const char* sub = GetArgString(a.get(), 0);
    const char* text = GetArgString(a.get(), 1);
    const int32_t start = GetArgInt32(a.get(), 2);
    const int subLength = UTF8_Length(sub);
    const int textLength = UTF8_Length(text);
    if (start < 0 || subLength > textLength)
    {
        SetRealResult(result, 0);
        return;
    }
    // The last position at which a match can begin, and the cursor on it.
    int c = std::min(start, textLength - subLength + 1);
    const char* p = SkipChars(text, std::max(c - 1, 0));
    while (UTF8_CompareN(p, sub, subLength) != 0)
    {
        --c;
        if (!StepBack(text, &p))
        {
            break;
        }
    }
    SetRealResult(result, c);
}

void F_StringCount(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    const char* sub = GetArgString(a.get(), 0);
    const char* text = GetArgString(a.get(), 1);
    const int n = UTF8_Length(sub);
    int count = 0;
    const char* p = text;
    while (*p != 0)
    {
        const char* q = p;
        while (*q != 0 && UTF8_CompareN(q, sub, n) != 0)
        {
            UTF8_GetChar(&q);
        }
        if (*q == 0)
        {
            break;
        }
        ++count;
        // One byte on, so overlapping occurrences count too.
        p = q + 1;
    }
    SetRealResult(result, count);
}

// ---- Building new text ---------------------------------------------------------------------

void F_StringCopy(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<3> a(argc, args);
    const char* text = GetArgString(a.get(), 0);
    const int32_t index = std::max(GetArgInt32(a.get(), 1), 1);
    const int32_t count = std::max(GetArgInt32(a.get(), 2), 0);
    const char* from = SkipChars(text, index - 1);
    const char* to = SkipChars(from, count);
    SetTextResult(result, std::string_view(from, static_cast<size_t>(to - from)));
}

// Removes count characters from character index (1-based) of text in place: nothing when count
// <= 0 or index is outside the text. The characters after the range are decoded and re-encoded
// one by one as they move down; re-encoding never takes more bytes than decoding read.
void UTF8_DeleteRange(char* text, int32_t index, int32_t count)
{
    const int n = UTF8_Length(text);
    const int64_t s = int64_t{index} - 1;
    if (count <= 0 || s >= n || s < 0)
    {
        return;
    }
    const int64_t m = std::min<int64_t>(count, n - s);
    char* out = const_cast<char*>(SkipChars(text, s));
    const char* in = SkipChars(out, m);
    while (*in != 0)
    {
        UTF8_PutChar(&out, UTF8_GetChar(&in));
    }
    *out = 0;
}

void F_StringDelete(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<3> a(argc, args);
    std::string text = GetArgString(a.get(), 0);
    UTF8_DeleteRange(text.data(), GetArgInt32(a.get(), 1), GetArgInt32(a.get(), 2));
    SetStringResult(result, text.c_str());
}

void F_StringInsert(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<3> a(argc, args);
    const char* sub = GetArgString(a.get(), 0);
    const char* text = GetArgString(a.get(), 1);
    const int32_t index = GetArgInt32(a.get(), 2);
    const int64_t k =
        std::min<int64_t>(std::max<int64_t>(int64_t{index} - 1, 0), UTF8_Length(text));
    const char* split = SkipChars(text, k);
    std::string out(text, static_cast<size_t>(split - text));
    out += sub;
    out += split;
    SetTextResult(result, out);
}

// String_Replace: the first (all false) or every occurrence of search replaced, scanning left to
// right; inserted text is never scanned again. An empty search gives a copy of the text.
std::string String_Replace(const char* text, const char* search, const char* replacement, bool all)
{
    const size_t searchLength = std::strlen(search);
    if (searchLength == 0)
    {
        return text;
    }
    const size_t replacementLength = std::strlen(replacement);
    const size_t textLength = std::strlen(text);
    // The output grows by half of its size each time it runs short.
    std::string out(std::max<size_t>(textLength, 16), '\0');
    size_t used = 0;
    const auto reserve = [&](size_t more) {
        while (used + more > out.size())
        {
            out.resize(out.size() + out.size() / 2);
        }
    };
    const char* p = text;
    while (*p != 0)
    {
        if (*p == *search && std::strncmp(p, search, searchLength) == 0)
        {
            reserve(replacementLength);
            std::memcpy(out.data() + used, replacement, replacementLength);
            used += replacementLength;
            p += searchLength;
            if (!all)
            {
                const size_t rest = std::strlen(p);
                reserve(rest);
                std::memcpy(out.data() + used, p, rest);
                used += rest;
                break;
            }
            continue;
        }
        // One character, decoded and re-encoded.
        reserve(4);
        char* cursor = out.data() + used;
        UTF8_PutChar(&cursor, UTF8_GetChar(&p));
        used = static_cast<size_t>(cursor - out.data());
    }
    out.resize(used);
    return out;
}

void F_StringReplace(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<3> a(argc, args);
    SetTextResult(result, String_Replace(GetArgString(a.get(), 0), GetArgString(a.get(), 1),
                                         GetArgString(a.get(), 2), false));
}

void F_StringReplaceAll(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<3> a(argc, args);
    SetTextResult(result, String_Replace(GetArgString(a.get(), 0), GetArgString(a.get(), 1),
                                         GetArgString(a.get(), 2), true));
}

void F_StringRepeat(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    RValue text{};
    MakeStringValue(&text, GetArgString(a.get(), 0));
    const int32_t count = GetArgInt32(a.get(), 1);
    SetRealResult(result, count);
    RepeatStringValue(result, &text);
    FreeValue(&text);
}

void F_StringSetByteAt(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<3> a(argc, args);
    std::string text = GetArgString(a.get(), 0);
    const int64_t offset = int64_t{GetArgInt32(a.get(), 1)} - 1;
    const int32_t byte = GetArgInt32(a.get(), 2);
    if (offset < 0 || offset >= static_cast<int64_t>(text.size()))
    {
        ReportRuntimeError("string_set_byte_at : index beyond end of string");
        return;
    }
    text[static_cast<size_t>(offset)] = static_cast<char>(byte & 0xFF);
    SetTextResult(result, text);
}

// The user's locale for case mapping, made for one call and freed after it; the process locale
// stays "C" throughout. Falls back to "C" when the user's locale cannot be made.
class CaseLocale
{
public:
    CaseLocale()
    {
        locale_ = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
        if (locale_ == static_cast<locale_t>(0))
        {
            locale_ = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
        }
    }
    ~CaseLocale()
    {
        if (locale_ != static_cast<locale_t>(0))
        {
            freelocale(locale_);
        }
    }
    CaseLocale(const CaseLocale&) = delete;
    CaseLocale& operator=(const CaseLocale&) = delete;

    // Whole code points are mapped; one without a single-character mapping stays.
    uint32_t Lower(uint32_t c) const
    {
        return locale_ != static_cast<locale_t>(0) && iswupper_l(static_cast<wint_t>(c), locale_)
                   ? static_cast<uint32_t>(towlower_l(static_cast<wint_t>(c), locale_))
                   : c;
    }
    uint32_t Upper(uint32_t c) const
    {
        return locale_ != static_cast<locale_t>(0) && iswlower_l(static_cast<wint_t>(c), locale_)
                   ? static_cast<uint32_t>(towupper_l(static_cast<wint_t>(c), locale_))
                   : c;
    }

private:
    locale_t locale_ = static_cast<locale_t>(0);
};

template <bool Upper>
void MapCase(RValue* result, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const char* p = GetArgString(a.get(), 0);
    const CaseLocale locale;
    std::string out;
    out.reserve(std::strlen(p));
    while (*p != 0)
    {
        const uint32_t c = UTF8_GetChar(&p);
        AppendChar(&out, Upper ? locale.Upper(c) : locale.Lower(c));
    }
    SetTextResult(result, out);
}

void F_StringLower(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    MapCase<false>(result, argc, args);
}

void F_StringUpper(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    MapCase<true>(result, argc, args);
}

// Keeps the characters of text that pass the test: ASCII letters and digits only.
template <bool Letters, bool Digits>
void FilterAscii(RValue* result, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const char* p = GetArgString(a.get(), 0);
    std::string out;
    while (*p != 0)
    {
        const uint32_t c = UTF8_GetChar(&p);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if ((Letters && letter) || (Digits && digit))
        {
            out.push_back(static_cast<char>(c));
        }
    }
    SetTextResult(result, out);
}

void F_StringLetters(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    FilterAscii<true, false>(result, argc, args);
}

void F_StringDigits(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    FilterAscii<false, true>(result, argc, args);
}

void F_StringLettersDigits(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    FilterAscii<true, true>(result, argc, args);
}

void F_StringHashToNewline(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    std::string source;
    if (GetValueKind(&a[0]) == kKindString)
    {
        source = GetValueString(&a[0]);
    }
    else
    {
        source = ValueText(&a[0]).text();
    }
    std::string out;
    out.reserve(source.size());
    bool afterBackslash = false;
    const char* p = source.c_str();
    while (*p != 0)
    {
        const uint32_t c = UTF8_GetChar(&p);
        if (c == kHash)
        {
            if (afterBackslash)
            {
                out.push_back('#');
            }
            else
            {
                out += "\r\n";
            }
            afterBackslash = false;
            continue;
        }
        afterBackslash = c == kBackslash;
        AppendChar(&out, c);
    }
    SetTextResult(result, out);
}

const BuiltinRow kStringRows[] = {
    {"string", F_String, 1},
    {"real", F_Real, 1},
    {"string_format", F_StringFormat, 3},
    {"chr", F_Chr, 1},
    {"ansi_char", F_AnsiChar, 1},
    {"ord", F_Ord, 1},
    {"string_length", F_StringLength, 1},
    {"string_byte_length", F_StringByteLength, 1},
    {"string_char_at", F_StringCharAt, 2},
    {"string_ord_at", F_StringOrdAt, 2},
    {"string_byte_at", F_StringByteAt, 2},
    {"string_pos", F_StringPos, 2},
    {"string_pos_ext", F_StringPosExt, 3},
    {"string_last_pos", F_StringLastPos, 2},
    {"string_last_pos_ext", F_StringLastPosExt, 3},
    {"string_count", F_StringCount, 2},
    {"string_copy", F_StringCopy, 3},
    {"string_delete", F_StringDelete, 3},
    {"string_insert", F_StringInsert, 3},
    {"string_replace", F_StringReplace, 3},
    {"string_replace_all", F_StringReplaceAll, 3},
    {"string_repeat", F_StringRepeat, 2},
    {"string_set_byte_at", F_StringSetByteAt, 3},
    {"string_lower", F_StringLower, 1},
    {"string_upper", F_StringUpper, 1},
    {"string_letters", F_StringLetters, 1},
    {"string_digits", F_StringDigits, 1},
    {"string_lettersdigits", F_StringLettersDigits, 1},
    {"string_hash_to_newline", F_StringHashToNewline, 1},
};

}  // namespace

std::span<const BuiltinRow> MathStringRows()
{
    return kStringRows;
}

}  // namespace runner
