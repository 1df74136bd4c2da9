/*
 * Holds the state of one lot's retaining wall and carries it to and from a stream. Bit e of the
 * edge flags belongs to entry e of the edge hashes, where a hash of 0 stands for no wall. The
 * setters just store what they are given, so whoever changes the hashes must keep the flags in
 * step; Read rebuilds missing flags itself. The lot is held by a counted reference until Shutdown
 * lets it go.
 */
#include "VQMLib/Occupants/cVQMLotRetainingWallOccupant.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMHangingBox.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <algorithm>

namespace
{
const VQMOccupantAllocation sRetainingWallAllocation{sizeof(cVQMLotRetainingWallOccupant)};
} // namespace

// FindWall asks the occupant manager for this same type, so the two must stay equal for a lot's
// wall to be found again.
cVQMLotRetainingWallOccupant::cVQMLotRetainingWallOccupant() : cJXAddedFaces(kTypeLotRetainingWall) {}

cVQMLotRetainingWallOccupant::~cVQMLotRetainingWallOccupant() = default;

void* cVQMLotRetainingWallOccupant::operator new(std::size_t size)
{
    return sRetainingWallAllocation.Allocate(size);
}

void cVQMLotRetainingWallOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

cIVQMOccupant* cVQMLotRetainingWallOccupant::AsOccupant()
{
    return this;
}

void cVQMLotRetainingWallOccupant::SetSize(const float size[3])
{
    std::copy(size, size + 3, mSize);
}

cIVQMLot* cVQMLotRetainingWallOccupant::GetLot()
{
    return mpLot;
}

void cVQMLotRetainingWallOccupant::SetLot(cIVQMLot* lot)
{
    mpLot = lot;
}

int cVQMLotRetainingWallOccupant::GetEdgeFlags()
{
    return mEdgeFlags;
}

void cVQMLotRetainingWallOccupant::SetEdgeFlags(int flags)
{
    mEdgeFlags = flags;
}

void cVQMLotRetainingWallOccupant::GetEdgeHashArray(int hashes[4])
{
    std::copy(mEdgeHashes, mEdgeHashes + kEdgeCount, hashes);
}

void cVQMLotRetainingWallOccupant::SetEdgeHashArray(const int hashes[4])
{
    std::copy(hashes, hashes + kEdgeCount, mEdgeHashes);
}

uint32 cVQMLotRetainingWallOccupant::GetRetainingWallType()
{
    return mWallType;
}

void cVQMLotRetainingWallOccupant::SetRetainingWallType(uint32 type)
{
    mWallType = type;
}

bool cVQMLotRetainingWallOccupant::Shutdown()
{
    // A second call does nothing. The lot goes before the base class posts kMsgDestroyed, so a
    // handler that asks this wall for its lot gets null.
    if (IsInitialized())
    {
        mpLot = nullptr;
        cVQMOccupant::Shutdown();
    }
    return true;
}

void cVQMLotRetainingWallOccupant::GetPosition(float pos[3])
{
    std::copy(mPosition, mPosition + 3, pos);
}

void cVQMLotRetainingWallOccupant::SetPosition(const float pos[3])
{
    std::copy(pos, pos + 3, mPosition);
}

void cVQMLotRetainingWallOccupant::GetBoundingBox(float min[3], float max[3])
{
    // The box depends on position and size alone, so both must be set before a model is built from
    // it.
    VQMHangingBox(mPosition, mSize, min, max);
}

bool cVQMLotRetainingWallOccupant::Write(cIHBOStream& stream) const
{
    // Read takes the fields in exactly this order. A field added, dropped or moved here must
    // change there too, along with kRecordVersion.
    return WriteFamilyRecord(stream, kRecordVersion,
                             [&]
                             {
                                 stream.SetUint32(mWallType);
                                 stream.SetSint32(mEdgeFlags);
                                 for (const int32 hash : mEdgeHashes)
                                     stream.SetSint32(hash);
                                 VQMWriteFloat3(stream, mPosition);
                                 VQMWriteFloat3(stream, mSize);
                                 VQMWriteHBSerializable(stream, static_cast<cIVQMLot*>(mpLot));
                             });
}

bool cVQMLotRetainingWallOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion || !cVQMOccupant::Read(stream))
        return false;
    // These reads are not checked one by one; the stream's error state decides at the end. After a
    // false return the fields may be partly overwritten.
    stream.GetUint32(mWallType);
    stream.GetSint32(mEdgeFlags);
    for (int32& hash : mEdgeHashes)
        stream.GetSint32(hash);
    // Needs both the flags and the hashes, so it comes after them. Flags 1 with hashes {5, 0, 7,
    // 0} become 5: bit 2 is added and bit 0 stays.
    SetEdgeFlagsFromHashes();
    VQMReadFloat3(stream, mPosition);
    VQMReadFloat3(stream, mSize);
    VQMReadHBSerializable(stream, cIVQMLot::kIID, mpLot.AsPPVoidParam());
    return !stream.GetError();
}

// A wall saved without the flag of an edge it hashed still gets its model.
void cVQMLotRetainingWallOccupant::SetEdgeFlagsFromHashes()
{
    mEdgeFlags |= EdgeFlagsOf(mEdgeHashes);
}

int cVQMLotRetainingWallOccupant::EdgeFlagsOf(const int hashes[4])
{
    // A negative hash counts like a positive one: {9, 0, 0, -3} gives 1 | 8 = 9.
    int flags = 0;
    for (int edge = 0; edge < kEdgeCount; ++edge)
        if (hashes[edge] != 0)
            flags |= 1 << edge;
    return flags;
}

uint32 cVQMLotRetainingWallOccupant::GetHBCLSID() const
{
    return kCLSID;
}

cJXRandom& cVQMLotRetainingWallOccupant::Random()
{
    static cJXRandom random(VQMLocalTimeSeed(kRandomSalt));
    // Declared after the generator, so it is destroyed before it. The callback captures nothing
    // because the generator is static.
    static const cVQMDailyReseed sDailyReseed([](uint32 day)
                                              { random.Seed(cVQMDailyReseed::SeedFor(day, kRandomSalt)); });
    return random;
}

cIHBUnknown* ZADID_CreatecVQMLotRetainingWallOccupant()
{
    return static_cast<cIVQMLotRetainingWallOccupant*>(new cVQMLotRetainingWallOccupant());
}
