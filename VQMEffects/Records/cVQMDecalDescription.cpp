/*
 * Reads and writes a decal through its single field list; a failed read changes nothing.
 */
#include "VQMEffects/Records/cVQMDecalDescription.h"

#include "VQMEffects/Records/VQMEffectRecordForms.h"

bool cVQMDecalDescription::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMDecalDescription::Write(cIHBOStream& stream) const
{
    return nVQMEffectRecordForms::Write(stream, *this);
}
