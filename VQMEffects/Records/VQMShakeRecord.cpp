/*
 * Stores and restores shake descriptions through the one field list, which keeps both directions
 * in the same order. A failed read leaves the caller's shake as it was.
 */
#include "VQMEffects/Records/VQMShakeRecord.h"

#include "VQMEffects/Records/VQMEffectRecordForms.h"

namespace nVQMShakeRecord
{
bool Read(cIHBIStream& stream, cVQMShakeDescription& shake)
{
    return nVQMEffectRecordForms::ReadRecord(
        stream, shake, [](auto& reader, cVQMShakeDescription& read) { Fields(reader, read); });
}

bool Write(cIHBOStream& stream, const cVQMShakeDescription& shake)
{
    return nVQMEffectRecordForms::WriteRecord(
        stream, shake, [](auto& writer, const cVQMShakeDescription& written) { Fields(writer, written); });
}
} // namespace nVQMShakeRecord
