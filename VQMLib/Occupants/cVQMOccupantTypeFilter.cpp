/*
 * Matches one occupant type by equality and saves it as a single uint32 after the shared record
 * head.
 */
#include "VQMLib/Occupants/cVQMOccupantTypeFilter.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"

bool cVQMOccupantTypeFilter::IsOccupantTypeIncluded(uint32 type)
{
    return type == mType;
}

bool cVQMOccupantTypeFilter::Write(cIHBOStream& stream) const
{
    if (WriteDerivedRecordHead(stream))
        stream.SetUint32(mType);
    return !stream.GetError();
}

bool cVQMOccupantTypeFilter::Read(cIHBIStream& stream)
{
    bool payloadFollows = false;
    if (!ReadDerivedRecordHead(stream, payloadFollows))
        return false;
    uint32 type = 0;
    // mType changes only after a successful read, so an invalid base record leaves the former type
    // in place.
    if (payloadFollows && stream.GetUint32(type))
        mType = type;
    return !stream.GetError();
}
