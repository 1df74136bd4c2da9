#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <array>

class cIKZPropertyHolder;

// How loud the audio-event engine plays: a curve over the sound-effects
// volume times the volume of the camera's zoom level times a scale, and the
// engine's effects bus.
class cVQMAudioLYRATuning
{
public:
    static constexpr cHBPersistResourceKey kKey{0x6534284A, 0xCA25875D, 0x6A359C5C};
    static constexpr uint32 kPropVolumeScale = 0xCBFB03FA;
    static constexpr uint32 kPropBusSetting = 0xCBFB03FF;
    static constexpr uint32 kPropBusLevel = 0xEBFB0404;
    static constexpr uint32 kPropVolumeCurve = 0x4BFDD955;
    static constexpr uint32 kPropZoomVolumes = 0x8C376D4F;
    static constexpr int32 kZoomLevels = 5;
    static constexpr int32 kMaxVolume = 127;

    cVQMAudioLYRATuning();

    // From the tuning exemplar; false, with the defaults, when there is none.
    bool Read();
    // From the properties given; null gives the defaults.
    void Read(const cIKZPropertyHolder* tuning);

    // The library's master volume, 0 to 127, for a share of the full
    // sound-effects volume and a zoom factor.
    int32 MasterVolume(float preferencesFactor, float zoomFactor) const;
    // The zoom factor of a zoom level; a level outside 0 to 4 counts as the
    // nearest.
    float ZoomVolume(int32 zoomLevel) const;
    float GetBusSetting() const { return mBusSetting; }
    uint32 GetBusLevel() const { return mBusLevel; }

private:
    void SetDefaults();

    float mVolumeScale;
    float mBusSetting;
    uint32 mBusLevel;
    cVQMResponseCurve mCurve;
    std::array<float, kZoomLevels> mZoomVolumes;
};
