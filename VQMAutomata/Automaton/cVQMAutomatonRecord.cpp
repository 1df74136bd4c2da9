/*
 * Saves an automaton to a stream and restores it. The Saved...Fields functions list the members in
 * record order, and the same lists serve Write, Read and the final copy into the automaton. Read
 * fills a separate record first, checks it as a whole and only then replaces the members, while
 * the occupant base is read directly into the object.
 */
#include "VQMAutomata/Automaton/cVQMAutomaton.h"

#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"
#include "VQMAutomata/States/tAutomataState.h"

#include <memory>
#include <tuple>

namespace
{
constexpr uint16 kFirstAutomatonVersionWithGroup = 8;
// A state's type, version, reference, index, timeout, final, sound and
// animation.
constexpr uint64 kSmallestSavedState = 4 + 2 + 4 + 4 + 4 + 1 + 4 + 4;

// What a record holds besides the occupant, read apart from the automaton
// so that a refused record changes nothing.
struct tAutomatonSavedRecord
{
    // The members bear the names they have in cVQMAutomaton, because the templates below pick them
    // by name from either type.
    cQ3DVector3 mPosition;
    cQ3DVector3 mDestination;
    cQ3DVector3 mOrientation;
    float mfRadius = 0.0f;
    float mfDefaultSpeed = 0.0f;
    uint32 mAutomataFlags = 0;
    uint32 mDispatchInfoID = 0;
    cJXAutoRefCount<cIVQMAutomataController> mpAttractionController;
    float mfAttractionDistance = 0.0f;
    float mfAttractionStrength = 0.0f;
    cQ3DVector3 mAttractionVector;
    cJXAutoRefCount<cIVQMAutomaton> mpLeader;
    std::vector<std::unique_ptr<tAutomataState>> mStateStack;
    std::vector<cHBPersistResourceKey> mModelKeys;
    cHBPersistResourceKey mPrimaryModelKey;
    uint32 mCurrentModelInstance = 0;
    std::vector<cJXAutoRefCount<cIHBMessageTarget2>> mCallbacks;
    cVQMAutomaton::TweenStruct mSpeedTween;
    cVQMAutomaton::TweenStruct mOpacityTween;
    uint8 mPriority = 0;
    uint32 mAutomataGroup = 0;
};

template <class tTuple, class tField> void ForEachInTuple(tTuple&& fields, tField& field)
{
    // The comma fold runs from left to right, so fields go to the stream in the order they are
    // listed.
    std::apply([&field](auto&... each) { (field(each), ...); }, fields);
}
} // namespace

template <class tSelf> auto cVQMAutomaton::SavedMotionFields(tSelf& self)
{
    // The order here is the order in the record. The tuple holds references, so it can be written
    // from, read into or assigned through.
    return std::tie(self.mPosition, self.mDestination, self.mOrientation, self.mfRadius, self.mfDefaultSpeed,
                    self.mAutomataFlags, self.mDispatchInfoID, self.mpAttractionController,
                    self.mfAttractionDistance, self.mfAttractionStrength, self.mAttractionVector,
                    self.mpLeader);
}

template <class tSelf> auto cVQMAutomaton::SavedModelFields(tSelf& self)
{
    return std::tie(self.mModelKeys, self.mPrimaryModelKey, self.mCurrentModelInstance);
}

template <class tSelf> auto cVQMAutomaton::SavedTailFields(tSelf& self)
{
    return std::tie(self.mSpeedTween, self.mOpacityTween, self.mPriority);
}

bool cVQMAutomaton::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    if (!cVQMOccupant::Write(stream))
        return false;
    cVQMAutomatonFieldWriter writer(stream);
    ForEachInTuple(SavedMotionFields(*this), writer);
    writer(uint32(mStateStack.size()));
    for (const tAutomataState* state : mStateStack)
    {
        // The type goes ahead of the state, as Read needs it to create the right object.
        writer(state->type);
        if (!state->Write(stream))
            return false;
    }
    ForEachInTuple(SavedModelFields(*this), writer);
    writer(mCallbacks);
    ForEachInTuple(SavedTailFields(*this), writer);
    writer(mAutomataGroup);
    return !stream.GetError();
}

bool cVQMAutomaton::Read(cIHBIStream& stream)
{
    mbLoadedFromSave = true;
    uint16 version = 0;
    // Records newer than this code are refused; older ones are accepted.
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    if (!cVQMOccupant::Read(stream))
        return false;
    tAutomatonSavedRecord record;
    cVQMAutomatonFieldReader reader(stream);
    ForEachInTuple(SavedMotionFields(record), reader);
    uint32 stateCount = 0;
    // The result can be ignored: a refused count spoils the reader, and the loop then does not
    // run. A count of 10 states needs at least 270 bytes left.
    reader.ReadCount(kSmallestSavedState, stateCount);
    for (uint32 index = 0; index < stateCount && reader.IsSound(); ++index)
    {
        uint32 type = 0;
        reader(type);
        // Held by a unique pointer, so an early return frees the states read so far.
        std::unique_ptr<tAutomataState> state(CreateAutomataState(type));
        if (!state || !state->Read(stream))
            return false;
        state->type = type;
        record.mStateStack.push_back(std::move(state));
    }
    ForEachInTuple(SavedModelFields(record), reader);
    reader(record.mCallbacks);
    ForEachInTuple(SavedTailFields(record), reader);
    // An older record has no group, and the automaton then gets 0.
    if (version >= kFirstAutomatonVersionWithGroup)
        reader(record.mAutomataGroup);
    if (!reader.IsSound())
        return false;

    // Assigning one tuple of references to another copies the values behind them. The record is
    // known to be sound by now, and no step below returns early.
    SavedMotionFields(*this) = SavedMotionFields(record);
    ClearStateStack();
    // Ownership passes to the raw pointers of mStateStack, in the order the states were saved.
    for (auto& state : record.mStateStack)
        mStateStack.push_back(state.release());
    SavedModelFields(*this) = SavedModelFields(record);
    mCallbacks = std::move(record.mCallbacks);
    SavedTailFields(*this) = SavedTailFields(record);
    mAutomataGroup = record.mAutomataGroup;
    return true;
}
