/*
 * Holds one plant: its type, place, dates, state, orientation and lot tag, with a counted pointer
 * to the static data of its type. That data is not written with the plant; the box fetches it from
 * the flora simulator when it is first needed and uses a default size as long as there is none.
 * Position and box are the plant's own, with the position at the middle of the box's foot.
 */
#include "VQMLib/Occupants/cVQMFloraOccupant.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Occupants/cVQMStaticFloraData.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"

#include <algorithm>

namespace
{
const VQMOccupantAllocation sFloraAllocation{sizeof(cVQMFloraOccupant)};
// Half the side and the height of a plant's box while its type is unknown.
constexpr float kUnknownFloraHalfWidth = 1.0f;
constexpr float kUnknownFloraHeight = 1.0f;
} // namespace

cVQMFloraOccupant::cVQMFloraOccupant() : cVQMOccupant(kTypeFlora)
{
    SetFlag(kFlagFlora);
}

cVQMFloraOccupant::~cVQMFloraOccupant()
{
    // Gives back the reference taken in SetStaticFloraData.
    if (mpStaticData)
        mpStaticData->Release();
}

void* cVQMFloraOccupant::operator new(std::size_t size)
{
    // Passes on the size asked for, which can be larger than the allocation's own when a derived
    // class is created.
    return sFloraAllocation.Allocate(size);
}

void cVQMFloraOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

bool cVQMFloraOccupant::QueryInterface(uint32 iid, void** out)
{
    // The class ID is answered as well, but with the same cIVQMFloraOccupant pointer, so a caller
    // asking by class ID does not get a pointer to the class itself.
    if (iid != cIVQMFloraOccupant::kIID && iid != kCLSID)
        return cVQMOccupant::QueryInterface(iid, out);
    *out = static_cast<cIVQMFloraOccupant*>(this);
    AddRef();
    return true;
}

uint32 cVQMFloraOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}

uint32 cVQMFloraOccupant::Release()
{
    return cVQMOccupant::Release();
}

cIVQMOccupant* cVQMFloraOccupant::AsOccupant()
{
    return this;
}

uint32 cVQMFloraOccupant::GetFloraType() const
{
    return mFloraType;
}

void cVQMFloraOccupant::SetFloraType(uint32 type)
{
    // Leaves the static data alone. Once data is held, GetBoundingBox does not fetch it again, so
    // a new type needs SetStaticFloraData too.
    mFloraType = type;
}

uint32 cVQMFloraOccupant::GetBirthDate() const
{
    return mBirthDate;
}

void cVQMFloraOccupant::SetBirthDate(uint32 date)
{
    mBirthDate = date;
}

uint32 cVQMFloraOccupant::GetLastSeedingDate() const
{
    return mLastSeedingDate;
}

void cVQMFloraOccupant::SetLastSeedingDate(uint32 date)
{
    mLastSeedingDate = date;
}

int cVQMFloraOccupant::GetState() const
{
    return mState;
}

void cVQMFloraOccupant::SetState(int state)
{
    // Kept in one signed byte, as in the record, so only -128 to 127 survive; 200 would become
    // -56.
    mState = int8(state);
}

uint32 cVQMFloraOccupant::GetOrientation() const
{
    return mOrientation;
}

void cVQMFloraOccupant::SetOrientation(uint32 orientation)
{
    // Only the low eight bits are kept, so 256 becomes 0.
    mOrientation = uint8(orientation);
}

void cVQMFloraOccupant::SetStaticFloraData(cVQMStaticFloraData* data)
{
    if (data == mpStaticData)
        return;
    // The new data is counted before the old is released, so nothing the two might share goes away
    // in between.
    if (data)
        data->AddRef();
    if (mpStaticData)
        mpStaticData->Release();
    mpStaticData = data;
    // Null data takes the default exemplar away as well.
    SetDefaultExemplar(data ? static_cast<cIKZResExemplar*>(data->mpExemplar) : nullptr);
}

bool cVQMFloraOccupant::Write(cIHBOStream& stream) const
{
    return WriteFamilyRecord(stream, kRecordVersion,
                             [&]
                             {
                                 // The fields stand in the record without names, so Read has to
                                 // take them in this order and width; changing either calls for a
                                 // new kRecordVersion.
                                 stream.SetUint32(mFloraType);
                                 VQMWriteFloat3(stream, mPosition);
                                 stream.SetUint32(mBirthDate);
                                 stream.SetUint32(mLastSeedingDate);
                                 stream.SetSint8(mState);
                                 stream.SetUint8(mOrientation);
                                 stream.SetUint32(mLotTag);
                             });
}

bool cVQMFloraOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // A base record that does not read leaves the plant unread and the load
    // failed, even when the stream itself reports no error.
    if (!stream.GetUint16(version) || version != kRecordVersion || !cVQMOccupant::Read(stream))
        return false;
    // These go straight into the plant and the stream's error is asked for once at the end, so a
    // failed read can leave some fields changed.
    stream.GetUint32(mFloraType);
    VQMReadFloat3(stream, mPosition);
    stream.GetUint32(mBirthDate);
    stream.GetUint32(mLastSeedingDate);
    stream.GetSint8(mState);
    stream.GetUint8(mOrientation);
    stream.GetUint32(mLotTag);
    return !stream.GetError();
}

uint32 cVQMFloraOccupant::GetHBCLSID() const
{
    return kCLSID;
}

void cVQMFloraOccupant::GetPosition(float pos[3])
{
    std::copy(mPosition, mPosition + 3, pos);
}

void cVQMFloraOccupant::SetPosition(const float pos[3])
{
    std::copy(pos, pos + 3, mPosition);
}

void cVQMFloraOccupant::GetBoundingBox(float min[3], float max[3])
{
    // Done here because the simulator may not exist yet when the plant is made or read. If it has
    // no data for the type, the pointer stays null and the next call asks again.
    if (!mpStaticData && WL::spFloraSim)
        SetStaticFloraData(WL::spFloraSim->GetStaticFloraData(mFloraType));
    const float halfWidth = mpStaticData ? mpStaticData->mHalfWidth : kUnknownFloraHalfWidth;
    const float height = mpStaticData ? mpStaticData->mHeight : kUnknownFloraHeight;
    // An unknown plant at (10, 5, 20), with half-width 1 and height 1, gets the box from (9, 5,
    // 19) to (11, 6, 21).
    min[0] = mPosition[0] - halfWidth;
    min[1] = mPosition[1];
    min[2] = mPosition[2] - halfWidth;
    max[0] = mPosition[0] + halfWidth;
    max[1] = mPosition[1] + height;
    max[2] = mPosition[2] + halfWidth;
}

bool cVQMFloraOccupant::GetLotTag(uint32& tag) const
{
    // A plant without a lot answers false and leaves the caller's tag untouched.
    if (mLotTag == kNoLot)
        return false;
    tag = mLotTag;
    return true;
}

void cVQMFloraOccupant::SetLotTag(uint32 tag)
{
    // Setting kNoLot clears the tag, after which GetLotTag answers false.
    mLotTag = tag;
}

cIHBUnknown* ZADID_CreatecVQMFloraOccupant()
{
    return static_cast<cIVQMFloraOccupant*>(new cVQMFloraOccupant());
}
