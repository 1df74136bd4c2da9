/*
 * Turns the bytes of a saved record back into values through one overloaded call operator, so the
 * fields that cVQMAutomatonFieldWriter wrote can be run through it in the same order. A failure
 * does not throw or return from most calls. It either clears the reader's own flag or shows as the
 * stream's error, so a caller reads a run of fields and then asks IsSound before using them.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMHeldReference.h"

#include <vector>

// Reads the fields of automaton and state records. A count the record
// cannot hold or a reference that does not read spoils the record: what
// follows would be read misaligned.
class cVQMAutomatonFieldReader
{
public:
    // The smallest saved object reference.
    static constexpr uint64 kSmallestReference = 4;
    static constexpr uint64 kKeyBytes = 12;

    explicit cVQMAutomatonFieldReader(cIHBIStream& stream) : mStream(stream) {}

    void operator()(uint32& value) { mStream.GetUint32(value); }
    void operator()(int32& value) { mStream.GetSint32(value); }
    void operator()(int16& value) { mStream.GetSint16(value); }
    void operator()(uint8& value) { mStream.GetUint8(value); }
    void operator()(bool& value) { mStream >> value; }
    void operator()(float& value) { mStream.GetFloat32(value); }
    void operator()(cQ3DVector3& value) { mStream >> value; }
    void operator()(cHBPersistResourceKey& value) { mStream >> value; }
    void operator()(tSavedAsUint16<uint32> field)
    {
        // Read into a 16-bit local first, so that a failed read leaves the wider field as it was.
        uint16 value = 0;
        if (mStream.GetUint16(value))
            field.value = value;
    }
    void operator()(cVQMAutomaton::TweenStruct& tween)
    {
        // Same order as the writer's tween overload; change both together.
        for (float* value : {&tween.start, &tween.target, &tween.duration, &tween.elapsed})
            (*this)(*value);
    }
    template <class T> void operator()(cJXAutoRefCount<T>& held)
    {
        if (!VQMReadHeldReference(mStream, held))
            mbSound = false;
    }
    void operator()(std::vector<cHBPersistResourceKey>& keys)
    {
        keys.clear();
        uint32 count = 0;
        if (!ReadCount(kKeyBytes, count))
            return;
        // Sized only after ReadCount has accepted the count: 5 keys need at least 60 bytes left in
        // the stream.
        keys.resize(count);
        for (cHBPersistResourceKey& key : keys)
            (*this)(key);
    }
    void operator()(std::vector<cJXAutoRefCount<cIHBMessageTarget2>>& targets)
    {
        targets.clear();
        uint32 count = 0;
        if (!ReadCount(kSmallestReference, count))
            return;
        // Stops at the first reference that does not read. Empty references are dropped, so the
        // list may end up shorter than count.
        for (uint32 index = 0; index < count && IsSound(); ++index)
        {
            cJXAutoRefCount<cIHBMessageTarget2> target;
            (*this)(target);
            if (target)
                targets.push_back(target);
        }
    }

    // A count of entries of at least bytesEach bytes; false, spoiling the
    // record, when the bytes left cannot hold them.
    bool ReadCount(uint64 bytesEach, uint32& count)
    {
        if (VQMReadBoundedCount(mStream, count, kVQMMaxStreamedVectorSize, bytesEach))
            return true;
        mbSound = false;
        return false;
    }
    void Spoil() { mbSound = false; }
    // Joins both kinds of failure: refused counts and references, and errors of the stream itself.
    bool IsSound() const { return mbSound && !mStream.GetError(); }

private:
    cIHBIStream& mStream;
    bool mbSound = true;
};
