// The power pole's save record: versions 4 and 5 read, 5 written.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMNetworks/Pieces/VQMVertexRecord.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"

#include <utility>

namespace
{
// Records of this version keep the transform in its older layout.
constexpr uint16 kPoleLegacyTransformVersion = 4;
// The least a saved reference takes.
constexpr uint64 kPoleReferenceBytes = 4;
// Three four-byte coordinates make 12 bytes a point. ReadPolePoints passes this to the count check
// as the size of one element.
constexpr uint64 kPolePointBytes = 3 * 4;
// A reference, two counts, two flags, the other cell and the marker count.
constexpr uint64 kPoleConnectionBytes = kPoleReferenceBytes + 4 + 1 + 1 + 8 + 4 + 4;

// The count goes first and the points follow, which is the order ReadPolePoints expects. An empty
// curve is written as a zero count alone.
void WritePolePoints(cIHBOStream& stream, const cVQMPowerPoleOccupant::tPoints& points)
{
    stream.SetUint32(uint32(points.size()));
    for (const cQ3DVector3& point : points)
        stream << point;
}

// A refused count returns before the resize and leaves the list as it was. A stream that fails
// later leaves the list at its full length with points that were not read, so a caller must not
// use the list after false.
bool ReadPolePoints(cIHBIStream& stream, cVQMPowerPoleOccupant::tPoints& points)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, count, kVQMMaxStreamedVectorSize, kPolePointBytes))
        return false;
    points.resize(count);
    for (cQ3DVector3& point : points)
        stream >> point;
    return !stream.GetError();
}

void WritePoleCurves(cIHBOStream& stream, const std::vector<cVQMPowerPoleOccupant::tPoints>& curves)
{
    stream.SetUint32(uint32(curves.size()));
    for (const auto& curve : curves)
        WritePolePoints(stream, curve);
}

bool ReadPoleCurves(cIHBIStream& stream, std::vector<cVQMPowerPoleOccupant::tPoints>& curves)
{
    uint32 count = 0;
    // Four bytes is the smallest curve there can be: its own point count of zero and no points.
    if (!VQMReadBoundedCount(stream, count, kVQMMaxStreamedVectorSize, 4))
        return false;
    curves.resize(count);
    // The resize above makes empty curves only. Space for the points is taken curve by curve,
    // after each curve's own count has been checked.
    for (auto& curve : curves)
        if (!ReadPolePoints(stream, curve))
            return false;
    return true;
}

void WritePoleVertices(cIHBOStream& stream, const std::vector<sVF_V3F_C4UB_T2F>& vertices)
{
    stream.SetUint32(uint32(vertices.size()));
    // The stream type picks the overload here and in ReadPoleVertices, so both directions of
    // VQMTransferVertex must keep one field order.
    for (const sVF_V3F_C4UB_T2F& vertex : vertices)
        VQMTransferVertex(stream, vertex);
}

bool ReadPoleVertices(cIHBIStream& stream, std::vector<sVF_V3F_C4UB_T2F>& vertices)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, count, kVQMMaxStreamedVectorSize, kVQMVertexRecordBytes))
        return false;
    vertices.resize(count);
    for (sVF_V3F_C4UB_T2F& vertex : vertices)
        VQMTransferVertex(stream, vertex);
    return !stream.GetError();
}
} // namespace

// The lambda writes the pole's own fields in the order in which Read takes them back after the
// version and the base class part. A field added, moved or resized here needs the same change in
// Read and a new record version, or every later field is read from the wrong place.
bool cVQMPowerPoleOccupant::Write(cIHBOStream& stream) const
{
    return WriteFamilyRecord(stream, kRecordVersion,
                             [&]
                             {
                                 stream << mTransform;
                                 VQMWriteFloat3(stream, mPosition);
                                 stream.SetUint32(uint32(mConnections.size()));
                                 for (const tConnection& connection : mConnections)
                                     WriteConnection(stream, connection);
                                 stream.SetUint32(mDirectionsMask);
                                 for (int32 value : {mRotation, mZoom, mCellX, mCellZ})
                                     stream.SetSint32(value);
                                 // Row 0 alone is written, without a count, and Read steps over
                                 // kWiresPerConnection points in its place. The table pointer is
                                 // dereferenced, so it must be set before a pole is saved.
                                 for (const cQ3DVector3& point : (*mpConnectionPoints)[0])
                                     stream << point;
                                 WritePoleVertices(stream, mFloorVertices);
                                 WritePoleVertices(stream, mWall1Vertices);
                                 WritePoleVertices(stream, mWall2Vertices);
                                 stream.SetFloat32(mBaseHeight);
                                 stream << mbReserved;
                                 stream.SetUint8(mDrawAttributes.mFlags);
                                 stream.SetUint8(mDrawAttributes.mHighlightType);
                                 stream.SetFloat32(mDrawAttributes.mValue);
                                 stream.SetUint8(mbDistressed ? 1 : 0);
                             });
}

// The pole reference can be null here, because BreakAllConnectionsAtDestination clears it and
// leaves the entry in the list. ReadConnection mirrors this order field by field.
void cVQMPowerPoleOccupant::WriteConnection(cIHBOStream& stream, const tConnection& connection) const
{
    VQMWriteHBSerializable(stream, static_cast<cIVQMPowerPoleOccupant*>(connection.pole.operator->()));
    stream.SetUint32(uint32(connection.wireCells.size()));
    for (const auto& cell : connection.wireCells)
        VQMWriteHBSerializable(stream, static_cast<cIVQMPowerLineOccupant*>(cell.operator->()));
    stream << connection.cellsInserted << connection.draws;
    stream.SetSint32(connection.otherCellX);
    stream.SetSint32(connection.otherCellZ);
    WritePoleCurves(stream, connection.wires);
    WritePoleCurves(stream, connection.markerCurves);
}

// Most fields are read straight into the object, so after false the pole may be part old and part
// new. The connections are gathered in a local list that replaces the member once all the lists
// have been read.
bool cVQMPowerPoleOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    StaticInit();
    if (!cVQMOccupant::Read(stream))
        return false;
    if (version == kPoleLegacyTransformVersion)
        Q3DTransformLegacyLoad(stream, mTransform);
    else
        stream >> mTransform;
    VQMReadFloat3(stream, mPosition);
    std::vector<tConnection> connections;
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, count, kVQMMaxStreamedVectorSize, kPoleConnectionBytes))
        return false;
    // ReadConnection fills the new element in place through the reference from emplace_back, which
    // holds because nothing else is added to the list during the call.
    for (uint32 i = 0; i < count; ++i)
        if (!ReadConnection(stream, connections.emplace_back()))
            return false;
    stream.GetUint32(mDirectionsMask);
    for (int32* value : {&mRotation, &mZoom, &mCellX, &mCellZ})
        stream.GetSint32(*value);
    InitConnectionPoints();
    // The attachment points follow from the exemplar; the saved copy is skipped.
    for (int i = 0; i < kWiresPerConnection; ++i)
    {
        // The four points, 48 bytes at 12 each, must still be consumed, or the floor vertices
        // would start at the wrong place.
        cQ3DVector3 ignored;
        stream >> ignored;
    }
    if (!ReadPoleVertices(stream, mFloorVertices) || !ReadPoleVertices(stream, mWall1Vertices) ||
        !ReadPoleVertices(stream, mWall2Vertices))
        return false;
    stream.GetFloat32(mBaseHeight);
    stream >> mbReserved;
    stream.GetUint8(mDrawAttributes.mFlags);
    stream.GetUint8(mDrawAttributes.mHighlightType);
    stream.GetFloat32(mDrawAttributes.mValue);
    uint8 distressed = 0;
    stream.GetUint8(distressed);
    mbDistressed = distressed != 0;
    mConnections = std::move(connections);
    // Neither the bounds nor the model instance is in the record. Both belong to the state before
    // the load, so they are dropped here.
    mbBoundsDirty = true;
    mpModelInstance = nullptr;
    return !stream.GetError();
}

bool cVQMPowerPoleOccupant::ReadConnection(cIHBIStream& stream, tConnection& connection)
{
    VQMReadHBSerializable(stream, kCLSID, connection.pole.AsPPVoidParam());
    uint32 cells = 0;
    if (!VQMReadBoundedCount(stream, cells, kVQMMaxStreamedVectorSize, kPoleReferenceBytes))
        return false;
    // The error test ends the loop at the first failed reference instead of adding empty cells up
    // to the full count.
    for (uint32 i = 0; i < cells && !stream.GetError(); ++i)
    {
        cJXAutoRefCount<cVQMPowerLineOccupant> cell;
        VQMReadHBSerializable(stream, cVQMPowerLineOccupant::kCLSID, cell.AsPPVoidParam());
        connection.wireCells.push_back(std::move(cell));
    }
    stream >> connection.cellsInserted >> connection.draws;
    stream.GetSint32(connection.otherCellX);
    stream.GetSint32(connection.otherCellZ);
    return !stream.GetError() && ReadPoleCurves(stream, connection.wires) &&
           ReadPoleCurves(stream, connection.markerCurves);
}
