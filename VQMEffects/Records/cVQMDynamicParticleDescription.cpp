/*
 * Turns a particle's mass into its inverse and stores the description through one field list for
 * both directions.
 */
#include "VQMEffects/Records/cVQMDynamicParticleDescription.h"

#include "VQMEffects/Records/VQMEffectRecordForms.h"

// The test comes before the division, so a mass of 0 never divides; a mass of 4 gives 0.25.
float cVQMDynamicParticleDescription::InverseMass() const
{
    return mMass > 0.0f ? 1.0f / mMass : kWeightlessInverseMass;
}

bool cVQMDynamicParticleDescription::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::ReadRecord(
        stream, *this, [](auto& reader, cVQMDynamicParticleDescription& read) { Fields(reader, read); });
}

bool cVQMDynamicParticleDescription::Write(cIHBOStream& stream) const
{
    return nVQMEffectRecordForms::WriteRecord(stream, *this,
                                              [](auto& writer, const cVQMDynamicParticleDescription& written)
                                              { Fields(writer, written); });
}
