#pragma once
#include "HBFrame/Halberd/cIVQMFeatureManager.h"
#include "HBFrame/Halberd/cIVQMFeatureSettings.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <set>

// The feature manager. The answers are process-wide: the first object to
// start once the settings are reachable reads them, and later ones share
// what it read. Until then every start and every question tries again.
class cVQMFeatureManager
    : public cJXCountedObject<cVQMFeatureManager, eJXLastRelease::kShutdownThenDelete, cIVQMFeatureManager>
{
public:
    static constexpr int32 kContentSetCount = 32;

    cVQMFeatureManager() = default;
    cVQMFeatureManager(const cVQMFeatureManager&) = delete;
    cVQMFeatureManager& operator=(const cVQMFeatureManager&) = delete;

    bool Init() override;
    bool Shutdown() override;
    bool IsFeatureEnabled(uint32 featureID) const override;
    bool IsExpansionPackInstalled(int32 setNumber) const override;
    uint32 GetCurrentExpansionPack() const override;

    // Where the next process-wide set-up reads from; not owned. Null means
    // the program's own resources (cVQMFeatureResourceSettings).
    static void SetSettings(cIVQMFeatureSettings* settings);
    // False, with nothing read, while the settings are not reachable.
    static bool StaticInit();
    static bool StaticShutdown(void* data = nullptr);

private:
    ~cVQMFeatureManager() override = default;
    static cIVQMFeatureSettings& Settings();
    static void ReadSettings(cIVQMFeatureSettings& settings);
    static void EnableFeatures(const cJXString& key, const cJXString& value, void* context);
    // A started object whose set-up found no settings tries again.
    void RetryPendingSetUp() const;

    bool mbInitialized = false;

    static inline cIVQMFeatureSettings* spSettings = nullptr;
    static inline bool mbStaticInitialized = false;
    static inline uint32 mFlagsWhichEPsInstalled = 0;
    static inline std::set<uint32> mFeatureSet;
};
