/*
 * Builds, writes and reads the "key = value" text shared by the web system's settings files. A
 * caller appends a section header and then its entries to one string and hands the whole string
 * over for writing. Reading goes through cJXIniFile, which passes each entry to CollectEntry to
 * fill the caller's map.
 */
#include "HBFrame/HBWWW/WWWDataFile.h"

#include "HBFrame/Jaxell/JaxellUnix/JXReplaceFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cctype>

namespace
{
constexpr uint32 kPlayerOnly = 0600;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

void CollectEntry(const cJXString& key, const cJXString& value, void* context)
{
    std::string name(key.ToChar());
    for (char& c : name)
        c = char(std::tolower(uint8(c)));
    // The context must be the map given to EnumEntries. emplace keeps the first of two keys that
    // differ only in case.
    static_cast<std::map<std::string, std::string>*>(context)->emplace(name, value.ToChar());
}
} // namespace

void AppendWWWDataSection(std::string& text, std::string_view name)
{
    text.append("[").append(name).append("]\n");
}

bool AppendWWWDataEntry(std::string& text, std::string_view key, std::string_view value)
{
    // The length of 3 is given explicitly so that the NUL counts as one of the characters searched
    // for.
    if (value.empty() || IsBlank(value.front()) || IsBlank(value.back()) ||
        value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return false;
    text.append(key).append(" = ").append(value).append("\n");
    return true;
}

bool WriteWWWDataFile(const cJXString& path, const std::string& text)
{
    return JXReplaceSystemFile(path.ToChar(), text.data(), uint32(text.size()), kPlayerOnly);
}

bool ReadWWWDataSection(const cJXString& path, const char* section, std::map<std::string, std::string>& out)
{
    if (!cJXFile::FileExists(path))
        return false;
    cJXIniFile file(path);
    return file.EnumEntries(cJXString(section), &CollectEntry, &out);
}

bool ParseWWWDecimal(std::string_view text, bool allowSign, int64& out)
{
    bool negative = false;
    if (allowSign && !text.empty() && text.front() == '-')
    {
        negative = true;
        text.remove_prefix(1);
    }
    // Ten digits are enough for 4294967295 and keep the sum far inside int64, so the range test
    // below sees the true value.
    if (text.empty() || text.size() > 10)
        return false;
    int64 value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    value = negative ? -value : value;
    // With a sign allowed, "-2147483648" passes and "2147483648" fails; without one, the latter
    // passes.
    const int64 low = allowSign ? -0x80000000LL : 0;
    const int64 high = allowSign ? 0x7FFFFFFFLL : 0xFFFFFFFFLL;
    if (value < low || value > high)
        return false;
    out = value;
    return true;
}
