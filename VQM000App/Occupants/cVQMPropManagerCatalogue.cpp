/*
 * Builds and answers from the one catalogue of prop types that all managers share. StaticInit runs
 * the load once: it goes through the available exemplars, keeps those marked as props, records
 * key, profile, name and families for each, and then posts a message with the count. The queries
 * afterwards are plain map lookups, though asking for the name or profile of an unknown type adds
 * a blank entry. LoadPropProperties goes the other way and applies a catalogued exemplar to a
 * placed prop.
 */
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZExemplarPropertyHolder.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>

namespace
{
// Property 0x27812810's first three values, when it has them.
bool ReadPropSize(const cIKZPropertyHolder* holder, float size[3])
{
    std::vector<float> values;
    // With fewer than three values size is left untouched, so the caller's defaults stand.
    if (!cKZPropertyHelp::GetPropertyValue(holder, cVQMPropManager::kPropertySize, values) ||
        values.size() < 3)
        return false;
    std::copy_n(values.begin(), 3, size);
    return true;
}

cIVQMPropOccupant::PropProfile ReadPropProfile(const cIKZPropertyHolder* holder)
{
    cIVQMPropOccupant::PropProfile profile;
    cKZPropertyHelp::GetPropertyValue(holder, cVQMPropManager::kPropertyClassID, profile.mClassID);
    // The result is not checked: without a usable size the profile keeps the one it was
    // constructed with.
    ReadPropSize(holder, profile.mSize);
    cKZPropertyHelp::GetPropertyValue(holder, cVQMPropManager::kPropertyFirstFurtherValue,
                                      profile.mFirstFurtherValue);
    cKZPropertyHelp::GetPropertyValue(holder, cVQMPropManager::kPropertyWealth, profile.mWealth);
    cKZPropertyHelp::GetPropertyValue(holder, cVQMPropManager::kPropertySecondFurtherValue,
                                      profile.mSecondFurtherValue);
    return profile;
}
} // namespace

cVQMPropManager::cCatalogue& cVQMPropManager::Catalogue()
{
    // Built on first use, so it exists whichever static method is called first.
    static cCatalogue catalogue;
    return catalogue;
}

void cVQMPropManager::StaticInit(cIVQMPropManager* poster)
{
    if (Catalogue().mbLoaded)
        return;
    // Set before the load, so a call to StaticInit made while loading does not start a second
    // load. Later managers return above, and no new data-loaded message is posted for them.
    Catalogue().mbLoaded = true;
    if (WL::spVQM)
        WL::spVQM->RegisterShutdownCallbackFunction(&StaticShutdown, nullptr);
    LoadAllStandardPropExemplarData(poster);
}

bool cVQMPropManager::StaticShutdown(void*)
{
    // The flag has to be read before ClearCatalogue resets it; with the flag already clear there
    // is no callback to take back.
    if (WL::spVQM && Catalogue().mbLoaded)
        WL::spVQM->UnregisterShutdownCallbackFunction(&StaticShutdown, nullptr);
    ClearCatalogue();
    return true;
}

void cVQMPropManager::ClearCatalogue()
{
    // Names and profiles go too: a catalogue built again starts clean
    // rather than keeping types whose exemplars are gone.
    Catalogue() = cCatalogue{};
}

void cVQMPropManager::LoadAllStandardPropExemplarData(cIVQMPropManager* poster)
{
    // The list is made even when it stays empty: it is held whatever the count.
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
    if (WL::spRM)
        WL::spRM->GetAvailableResourceListForType(
            reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()), cIKZResExemplar::kType);
    // Without a resource manager there is no list; the catalogue stays empty and the message is
    // still posted, with a count of 0.
    if (keys)
    {
        for (uint32 index = 0; index < keys->Size(); ++index)
        {
            const cHBPersistResourceKey key = keys->GetKey(index);
            const auto exemplar = VQMLoadExemplar(key);
            uint32 exemplarType = 0;
            // The exemplar type is read only from an exemplar that did load, and starts at 0, so
            // one without the property is passed over.
            if (exemplar &&
                cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kPropertyExemplarType,
                                                  exemplarType) &&
                exemplarType == kPropExemplarType)
                AddPropExemplarDataStatic(key, exemplar);
        }
    }
    PostPropExemplarDataUpdatedMessage(poster);
}

void cVQMPropManager::AddPropExemplarData(const cHBPersistResourceKey& key, cIKZResExemplar* exemplar)
{
    AddPropExemplarDataStatic(key, exemplar);
}

void cVQMPropManager::AddPropExemplarDataStatic(const cHBPersistResourceKey& key, cIKZResExemplar* exemplar)
{
    if (!exemplar)
        return;
    const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    // Only the instance part identifies a prop. Two keys that differ in type or group but share an
    // instance land on the same entry, and the one added later replaces key, profile and name.
    const uint32 type = key.instance;
    cCatalogue& catalogue = Catalogue();
    catalogue.mKeys[type] = key;
    catalogue.mProfiles[type] = ReadPropProfile(holder);
    cJXString name;
    cKZPropertyHelp::GetPropertyValue(holder, kPropertyExemplarName, name);
    catalogue.mNames[type] = name;
    std::vector<uint32> families;
    cKZPropertyHelp::GetPropertyValue(holder, kPropertyFamilies, families);
    for (uint32 family : families)
    {
        std::vector<uint32>& members = catalogue.mFamilies[family];
        // Adding the same exemplar again must not list it twice. Type 5 with families 7 and 9 is
        // entered once under each, and a second call finds it in both and adds nothing.
        if (std::find(members.begin(), members.end(), type) == members.end())
            members.push_back(type);
    }
}

void cVQMPropManager::PostPropExemplarDataUpdatedMessage(cIVQMPropManager* poster)
{
    if (!WL::spMS2)
        return;
    // Held here until the post is done, so the message is released on return whatever the server
    // does with it.
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kPropDataLoadedMessage);
    message->SetVoid1(poster);
    message->SetIHBUnknown(poster);
    // Counts mKeys rather than mProfiles or mNames, since those can also hold blank entries for
    // unknown types.
    message->SetData2(Catalogue().mKeys.size());
    WL::spMS2->MessagePost(message, false);
}

void cVQMPropManager::LoadPropProperties(cIVQMPropOccupant* prop, uint32 type)
{
    if (!prop)
        return;
    // Type 0 is replaced by the prop's own type before the lookup; if that type is not catalogued,
    // the prop stays as it is.
    if (type == 0)
        type = prop->GetPropType();
    const auto found = Catalogue().mKeys.find(type);
    if (found == Catalogue().mKeys.end())
        return;
    LoadPropProperties(prop, VQMLoadExemplar(found->second));
}

void cVQMPropManager::LoadPropProperties(cIVQMPropOccupant* prop, cIKZResExemplar* exemplar)
{
    if (!prop || !exemplar)
        return;
    cIVQMOccupant* occupant = prop->AsOccupant();
    cJXAutoRefCount<cIKZExemplarPropertyHolder> holder;
    // The holder interface is optional: an occupant without it gets no default exemplar but still
    // gets its box.
    if (occupant->QueryInterface(cIKZExemplarPropertyHolder::kIID, holder.AsPPVoidParam()) && holder)
        holder->SetDefaultExemplar(exemplar);
    // Stays a unit cube unless the exemplar gives at least three size values; two values, for
    // example, still give 1 by 1 by 1.
    float size[3] = {1.0f, 1.0f, 1.0f};
    ReadPropSize(exemplar->AsIKZPropertyHolder(), size);
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    prop->SetBoundingBox(origin, size);
}

void cVQMPropManager::GetAllPropTypes(std::vector<uint32>& types)
{
    types.clear();
    // Comes out in ascending order of type, since the map is sorted by it.
    for (const auto& [type, key] : Catalogue().mKeys)
        types.push_back(type);
}

void cVQMPropManager::GetAllPropFamilyTypes(std::vector<uint32>& families)
{
    families.clear();
    for (const auto& [family, members] : Catalogue().mFamilies)
        families.push_back(family);
}

bool cVQMPropManager::GetPropKeyFromType(uint32 type, cHBPersistResourceKey& key)
{
    const auto found = Catalogue().mKeys.find(type);
    if (found == Catalogue().mKeys.end())
        return false;
    key = found->second;
    return true;
}

bool cVQMPropManager::IsPropTypeValid(uint32 type)
{
    return Catalogue().mKeys.count(type) != 0;
}

uint32 cVQMPropManager::GetPropTypesByFamily(std::vector<uint32>& types, uint32 id)
{
    const auto family = Catalogue().mFamilies.find(id);
    if (family != Catalogue().mFamilies.end())
    {
        types = family->second;
        return uint32(types.size());
    }
    if (IsPropTypeValid(id))
        types.assign(1, id);
    return 0;
}

bool cVQMPropManager::IsPropInFamily(uint32 type, uint32 family)
{
    // A single type may stand where a family is expected, so a type always belongs to the family
    // of its own ID, even if the catalogue knows neither.
    if (type == family)
        return true;
    const auto found = Catalogue().mFamilies.find(family);
    return found != Catalogue().mFamilies.end() &&
           std::find(found->second.begin(), found->second.end(), type) != found->second.end();
}

bool cVQMPropManager::IsPropFamilyTypeValid(uint32 id)
{
    // Accepts a plain prop type as well as a family, in line with IsPropInFamily.
    return Catalogue().mFamilies.count(id) != 0 || IsPropTypeValid(id);
}

const cIHBString& cVQMPropManager::GetPropName(uint32 type)
{
    // Indexing adds an empty name for an unknown type, which gives the returned reference
    // something to refer to. IsPropTypeValid still says false for it, as mKeys is not touched.
    return Catalogue().mNames[type];
}

const cIVQMPropOccupant::PropProfile& cVQMPropManager::GetPropProfile(uint32 type)
{
    const auto found = Catalogue().mProfiles.find(type);
    if (found != Catalogue().mProfiles.end())
        return found->second;
    cIVQMPropOccupant::PropProfile zeroed;
    zeroed.mClassID = 0;
    // The blank profile is stored rather than returned from a local, so the reference stays good
    // until ClearCatalogue. From then on GetPropProfilePtr finds an entry for this type too, with
    // class ID 0.
    return Catalogue().mProfiles.emplace(type, zeroed).first->second;
}

const cIVQMPropOccupant::PropProfile* cVQMPropManager::GetPropProfilePtr(uint32 type)
{
    const auto found = Catalogue().mProfiles.find(type);
    return found == Catalogue().mProfiles.end() ? nullptr : &found->second;
}
