/*
 * Rewrites separators and drive letter first and returns that text at once if it exists. Otherwise
 * it walks the path from its root one part at a time, searching a folder only where the exact name
 * is absent. File system errors come back as error codes and count as absence, so an unreadable
 * folder simply yields no match.
 */
#include "VQMRes/Parser/KZResFilePath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace nKZRes
{
namespace
{
namespace fs = std::filesystem;

std::string Slashed(const cJXString& path)
{
    std::string text(path.ToChar());
    std::replace(text.begin(), text.end(), '\\', '/');
    // "C:\Data\a.txt" becomes "/Data/a.txt", and "C:a.txt" becomes "/a.txt".
    if (text.size() >= 2 && text[1] == ':' && std::isalpha(uint8(text[0])))
    {
        text.erase(0, 2);
        if (text.empty() || text[0] != '/')
            text.insert(0, 1, '/');
    }
    return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The entry of the folder named like name but for case; empty for none.
fs::path EntryIgnoringCase(const fs::path& folder, const fs::path& name)
{
    // A relative path starts its walk with an empty folder, which stands for the current one.
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error), end;
         !error && entry != end; entry.increment(error))
        if (SameIgnoringCase(entry->path().filename().native(), name.native()))
            return entry->path().filename();
    return {};
}

bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}
} // namespace

cJXString SystemFilePath(const cJXString& path)
{
    const std::string slashed = Slashed(path);
    const fs::path written(slashed);
    if (slashed.empty() || Exists(written))
        return cJXString(slashed.c_str());
    fs::path found = written.root_path();
    for (const fs::path& part : written.relative_path())
    {
        if (Exists(found / part))
        {
            found /= part;
            continue;
        }
        const fs::path entry = EntryIgnoringCase(found, part);
        // The parts corrected so far are dropped, so the result is never a mix of written and
        // found names.
        if (entry.empty())
            return cJXString(slashed.c_str());
        found /= entry;
    }
    return cJXString(found.c_str());
}
} // namespace nKZRes
