#include "VQMEffects/cVQMSequenceDescription.h"

#include "VQMEffects/VQMEffectRecordForms.h"
#include "VQMEffects/cVQMSequenceEffect.h"

cIVQMComponentEffect* cVQMSequenceDescription::Instantiate()
{
    cIVQMComponentEffect* made = new cVQMSequenceEffect(*this);
    made->AddRef();
    return made;
}

bool cVQMSequenceDescription::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMSequenceDescription::Write(cIHBOStream& stream)
{
    return nVQMEffectRecordForms::Write(stream, *this);
}
