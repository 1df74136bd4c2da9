/*
 * Handles slash-separated paths as plain text, without touching the file system, and converts
 * between cIHBString and std::string.
 */
#include "HBFrame/HBWin/Files/FileBrowserPaths.h"

#include <climits>
#include <vector>

namespace FileBrowserPaths
{
std::string Text(const cIHBString& text)
{
    return std::string(text.Data(), text.Strlen());
}

cJXString Make(const std::string& text)
{
    cJXString made;
    made.FromChar(text.data(), uint32(text.size()));
    return made;
}

// An empty path stays empty, as adding a slash would turn it into the root.
std::string AsFolder(const std::string& path)
{
    return path.empty() || path.back() == '/' ? path : path + "/";
}

// Trailing slashes are ignored: "/a/b/" gives "/a/", "/a/" gives "/", and "/" gives an empty
// string.
std::string Parent(const std::string& folder)
{
    size_t end = folder.size();
    while (end > 0 && folder[end - 1] == '/')
        --end;
    if (end == 0)
        return {};
    const size_t slash = folder.rfind('/', end - 1);
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

std::vector<std::string> Levels(const std::string& folder)
{
    std::vector<std::string> levels;
    size_t start = 0;
    while (start < folder.size())
    {
        size_t slash = folder.find('/', start);
        if (slash == std::string::npos)
            slash = folder.size();
        if (slash > start)
            levels.push_back(folder.substr(start, slash - start));
        start = slash + 1;
    }
    return levels;
}

bool FitsFileSystem(const std::string& path)
{
    // PATH_MAX counts the terminating null and NAME_MAX does not, hence >= here and > below.
    if (path.size() >= PATH_MAX || path.find('\0') != std::string::npos)
        return false;
    for (const std::string& name : Levels(path))
        if (name.size() > NAME_MAX)
            return false;
    return true;
}

bool IsEntryName(const std::string& name)
{
    // The explicit length 2 keeps the null character in the search set.
    return !name.empty() && name.size() <= NAME_MAX && name != "." && name != ".." &&
           name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

// The root must come without a trailing slash. The slash test keeps "/ab" from counting as below
// "/a".
bool IsBelow(const std::string& folder, const std::string& root)
{
    return folder.size() > root.size() && folder.compare(0, root.size(), root) == 0 &&
           folder[root.size()] == '/';
}
} // namespace FileBrowserPaths
