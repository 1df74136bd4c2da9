/*
 * Saves and loads the success counts and the CSI visibility, and links the counts with the
 * training missions kept in the preferences. Write and Read must agree on field order and widths.
 * Read ends by adding the preferences' missions to the loaded counts, while ResetTutorials empties
 * both stores.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMAdvisors/Situations/VQMTrainingMissions.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// A GUID and its count.
constexpr uint64 kEntryBytes = 6;
} // namespace

// Layout: version, entry count, the entries, then one visibility byte. Two missions take 2 + 4 + 2
// * 6 + 1 = 19 bytes.
bool cVQMCitySituationManager::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    // By GUID: a city saved again unchanged saves the same bytes.
    std::vector<std::pair<uint32, uint16>> entries(mSuccessCounts.begin(), mSuccessCounts.end());
    std::sort(entries.begin(), entries.end());
    stream.SetUint32(uint32(entries.size()));
    for (const auto& [guid, count] : entries)
    {
        stream.SetUint32(guid);
        stream.SetUint16(count);
    }
    stream.SetUint8(mbCSIVisible ? 1 : 0);
    return !stream.GetError();
}

// Reads into locals and changes the members only once everything has been read, so a failed load
// leaves the manager as it was. Versions newer than kRecordVersion are refused.
bool cVQMCitySituationManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kEntryBytes, count))
        return false;
    tSuccessCounts counts;
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 guid = 0;
        uint16 wins = 0;
        if (!stream.GetUint32(guid) || !stream.GetUint16(wins))
            return false;
        // If a GUID occurs twice, the first count is kept.
        counts.emplace(guid, wins);
    }
    // Records from before the visibility byte keep the current setting.
    bool visible = mbCSIVisible;
    uint8 byte = 0;
    if (version >= kFirstVersionWithVisibility)
    {
        if (!stream.GetUint8(byte))
            return false;
        visible = byte != 0;
    }
    if (stream.GetError())
        return false;
    mbLoadedFromSave = true;
    mSuccessCounts = std::move(counts);
    mbCSIVisible = visible;
    // Missions trained in another city count here too.
    enter_training_missions(false);
    return true;
}

// With replace set, a noted mission's count becomes 1 whatever it was; otherwise an existing count
// stays and only absent missions get 1.
void cVQMCitySituationManager::enter_training_missions(bool replace)
{
    const VQMPreferences* preferences = VQMTrainingMissions::ApplicationPreferences();
    if (!preferences)
        return;
    for (int slot = 0; slot < VQMTrainingMissions::kSlotCount; ++slot)
    {
        const uint32 guid = VQMTrainingMissions::GetSlot(*preferences, slot);
        if (guid == 0)
            break;
        if (replace)
            mSuccessCounts[guid] = 1;
        else
            mSuccessCounts.emplace(guid, 1);
    }
}

// Forgets every mission's count, not just those of training missions, and does so even without
// preferences.
void cVQMCitySituationManager::ResetTutorials()
{
    mSuccessCounts.clear();
    VQMPreferences* preferences = VQMTrainingMissions::ApplicationPreferences();
    if (!preferences)
        return;
    for (int slot = 0; slot < VQMTrainingMissions::kSlotCount; ++slot)
        VQMTrainingMissions::SetSlot(*preferences, slot, 0);
    VQMTrainingMissions::SavePreferences();
}
