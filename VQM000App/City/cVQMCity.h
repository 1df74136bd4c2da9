#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/VQMCityComponents.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"

#include <array>
#include <utility>
#include <vector>

class cIHBCommandParameterSet;
class cIHBMessage2Standard;

// The open city: its identity, place, size and cell geometry, and the 57
// components every simulator, manager and tool of the city hangs from. It
// makes itself the process-wide city while it lives. Main thread only.
class cVQMCity : public cIVQMCity,
                 public cIHBMessageTarget2,
                 public cIHBSerializable,
                 public cKZPropertyHolder
{
public:
    static constexpr uint32 kCLSID = 0x8990C372;

    // The city's messages.
    static constexpr uint32 kMsgCityNameChanged = 0x0AB99380;
    static constexpr uint32 kMsgMayorNameChanged = 0x0AB99381;
    static constexpr uint32 kMsgCityEstablished = 0x26D31EC4;
    static constexpr uint32 kMsgCityUnestablished = 0x26D31EC5;

    // The script commands it answers.
    static constexpr uint32 kCmdGetCityName = 0xCBAC4B3F;
    static constexpr uint32 kCmdSetCityName = 0x6BAC4B40;
    static constexpr uint32 kCmdGetMayorName = 0xEBAC4B41;
    static constexpr uint32 kCmdSetMayorName = 0xEBAC4B42;
    static constexpr uint32 kCmdGetCitySize = 0xABAC4A22;
    static constexpr uint32 kCmdGetCityEstablished = 0x8BB5EAE9;
    static constexpr uint32 kCmdSetCityEstablished = 0xABB5EAEB;

    // Its cheat codes.
    static constexpr uint32 kCheatWhereRUFrom = 0xEA73FCC2;
    static constexpr uint32 kCheatHelloMyNameIs = 0xEA73FCD8;

    // Longest names and description, in bytes of whole UTF-8 characters.
    static constexpr uint32 kMaxNameLength = 128;
    static constexpr uint32 kMaxDescriptionLength = 256;

    // The city record: the version written and the oldest one read.
    static constexpr uint16 kRecordVersion = 12;
    static constexpr uint16 kOldestRecordVersion = 8;
    // Records of this group in a loaded file are written back unread.
    static constexpr uint32 kRetainedRecordGroup = 0xAB85E27D;
    static constexpr uint32 kLargestRetainedRecord = 10000000;
    static constexpr cHBPersistResourceKey kCheatCodeRecordKey{0x89D9B9EE, 0x69D9B9F1, 0};
    // The application sends this before a save writes its records.
    static constexpr uint32 kMsgAboutToSave = 0x26C63343;

    // Every city cell is 16 m on a side.
    static constexpr float kCellWidth = 16.0f;
    static constexpr float kInverseCellWidth = 0.0625f;
    // Cities are at most 8192 m, 512 cells, on a side, as the occupant
    // manager also holds.
    static constexpr int32 kLargestCellCount = 512;
    // Difficulties run from 0 to this one.
    static constexpr uint32 kHardestDifficulty = 2;

    cVQMCity();
    ~cVQMCity() override;
    cVQMCity(const cVQMCity&) = delete;
    cVQMCity& operator=(const cVQMCity&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // At a count of 1 or less the city shuts down and is destroyed.
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;

    uint32 GetCitySerialNumber() const override;
    void SetCitySerialNumber(uint32 serial) override;
    uint32 GetNewOccupantSerialNumber() override;
    bool GetOriginalLanguageAndCountry(int& language, int& country) const override;
    bool GetLastLanguageAndCountry(int& language, int& country) const override;
    bool GetCitySaveFilePath(cIHBString& path) const override;
    bool SetCitySaveFilePath(const cIHBString& path) override;
    bool GetCityName(cIHBString& name) const override;
    bool SetCityName(const cIHBString& name) override;
    // The name a city goes by until the player names it: the game's text
    // for it, else "New City".
    static cJXString DefaultCityName();
    bool GetCityNameChanged() const override;
    void SetCityNameChanged(bool changed) override;
    bool GetMayorName(cIHBString& name) const override;
    bool SetMayorName(const cIHBString& name) override;
    bool GetCityDescription(cIHBString& text) const override;
    bool SetCityDescription(const cIHBString& text) override;
    uint32 GetBirthDate() const override;
    void SetBirthDate(uint32 dayNumber) override;
    bool GetEstablished() const override;
    void SetEstablished(bool established) override;
    DifficultyLevel GetDifficultyLevel() const override;
    void SetDifficultyLevel(DifficultyLevel level) override;
    void GetWorldPosition(float& x, float& y) const override;
    void SetWorldPosition(float x, float y) override;
    float GetWorldBaseElevation() const override;
    void SetWorldBaseElevation(float elevation) override;
    uint32 GetWorldHemisphere() const override;

    cIVQMDemolition* GetDemolitionUtility() const override;
    cIVQMHistoryWarehouse* GetHistoryWarehouse() const override;
    cIVQMLotManager* GetLotManager() const override;
    cIVQMOccupantManager* GetOccupantManager() const override;
    cIVQMPropManager* GetPropManager() const override;
    cIVQMZoneManager* GetZoneManager() const override;
    cIVQMLotConfigurationManager* GetLotConfigurationManager() const override;
    cIVQMNetworkManager* GetNetworkManager() const override;
    cIVQMDispatchManager* GetDispatchManager() const override;
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override;
    cIVQMPropDeveloper* GetPropDeveloper() const override;
    cIVQMNetworkLotManager* GetNetworkLotManager() const override;
    cIVQMAutomataManager* GetVehicleManager() const override;
    cIVQMAutomataManager* GetPedestrianManager() const override;
    cIVQMAutomataManager* GetAircraftManager() const override;
    cIVQMAutomataManager* GetWatercraftManager() const override;
    cIVQMAutomataControllerManager* GetAutomataControllerManager() const override;
    cIVQMAutomataScriptSystem* GetAutomataScriptSystem() const override;
    cIVQMCitySituationManager* GetCitySituationManager() const override;
    cIVQMSimulator* GetSimulator() const override;
    cIVQMAuraSimulator* GetAuraSimulator() const override;
    cIVQMBudgetSimulator* GetBudgetSimulator() const override;
    cIVQMBuildingDevelopmentSimulator* GetBuildingDevelopmentSimulator() const override;
    cIVQMCommercialSimulator* GetCommercialSimulator() const override;
    cIVQMCrimeSimulator* GetCrimeSimulator() const override;
    cIVQMDemandSimulator* GetDemandSimulator() const override;
    cIVQMFireProtectionSimulator* GetFireProtectionSimulator() const override;
    cIVQMFlammabilitySimulator* GetFlammabilitySimulator() const override;
    cIVQMFloraSimulator* GetFloraSimulator() const override;
    cIVQMIndustrialSimulator* GetIndustrialSimulator() const override;
    cIVQMLandValueSimulator* GetLandValueSimulator() const override;
    cIVQMNeighborsSimulator* GetNeighborsSimulator() const override;
    cIVQMOrdinanceSimulator* GetOrdinanceSimulator() const override;
    cIVQMPlumbingSimulator* GetPlumbingSimulator() const override;
    cIVQMPoliceSimulator* GetPoliceSimulator() const override;
    cIVQMPollutionSimulator* GetPollutionSimulator() const override;
    cIVQMPowerSimulator* GetPowerSimulator() const override;
    cIVQMResidentialSimulator* GetResidentialSimulator() const override;
    cIVQMTrafficSimulator* GetTrafficSimulator() const override;
    cIVQMWeatherSimulator* GetWeatherSimulator() const override;
    cIVQMMyZellAgentSimulator* GetMyZellAgentSimulator() const override;
    cIVQMDisasterLayer* GetDisasterLayer() const override;
    cIVQMCivicBuildingSimulator* GetCivicBuildingSimulator() const override;
    cIVQMParkManager* GetParkManager() const override;
    cIVQMZoneDeveloper* GetZoneDeveloper() const override;
    cIVQMSeaportDeveloper* GetSeaportDeveloper() const override;
    cIVQMAirportDeveloper* GetAirportDeveloper() const override;
    cIVQMLandfillDeveloper* GetLandfillDeveloper() const override;
    cIVQMLotDeveloper* GetLotDeveloper() const override;
    cIVQMTractDeveloper* GetTractDeveloper() const override;
    cIVQMAdvisorSystem* GetAdvisorSystem() const override;
    cIVQMTutorialSystem* GetTutorialSystem() const override;
    cITRNSurfaceWater* GetSurfaceWater() const override;
    cITRNTerrain* GetTerrain() const override;
    cIVQMEffectsManager* GetEffectsManager() const override;
    cIVQM24HourClock* Get24HourClock() const override;

    uint32 GetCitySizeType() const override;
    bool SetSize(float x, float z) override;
    float SizeX() const override;
    float SizeZ() const override;
    float CellWidthX() const override;
    float CellWidthZ() const override;
    int32 CellCountX() const override;
    int32 CellCountZ() const override;
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override;
    void CellCornerToPosition(int cellX, int cellZ, float& x, float& z) const override;
    void CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const override;
    bool LocationIsInBounds(float x, float z) const override;
    bool CellIsInBounds(int cellX, int cellZ) const override;
    bool CellCornerIsInBounds(int cellX, int cellZ) const override;

    void ToggleSimulationMode() override;
    bool IsInCityTimeSimulationMode() const override;

    uint32 EnableSave() override;
    uint32 DisableSave() override;
    bool IsSaveDisabled() const override;
    uint32 UIIncreaseLockCount() override;
    uint32 UIDecreaseLockCount() override;
    uint32 UIGetLockCount() const override;

    bool SaveObliterated(cIHBPersistDBSegment* segment) override;

    // The names and the description the city had before they were first
    // changed; empty until a set one changes. Kept with the city.
    const cJXString& FirstCityName() const { return mFirstCityName; }
    const cJXString& FirstMayorName() const { return mFirstMayorName; }
    const cJXString& FirstDescription() const { return mFirstDescription; }

    // The city record: identity, place, size, the saved components and the
    // thumbnails flag; the cheat codes and the retained records go into
    // records of their own beside it.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Puts the region-view thumbnails into the segment a save writes: with
    // keep set, or while the city has not changed them, copied from the file
    // at path; otherwise drawn anew, or the stock ones when drawing fails,
    // and those the city's file had when it was loaded when neither can be.
    void WriteRegionViewThumbnail(cIHBPersistDBSegment* segment, const cIHBString& path, bool keep);
    // Keeps every record of the retained group the segment holds, up to
    // kLargestRetainedRecord bytes each, in the segment's key order.
    void ReadRetainedRecords(cIHBPersistDBSegment* segment);
    bool WriteRetainedRecords(cIHBPersistDBSegment* segment) const;
    using tRetainedRecord = std::pair<cHBPersistResourceKey, std::vector<uint8>>;
    const std::vector<tRetainedRecord>& RetainedRecords() const { return mRetainedRecords; }
    bool GetThumbnailsCurrent() const { return mbThumbnailsCurrent; }

    // Commands and cheat codes; always true.
    bool DoMessage(cIHBMessage2* message) override;

    // Creates the components still missing, in table order; a component that
    // loading already made stays. A class the registry cannot make leaves its
    // component absent: noted once, its accessor answers null.
    void CreateCityComponents();

private:
    template <class T> T* Component(eVQMCityComponent row) const { return static_cast<T*>(mComponents[row]); }
    void CreateComponent(eVQMCityComponent row);
    void ShutdownComponent(eVQMCityComponent row);
    void TakeBirthDateFromSimulator();
    cIHBMessageTarget2* Target() { return this; }

    void SubscribeToMessages(bool subscribe);
    void RegisterCommands(bool add);
    void RegisterCheatCodes(bool add);
    void PostNameMessage(uint32 type);
    void SendEstablishedMessage(bool established);

    void DoCheatCode(uint32 cheatID, const cIHBString* typed);

    bool ReadIdentity(cIHBIStream& stream, uint16 version);
    bool ReadGeometry(cIHBIStream& stream);
    void ReadComponents(cIHBIStream& stream, uint16 version);
    void AdoptLoadedComponent(eVQMCityComponent row, void* face);
    bool WriteCheatCodes(cIHBOStream& stream) const;
    void ReadCheatCodes(cIHBIStream& stream);
    void ReadLocalizedNames(cIHBPersistDBSegment* segment);
    bool CopyThumbnails(cIHBPersistDBSegment* segment, const cIHBString& path);
    void ReadThumbnails(cIHBPersistDBSegment* segment);
    void DoCommand(uint32 command, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out);

    // The name first becomes the first name when that is still empty.
    static void Rename(cJXString& current, cJXString& first, const cIHBString& name, uint32 maxLength);

    uint32 mRefCount = 0;
    bool mbInitialized = false;
    bool mbEstablished = false;
    DifficultyLevel mDifficultyLevel = DifficultyLevel(0);
    // Set when the city is read from a file; keeps the cheat-code history.
    bool mbLoadedFromFile = false;
    bool mbCityNameChanged = false;
    uint32 mCitySerialNumber = 0;
    uint32 mOccupantSerialCounter = 0;
    int32 mOriginalLanguage = 0;
    int32 mOriginalCountry = 0;
    int32 mLastLanguage = 0;
    int32 mLastCountry = 0;
    uint32 mBirthDate = 0;
    cJXString mSaveFilePath;
    cJXString mCityName;
    cJXString mFirstCityName;
    cJXString mMayorName;
    cJXString mFirstMayorName;
    cJXString mDescription;
    cJXString mFirstDescription;
    float mWorldPositionX = 122.06f;
    float mWorldPositionY = 37.91f;
    float mWorldBaseElevation = 46.0f;
    uint32 mSaveDisableCount = 0;
    uint32 mUILockCount = 0;
    float mSizeX = 0.0f;
    float mSizeZ = 0.0f;
    float mCellWidthX = kCellWidth;
    float mCellWidthZ = kCellWidth;
    // Stored with the city; the geometry uses kInverseCellWidth.
    float mInverseCellWidthX = kInverseCellWidth;
    float mInverseCellWidthZ = kInverseCellWidth;
    int32 mCellCountX = 0;
    int32 mCellCountZ = 0;
    bool mbThumbnailsCurrent = true;
    std::vector<tRetainedRecord> mRetainedRecords;
    // The region-view thumbnails the city's file held, written back byte for
    // byte by saves that draw none.
    std::vector<tRetainedRecord> mThumbnailRecords;
    // One counted reference each, by table row.
    std::array<cIHBUnknown*, kCityComponentCount> mComponents{};
};
