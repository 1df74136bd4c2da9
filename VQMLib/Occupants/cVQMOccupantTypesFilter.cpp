/*
 * Tests a type by linear search through mTypes and saves the vector after the shared record head.
 */
#include "VQMLib/Occupants/cVQMOccupantTypesFilter.h"

#include "VQMLib/Saving/VQMStreamOperators.h"

#include <algorithm>

bool cVQMOccupantTypesFilter::IsOccupantTypeIncluded(uint32 type)
{
    return std::find(mTypes.begin(), mTypes.end(), type) != mTypes.end();
}

bool cVQMOccupantTypesFilter::Write(cIHBOStream& stream) const
{
    if (WriteDerivedRecordHead(stream))
        stream << mTypes;
    return !stream.GetError();
}

bool cVQMOccupantTypesFilter::Read(cIHBIStream& stream)
{
    bool payloadFollows = false;
    if (!ReadDerivedRecordHead(stream, payloadFollows))
        return false;
    // With an invalid base record the list stays as it was, and the answer rests on the stream's
    // error state alone.
    if (payloadFollows)
        stream >> mTypes;
    return !stream.GetError();
}
