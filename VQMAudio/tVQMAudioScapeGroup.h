#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/tVQMAudioScapeSoundDef.h"

#include <vector>

class cVQMAudioScapeOutbox;

// Instances of one layer that lie close together, and the sounds they play
// at their mean position. Sounds fade in on the volume steps.
class tVQMAudioScapeGroup
{
public:
    static constexpr int32 kFullVolume = 1024;

    struct tInstance
    {
        uint32 instanceID;
        cQ3DVector3 position;
    };

    tVQMAudioScapeGroup(const cQ3DVector3& centre, float radius);

    const cQ3DVector3& GetCenter() const { return mCenter; }
    float GetRadius() const { return mRadius; }
    uint32 GetInstanceCount() const { return mInstanceCount; }
    int32 GetPositionCount() const { return mPositionCount; }
    bool HasRecords() const { return !mInstances.empty(); }
    const tInstance* FindInstance(uint32 instanceID) const;

    void CenterAddPosition(const cQ3DVector3& position);
    void CenterRemovePosition(const cQ3DVector3& position);

    // The instance joins the records and the count, not the centre.
    void AddInstance(uint32 instanceID, const cQ3DVector3& position);
    // The record leaves the group, its position the centre; false when the
    // group holds none for the ID.
    bool RemoveInstance(uint32 instanceID);
    // Moves a record and the centre with it.
    void MoveInstance(uint32 instanceID, const cQ3DVector3& position);
    // Forgets every instance and position; the centre and sounds stay.
    void RemoveAllInstances();

    // Starts the sound when the group's count lies in its range, else stops it.
    void HandleSound(const tVQMAudioScapeSoundDef& definition, cVQMAudioScapeOutbox& outbox);
    void UpdatePositions(cVQMAudioScapeOutbox& outbox) const;
    void StopAllSounds(cVQMAudioScapeOutbox& outbox);
    bool IsPlaying(uint32 soundID) const;
    size_t GetPlayingCount() const { return mPlaying.size(); }

    // One step of the fade toward full volume; false when there is none left.
    bool StepVolume(cVQMAudioScapeOutbox& outbox);

private:
    struct tPlaying
    {
        tVQMAudioScapeSoundDef definition;
        // The sound manager's name of this copy.
        uint32 instanceID;
    };
    struct tVolume
    {
        int32 current = 0;
        int32 target = kFullVolume;
    };

    void Start(const tVQMAudioScapeSoundDef& definition, cVQMAudioScapeOutbox& outbox);
    void Stop(uint32 soundID, cVQMAudioScapeOutbox& outbox);
    void StepComponent(tVolume& volume, cVQMAudioScapeOutbox& outbox);
    std::vector<tInstance>::iterator Record(uint32 instanceID);

    cQ3DVector3 mCenter;
    cQ3DVector3 mSum;
    int32 mPositionCount = 0;
    float mRadius;
    std::vector<tInstance> mInstances;
    uint32 mInstanceCount = 0;
    std::vector<tPlaying> mPlaying;
    tVolume mVolume[2];
};
