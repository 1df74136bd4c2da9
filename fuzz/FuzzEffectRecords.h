#pragma once
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMEffects/Records/cVQMAttractorDescription.h"
#include "VQMEffects/Records/cVQMBrushDescription.h"
#include "VQMEffects/Records/cVQMCameraDescription.h"
#include "VQMEffects/Records/cVQMCameraParams.h"
#include "VQMEffects/Records/cVQMDynamicParticleDescription.h"
#include "VQMEffects/Records/cVQMEffectDescription.h"
#include "VQMEffects/Records/cVQMLightDescription.h"
#include "VQMEffects/Records/cVQMMessageTriggerDescription.h"
#include "VQMEffects/Records/cVQMParticlesDescription.h"
#include "VQMEffects/Records/cVQMScrubberDescription.h"
#include "VQMEffects/Records/cVQMSequenceDescription.h"
#include "VQMEffects/Records/cVQMSoundDescription.h"

#include <cstdint>
#include <string>
#include <vector>

// The effect records a package record may hold, each read by its own
// reader; the first byte of a fuzzed input picks one, the rest is the
// record.
namespace nFuzzEffectRecords
{
enum class tKind : uint8_t
{
    kComponent,
    kEvent,
    kDescription,
    kDescriptionVersion1,
    kCameraParams,
    kLight,
    kTrigger,
    kScrubber,
    kSequence,
    kBrush,
    kAttractor,
    kSound,
    kCamera,
    kDynamicParticle,
    kParticles,
    kParticlesVersion1,
    kCount,
};

inline cJXAutoRefCount<cMemoryRecord> RecordOver(std::vector<uint8> bytes)
{
    return cJXAutoRefCount<cMemoryRecord>(new cMemoryRecord({}, nullptr, std::move(bytes)));
}

// A copy writes: the component descriptions write through a face that is
// not const.
template <class tRecord> std::string Written(tRecord record)
{
    auto out = RecordOver({});
    record.Write(*out);
    return std::string(out->mBytes.begin(), out->mBytes.end());
}

// A seed: the kind's byte, then the record's bytes.
template <class tRecord> std::string Seed(tKind kind, const tRecord& record)
{
    return std::string(1, char(kind)) + Written(record);
}
} // namespace nFuzzEffectRecords
