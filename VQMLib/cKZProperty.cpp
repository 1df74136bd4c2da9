/*
 * Keeps a property as a variant with an ID beside it: the value and the reference count both live
 * in the cJXVariant base. Write and Read put the ID first and the value second, so a change to
 * that order in one needs the same change in the other.
 */
#include "VQMLib/cKZProperty.h"

#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMLib/cIVQMDBSegmentIStream.h"
#include "VQMLib/cIVQMDBSegmentOStream.h"

cKZProperty::cKZProperty(uint32 id, const cIHBVariant& value) : mPropertyID(id)
{
    // Named with its base so that the variant's own assignment runs, which leaves mPropertyID
    // alone.
    cJXVariant::operator=(value);
}

bool cKZProperty::QueryInterface(uint32 iid, void** out)
{
    // Other IDs are left to the variant, which may still know them.
    if (iid != cIHBUnknown::kIID && iid != cIKZProperty::kIID)
        return cJXVariant::QueryInterface(iid, out);
    *out = static_cast<cIKZProperty*>(this);
    AddRef();
    return true;
}

uint32 cKZProperty::AddRef()
{
    return cJXVariant::AddRef();
}

uint32 cKZProperty::Release()
{
    return cJXVariant::Release();
}

bool cKZProperty::SetPropertyValue(const cIHBVariant& value)
{
    cJXVariant::operator=(value);
    return true;
}

// A value is kept only by the game's streams, which save the objects a
// value may hold; any other stream refuses the property rather than lose it.
bool cKZProperty::Write(cIHBOStream& stream) const
{
    cJXAutoRefCount<cIVQMDBSegmentOStream> game;
    if (!stream.QueryInterface(cIVQMDBSegmentOStream::kIID, game.AsPPVoidParam()))
        return false;
    stream.SetUint32(mPropertyID);
    return game->WriteVariant(*GetPropertyValue()) && !stream.GetError();
}

bool cKZProperty::Read(cIHBIStream& stream)
{
    cJXAutoRefCount<cIVQMDBSegmentIStream> game;
    if (!stream.QueryInterface(cIVQMDBSegmentIStream::kIID, game.AsPPVoidParam()))
        return false;
    stream.GetUint32(mPropertyID);
    game->ReadVariant(*GetPropertyValue());
    return !stream.GetError();
}
