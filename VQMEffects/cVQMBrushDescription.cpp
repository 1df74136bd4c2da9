#include "VQMEffects/cVQMBrushDescription.h"

#include "VQMEffects/VQMEffectRecordForms.h"
#include "VQMEffects/cVQMBrushEffect.h"

cIVQMComponentEffect* cVQMBrushDescription::Instantiate()
{
    cVQMBrushEffect* made = new cVQMBrushEffect;
    made->SetDescription(*this);
    made->AddRef();
    return made;
}

bool cVQMBrushDescription::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMBrushDescription::Write(cIHBOStream& stream)
{
    return nVQMEffectRecordForms::Write(stream, *this);
}
