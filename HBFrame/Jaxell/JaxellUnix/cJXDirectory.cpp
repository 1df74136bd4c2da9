/*
 * Lists folders through one search loop, ListMatches, which joins the stored folder and filter
 * into a pattern and hands each match to a visitor. One visitor fills the object's own entry list,
 * another appends plain names to a caller's list. The recursive collection builds on the second
 * and moves the object from folder to folder as it goes. The stored folder ends in '/', so the
 * filter can simply be appended. The static functions use none of this state.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"

#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/JXFileFind.h"
#include "HBFrame/Jaxell/JaxellUnix/JXSystemPath.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const cJXString kCurrentDirectory(".");
const cJXString kParentDirectory("..");
const cJXString kAllEntries("*");
// The process's umask still takes bits away: with 022 a new folder gets 0755.
constexpr mode_t kFolderMode = 0777;

std::string_view ViewOf(const cJXString& s)
{
    // The view points into s, so it must not outlive s or a change to it.
    return {s.Data(), s.Strlen()};
}

cJXString AsFolder(const cJXString& path)
{
    cJXString folder(path);
    if (!folder.EndsWith("/", 1))
        folder.Append("/", 1);
    return folder;
}

bool IsSymbolicLink(const cJXString& path)
{
    struct stat info;
    return ::lstat(JXSystemPath(path).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool MakeFolder(const std::string& path)
{
    return ::mkdir(JXSystemPath(cJXString(path.c_str())).c_str(), kFolderMode) == 0;
}

void RemoveFolders(const std::vector<std::string>& created)
{
    // Deepest folder first, because rmdir refuses a folder that still holds another.
    for (auto folder = created.rbegin(); folder != created.rend(); ++folder)
        ::rmdir(JXSystemPath(cJXString(folder->c_str())).c_str());
}

// Where the walk of CreateDirectoryA starts: after the server head of a
// network path, which is not ours to create.
size_t FirstCreatablePosition(std::string_view path)
{
    if (path.size() > 2 && path.starts_with("\\\\"))
    {
        // For "\\srv\share/x/" the third backslash is at 5, so the walk starts at 6 and the first
        // folder tested is "\\srv\share". Without a third backslash the walk is empty and nothing
        // is created.
        const size_t third = path.find('\\', 2);
        return third == std::string_view::npos ? path.size() : third + 1;
    }
    return 0;
}
} // namespace

cJXDirectory::cJXDirectory(const cJXString& path, bool readNow, bool includeParent, bool includeCurrent)
    : mPath(AsFolder(path)), mFilter(kAllEntries), mIncludeParent(includeParent),
      mIncludeCurrent(includeCurrent)
{
    if (readNow)
        ReadDirectoryEntries();
}

bool cJXDirectory::ReadDirectoryEntries()
{
    // Cleared before the search, so a listing that cannot start leaves no entries from the
    // previous folder.
    mEntries.clear();
    bool sawCurrent = false;
    bool sawParent = false;
    const bool started = ListMatches(
        [&](const cJXString& name, bool isDirectory)
        {
            const bool isCurrent = isDirectory && name.IsEqual(kCurrentDirectory, true);
            const bool isParent = isDirectory && name.IsEqual(kParentDirectory, true);
            sawCurrent |= isCurrent;
            sawParent |= isParent;
            if ((isCurrent && !mIncludeCurrent) || (isParent && !mIncludeParent))
                return;
            mEntries.push_back(
                {this, name, isDirectory ? cJXDirectoryEntry::kTypeDirectory : cJXDirectoryEntry::kTypeFile});
        });
    if (!started)
        return false;
    const auto addInFront = [&](bool include, bool seen, const cJXString& name)
    {
        if (include && !seen && FilterIsEverything() && !DoesDirectoryListContainEntry(name))
            mEntries.insert(mEntries.begin(), {this, name, cJXDirectoryEntry::kTypeDirectory});
    };
    // The parent goes in first, so the current folder lands before it: ".", "..", then the
    // matches. Both are added only under the filter "*" and only if the search did not report
    // them.
    addInFront(mIncludeParent, sawParent, kParentDirectory);
    addInFront(mIncludeCurrent, sawCurrent, kCurrentDirectory);
    return true;
}

const cJXDirectoryEntry* cJXDirectory::GetNthEntry(uint32 n) const
{
    // The pointer leads into the vector and is good only until the entries are read again.
    return n < mEntries.size() ? &mEntries[n] : nullptr;
}

bool cJXDirectory::ChangeDirectory(const cJXString& path, bool read)
{
    mPath = AsFolder(path);
    // A failed read is not reported; it shows only as an empty entry list. Without read, the
    // entries of the former folder stay.
    if (read)
        ReadDirectoryEntries();
    return true;
}

bool cJXDirectory::SetNewDirectoryEntryFilter(const cJXString& filter, bool read)
{
    mFilter = filter.Strlen() == 0 ? kAllEntries : filter;
    return !read || ReadDirectoryEntries();
}

bool cJXDirectory::DoesDirectoryListContainEntry(const cJXString& name) const
{
    for (const cJXDirectoryEntry& entry : mEntries)
        if (ViewOf(entry.mName) == ViewOf(name))
            return true;
    return false;
}

bool cJXDirectory::ReadDirectorySpecificEntriesIntoStringList(std::list<cJXString>& names, uint32 flags)
{
    bool addedCurrent = false;
    bool addedParent = false;
    const bool started = ListMatches(
        [&](const cJXString& name, bool isDirectory)
        {
            if (!isDirectory)
            {
                if (flags & kEntryFiles)
                    names.push_back(name);
                return;
            }
            if (!(flags & kEntryDirectories))
                return;
            const bool isCurrent = name.IsEqual(kCurrentDirectory, true);
            const bool isParent = name.IsEqual(kParentDirectory, true);
            if ((isCurrent && !(flags & kEntryCurrent)) || (isParent && !(flags & kEntryParent)))
                return;
            addedCurrent |= isCurrent;
            addedParent |= isParent;
            names.push_back(name);
        });
    if (!started)
        return false;
    // These go to the very front, ahead of names the caller's list already held. They are added
    // even without kEntryDirectories, since the visitor then skips the found ones and leaves the
    // added flags false.
    if ((flags & kEntryParent) && !addedParent && FilterIsEverything())
        names.push_front(kParentDirectory);
    if ((flags & kEntryCurrent) && !addedCurrent && FilterIsEverything())
        names.push_front(kCurrentDirectory);
    return true;
}

bool cJXDirectory::ReadDirectoryFileEntriesIntoStringList(std::list<cJXString>& names)
{
    return ReadDirectorySpecificEntriesIntoStringList(names, kEntryFiles);
}

bool cJXDirectory::ReadDirectoryDirectoryEntriesIntoStringList(std::list<cJXString>& names, uint32 flags)
{
    // The files flag is dropped and the directories flag forced: 9 (files and current) becomes (9
    // & 3) | 4 = 5.
    return ReadDirectorySpecificEntriesIntoStringList(names, (flags & (kEntryCurrent | kEntryParent)) |
                                                                 kEntryDirectories);
}

bool cJXDirectory::ReadDirectoryFileEntriesIntoStringListRecursive(const cJXString& folder,
                                                                   std::list<cJXString>& paths,
                                                                   bool includeTopFiles)
{
    CollectFilesRecursive(folder, paths, includeTopFiles);
    return true;
}

void cJXDirectory::CollectFilesRecursive(const cJXString& folder, std::list<cJXString>& paths,
                                         bool includeFiles)
{
    const cJXString prefix = AsFolder(folder);
    // The listing calls below read mPath, so the object itself moves. After the whole walk it
    // stays on the last folder visited, not on the one it had before.
    ChangeDirectory(prefix, false);
    if (includeFiles)
    {
        std::list<cJXString> names;
        ReadDirectoryFileEntriesIntoStringList(names);
        for (const cJXString& name : names)
        {
            cJXString path(prefix);
            paths.push_back(std::move(static_cast<cJXString&>(path.Append(name))));
        }
    }
    // The name filter is for files only. With "*.txt" a subfolder "b" would not match and its
    // files would be missed, so the folders are listed under "*" and the filter is put back before
    // going down.
    const cJXString filter = mFilter;
    mFilter = kAllEntries;
    std::list<cJXString> subfolders;
    // With flags 0 the "." and ".." entries are left out, which would otherwise make the recursion
    // endless. The list is complete before the first descent, because each descent changes mPath.
    ReadDirectoryDirectoryEntriesIntoStringList(subfolders, 0);
    mFilter = filter;
    for (const cJXString& name : subfolders)
    {
        cJXString subfolder(prefix);
        // No '/' is added at this point: with a closing slash lstat would follow the link instead
        // of reporting it.
        subfolder.Append(name);
        // A link may lead back up the tree.
        if (!IsSymbolicLink(subfolder))
            CollectFilesRecursive(subfolder, paths, true);
    }
}

bool cJXDirectory::DoesDirectoryExist(const cJXString& path)
{
    struct stat info;
    // stat follows links, so a link to a folder counts as a folder. Any error, such as a denied
    // path, answers false.
    return ::stat(JXSystemPath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool cJXDirectory::DoesAnyEntryExistThatMatchesPattern(const cJXString& pattern)
{
    JXFileFindData* find = JXFileFindFirst(pattern);
    JXFileFindFinish(find);
    return find != nullptr;
}

bool cJXDirectory::CreateDirectoryA(const cJXString& path)
{
    if (path.Strlen() == 0)
        return false;
    // The closing '/' makes the loop reach the last folder too: "a/b" becomes "a/b/" and yields
    // "a", then "a/b". The text is copied while the temporary folder string still exists.
    const std::string text(ViewOf(AsFolder(path)));
    std::vector<std::string> created;
    for (size_t i = FirstCreatablePosition(text); i < text.size(); ++i)
    {
        // A '/' at position 0 is the root, which has no name before it to create.
        if (text[i] != '/' || i == 0)
            continue;
        const std::string folder = text.substr(0, i);
        if (DoesDirectoryExist(cJXString(folder.c_str())))
            continue;
        // This also fails when a plain file has the folder's name, since the test above accepts
        // folders only.
        if (!MakeFolder(folder))
        {
            RemoveFolders(created);
            return false;
        }
        created.push_back(folder);
    }
    return true;
}

bool cJXDirectory::RemoveDirectoryA(const cJXString& path, bool)
{
    return ::rmdir(JXSystemPath(path).c_str()) == 0;
}

bool cJXDirectory::SplitDirectoryPath(const cJXString& path, cJXString& last, cJXString& rest)
{
    char pieces[2][kJXPathPartSize];
    int count = 2;
    // On failure last and rest keep their old values. With a single piece, rest becomes empty.
    if (!SplitDirectory(path.ToChar(), pieces, count) || count == 0)
        return false;
    last.FromChar(pieces[0]);
    rest.FromChar(count > 1 ? pieces[1] : "");
    return true;
}

void cJXDirectory::AlphabetizeEntryList(std::list<cJXString>& names)
{
    // The sort is stable and works in place, so names that compare equal keep their order.
    names.sort([](const cJXString& a, const cJXString& b) { return a.CompareTo(b, true) < 0; });
}

bool cJXDirectory::ListMatches(const Visitor& visit) const
{
    cJXString pattern(mPath);
    pattern.Append(mFilter);
    JXFileFindData* find = JXFileFindFirst(pattern);
    if (!find)
        return false;
    // The first match is already in find, so it is visited before the search advances; a search
    // that starts gives at least one visit.
    do
        visit(find->name, find->isDirectory);
    while (JXFileFindNext(find));
    JXFileFindFinish(find);
    return true;
}

bool cJXDirectory::FilterIsEverything() const
{
    // Only the exact text "*" counts; a filter such as "*.*" gets no added "." or "..".
    return ViewOf(mFilter) == "*";
}
