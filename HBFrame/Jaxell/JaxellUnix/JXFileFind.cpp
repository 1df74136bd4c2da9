#include "HBFrame/Jaxell/JaxellUnix/JXFileFind.h"

#include "HBFrame/Jaxell/JaxellUnix/JXSystemPath.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"

#include <algorithm>
#include <dirent.h>
#include <fnmatch.h>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace
{
cJXString NameFromSystem(const char* name)
{
    cJXString utf8;
    if (!ConvertStringEncoding(cJXString(name), kJXCodePageSystem, utf8))
        utf8.FromChar(name);
    return utf8;
}

// A pattern may be a comma-separated list; a name matches when any of its
// patterns does.
bool MatchesAnyPattern(const cJXString& patterns, const cJXString& name)
{
    const std::string_view list(patterns.Data(), patterns.Strlen());
    std::string_view::size_type start = 0;
    while (start <= list.size())
    {
        std::string_view::size_type comma = list.find(',', start);
        if (comma == std::string_view::npos)
            comma = list.size();
        const std::string one(list.substr(start, comma - start));
        if (::fnmatch(one.c_str(), name.ToChar(), FNM_CASEFOLD) == 0)
            return true;
        start = comma + 1;
    }
    return false;
}

bool ReadMatches(JXFileFindData& find)
{
    DIR* folder = ::opendir(JXSystemPath(find.folder).c_str());
    if (!folder)
        return false;
    while (const dirent* entry = ::readdir(folder))
    {
        cJXString name = NameFromSystem(entry->d_name);
        if (MatchesAnyPattern(find.pattern, name))
            find.matches.push_back(std::move(name));
    }
    ::closedir(folder);
    std::sort(find.matches.begin(), find.matches.end(),
              [](const cJXString& a, const cJXString& b) { return a.CompareTo(b, true) < 0; });
    return true;
}
} // namespace

JXFileFindData* JXFileFindFirst(const cJXString& pattern)
{
    auto* find = new JXFileFindData;
    const uint64 slash = pattern.RFind("/", cIHBString::kNotFound, true);
    if (slash == cIHBString::kNotFound)
    {
        find->folder.FromChar("./");
        find->pattern = pattern;
    }
    else
    {
        find->folder = pattern.Left(slash + 1);
        find->pattern = pattern.Mid(slash + 1, cIHBString::kNotFound);
    }
    if (!ReadMatches(*find) || !JXFileFindNext(find))
    {
        JXFileFindFinish(find);
        return nullptr;
    }
    return find;
}

bool JXFileFindNext(JXFileFindData* find)
{
    while (find->next < find->matches.size())
    {
        const cJXString& name = find->matches[find->next++];
        cJXString path(find->folder);
        path.Append(name);
        struct stat info;
        // A broken link or a vanished entry is passed over, not the end of the folder.
        if (::stat(JXSystemPath(path).c_str(), &info) != 0)
            continue;
        find->name = name;
        find->isDirectory = S_ISDIR(info.st_mode);
        return true;
    }
    return false;
}

void JXFileFindFinish(JXFileFindData* find)
{
    delete find;
}
