#include "HBFrame/Jaxell/Text/cJXString.h"

#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/Text/JXCaseMapping.h"
#include "HBFrame/Jaxell/Text/JXFormat.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace
{
constexpr const char* kBlanks = " \t";

char LowerByte(char byte)
{
    return static_cast<char>(JXTolowerWImp(static_cast<unsigned char>(byte)));
}

char UpperByte(char byte)
{
    return static_cast<char>(JXToupperWImp(static_cast<unsigned char>(byte)));
}

bool SameFolded(char a, char b)
{
    return LowerByte(a) == LowerByte(b);
}

// All of the other string's bytes, embedded NULs included.
std::string_view BytesOf(const cIHBString& other)
{
    return {other.Data(), other.Strlen()};
}

// The other string read as a C text: up to its first NUL, never past its length.
std::string_view CTextOf(const cIHBString& other)
{
    return {other.ToChar(), ::strnlen(other.ToChar(), other.Strlen())};
}

std::string_view CTextOf(const char* text, uint32 length)
{
    return {text, length == cIHBString::kToNul ? std::strlen(text) : length};
}
} // namespace

cJXString::cJXString(const char* text) : mText(text) {}

cJXString::cJXString(const cIHBString& other) : cIHBString(), mText(BytesOf(other)) {}

cJXString::cJXString(const cJXString& other) : cIHBString(), mText(other.mText) {}

cJXString::cJXString(cJXString&& other) noexcept : cIHBString(), mText(std::move(other.mText)) {}

cJXString::cJXString(const cJXString& other, uint64 position, uint64 count)
    : cIHBString(), mText(other.mText, other.ClampToLength(position), count)
{
}

cJXString& cJXString::operator=(const cJXString& other)
{
    mText = other.mText;
    return *this;
}

cJXString& cJXString::operator=(cJXString&& other) noexcept
{
    mText = std::move(other.mText);
    return *this;
}

bool cJXString::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBString::kIID)
        return false;
    *out = static_cast<cIHBString*>(this);
    AddRef();
    return true;
}

uint32 cJXString::AddRef()
{
    return ++mRefCount;
}

uint32 cJXString::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

void cJXString::FromChar(const char* text)
{
    if (text == nullptr)
        mText.clear();
    else
        mText.assign(text);
}

void cJXString::FromChar(const char* bytes, uint32 count)
{
    if (bytes == nullptr)
        mText.clear();
    else
        mText.assign(bytes, count);
}

const char* cJXString::ToChar() const
{
    return mText.c_str();
}

const char* cJXString::Data() const
{
    return mText.c_str();
}

uint32 cJXString::Strlen() const
{
    return static_cast<uint32>(mText.size());
}

bool cJXString::IsEqual(const cIHBString* other, bool caseSensitive) const
{
    return IsEqualTo(BytesOf(*other), caseSensitive);
}

bool cJXString::IsEqual(const cIHBString& other, bool caseSensitive) const
{
    return IsEqual(&other, caseSensitive);
}

bool cJXString::IsEqual(const char* text, uint32 length, bool caseSensitive) const
{
    return IsEqualTo(CTextOf(text, length), caseSensitive);
}

int32 cJXString::CompareTo(const cIHBString& other, bool caseSensitive) const
{
    return CompareWith(BytesOf(other), caseSensitive);
}

int32 cJXString::CompareTo(const char* text, uint32 length, bool caseSensitive) const
{
    return CompareWith(CTextOf(text, length), caseSensitive);
}

cIHBString& cJXString::operator=(const cIHBString& other)
{
    Copy(other);
    return *this;
}

void cJXString::Copy(const cIHBString& other)
{
    FromChar(other.Data(), other.Strlen());
}

void cJXString::Resize(uint32 length)
{
    mText.resize(length);
}

cIHBString& cJXString::Append(const char* bytes, uint32 count)
{
    mText.append(bytes, count);
    return *this;
}

cIHBString& cJXString::Append(const cIHBString& other)
{
    mText.append(other.ToChar(), other.Strlen());
    return *this;
}

cIHBString& cJXString::Insert(uint32 position, const char* bytes, uint32 count)
{
    mText.insert(ClampToLength(position), bytes, count);
    return *this;
}

cIHBString& cJXString::Insert(uint32 position, const cIHBString& other)
{
    mText.insert(ClampToLength(position), other.ToChar(), other.Strlen());
    return *this;
}

cIHBString& cJXString::Replace(uint64 position, const char* text, uint64 count)
{
    mText.replace(ClampToLength(position), count, text);
    return *this;
}

cIHBString& cJXString::Replace(uint64 position, const cIHBString& other)
{
    mText.replace(ClampToLength(position), other.Strlen(), CTextOf(other));
    return *this;
}

cIHBString& cJXString::Erase(uint32 position, uint32 count)
{
    mText.erase(ClampToLength(position), count);
    return *this;
}

uint64 cJXString::Find(const char* text, uint64 start, bool caseSensitive) const
{
    return FindFrom(text, start, caseSensitive);
}

uint64 cJXString::Find(const cIHBString& other, uint64 start, bool caseSensitive) const
{
    return FindFrom(CTextOf(other), start, caseSensitive);
}

uint64 cJXString::RFind(const char* text, uint64 start, bool caseSensitive) const
{
    return RFindFrom(text, start, caseSensitive);
}

uint64 cJXString::RFind(const cIHBString& other, uint64 start, bool caseSensitive) const
{
    return RFindFrom(CTextOf(other), start, caseSensitive);
}

cIHBString& cJXString::Sprintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    JXVFormat(*this, format, args);
    va_end(args);
    return *this;
}

cJXString cJXString::SplitToken(const char* separator)
{
    if (separator == nullptr || *separator == '\0')
        return *this;
    const size_t found = mText.find(separator);
    if (found == std::string::npos)
        return {};
    cJXString token(*this, 0, found);
    mText.erase(0, found + std::strlen(separator));
    return token;
}

bool cJXString::SplitTokenDelimited(char delimiter)
{
    const size_t found = mText.find(delimiter);
    if (found == std::string::npos)
    {
        mText.clear();
        return false;
    }
    mText.erase(0, found + 1);
    return true;
}

bool cJXString::SplitTokenDelimited(char delimiter, cJXString& token)
{
    const size_t found = mText.find(delimiter);
    std::string head = mText.substr(0, found);
    mText.erase(0, found == std::string::npos ? found : found + 1);
    // Assigned last, so a token that is this string itself ends up holding the field.
    token.mText = std::move(head);
    return found != std::string::npos;
}

bool cJXString::SplitTokenSeparated(char separator, cJXString& token)
{
    const size_t begin = mText.find_first_not_of(separator);
    if (begin == std::string::npos)
    {
        mText.clear();
        return false;
    }
    const size_t end = mText.find(separator, begin);
    std::string field = mText.substr(begin, end - begin);
    mText.erase(0, end == std::string::npos ? end : mText.find_first_not_of(separator, end));
    token.mText = std::move(field);
    return true;
}

cJXString& cJXString::Strncpy(const char* text, uint64 n)
{
    mText.assign(text, ::strnlen(text, n));
    return *this;
}

cJXString& cJXString::Strcat(const char* text)
{
    mText.append(text);
    return *this;
}

cJXString cJXString::Left(uint64 n) const
{
    return {*this, 0, n};
}

cJXString cJXString::Right(uint64 n) const
{
    return {*this, mText.size() - std::min<uint64>(n, mText.size()), n};
}

cJXString cJXString::Mid(uint64 position, uint64 n) const
{
    return {*this, position, n};
}

bool cJXString::BeginsWith(const char* bytes, uint64 n) const
{
    return View().starts_with(std::string_view(bytes, n));
}

bool cJXString::EndsWith(const char* bytes, uint64 n) const
{
    return View().ends_with(std::string_view(bytes, n));
}

// Only the ASCII letters change; every other byte, including each byte of a
// multi-byte or malformed sequence, stays as it is, so no text is ever lost.
void cJXString::MakeLower()
{
    for (char& byte : mText)
        byte = LowerByte(byte);
}

void cJXString::MakeUpper()
{
    for (char& byte : mText)
        byte = UpperByte(byte);
}

void cJXString::LTrim()
{
    mText.erase(0, mText.find_first_not_of(kBlanks));
}

void cJXString::RTrim()
{
    const size_t last = mText.find_last_not_of(kBlanks);
    mText.erase(last == std::string::npos ? 0 : last + 1);
}

void cJXString::Trim()
{
    RTrim();
    LTrim();
}

uint64 cJXString::ClampToLength(uint64 position) const
{
    return std::min<uint64>(position, mText.size());
}

bool cJXString::IsEqualTo(std::string_view other, bool caseSensitive) const
{
    if (other.size() != mText.size())
        return false;
    // Case-sensitive equality stops at the first NUL, as the C comparison does.
    if (caseSensitive)
        return std::strncmp(mText.data(), other.data(), mText.size()) == 0;
    return std::equal(mText.begin(), mText.end(), other.begin(), SameFolded);
}

int32 cJXString::CompareWith(std::string_view other, bool caseSensitive) const
{
    const size_t common = std::min(mText.size(), other.size());
    int32 order = 0;
    if (caseSensitive)
    {
        order = std::strncmp(mText.data(), other.data(), common);
    }
    else
    {
        const auto [mine, theirs] =
            std::mismatch(mText.begin(), mText.begin() + common, other.begin(), SameFolded);
        if (mine != mText.begin() + common)
            order =
                static_cast<unsigned char>(LowerByte(*mine)) - static_cast<unsigned char>(LowerByte(*theirs));
    }
    if (order != 0)
        return order;
    return static_cast<int32>(static_cast<int64>(mText.size()) - static_cast<int64>(other.size()));
}

// Folded searches compare byte by byte rather than lowering copies: folding
// keeps every position, so the result is the same without the allocations.
uint64 cJXString::FindFrom(std::string_view needle, uint64 start, bool caseSensitive) const
{
    if (caseSensitive)
        return View().find(needle, start);
    if (start > mText.size())
        return kNotFound;
    const auto first = mText.begin() + static_cast<std::ptrdiff_t>(start);
    const auto found = std::search(first, mText.end(), needle.begin(), needle.end(), SameFolded);
    if (found == mText.end() && !needle.empty())
        return kNotFound;
    return static_cast<uint64>(found - mText.begin());
}

uint64 cJXString::RFindFrom(std::string_view needle, uint64 start, bool caseSensitive) const
{
    if (caseSensitive)
        return View().rfind(needle, start);
    // A match must start at or before start, so it ends at or before start plus its length.
    const uint64 limit = std::min<uint64>(ClampToLength(start) + needle.size(), mText.size());
    const auto last = mText.begin() + static_cast<std::ptrdiff_t>(limit);
    const auto found = std::find_end(mText.begin(), last, needle.begin(), needle.end(), SameFolded);
    if (found == last && !needle.empty())
        return kNotFound;
    return static_cast<uint64>(found - mText.begin());
}
