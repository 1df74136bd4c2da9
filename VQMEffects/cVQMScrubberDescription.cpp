#include "VQMEffects/cVQMScrubberDescription.h"

#include "VQMEffects/VQMEffectRecordForms.h"
#include "VQMEffects/cVQMScrubberEffect.h"

#include <utility>

cIVQMComponentEffect* cVQMScrubberDescription::Instantiate()
{
    cVQMScrubberEffect* effect = new cVQMScrubberEffect(this);
    effect->AddRef();
    return effect;
}

bool cVQMScrubberDescription::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMScrubberDescription::Write(cIHBOStream& stream)
{
    return std::as_const(*this).Write(stream);
}

bool cVQMScrubberDescription::Write(cIHBOStream& stream) const
{
    return nVQMEffectRecordForms::Write(stream, *this);
}
