// A neighbour deal's record, also embedded in the regional city summaries.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMSim/Neighbors/cVQMNeighborDeal.h"

// Saves a deal and loads it back in one fixed order, which Write and ReadFields must share because
// the fields carry no tags. The version leads, so Read can turn down a newer layout before
// touching the rest, and the suspension date stands last, where older records simply end. Read
// fills a separate deal and changes this one only after a complete read.
bool cVQMNeighborDeal::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetUint32(mType);
    stream.SetSint32(mOtherX);
    stream.SetSint32(mOtherZ);
    stream.SetSint32(mAmount);
    stream.SetSint32(mAmountUsed);
    stream.SetSint64(mCost);
    stream.SetSint32(int32(mFlags));
    stream.SetSint32(mCityX);
    stream.SetSint32(mCityZ);
    stream.SetSint32(mIncAmount);
    stream.SetSint32(mLastAmount);
    // The amount used goes out twice; readers keep the second.
    stream.SetSint32(mAmountUsed);
    stream.SetUint32(mCurrentDate);
    stream.SetUint32(mStartDate);
    stream.SetUint32(mExpirationDate);
    if (!cKZPropertyHolder::Write(stream))
        return false;
    stream.SetUint32(mSuspensionDate);
    return !stream.GetError();
}

bool cVQMNeighborDeal::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // A later version may have fields this one cannot place.
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    cJXAutoRefCount<cVQMNeighborDeal> read(new cVQMNeighborDeal());
    // An older record sets no suspension date, so the present one is carried over; otherwise Copy
    // would replace it with 0.
    read->mSuspensionDate = mSuspensionDate;
    if (!read->ReadFields(stream, version) || stream.GetError())
        return false;
    // Copy takes exactly the saved fields.
    Copy(*read);
    // Copy leaves the properties out, so they are taken over separately.
    mProperties = read->mProperties;
    return true;
}

bool cVQMNeighborDeal::ReadFields(cIHBIStream& stream, uint16 version)
{
    int32 flags = 0;
    int32 firstAmountUsed = 0;
    // The chain stops at the first field that fails. The first amount used is read only to step
    // past it.
    const bool read = stream.GetUint32(mType) && stream.GetSint32(mOtherX) && stream.GetSint32(mOtherZ) &&
                      stream.GetSint32(mAmount) && stream.GetSint32(firstAmountUsed) &&
                      stream.GetSint64(mCost) && stream.GetSint32(flags) && stream.GetSint32(mCityX) &&
                      stream.GetSint32(mCityZ) && stream.GetSint32(mIncAmount) &&
                      stream.GetSint32(mLastAmount) && stream.GetSint32(mAmountUsed) &&
                      stream.GetUint32(mCurrentDate) && stream.GetUint32(mStartDate) &&
                      stream.GetUint32(mExpirationDate) && cKZPropertyHolder::Read(stream) &&
                      (version < kFirstVersionWithSuspension || stream.GetUint32(mSuspensionDate));
    mFlags = uint32(flags);
    return read;
}
