#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Records/cVQMEffectsResource.h"
#include "VQMEffects/tests/EffectRecordSamples.h"
#include "VQMEffects/tests/ParticleRecordSamples.h"
#include "VQMEffects/tests/RecordStreams.h"
#include "VQMEffects/tests/SequenceBrushAttractorSamples.h"

// Packed effects resources with something in every table, for the resource
// tests and the fuzz target's seeds.
namespace nEffectsResourceSamples
{
// "boom" at priorities 1 and 3 made of the particles "fire", the decal
// "scorch" and a brush, shaking by "rumble" and flashing by "flash"; a
// dynamic particle, a sequence, the camera parameters, a binding and a
// trigger beside them.
inline cJXAutoRefCount<cVQMEffectsResource> Filled()
{
    cJXAutoRefCount<cVQMEffectsResource> resource(new cVQMEffectsResource);
    resource->AddParticleDescription("fire", nParticleRecordSamples::Busy());
    cVQMDecalDescription scorch;
    scorch.mTextureID = 0x5C0C;
    scorch.mColorCurve.push_back({0.5f, 0.25f, 0.0f});
    scorch.mTextureOffset = {0.5f, 0.25f};
    resource->AddDecalDescription("scorch", scorch);
    cVQMShakeDescription rumble;
    rumble.mDuration = 3.0f;
    rumble.mStopTime = 1.0f;
    rumble.mAmplitudeEnvelope = {1.0f, 4.0f};
    rumble.mSpeedEnvelope = {60.0f};
    rumble.mTable = cVQMShakeDescription::kSineTable;
    resource->AddShakeDescription("rumble", rumble);
    resource->AddLightDescription("flash", cVQMLightDescription{{{1, 1, 0.5f}}, {1.0f, 0.0f}, 0.5f});
    resource->AddComponentDescription("brush", cJXAutoRefCount<cVQMBrushDescription>(new cVQMBrushDescription(
                                                   nSequenceBrushAttractorSamples::FullBrush())));
    resource->AddComponentDescription(
        "steps", cJXAutoRefCount<cVQMSequenceDescription>(
                     new cVQMSequenceDescription(nSequenceBrushAttractorSamples::PlayWaitPlay(1))));
    resource->AddDynamicParticleDescription("debris", cVQMDynamicParticleDescription());
    cVQMEffectDescription boom = nEffectRecordSamples::FullDescription();
    boom.mComponents[0].mName = "scorch";
    boom.mComponents[1].mName = "fire";
    // Resolved by name as the collection takes them.
    boom.mComponents[0].mIndex = -1;
    boom.mEvents[0].mIndex = -1;
    resource->AddEffectDescription("Boom", boom);
    boom.mPriority = 1;
    resource->AddEffectDescription("boom", boom);
    cVQMCameraParams camera;
    camera.mZoomValues = {100.0f, 50.0f};
    camera.mSize = 2.0f;
    resource->SetCameraParams(camera);
    resource->AddEffectBinding("boom", 0x1234, 0x5678);
    resource->AddMessageTrigger({0xAB12, cJXString("boom")});
    return resource;
}

// The bytes the resource's own Write gives.
inline nRecordStreams::tBytes Bytes(const cVQMEffectsResource& resource)
{
    return nRecordStreams::Written(resource);
}
} // namespace nEffectsResourceSamples
