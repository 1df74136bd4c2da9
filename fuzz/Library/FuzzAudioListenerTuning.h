#pragma once
// The audio-scape target's mode of the listener: arbitrary bytes as the
// listener's tuning (its rolloff and scale, and lists of 0 to 7 heights,
// multipliers and thresholds, not-a-number and infinities among them), then
// camera moves at any zoom over a sea at any level, each followed by the
// emanation models' snapshot and a 3D and a screen sound. Nothing that is
// not a number reaches the sound system's 3D listener, and no more moves are
// announced than the camera made.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "VQMAudio/cVQMAudioEmanationModel3D.h"
#include "VQMAudio/cVQMAudioEmanationModel3DEffects.h"
#include "VQMAudio/cVQMAudioEmanationSnapshot.h"
#include "VQMAudio/cVQMAudioListener.h"
#include "VQMAudio/cVQMAudioListenerTuning.h"
#include "VQMAudio/tests/cListenerWorld.h"
#include "VQMAudio/tests/cRecordingRegisterSet.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/Library/FuzzAudioScapeOperations.h"
#include "fuzz/cFuzzByteReader.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace fuzz_audioscape
{
namespace listener
{
constexpr int kMostMoves = 64;
constexpr uint8_t kLongestList = 7;

inline bool IsFinite(const cQ3DVector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline std::vector<float> List(cFuzzByteReader& bytes)
{
    std::vector<float> values(bytes.Next<uint8_t>() % (kLongestList + 1));
    for (float& value : values)
        value = operations::Special(bytes);
    return values;
}

inline void ReadTuning(cFuzzByteReader& bytes, cKZPropertyHolder& tuning)
{
    const uint8_t present = bytes.Next<uint8_t>();
    if (present & 1)
        cKZPropertyHelp::SetPropertyValue(&tuning, cVQMAudioListenerTuning::kPropRolloff,
                                          operations::Special(bytes));
    if (present & 2)
        cKZPropertyHelp::SetPropertyValue(&tuning, cVQMAudioListenerTuning::kPropZoomScale,
                                          operations::Special(bytes));
    for (const uint32 id :
         {cVQMAudioListenerTuning::kPropZoomDistances, cVQMAudioListenerTuning::kPropZoomMultipliers,
          cVQMAudioListenerTuning::kPropMoveThresholds})
        if (present & 4)
            cKZPropertyHelp::SetPropertyValue(&tuning, id, List(bytes));
}

// A 3D and a screen sound at the listener's target, of any reach.
inline void PlaySounds(cFuzzByteReader& bytes, const cVQMAudioEmanationSnapshot& snapshot,
                       const cQ3DVector3& at)
{
    using namespace nsCueReg;
    const cVQMAudioEmanationModel3D model3D(snapshot);
    const cVQMAudioEmanationModel3DEffects effects(snapshot);
    cRecordingRegisterSet track;
    track.mValues = {{kRegVolume, bytes.Next<int32>()},
                     {kRegFader, bytes.Next<int32>()},
                     {kRegMinDistance3D, bytes.Next<int32>()},
                     {kRegPositionX, std::isfinite(at.x) ? int32(std::fmod(at.x, 1e9f)) : 0},
                     {kRegPositionZ, std::isfinite(at.z) ? int32(std::fmod(at.z, 1e9f)) : 0}};
    cRecordingRegisterSet channel;
    model3D.UpdateVolPan(&track, &channel);
    effects.UpdateVolPan(&track, &channel);
    FuzzRequire(channel.GetRegisterVal(kRegPan) >= 0 && channel.GetRegisterVal(kRegPan) <= 1024);
}

inline void Run(cFuzzByteReader& bytes)
{
    cListenerWorld world;
    world.OpenCity();
    cJXAutoRefCount<cKZPropertyHolder> tuning(new cKZPropertyHolder);
    ReadTuning(bytes, *tuning);
    world.mpListener->ReadTuning(tuning);
    cVQMAudioEmanationSnapshot snapshot;
    int moves = 1;
    for (; bytes.Left() > 0 && moves <= kMostMoves; ++moves)
    {
        world.mTerrain.mSeaLevel = operations::Special(bytes);
        const int zoom = bytes.Next<int8_t>();
        const cQ3DVector3 camera = operations::Position(bytes);
        world.Look(zoom, camera, operations::Position(bytes));
        const cRecording3DListener& heard = world.mpSounds->mListener;
        FuzzRequire(IsFinite(heard.mPosition) && IsFinite(heard.mFront) && IsFinite(heard.mTop));
        FuzzRequire(IsFinite(world.mpListener->GetPosition()));
        snapshot.SetNearDistance(
            cVQMAudioListener::afZoomDistances[cVQMAudioListenerTuning::kZoomLevels - 1]);
        snapshot.SetView(tVQMViewportProjection(world.mView));
        PlaySounds(bytes, snapshot, world.mpListener->GetTarget());
    }
    FuzzRequire(world.Moves() <= size_t(moves));
    world.mpListener->ReadTuning(nullptr);
}
} // namespace listener
} // namespace fuzz_audioscape
