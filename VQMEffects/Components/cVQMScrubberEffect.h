#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMEffects/Components/cVQMCountedComponentEffect.h"
#include "VQMEffects/Records/cVQMScrubberDescription.h"
#include "VQMLib/Utility/VQMRect.h"

// Acts on the city cells an effect passes: once for every cell its position
// enters, or once only, it burns, spills, demolishes, extinguishes, posts a
// message naming the cell and carries a shape in an effect map along; while
// it runs it may hold the simulation or the 24-hour clock paused.
class cVQMScrubberEffect : public cVQMCountedComponentEffect
{
public:
    // The effect's owner (a disaster, say): its address's low 32 bits are
    // the data word of the posted messages, so that they name it.
    static constexpr tParamType kOwnerParam = 13;
    // Metres a city cell is wide.
    static constexpr float kCellSize = 16.0f;

    explicit cVQMScrubberEffect(cVQMScrubberDescription* description);

    void Start(tTransitionType transition) override;
    void Stop(tTransitionType transition) override;
    bool IsStarted() const override { return mbStarted; }
    void SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect) override;
    void ApplyEffect(float seconds) override;
    bool SetVoidParams(tParamType type, void* const* values, int count) override;

    int32 CellX() const { return mCellX; }
    int32 CellZ() const { return mCellZ; }

private:
    bool HasFlag(uint32 flag) const { return (mpDescription->mFlags & flag) != 0; }
    void TakePauses();
    void ReleasePauses();
    void UpdateMapRect(const cQ3DTransform& placement);

    void ApplyOnce();
    void Burn();
    void SpillToxic();
    void Demolish();
    void Extinguish();
    void PostCellMessage();
    void MoveMapShape();
    void AddMapShape();
    void RemoveMapShape();
    // The description's radius, no wider than the city.
    int32 LimitedRadius(int32 radius) const;
    uint32 MapRings() const;

    cJXAutoRefCount<cVQMScrubberDescription> mpDescription;
    cQ3DVector3 mPosition;
    int32 mCellX = -1;
    int32 mCellZ = -1;
    bool mbCellChanged = true;
    bool mbStarted = false;
    float mElapsed = 0.0f;
    uint32 mApplyCount = 0;
    VQMRect<int> mMapRect;
    bool mbBlobInMap = false;
    VQMRect<int> mBlobRect;
    float mBlobValue = 0.0f;
    uint32 mMessageData;
};
