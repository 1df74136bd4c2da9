/*
 * Selects occupants whose view level equals one stored level, and saves that level as a versioned
 * record that Read takes back.
 */
#include "VQMLib/Occupants/cVQMViewLevelOccupantFilter.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"

bool cVQMViewLevelOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    return occupant && VQMGetOccupantViewLevel(occupant) == mViewLevel;
}

bool cVQMViewLevelOccupantFilter::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetUint8(uint8(mViewLevel));
    return !stream.GetError();
}

bool cVQMViewLevelOccupantFilter::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    uint8 level = 0;
    // The level is assigned only after every check passes, so a failed read leaves it as it was.
    if (!stream.GetUint16(version) || version != kRecordVersion || !stream.GetUint8(level))
        return false;
    mViewLevel = level;
    return true;
}
