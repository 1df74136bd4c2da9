/*
 * Answers which features are on and which of 32 content sets are installed, from static state
 * shared by all managers. Init and the queries of a started object attempt the set-up, which waits
 * until the settings are reachable and then reads one file per content set. Each file found sets
 * an installed bit, and its Features entries add or remove feature IDs. StaticShutdown empties
 * that state, so a started object's next query reads it afresh.
 */
#include "HBFrame/Halberd/cVQMFeatureManager.h"

#include "HBFrame/Halberd/cVQMFeatureResourceSettings.h"
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"

bool cVQMFeatureManager::Init()
{
    // Set before StaticInit, whose result is ignored: a start without settings still succeeds, and
    // this flag lets later queries retry.
    mbInitialized = true;
    StaticInit();
    return true;
}

void cVQMFeatureManager::RetryPendingSetUp() const
{
    if (mbInitialized && !mbStaticInitialized)
        StaticInit();
}

bool cVQMFeatureManager::Shutdown()
{
    mbInitialized = false;
    return true;
}

bool cVQMFeatureManager::IsFeatureEnabled(uint32 featureID) const
{
    RetryPendingSetUp();
    return mFeatureSet.contains(featureID);
}

bool cVQMFeatureManager::IsExpansionPackInstalled(int32 setNumber) const
{
    RetryPendingSetUp();
    // Unsigned, so that set 0 wraps round to bit 31 (set 32).
    const uint32 bit = (uint32(setNumber) - 1) % kContentSetCount;
    // Set 1 reads bit 0 and set 32 reads bit 31; set 33 wraps round to bit 0 again.
    return (mFlagsWhichEPsInstalled >> bit) & 1;
}

uint32 cVQMFeatureManager::GetCurrentExpansionPack() const
{
    // Searching downwards makes the highest installed set win: with bits 0 and 2 set the answer is
    // 3. Zero means none is installed.
    for (int32 set = kContentSetCount; set >= 1; --set)
    {
        if (IsExpansionPackInstalled(set))
            return uint32(set);
    }
    return 0;
}

void cVQMFeatureManager::SetSettings(cIVQMFeatureSettings* settings)
{
    spSettings = settings;
}

cIVQMFeatureSettings& cVQMFeatureManager::Settings()
{
    static cVQMFeatureResourceSettings sResourceSettings;
    return spSettings ? *spSettings : sResourceSettings;
}

void cVQMFeatureManager::EnableFeatures(const cJXString& key, const cJXString& value, void*)
{
    const uint32 feature = uint32(JXConvertToUintPtrA(key.ToChar()));
    // Any value other than "off", an empty one included, switches the feature on.
    if (value.IsEqual("off", 3, false))
        mFeatureSet.erase(feature);
    else
        mFeatureSet.insert(feature);
}

bool cVQMFeatureManager::StaticInit()
{
    if (mbStaticInitialized)
        return true;
    cIVQMFeatureSettings& settings = Settings();
    if (!settings.IsReachable())
        return false;
    // Raised before the read, so a nested StaticInit returns at once instead of starting a second
    // read.
    mbStaticInitialized = true;
    settings.RegisterShutdownCallback(&StaticShutdown, nullptr);
    ReadSettings(settings);
    return true;
}

void cVQMFeatureManager::ReadSettings(cIVQMFeatureSettings& settings)
{
    mFlagsWhichEPsInstalled = 0;
    mFeatureSet.clear();
    // Ascending, so a later content set overrides an earlier one.
    for (int32 i = 0; i < kContentSetCount; ++i)
    {
        cIHBFile* file = nullptr;
        const uint32 instance = cIVQMFeatureSettings::kFirstResourceInstance + uint32(i);
        if (settings.GetResourceAsFile(cIVQMFeatureSettings::kResourceType,
                                       cIVQMFeatureSettings::kResourceGroup, instance, &file) &&
            file)
        {
            // Finding the file is enough to count the set as installed, whatever its entries say.
            mFlagsWhichEPsInstalled |= 1u << i;
            cJXIniFile ini(file);
            // "N =" switches feature N on, so empty values must be seen too.
            ini.EnumEntriesWithEmptyValues(cJXString("Features"), &EnableFeatures, nullptr);
            ini.Close();
        }
        if (file)
            file->Release();
    }
}

bool cVQMFeatureManager::StaticShutdown(void*)
{
    if (mbStaticInitialized)
    {
        mbStaticInitialized = false;
        mFlagsWhichEPsInstalled = 0;
        mFeatureSet.clear();
    }
    return true;
}
