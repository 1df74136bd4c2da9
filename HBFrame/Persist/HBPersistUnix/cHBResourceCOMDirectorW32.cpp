/*
 * Registers a maker function for each class ID; the objects themselves are made only when a maker
 * is called.
 */
#include "HBFrame/Persist/HBPersistUnix/cHBResourceCOMDirectorW32.h"

#include "HBFrame/Jaxell/System/cJXCursor.h"
#include "HBFrame/Persist/HBPersistUnix/cHBBufferResourceFactory.h"
#include "HBFrame/Persist/HBPersistUnix/cHBPersistBufferResourceFactory.h"
#include "HBFrame/Persist/HBPersistUnix/cJXCursorResourceFactory.h"

namespace
{
// Makes a new object with no reference, seen through tFace.
template <class T, class tFace> cIHBUnknown* MakeAs()
{
    // The cast chooses which base's cIHBUnknown is handed out when a class has several interface
    // bases.
    return static_cast<tFace*>(new T());
}
} // namespace

cHBResourceCOMDirectorW32::cHBResourceCOMDirectorW32()
{
    AddCls(cHBPersistBufferResourceFactory::kCLSID,
           &MakeAs<cHBPersistBufferResourceFactory, cIHBPersistBufferResourceFactory>);
    AddCls(cHBBufferResourceFactory::kCLSID, &MakeAs<cHBBufferResourceFactory, cIHBPersistResourceFactory>);
    AddCls(cJXCursor::kClassID, &MakeAs<cJXCursor, cIHBCursor>);
    AddCls(cJXCursorResourceFactory::kCLSID, &MakeAs<cJXCursorResourceFactory, cIHBPersistResourceFactory>);
}

cHBResourceCOMDirectorW32* GetHBResourceCOMDirectorW32()
{
    // Initialised once even if several threads make the first call together, and not deleted, so
    // the pointer stays valid during shutdown.
    static auto* director = new cHBResourceCOMDirectorW32;
    return director;
}
