/*
 * Accepts every type, every property holder and every occupant that is not null, and handles the
 * version-only record that derived filters build on. IsOccupantIncluded goes through the virtual
 * type test, so overriding that test alone also changes the answer for occupants.
 */
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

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
    // The qualified call matters: a virtual Write would enter the derived filter again and
    // recurse.
    return cVQMOccupantFilter::Write(stream);
}

bool cVQMOccupantFilter::ReadDerivedRecordHead(cIHBIStream& stream, bool& baseRead)
{
    baseRead = false;
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kDerivedRecordVersion)
        return false;
    // A bad base record still answers true, so the caller can skip its payload and keep its
    // present value.
    baseRead = cVQMOccupantFilter::Read(stream) && !stream.GetError();
    return true;
}
