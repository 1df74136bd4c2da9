#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class cVQMTutorialRegistry;

// The player's regions: one region per folder of the regions folder (but
// "Downloads"), exactly one of them active. An empty regions folder is
// filled from the regions of the game data, else gets a starter region.
// The nation also answers how the economy favours each demand type as a
// city grows older. Main thread only.
class cVQMNation : public cIVQMNation, public cIHBMessageTarget2, public cIHBSerializable
{
public:
    static constexpr uint32 kClassID = 0xC9DC0477;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0x4A1F6115;
    static constexpr uint32 kPropEconomyTypes = 0x4A1F629F;
    static constexpr uint32 kPropFirstEconomyCurve = 0x4A1F62A0;
    static constexpr uint32 kPropDifficultyOffsets = 0x4A1F6300;
    static constexpr uint32 kMsgPostCityInit = 0x26D31EC1;
    static constexpr uint32 kMsgPreCityShutdown = 0x26D31EC2;
    static constexpr uint32 kMsgResetTutorials = 0xAC3B3FA6;
    // The stored name of the last region used is at most this long.
    static constexpr uint32 kRegionNameSize = 64;

    cVQMNation() = default;
    cVQMNation(const cVQMNation&) = delete;
    cVQMNation& operator=(const cVQMNation&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    const cIHBString& GetRegionDirectory() override { return sRegionsFolder; }
    int32 GetRegionCount() override { return int32(mRegions.size()); }
    int32 GetActiveRegionIndex() override { return mActiveIndex; }
    cIVQMRegion* GetActiveRegion() override { return GetRegion(mActiveIndex); }
    void SetActiveRegion(int32 index) override;
    bool GetIndexOfCurrentRegionSettingInPreferences(int32& index) override;
    cIVQMRegion* GetRegion(int32 index) override;
    void DeleteRegion(int32 index) override;
    int32 AddNewRegion(const cIHBString& name) override;
    void ResetTutorialCities() override;
    const cIHBString& GetRegionDownloadDirectory() override { return sDownloadFolder; }
    float GetEconomyModifier(uint32 demandType) override;

    bool DoMessage(cIHBMessage2* message) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

    // The regions folder (ending with a separator) and its "Downloads"
    // folder, both created when missing. The nation takes the application's
    // folder once; tests name their own.
    static void SetRegionsFolder(const cIHBString& folder);
    static const cJXString& RegionsFolder() { return sRegionsFolder; }
    static const cJXString& DownloadFolder() { return sDownloadFolder; }

private:
    ~cVQMNation() = default;

    static void StaticInit();
    void ReadSimulatorTunableValues();
    bool LoadRegions();
    bool CopyNewUserRegions();
    void ChooseActiveRegion();
    // The tutorial folder name for the installed content, lower-cased;
    // empty without a registry.
    static std::string DefaultTutorialDirName();
    // The first region whose lower-cased folder name is the name, or -1.
    int32 FindTutorialRegion(const std::string& name);
    static bool HoldsTutorialCity(cIVQMRegion* region);
    // False when the reset cannot go on.
    bool ResetTutorialRegion(cVQMTutorialRegistry& registry, const std::string& name);
    // The region's folder, rebuilt from the game data's copy when it lacks
    // its settings or a city; -1 when no region can be made.
    int32 RebuildTutorialRegion(int32 index, const std::string& name, const std::string& source);
    // Copies the stored tutorial city into the region onto its own tile.
    bool RestoreTutorialCity(cIVQMRegion* region, int32 number);
    void ReleaseRegions();
    void Subscribe(bool on);
    // Months since the city's start, from the simulation clock; 0 without one.
    static float MonthsSinceStart();
    float DifficultyOffset() const;

    uint32 mRefCount = 0;
    bool mbInitialized = false;
    std::vector<cJXAutoRefCount<cIVQMRegion>> mRegions;
    int32 mActiveIndex = -1;
    std::map<uint32, std::unique_ptr<cVQMResponseCurve>> mEconomyCurves;
    std::vector<float> mDifficultyOffsets = std::vector<float>(3, 0.0f);

    static cJXString sRegionsFolder;
    static cJXString sDownloadFolder;
};
