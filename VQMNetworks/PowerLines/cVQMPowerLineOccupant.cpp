/*
 * Keeps one wire cell's position, its grid cell and its two poles, and saves and restores them.
 * SetPosition derives the grid cell from the position, while Read takes both from the stream as
 * stored. References to the poles come in through SetConnectedPoles or Read and stay until they
 * are replaced or Shutdown lets them go.
 */
#include "VQMNetworks/PowerLines/cVQMPowerLineOccupant.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMNetworks/Pieces/VQMTruncatedCell.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

namespace
{
void ReadPowerPoleReference(cIHBIStream& stream, cJXAutoRefCount<cIVQMPowerPoleOccupant>& pole)
{
    // Emptied first, so that a reference the stream cannot supply leaves no earlier pole in place.
    pole = nullptr;
    VQMReadHBSerializable(stream, cIVQMPowerPoleOccupant::kIID, pole.AsPPVoidParam());
}
} // namespace

cVQMPowerLineOccupant::cVQMPowerLineOccupant() : cVQMOccupant(kTypePowerLine) {}

bool cVQMPowerLineOccupant::QueryInterface(uint32 iid, void** out)
{
    // Network pieces answer the network manager's ID too.
    if (iid == kCLSID)
        *out = this;
    else if (iid == cIVQMPowerLineOccupant::kIID || iid == cIVQMNetworkManager::kIID)
        *out = static_cast<cIVQMPowerLineOccupant*>(this);
    else
        return cVQMOccupant::QueryInterface(iid, out);
    // Counts the pointer just handed out, which the caller must release; IDs left to the base have
    // already returned above.
    AddRef();
    return true;
}

uint32 cVQMPowerLineOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}

uint32 cVQMPowerLineOccupant::Release()
{
    return cVQMOccupant::Release();
}

void cVQMPowerLineOccupant::GetConnectedPoles(cIVQMPowerPoleOccupant*& a, cIVQMPowerPoleOccupant*& b,
                                              bool& primary)
{
    a = mpPoleA;
    b = mpPoleB;
    if (a)
        a->AddRef();
    if (b)
        b->AddRef();
    primary = mbPrimary;
}

void cVQMPowerLineOccupant::SetConnectedPoles(cIVQMPowerPoleOccupant* a, cIVQMPowerPoleOccupant* b,
                                              bool primary)
{
    // The holder takes the new reference before it drops the old one.
    mpPoleA = a;
    mpPoleB = b;
    mbPrimary = primary;
}

void cVQMPowerLineOccupant::GetCell(uint32& x, uint32& z)
{
    x = uint32(mCellX);
    z = uint32(mCellZ);
}

bool cVQMPowerLineOccupant::IsPreview()
{
    return mbPreview;
}

void cVQMPowerLineOccupant::SetPreview(bool preview)
{
    mbPreview = preview;
}

bool cVQMPowerLineOccupant::Init()
{
    return cVQMOccupant::Init();
}

bool cVQMPowerLineOccupant::Shutdown()
{
    // The drawing pole owns this cell while the cell holds a reference to the pole, so letting go
    // here breaks a circle that could keep both alive.
    SetConnectedPoles(nullptr, nullptr, false);
    return cVQMOccupant::Shutdown();
}

bool cVQMPowerLineOccupant::Write(cIHBOStream& stream) const
{
    // Read takes the fields in this same order, so a change here needs the same change there and a
    // new kRecordVersion.
    return WriteFamilyRecord(stream, kRecordVersion,
                             [&]
                             {
                                 VQMWriteFloat3(stream, mPosition);
                                 stream.SetSint32(mCellX);
                                 stream.SetSint32(mCellZ);
                                 stream << mbPrimary;
                                 VQMWriteHBSerializable(stream, mpPoleA);
                                 VQMWriteHBSerializable(stream, mpPoleB);
                             });
}

bool cVQMPowerLineOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // A record of another version is refused before the base or any field is read.
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    if (cVQMOccupant::Read(stream))
    {
        VQMReadFloat3(stream, mPosition);
        stream.GetSint32(mCellX);
        stream.GetSint32(mCellZ);
        stream >> mbPrimary;
        ReadPowerPoleReference(stream, mpPoleA);
        ReadPowerPoleReference(stream, mpPoleB);
        // The record does not hold this flag, so a restored cell counts as a real one, whatever
        // the object was before.
        mbPreview = false;
    }
    return !stream.GetError();
}

uint32 cVQMPowerLineOccupant::GetHBCLSID() const
{
    return kCLSID;
}

void cVQMPowerLineOccupant::GetPosition(float pos[3])
{
    for (int axis = 0; axis < 3; ++axis)
        pos[axis] = mPosition[axis];
}

void cVQMPowerLineOccupant::SetPosition(const float pos[3])
{
    for (int axis = 0; axis < 3; ++axis)
        mPosition[axis] = pos[axis];
    // The height in pos[1] plays no part. With x at 48 m, 48 * 0.0625 = 3, so the cell's x is 3.
    mCellX = VQMTruncatedCell(pos[0] * kCellsPerMetre);
    mCellZ = VQMTruncatedCell(pos[2] * kCellsPerMetre);
}

void cVQMPowerLineOccupant::GetBoundingBox(float min[3], float max[3])
{
    GetPosition(min);
    GetPosition(max);
}

void cVQMPowerLineOccupant::SetDefaultExemplar(cIKZResExemplar*) {}

cIHBUnknown* ZADID_CreatecVQMPowerLineOccupant()
{
    // The cast settles through which of the two bases the new object is returned.
    return static_cast<cIVQMPowerLineOccupant*>(new cVQMPowerLineOccupant());
}
