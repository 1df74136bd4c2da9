#include "VQMEffects/cVQMCameraDescription.h"

#include "VQMEffects/VQMEffectRecordForms.h"
#include "VQMEffects/cVQMCameraEffect.h"

cIVQMComponentEffect* cVQMCameraDescription::Instantiate()
{
    cVQMCameraEffect* effect = new cVQMCameraEffect(this);
    effect->AddRef();
    return effect;
}

bool cVQMCameraDescription::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMCameraDescription::Write(cIHBOStream& stream) const
{
    return nVQMEffectRecordForms::Write(stream, *this);
}
