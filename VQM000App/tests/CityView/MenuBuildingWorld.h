/*
 * Builds a small set of fake building types for tests of the build menus. A test makes one
 * cMenuBuildingWorld, which points three WL accessors at its own fakes, and then calls Add for
 * each type. Add spreads one tMenuBuilding over those fakes, so that code under test can go from
 * the type list to an exemplar key, from the exemplar to a lot configuration ID and from there to
 * the lot. The accessors are global, so two worlds must not be alive at once.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr uint32 kMenuExemplarType = 0x6534284A;
inline constexpr uint32 kMenuExemplarGroup = 0x07BDDF1C;
inline constexpr uint32 kMenuWaterGroup = 0x1400;
inline constexpr uint32 kMenuSewageGroup = 0x1402;

// One building type as the game data describes it; its lot configuration ID
// is the type + 0x1000 and its exemplar instance the type.
struct tMenuBuilding
{
    // Adding a type twice lists it twice, while its exemplar entry and category flags are replaced
    // by the later ones.
    uint32 type;
    std::string name;
    std::string description;
    uint32 cost = 0;
    // Without a value the property is not written at all, which differs from an order of 0.
    std::optional<int32> sortOrder{};
    std::vector<uint32> groups{kMenuWaterGroup};
    bool reward = false;
    std::optional<uint8> ferryType{};
    uint32 categoryFlags = 0;
    // When false the exemplar still names its lot configuration, but looking that ID up gives
    // null.
    bool knownLot = true;
};

class cMenuBuildings : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    void GetAllBuildingTypes(std::vector<uint32>& types) override { types = mTypes; }
    bool GetBuildingKeyFromType(uint32 type, cHBPersistResourceKey& key) override
    {
        // The key is put together without a check of mTypes, so a true result does not mean that
        // an exemplar was added for the type.
        key = {kMenuExemplarType, kMenuExemplarGroup, type};
        return true;
    }
    const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32 type) override
    {
        // Asking for an unknown type adds a default profile. References handed out earlier stay
        // valid, because a map does not move its elements.
        return mProfiles[type];
    }

    std::vector<uint32> mTypes;
    std::map<uint32, cIVQMBuildingOccupant::BuildingProfile> mProfiles;
};

class cMenuLots : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMLotConfiguration* GetLotConfiguration(uint32 id) override
    {
        const auto found = mLots.find(id);
        // find keeps a failed lookup from adding an entry, as operator[] would.
        return found == mLots.end() ? nullptr : static_cast<cVQMLotConfiguration*>(found->second);
    }
    std::map<uint32, cJXAutoRefCount<cVQMLotConfiguration>> mLots;
};

// The game's building types, their exemplars and lots as the build menus
// find them, put in place while it lives.
class cMenuBuildingWorld
{
public:
    cMenuBuildingWorld()
    {
        WL::spRM = &mResources;
        WL::spBuildingDevelopmentSim = &mBuildings;
        WL::spLotConfigurationManager = &mLots;
    }
    ~cMenuBuildingWorld()
    {
        // The body of the destructor runs before the members go, so no accessor is left pointing
        // at a destroyed fake. The accessors become null and do not return to what they held
        // before.
        WL::spLotConfigurationManager = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spRM = nullptr;
    }
    // The accessors hold the addresses of this object's members, and a copy would not be the world
    // they point to.
    cMenuBuildingWorld(const cMenuBuildingWorld&) = delete;
    cMenuBuildingWorld& operator=(const cMenuBuildingWorld&) = delete;

    void Add(const tMenuBuilding& building)
    {
        // Each exemplar is allocated by itself, so the pointer filed in mResources stays good when
        // the vector grows with later calls.
        auto& exemplar = mExemplars.emplace_back(std::make_unique<cFakeExemplar>(
            cHBPersistResourceKey{kMenuExemplarType, kMenuExemplarGroup, building.type}));
        cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(holder, 0xAA1DD396, building.groups);
        // This must match the ID used for mLots below: type 0x2000 gets lot configuration 0x3000
        // in both places.
        cKZPropertyHelp::SetPropertyValue(holder, 0xEA260589, building.type + 0x1000);
        if (!building.name.empty())
            cKZPropertyHelp::SetPropertyValue(holder, 0x899AFBAD, cJXString(building.name.c_str()));
        if (!building.description.empty())
            cKZPropertyHelp::SetPropertyValue(holder, 0x8A2602A9, cJXString(building.description.c_str()));
        cKZPropertyHelp::SetPropertyValue(holder, 0x49CAC341, building.cost);
        if (building.sortOrder)
            cKZPropertyHelp::SetPropertyValue(holder, 0x8A2602B9, *building.sortOrder);
        if (building.reward)
            cKZPropertyHelp::SetPropertyValue(holder, 0xEA3209F8, true);
        if (building.ferryType)
            cKZPropertyHelp::SetPropertyValue(holder, 0x0BD86FD3, *building.ferryType);
        mResources.mObjects[exemplar->mKey] = exemplar.get();
        mBuildings.mTypes.push_back(building.type);
        mBuildings.mProfiles[building.type].mCategoryFlags = building.categoryFlags;
        if (building.knownLot)
            mLots.mLots[building.type + 0x1000] = new cVQMLotConfiguration;
    }

    cRecordingResourceManager mResources;
    cMenuBuildings mBuildings;
    cMenuLots mLots;
    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
};
