/*
 * Saves and restores a rig: a version number, the vehicle's own record, then the trailers, the
 * trailer groups and the spawn data. Write and Read must keep the same order, as the stream
 * carries no field names. Read gathers the rig's part in a tSavedRig and hands it over only when
 * the whole of it was sound.
 */
#include "VQMAutomata/Vehicles/cVQMTrailerVehicle.h"

#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Utility/VQMHeldReference.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

namespace
{
constexpr uint64 kSavedTrailerGroupBytes = 4;

// What a rig's record holds beyond the vehicle's, read whole before the rig
// takes it.
struct tSavedRig
{
    // Counted references, so what was gathered before a failed read is released with the struct.
    std::vector<cJXAutoRefCount<cVQMVehicle>> trailers;
    std::vector<uint32> trailerGroups;
    cQ3DVector3 spawnPoint;
    cJXAutoRefCount<cIVQMNetworkOccupant> spawnPiece;
    uint32 spawnPathKey = 0;
};

// Trailers that no longer resolve to a vehicle are left out.
void ReadSavedTrailers(cIHBIStream& stream, cVQMAutomatonFieldReader& reader, tSavedRig& rig)
{
    uint32 count = 0;
    if (!reader.ReadCount(cVQMAutomatonFieldReader::kSmallestReference, count))
        return;
    // Checking the reader on each pass ends the loop at the first failure instead of running
    // through the rest of the count.
    for (uint32 index = 0; index < count && reader.IsSound(); ++index)
    {
        cJXAutoRefCount<cVQMVehicle> trailer;
        // A failed read spoils the record, while a good read that yields no vehicle is only
        // skipped, so the rig may come back with fewer trailers than were saved.
        if (!VQMReadHeldReference(stream, trailer, cVQMVehicle::kCLSID))
            reader.Spoil();
        else if (trailer)
            rig.trailers.push_back(trailer);
    }
}

// Group 0 names no group and is dropped.
void ReadSavedTrailerGroups(cVQMAutomatonFieldReader& reader, tSavedRig& rig)
{
    uint32 count = 0;
    if (!reader.ReadCount(kSavedTrailerGroupBytes, count))
        return;
    for (uint32 index = 0; index < count && reader.IsSound(); ++index)
    {
        uint32 group = 0;
        reader(group);
        if (group != 0)
            rig.trailerGroups.push_back(group);
    }
}
} // namespace

bool cVQMTrailerVehicle::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    if (!cVQMVehicle::Write(stream))
        return false;
    cVQMAutomatonFieldWriter writer(stream);
    writer(uint32(mTrailers.size()));
    for (const cJXAutoRefCount<cVQMVehicle>& trailer : mTrailers)
        VQMWriteHBSerializable(stream, static_cast<const cIVQMAutomaton*>(trailer.operator->()));
    writer(uint32(mTrailerGroups.size()));
    for (uint32 group : mTrailerGroups)
        writer(group);
    writer(mSpawnPoint);
    writer(mpSpawnPiece);
    writer(mSpawnPathKey);
    return !stream.GetError();
}

bool cVQMTrailerVehicle::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // The checks run in order, so a record of another version is refused before the vehicle reads
    // anything.
    if (!stream.GetUint16(version) || version != kRecordVersion || !cVQMVehicle::Read(stream))
        return false;
    cVQMAutomatonFieldReader reader(stream);
    tSavedRig rig;
    ReadSavedTrailers(stream, reader, rig);
    ReadSavedTrailerGroups(reader, rig);
    reader(rig.spawnPoint);
    reader(rig.spawnPiece);
    reader(rig.spawnPathKey);
    // Up to here the rig's own fields are unchanged, though the base vehicle has already taken its
    // part.
    if (!reader.IsSound())
        return false;
    mTrailers = std::move(rig.trailers);
    mTrailerGroups = std::move(rig.trailerGroups);
    mSpawnPoint = rig.spawnPoint;
    mpSpawnPiece = rig.spawnPiece;
    mSpawnPathKey = rig.spawnPathKey;
    return true;
}
