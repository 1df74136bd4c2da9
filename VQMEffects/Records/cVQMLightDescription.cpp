/*
 * Stores a light on its own through nVQMEffectRecordForms; the stream operators drop the result,
 * so a caller that must know of a failure uses Read or Write.
 */
#include "VQMEffects/Records/cVQMLightDescription.h"

#include "VQMEffects/Records/VQMEffectRecordForms.h"

bool cVQMLightDescription::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMLightDescription::Write(cIHBOStream& stream) const
{
    return nVQMEffectRecordForms::Write(stream, *this);
}

cIHBIStream& operator>>(cIHBIStream& stream, cVQMLightDescription& light)
{
    light.Read(stream);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const cVQMLightDescription& light)
{
    light.Write(stream);
    return stream;
}
