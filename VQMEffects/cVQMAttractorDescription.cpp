#include "VQMEffects/cVQMAttractorDescription.h"

#include "VQMEffects/VQMEffectRecordForms.h"
#include "VQMEffects/cVQMAttractorEffect.h"

cIVQMComponentEffect* cVQMAttractorDescription::Instantiate()
{
    cIVQMComponentEffect* made = new cVQMAttractorEffect(*this);
    made->AddRef();
    return made;
}

bool cVQMAttractorDescription::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMAttractorDescription::Write(cIHBOStream& stream)
{
    return nVQMEffectRecordForms::Write(stream, *this);
}
