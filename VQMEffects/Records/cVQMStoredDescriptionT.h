#pragma once
#include "VQMEffects/Records/VQMEffectRecordForms.h"
#include "VQMEffects/Records/cVQMComponentDescriptionT.h"

#include <utility>

// A component description whose stored form is the one list of fields of
// the deriving record, tSelf::Fields.
template <class tSelf, tVQMComponentEffectType tKind>
class cVQMStoredDescriptionT : public cVQMComponentDescriptionT<tKind>
{
public:
    bool Read(cIHBIStream& stream) override
    {
        return nVQMEffectRecordForms::Read(stream, static_cast<tSelf&>(*this));
    }
    bool Write(cIHBOStream& stream) override { return std::as_const(*this).Write(stream); }
    bool Write(cIHBOStream& stream) const
    {
        return nVQMEffectRecordForms::Write(stream, static_cast<const tSelf&>(*this));
    }
};
