#include "VQMEffects/cVQMSoundDescription.h"

#include "VQMEffects/VQMEffectRecordForms.h"
#include "VQMEffects/cVQMSoundEffect.h"

cIVQMComponentEffect* cVQMSoundDescription::Instantiate()
{
    cVQMSoundEffect* effect = new cVQMSoundEffect(this);
    effect->AddRef();
    return effect;
}

bool cVQMSoundDescription::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMSoundDescription::Write(cIHBOStream& stream) const
{
    return nVQMEffectRecordForms::Write(stream, *this);
}
