/*
 * Creates a resource, saves it into the segment found for its group, then looks the saved record
 * up again to rename its file. Any failure up to the save returns false, while a failed rename
 * afterwards does not change the result.
 */
#include "VQMRes/Editors/KZNewResourceFile.h"

#include "HBFrame/Jaxell/JaxellUnix/JXSystemPath.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <string>

bool KZNewResourceFile::Create(const cHBPersistResourceKey& key, const cJXString& fileName)
{
    cIHBPersistResourceManager* manager = WL::spRM;
    // The test gets a copy, so the key used for creating and saving stays as the caller passed it.
    cHBPersistResourceKey asked = key;
    if (!manager || manager->TestForKey(asked))
        return false;
    cJXAutoRefCount<cIHBPersistResource> resource;
    if (!manager->GetNewResource(key, cIHBPersistResource::kIID, resource.AsPPVoidParam(), 0, nullptr))
        return false;
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    // Looked up by group, because no record with this key exists yet.
    if (!manager->FindDBSegment(key.group,
                                reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())) ||
        !segment)
        return false;
    if (!manager->SaveResource(resource, key, *segment))
        return false;
    cJXAutoRefCount<cIHBPersistDBSegment> holder;
    cJXAutoRefCount<cIHBPersistDBSegmentDirectoryFiles> folder;
    cJXString path;
    // Now the full key finds the segment that holds the record. One that does not offer the
    // directory interface, or has no path for the key, leaves the file name alone.
    if (manager->FindDBSegment(key, reinterpret_cast<cIHBPersistDBSegment**>(holder.AsPPVoidParam())) &&
        holder && holder->QueryInterface(cIHBPersistDBSegmentDirectoryFiles::kIID, folder.AsPPVoidParam()) &&
        folder->GetFilePathFromKey(key, path))
        RenameBeside(path, fileName);
    return true;
}

bool KZNewResourceFile::RenameBeside(const cJXString& path, const cJXString& fileName)
{
    const std::string from = JXSystemPath(path);
    const size_t slash = from.find_last_of('/');
    // A dot counts only after the last slash: "/a/b.c/rec.dat" with the name "New" becomes
    // "/a/b.c/New.dat", while "/a/b.c/rec" has no extension and becomes "/a/b.c/New".
    const size_t dot = from.find_last_of('.');
    const std::string extension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? from.substr(dot) : "";
    const std::string to = from.substr(0, slash == std::string::npos ? 0 : slash + 1) +
                           std::string(fileName.ToChar(), fileName.Strlen()) + extension;
    if (to == from)
        return true;
    // A file of the chosen name stays as it is: the new record keeps its own.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    VQMAppLogError(errno == EEXIST ? "A file of the new resource's name exists; the record keeps its own name"
                                   : "Cannot give the new resource's record its name",
                   cJXString(to.c_str()));
    return false;
}
