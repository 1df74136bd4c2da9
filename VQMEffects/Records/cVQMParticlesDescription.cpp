/*
 * Reads particle descriptions in either stored form and writes the current one. Both readers go
 * through ReadForm and differ only in the flag that Fields receives; the caller must know the
 * form, as the record does not tell.
 */
#include "VQMEffects/Records/cVQMParticlesDescription.h"

#include "VQMEffects/Records/VQMEffectRecordForms.h"

namespace
{
// Takes the base, so the generic reader deals with the stored fields and not with the reference
// count.
bool ReadForm(cIHBIStream& stream, cVQMParticlesDescriptionBase& description, bool firstForm)
{
    return nVQMEffectRecordForms::ReadRecord(
        stream, description,
        [firstForm](auto& reader, auto& read)
        { cVQMParticlesDescriptionBase::Fields(reader, read, firstForm); });
}
} // namespace

bool cVQMParticlesDescription::Read(cIHBIStream& stream)
{
    return ReadForm(stream, *this, false);
}

bool cVQMParticlesDescription::ReadVersion1(cIHBIStream& stream)
{
    return ReadForm(stream, *this, true);
}

bool cVQMParticlesDescription::Write(cIHBOStream& stream) const
{
    // The cast leaves out the reference count in the same way.
    return nVQMEffectRecordForms::WriteRecord(
        stream, static_cast<const cVQMParticlesDescriptionBase&>(*this),
        [](auto& writer, const auto& written)
        { cVQMParticlesDescriptionBase::Fields(writer, written, false); });
}

cIHBIStream& operator>>(cIHBIStream& stream, cVQMParticlesDescription& description)
{
    description.Read(stream);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const cVQMParticlesDescription& description)
{
    description.Write(stream);
    return stream;
}
