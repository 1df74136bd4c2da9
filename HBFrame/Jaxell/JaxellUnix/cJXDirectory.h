#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectoryEntry.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <functional>
#include <list>
#include <vector>

// Lists the entries of one folder that match a name filter, in byte-wise
// order of their names, and carries the static folder operations.
class cJXDirectory
{
public:
    // ReadDirectorySpecificEntriesIntoStringList flags.
    enum eEntryFlags : uint32
    {
        kEntryCurrent = 1,
        kEntryParent = 2,
        kEntryDirectories = 4,
        kEntryFiles = 8,
    };

    // An empty path means the root; a '/' is added when missing.
    explicit cJXDirectory(const cJXString& path, bool readNow = false, bool includeParent = false,
                          bool includeCurrent = false);

    // True when the listing could start.
    bool ReadDirectoryEntries();
    uint32 GetDirectoryEntryCount() const { return uint32(mEntries.size()); }
    // Null past the end.
    const cJXDirectoryEntry* GetNthEntry(uint32 n) const;
    bool ChangeDirectory(const cJXString& path, bool read);
    // An empty filter means "*".
    bool SetNewDirectoryEntryFilter(const cJXString& filter, bool read);
    bool DoesDirectoryListContainEntry(const cJXString& name) const;

    // Appends entry names, not paths, to names; flags from eEntryFlags.
    bool ReadDirectorySpecificEntriesIntoStringList(std::list<cJXString>& names, uint32 flags);
    bool ReadDirectoryFileEntriesIntoStringList(std::list<cJXString>& names);
    bool ReadDirectoryDirectoryEntriesIntoStringList(std::list<cJXString>& names, uint32 flags);
    // Appends the paths of matching files below folder, a folder's own files
    // before those of its subfolders. Links to folders are not followed.
    bool ReadDirectoryFileEntriesIntoStringListRecursive(const cJXString& folder, std::list<cJXString>& paths,
                                                         bool includeTopFiles);

    static bool DoesDirectoryExist(const cJXString& path);
    static bool DoesAnyEntryExistThatMatchesPattern(const cJXString& pattern);
    // Creates every missing folder of the chain; on failure removes again
    // those this call created.
    static bool CreateDirectoryA(const cJXString& path);
    // Removes an empty folder only; the flag is kept for callers.
    static bool RemoveDirectoryA(const cJXString& path, bool evenIfNotEmpty = true);
    // last receives the last folder with its '/', rest the path before it.
    static bool SplitDirectoryPath(const cJXString& path, cJXString& last, cJXString& rest);
    static void AlphabetizeEntryList(std::list<cJXString>& names);

private:
    using Visitor = std::function<void(const cJXString& name, bool isDirectory)>;

    // False when the listing of path + filter could not start.
    bool ListMatches(const Visitor& visit) const;
    bool FilterIsEverything() const;
    void CollectFilesRecursive(const cJXString& folder, std::list<cJXString>& paths, bool includeFiles);

    std::vector<cJXDirectoryEntry> mEntries;
    cJXString mPath;
    cJXString mFilter;
    bool mIncludeParent;
    bool mIncludeCurrent;
};
