// Seeds of the effect records target: each record kind with its defaults
// and with every field set, the description in both of its forms, the
// component descriptions, the dynamic particle and the particles.
#include "VQMEffects/Records/cVQMEffectStreamWriter.h"
#include "VQMEffects/tests/EffectRecordSamples.h"
#include "VQMEffects/tests/ScrubberSamples.h"
#include "VQMEffects/tests/SequenceBrushAttractorSamples.h"
#include "fuzz/FuzzEffectRecords.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

namespace seeds_effectrecords
{
namespace
{
using namespace nFuzzEffectRecords;

// The first form is the current one without its start message.
std::string Version1(const cVQMEffectDescription& description)
{
    // Seed is given the older kind from the start, so only the end of the record is left to
    // change.
    std::string bytes = Seed(tKind::kDescriptionVersion1, description);
    // The cut relies on the start message being the last 12 bytes of the record; a field written
    // after it would make this drop the wrong bytes.
    bytes.resize(bytes.size() - 12);
    return bytes;
}
// A particles description with every list filled.
cVQMParticlesDescription BusyParticles()
{
    cVQMParticlesDescription busy;
    // Each flag goes with a list filled below: timed effects with mTimedEffects, the tractor with
    // mTractorPoints.
    busy.mFlags =
        cVQMParticlesDescription::kParticleTimedEffects | cVQMParticlesDescription::kParticleTractor;
    busy.mFlags2 = cVQMParticlesDescription::kParticleDestroyBuildings;
    // The lists differ in length, from three rates down to a single wiggle.
    busy.mRateCurve = {5, 10, 0};
    busy.mColorCurve = {{1, 0, 0}, {0, 1, 0}};
    busy.mAlphaWarpCurve = {0.5f, 1};
    busy.mWiggles.push_back({2.0f, {0, 1, 0}, {0.5f, 0, 0}});
    busy.mTractorPoints.push_back({{1, 2, 3}, {4, 5, 6}, 0.5f, 1.5f});
    busy.mTimedEffects.push_back({cJXString("spark"), 0.25f});
    busy.mAttractorStrengthCurve = {1, 0};
    busy.mModelIDList = {7, 8};
    busy.mEffectBase = "smoke";
    return busy;
}

// The first form: two flag words and no timed effects.
std::string ParticlesVersion1(const cVQMParticlesDescription& description)
{
    auto out = RecordOver({});
    cVQMEffectStreamWriter writer(*out);
    // The writer puts the fields into out, whose mBytes are read back below. Passing true selects
    // the first form, so the timed effect that BusyParticles adds is not in these bytes.
    cVQMParticlesDescriptionBase::Fields(writer, description, true);
    // Fields writes the record alone, so the kind byte is put in front by hand.
    return std::string(1, char(tKind::kParticlesVersion1)) +
           std::string(out->mBytes.begin(), out->mBytes.end());
}
} // namespace

// Each name becomes a file in the folder, so the names must stay distinct. Several objects are
// written as constructed, then changed and written again under a second name; moving an assignment
// above the first write would change the default seed.
void WriteSeeds(const cFuzzSeedFolder& folder)
{
    // One sample serves four seeds and must hold at least one component and one event, as the
    // first of each is also written by itself.
    const cVQMEffectDescription full = nEffectRecordSamples::FullDescription();
    folder.Write("component-default", Seed(tKind::kComponent, cVQMEffectDescription::cDescriptionRec()));
    folder.Write("component-full", Seed(tKind::kComponent, full.mComponents[0]));
    folder.Write("event-full", Seed(tKind::kEvent, full.mEvents[0]));
    folder.Write("description-empty", Seed(tKind::kDescription, cVQMEffectDescription()));
    folder.Write("description-full", Seed(tKind::kDescription, full));
    folder.Write("description-version1", Version1(full));
    cVQMCameraParams camera;
    folder.Write("camera-default", Seed(tKind::kCameraParams, camera));
    camera.mZoomValues = {1, 2, 3, 4, 5, 6};
    camera.mParallaxRange = 3;
    folder.Write("camera-six-zooms", Seed(tKind::kCameraParams, camera));
    cVQMLightDescription light;
    folder.Write("light-empty", Seed(tKind::kLight, light));
    light.mColorCurve = {{1, 0.5f, 0}, {0, 0, 1}};
    light.mStrengthCurve = {1, 0};
    light.mLength = 2;
    folder.Write("light-full", Seed(tKind::kLight, light));
    cVQMMessageTriggerDescription trigger;
    trigger.mMessageType = 0x26D31EC1;
    trigger.mEffectName = "fireworks";
    folder.Write("trigger", Seed(tKind::kTrigger, trigger));
    const std::string scrubber = Seed(tKind::kScrubber, nScrubberSamples::FullScrubber());
    folder.Write("scrubber-default", Seed(tKind::kScrubber, cVQMScrubberDescription()));
    folder.Write("scrubber-full", scrubber);
    // The first byte is the kind and stays as it is; only the record after it is turned into the
    // first form. Unlike the older description and particles, which have kinds of their own, this
    // seed keeps the current scrubber's kind.
    folder.Write("scrubber-version0",
                 std::string(1, scrubber[0]) + nScrubberSamples::FirstForm(scrubber.substr(1)));
    folder.Write("sequence-empty", Seed(tKind::kSequence, cVQMSequenceDescription()));
    folder.Write("sequence-full", Seed(tKind::kSequence, nSequenceBrushAttractorSamples::PlayWaitPlay(
                                                             cVQMSequenceDescription::kLoop)));
    folder.Write("brush-default", Seed(tKind::kBrush, cVQMBrushDescription()));
    folder.Write("brush-full", Seed(tKind::kBrush, nSequenceBrushAttractorSamples::FullBrush()));
    folder.Write("attractor-group",
                 Seed(tKind::kAttractor, nSequenceBrushAttractorSamples::GroupAttractor()));
    cVQMSoundDescription sound;
    folder.Write("sound-default", Seed(tKind::kSound, sound));
    sound.mSoundID = 0xCAFE;
    sound.mLength = 3.0f;
    folder.Write("sound-full", Seed(tKind::kSound, sound));
    cVQMCameraDescription component;
    component.mFlags = cVQMCameraDescription::kTarget | cVQMCameraDescription::kSlave;
    component.mZoom = 4;
    component.mAttachRadius = 16.0f;
    folder.Write("camera-component", Seed(tKind::kCamera, component));
    cVQMDynamicParticleDescription debris;
    folder.Write("dynamic-particle-default", Seed(tKind::kDynamicParticle, debris));
    debris.mEffectBase.FromChar("wreck");
    debris.mModelIDList = {0x31, 0x32, 0x33};
    // Mass is the one value set to zero here; the frictions are all positive.
    debris.mMass = 0.0f;
    debris.mFrictionForward = 2.0f;
    debris.mFrictionSide = 3.0f;
    debris.mAngularFriction = 0.5f;
    folder.Write("dynamic-particle-full", Seed(tKind::kDynamicParticle, debris));
    folder.Write("particles-default", Seed(tKind::kParticles, cVQMParticlesDescription()));
    folder.Write("particles-full", Seed(tKind::kParticles, BusyParticles()));
    // BusyParticles returns equal values on each call, so this seed and the one before it hold the
    // same description in two forms.
    folder.Write("particles-version1", ParticlesVersion1(BusyParticles()));
}
} // namespace seeds_effectrecords

// The macro pastes the name into seeds_effectrecords::WriteSeeds, so it must match the namespace
// above and stand outside it.
QM_FUZZ_SEEDS_ENTRY(effectrecords)
