/*
 * Implements a landfill tile that is both a landfill interface and a general occupant, with one
 * reference count kept in the occupant base. Changing the tile ID also swaps the default exemplar
 * for the one stored under that ID. The position drives a cached bounding box, so it has to be
 * changed through SetPosition, which Read also uses after loading.
 */
#include "VQMLib/Occupants/cVQMLandfillOccupant.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>

namespace
{
const VQMOccupantAllocation sLandfillAllocation{sizeof(cVQMLandfillOccupant)};
// Only this byte marks a saved tile as empty.
constexpr uint8 kSavedEmptyTile = 1;
} // namespace

cVQMLandfillOccupant::cVQMLandfillOccupant(uint32 tileID, int orientation)
    : cVQMOccupant(kTypeLandfill), mTileID(tileID), mOrientation(orientation)
{
}

void* cVQMLandfillOccupant::operator new(std::size_t size)
{
    return sLandfillAllocation.Allocate(size);
}

void cVQMLandfillOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

// An unknown interface returns false and leaves the out pointer untouched. A known one hands out a
// pointer with a reference added, which the caller must release. A request for cIHBUnknown gives
// the same pointer as one for cIVQMOccupant, so the object has a single identity.
bool cVQMLandfillOccupant::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBUnknown::kIID || iid == cIVQMOccupant::kIID)
        *out = static_cast<cIVQMOccupant*>(this);
    else if (iid == cIVQMLandfillOccupant::kIID)
        *out = static_cast<cIVQMLandfillOccupant*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    AddRef();
    return true;
}

// Both bases declare the counting methods, so this override sends them to the one count in
// cVQMOccupant, whichever interface the caller holds.
uint32 cVQMLandfillOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}

uint32 cVQMLandfillOccupant::Release()
{
    return cVQMOccupant::Release();
}

bool cVQMLandfillOccupant::Init()
{
    return cVQMOccupant::Init();
}

bool cVQMLandfillOccupant::Shutdown()
{
    return cVQMOccupant::Shutdown();
}

cIVQMOccupant* cVQMLandfillOccupant::AsOccupant()
{
    return this;
}

// The current exemplar's key serves as a template: its other parts are kept and only the instance
// is replaced by the tile ID. With no current exemplar, resource manager or key, or if the load
// finds nothing, the tile ID still changes but the old default exemplar stays.
void cVQMLandfillOccupant::SetTileID(uint32 tileID)
{
    if (tileID == mTileID)
        return;
    mTileID = tileID;
    cIKZResExemplar* current = GetDefaultExemplar();
    cHBPersistResourceKey key;
    if (!current || !WL::spRM || !current->GetKey(key))
        return;
    key.instance = tileID;
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    if (exemplar)
        SetDefaultExemplar(exemplar);
}

int cVQMLandfillOccupant::GetOrientation() const
{
    return mOrientation;
}

bool cVQMLandfillOccupant::SetOrientation(int orientation)
{
    mOrientation = orientation;
    return true;
}

// The flag is false for a new tile and is changed only by Read.
bool cVQMLandfillOccupant::IsEmptyLandfillTile()
{
    return mEmptyTile;
}

bool cVQMLandfillOccupant::Write(cIHBOStream& stream) const
{
    return WriteFamilyRecord(stream, kRecordVersion,
                             [&]
                             {
                                 stream.SetUint32(mTileID);
                                 stream.SetSint32(mOrientation);
                                 VQMWriteFloat3(stream, mPosition);
                                 stream.SetUint8(mEmptyTile ? kSavedEmptyTile : 0);
                             });
}

bool cVQMLandfillOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion || !cVQMOccupant::Read(stream))
        return false;
    float position[3] = {};
    uint8 empty = 0;
    stream.GetUint32(mTileID);
    stream.GetSint32(mOrientation);
    VQMReadFloat3(stream, position);
    stream.GetUint8(empty);
    // Any byte other than 1 means not empty, so a stored 2 or 255 loads as false.
    mEmptyTile = empty == kSavedEmptyTile;
    // The box is not part of the record, so the position goes through SetPosition to rebuild it.
    SetPosition(position);
    return !stream.GetError();
}

uint32 cVQMLandfillOccupant::GetHBCLSID() const
{
    return kCLSID;
}

void cVQMLandfillOccupant::GetPosition(float pos[3])
{
    std::copy(mPosition, mPosition + 3, pos);
}

// The position is the centre of the tile's bottom face. At (24, 10, 40) the box runs from (16, 10,
// 32) to (32, 26, 48).
void cVQMLandfillOccupant::SetPosition(const float pos[3])
{
    std::copy(pos, pos + 3, mPosition);
    mMin[0] = pos[0] - kTileHalfSide;
    mMin[1] = pos[1];
    mMin[2] = pos[2] - kTileHalfSide;
    mMax[0] = pos[0] + kTileHalfSide;
    mMax[1] = pos[1] + kTileHeight;
    mMax[2] = pos[2] + kTileHalfSide;
}

void cVQMLandfillOccupant::GetBoundingBox(float min[3], float max[3])
{
    std::copy(mMin, mMin + 3, min);
    std::copy(mMax, mMax + 3, max);
}

// The tile ID and facing given here are placeholders that a following Read overwrites. No
// reference is added for the caller.
cIHBUnknown* ZADID_CreatecVQMLandfillOccupant()
{
    return static_cast<cIVQMLandfillOccupant*>(
        new cVQMLandfillOccupant(cVQMLandfillOccupant::kFactoryTileID, 0));
}
