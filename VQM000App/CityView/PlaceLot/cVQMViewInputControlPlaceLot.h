#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/VQMDrawTypes.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMLocalGridHelper.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

#include <array>
#include <unordered_set>
#include <vector>

class cIKZPropertyHolder;
class cIKZResExemplar;
class cIVQMOccupant;
class cIVQMBuildingDevelopmentSimulator;
class cIVQMLotConfiguration;
class cIVQMLotConfigurationManager;
class cIVQMNetworkOccupant;
class cIVQMVisualEffect;

// The tool that places a lot with its building: a civic building, a reward,
// a park, a utility or a station. It previews the building under the
// cursor, turns the lot toward the streets, explains in cursor text why a
// spot is refused and what the lot costs, and on a click clears the site,
// zones it, creates the lot, builds the building and charges the budget.
// Every check runs as a dry run before anything in the city changes.
class cVQMViewInputControlPlaceLot : public cVQMViewInputControl, public cIHBMessageTarget2
{
public:
    // The message target part answers this interface too.
    static constexpr uint32 kMessageTargetIID = 1;
    static constexpr uint32 kMsgGridToggled = 0x277A9364;
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgCoverageEffectFinished = 0x49D5B83F;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
    static constexpr uint32 kMsgVideoPreferencesApplied = 0xC9F775BB;
    static constexpr uint32 kToolID = 0x88F154FB;
    static constexpr uint32 kCursorID = 0x88E70B76;
    static constexpr uint32 kPlaceableCursorID = 0x417EE36B;
    static constexpr uint32 kCursorTextID = 0xE9C877FA;
    static constexpr uint32 kMessageGroup = 0x0A419226;
    static constexpr uint32 kOffTerrainMessage = 0xCA711914;
    static constexpr uint32 kSiteNotClearableMessage = 0x6A711969;
    // The refusal text of each lot manager check result below 8.
    static constexpr std::array<uint32, 8> kResultMessage = {0xCA711914, 0xAA71194E, 0xAA711938, 0x6A71193F,
                                                             0xCABC118F, 0x6A711955, 0xAA71195C, 0x6A711944};
    static constexpr int32 kRefusedSound = int32(0xAA62C9D5);
    static constexpr uint32 kRotateCCWCommand = 0x6A935CD1;
    static constexpr uint32 kRotateCWCommand = 0x6A935CD5;
    // Mouse-move flag of the rotate keys: keep the player's facing.
    static constexpr uint32 kPlayerFacingFlag = 0x100;
    static constexpr uint32 kTollBoothLotConfiguration = 0xEBF9A440;
    static constexpr float kCellWidth = 16.0f;
    static constexpr int64 kNoCost = -100000;
    static constexpr int kDefaultRemainingPlacements = 1000;
    // At most this many ferry terminals of one type stand in a city.
    static constexpr int kFerryTerminalCap = 16;
    static constexpr uint32 kPropSinglePlacement = 0xEA2E078B;
    static constexpr uint32 kPropSinglePlacementFlag = 0xEA3209F8;
    static constexpr uint32 kPropFerryTerminalType = 0x0BD86FD3;
    static constexpr uint32 kPropPipeConnection = 0x88ED3303;
    static constexpr uint32 kAirportGroup = 0x1508;
    static constexpr uint32 kSeaportGroup = 0x1509;
    static constexpr uint32 kLandmarkGroup = 0x1401;
    static constexpr uint32 kUtilityGroup = 0x1302;
    static constexpr uint32 kLandmarkDataView = 10;
    static constexpr uint32 kUtilityDataView = 242;
    // Surface networks whose pieces the lot's front counts.
    static constexpr uint32 kFrontStreetMask = 0x449;
    // Surface networks that carry toll booths.
    static constexpr uint32 kTollBoothMask = 0x1045;

    // The effect parameter that takes the footprint's texture.
    static constexpr uint32 kFootprintTextureParam = 6;
    // The effect parameter that takes a constraint area's cells.
    static constexpr uint32 kConstraintAreaParam = 12;

    // A building or prop drawn on the lot under the cursor, with its turn
    // and its offset from the lot centre.
    struct cPreviewProp
    {
        uint8 rotation = 0;
        float offset[3] = {};
        cJXAutoRefCount<cIVQMPropOccupant> occupant;
    };

    cVQMViewInputControlPlaceLot(int mode, uint32 lotConfigurationID, uint32 buildingType,
                                 bool includeMonopolyLots);

    // One placement of a configuration by a tool made for it alone, as a
    // test script places a lot; false when the tool cannot start or refuses.
    static bool PlaceLotOnce(uint32 lotConfigurationID, const cQ3DVector3& position, int facing,
                             bool showEffects);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }
    bool Init() override;
    bool Shutdown() override;
    // Coverage upkeep and the view's turns; never consumes a message.
    bool DoMessage(cIHBMessage2* message) override;
    bool OnKeyDown(uint32 key, uint32 modifiers) override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseExit() override;

    bool PlaceLot(const cQ3DVector3& position, int facing, bool showEffects, VQMRect<int>& cells);
    bool CanPlaceLot(const cQ3DVector3& position, int facing, VQMRect<int>& cells, bool& onMap, int64& cost,
                     int& result, cJXString& message);
    bool CanDemolishLot(const VQMRect<int>& cells, int64* cost);
    bool GetAutomaticFacingAndCellCoverage(cIVQMLotConfiguration* configuration, cQ3DVector3& position,
                                           int& facing, VQMRect<int>& cells);
    bool GetLotCenterAndCellCoverage(int facing, float x, float z, float& centreX, float& centreZ,
                                     VQMRect<int>& cells);
    int GetLotFacingStreetCount(const VQMRect<int>& cells, int facing);
    bool PickTollBoothLotAndOrientation(uint32& lotConfigurationID, int& facing, cQ3DVector3& position,
                                        VQMRect<int>& cells);
    bool SeekCompatibleNetworks(const VQMRect<int>& cells, int maxSteps, int networkType);
    void ChangeLotConfiguration(uint32 id);
    // Developer aids: the pick dialogs, a list of the choices at the cursor;
    // a dismissed list keeps the current choice.
    uint32 DoUserLotConfigurationTypePick(uint32 current);
    uint32 DoUserBuildingTypePick(uint32 current);
    cJXString LotConfigurationName(uint32 id) const;
    // The ID of the row the player picks from names, or current.
    uint32 PickFromList(const std::vector<uint32>& ids, const std::vector<cJXString>& names, uint32 current);

    uint32 GetLotConfigurationID() const { return mLotConfigurationID; }
    int GetPlayerFacing() const { return mPlayerFacing; }
    int GetFacingInUse() const { return mFacingInUse; }
    bool IsPlaceable() const { return mbPlaceable; }
    bool IsOnMap() const { return mbOnMap; }
    bool IsTollBoothMode() const { return mbTollBoothMode; }
    const VQMRect<int>& GetNoPlacementRect() const { return mNoPlacementRect; }
    const cJXString& GetMessage() const { return mMessage; }
    // The text instance of the message shown; 0 when none is.
    uint32 GetMessageInstance() const { return mMessageInstance; }
    int64 GetPlopCost() const { return mPlopCost; }
    int GetRemainingPlacements() const { return mRemainingPlacements; }
    uint32 GetCoverageCategories() const { return mCoverageCategories; }
    float GetOuterCoverageRadius() const { return mOuterRadius; }
    uint32 GetDataView() const { return mDataView; }
    const cQ3DVector3& GetFeedbackPosition() const { return mFeedbackPosition; }
    cIVQMPropOccupant* GetPreviewBuilding() const { return mPreviewBuilding.occupant; }
    size_t GetPreviewPropCount() const { return mPreviewProps.size(); }

protected:
    ~cVQMViewInputControlPlaceLot() override;

private:
    // A position's lot centre, cells and facing, as a mouse move chooses them.
    struct tLotSpot
    {
        cQ3DVector3 position;
        int facing = 0;
        VQMRect<int> cells;
    };

    static bool BuildingHasGroup(const cIKZPropertyHolder* exemplar, uint32 group);

    void Subscribe(bool on);
    void RecalcCoverage();
    bool PickBuildingAndLot();
    void PickLotConfiguration();
    cIVQMLotConfiguration* GetLotConfiguration();
    uint32 GetBuildingType();
    bool GetBuildingExemplar(cJXAutoRefCount<cIKZResExemplar>& exemplar);
    void ReadBuildingProfile();
    void GetBuildingPreviewModel();
    void CreatePreviewBuilding();
    void CreatePreviewProps(uint32 width, uint32 depth);
    void SetPropOccupantDrawAttributes(const cPreviewProp& preview, const cQ3DVector3& position,
                                       const VQMDrawAttributes& attributes, bool show);
    static void SetPreviewModelsDrawAttributes(const cPreviewProp& preview,
                                               const VQMDrawAttributes& attributes);
    void ReadServiceCoverage(const cIKZPropertyHolder* properties);
    void ShowServiceCoverage();
    void ReadRemainingPlacements(const cIKZPropertyHolder* properties);
    void ReleaseLotConfigurationEffects();
    void ShowPreviewBuilding(const cQ3DVector3& position, bool placeable, bool show);

    bool ChooseSpot(uint32 flags, tLotSpot& spot);
    bool CheckSpot(uint32 flags, tLotSpot& spot, bool& onMap, cJXString& message);
    bool IsInsideNoPlacementRect(float x, float z) const;
    void SetRefusal(uint32 instance, cJXString& message);
    void ShowMessage(const cJXString& message, uint32 instance);
    void SetVisualUserFeedback(bool placeable, bool onMap, const cQ3DVector3& position);
    void ShowDirectionEffects(bool placeable, const cQ3DVector3& position);
    void StopDirectionEffects();
    void ShowLocalGrid();
    void ShowPlacedFeedback();
    void MakeFootprintTexture();
    void ReleaseFootprintTexture();
    void SetConstraintFeedback(const cQ3DVector3& position);
    void StopConstraintFeedback();
    cJXAutoRefCount<cIVQMVisualEffect> CreateEffect(const char* name);
    cJXAutoRefCount<cIVQMVisualEffect> StartEffectAt(const char* name, const cQ3DVector3& position,
                                                     float scale);

    bool ClearSite(const VQMCellRegion<int>& site, bool commit);
    bool ZoneSite(const VQMCellRegion<int>& site, bool commit, int64 cost);
    int GetLotZoneType();
    bool IsInCityTutorialRegion(const VQMRect<int>& cells);
    // What building the lot needs that is known before the site is cleared.
    bool CanBuildLot();
    bool BuildLot(const VQMRect<int>& cells, int facing, int64 cost);
    void ConnectBuilding(const VQMRect<int>& cells, cIVQMOccupant* building);
    void StartPlacementEffects(const cQ3DVector3& position, const VQMRect<int>& cells);

    // The midpoint of the centres of the rectangle's first and last cell.
    static cQ3DVector3 CellsMidpoint(const VQMRect<int>& cells, float y);
    bool TollBoothPiece(int x, int z, cIVQMNetworkOccupant*& piece, cIVQMNetworkManager::eNetworkType& type);

    int mMode;
    uint32 mLotConfigurationID;
    uint32 mBuildingType;
    bool mbIncludeMonopolyLots;
    int mPlayerFacing = 0;
    int mFacingInUse = 0;
    int mLastFeedbackFacing = -1;
    int32 mLastMouseX = 0;
    int32 mLastMouseY = 0;
    cJXAutoRefCount<cIVQMLotConfigurationManager> mpLotConfigurations;
    cJXAutoRefCount<cIVQMBuildingDevelopmentSimulator> mpBuildings;
    std::unordered_set<uint32> mCandidates;
    VQMRect<int> mNoPlacementRect{0, 0, -1, -1};
    bool mbPlaceable = false;
    bool mbOnMap = false;
    cQ3DVector3 mFeedbackPosition{0, -3.4028235e38f, 0};
    cJXString mMessage;
    uint32 mMessageInstance = 0;
    // The text instance the last check refused with; 0 for none.
    uint32 mCheckedMessageInstance = 0;
    cJXString mPreviewCoverageEffectName;
    cJXString mPlacementCoverageEffectName;
    cVQMLocalGridHelper mLocalGrid;
    cJXAutoRefCount<cIVQMVisualEffect> mpPreviewCoverageEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mpFootprintEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mpArrowEffect;
    cJXAutoRefCount<cQ3DTextureBinding> mpFootprintTexture;
    float mfFootprintWorldSize = 0;
    // The areas that must lie on land (red) and on water (blue); effects
    // past the count in use stand stopped for the next lot.
    std::vector<cJXAutoRefCount<cIVQMVisualEffect>> mLandAreaEffects;
    std::vector<cJXAutoRefCount<cIVQMVisualEffect>> mWaterAreaEffects;
    bool mbPlacementEffectRunning = false;
    cPreviewProp mPreviewBuilding;
    std::vector<cPreviewProp> mPreviewProps;
    float mInnerRadius = 0;
    float mOuterRadius = 0;
    uint32 mCoverageCategories = 0;
    int64 mPlopCost = kNoCost;
    int64 mPlacementCost = kNoCost;
    uint32 mDataView = 0;
    bool mbTollBoothMode = false;
    int mRemainingPlacements = kDefaultRemainingPlacements;
};
