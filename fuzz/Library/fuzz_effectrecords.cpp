// Arbitrary bytes as a package record of one of the effect records (a
// component or an event of an effect, an effect description in either of its
// forms, the camera parameters, a light, a message trigger, a scrubber in
// either of its forms, a sequence, brush, attractor, sound or camera
// component description, a particles description in either of its forms),
// picked by the first byte. A record that reads writes bytes
// that read back, and from then on writes back exactly what it read (the
// first write may differ: the record's texts have several stored forms, all
// written narrow, the transforms keep a narrower change counter, and an old
// scrubber is written in the current form); no list holds more entries
// than the bytes could carry. A dynamic-particle description that reads then
// carries a particle of no size and one of a huge size for a second on flat
// ground: no body that broke down stays in the physics, and nothing hangs.
#include "VQMEffects/Particles/cVQMDynamicParticleSystem.h"
#include "VQMEffects/tests/DynamicParticleWorld.h"
#include "fuzz/FuzzEffectRecords.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace fuzz_effectrecords
{
namespace
{
using namespace nFuzzEffectRecords;
using tDescription = cVQMEffectDescription;

// Reads with read, then writes and reads again until the bytes settle,
// which they must by the second write.
template <class tRecord, class tRead, class tFits>
void Check(const std::string& bytes, tRead read, tFits fits)
{
    auto in = RecordOver(std::vector<uint8>(bytes.begin(), bytes.end()));
    tRecord record;
    if (!read(record, *in))
        return;
    FuzzRequire(fits(record, bytes.size()));
    const std::string first = Written(record);
    auto again = RecordOver(std::vector<uint8>(first.begin(), first.end()));
    tRecord reread;
    FuzzRequire(read(reread, *again) && again->GetPosition() == first.size());
    const std::string second = Written(reread);
    auto third = RecordOver(std::vector<uint8>(second.begin(), second.end()));
    tRecord settled;
    FuzzRequire(read(settled, *third) && Written(settled) == second);
}

template <class tRecord> bool ReadCurrent(tRecord& record, cMemoryRecord& in)
{
    return record.Read(in);
}

// Nothing is made for more entries than the bytes hold.
bool DescriptionFits(const tDescription& description, size_t size)
{
    return description.mComponents.size() * (tDescription::cDescriptionRec::kFixedBytes + 4) +
               description.mEvents.size() * (tDescription::cEventRec::kFixedBytes + 4) <=
           size;
}
// The first form reads as the current one without its start message, which
// a write adds.
void CheckVersion1(const std::string& bytes)
{
    auto in = RecordOver(std::vector<uint8>(bytes.begin(), bytes.end()));
    tDescription description;
    description.mStartMessage = {1, 2, 3};
    if (!description.ReadVersion1(*in))
        return;
    FuzzRequire(description.mStartMessage == (std::array<uint32, 3>{0, 2, 3}));
    FuzzRequire(DescriptionFits(description, bytes.size()));
    const std::string written = Written(description);
    auto current = RecordOver(std::vector<uint8>(written.begin(), written.end()));
    tDescription reread;
    FuzzRequire(reread.Read(*current) && reread.mComponents.size() == description.mComponents.size());
}

bool CameraFits(const cVQMCameraParams& params, size_t size)
{
    return params.mZoomValues.size() * 4 <= size;
}
bool LightFits(const cVQMLightDescription& light, size_t size)
{
    return light.mColorCurve.size() * 12 + light.mStrengthCurve.size() * 4 <= size;
}
bool SequenceFits(const cVQMSequenceDescription& sequence, size_t size)
{
    return sequence.mItems.size() * 9 <= size;
}
// Every list of a particles description at its least stored size.
bool ParticlesFit(const cVQMParticlesDescription& p, size_t size)
{
    const size_t floats = p.mRateCurve.size() + p.mAlphaCurve.size() + p.mSizeCurve.size() +
                          p.mAspectCurve.size() + p.mRotateCurve.size() + p.mAlphaWarpCurve.size() +
                          p.mAttractorStrengthCurve.size() + p.mExplosionCurve.size() + p.mModelIDList.size();
    return floats * 4 + p.mColorCurve.size() * 12 + p.mWiggles.size() * 28 + p.mTractorPoints.size() * 32 +
               p.mTimedEffects.size() * 8 <=
           size;
}
// The first form reads as the current one without its second flag word and
// its timed effects.
void CheckParticlesVersion1(const std::string& bytes)
{
    auto in = RecordOver(std::vector<uint8>(bytes.begin(), bytes.end()));
    cVQMParticlesDescription description;
    description.mFlags2 = 7;
    if (!description.ReadVersion1(*in))
        return;
    FuzzRequire(description.mFlags2 == 7 && description.mTimedEffects.empty());
    FuzzRequire(ParticlesFit(description, bytes.size()));
    const std::string written = Written(description);
    auto current = RecordOver(std::vector<uint8>(written.begin(), written.end()));
    cVQMParticlesDescription reread;
    FuzzRequire(reread.Read(*current) && Written(reread) == written);
}
template <class tRecord> bool AnyFits(const tRecord&, size_t)
{
    return true;
}
bool DynamicParticleFits(const cVQMDynamicParticleDescription& particle, size_t size)
{
    return particle.mModelIDList.size() * 4 <= size;
}

bool IsSound(const cVQMRigidBodySimulator2D::Object& body)
{
    return std::isfinite(body.mX) && std::isfinite(body.mZ) && std::isfinite(body.mY) &&
           std::isfinite(body.mVX) && std::isfinite(body.mVZ) && std::isfinite(body.mVY);
}

void Simulate(const cVQMDynamicParticleDescription& read)
{
    cDynamicParticleWorld world;
    cJXAutoRefCount<cVQMDynamicParticleDescription> description(new cVQMDynamicParticleDescription(read));
    cDebrisModel none{{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}};
    cDebrisModel huge{{{-1e30f, -1e30f, -1e30f}, {1e30f, 1e30f, 1e30f}}};
    cQ3DTransform place;
    place.translation = {512.0f, 0.0f, 512.0f};
    place.partMask = cQ3DTransform::kTranslation;
    std::vector<cJXAutoRefCount<cVQMDynamicParticleEffect>> effects;
    for (cDebrisModel* model : {&none, &huge})
    {
        cJXAutoRefCount<cVQMDynamicParticleEffect> effect(new cVQMDynamicParticleEffect());
        effect->SetDescription(description);
        effect->SetModel(model);
        effect->SetTransforms(place, cQ3DTransform());
        effect->Start(cIVQMVisualEffect::kTransitionSoft);
        effects.push_back(effect);
    }
    cVQMDynamicParticleSystem* system = cVQMDynamicParticleEffect::spDynamicSystem;
    FuzzRequire(system != nullptr);
    for (int tick = 0; tick < 10; ++tick)
    {
        system->DoAnimationTick(100000);
        for (const cVQMDynamicParticle& particle : system->Particles())
            FuzzRequire(!particle.mpBody || IsSound(*particle.mpBody));
    }
    for (cJXAutoRefCount<cVQMDynamicParticleEffect>& effect : effects)
        effect->Stop(cIVQMVisualEffect::kTransitionHard);
    FuzzRequire(cVQMDynamicParticleEffect::spDynamicSystem == nullptr);
}

void CheckDynamicParticle(const std::string& bytes)
{
    Check<cVQMDynamicParticleDescription>(bytes, ReadCurrent<cVQMDynamicParticleDescription>,
                                          DynamicParticleFits);
    auto in = RecordOver(std::vector<uint8>(bytes.begin(), bytes.end()));
    cVQMDynamicParticleDescription read;
    if (read.Read(*in))
        Simulate(read);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (tKind(data[0] % uint8_t(tKind::kCount)))
    {
    case tKind::kComponent:
        Check<tDescription::cDescriptionRec>(bytes, ReadCurrent<tDescription::cDescriptionRec>,
                                             AnyFits<tDescription::cDescriptionRec>);
        break;
    case tKind::kEvent:
        Check<tDescription::cEventRec>(bytes, ReadCurrent<tDescription::cEventRec>,
                                       AnyFits<tDescription::cEventRec>);
        break;
    case tKind::kDescription:
        Check<tDescription>(bytes, ReadCurrent<tDescription>, DescriptionFits);
        break;
    case tKind::kDescriptionVersion1:
        CheckVersion1(bytes);
        break;
    case tKind::kCameraParams:
        Check<cVQMCameraParams>(bytes, ReadCurrent<cVQMCameraParams>, CameraFits);
        break;
    case tKind::kLight:
        Check<cVQMLightDescription>(bytes, ReadCurrent<cVQMLightDescription>, LightFits);
        break;
    case tKind::kTrigger:
        Check<cVQMMessageTriggerDescription>(bytes, ReadCurrent<cVQMMessageTriggerDescription>,
                                             AnyFits<cVQMMessageTriggerDescription>);
        break;
    case tKind::kScrubber:
        Check<cVQMScrubberDescription>(bytes, ReadCurrent<cVQMScrubberDescription>,
                                       AnyFits<cVQMScrubberDescription>);
        break;
    case tKind::kSequence:
        Check<cVQMSequenceDescription>(bytes, ReadCurrent<cVQMSequenceDescription>, SequenceFits);
        break;
    case tKind::kBrush:
        Check<cVQMBrushDescription>(bytes, ReadCurrent<cVQMBrushDescription>, AnyFits<cVQMBrushDescription>);
        break;
    case tKind::kAttractor:
        Check<cVQMAttractorDescription>(bytes, ReadCurrent<cVQMAttractorDescription>,
                                        AnyFits<cVQMAttractorDescription>);
        break;
    case tKind::kSound:
        Check<cVQMSoundDescription>(bytes, ReadCurrent<cVQMSoundDescription>, AnyFits<cVQMSoundDescription>);
        break;
    case tKind::kCamera:
        Check<cVQMCameraDescription>(bytes, ReadCurrent<cVQMCameraDescription>,
                                     AnyFits<cVQMCameraDescription>);
        break;
    case tKind::kDynamicParticle:
        CheckDynamicParticle(bytes);
        break;
    case tKind::kParticles:
        Check<cVQMParticlesDescription>(bytes, ReadCurrent<cVQMParticlesDescription>, ParticlesFit);
        break;
    case tKind::kParticlesVersion1:
        CheckParticlesVersion1(bytes);
        break;
    default:
        break;
    }
    return 0;
}
} // namespace fuzz_effectrecords

QM_FUZZ_ENTRY(effectrecords)
