#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Occupants/cIVQMConstructionOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

#include <array>
#include <cstddef>
#include <vector>

class cIHBMessage2;
class cIKZPropertyHolder;
class cIQ3DModelInstance;
class cIVQMAutomaton;
class cIVQMBuildingOccupant;
class cIVQMLot;
class cIVQMPropOccupant;
class cIVQMPropOccupantVisualEffect;
class cQ3DTextureBinding;
class cIVQMDrawContext;

// The site that stands on a lot while its building grows: a scaffold drawn
// by the site itself, a swinging tower crane, props on the ground and on the
// scaffold top, workers, dust and welding sparks. It drives the building's
// completion from 0 to 100 % over the building's construction days and
// removes itself when the building is done. The site is its own model
// instance.
class cVQMConstructionOccupant : public cIVQMConstructionOccupant,
                                 public cIHBMessageTarget2,
                                 public cVQMOccupant,
                                 public cQ3DModelInstanceBasic
{
public:
    static constexpr uint32 kCLSID = 0xA97F909E;
    static constexpr uint32 kOccupantType = 0x096E763C;
    static constexpr uint16 kRecordVersion = 5;
    // Version 4 stored the transform in its older form.
    static constexpr uint16 kOldestRecordVersion = 4;
    static constexpr uint32 kOccupantGroup = 0x5007;
    static constexpr int kModelInstanceProperties = 5;
    static constexpr uint32 kTickValue = 128;

    static constexpr uint32 kMsgNewDay = 0x66956814;
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    // Void1 and Void2 are the old and the new view description.
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
    // Void2 is the new cVQMViewFilterInformation.
    static constexpr uint32 kMsgViewFilterChanged = 0x06CDB65B;
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    // Posted whenever a scaffold-growing phase begins (data 1).
    static constexpr uint32 kMsgConstructionProgress = 0x49E7B1E2;
    // Posted at the start (data 1) and at shutdown (data 0).
    static constexpr uint32 kMsgConstructionSite = 0xC9E7B1E8;
    // Posted with the building when its completion changes.
    static constexpr uint32 kMsgBuildingCompletion = 0x2977AE2F;

    // Interfaces of the saved references.
    static constexpr uint32 kLotIID = 0xE818FCED;
    static constexpr uint32 kBuildingIID = 0x87DDA3A9;
    static constexpr uint32 kPropIID = 0xE9793A65;
    static constexpr uint32 kVisualEffectIID = 0x2977AA49;
    static constexpr uint32 kAutomatonIID = 0xA9B40F05;

    // A construction time of 0 days counts as this.
    static constexpr uint32 kDefaultConstructionDays = 10;
    // Animation milliseconds per phase day.
    static constexpr float kPhaseMsPerDay = 500.0f;
    static constexpr float kBaseHeightAboveBuilding = 0.1f;
    static constexpr float kInitialScaffoldHeight = 0.001f;

    // Construction states.
    enum : int8
    {
        kStateRaising = 0,
        kStateScaffoldGrowing = 1,
        kStateBuildingGrowing = 2,
        kStateDismantling = 3,
        kStateFinished = 4,
    };
    // Crane states.
    enum : int8
    {
        kCraneSwinging = 0,
        kCranePausing = 1,
        kCraneWaiting = 2,
    };

    static constexpr int kSideCount = 4;
    static constexpr int kAreaCount = 8;
    static constexpr int kCraneModelCount = 3;
    static constexpr int kTextureRows = 6;
    static constexpr int kZoomCount = 5;
    static constexpr int kPlankRow = 4;
    static constexpr int kGirderRow = 5;
    static constexpr int kPostVertexCount = 80;
    static constexpr int kCranePostVertexCount = 16;
    static constexpr int kPlankVertexCount = 16;

    // x, y, z, u, v.
    struct cTexturedVertex
    {
        float x, y, z, u, v;
    };
    // x, y, z and the lit red, green, blue, then 255.
    struct cLitVertex
    {
        float x, y, z;
        uint8 rgba[4];
    };
    // One worker of the crew.
    struct CrewData
    {
        // Always false for a new worker; carried through save and load.
        bool mbReserved = false;
        bool mbOnRoof = false;
        cJXAutoRefCount<cIVQMAutomaton> mpAutomaton;
    };
    // A prop type the site may place, with its x and z sizes.
    struct ConstructionPropEntry
    {
        uint32 mPropType;
        float mSizeX;
        float mSizeZ;
    };
    // Free rectangles of the lot; only x and z count, y runs from 0 to 1.
    using Area = cQ3DBoundingBox;
    using Areas = std::array<Area, kAreaCount>;

    // Class-wide tuning, overridden by the tuning exemplar.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0x2989FD57;
    static constexpr uint32 kTuningInstance = 0x8989DBE3;
    static constexpr uint32 kSegmentHeightProperty = 0x8989EC22;
    static constexpr uint32 kPostWidthProperty = 0x8989EC23;
    static constexpr uint32 kScaffoldGapProperty = 0x8989EC24;
    static constexpr uint32 kPlankWidthProperty = 0x8989EC25;
    static constexpr uint32 kPlankTextureScaleProperty = 0x8989EC26;
    static constexpr uint32 kScaffoldTextureScaleProperty = 0x8989EC27;
    static constexpr uint32 kGirderTextureScaleProperty = 0x8989EC28;
    static constexpr uint32 kScaffoldGrowthRateProperty = 0x8989EC29;
    static constexpr uint32 kScaffoldRemovalRateProperty = 0x8989EC2A;
    static constexpr uint32 kCranePostWidthProperty = 0x8989EC2B;
    static constexpr uint32 kCranePostToBuildingGapProperty = 0x8989EC2C;
    static constexpr uint32 kCraneHeightAboveScaffoldProperty = 0x8989EC2D;
    static constexpr uint32 kCraneTimeOfFullRotationProperty = 0x8989EC2E;
    // The building exemplar's crane rule: 1 outer, 2 inner, 3 outer or inner.
    static constexpr uint32 kCraneRuleProperty = 0xAA83558F;

    static constexpr uint32 kCraneModelType = 0x5AD0E817;
    static constexpr uint32 kCraneModelGroup = 0xBADB57F1;
    static constexpr uint32 kCraneModelIID = 0x9AD0E7E3;
    static constexpr uint32 kScaffoldTextureType = 0x7AB50E44;
    static constexpr uint32 kScaffoldTextureGroup = 0x1ABE787D;
    // The lot's ground while it is built on: one of four cell textures, a
    // step apart.
    static constexpr uint32 kGroundTextureBase = 0xA990C100;
    static constexpr uint32 kGroundTextureCount = 4;
    static constexpr uint32 kGroundTextureStep = 0x100;
    static constexpr uint32 kWorkerGroup = 0x4101;
    static constexpr uint32 kWorkerFlags = 0x32000;
    static constexpr uint32 kWorkerKeyType = 0x29A5D1EC;
    static constexpr uint32 kWorkerKeyGroup = 0x49A593E7;
    static constexpr uint8 kWorkerPriority = 50;
    static constexpr uint32 kWorkerAutomataFlag = 2;
    static constexpr int kLeastEffectPriorityForWorkers = 3;

    static float sfSegmentHeight;
    static float sfPostWidth;
    static float sfScaffoldGap;
    static float sfPlankWidth;
    static float sfPlankTextureScale;
    static float sfScaffoldTextureScale;
    static float sfGirderTextureScale;
    static float sfScaffoldGrowthRate;
    static float sfScaffoldRemovalRate;
    static float sfCranePostWidth;
    static float sfCranePostToBuildingGap;
    static float sfCraneHeightAboveScaffold;
    static float sfCraneTimeOfFullRotation;
    static float sfCraneLength[kCraneModelCount];
    static float sfCraneFrontArmLength[kCraneModelCount];
    static float sfCraneBackArmLength[kCraneModelCount];
    static std::vector<ConstructionPropEntry> sPropList;
    static uint32 snUniversalPropCount;
    static uint32 snTotalPropCount;
    static bool sbStaticInitialized;
    // One generator for every site.
    static cJXRandom sRandom;

    static const uint32 kCraneModelId[kCraneModelCount];
    static const uint32 kScaffoldTextureResId[kTextureRows];
    static const uint32 kUniversalProps[5];
    static const uint32 kGroundOnlyProps[3];
    static const uint32 kGroundAutomata[3];
    static const uint32 kRoofAutomata[2];
    static const int kVertexToCorner[kSideCount][4];
    static const int kGirderVertexToCorner[4];
    static const int kDrawOrderByRotation[4][kSideCount];
    static const int kSideDepthOffset[kSideCount];
    static const int kPropOrientationTable[4];

    cVQMConstructionOccupant();

    // Never less than a site, whatever is asked.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Counts by hand: its identity and count build on its base cVQMOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMOccupant* AsOccupant() override { return static_cast<cVQMOccupant*>(this); }
    void SetLot(cIVQMLot* lot) override;

    bool Init() override;
    bool Shutdown() override;
    // Version 5.
    bool Write(cIHBOStream& stream) const override;
    // Versions 4 and 5; the drawing data follows on the city-initialised
    // message.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    void GetPosition(float pos[3]) override;
    // A site does not move.
    void SetPosition(const float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;
    cIHBUnknown* GetOwner() const override;
    void SetOwner(cIHBUnknown* owner) override;
    void GetBounds(cQ3DBoundingBox& out) override;
    void GetWorldBounds(cQ3DBoundingBox& out) override { out = mWorldBounds; }
    void GetTransform(cQ3DTransform& out) const override { out = mTransform; }
    void SetTransform(const cQ3DTransform& transform) override;
    uint32 GetSortValue(uint32& out) const override;
    cIQ3DResModel* GetResModel() const override { return nullptr; }
    int32 Draw(cIQ3DModelRenderer* renderer, bool flag) override;
    bool DoMessage(cIHBMessage2* message) override;

    // Class-wide set-up, once per run: generator, tuning, cranes, props.
    static void StaticInit();
    // Back to the defaults, so that the next StaticInit reads afresh.
    static void StaticShutdown();
    // Tests draw from a known sequence.
    static void SeedRandom(uint32 seed);
    // The tuning statics from the exemplar; absent properties leave them.
    static void ReadTuning(cIKZPropertyHolder* exemplar);
    static void MeasureCraneModels();
    static void BuildPropList();

    // Schedule helpers, whole days.
    // Nearest whole number, ties to even, then a result of 2 or more is 1.
    static uint32 CappedPhaseDays(float days);
    static uint32 SegmentBuildDays(uint32 totalDays, uint32 raiseDays, uint32 segmentScaffoldDays,
                                   uint32 removalDays, uint32 segmentCount);

    // Layout.
    void RebuildModel();
    void SetScaffoldHeight(float height);
    void DivideLot(Areas& areas);
    void AttemptAddCrane(Areas& areas);
    bool AttemptAddOuterCrane(Areas& areas);
    bool AttemptAddInnerCrane();
    void CreateCrane(float x, float z, uint8 modelIndex);
    void AddGroundProps(Areas& areas);
    void AddRoofProps(Area& roofArea);
    bool CreateAndPlaceProp(Area& area, uint32 entryIndex, cIVQMPropOccupant*& out, bool onGround);
    // The area becomes the largest of what lies beside the rectangle.
    static void RemoveRectangle(Area& area, const Area& rectangle);
    void CreateConstructionCrew(Areas& areas, Area& roofArea);
    void CreateAutomata(Area& area, bool onRoof, uint32 workerType);
    void CreateDustClouds();
    void CreateSparks();
    void RepositionSparks();
    void CreateLotTexture();
    void DoRotationChange();

    // Schedule and animation.
    void DoDailySim();
    void DoAnimationTick(uint32 milliseconds);
    void AnimateCrane(uint32 milliseconds);
    void SetCraneYaw(float yaw);
    void SetBuildingCompletion(float fraction);

    // What the site holds, for its tests and its drawing.
    int8 GetState() const override { return mState; }
    uint32 GetStartDay() const { return mStartDay; }
    uint32 GetNextPhaseDay() const { return mNextPhaseDay; }
    uint32 GetSegmentCount() const { return mSegmentCount; }
    uint32 GetSegmentsDone() const { return mSegmentsDone; }
    uint32 GetRaiseDays() const { return mRaiseDays; }
    uint32 GetSegmentScaffoldDays() const { return mSegmentScaffoldDays; }
    uint32 GetRemovalDays() const { return mRemovalDays; }
    uint32 GetSegmentBuildDays() const { return mSegmentBuildDays; }
    uint32 GetPhaseTime() const { return mPhaseTime; }
    float GetBaseHeight() const { return mBaseHeight; }
    float GetScaffoldExtraHeight() const { return mScaffoldExtraHeight; }
    float GetGroundLevel() const { return mScaffoldBounds.minimum.y; }
    float GetScaffoldHeight() const { return mScaffoldBounds.maximum.y; }
    const cQ3DBoundingBox& GetScaffoldBounds() const { return mScaffoldBounds; }
    bool HasCrane() const { return mbHasCrane; }
    bool IsLightingDirty() const { return mbLightingDirty; }
    bool IsRebuildAfterLoad() const { return mbRebuildAfterLoad; }
    uint8 GetCraneModelIndex() const { return mCraneModelIndex; }
    const cQ3DVector3& GetCranePosition() const { return mCranePosition; }
    cIQ3DModelInstance* GetCraneModel() const { return mpCraneModel; }
    int8 GetCraneState() const { return mCraneState; }
    uint32 GetCraneElapsed() const { return mCraneElapsed; }
    uint32 GetCraneStateDuration() const { return mCraneStateDuration; }
    float GetCraneYawMinimum() const { return mCraneYawMinimum; }
    float GetCraneYawMaximum() const { return mCraneYawMaximum; }
    float GetCraneTargetYaw() const { return mCraneTargetYaw; }
    float GetCraneStartYaw() const { return mCraneStartYaw; }
    cIVQMLot* GetLot() const { return mpLot; }
    cIVQMBuildingOccupant* GetBuilding() const { return mpBuilding; }
    const std::vector<cJXAutoRefCount<cIVQMPropOccupant>>& GetGroundProps() const { return mGroundProps; }
    const std::vector<cJXAutoRefCount<cIVQMPropOccupant>>& GetRoofProps() const { return mRoofProps; }
    const std::vector<cJXAutoRefCount<cIVQMPropOccupantVisualEffect>>& GetSparks() const { return mSparks; }
    cIVQMPropOccupantVisualEffect* GetDust() const { return mpDust; }
    const std::vector<CrewData>& GetCrew() const { return mCrew; }
    const std::vector<cTexturedVertex>& GetSideQuad(int side) const { return mSideQuads[size_t(side)]; }
    const std::vector<cTexturedVertex>& GetPlanks() const { return mPlanks; }
    const std::vector<cTexturedVertex>& GetGirders() const { return mGirders; }
    const std::vector<cLitVertex>& GetPosts() const { return mPosts; }
    const std::vector<cLitVertex>& GetCranePost() const { return mCranePost; }

protected:
    ~cVQMConstructionOccupant() override;

    // Tests set a site's state directly.
    friend struct cConstructionSiteTestAccess;

private:
    // Start on a lot.
    void StartSchedule();
    void StartCraneSwing();
    void FurnishLot();
    // The daily step's actions.
    void BeginSegment(uint32 today);
    void FinishBuilding();
    float CurrentPhaseProgress() const;
    uint32 CurrentPhaseDays() const;
    void ChooseNextCraneState();
    // Messages.
    void SendConstructionMessage(uint32 type, bool flag);
    void AddToRenderer();
    void ShowInRenderer(bool show);
    void FollowViewFilter(cIHBMessage2* message);
    void FollowViewChange(cIHBMessage2* message);
    void RebuildAfterLoad();
    // The saved height of a building-growing phase's scaffold, when it lies
    // within the segment it grew by.
    float LoadedSegmentScaffoldHeight(float saved) const;
    void Subscribe(bool on);
    // Textures and drawing.
    // The crane model at the crane position, its turn kept.
    void PlaceCraneModel();
    void LoadTextures();
    void ReleaseTextures();
    // The row's texture at the context's zoom, or none.
    void BindTexture(cIVQMDrawContext& context, int row);
    void DrawScaffold(cIVQMDrawContext& context);
    void DrawSides(cIVQMDrawContext& context);
    void DrawGirders(cIVQMDrawContext& context);
    void DrawPlanks(cIVQMDrawContext& context);
    void DrawPosts(cIVQMDrawContext& context);
    void DrawCranePost(cIVQMDrawContext& context);
    void FreeVertexArrays();
    // Removing what the site placed.
    void RemoveProps(std::vector<cJXAutoRefCount<cIVQMPropOccupant>>& props);
    void RemoveEffects();
    void RemoveCrew();
    // Record.
    // Calls field(stream, member) for every field after the occupant
    // record, in record order; Site is the site, const or not.
    template <class Site, class Field> static void ForEachRecordField(Site& site, Field&& field);

    cJXAutoRefCount<cIVQMLot> mpLot;
    cJXAutoRefCount<cIVQMBuildingOccupant> mpBuilding;
    cQ3DTransform mTransform;
    cQ3DBoundingBox mWorldBounds;
    cQ3DBoundingBox mScaffoldBounds;
    bool mbHasCrane = false;
    bool mbRebuildAfterLoad = false;
    // Empty until allocated.
    std::array<std::vector<cTexturedVertex>, kSideCount> mSideQuads;
    std::vector<cTexturedVertex> mPlanks;
    std::vector<cTexturedVertex> mGirders;
    std::vector<cLitVertex> mPosts;
    cVQMPackedRenderState mRenderState;
    bool mbLightingDirty = false;
    cJXAutoRefCount<cIQ3DModelInstance> mpCraneModel;
    cQ3DVector3 mCranePosition;
    std::vector<cLitVertex> mCranePost;
    // By row (use) and zoom; all null while not loaded.
    std::array<std::array<cQ3DTextureBinding*, kZoomCount>, kTextureRows> mTextures{};
    uint8 mCraneModelIndex = 0;
    std::vector<cJXAutoRefCount<cIVQMPropOccupant>> mGroundProps;
    std::vector<cJXAutoRefCount<cIVQMPropOccupant>> mRoofProps;
    std::vector<cJXAutoRefCount<cIVQMPropOccupantVisualEffect>> mSparks;
    cJXAutoRefCount<cIVQMPropOccupantVisualEffect> mpDust;
    int8 mState = kStateRaising;
    uint32 mStartDay = 0;
    uint32 mReservedWord = 0;
    uint32 mNextPhaseDay = 0;
    uint32 mSegmentCount = 1;
    uint32 mSegmentsDone = 0;
    float mScaffoldExtraHeight = 0.0f;
    float mBaseHeight = 0.0f;
    uint32 mRaiseDays = 0;
    uint32 mSegmentScaffoldDays = 0;
    uint32 mRemovalDays = 0;
    uint32 mSegmentBuildDays = 0;
    uint32 mPhaseTime = 0;
    int8 mCraneState = kCraneSwinging;
    float mCraneYawMinimum = 0.0f;
    float mCraneYawMaximum = 0.0f;
    bool mbReservedFlag = false;
    uint32 mCraneElapsed = 0;
    uint32 mCraneStateDuration = 0;
    float mCraneTargetYaw = 0.0f;
    float mCraneStartYaw = 0.0f;
    std::vector<CrewData> mCrew;
    bool mbSubscribed = false;
};

cIHBUnknown* ZADID_CreatecVQMConstructionOccupant();
