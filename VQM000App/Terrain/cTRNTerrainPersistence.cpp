#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Water/cITRNSurfaceWaterRecords.h"
#include "VQMLib/Saving/VQMScopedRecord.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Saving/cVQMAutoLoadRecord.h"
#include "VQMLib/Saving/cVQMAutoLoadStream.h"
#include "VQMLib/Saving/cVQMAutoSaveStream.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint16 kSerialVersion = 2;
constexpr uint16 kMiscVersion = 2;
constexpr uint16 kAltitudesVersion = 2;
constexpr uint16 kVertexPropertiesVersion = 1;
constexpr uint16 kEdgeVersion = 1;
constexpr uint16 kLakesVersion = 1;
// Flags that describe the ground itself and so outlive an obliteration.
constexpr uint16 kObliterationKeptFlags = cTRNTerrain::kFlagCliff | cTRNTerrain::kFlagShore;

// Whether a record still holds count items of bytesEach bytes.
bool TerrainRecordHolds(cIHBIStream& stream, uint64 count, uint64 bytesEach)
{
    return count * bytesEach <= VQMStreamBytesLeft(stream);
}

// Reads count values of one kind, all or nothing.
template <class T>
bool ReadTerrainValues(cIHBIStream& stream, bool (cIHBIStream::*get)(T&), std::vector<T>& out, uint32 count)
{
    if (!TerrainRecordHolds(stream, count, sizeof(T)))
        return false;
    std::vector<T> values(count);
    for (T& value : values)
        if (!(stream.*get)(value))
            return false;
    out = std::move(values);
    return true;
}
} // namespace

bool cTRNTerrain::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kSerialVersion);
    VQMWriteHBSerializable(stream, static_cast<cITRNTerrainView*>(mpView));
    const bool written = !stream.GetError();
    return Save(nVQMScopedRecord::SegmentOf(stream)) && written;
}

bool cTRNTerrain::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kSerialVersion)
        return false;
    // The view read with the city stands in for the one made after the
    // city's initialisation. The grid lies in records of its own, so a view
    // that cannot be read does not cost the ground: a new view is made.
    if (!VQMReadHBSerializable(stream, cTRNTerrainView3D::kCLSID, mpView.AsPPVoidParam()))
        mpView = nullptr;
    return Load(nVQMScopedRecord::SegmentOf(stream));
}

bool cTRNTerrain::Save(cIHBPersistDBSegment* segment) const
{
    bool saved = SaveMiscTerrainData(segment);
    saved = SaveAltitudes(segment) && saved;
    saved = SaveVertexProperties(segment) && saved;
    for (int edge = 0; edge < 4; ++edge)
        saved = SaveEdgeAltitudes(edge, segment) && saved;
    return SaveLakes(segment) && saved;
}

bool cTRNTerrain::Load(cIHBPersistDBSegment* segment)
{
    // A load that fails part-way leaves the ground as it was: none before
    // Init, so that new ground is made, or the live ground.
    std::vector<tTerrainVertex> before = mVertices;
    mbTerrainPresent =
        LoadMiscTerrainData(segment) && LoadAltitudes(segment) && LoadVertexProperties(segment);
    if (!mbTerrainPresent)
    {
        mVertices = std::move(before);
        mPendingLakes.clear();
        return true;
    }
    LoadLakes(segment);
    return true;
}

bool cTRNTerrain::LoadObliterated(cIHBPersistDBSegment* segment)
{
    return Load(segment);
}

bool cTRNTerrain::SaveObliterated(cIHBPersistDBSegment* segment)
{
    for (tTerrainVertex& vertex : mVertices)
        vertex.flags &= kObliterationKeptFlags;
    return Save(segment);
}

bool cTRNTerrain::SaveMiscTerrainData(cIHBPersistDBSegment* segment) const
{
    cVQMAutoSaveStream record(segment, kMiscType, kCLSID, kMiscInstance, kMiscVersion);
    if (!record.IsOpen())
        return false;
    // The stored range follows redisplays; ground shaped without one, as a
    // new city's is, still saves the range it has.
    float minHeight = mMinHeight, maxHeight = mMaxHeight;
    if (!mVertices.empty())
        FindMinAndMaxHeights(WholeVertexRect(), minHeight, maxHeight);
    cIHBOStream& out = *record.mpStream;
    out.SetUint32(mVertsX);
    out.SetUint32(mVertsZ);
    out.SetSint32(mTerrainType);
    out.SetFloat32(minHeight);
    out.SetFloat32(maxHeight);
    out.SetFloat32(mMaxNormalTerrainHeight);
    return record.Close();
}

bool cTRNTerrain::SaveAltitudes(cIHBPersistDBSegment* segment) const
{
    cVQMAutoSaveStream record(segment, kAltitudesType, kCLSID, kAltitudesInstance, kAltitudesVersion);
    if (!record.IsOpen())
        return false;
    for (const tTerrainVertex& vertex : mVertices)
        record.mpStream->SetFloat32(vertex.altitude);
    return record.Close();
}

bool cTRNTerrain::SaveVertexProperties(cIHBPersistDBSegment* segment) const
{
    cVQMAutoSaveStream record(segment, kVertexPropertiesType, kCLSID, kVertexPropertiesInstance,
                              kVertexPropertiesVersion);
    if (!record.IsOpen())
        return false;
    for (const tTerrainVertex& vertex : mVertices)
        record.mpStream->SetUint16(vertex.flags);
    return record.Close();
}

bool cTRNTerrain::SaveEdgeAltitudes(int edge, cIHBPersistDBSegment* segment) const
{
    cVQMAutoSaveStream record(segment, kEdgeType, kCLSID, kEdgeInstance + uint32(edge), kEdgeVersion);
    if (!record.IsOpen() || mVertices.empty())
        return false;
    // Edges 0 and 2 are the columns x = 0 and x = cells, 1 and 3 the rows
    // z = 0 and z = cells, each in increasing order along the border.
    const bool column = edge % 2 == 0;
    const uint32 fixed = edge < 2 ? 0 : (column ? mCellsX : mCellsZ);
    const uint32 length = column ? mVertsZ : mVertsX;
    cIHBOStream& out = *record.mpStream;
    out.SetUint32(length);
    for (uint32 step = 0; step < length; ++step)
        out.SetFloat32(column ? Vertex(fixed, step).altitude : Vertex(step, fixed).altitude);
    return record.Close();
}

bool cTRNTerrain::SaveLakes(cIHBPersistDBSegment* segment) const
{
    // Water standing above the sea level: everything below it the surface
    // water rebuilds from the sea level after loading.
    std::vector<std::pair<uint32, float>> lakes;
    for (uint32 index = 0; index < mVertices.size(); ++index)
    {
        const float depth = Depth(int(index));
        if (depth > 0.0f && mVertices[index].altitude + depth > mSeaLevel)
            lakes.emplace_back(index, depth);
    }
    cVQMAutoSaveStream record(segment, kLakesType, kCLSID, kLakesInstance, kLakesVersion);
    if (!record.IsOpen())
        return false;
    cIHBOStream& out = *record.mpStream;
    out.SetUint32(mVertexCount);
    out.SetUint32(uint32(lakes.size()));
    for (const auto& [index, depth] : lakes)
    {
        out.SetUint32(index);
        out.SetFloat32(depth);
    }
    return record.Close();
}

bool cTRNTerrain::ReadsCityVertexCounts(uint32 vertsX, uint32 vertsZ) const
{
    // The grid is the city's; a file's own counts never size anything.
    cIVQMCity* city = mpCity ? static_cast<cIVQMCity*>(mpCity) : WL::spCity;
    return city && city->CellCountX() > 0 && city->CellCountZ() > 0 &&
           vertsX == uint32(city->CellCountX()) + 1 && vertsZ == uint32(city->CellCountZ()) + 1;
}

bool cTRNTerrain::LoadMiscTerrainData(cIHBPersistDBSegment* segment)
{
    cVQMAutoLoadStream record(segment, kMiscType, kCLSID, kMiscInstance);
    if (!record.IsOpen())
        return false;
    cIHBIStream& in = *record.mpStream;
    uint32 vertsX = 0;
    uint32 vertsZ = 0;
    int32 type = 0;
    float minHeight = 0.0f;
    float maxHeight = 0.0f;
    float maxNormalHeight = 0.0f;
    if (!in.GetUint32(vertsX) || !in.GetUint32(vertsZ) || !in.GetSint32(type) || !in.GetFloat32(minHeight) ||
        !in.GetFloat32(maxHeight) || !in.GetFloat32(maxNormalHeight) || !std::isfinite(minHeight) ||
        !std::isfinite(maxHeight) || !std::isfinite(maxNormalHeight) ||
        !ReadsCityVertexCounts(vertsX, vertsZ))
        return false;
    SetGeometry(vertsX - 1, vertsZ - 1);
    // Before version 2 only type 0 was defined.
    mTerrainType = record.mVersion < 2 && type > 0 ? 0 : type;
    mMinHeight = minHeight;
    mMaxHeight = maxHeight;
    mMaxNormalTerrainHeight = maxNormalHeight;
    return true;
}

bool cTRNTerrain::LoadAltitudes(cIHBPersistDBSegment* segment)
{
    cVQMAutoLoadStream record(segment, kAltitudesType, kCLSID, kAltitudesInstance);
    std::vector<float> altitudes;
    if (!record.IsOpen() || record.mVersion != kAltitudesVersion ||
        !ReadTerrainValues(*record.mpStream, &cIHBIStream::GetFloat32, altitudes, mVertexCount))
        return false;
    // Ground no arithmetic can follow is damage, not terrain.
    if (!std::all_of(altitudes.begin(), altitudes.end(),
                     [](float altitude) { return std::isfinite(altitude); }))
        return false;
    if (mVertices.size() != mVertexCount)
        mVertices.assign(mVertexCount, tTerrainVertex{});
    for (uint32 index = 0; index < mVertexCount; ++index)
        mVertices[index].altitude = altitudes[index];
    return true;
}

bool cTRNTerrain::LoadVertexProperties(cIHBPersistDBSegment* segment)
{
    cVQMAutoLoadStream record(segment, kVertexPropertiesType, kCLSID, kVertexPropertiesInstance);
    std::vector<uint16> flags;
    if (!record.IsOpen() || record.mVersion != kVertexPropertiesVersion || mVertices.size() != mVertexCount ||
        !ReadTerrainValues(*record.mpStream, &cIHBIStream::GetUint16, flags, mVertexCount))
        return false;
    for (uint32 index = 0; index < mVertexCount; ++index)
        mVertices[index].flags = flags[index];
    return true;
}

bool cTRNTerrain::LoadLakes(cIHBPersistDBSegment* segment)
{
    mPendingLakes.clear();
    cVQMAutoLoadStream record(segment, kLakesType, kCLSID, kLakesInstance);
    if (!record.IsOpen() || record.mVersion != kLakesVersion)
        return false;
    cIHBIStream& in = *record.mpStream;
    uint32 vertexCount = 0;
    uint32 count = 0;
    // Lakes of another grid say nothing about this one.
    if (!in.GetUint32(vertexCount) || vertexCount != mVertexCount || !in.GetUint32(count) ||
        count > mVertexCount || !TerrainRecordHolds(in, count, 8))
        return false;
    std::vector<std::pair<uint32, float>> lakes(count);
    for (auto& [index, depth] : lakes)
        if (!in.GetUint32(index) || !in.GetFloat32(depth) || index >= mVertexCount || !std::isfinite(depth) ||
            depth <= 0.0f)
            return false;
    mPendingLakes = std::move(lakes);
    return true;
}

bool cTRNTerrain::LoadEdgeAltitudes(int edge, cIHBPersistDBSegment* segment, std::vector<float>& out) const
{
    if (edge < 0 || edge > 3)
        return false;
    cVQMAutoLoadRecord record(segment, kEdgeType, kCLSID, kEdgeInstance + uint32(edge));
    if (!record.IsOpen() || record.mVersion != kEdgeVersion)
        return false;
    cIHBPersistDBSerialRecord& in = *record.mpRecord;
    uint32 length = 0;
    // A neighbour's file is outside input: its length must fit both the
    // largest city and what the record still holds.
    if (!in.GetFieldUint32(length) || length > kMaxEdgeLength ||
        uint64(length) * 4 > uint64(in.GetSize()) - std::min(in.GetPosition(), in.GetSize()))
        return false;
    std::vector<float> altitudes(length);
    for (float& altitude : altitudes)
        if (!in.GetFieldFloat32(altitude))
            return false;
    out = std::move(altitudes);
    return true;
}
