#include "VQMLib/Occupants/cVQMOccupantFilter.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cVQMOccupantFilter::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIVQMOccupantFilter::kIID:
        *out = static_cast<cIVQMOccupantFilter*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return false;
    }
    AddRef();
    return true;
}

uint32 cVQMOccupantFilter::AddRef()
{
    return uint32(++mRefCount);
}

uint32 cVQMOccupantFilter::Release()
{
    // A filter nobody has referenced yet is destroyed by its first release too.
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return uint32(--mRefCount);
}

bool cVQMOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    return occupant && IsOccupantTypeIncluded(occupant->GetType());
}

bool cVQMOccupantFilter::IsOccupantTypeIncluded(uint32)
{
    return true;
}

bool cVQMOccupantFilter::IsPropertyHolderIncluded(cIKZPropertyHolder*)
{
    return true;
}

bool cVQMOccupantFilter::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    return !stream.GetError();
}

bool cVQMOccupantFilter::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    return stream.GetUint16(version) && version == kRecordVersion;
}

bool cVQMOccupantFilter::WriteDerivedRecordHead(cIHBOStream& stream) const
{
    stream.SetUint16(kDerivedRecordVersion);
    return cVQMOccupantFilter::Write(stream);
}

bool cVQMOccupantFilter::ReadDerivedRecordHead(cIHBIStream& stream, bool& baseRead)
{
    baseRead = false;
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kDerivedRecordVersion)
        return false;
    baseRead = cVQMOccupantFilter::Read(stream) && !stream.GetError();
    return true;
}
