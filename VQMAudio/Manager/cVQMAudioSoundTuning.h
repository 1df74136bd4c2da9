#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

class cIKZPropertyHolder;

// The game sound manager's limits: how many instances of one sound may
// exist, how many one-off sounds may play at once, and the crowd curve that
// turns the count of a sound's earlier instances into a volume (1024 full).
class cVQMAudioSoundTuning
{
public:
    static constexpr cHBPersistResourceKey kKey{0x6534284A, 0xCA25875D, 0x6A359C5C};
    static constexpr uint32 kPropMaxInstancesPerSound = 0xAABAA0D3;
    static constexpr uint32 kPropMaxPlayingOneOffs = 0x0A946A57;
    static constexpr uint32 kPropCrowdCurve = 0x6A946A50;
    static constexpr uint32 kDefaultMaxInstancesPerSound = 3;
    static constexpr uint32 kDefaultMaxPlayingOneOffs = 10;

    cVQMAudioSoundTuning();

    // From the tuning exemplar of the game's resources; false, with the
    // defaults, when there is none.
    bool Read();
    // From the properties given; null gives the defaults.
    void Read(const cIKZPropertyHolder* tuning);

    uint32 GetMaxInstancesPerSound() const { return mMaxInstancesPerSound; }
    uint32 GetMaxPlayingOneOffs() const { return mMaxPlayingOneOffs; }
    // A share of full volume; a curve that gives no number gives full.
    float CrowdFactor(uint32 earlierInstances) const;

private:
    void SetDefaults();

    uint32 mMaxInstancesPerSound;
    uint32 mMaxPlayingOneOffs;
    cVQMResponseCurve mCrowdCurve;
};
