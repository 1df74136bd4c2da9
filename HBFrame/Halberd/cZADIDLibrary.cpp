/*
 * Keeps one listed library path together with its load state, director and handle. Load merely
 * reports the state, which starts false and is not raised here.
 */
#include "HBFrame/Halberd/cZADIDLibrary.h"

cZADIDLibrary::cZADIDLibrary(const cIHBString& path) : mPath(path) {}

bool cZADIDLibrary::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBCOMLibrary::kIID)
        return false;
    *out = static_cast<cIHBCOMLibrary*>(this);
    AddRef();
    return true;
}

uint32 cZADIDLibrary::AddRef()
{
    return static_cast<uint32>(++mRefCount);
}

uint32 cZADIDLibrary::Release()
{
    // Reaching zero frees nothing, because the registry's map holds the object by value.
    return static_cast<uint32>(--mRefCount);
}

bool cZADIDLibrary::GetPath(cIHBString& path) const
{
    path.Copy(mPath);
    return true;
}

cIHBCOMDirector* cZADIDLibrary::GetDirector() const
{
    return mpDirector;
}

void* cZADIDLibrary::GetHandle() const
{
    return mpHandle;
}

bool cZADIDLibrary::IsLoaded() const
{
    return mbLoaded;
}

bool cZADIDLibrary::Load()
{
    // Every class comes from a director built into the program.
    return mbLoaded;
}

void cZADIDLibrary::Unload()
{
    // The path and the count are left alone, so the entry remains usable in listings.
    mbLoaded = false;
    mpDirector = nullptr;
    mpHandle = nullptr;
}
