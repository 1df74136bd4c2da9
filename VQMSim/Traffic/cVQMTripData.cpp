/*
 * Saves and loads one trip group as a versioned record whose fields are read in the order they
 * were written. A change of layout must be made in both methods and needs a new record version.
 */
#include "VQMSim/Traffic/cVQMTripData.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

#include <utility>

namespace
{
constexpr uint32 kFirstTravelTypesVersion = 2;
} // namespace

bool cVQMTripData::Write(cIHBOStream& stream) const
{
    stream.SetUint32(kRecordVersion);
    stream << mRoute << mReturnRoute;
    stream.SetUint32(mCount);
    stream.SetUint8(mDestinationKind);
    stream.SetUint8(mTravelStrategy);
    stream.SetUint8(mFlags);
    stream.SetUint8(mTripState);
    stream.SetSint16(mDestinationX);
    stream.SetSint16(mDestinationZ);
    stream.SetFloat32(mTripLength);
    stream.SetUint32(mTravelTypesUsed);
    return !stream.GetError();
}

bool cVQMTripData::Read(cIHBIStream& stream)
{
    uint32 version = 0;
    // Fields are read into a local trip that replaces this one only after the error check at the
    // end, so a failed read changes nothing here.
    cVQMTripData read;
    // A later layout is not known here.
    if (!stream.GetUint32(version) || version > kRecordVersion)
        return false;
    stream >> read.mRoute >> read.mReturnRoute;
    stream.GetUint32(read.mCount);
    stream.GetUint8(read.mDestinationKind);
    stream.GetUint8(read.mTravelStrategy);
    stream.GetUint8(read.mFlags);
    stream.GetUint8(read.mTripState);
    stream.GetSint16(read.mDestinationX);
    stream.GetSint16(read.mDestinationZ);
    stream.GetFloat32(read.mTripLength);
    // Version 1 records end at the trip length; for them the travel types keep their default of 0.
    if (version >= kFirstTravelTypesVersion)
        stream.GetUint32(read.mTravelTypesUsed);
    if (stream.GetError())
        return false;
    *this = std::move(read);
    return true;
}
