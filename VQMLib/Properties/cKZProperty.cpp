#include "VQMLib/Properties/cKZProperty.h"

#include "VQMLib/Saving/VQMStreamOperators.h"

cKZProperty::cKZProperty(uint32 id, const cIHBVariant& value) : mPropertyID(id)
{
    cJXVariant::operator=(value);
}

bool cKZProperty::QueryInterface(uint32 iid, void** out)
{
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

// Only a game stream keeps a value; any other refuses the property rather
// than drop its value and read the next entry in its place.
bool cKZProperty::Write(cIHBOStream& stream) const
{
    return stream.SetUint32(mPropertyID) && VQMWriteVariant(stream, *GetPropertyValue()) &&
           !stream.GetError();
}

bool cKZProperty::Read(cIHBIStream& stream)
{
    return stream.GetUint32(mPropertyID) && VQMReadVariant(stream, *GetPropertyValue()) && !stream.GetError();
}
