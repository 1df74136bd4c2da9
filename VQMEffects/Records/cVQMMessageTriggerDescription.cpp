/*
 * Stores a message trigger on its own through nVQMEffectRecordForms; Read and Write report
 * failure, whereas the operators return only the stream, so a failure does not show in their
 * result.
 */
#include "VQMEffects/Records/cVQMMessageTriggerDescription.h"

#include "VQMEffects/Records/VQMEffectRecordForms.h"

bool cVQMMessageTriggerDescription::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMMessageTriggerDescription::Write(cIHBOStream& stream) const
{
    return nVQMEffectRecordForms::Write(stream, *this);
}

cIHBIStream& operator>>(cIHBIStream& stream, cVQMMessageTriggerDescription& trigger)
{
    trigger.Read(stream);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const cVQMMessageTriggerDescription& trigger)
{
    trigger.Write(stream);
    return stream;
}
