/*
 * Declares one object that serves as prop interface, message target and saved record. The
 * catalogue behind the type, family, name and profile queries is static, so instances share it and
 * it outlives any one of them. Init builds it if needed and fills the instance's own references;
 * Shutdown drops only those references, while StaticShutdown empties the catalogue. Building props
 * are reached through the building they belong to and are filed in the occupant manager as well,
 * so adding and removing must keep both in step.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Occupants/cVQMPropOccupantFilter.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <map>
#include <vector>

class cIHBCommandParameterSet;
class cIKZResExemplar;

// The city's prop manager: the process-wide catalogue of prop types, built
// once from the game's prop exemplars, and the filing of every placed prop
// in the occupant manager under a usage code. Main thread only.
class cVQMPropManager : public cIVQMPropManager, public cIHBMessageTarget2, public cIHBSerializable
{
public:
    static constexpr uint32 kClassID = 0xA990BD10;
    // Written first in the record; Read refuses any other value before it touches a member.
    static constexpr uint16 kRecordVersion = 1;
    // Serves both as the command's registered ID and as the message type under which DoMessage
    // receives it.
    static constexpr uint32 kTextDecalCommand = 0x0BEAF1A2;
    static constexpr uint32 kViewFilterChangedMessage = 0x06CDB65B;
    // Type of the message posted after the catalogue is loaded; its second data value is the
    // number of catalogued types.
    static constexpr uint32 kPropDataLoadedMessage = 0x896FDC70;
    // The value kPropertyExemplarType must have for an exemplar to enter the catalogue during the
    // full load.
    static constexpr uint32 kPropExemplarType = 30;
    // Prop exemplar properties.
    static constexpr uint32 kPropertyExemplarType = 0x10;
    static constexpr uint32 kPropertyExemplarName = 0x20;
    static constexpr uint32 kPropertyClassID = 0xA977A86B;
    // Read as a list of floats of which the first three are used; a shorter list counts as no size
    // at all.
    static constexpr uint32 kPropertySize = 0x27812810;
    static constexpr uint32 kPropertyFirstFurtherValue = 0x49A1E05A;
    static constexpr uint32 kPropertyWealth = 0xE9A316EB;
    static constexpr uint32 kPropertySecondFurtherValue = 0x8AA864D5;
    // A list of family IDs; the prop type is entered under each of them.
    static constexpr uint32 kPropertyFamilies = 0x27812870;

    cVQMPropManager() = default;
    ~cVQMPropManager() override;
    cVQMPropManager(const cVQMPropManager&) = delete;
    cVQMPropManager& operator=(const cVQMPropManager&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    // The count starts at 0, so whoever creates the manager must take the first reference.
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    // Returns true and does nothing when the manager is not initialised, so the final Release can
    // call it after an explicit Shutdown.
    bool Shutdown() override;

    void GetAllPropTypes(std::vector<uint32>& types) override;
    void GetAllPropFamilyTypes(std::vector<uint32>& families) override;
    // On an unknown type the result is false and key keeps its old value.
    bool GetPropKeyFromType(uint32 type, cHBPersistResourceKey& key) override;
    bool IsPropTypeValid(uint32 type) override;
    uint32 GetPropTypesByFamily(std::vector<uint32>& types, uint32 id) override;
    bool IsPropInFamily(uint32 type, uint32 family) override;
    bool IsPropFamilyTypeValid(uint32 id) override;
    // An unknown type yields an empty name. The reference points into the catalogue and must not
    // be kept past ClearCatalogue.
    const cIHBString& GetPropName(uint32 type) override;
    const cIVQMPropOccupant::PropProfile& GetPropProfile(uint32 type) override;
    // Null when the catalogue has no profile for the type; unlike GetPropProfile, it never adds
    // one.
    const cIVQMPropOccupant::PropProfile* GetPropProfilePtr(uint32 type) override;

    bool CreateProp(uint32 type, cIVQMPropOccupant*& out) override;
    bool CreateGenericProp(cHBPersistResourceKey& key, cIVQMPropOccupant*& out) override;

    bool GetCityProps(ilist<cIVQMOccupant*>& list, const VQMRect<int>& cells) override;
    bool GetCityProps(ilist<cIVQMOccupant*>& list, const VQMRect<float>& area) override;
    bool AddCityProp(uint32 type, const float* position, int orientation) override;
    bool AddCityProp(cIVQMOccupant* occupant) override;
    bool RemoveCityProps(const VQMRect<int>& cells) override;
    bool RemoveCityProps(const VQMRect<float>& area) override;

    bool GetLotProps(ilist<cIVQMOccupant*>& list, cIVQMLot* lot) override;
    bool GetLotProps(ilist<cIVQMOccupant*>& list, int x, int z) override;
    cIVQMOccupant* AddLotProp(uint32 type, const float* position, int orientation) override;
    bool AddLotProp(cIVQMLot* lot, cIVQMOccupant* occupant) override;
    bool RemoveLotProps(cIVQMLot* lot) override;
    bool RemoveLotProps(int x, int z) override;
    bool RemovePropA(cIVQMOccupant* occupant) override;

    bool GetStreetProps(ilist<cIVQMOccupant*>& list, int x, int z) override;
    bool GetStreetProps(ilist<cIVQMOccupant*>& list, const VQMRect<int>& cells) override;
    cIVQMOccupant* AddStreetProp(uint32 type, const float* position, int orientation) override;
    void RemoveStreetPropsFromTile(int x, int z) override;

    // Appends to the list without clearing it, and adds a reference to each prop that the caller
    // has to release.
    bool GetBuildingProps(ilist<cIVQMOccupant*>& list, cIVQMOccupant* building) override;
    bool GetBuildingProps(ilist<cIVQMOccupant*>& list, int x, int z) override;
    // Files the prop in the occupant manager first if it is not filed yet; if that fails, the
    // building is left unchanged.
    bool AddBuildingProp(cIVQMOccupant* building, cIVQMOccupant* prop) override;
    bool RemoveBuildingProps(cIVQMOccupant* building) override;
    bool RemoveBuildingProps(int x, int z) override;
    // False, with nothing changed, unless the prop is in this building's own list.
    bool RemoveBuildingProp(cIVQMOccupant* building, cIVQMOccupant* prop) override;

    bool DoMessage(cIHBMessage2* message) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

    // The process-wide catalogue.
    static void StaticInit(cIVQMPropManager* poster);
    // Registered with the application as a shutdown callback by StaticInit; data is ignored.
    static bool StaticShutdown(void* data);
    static void LoadAllStandardPropExemplarData(cIVQMPropManager* poster);
    static void AddPropExemplarDataStatic(const cHBPersistResourceKey& key, cIKZResExemplar* exemplar);
    // Gives the prop its type's exemplar and box; type 0 means the prop's own.
    static void LoadPropProperties(cIVQMPropOccupant* prop, uint32 type);
    // Sets the exemplar as the occupant's default where it supports one, then the box. Null for
    // either argument does nothing.
    static void LoadPropProperties(cIVQMPropOccupant* prop, cIKZResExemplar* exemplar);
    static void PostPropExemplarDataUpdatedMessage(cIVQMPropManager* poster);
    // Forgets the whole catalogue, tables and flag alike.
    static void ClearCatalogue();

    // Instance entry to AddPropExemplarDataStatic; it too changes the catalogue shared by all
    // instances.
    void AddPropExemplarData(const cHBPersistResourceKey& key, cIKZResExemplar* exemplar);

private:
    // The tables are keyed by the prop type, which is the instance part of the exemplar's resource
    // key, except mFamilies, which is keyed by family ID.
    struct cCatalogue
    {
        // Set before loading starts and cleared only with the tables, so later managers reuse what
        // the first one loaded.
        bool mbLoaded = false;
        // Decides which types are valid: an entry in mNames or mProfiles alone does not make a
        // type known.
        std::map<uint32, cHBPersistResourceKey> mKeys;
        // Also holds the blank profiles that GetPropProfile adds for unknown types, so its size is
        // not the number of props.
        std::map<uint32, cIVQMPropOccupant::PropProfile> mProfiles;
        // Family ID to member types, each type listed once, in the order they were added.
        std::map<uint32, std::vector<uint32>> mFamilies;
        std::map<uint32, cJXString> mNames;
    };
    static cCatalogue& Catalogue();

    // A new prop of the class, with one reference; the registry first, the
    // three built-in classes directly when it cannot.
    static cIVQMPropOccupant* CreatePropOfClass(uint32 classID);
    static cIVQMPropOccupant* AsProp(cIVQMOccupant* occupant);
    cIVQMOccupant* AddPropWithUsage(uint32 type, const float* position, int orientation, uint8 usage);
    bool FileExistingProp(cIVQMOccupant* occupant, uint8 usage);
    static void SetPropUsage(cIVQMOccupant* occupant, uint8 usage);
    void RemoveOccupant(cIVQMOccupant* occupant);
    void RemoveAndReleaseOccupants(ilist<cIVQMOccupant*>& list);
    void TakeOutOfOccupantManager(cIVQMOccupant* prop);
    bool QueryByCityCells(ilist<cIVQMOccupant*>& list, const VQMRect<int>& cells, uint32 usage);
    static void DropAndRelease(ilist<cIVQMOccupant*>& list, bool (*keep)(cIVQMOccupant*, const void*),
                               const void* data);
    // Null when there is no occupant manager or no building in the cell. The caller takes over the
    // reference on the result.
    cIVQMOccupant* FirstBuildingAt(int x, int z);
    void DoTextDecalCommand(cIHBCommandParameterSet* parameters);
    void DoPostViewFilterChange(cIVQMOccupantFilter* filter);
    // The city view's current occupant filter, with a reference; null
    // without a view or filter.
    static cJXAutoRefCount<cIVQMOccupantFilter> CurrentViewFilter();
    // The new filter a view-filter-changed message carries, if any.
    static cIVQMOccupantFilter* ViewFilterOf(void* information);
    // Keeps an occupant, resource or lot manager that is already set, but makes a new prop filter
    // and fetches the view filter afresh.
    void TakeCityComponents();

    bool mbInitialized = false;
    uint32 mRefCount = 0;
    // Filled by Read for a loaded city, otherwise by Init. It is null after Shutdown, so methods
    // that use it test it first.
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIHBPersistResourceManager> mpResourceManager;
    cJXAutoRefCount<cVQMPropOccupantFilter> mpPropFilter;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    // Fetched at Init, then replaced whenever a view-filter-changed message arrives.
    cJXAutoRefCount<cIVQMOccupantFilter> mpViewFilter;
};
