/*
 * Writes each kind of field through one overloaded call operator, the counterpart of
 * cVQMAutomatonFieldReader. The overload chosen by a field's type decides its saved form, so
 * changing the type of a field can change the record. Nothing is reported from here; the caller
 * checks the stream for errors once it has written its fields.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Automaton/tSavedAsUint16.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

#include <vector>

// Writes the fields of automaton and state records in their wire forms.
class cVQMAutomatonFieldWriter
{
public:
    explicit cVQMAutomatonFieldWriter(cIHBOStream& stream) : mStream(stream) {}

    void operator()(uint32 value) { mStream.SetUint32(value); }
    void operator()(int32 value) { mStream.SetSint32(value); }
    void operator()(int16 value) { mStream.SetSint16(value); }
    void operator()(uint8 value) { mStream.SetUint8(value); }
    void operator()(bool value) { mStream << value; }
    void operator()(float value) { mStream.SetFloat32(value); }
    void operator()(const cQ3DVector3& value) { mStream << value; }
    void operator()(const cHBPersistResourceKey& value) { mStream << value; }
    // Only the low 16 bits are kept, so a field saved this way has to stay at or below 65535.
    void operator()(tSavedAsUint16<const uint32> field) { mStream.SetUint16(uint16(field.value)); }
    void operator()(const cVQMAutomaton::TweenStruct& tween)
    {
        for (float value : {tween.start, tween.target, tween.duration, tween.elapsed})
            (*this)(value);
    }
    template <class T> void operator()(const cJXAutoRefCount<T>& held)
    {
        VQMWriteHBSerializable(mStream, held);
    }
    // A transient controller lives only as long as its occupant's visit, so
    // a reload must not find it.
    void operator()(const cJXAutoRefCount<cIVQMAutomataController>& controller)
    {
        // This overload wins over the template for controllers. A null reference is still written
        // for a transient one, which keeps the fields after it in place.
        const bool kept = controller && !controller->CheckFlag(cIVQMAutomataController::kControllerTransient);
        VQMWriteHBSerializable(mStream, kept ? controller.operator->() : nullptr);
    }
    void operator()(const std::vector<cHBPersistResourceKey>& keys)
    {
        mStream.SetUint32(uint32(keys.size()));
        for (const cHBPersistResourceKey& key : keys)
            (*this)(key);
    }
    // Only the targets that can be saved, counted first.
    void operator()(const std::vector<cJXAutoRefCount<cIHBMessageTarget2>>& targets)
    {
        // Has to equal the number of references written below, since the reader loops by it: 5
        // targets of which 2 cannot be saved give 3.
        uint32 count = 0;
        for (const auto& target : targets)
            count += VQMIsHBSerializable(target);
        mStream.SetUint32(count);
        for (const auto& target : targets)
            if (VQMIsHBSerializable(target))
                (*this)(target);
    }

private:
    cIHBOStream& mStream;
};
