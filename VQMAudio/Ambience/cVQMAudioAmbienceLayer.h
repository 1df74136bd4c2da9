/*
 * Holds one layer's tuning, groups, sounds and the results carried from one step of a pass to the
 * next. Init must succeed before the groups exist; until then the Handle and occupant calls do
 * nothing. The attention area and the CanHandle answer belong to a single pass, while the
 * positions, average and input value last until a later pass replaces them. The inline calls for
 * scores and loops go straight to their own members, outside the pass.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/Ambience/VQMAudioAmbiencePositions.h"
#include "VQMAudio/Ambience/cGroupLayer.h"
#include "VQMAudio/Ambience/cIVQMAudioAmbienceLayer.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceFilterSet.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayerTuning.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceLoops.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceScores.h"
#include "VQMAudio/Manager/cVQMAudioObjectInstanceIds.h"

#include <map>
#include <string>
#include <vector>

class cIVQMAudioAmbienceContext;

// One kind of city ambience, defined by its tuning exemplar: its filters
// decide whether it plays and which sampled cells and occupants belong to
// it; it gathers those into groups, sounds scores at up to nine well-spread
// group centres and a loop at their weighted middle.
class cVQMAudioAmbienceLayer : public cJXCountedObject<cVQMAudioAmbienceLayer, eJXLastRelease::kDelete,
                                                       cIVQMAudioAmbienceLayer, cIHBMessageTarget2>
{
public:
    using tFaces = tJXFaces<cIVQMAudioAmbienceLayer>;
    // These numbers are compared with the input source read from the exemplar, so they must keep
    // their values. The tuning's default of 5 selects the group average.
    enum eInputSource : uint32
    {
        kInputGroupTotal = 1,
        kInputResidents = 2,
        kInputLargest = 3,
        kInputZoom = 4,
        kInputGroupAverage = 5,
        kInputIndustry = 6,
    };

    explicit cVQMAudioAmbienceLayer(uint32 exemplarID);
    // The context is kept by reference and is used again by Shutdown, so it must outlive the
    // layer.
    cVQMAudioAmbienceLayer(uint32 exemplarID, cIVQMAudioAmbienceContext& context);

    bool DoMessage(cIHBMessage2* message) override;
    bool Init() override;
    bool Shutdown() override;

    const std::string& GetName() const { return mTuning.mName; }
    // Kept in lower case.
    void SetName(const std::string& name);
    void SetLayerId(uint32 id) { mLayerID = id; }
    uint32 GetLayerId() const { return mLayerID; }
    // The result of the last Update that found any centres.
    void GetAveragePosition(cQ3DVector3& out) const { out = mAverage; }
    // Lasts only until the next Update, which sets the flag again from CanHandle.
    void Enable(bool enabled) { mbActive = enabled; }

    bool AddAmbienceLoop(uint32 soundID) { return mLoops.Add(soundID); }
    bool RemoveAmbienceLoop(uint32 soundID) { return mLoops.Remove(soundID); }
    void LoadTarnwellScore();
    bool AddTarnwellScore(const cHBPersistResourceKey& key) { return mScores.Add(key); }
    bool RemoveTarnwellScore(uint32 instance) { return mScores.Remove(instance); }
    void SetScoreMasterVolume(uint32 volume) override;

    bool CanHandleOccupant(cIVQMOccupant*) const { return false; }
    // Whether the layer plays in this pass; worked out once a pass.
    bool CanHandle();
    void HandleCell(int32 x, int32 z) override;
    void HandleOccupant(cIVQMOccupant* occupant) override;
    // These three calls track single occupants by pointer, apart from the sampled ones. Only an
    // occupant that was inserted can be moved or removed.
    bool InsertOccupant(cIVQMOccupant* occupant);
    bool MoveOccupant(cIVQMOccupant* occupant);
    bool RemoveOccupant(cIVQMOccupant* occupant);

    void BeginUpdate(const VQMRect<float>& attention) override;
    void Update(uint32 elapsedMs, const cQ3DVector3& focus, const cQ3DVector3& ear) override;
    void EndUpdate() override;
    void Pause(bool paused) override;

    const cVQMAudioAmbienceLayerTuning& GetTuning() const { return mTuning; }
    float GetInputValue() const { return mInputValue; }
    int32 GetPositionCount() const { return mPositionCount; }
    bool IsActive() const { return mbActive; }

protected:
    // Protected, because the layer is counted: the last release deletes it, and it cannot be put
    // on the stack or deleted directly.
    ~cVQMAudioAmbienceLayer() override;

private:
    void ReadTuningValues();
    void CreateFilters() { mFilters.Create(mTuning.mFilterIDs, mContext); }
    void CreateLayers();
    void RemoveLayers();
    bool TakeClassResources();
    static void ReleaseClassResources();
    bool CellCentre(int32 x, int32 z, cQ3DVector3& centre);
    bool TakeCentres(std::vector<cQ3DVector3>& centres);
    void UpdateInputValue();
    void UpdateScores();
    void UpdateLoops(uint32 elapsedMs);
    cGroupLayer* DistinctCellGroups() const;

    cIVQMAudioAmbienceContext& mContext;
    cVQMAudioAmbienceLayerTuning mTuning;
    bool mbInitialized = false;
    bool mbSubscribed = false;
    bool mbActive = true;
    bool mbPaused = false;
    uint32 mLayerID = 0;
    // High detail, until the first reading of the tuning asks the context.
    int32 mSoundDetail = 2;
    VQMRect<float> mAttention;
    cJXAutoRefCount<cGroupLayer> mOccupantGroups;
    // The same object as the occupant groups in shared mode, so anything that clears or shuts down
    // both must go through DistinctCellGroups.
    cJXAutoRefCount<cGroupLayer> mCellGroups;
    // Null in shared mode.
    cJXAutoRefCount<cGroupLayer> mIntersection;
    // Only the first mPositionCount entries are in use.
    cQ3DVector3 mPositions[VQMAudioAmbiencePositions::kMaxPositions];
    int32 mPositionCount = 0;
    // The count and total come from the last TakeCentres that had a source, and feed two of the
    // inputs.
    int32 mGroupCount = 0;
    uint32 mGroupTotal = 0;
    float mInputValue = 0.0f;
    cQ3DVector3 mFocus;
    cQ3DVector3 mEar;
    cQ3DVector3 mAverage;
    // While this is false, mbCanHandle means nothing yet.
    bool mbEvaluated = false;
    bool mbCanHandle = false;
    cVQMAudioAmbienceFilterSet mFilters;
    cVQMAudioAmbienceScores mScores;
    cVQMAudioAmbienceLoops mLoops;
    cVQMAudioObjectInstanceIds mOccupantIds;
    // Keyed by the IDs from mOccupantIds. The counted references keep inserted occupants alive
    // until they are removed or the groups are dropped.
    std::map<uint32, cJXAutoRefCount<cIVQMOccupant>> mHeldOccupants;
};
