/*
 * Saves a controller to a stream and restores it. Write and Read must handle the same items in the
 * same order: version, occupant, template name, plain fields, then the count and the controlled
 * automata. Read gathers everything in a separate record and copies it to the controller only once
 * the reader is still sound at the end.
 */
#include "VQMAutomata/Controllers/cVQMAutomataController.h"

#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"

#include <tuple>

namespace
{
// What a record holds, read apart from the controller so that a refused
// record changes nothing.
struct tControllerSavedRecord
{
    cJXAutoRefCount<cIVQMOccupant> mpOccupant;
    cJXString mTemplateName;
    cQ3DVector3 mPosition;
    float mElapsedLifetime = 0.0f;
    float mLifetime = 0.0f;
    uint32 mCurrentSoundID = 0;
    uint32 mFlags = 0;
    std::vector<cJXAutoRefCount<cIVQMAutomaton>> mAutomata;
};

template <class tTuple, class tField> void ForEachControllerField(tTuple&& fields, tField& field)
{
    // The comma fold visits the fields from left to right, so saving and loading share one order.
    std::apply([&field](auto&... each) { (field(each), ...); }, fields);
}
} // namespace

// Works on both the controller and the saved record because their members share names. A field
// added here must exist in both, and it changes the record's layout.
template <class tSelf> auto cVQMAutomataController::SavedFields(tSelf& self)
{
    return std::tie(self.mPosition, self.mElapsedLifetime, self.mLifetime, self.mCurrentSoundID, self.mFlags);
}

bool cVQMAutomataController::Write(cIHBOStream& stream) const
{
    // The generator writes its own version before this record and its fields after it, so Read
    // must consume exactly what is written here.
    stream.SetUint16(kRecordVersion);
    cVQMAutomatonFieldWriter writer(stream);
    writer(mpOccupant);
    stream.SetHBStr(mpTemplate ? mpTemplate->name : cJXString());
    ForEachControllerField(SavedFields(*this), writer);
    writer(uint32(mControlledAutomata.size()));
    for (const auto& automaton : mControlledAutomata)
        writer(automaton);
    return !stream.GetError();
}

bool cVQMAutomataController::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    tControllerSavedRecord record;
    cVQMAutomatonFieldReader reader(stream);
    reader(record.mpOccupant);
    // The string is read past the reader, so a failure has to be passed on to it by hand.
    if (reader.IsSound() && !stream.GetHBStr(record.mTemplateName))
        reader.Spoil();
    ForEachControllerField(SavedFields(record), reader);
    uint32 count = 0;
    reader.ReadCount(cVQMAutomatonFieldReader::kSmallestReference, count);
    // Stops at the first failed read, whatever count the record gave.
    for (uint32 index = 0; index < count && reader.IsSound(); ++index)
    {
        cJXAutoRefCount<cIVQMAutomaton> automaton;
        reader(automaton);
        if (automaton)
            record.mAutomata.push_back(automaton);
    }
    if (!reader.IsSound())
        return false;

    mpOccupant = record.mpOccupant;
    // Only the name is restored; mpTemplate is not set here.
    mTemplateName = record.mTemplateName;
    // Both sides are tuples of references, so this copies the fields themselves.
    SavedFields(*this) = SavedFields(record);
    for (const auto& automaton : record.mAutomata)
        AddControlled(automaton);
    return true;
}
