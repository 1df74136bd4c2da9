/*
 * Finds where a lot exemplar is stored, starting either from its resource key or from a file path,
 * and records key, path, segment and folder together. Both searches work on local values and hand
 * them to Adopt at the end, so a failed search leaves the former identity unchanged. Segments that
 * are not folders of loose files are turned down through AsFolder.
 */
#include "VQM000App/LotEditor/cVQMLotConfigurationIdentityInfo.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"

#include <string>

namespace
{
// A folder spelled with its last '/', so that "a/b" and "a/b/" compare equal.
std::string FolderText(const cIHBString& folder)
{
    // An empty folder becomes "/"; the empty test must come first, since back() on an empty string
    // is undefined.
    std::string text(folder.ToChar(), folder.Strlen());
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

// Null for a null segment as well as for one that lacks the folder interface, so callers need a
// single test.
cJXAutoRefCount<cIHBPersistDBSegmentDirectoryFiles> AsFolder(cIHBPersistDBSegment* segment)
{
    cJXAutoRefCount<cIHBPersistDBSegmentDirectoryFiles> folder;
    if (segment)
        segment->QueryInterface(cIHBPersistDBSegmentDirectoryFiles::kIID, folder.AsPPVoidParam());
    return folder;
}
} // namespace

void cVQMLotConfigurationIdentityInfo::Clear()
{
    mLotConfigurationID = 0;
    mKey = cHBPersistResourceKey();
    mFilePath.Resize(0);
    mpSegment = nullptr;
    mpFolderSegment = nullptr;
}

// The one place where an identity is filled, which keeps mLotConfigurationID equal to the key's
// instance.
void cVQMLotConfigurationIdentityInfo::Adopt(const cHBPersistResourceKey& key, const cJXString& path,
                                             cIHBPersistDBSegment* segment,
                                             cIHBPersistDBSegmentDirectoryFiles* folder)
{
    mKey = key;
    mLotConfigurationID = key.instance;
    mFilePath = path;
    mpSegment = segment;
    mpFolderSegment = folder;
}

bool cVQMLotConfigurationIdentityInfo::FromKey(cIHBPersistResourceManager* resources,
                                               const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    if (!resources ||
        !resources->FindDBSegment(key, reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())))
        return false;
    const cJXAutoRefCount<cIHBPersistDBSegmentDirectoryFiles> folder = AsFolder(segment);
    cJXString path;
    if (!folder || !folder->GetFilePathFromKey(key, path))
        return false;
    Adopt(key, path, segment, folder);
    return true;
}

bool cVQMLotConfigurationIdentityInfo::FromPath(cIHBPersistResourceManager* resources, const cJXString& path)
{
    cJXString directory;
    if (!resources || !cJXFile::GetPathDirectory(path, directory) ||
        !cJXDirectory::DoesDirectoryExist(directory))
        return false;
    cJXString name;
    cJXString extension;
    cJXFile::GetPathName(path, name, false);
    cJXFile::GetPathExtension(path, extension);
    // The folder lookup is given the extension without its dot, so ".abc" is passed on as "abc".
    if (extension.Strlen() != 0 && extension.ToChar()[0] == '.')
        extension.Erase(0, 1);
    // Folders compare exactly: file names on this system are case-sensitive,
    // so a folder differing only in case is another folder.
    const std::string wanted = FolderText(directory);
    for (uint32 i = 0; i < resources->GetSegmentCount(); ++i)
    {
        cIHBPersistDBSegment* segment = resources->GetSegmentByIndex(i);
        const cJXAutoRefCount<cIHBPersistDBSegmentDirectoryFiles> folder = AsFolder(segment);
        // A null segment is skipped here too, as AsFolder returns null for it.
        if (!folder || FolderText(folder->Path()) != wanted)
            continue;
        cHBPersistResourceKey key;
        // When a matching folder yields no key for the name, the search goes on, since a later
        // segment may serve the same path. The first that yields one wins.
        if (folder->GetKeyFromFileName(name, extension, key))
        {
            Adopt(key, path, segment, folder);
            return true;
        }
    }
    return false;
}
