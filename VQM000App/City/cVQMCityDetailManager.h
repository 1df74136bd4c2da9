#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "VQM000App/City/cIVQMCityDetailManager.h"

#include <unordered_set>

class cIVQMLot;
class cIVQMLotConfiguration;
class cJXRandom;
struct cVQMLotConfigurationObject;

// Reconciles the props and flora on the city's lots with the player's
// city-detail setting: the lot configurations list only what the current
// setting allows, so a city saved at another setting has too many or too
// few decorations until this manager evens them out at the city's start.
class cVQMCityDetailManager : public cIVQMCityDetailManager, public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0xEAD4BA36;
    static constexpr uint32 kRecordVersion = 0;
    // No setting known yet: a new city, or one saved without this record.
    static constexpr uint32 kNoSetting = 0xFFFFFFFF;

    cVQMCityDetailManager() = default;
    cVQMCityDetailManager(const cVQMCityDetailManager&) = delete;
    cVQMCityDetailManager& operator=(const cVQMCityDetailManager&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    void ReduceCityDetail() override;
    void IncreaseCityDetail() override;
    uint32 GetDetailSetting() override;

    bool Write(cIHBOStream& stream) const override;
    // A wrong version or a short record leaves the setting as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

private:
    using ObjectIdSet = std::unordered_set<uint32>;

    ~cVQMCityDetailManager() override = default;

    static uint32 CurrentSetting();
    // Calls visit for each lot that has a configuration.
    template <class Visit> static void ForEachConfiguredLot(Visit visit);
    static bool IsDecoration(const cVQMLotConfigurationObject& object);
    static void RemoveUnlistedDecorations(cIVQMLot* lot, cIVQMLotConfiguration* configuration);
    static void AddMissingDecorations(cIVQMLot* lot, cIVQMLotConfiguration* configuration, cJXRandom& random);
    // The decorations the configuration lists that no occupant on the lot's
    // cells carries as its lot tag.
    static ObjectIdSet MissingDecorations(cIVQMLot* lot, cIVQMLotConfiguration* configuration);
    static void AddDecoration(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                              cVQMLotConfigurationObject& object, cJXRandom& random);
    static void RedevelopNetworkLots();

    uint32 mRefCount = 0;
    uint32 mDetailSetting = kNoSetting;
};
