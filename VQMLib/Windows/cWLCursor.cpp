/*
 * Obtains a cursor from a file or, when no path is set, from a resource record, and keeps it for
 * the holder's lifetime. The constructors all end in Load, which does nothing once a cursor is
 * held. The path therefore takes precedence over the key.
 */
#include "VQMLib/Windows/cWLCursor.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/System/cJXCursor.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Windows/WLAccessors.h"

cWLCursor::cWLCursor(const cHBPersistResourceKey& key) : mKey(key)
{
    Load();
}

cWLCursor::cWLCursor(uint32 group, uint32 instance)
    : cWLCursor(cHBPersistResourceKey(kResourceType, group, instance))
{
}

cWLCursor::cWLCursor(const cJXString& filePath) : mFilePath(filePath)
{
    Load();
}

cWLCursor::~cWLCursor() = default;

bool cWLCursor::Load()
{
    if (mpCursor)
        return true;
    if (mFilePath.Strlen() != 0)
    {
        mpCursor = new cJXCursor(mFilePath);
        return true;
    }
    return LoadFromResource();
}

// The cursor reader takes files, so the record goes through a temporary one.
bool cWLCursor::LoadFromResource()
{
    if (mKey.type == 0)
        mKey.type = kResourceType;
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    cIHBPersistResourceManager* resources = WL::RM();
    if (!resources ||
        !resources->FindDBSegment(mKey, reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())) ||
        !segment)
        return false;
    cJXString path;
    if (!cJXFile::MakeTempPathName(path, ".cur"))
        return false;
    if (VQMReadBinaryRecord(segment, mKey, path) >= 0)
    {
        // Only a cursor that was really read is kept; otherwise mpCursor stays null and a later
        // Load tries again.
        cJXAutoRefCount<cJXCursor> cursor(new cJXCursor(path));
        if (cursor->IsLoaded())
            mpCursor = cursor;
    }
    // Reached after a failed read as well, so the temporary file is removed either way.
    cJXFile::Remove(path);
    return mpCursor != nullptr;
}
