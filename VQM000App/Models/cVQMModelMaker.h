#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXAutoMsg2Notification.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Models/cIVQMModelLoadClient.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/VQMRect.h"

#include <array>
#include <vector>

class cIHBMessage2Standard;
class cIKZPropertyHolder;
class cIQ3DModelInstance;
class cIQ3DResModel;
class cIHBPersistResourceManager;
class cITRNTerrain;
class cIVQM3DRender;
class cIVQMAnimationTickManager;
class cIVQMLot;
class cIVQMLotDeveloper;
class cIVQMLotManager;
class cIVQMOccupantFilter;
class cIVQMOccupantManager;
class cVQMAnimationCoordinator;
class cVQMModelBackgroundLoader;
class cVQMOccupantTypesFilterHashed;
class cVQMZoomRotationModelChangeOccupantFilter;
class VQMViewUtilities;
struct cHBPersistResourceKey;
struct cQ3DTransform;
struct cQ3DVector3;
struct cVQMViewFilterInformation;

// The city view's model service: keeps the models of the city's occupants in
// step with the occupants and with the view, within a load rectangle around
// what is visible. Occupant events that arrive while a developer defers them
// are queued, reduced and replayed when the last deferral ends.
class cVQMModelMaker : public cIHBMessageTarget2, public cIHBSerializable, public cIVQMModelLoadClient
{
public:
    static constexpr uint32 kCLSID = 0xA9C741B3;
    static constexpr uint32 kIID = 0xA9C741B3;
    static constexpr uint16 kRecordVersion = 2;
    static constexpr int kZoomCount = 5;
    static constexpr int kConditionTextureCount = 5;
    static constexpr uint32 kTickPriority = 192;
    static constexpr float kCellSize = 16.0f;
    // Messages on message server 2.
    static constexpr uint32 kPreSaveMessage = 0x26C63343;
    static constexpr uint32 kPostSaveMessage = 0x26C63345;
    static constexpr uint32 kPostCityInitMessage = 0x26D31EC1;
    static constexpr uint32 kLotConditionMessage = 0xE99B3D4D;
    static constexpr uint32 kLitStateMessage = 0x09D8E0B6;
    static constexpr uint32 kBuildingCompletionMessage = 0x2977AE2F;
    static constexpr uint32 kPropStateMessage = 0xE9C86DDB;
    static constexpr uint32 kDeferOccupantOperationsMessage = 0x49D968C4;
    static constexpr uint32 kViewFilterChangedMessage = 0x06CDB65B;
    static constexpr uint32 kZoomOrRotationChangingMessage = 0xA6B79601;
    static constexpr uint32 kZoomAndRotationSetMessage = 0xA6B79602;
    static constexpr uint32 kZoomAndRotationRestoredMessage = 0xA6B79620;
    static constexpr uint32 kViewScrolledMessage = 0xA6B79611;
    static constexpr uint32 kScrollBeginMessage = 0xCAD61E00;
    static constexpr uint32 kScrollEndMessage = 0xEAD61E16;
    static constexpr uint32 kIdleMessage = 0xBA44EB51;
    static constexpr uint32 kLightingChangedMessage = 0xC9DA96EA;
    static constexpr uint32 kRenderPropertiesChangedMessage = 0xC9F775BB;
    static constexpr uint32 kAnimationTickMessage = 0x86AD10EE;

    // What a queued occupant event was; cancelled entries are skipped.
    enum class eOperation : uint8
    {
        kCancelled = 0,
        kCreated = 1,
        kDestroyed = 2,
        kShown = 3,
        kChanged = 4,
        kMoved = 5,
        kHighlighted = 6,
        kInserted = 7,
        kRemoved = 8,
    };

    struct DeferredOccupantOperation
    {
        DeferredOccupantOperation(cIVQMOccupant* who, eOperation what) : occupant(who), operation(what) {}

        cJXAutoRefCount<cIVQMOccupant> occupant;
        eOperation operation;
        uint8 oldHighlight = 0;
        uint8 newHighlight = 0;
    };

    cVQMModelMaker();
    ~cVQMModelMaker() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    bool Init();
    bool Shutdown();
    void DoPostCityInit();

    void LoadForZoomLevelCompleted(int zoom) override;
    void EnableDeferredOccupantOperations(bool enable);

    void DoOccupantCreated(cIVQMOccupant* occupant, bool flag, uint32 type);
    void DoOccupantDestroyed(cIVQMOccupant* occupant, bool flag, uint32 type);
    void DoOccupantInserted(cIVQMOccupant* occupant, bool flag, uint32 type);
    void DoOccupantRemoved(cIVQMOccupant* occupant, bool flag, uint32 type);
    void DoOccupantShown(cIVQMOccupant* occupant, bool flag, uint32 type);
    void DoOccupantChanged(cIVQMOccupant* occupant, bool flag, uint32 type);
    void DoOccupantMoved(cIVQMOccupant* occupant, bool flag, uint32 type);
    void DoOccupantHilighted(cIVQMOccupant* occupant, uint8 oldHighlight, uint8 newHighlight);

    void UpdateModelLoadRect();
    void DoZoomAndRotationChange(int oldZoom, int oldRotation, int newZoom, int newRotation);
    void DoViewTranslationChange();
    void DoViewFilterChange(cVQMViewFilterInformation* info);
    void UnloadUnnecessaryModels();
    void RemoveModelsInappropriateForRotation(int rotation);
    void UpdateFocusOfBackgroundLoad();

    // Models of one occupant for a view; the background loader calls the
    // reload for each cell it hands over.
    virtual void AddModels(cIVQMOccupant* occupant, int zoom, int rotation, uint32 type, bool changed);
    virtual void RemoveModels(cIVQMOccupant* occupant, uint32 type);
    void LoadOccupantModelsForZoomAndRotation(cIVQMOccupant* occupant, int zoom, int rotation) override;
    // Terrain hiding under occupants that replace the ground.
    virtual void UpdateTerrainHidingForOccupant(cIVQMOccupant* occupant);
    virtual void UpdateTerrainHidingForCity();
    virtual void DoBuildingCompletionChanged(cIVQMOccupant* building);
    // Lot-condition and lighting looks.
    virtual void DoLotStateChanged(cIVQMLot* lot, uint32 oldCondition, uint32 newCondition);
    virtual void ApplyLotStateEffect(cIVQMOccupant* occupant, uint32 condition);
    virtual void DoPropStateChanged(cIVQMOccupant* prop);
    virtual void DoLightingChanged();
    // The animation coordinator.
    virtual void CreateAnimationCoordinator();
    virtual void ShutdownAnimationCoordinator();
    virtual void SetOccupantAnimation(cIVQMOccupant* occupant, bool visible);
    // The background loader; without one every call does nothing and the
    // rectangle is left to the load radius.
    virtual void CreateBackgroundLoader();
    virtual void ShutdownBackgroundLoader();
    virtual bool HasBackgroundLoader() const;
    virtual void ExpandLoadRectWithLoader(VQMRect<int>& rect);
    virtual void StartBackgroundLoad(int zoom, int rotation, VQMRect<int>& rect, VQMPoint<int>& focus);
    virtual void RefocusBackgroundLoad(VQMRect<int>& rect, VQMPoint<int>& focus);
    virtual void CancelBackgroundLoads();
    virtual void SuspendBackgroundLoading();
    virtual void ResumeBackgroundLoading();
    virtual void ProcessBackgroundLoaderCommunications();

    bool IsInitialised() const { return mbInitialised; }
    bool IsSubscribed() const { return mbSubscribed; }
    bool IsLoaded() const { return mbLoaded; }
    bool IsLoading() const { return mbLoading; }
    bool IsSaving() const { return mbSaving; }
    bool IsScrolling() const { return mbScrolling; }
    bool HasViewChanged() const { return mbViewChanged; }
    bool IsBackgroundLoading() const { return mbBackgroundLoading; }
    bool IgnoresMissingModelData() const { return mbIgnoreMissingModelData; }
    bool IsBulkUpdate() const { return mbBulkUpdate; }
    int GetZoom() const { return mZoom; }
    int GetRotation() const { return mRotation; }
    int GetCurrentZoom() const { return mCurrentZoom; }
    int GetCurrentRotation() const { return mCurrentRotation; }
    int GetPreviousZoom() const { return mPreviousZoom; }
    int GetPreviousRotation() const { return mPreviousRotation; }
    int32 GetLoadRadius(int zoom) const { return mLoadRadius[size_t(zoom)]; }
    const VQMRect<int>& GetLoadRect() const { return mLoadRect; }
    const VQMRect<int>& GetCityRect() const { return mCityRect; }
    const VQMPoint<int>& GetFocusCell() const { return mFocusCell; }
    const VQMPoint<int>& GetLastFocus() const { return mLastFocus; }
    cIVQMOccupantFilter* GetViewFilter() const { return mpViewFilter; }
    cIVQMOccupantFilter* GetModelTypeFilter() const;
    cIVQMOccupantFilter* GetTerrainHidingFilter() const;
    const std::vector<DeferredOccupantOperation>& GetDeferredOperations() const { return mDeferred; }
    int32 GetDeferralDepth() const { return mDeferralDepth; }
    cQ3DTextureBinding* GetConditionTexture(int index) const { return mConditionTextures[size_t(index)]; }
    void SetConditionTexture(int index, cQ3DTextureBinding* texture)
    {
        mConditionTextures[size_t(index)] = texture;
    }
    const float* GetGlobalLight() const { return mGlobalLight.data(); }
    float GetViewYawAngle() const { return mCameraAngles[1]; }
    // Lot-condition looks: the choice by occupant type, model changes, condition textures.
    virtual void ApplyStateEffectToModels(cIVQMOccupant* occupant, uint32 type, uint32 condition);
    void ChangeModels(cIVQMOccupant* occupant, uint32 type, int kind);
    void RebuildDynamicTexture(int slot);

    // Occupant models: the steps that make one occupant's models, and terrain
    // hiding under the occupants that replace the ground.
    // As the command line's switch sets it.
    void SetIgnoreMissingModelData(bool ignore) { mbIgnoreMissingModelData = ignore; }
    // The link holds the only reference to the model returned.
    cIQ3DModelInstance* AddModel(cIVQMOccupant* occupant, const cHBPersistResourceKey& key, int orientation,
                                 bool worldModel, const cQ3DVector3& position, const cQ3DVector3* offset);
    cJXAutoRefCount<cIQ3DModelInstance> CreatePlaceHolderModelInstance(cIVQMOccupant* occupant, int zoom,
                                                                       int rotation, int orientation,
                                                                       bool worldModel);
    void FindModelTransform(cIKZPropertyHolder* holder, bool worldModel, int orientation,
                            const cQ3DVector3& position, const cQ3DVector3* offset, cQ3DTransform& transform);
    bool CreateOccupantShadow(cIVQMOccupant* occupant, int zoom, int rotation);
    bool DoTerrainHidingForOccupantCells(cIVQMOccupant* occupant, uint32 type, bool visible);
    bool DoTerrainHidingForCells(const VQMRect<int>& rect, bool forceHidden);
    // Occupants that make their own models (network pieces, power poles and
    // underground connections): at most ten, each with a reference. False
    // when the occupant gives none.
    virtual bool GetOccupantOwnModels(cIVQMOccupant* occupant, uint32 type, int zoom, int rotation,
                                      std::vector<cJXAutoRefCount<cIQ3DModelInstance>>& models);
    // Which of its cell's triangles an underground piece hides; false for
    // any other occupant.
    virtual bool GetUndergroundHiddenTriangles(cIVQMOccupant* occupant, bool& hideEven, bool& hideOdd);

    // The animation coordinator and background loader, while they exist.
    cVQMAnimationCoordinator* GetAnimationCoordinator() const;
    cVQMModelBackgroundLoader* GetBackgroundLoader() const;

protected:
    // The machine's physical and available memory in MiB; false when the
    // machine does not tell.
    virtual bool QuerySystemMemory(uint32& total, uint32& available);
    // The visible ground in metres and the point the view looks at; false
    // without view utilities or renderer.
    virtual bool QueryViewArea(cQ3DVector3& areaMin, cQ3DVector3& areaMax, cQ3DVector3& focus);

private:
    struct tRecord;

    void ComputeLoadRadii();
    void ReadModelLODOffset();
    void ReadCommandLineSwitches();
    void TakeCityServices();
    void TakeViewZoomAndRotation();
    void TakeCurrentViewFilter();
    void SubscribeForCity();
    void SetUpOccupantFilters();
    void ReleaseServices();
    void HandleOccupantMessage(const cIHBMessage2Standard& message);
    void HandleViewMessage(const cIHBMessage2Standard& message);
    void HandleLotConditionMessage(const cIHBMessage2Standard& message);
    void HandleLitStateMessage(const cIHBMessage2Standard& message);
    void SetViewZoomAndRotation(const cIHBMessage2Standard& message);
    void BeginScrolling();
    void EndScrolling();

    bool IsModelType(uint32 type) const;
    bool Defer(cIVQMOccupant* occupant, eOperation operation);
    void CommitDeferredOperations();
    void CancelCreatedAndDestroyed();
    void CancelChangesOfInserted();
    void Replay(const DeferredOccupantOperation& entry);
    bool IsAcceptedByViewFilter(cIVQMOccupant* occupant) const;

    void ApplyViewChange();
    void StartBackgroundLoadForView();
    void ReloadWholeCityForView();
    void ReloadLoadRect();
    void FinishBulkUpdate();
    void UnloadStrip(const VQMRect<int>& strip);
    bool IsMemoryLow();
    std::vector<cJXAutoRefCount<cIVQMOccupant>> CollectOccupants(const VQMRect<int>& cells,
                                                                 cIVQMOccupantFilter* filter);
    // Lot-condition looks.
    // The lot under the occupant's position, without a reference; null outside the city or without one.
    cIVQMLot* FindLotUnderOccupant(cIVQMOccupant* occupant);
    bool IsOccupantLit(cIVQMOccupant* occupant);
    bool ApplyConditionTexture(cIVQM3DPlaceableObject* link, int slot);

    // Occupant models.
    bool MakeModelsOfType(cIVQMOccupant* occupant, int zoom, int rotation, uint32 type, bool& allViews);
    bool AddOwnModels(cIVQMOccupant* occupant, uint32 type, int zoom, int rotation);
    bool LoadModelsCommon(cIVQMOccupant* occupant, int zoom, int rotation, uint32 type);
    void MarkCommonModel(cIVQMOccupant* occupant, uint32 type, cIQ3DModelInstance* model, bool first);
    void AddFoundationUnderBuilding(cIVQMOccupant* building);
    bool LoadFoundationModels(cIVQMOccupant* occupant, int zoom, int rotation, uint32 type);
    bool LoadPropModels(cIVQMOccupant* occupant, int zoom, int rotation, uint32 type);
    bool FindLotCondition(cIVQMOccupant* occupant, uint32& condition);
    cJXAutoRefCount<cIQ3DResModel> LoadModelResource(const cHBPersistResourceKey& key);
    bool IsBelowThreshold(const char* thresholdProperty, float metres) const;
    bool FindGroundNormal(const cQ3DVector3& position, cQ3DVector3& normal);
    bool TurnModelsInPlace(cIVQMOccupant* occupant, int zoom, int rotation);
    void CollectViewModelIDs(cIVQMOccupant* occupant, int zoom, int rotation, std::vector<uint32>& ids);

    uint32 mRefCount = 0;
    bool mbInitialised = false;
    bool mbSubscribed = false;
    bool mbLoaded = false;
    cJXAutoRefCount<cIHBPersistResourceManager> mpResourceManager;
    cJXAutoRefCount<cIVQM3DRender> mpRenderer;
    VQMViewUtilities* mpViewUtilities = nullptr;
    cJXAutoRefCount<cIVQMAnimationTickManager> mpAnimationTickManager;
    int32 mZoom = -1;
    int32 mRotation = -1;
    int32 mCityWidth = 0;
    int32 mCityDepth = 0;
    VQMRect<int> mCityRect;
    uint32 mSavedWord = 0;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    cJXAutoRefCount<cIVQMLotDeveloper> mpLotDeveloper;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cJXAutoRefCount<cIVQMOccupantFilter> mpViewFilter;
    cJXAutoRefCount<cVQMOccupantTypesFilterHashed> mpModelTypeFilter;
    cJXAutoRefCount<cVQMOccupantTypesFilterHashed> mpTerrainHidingFilter;
    cJXAutoRefCount<cVQMZoomRotationModelChangeOccupantFilter> mpZoomRotationFilter;
    std::array<int32, kZoomCount> mLoadRadius;
    VQMRect<int> mLoadRect;
    VQMPoint<int> mFocusCell;
    bool mbLoading = false;
    VQMPoint<int> mLastFocus;
    uint32 mAllZoomsMask = 0x1F;
    uint32 mAllRotationsMask = 0xF;
    bool mbBackgroundLoading = true;
    bool mbSaving = false;
    bool mbIgnoreMissingModelData = false;
    bool mbViewChanged = false;
    bool mbScrolling = false;
    std::array<float, 3> mGlobalLight{};
    std::array<cJXAutoRefCount<cQ3DTextureBinding>, kConditionTextureCount> mConditionTextures;
    std::vector<DeferredOccupantOperation> mDeferred;
    int32 mDeferralDepth = 0;
    std::array<float, 4> mCameraAngles{};
    int32 mPreviousZoom = -1;
    int32 mPreviousRotation = -1;
    int32 mCurrentZoom = -1;
    int32 mCurrentRotation = -1;
    bool mbBulkUpdate = false;
    cJXAutoMsg2Notification mInitMessages;
    cJXAutoMsg2Notification mCityMessages;
    // The animation coordinator and the background loader it owns.
    cJXAutoRefCount<cVQMAnimationCoordinator> mpAnimationCoordinator;
    cJXAutoRefCount<cVQMModelBackgroundLoader> mpBackgroundLoader;
};
