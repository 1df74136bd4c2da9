/*
 * Implements a tunnel mouth as a prebuilt-model piece that also holds a counted link to the mouth
 * at the other end. The constructor and Init fix its network flags, and Shutdown lets go of the
 * link before the base class shuts down. Write and Read carry the link in the saved record behind
 * the base piece's data, so both must keep the same field order.
 */
#include "VQMNetworks/Pieces/cVQMNetworkTunnelOccupant.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"

namespace
{
const VQMOccupantAllocation sTunnelPieceAllocation{sizeof(cVQMNetworkTunnelOccupant)};

// A mouth is open to traffic and immovable from the start, and never
// shown see-through.
constexpr uint32 kTunnelMouthFlags = kNetworkFlagUsable | kNetworkFlagStructure | kNetworkFlagImmovable;
} // namespace

cVQMNetworkTunnelOccupant::cVQMNetworkTunnelOccupant()
{
    // Clearing the bit redraws the piece and says so: only when it is set.
    if (HasNetworkFlag(kNetworkFlagTranslucent))
        ClearNetworkFlag(kNetworkFlagTranslucent);
    SetNetworkFlag(kTunnelMouthFlags);
}

cVQMNetworkTunnelOccupant::~cVQMNetworkTunnelOccupant() = default;

void* cVQMNetworkTunnelOccupant::operator new(std::size_t size)
{
    return sTunnelPieceAllocation.Allocate(size);
}

void cVQMNetworkTunnelOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

// Links this side only; the other mouth needs a call of its own to point back. The previous link
// is released by the assignment.
void cVQMNetworkTunnelOccupant::SetOtherEndOccupant(cIVQMNetworkOccupant* other)
{
    mpOtherEnd = other;
}

cIVQMNetworkOccupant* cVQMNetworkTunnelOccupant::GetOtherEndOccupant()
{
    return mpOtherEnd;
}

bool cVQMNetworkTunnelOccupant::Init()
{
    if (IsInitialized())
        return true;
    const bool initialized = cVQMNetworkOccupantWithPreBuiltModel::Init();
    // Repeated after the base class's Init, so that the bit is clear whatever that did to it, and
    // also when it failed.
    ClearNetworkFlag(kNetworkFlagTranslucent);
    return initialized;
}

bool cVQMNetworkTunnelOccupant::Shutdown()
{
    if (!IsInitialized())
        return true;
    // Two linked mouths keep each other's count above zero, so neither could be destroyed while
    // both links stand.
    mpOtherEnd = nullptr;
    return cVQMNetworkOccupantWithPreBuiltModel::Shutdown();
}

bool cVQMNetworkTunnelOccupant::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kTunnelRecordVersion);
    if (!cVQMNetworkOccupantWithPreBuiltModel::Write(stream))
        return false;
    // A missing end and one that cannot be serialized are both stored as a single 0 byte, and the
    // mouth loads unlinked.
    if (!mpOtherEnd || !VQMIsHBSerializable(mpOtherEnd))
        return stream.SetUint8(0) && !stream.GetError();
    // A reference the stream cannot hold fails the record rather than
    // leaving it promising one.
    return stream.SetUint8(1) && VQMWriteHBSerializable(stream, mpOtherEnd) && !stream.GetError();
}

bool cVQMNetworkTunnelOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kTunnelRecordVersion ||
        !cVQMNetworkOccupantWithPreBuiltModel::Read(stream))
        return false;
    uint8 present = 0;
    // If the byte cannot be read, present stays 0 and no reference is tried; the error check at
    // the end reports the failure.
    stream.GetUint8(present);
    // Dropped before the new reference is read, so that a piece read into twice does not keep its
    // earlier partner.
    mpOtherEnd = nullptr;
    if (present)
        ReadOtherEnd(stream);
    return !stream.GetError();
}

void cVQMNetworkTunnelOccupant::ReadOtherEnd(cIHBIStream& stream)
{
    // A reference to anything but a tunnel mouth leaves the entrance unlinked.
    cJXAutoRefCount<cIVQMNetworkTunnelOccupant> mouth;
    // The reference is asked for as a tunnel mouth, which turns away other objects, and then
    // stored through its network piece interface. No result is returned, as Read checks the stream
    // for errors afterwards.
    if (VQMReadHBSerializable(stream, cIVQMNetworkTunnelOccupant::kIID, mouth.AsPPVoidParam()))
        mpOtherEnd = VQMAsNetworkPiece(mouth);
}

uint32 cVQMNetworkTunnelOccupant::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMNetworkTunnelOccupant()
{
    return static_cast<cIVQMNetworkOccupant*>(new cVQMNetworkTunnelOccupant());
}
