// Arbitrary bytes read as a prop exemplar (as they stand, and after the
// binary and text signatures), next to a well-formed one, loaded into the
// prop catalogue; every catalogued type is then created, filed as a city
// prop in a real occupant manager, looked up and removed again.
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQM000App/tests/Occupants/PropClassesDirector.h"
#include "VQM000App/tests/Occupants/PropExemplars.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/tests/RecordForms.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <string>

namespace fuzz_propexemplar
{
namespace
{
constexpr uint32 kFuzzPropGroup = 0x5A0C0002;
// The two instance IDs differ so that the fuzzed record and the well-formed one can sit side by
// side in the same segment and group.
constexpr uint32 kFuzzedType = 0x10;
constexpr uint32 kWellFormedType = 0x20;

// Expects ReadAs to have put the occupant manager in WL::spOccupantManager, with its city size set
// and its Init done.
void FileEveryType(cVQMPropManager& manager)
{
    std::vector<uint32> types;
    manager.GetAllPropTypes(types);
    // Two exemplars were stored, and the fuzzed one may be turned down, so fewer than two is fine.
    FuzzRequire(types.size() <= 2);
    for (uint32 type : types)
    {
        std::vector<uint32> members;
        manager.GetPropTypesByFamily(members, type);
        FuzzRequire(manager.IsPropInFamily(type, type));
        manager.GetPropName(type);
        const float position[3] = {512.0f, 0.0f, 512.0f};
        manager.AddCityProp(type, position, 1);
        cIVQMPropOccupant* prop = nullptr;
        // A type that cannot be created is simply skipped; a created prop comes with a reference,
        // given back by the Release below.
        if (manager.CreateProp(type, prop))
        {
            FuzzRequire(prop->GetPropType() == type);
            // The street prop is added first, since its result is an argument here. The created
            // prop stands in for the building, and the same occupant is the key for removal.
            manager.AddBuildingProp(prop->AsOccupant(), manager.AddStreetProp(type, position, 0));
            manager.RemoveBuildingProps(prop->AsOccupant());
            prop->Release();
        }
    }
    std::vector<uint32> families;
    manager.GetAllPropFamilyTypes(families);
    for (uint32 family : families)
    {
        std::vector<uint32> members;
        FuzzRequire(manager.GetPropTypesByFamily(members, family) == members.size());
    }
    // The rectangle spans the whole 1024 by 1024 city, so it takes in the props filed at (512,
    // 512).
    manager.RemoveCityProps(VQMRect<float>{0.0f, 0.0f, 1024.0f, 1024.0f});
}

void ReadAs(const std::string& bytes)
{
    cRecordForms forms;
    forms.Put({cIKZResExemplar::kType, kFuzzPropGroup, kFuzzedType}, bytes);
    const cHBPersistResourceKey wellFormed{cIKZResExemplar::kType, kFuzzPropGroup, kWellFormedType};
    forms.mManager->SaveResource(
        MakePropExemplar(wellFormed, PropExemplarFields().Named("lamp").Sized({2, 6, 2}).InFamilies({1})),
        wellFormed, *forms.mSegment);
    cScopedPropClasses classes;
    cJXAutoRefCount<cVQMOccupantManager> occupants(new cVQMOccupantManager);
    occupants->SetCitySize(1024.0f, 1024.0f);
    occupants->Init();
    WL::spOccupantManager = occupants;
    {
        // The inner block drops this reference to the prop manager before the occupant manager it
        // worked with is shut down.
        cJXAutoRefCount<cVQMPropManager> manager(new cVQMPropManager);
        manager->Init();
        FileEveryType(*manager);
    }
    occupants->Shutdown();
    WL::spOccupantManager = nullptr;
    // The catalogue belongs to the class and not to one manager, so without this call the next
    // form would start with this one's types.
    cVQMPropManager::ClearCatalogue();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ForEachExemplarForm(data, size, ReadAs);
    return 0;
}
} // namespace fuzz_propexemplar

QM_FUZZ_ENTRY(propexemplar)
