// The network piece's save record: versions 4 to 8 read, 8 written.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/VQMVertexRecord.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Records up to this version keep the flag word in its older layout.
constexpr uint16 kLastOldFlagsVersion = 5;
// Records up to this version carry the overridden path's offsets.
constexpr uint16 kLastPathOffsetsVersion = 6;
// Old overrides up to this version are intersection pieces to retrofit.
constexpr uint16 kLastRetrofitVersion = 7;
// Records of this version keep the transform in its older layout.
constexpr uint16 kLegacyTransformVersion = 4;

// Bits of the flag word that never outlive a save.
constexpr uint32 kUnsavedNetworkFlags =
    kNetworkFlagPathConnectionsValid | kNetworkFlagTranslucent | kNetworkFlagLightingValid;

// The type bits Road to Pipe kept their place in the older layout.
constexpr uint32 kOldKeptTypeBits = 0x1F;
// When this bit is clear in an old word, the two triangle bits beside it are ignored and the piece
// covers its whole cell.
constexpr uint32 kOldTrianglesDrawnBit = 1u << 7;
// Old bit, new bits.
constexpr std::pair<int, uint32> kOldFlagBits[] = {
    {5, kNetworkFlagBridge},
    {6, kNetworkFlagTunnel},
    {9, kNetworkFlagStructure},
    {10, kNetworkFlagQuadFlipped},
    {11, kNetworkFlagDrawFirstTriangle},
    {12, kNetworkFlagDrawSecondTriangle},
    {13, kFlagForNetworkType[cIVQMNetworkManager::kAvenue]},
    {14, kFlagForNetworkType[cIVQMNetworkManager::kPowerLine]},
    {15, kNetworkFlagImmovable},
    {16, kNetworkFlagUsable},
    {18, kNetworkFlagLit},
    {19, kNetworkFlagSupportStructure},
    {20, kFlagForNetworkType[cIVQMNetworkManager::kSubway]},
    {21, kFlagForNetworkType[cIVQMNetworkManager::kLightRail]},
    {22, kNetworkFlagPipeDistressed},
    {23, kNetworkFlagPipeBurst},
    {24, kNetworkFlagIntersectionPart},
    {26, kNetworkFlagPreview},
    {29, kNetworkFlagConnectionNode},
};

// Builds the word afresh, so an old bit with no entry in the table is dropped. For example 0x880
// has bits 7 and 11 set and gives kNetworkFlagDrawFirstTriangle, while 0x800 alone lacks bit 7 and
// gives kNetworkFlagCoversWholeCell instead.
uint32 ConvertOldNetworkFlags(uint32 old)
{
    uint32 flags = old & kOldKeptTypeBits;
    for (const auto& [bit, now] : kOldFlagBits)
        if (old & (1u << bit))
            flags |= now;
    if (!(old & kOldTrianglesDrawnBit))
    {
        flags &= ~(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle);
        flags |= kNetworkFlagCoversWholeCell;
    }
    return flags;
}

// Stream size of one add-on part: a four-byte texture id and three vertices. The 64-bit type keeps
// a count times this size from wrapping in ReadAddOnParts.
constexpr uint64 kPartBytes = 4 + 3 * kVQMVertexRecordBytes;

// The cell under a coordinate of an old record; a damaged value gives a cell
// at the edge of what an origin can hold rather than an undefined one.
int OldRecordCell(float metres)
{
    constexpr float kMostCells = 65535;
    // Rounding down keeps negative coordinates in their own cell: 40 gives cell 2, and -1 gives
    // cell -1 rather than 0.
    const float cell = std::floor(metres / 16);
    // Clamping does not remove a NaN, and converting one to int is undefined, so it is caught
    // first and becomes cell 0.
    return std::isnan(cell) ? 0 : int(std::clamp(cell, -kMostCells, kMostCells));
}

bool IsFinitePosition(const sVF_V3F_C4UB_T2F& vertex)
{
    return std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z);
}

// Null, or an object without the persist interface, gives an empty key, which ReadPathInfo takes
// as no path.
cHBPersistResourceKey ResourceKeyOf(cIHBUnknown* resource)
{
    cJXAutoRefCount<cIHBPersistResource> persist;
    if (resource && resource->QueryInterface(cIHBPersistResource::kIID, persist.AsPPVoidParam()))
        return persist->GetKey();
    return {};
}
} // namespace

bool cVQMNetworkOccupant::Write(cIHBOStream& stream) const
{
    return WriteFamilyRecord(stream, kRecordVersion,
                             [&]
                             {
                                 // Field order and widths from here on must match Read, which has
                                 // no markers to find its place by. A change of layout needs a new
                                 // record version.
                                 stream << mTransform;
                                 for (const auto& corner : mCorners)
                                     VQMTransferVertex(stream, corner);
                                 stream.SetUint32(mPieceId);
                                 stream.SetUint8(mVariation);
                                 stream.SetUint32(mUnderTextureId);
                                 stream.SetUint8(mRotationFlip);
                                 mEdgeStore.Write(stream);
                                 stream.SetUint32(uint32(mAddOnParts.size()));
                                 for (const auto& part : mAddOnParts)
                                 {
                                     stream.SetUint32(part.textureId);
                                     for (const auto& vertex : part.vertices)
                                         VQMTransferVertex(stream, vertex);
                                 }
                                 // Minimum and maximum alternate axis by axis, and Read expects
                                 // the same interleaving.
                                 for (int axis = 0; axis < 3; ++axis)
                                 {
                                     stream.SetFloat32(mBBoxMin[axis]);
                                     stream.SetFloat32(mBBoxMax[axis]);
                                 }
                                 stream.SetUint32(mNetworkFlags);
                                 // No offsets follow the override id in this version; Read looks
                                 // for them only in records up to version 6.
                                 stream.SetUint32(mPathIdOverride);
                                 stream << ResourceKeyOf(mpPathInfo);
                                 stream.SetSint64(mCostOfDemolition);
                             });
}

bool cVQMNetworkOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // The version is checked before the base class reads its part, so a record of unknown layout
    // is refused without reading further.
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion ||
        !cVQMOccupant::Read(stream))
        return false;
    if (version == kLegacyTransformVersion)
        Q3DTransformLegacyLoad(stream, mTransform);
    else
        stream >> mTransform;
    for (auto& corner : mCorners)
        VQMTransferVertex(stream, corner);
    // Single reads are not tested here; a failure shows in GetError, which is checked before the
    // values are relied on.
    stream.GetUint32(mPieceId);
    stream.GetUint8(mVariation);
    stream.GetUint32(mUnderTextureId);
    stream.GetUint8(mRotationFlip);
    // A corner off the map's number line would reach the drawing and the
    // cell look-ups as NaN.
    if (stream.GetError() || !std::all_of(std::begin(mCorners), std::end(mCorners), IsFinitePosition) ||
        !mEdgeStore.Read(stream))
        return false;

    // Parts gather in a local list and replace the member only once the whole record has been
    // read. The fields above are written directly, so after a failed read the piece holds a
    // mixture and must not be used.
    std::vector<tAddOnPart> parts;
    if (!ReadAddOnParts(stream, parts))
        return false;

    for (int axis = 0; axis < 3; ++axis)
    {
        stream.GetFloat32(mBBoxMin[axis]);
        stream.GetFloat32(mBBoxMax[axis]);
    }
    mNetworkFlags = ReadNetworkFlags(stream, version);
    stream.GetUint32(mPathIdOverride);
    // Only a nonzero override can be followed by the old offsets, so this test also decides where
    // the path key starts in the stream.
    if (mPathIdOverride)
        ReadOldOverride(stream, version);
    ReadPathInfo(stream);
    stream.GetSint64(mCostOfDemolition);
    if (stream.GetError())
        return false;
    mAddOnParts = std::move(parts);
    // Comes last, when the flags and the add-on parts are both in place.
    ResetTranslucencyAfterLoading();
    return true;
}

bool cVQMNetworkOccupant::ReadAddOnParts(cIHBIStream& stream, std::vector<tAddOnPart>& parts)
{
    uint32 count = 0;
    // A damaged count is refused before any memory is taken for it: the parts it promises must fit
    // in the bytes left.
    if (!stream.GetUint32(count) || count * kPartBytes > VQMStreamBytesLeft(stream))
        return false;
    // A stream that cannot tell what is left grows the list only with what arrives.
    for (uint32 i = 0; i < count && !stream.GetError(); ++i)
    {
        tAddOnPart& part = parts.emplace_back();
        stream.GetUint32(part.textureId);
        for (auto& vertex : part.vertices)
        {
            VQMTransferVertex(stream, vertex);
            // The fourth colour byte is always set to full, whatever the record holds.
            vertex.color[3] = 255;
        }
    }
    // After an error the list may end in a half-read part; Read then discards it.
    return !stream.GetError();
}

uint32 cVQMNetworkOccupant::ReadNetworkFlags(cIHBIStream& stream, uint16 version)
{
    uint32 flags = 0;
    stream.GetUint32(flags);
    // Conversion comes before the mask, because the mask is made of bits in the present layout and
    // would strip the wrong ones from an old word.
    if (version <= kLastOldFlagsVersion)
        flags = ConvertOldNetworkFlags(flags);
    return flags & ~kUnsavedNetworkFlags;
}

void cVQMNetworkOccupant::ReadOldOverride(cIHBIStream& stream, uint16 version)
{
    if (version <= kLastPathOffsetsVersion)
    {
        // Both floats must be consumed even if damaged, or the path key after them would be read
        // from the wrong place.
        float offsetX = 0, offsetZ = 0;
        stream.GetFloat32(offsetX);
        stream.GetFloat32(offsetZ);
        // Corners 0 and 2 lie opposite each other, so their mean is the cell's centre. Corners at
        // x 32 and 48 give 40; an offset of -16 leads to 24, which is cell 1.
        const float centreX = (mCorners[0].x + mCorners[2].x) / 2;
        const float centreZ = (mCorners[0].z + mCorners[2].z) / 2;
        SetComplexPieceOrigin(OldRecordCell(centreX + offsetX), OldRecordCell(centreZ + offsetZ));
    }
    // Applies to versions up to 6 as well, so those records get both the origin and the retrofit
    // flag.
    if (version <= kLastRetrofitVersion)
        SetRetrofitFlag(true);
}

void cVQMNetworkOccupant::ReadPathInfo(cIHBIStream& stream)
{
    cHBPersistResourceKey key;
    stream >> key;
    // Cleared first, so an empty key or a failed look-up leaves the piece with no path rather than
    // its former one. Neither makes Read fail.
    mpPathInfo = nullptr;
    if (!stream.GetError() && key != cHBPersistResourceKey() && WL::spRM)
        WL::spRM->GetResource(key, cIVQMPathInfo::kIID, mpPathInfo.AsPPVoidParam(), 0, nullptr);
}
