// A landfill zone's save record: its rectangle and members, its heaps, its
// road access and its sign.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"

namespace
{
// Zones lie in a city of at most this many cells a side.
constexpr int32 kMaxCitySide = 256;
// Records before version 3 end with the heaps; version 3 adds the connected byte and version 4 the
// sign.
constexpr uint16 kFirstConnectedVersion = 3;
constexpr uint16 kFirstIndicatorVersion = 4;

// Both ends are inclusive, so a single cell passes. The upper bound also limits how many cells and
// heaps Read will go through.
bool IsSavedRect(const VQMRect<int>& r)
{
    return r.x1 >= 0 && r.z1 >= 0 && r.x1 <= r.x2 && r.z1 <= r.z2 && r.x2 < kMaxCitySide &&
           r.z2 < kMaxCitySide;
}
} // namespace

// Read takes the fields in this same order, so a change here needs one there and a new record
// version.
bool cVQMLandfillZone::Write(cIHBOStream& stream) const
{
    const VQMRect<int>& r = GetRect();
    stream.SetUint16(kRecordVersion);
    stream << r;
    // The last column and row come back from the zone manager.
    for (int x = r.x1; x < r.x2; ++x)
        for (int z = r.z1; z < r.z2; ++z)
            stream.SetUint8(IsMember(x, z) ? 1 : 0);
    stream.SetSint32(mWidth);
    stream.SetSint32(mHeight);
    // The heap count isn't written apart from the width and height. Each heap has its own version
    // and takes 22 bytes.
    for (const cGarbageHeap& heap : mHeaps)
    {
        stream.SetUint16(cGarbageHeap::kRecordVersion);
        stream.SetUint32(uint32(heap.x));
        stream.SetUint32(uint32(heap.z));
        stream.SetUint16(heap.valid ? 1 : 0);
        stream.SetUint16(heap.filled ? 1 : 0);
        stream.SetUint32(heap.amount);
        stream.SetUint32(heap.capacity);
    }
    stream.SetUint8(mbConnected ? 1 : 0);
    VQMWriteHBSerializable(stream, mpIndicator);
    return !stream.GetError();
}

// The record is read into locals, and the zone's members change only once all of it has been
// accepted. A failed read leaves the zone as it was.
bool cVQMLandfillZone::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    VQMRect<int> rect;
    if (!stream.GetUint16(version) || version == 0 || version > kRecordVersion)
        return false;
    stream >> rect;
    if (stream.GetError() || !IsSavedRect(rect))
        return false;
    VQMCellRegion<int> region(rect);
    // Every cell starts as a member, and the bytes then correct all but the last column and row,
    // which wait for RederiveEdgeMembers.
    region.SetRectInclusion(rect, true);
    for (int x = rect.x1; x < rect.x2; ++x)
        for (int z = rect.z1; z < rect.z2; ++z)
        {
            uint8 member = 0;
            if (!stream.GetUint8(member))
                return false;
            region.SetRectInclusion({x, z, x, z}, member != 0);
        }
    int32 width = 0, height = 0;
    stream.GetSint32(width);
    stream.GetSint32(height);
    std::vector<cGarbageHeap> heaps;
    // The grid must be one smaller than the rectangle each way, as MakeHeaps builds it; otherwise
    // heaps and cells would not line up.
    if (stream.GetError() || width != rect.x2 - rect.x1 || height != rect.z2 - rect.z1 ||
        !ReadHeaps(stream, width, height, heaps))
        return false;
    // Older records leave this at 0, and UpdateZone works the access out again.
    uint8 connected = 0;
    if (version >= kFirstConnectedVersion && !stream.GetUint8(connected))
        return false;
    cIVQMOccupant* indicator = nullptr;
    if (version >= kFirstIndicatorVersion &&
        (!VQMReadHBSerializable(stream, cIVQMOccupant::kIID, reinterpret_cast<void**>(&indicator)) ||
         stream.GetError()))
    {
        // A sign may have been handed over before the failure, and its reference has to be given
        // back.
        if (indicator)
            indicator->Release();
        return false;
    }
    mRegion = region;
    mWidth = width;
    mHeight = height;
    mHeaps.swap(heaps);
    mbConnected = connected != 0;
    mbCellCountDirty = true;
    mbCompletelyDezoned = false;
    mbEdgeMembersPending = true;
    // The sign held before is let go only now, when its replacement is known to be good. The new
    // reference passes to the zone without another AddRef.
    if (mpIndicator)
        mpIndicator->Release();
    mpIndicator = indicator;
    return true;
}

bool cVQMLandfillZone::ReadHeaps(cIHBIStream& stream, int32 width, int32 height,
                                 std::vector<cGarbageHeap>& heaps) const
{
    const uint64 count = uint64(width) * uint64(height);
    // The size is checked against the bytes left before anything is allocated, so a short stream
    // can't cause a large resize.
    if (count * cGarbageHeap::kRecordBytes > VQMStreamBytesLeft(stream))
        return false;
    heaps.resize(count);
    for (uint64 index = 0; index < count; ++index)
    {
        uint16 version = 0, valid = 0, filled = 0;
        uint32 x = 0, z = 0;
        cGarbageHeap& heap = heaps[index];
        stream.GetUint16(version);
        stream.GetUint32(x);
        stream.GetUint32(z);
        stream.GetUint16(valid);
        stream.GetUint16(filled);
        stream.GetUint32(heap.amount);
        stream.GetUint32(heap.capacity);
        // The stream's error state is checked once per heap, after all its fields.
        if (stream.GetError() || version != cGarbageHeap::kRecordVersion)
            return false;
        // The heap's place follows from its index, whatever the record says.
        heap.x = int32(index % uint64(width));
        // In a grid 3 wide, index 4 is column 1, row 1.
        heap.z = int32(index / uint64(width));
        heap.valid = valid == 1;
        heap.filled = filled == 1;
    }
    return true;
}

// The ends are inclusive, so x2 may be at most one less than the city's width. Without a city
// nothing fits.
bool cVQMLandfillZone::FitsCity(const VQMRect<int>& rect) const
{
    const cIVQMCity* city = WL::spCity;
    return city && rect.x1 >= 0 && rect.z1 >= 0 && rect.x2 < city->CellCountX() &&
           rect.z2 < city->CellCountZ();
}

bool cVQMLandfillZone::FitsCity() const
{
    return FitsCity(GetRect());
}

// Asks StaysMember about the last column and row, which the record leaves out. For cells 10 to 13
// by 5 to 7 that is column 13 and row 7, six cells. The others keep what the record said.
void cVQMLandfillZone::RederiveEdgeMembers()
{
    mbEdgeMembersPending = false;
    // A copy, since SetMember writes to the region that owns the rectangle.
    const VQMRect<int> r = GetRect();
    for (int x = r.x1; x <= r.x2; ++x)
        for (int z = r.z1; z <= r.z2; ++z)
            if (x == r.x2 || z == r.z2)
            {
                const bool member = StaysMember(x, z);
                SetMember(x, z, member);
                // A heap beside a cell that has dropped out can no longer be used.
                if (!member)
                    InvalidateSurroundingHeaps(x, z);
            }
}
