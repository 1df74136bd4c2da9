/*
 * Looks types up in a hash set, and goes through a vector when saving and loading so that the
 * record keeps the form of the plain list filter.
 */
#include "VQMLib/Occupants/cVQMOccupantTypesFilterHashed.h"

#include "VQMLib/Saving/VQMStreamOperators.h"

#include <vector>

bool cVQMOccupantTypesFilterHashed::IsOccupantTypeIncluded(uint32 type)
{
    return mTypes.count(type) != 0;
}

bool cVQMOccupantTypesFilterHashed::Write(cIHBOStream& stream) const
{
    if (WriteDerivedRecordHead(stream))
        stream << std::vector<uint32>(mTypes.begin(), mTypes.end());
    return !stream.GetError();
}

bool cVQMOccupantTypesFilterHashed::Read(cIHBIStream& stream)
{
    bool payloadFollows = false;
    if (!ReadDerivedRecordHead(stream, payloadFollows))
        return false;
    if (payloadFollows)
    {
        // A failed read leaves the vector empty.
        std::vector<uint32> types;
        stream >> types;
        // Inserting merges with what the set already holds: a record of 1 and 2 read over 2 and 3
        // gives 1, 2 and 3.
        mTypes.insert(types.begin(), types.end());
    }
    return !stream.GetError();
}
