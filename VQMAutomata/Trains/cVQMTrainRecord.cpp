/*
 * Saves and restores a train as a version word, the inherited car's record, a counted list of car
 * references and a fixed tail of fields. One field list serves both directions, because Write
 * hands it a field writer and Read a field reader, so the two orders cannot drift apart. Read
 * gathers the cars and the tail into locals and assigns the train's own members only once the
 * reader is still sound at the end.
 */
#include "VQMAutomata/Trains/cVQMTrain.h"

#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

namespace
{
// What follows the cars in an engine record.
struct tTrainSavedTail
{
    uint32 desiredCars = 0;
    cQ3DVector3 spawnPoint{-1.0f, -1.0f, -1.0f};
    cJXAutoRefCount<cIVQMNetworkOccupant> spawnPiece;
    uint32 spawnPathKey = 0;

    // The order of these calls is the order of the saved tail. Changing it changes the record, so
    // kTrainRecordVersion has to change with it; Read accepts that one version only.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.desiredCars);
        field(self.spawnPoint);
        field(self.spawnPiece);
        field(self.spawnPathKey);
    }
};
} // namespace

bool cVQMTrain::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kTrainRecordVersion);
    if (!cVQMTrainCar::Write(stream))
        return false;
    cVQMAutomatonFieldWriter writer(stream);
    writer(uint32(mCars.size()));
    for (const cJXAutoRefCount<cVQMTrainCar>& car : mCars)
        VQMWriteHBSerializable(stream, static_cast<cIVQMAutomaton*>(car.operator->()));
    tTrainSavedTail tail;
    tail.desiredCars = mDesiredCars;
    tail.spawnPoint = mSpawnPoint;
    tail.spawnPiece = mpSpawnPiece;
    tail.spawnPathKey = mSpawnPathKey;
    tTrainSavedTail::ForEachField(tail, writer);
    return !stream.GetError();
}

bool cVQMTrain::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kTrainRecordVersion || !cVQMTrainCar::Read(stream))
        return false;
    cVQMAutomatonFieldReader reader(stream);
    uint32 count = 0;
    // The count is held to the bytes left before any car is looked up.
    if (!reader.ReadCount(cVQMAutomatonFieldReader::kSmallestReference, count))
        return false;
    CarList cars;
    for (uint32 index = 0; index < count && reader.IsSound(); ++index)
    {
        cJXAutoRefCount<cVQMTrainCar> car;
        // A reference that fails to read spoils the reader, which ends the loop and has the whole
        // record refused. One that reads as null is merely dropped, so the list can end up shorter
        // than count.
        if (!VQMReadHeldReference(stream, car, cVQMTrainCar::kIID))
            reader.Spoil();
        else if (car)
            cars.push_back(car);
    }
    tTrainSavedTail tail;
    tTrainSavedTail::ForEachField(tail, reader);
    if (!reader.IsSound())
        return false;
    mCars = std::move(cars);
    mDesiredCars = tail.desiredCars;
    mSpawnPoint = tail.spawnPoint;
    mpSpawnPiece = tail.spawnPiece;
    mSpawnPathKey = tail.spawnPathKey;
    return true;
}
