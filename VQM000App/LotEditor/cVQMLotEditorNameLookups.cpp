/*
 * Turns the IDs of foundations, retaining walls, buildings, flora and props into text for display.
 * Family names come from the maps given to the constructor; when a building or prop family is not
 * there, its members are looked up and their names joined. Single names come from the simulator,
 * the prop manager or an exemplar's name property. Where nothing is found the result is a
 * placeholder, so callers get text even with a null simulator or prop manager.
 */
#include "VQM000App/LotEditor/cVQMLotEditorNameLookups.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kPropertyExemplarName = 0x00000020;
constexpr uint32 kPropertyAlgorithmicFoundation = 0x68FCFF37;

// Indexed by implementation type; entry 0 also serves for a type out of range, such as -1 or 4.
const char* const kImplementationTexts[] = {"Unknown implementation type", "Custom", "Generic",
                                            "Algorithmic"};

void Append(cJXString& name, const char* text)
{
    name.Append(text, uint32(std::char_traits<char>::length(text)));
}

// The exemplar's property holder, or null when the key names none.
cJXAutoRefCount<cIKZPropertyHolder> PropertiesOf(const cHBPersistResourceKey& key)
{
    // The returned holder keeps a reference of its own, so it stays valid after the local exemplar
    // reference is gone. A missing resource manager, resource or interface gives null.
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    cJXAutoRefCount<cIKZPropertyHolder> holder;
    if (WL::spRM && WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) &&
        exemplar)
        exemplar->QueryInterface(cIKZPropertyHolder::kIID, holder.AsPPVoidParam());
    return holder;
}

// On a miss the name is left untouched, and the caller goes on to its next source.
bool NameFromMap(const cVQMLotEditorNameLookups::FamilyNameMap& names, uint32 id, cJXString& name)
{
    const auto found = names.find(id);
    if (found == names.end())
        return false;
    name = found->second;
    return true;
}

// Up to the first eight members' names, and ", ..." after them when there
// are more.
template <class tMembers, class tNameOf>
void ListMembers(const tMembers& members, tNameOf nameOf, cJXString& name)
{
    name.Resize(0);
    size_t listed = 0;
    for (uint32 member : members)
    {
        // Tested before a member is added, so eight members are listed without the dots, while a
        // ninth adds ", ..." and ends the list.
        if (listed == cVQMLotEditorNameLookups::kMaxListedMembers)
        {
            Append(name, ", ...");
            return;
        }
        if (listed++ != 0)
            Append(name, ", ");
        // Made anew for each member, so one name cannot run into the next.
        cJXString memberName;
        nameOf(member, memberName);
        name.Append(memberName);
    }
}
} // namespace

cVQMLotEditorNameLookups::cVQMLotEditorNameLookups(const FamilyNameMap& buildingFamilies,
                                                   const FamilyNameMap& floraFamilies,
                                                   const FamilyNameMap& propFamilies)
    : mBuildingFamilies(buildingFamilies), mFloraFamilies(floraFamilies), mPropFamilies(propFamilies)
{
}

// A negative type is caught before the conversion to size_t, which would turn it into a huge
// index.
const char* cVQMLotEditorNameLookups::ImplementationText(int type)
{
    return type >= 0 && size_t(type) < std::size(kImplementationTexts) ? kImplementationTexts[type]
                                                                       : kImplementationTexts[0];
}

// Pass an empty name: text is appended to it, and anything already there would be taken for the
// exemplar's name. An algorithmic foundation named "Brick" gives "Brick (Algorithmic)", one
// without a name just "Algorithmic".
int cVQMLotEditorNameLookups::GetFoundationNameAndImplementationType(
    uint32 foundationID, cJXString& name, cIVQMBuildingDevelopmentSimulator* simulator) const
{
    cHBPersistResourceKey key;
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    // The tests run in order: the key must be found before GetResource can use it, and any failure
    // gives the unknown text and type.
    if (!simulator || !simulator->GetFoundationKeyFromType(foundationID, key) || !WL::spRM ||
        !WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) || !exemplar)
    {
        Append(name, ImplementationText(kUnknownImplementation));
        return kUnknownImplementation;
    }
    int type = kUnknownImplementation;
    cJXAutoRefCount<cIKZPropertyHolder> holder;
    if (exemplar->QueryInterface(cIKZPropertyHolder::kIID, holder.AsPPVoidParam()) && holder)
    {
        // The mere presence of the property decides, not its value. This method does not report
        // the generic type.
        type = holder->HasProperty(kPropertyAlgorithmicFoundation) ? kAlgorithmicImplementation
                                                                   : kCustomImplementation;
        cKZPropertyHelp::GetPropertyValue(holder, kPropertyExemplarName, name);
    }
    if (name.Strlen() != 0)
    {
        Append(name, " (");
        Append(name, ImplementationText(type));
        Append(name, ")");
    }
    else
        Append(name, ImplementationText(type));
    return type;
}

void cVQMLotEditorNameLookups::GetRetainingWallName(uint32 wallID, cJXString& name,
                                                    cIVQMBuildingDevelopmentSimulator* simulator) const
{
    // Set first, so that each early return and a wall without a name leave "unknown" behind.
    name = cJXString("unknown");
    cHBPersistResourceKey key;
    if (!simulator || !simulator->GetLotRetainingWallKeyFromType(wallID, key))
        return;
    const cJXAutoRefCount<cIKZPropertyHolder> holder = PropertiesOf(key);
    // Read into a string of its own, so a failed read cannot disturb the "unknown" already in
    // name.
    cJXString named;
    if (holder && cKZPropertyHelp::GetPropertyValue(holder, kPropertyExemplarName, named))
        name = named;
}

void cVQMLotEditorNameLookups::GetBuildingFamilyName(uint32 familyID, cJXString& name,
                                                     cIVQMBuildingDevelopmentSimulator* simulator) const
{
    // The map wins over the simulator: a family named there is not expanded into its members.
    if (NameFromMap(mBuildingFamilies, familyID, name))
        return;
    // A set, so the members are listed by ascending ID and without duplicates.
    std::set<uint32> members;
    if (simulator && simulator->GetBuildingTypesByFamily(members, familyID) != 0 && !members.empty())
    {
        ListMembers(
            members, [&](uint32 building, cJXString& text) { GetBuildingName(building, text, simulator); },
            name);
        return;
    }
    name = cJXString("<Family>");
}

// The ID is checked before its name is asked for; an invalid one, or a null simulator, gives
// "<Building>". It also names the members of a building family.
void cVQMLotEditorNameLookups::GetBuildingName(uint32 buildingID, cJXString& name,
                                               cIVQMBuildingDevelopmentSimulator* simulator) const
{
    if (simulator && simulator->IsBuildingTypeValid(buildingID))
        name = simulator->GetExemplarName(buildingID);
    else
        name = cJXString("<Building>");
}

// Flora has no member list to fall back on, so a family missing from the map goes straight to the
// placeholder.
void cVQMLotEditorNameLookups::GetFloraFamilyName(uint32 familyID, cJXString& name) const
{
    if (!NameFromMap(mFloraFamilies, familyID, name))
        name = cJXString("<Flora>");
}

void cVQMLotEditorNameLookups::GetPropFamilyName(uint32 familyID, cJXString& name,
                                                 cIVQMPropManager* props) const
{
    if (NameFromMap(mPropFamilies, familyID, name))
        return;
    // Unlike the building families' set, a vector keeps the order in which the prop manager gives
    // the members, and that order decides which eight are shown.
    std::vector<uint32> members;
    if (props && props->GetPropTypesByFamily(members, familyID) != 0 && !members.empty())
    {
        ListMembers(
            members, [&](uint32 prop, cJXString& text) { GetPropName(prop, text, props); }, name);
        return;
    }
    name = cJXString("<Family>");
}

void cVQMLotEditorNameLookups::GetPropName(uint32 propID, cJXString& name, cIVQMPropManager* props) const
{
    // Inside a family list an invalid member appears as "<Prop>" and still counts towards the
    // eight.
    if (props && props->IsPropTypeValid(propID))
        name = props->GetPropName(propID);
    else
        name = cJXString("<Prop>");
}
