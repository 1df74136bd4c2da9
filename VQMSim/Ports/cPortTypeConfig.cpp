/*
 * Turns a port type's exemplar properties into growth rules, a decay threshold, a size and an
 * altitude table. LoadConfiguration drives the two loaders, and its result reports the stages
 * alone. The stage lists run in parallel, entry i of each describing stage i.
 */
#include "VQMSim/Ports/cPortTypeConfig.h"

#include "VQMLib/Properties/cKZPropertyHelp.h"

bool cPortTypeConfig::LoadConfiguration(int32 index, const cIKZPropertyHolder* holder)
{
    mIndex = index;
    // Cleared before the first return, so a failed load leaves no stages of an earlier one.
    mRules.clear();
    uint32 stageCount = 0;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, kPropStageCount, stageCount))
        return false;
    // The result is kept rather than returned at once, so the remaining properties load even
    // without usable stages.
    const bool loaded = LoadRules(holder, stageCount);
    float percent = 0.0f;
    // The property is a percentage and the threshold a fraction: 35 becomes 0.35.
    if (cKZPropertyHelp::GetPropertyValue(holder, kPropDecayThreshold, percent))
        mDecayThreshold = percent * 0.01f;
    uint8 size = 0;
    if (cKZPropertyHelp::GetPropertyValue(holder, kPropPortSize, size))
        mPortSize = size;
    LoadAltitudeTable(holder);
    return loaded;
}

bool cPortTypeConfig::LoadRules(const cIKZPropertyHolder* holder, uint32 stageCount)
{
    std::vector<uint32> lots, capacities;
    std::vector<int64> monthlyCosts, upgradeCosts;
    if (!cKZPropertyHelp::GetPropertyValue(holder, kPropLotConfigurations, lots) ||
        !cKZPropertyHelp::GetPropertyValue(holder, kPropMonthlyCosts, monthlyCosts) ||
        !cKZPropertyHelp::GetPropertyValue(holder, kPropTripCapacities, capacities) ||
        !cKZPropertyHelp::GetPropertyValue(holder, kPropUpgradeCosts, upgradeCosts))
        return false;
    // A stage count beyond any of the lists leaves the type without stages
    // rather than reading past them.
    if (stageCount > lots.size() || stageCount > monthlyCosts.size() || stageCount > capacities.size() ||
        stageCount > upgradeCosts.size())
        return false;
    for (uint32 i = 0; i < stageCount; ++i)
        mRules.push_back({int32(i), lots[i], monthlyCosts[i], capacities[i], upgradeCosts[i]});
    return true;
}

void cPortTypeConfig::LoadAltitudeTable(const cIKZPropertyHolder* holder)
{
    uint8 rows = 0, columns = 0;
    std::vector<uint32> altitudes;
    // The table is taken whole or not at all: 3 rows and 4 columns need exactly 12 altitudes,
    // otherwise the members stay unchanged.
    if (!cKZPropertyHelp::GetPropertyValue(holder, kPropAltitudeRows, rows) ||
        !cKZPropertyHelp::GetPropertyValue(holder, kPropAltitudeColumns, columns) || rows == 0 ||
        columns == 0 || !cKZPropertyHelp::GetPropertyValue(holder, kPropAltitudes, altitudes) ||
        altitudes.size() != size_t(rows) * columns)
        return;
    mAltitudeRows = rows;
    mAltitudeColumns = columns;
    mAltitudes = std::move(altitudes);
}

bool cPortTypeConfig::StartsWith(uint32 lotConfigurationID) const
{
    // The empty test must come first, since front() on an empty vector is undefined.
    return !mRules.empty() && mRules.front().lotConfigurationID == lotConfigurationID;
}
