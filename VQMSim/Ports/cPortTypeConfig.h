#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMSim/Ports/cPortGrowthRule.h"

#include <vector>

class cIKZPropertyHolder;

// A port type as its exemplar describes it: its stages in order, when a
// port of it decays, its size and the ground under a new port.
class cPortTypeConfig
{
public:
    static constexpr uint32 kPropStageCount = 0xCA271780;
    static constexpr uint32 kPropLotConfigurations = 0xCA271781;
    static constexpr uint32 kPropMonthlyCosts = 0xCA271783;
    static constexpr uint32 kPropTripCapacities = 0xCA271784;
    static constexpr uint32 kPropDecayThreshold = 0xCA271785;
    static constexpr uint32 kPropUpgradeCosts = 0xCA271786;
    static constexpr uint32 kPropPortSize = 0xCA271787;
    static constexpr uint32 kPropAltitudeRows = 0xCA271788;
    static constexpr uint32 kPropAltitudeColumns = 0xCA271789;
    static constexpr uint32 kPropAltitudes = 0xCA271800;
    static constexpr int32 kDefaultPortSize = 2;

    // False without a stage count or without a full set of stage values;
    // the type then has no stages.
    bool LoadConfiguration(int32 index, const cIKZPropertyHolder* holder);

    int32 GetIndex() const { return mIndex; }
    // The stages actually loaded.
    uint32 GetStageCount() const { return uint32(mRules.size()); }
    const cPortGrowthRule& GetRule(uint32 stage) const { return mRules[stage]; }
    bool HasStage(uint32 stage) const { return stage < mRules.size(); }
    float GetDecayThreshold() const { return mDecayThreshold; }
    int32 GetPortSize() const { return mPortSize; }
    // True when the type's first stage is built on that lot configuration.
    bool StartsWith(uint32 lotConfigurationID) const;

    uint32 GetAltitudeRows() const { return mAltitudeRows; }
    uint32 GetAltitudeColumns() const { return mAltitudeColumns; }
    // Empty, or rows x columns values row by row.
    const std::vector<uint32>& GetAltitudes() const { return mAltitudes; }

private:
    bool LoadRules(const cIKZPropertyHolder* holder, uint32 stageCount);
    void LoadAltitudeTable(const cIKZPropertyHolder* holder);

    int32 mIndex = -1;
    float mDecayThreshold = 0.0f;
    std::vector<cPortGrowthRule> mRules;
    int32 mPortSize = kDefaultPortSize;
    uint32 mAltitudeRows = 0;
    uint32 mAltitudeColumns = 0;
    std::vector<uint32> mAltitudes;
};
