/*
 * Wraps one cursor object, asked for from the class registry on construction, and lets it answer
 * interface queries before the resource does.
 */
#include "HBFrame/Persist/HBPersistUnix/cJXCursorResource.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/System/cIHBCursor.h"
#include "HBFrame/Jaxell/System/cJXCursor.h"

cJXCursorResource::cJXCursorResource()
{
    // Without a registry, or if it cannot supply the class, the resource simply starts with no
    // cursor.
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(cJXCursor::kClassID, cIHBCursor::kIID, mpCursor.AsPPVoidParam());
}

cJXCursorResource::~cJXCursorResource() = default;

bool cJXCursorResource::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    if (mpCursor && mpCursor->QueryInterface(iid, out))
        return true;
    if (iid == cIHBCursorResource::kIID)
    {
        *out = static_cast<cIHBCursorResource*>(this);
        AddRef();
        return true;
    }
    return cHBPersistResource::QueryInterface(iid, out);
}

bool cJXCursorResource::SetCursor(cIHBCursor* cursor)
{
    // Null is accepted and leaves the resource without a cursor, after which both getters return
    // false.
    mpCursor = cursor;
    return true;
}

bool cJXCursorResource::GetCursor(cIHBCursor** out)
{
    return GetCursorAs(cIHBCursor::kIID, reinterpret_cast<void**>(out));
}

bool cJXCursorResource::GetCursorAs(uint32 iid, void** out)
{
    return mpCursor && mpCursor->QueryInterface(iid, out);
}
