/*
 * Implements a reference-counted item that pairs a type number with one object. The count starts
 * at zero, so whoever creates an item has to take a reference, and the Release that brings it back
 * to zero deletes the item along with its hold on the object.
 */
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManagerClipboardData.h"

#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"

cHBClipboardManagerClipboardData::cHBClipboardManagerClipboardData(uint32 type, cIHBUnknown* data)
    : mDataType(type), mData(data)
{
}

bool cHBClipboardManagerClipboardData::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBClipboardData::kIID)
        return false;
    *out = static_cast<cIHBClipboardData*>(this);
    AddRef();
    return true;
}

uint32 cHBClipboardManagerClipboardData::AddRef()
{
    return ++mRefCount;
}

uint32 cHBClipboardManagerClipboardData::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

uint32 cHBClipboardManagerClipboardData::GetDataType() const
{
    return mDataType;
}

cIHBUnknown* cHBClipboardManagerClipboardData::GetData()
{
    // Lends the pointer without a new reference; the form below asks the object for an interface
    // instead.
    return mData;
}

bool cHBClipboardManagerClipboardData::GetData(uint32 iid, void** out)
{
    // An item without an object answers false and leaves out untouched.
    return mData && mData->QueryInterface(iid, out);
}
