/*
 * Collects sound events in call order as small plain records and hands them over as one batch. The
 * calls that add an event touch the queue alone; Take empties it, and the static Post sends a
 * taken batch without reading any member, so it can run while a new batch is gathered.
 */
#include "VQMAudio/cVQMAudioScapeOutbox.h"

#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/VQMSoundEvents.h"

#include <cmath>
#include <limits>
#include <utility>

void cVQMAudioScapeOutbox::Start(uint32 soundID, uint32 instanceID)
{
    // These sounds play on while the simulation pauses: no start flags.
    Add(nVQMSoundEvent::kStartSound, soundID, instanceID);
}

void cVQMAudioScapeOutbox::SetVolume(uint32 instanceID, int32 volume)
{
    // A negative volume keeps its bit pattern in the unsigned word.
    Add(nVQMSoundEvent::kSetSoundVolume, instanceID, uint32(volume));
}

void cVQMAudioScapeOutbox::Stop(uint32 instanceID)
{
    Add(nVQMSoundEvent::kStopSound, instanceID);
}

void cVQMAudioScapeOutbox::SetPosition(uint32 instanceID, const cQ3DVector3& position)
{
    Add(nVQMSoundEvent::kSetSoundPosition, instanceID, uint32(WholeMetres(position.x)),
        uint32(WholeMetres(position.y)), uint32(WholeMetres(position.z)));
}

std::vector<cVQMAudioScapeOutbox::tEvent> cVQMAudioScapeOutbox::Take()
{
    return std::exchange(mEvents, {});
}

void cVQMAudioScapeOutbox::Post(cIHBSndSys& sounds, const std::vector<tEvent>& events)
{
    for (const tEvent& event : events)
        sounds.PostEvent(event.type, event.data[0], event.data[1], event.data[2], event.data[3]);
}

int32 cVQMAudioScapeOutbox::WholeMetres(float coordinate)
{
    constexpr float kLimit = 2147483648.0f; // 2^31, exactly representable
    // NaN fails both range tests below and would reach the cast.
    if (std::isnan(coordinate))
        return 0;
    // A float outside int32's range makes the cast undefined, so the limits are tested first.
    if (coordinate >= kLimit)
        return std::numeric_limits<int32>::max();
    if (coordinate <= -kLimit)
        return std::numeric_limits<int32>::min();
    // 12.9 becomes 12 and -3.7 becomes -3.
    return int32(coordinate);
}

void cVQMAudioScapeOutbox::Add(uint32 type, uint32 data1, uint32 data2, uint32 data3, uint32 data4)
{
    if (mbConnected)
        mEvents.push_back({type, {data1, data2, data3, data4}});
}
