/*
 * Passes reading and writing to the shared record forms, which hold the decal's stream layout.
 */
#include "VQMEffects/cVQMDecalDescription.h"

#include "VQMEffects/VQMEffectRecordForms.h"

bool cVQMDecalDescription::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMDecalDescription::Write(cIHBOStream& stream) const
{
    return nVQMEffectRecordForms::Write(stream, *this);
}
