// The park manager's save record: its version and its two lists.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Parks/cVQMParkManager.h"

namespace
{
// The smallest saved object reference.
constexpr uint64 kParkReferenceBytes = 4;
} // namespace

bool cVQMParkManager::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream << mParks << mZoos;
    return !stream.GetError();
}

bool cVQMParkManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    OccupantList parks, zoos;
    if (!ReadList(stream, parks) || !ReadList(stream, zoos))
    {
        ReleaseAll(parks);
        ReleaseAll(zoos);
        return false;
    }
    ReleaseAll(mParks);
    ReleaseAll(mZoos);
    mParks.swap(parks);
    mZoos.swap(zoos);
    return true;
}

bool cVQMParkManager::ReadList(cIHBIStream& stream, OccupantList& list)
{
    // A count the record cannot hold refuses the record, whatever its size.
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, count, kVQMMaxStreamedOccupants, kParkReferenceBytes))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        // Entries that are not occupants are dropped.
        cIVQMOccupant* occupant = nullptr;
        VQMReadHBSerializable(stream, cIVQMOccupant::kIID, reinterpret_cast<void**>(&occupant));
        if (stream.GetError())
            return false;
        if (occupant)
            list.push_back(occupant);
    }
    return !stream.GetError();
}
