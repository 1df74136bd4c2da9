#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <array>

class cIKZPropertyHolder;

// How the audio listener follows the camera, per zoom level 0 (farthest) to
// 4 (nearest): how high it stands above the ground the camera looks at, and
// how far the camera must move before the sounds around it are reconsidered.
class cVQMAudioListenerTuning
{
public:
    static constexpr int kZoomLevels = 5;
    using tLevels = std::array<float, kZoomLevels>;

    static constexpr cHBPersistResourceKey kKey{0x6534284A, 0xCA25875D, 0x6A359C5C};
    static constexpr uint32 kPropRolloff = 0x2A36E3CB;
    static constexpr uint32 kPropZoomDistances = 0xCA359F17;
    static constexpr uint32 kPropZoomMultipliers = 0x6A359F22;
    static constexpr uint32 kPropZoomScale = 0x2A35A25F;
    static constexpr uint32 kPropMoveThresholds = 0x2AA40CCC;
    static constexpr tLevels kDefaultZoomDistances{1336.0f, 667.0f, 333.0f, 145.0f, 73.0f};
    static constexpr tLevels kDefaultMoveThresholdCells{26.0f, 13.0f, 6.5f, 3.25f, 1.625f};
    static constexpr float kCellMetres = 16.0f;

    cVQMAudioListenerTuning();

    // From the tuning exemplar of the game's resources; false, with the
    // defaults for the lists, when there is none.
    bool Read();
    // The lists start from their defaults; the rolloff factor and the scale
    // keep their last values where the properties are missing. A list with
    // fewer than five values keeps the default of the levels it lacks.
    void Read(const cIKZPropertyHolder* tuning);

    float GetRolloffFactor() const { return mRolloffFactor; }
    // Distance × multiplier × scale, in metres.
    tLevels ZoomDistances() const;
    // Squared, in square metres.
    const tLevels& GetMoveThresholds() const { return mMoveThresholds; }

private:
    static void ReadLevels(const cIKZPropertyHolder* tuning, uint32 id, tLevels& levels);

    float mRolloffFactor = 4.0f;
    float mZoomScale = 1.0f;
    tLevels mZoomDistances;
    tLevels mZoomMultipliers;
    tLevels mMoveThresholds;
};
