/*
 * Saves and restores a connection piece through two small function objects, one writing and one
 * reading, that offer the same calls. The Transfer templates pass the fields to either of them,
 * with a const piece when writing and a mutable one when reading, so the order in the file cannot
 * differ between the two directions. The references to the underground piece and the building lie
 * between the two field groups and are handled by Write and Read themselves, which must keep them
 * in the same order. Read then checks the values that serve as a count or an index and marks the
 * geometry for rebuilding.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMNetworks/Pieces/VQMVertexListStream.h"
#include "VQMNetworks/Underground/cVQMUndergroundConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

// The connection piece's save record, version 2: the occupant record, then
// the geometry lists and the fields the rebuild starts from. Both directions
// walk one list of the fields; reading stops at the first failure.

namespace
{
constexpr uint32 kConnectionMostWalls = 4;

// Writes each field it is given.
class cConnectionRecordWriter
{
public:
    explicit cConnectionRecordWriter(cIHBOStream& stream) : mStream(stream) {}

    void operator()(const uint32& value) { mStream.SetUint32(value); }
    void operator()(const int32& value) { mStream.SetSint32(value); }
    void operator()(const float& value) { mStream.SetFloat32(value); }
    void operator()(const bool& value) { mStream << value; }
    void operator()(const std::vector<sVF_V3F_C4UB_T2F>& list) { VQMVertexListStream::Write(mStream, list); }
    void Reference(cIVQMOccupant* occupant) { VQMWriteHBSerializable(mStream, occupant); }

private:
    cIHBOStream& mStream;
};

// Reads each field it is given until a read fails.
class cConnectionRecordReader
{
public:
    explicit cConnectionRecordReader(cIHBIStream& stream) : mStream(stream) {}

    // Once mbOk is false the short circuit skips the stream call, so later fields keep the values
    // they had.
    void operator()(uint32& value) { mbOk = mbOk && mStream.GetUint32(value); }
    void operator()(int32& value) { mbOk = mbOk && mStream.GetSint32(value); }
    void operator()(float& value) { mbOk = mbOk && mStream.GetFloat32(value); }
    void operator()(bool& value)
    {
        // The operator reports no result of its own here, so the stream's error state is asked
        // afterwards.
        if (mbOk)
            mStream >> value;
        mbOk = mbOk && !mStream.GetError();
    }
    void operator()(std::vector<sVF_V3F_C4UB_T2F>& list)
    {
        mbOk = mbOk && VQMVertexListStream::Read(mStream, list);
    }
    // The occupant saved there, or none, with a reference.
    cJXAutoRefCount<cIVQMOccupant> Reference()
    {
        cJXAutoRefCount<cIVQMOccupant> occupant;
        if (mbOk)
            VQMReadHBSerializable(mStream, cIVQMOccupant::kIID, occupant.AsPPVoidParam());
        // An empty reference is not a failure; only a stream error is, so a piece without a
        // building still loads.
        mbOk = mbOk && !mStream.GetError();
        return occupant;
    }
    bool IsOk() const { return mbOk && !mStream.GetError(); }

private:
    cIHBIStream& mStream;
    bool mbOk = true;
};
} // namespace

// The order of these calls is the file format. Adding, dropping or moving one changes the layout
// for writing and reading alike and needs a new kRecordVersion, since Read refuses any version but
// the current one.
template <class tTransfer, class tSelf>
void cVQMUndergroundConnectionOccupant::TransferGeometryFields(tTransfer& transfer, tSelf& self)
{
    transfer(self.mWallCount);
    // Every wall list is transferred, whatever mWallCount says, so the record has the same number
    // of lists with one wall as with four.
    for (auto& wall : self.mWalls)
        transfer(wall);
    transfer(self.mTrench);
    transfer(self.mHighlightList);
    transfer(self.mPiece);
    transfer(self.mCellX);
    transfer(self.mCellZ);
    for (auto& height : self.mTerrainHeights)
        transfer(height);
    transfer(self.mTopHeight);
    transfer(self.mShadeIndex);
    transfer(self.mbRebuildPending);
}

template <class tTransfer, class tSelf>
void cVQMUndergroundConnectionOccupant::TransferClosingFields(tTransfer& transfer, tSelf& self)
{
    transfer(self.mClassId);
    for (auto& coordinate : self.mPosition)
        transfer(coordinate);
}

bool cVQMUndergroundConnectionOccupant::Write(cIHBOStream& stream) const
{
    return WriteFamilyRecord(stream, kRecordVersion,
                             [&]
                             {
                                 cConnectionRecordWriter writer(stream);
                                 TransferGeometryFields(writer, *this);
                                 // A missing piece is still written, as a null reference, so that
                                 // the building's reference keeps its place.
                                 writer.Reference(mpPiece ? mpPiece->AsOccupant() : nullptr);
                                 writer.Reference(mpBuilding);
                                 TransferClosingFields(writer, *this);
                             });
}

// A false return can come after some fields have been replaced, so the piece must not be used as
// if it still had its former state.
bool cVQMUndergroundConnectionOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion || !cVQMOccupant::Read(stream))
        return false;
    cConnectionRecordReader reader(stream);
    TransferGeometryFields(reader, *this);
    // The walls drawn are the first count lists; there are four.
    if (mWallCount > kConnectionMostWalls)
        return false;
    // Held locally until the whole record has been read; only then is it asked whether it really
    // is an underground piece.
    const cJXAutoRefCount<cIVQMOccupant> piece = reader.Reference();
    mpBuilding = reader.Reference();
    TransferClosingFields(reader, *this);
    if (!reader.IsOk())
        return false;
    // The old piece is dropped first, so a saved occupant that does not answer the query leaves
    // the connection without a piece, and the load still succeeds.
    mpPiece = nullptr;
    void* found = nullptr;
    if (piece && piece->QueryInterface(VQMUnderground::kIIDUndergroundPiece, &found))
    {
        mpPiece = cVQMUndergroundOccupant::FromQueried(found);
        // Gives back the reference the query added; mpPiece keeps its own.
        mpPiece->Release();
    }
    // The shade table has two entries.
    if (mShadeIndex != 0 && mShadeIndex != 1)
        mShadeIndex = 1;
    // Replaces the flag just read, so a loaded piece is always marked for a rebuild, even if it
    // was saved with none pending.
    mbRebuildPending = true;
    mbLoaded = true;
    return true;
}
