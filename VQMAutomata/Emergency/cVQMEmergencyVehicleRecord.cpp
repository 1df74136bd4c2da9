/*
 * Saves and loads the emergency vehicle: a version number, the vehicle's record, then the fields
 * of this class. One field list serves both directions, so writing and reading share the same
 * order. Loading goes through a local copy that reaches the members only once the reader reports
 * it sound.
 */
#include "VQMAutomata/Emergency/cVQMEmergencyVehicle.h"

#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"

#include <type_traits>
#include <utility>

namespace
{
// The emergency fields after the vehicle's record.
struct tEmergencySavedFields
{
    cQ3DVector3 destination;
    cJXAutoRefCount<cIVQMOccupant> source;
    uint8 repathAttempts = 0;
    uint32 callNumber = 0;
    uint32 dispatchState = 0;

    // The fields are visited in saved order; moving, adding or removing one changes the record's
    // layout and calls for a new version number.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.destination);
        field(self.source);
        field(self.repathAttempts);
        // The double parentheses make decltype carry the constness of self, so the wrapper takes a
        // const field when writing and a writable one when reading.
        field(tSavedAsUint16<std::remove_reference_t<decltype((self.callNumber))>>{self.callNumber});
        field(self.dispatchState);
    }
};
} // namespace

bool cVQMEmergencyVehicle::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kEmergencyRecordVersion);
    if (!cVQMVehicle::Write(stream))
        return false;
    tEmergencySavedFields fields;
    fields.destination = mDispatchDestination;
    fields.source = mpSourceOccupant;
    fields.repathAttempts = mRepathAttempts;
    fields.callNumber = mCallNumber;
    fields.dispatchState = uint32(mDispatchState);
    cVQMAutomatonFieldWriter writer(stream);
    tEmergencySavedFields::ForEachField(std::as_const(fields), writer);
    return !stream.GetError();
}

bool cVQMEmergencyVehicle::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // The checks run in stream order, so a wrong version stops before any of the vehicle's record
    // is read.
    if (!stream.GetUint16(version) || version != kEmergencyRecordVersion || !cVQMVehicle::Read(stream))
        return false;
    tEmergencySavedFields fields;
    cVQMAutomatonFieldReader reader(stream);
    tEmergencySavedFields::ForEachField(fields, reader);
    if (!reader.IsSound())
        return false;
    mDispatchDestination = fields.destination;
    mpSourceOccupant = fields.source;
    mRepathAttempts = fields.repathAttempts;
    mCallNumber = uint16(fields.callNumber);
    mDispatchState = cIVQMDispatchManager::tDispatchState(fields.dispatchState);
    return true;
}
