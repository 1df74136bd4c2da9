#include "Platform/StarterData/GameDataBuildings.h"

#include "HBFrame/Jaxell/cJXString.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/cKZResExemplar.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kBuildingExemplarTypeProperty = 0x10;
constexpr uint32 kBuildingExemplarNameProperty = 0x20;
constexpr uint32 kBuildingNameProperty = 0x899AFBAD;
constexpr uint32 kWealthProperty = 0x27812832;
constexpr uint32 kPurposeProperty = 0x27812833;
constexpr uint32 kCapacityProperty = 0x27812834;
constexpr uint32 kSizeProperty = 0x27812810;
constexpr uint32 kFamilyProperty = 0x27812870;
constexpr uint32 kFoundationMaxHeightProperty = 0x88FCC3E3;
constexpr uint32 kBuildingExemplarType = 2;
constexpr uint32 kFoundationExemplarType = 17;
constexpr uint32 kRetainingWallExemplarType = 21;

struct GeneratedBuilding
{
    uint32 type;
    const char* exemplarName;
    const char* name;
    uint8 purpose;
    uint8 wealth;
    // The developer type that fills it, and how many.
    uint32 developerType;
    uint32 capacity;
    std::vector<float> size;
};

const GeneratedBuilding kGeneratedBuildings[] = {
    {kHouseBuildingType, "R$ generated house", "Generated house", 1, 1, 0x1010, kHouseCapacity, {16, 9, 16}},
    {kShopBuildingType, "CS$ generated shop", "Generated shop", 2, 1, 0x3110, 8, {16, 7, 16}},
    {kFactoryBuildingType, "I generated factory", "Generated factory", 5, 1, 0x4100, 20, {32, 12, 32}},
};

void FillBuilding(cKZResExemplar& record, const GeneratedBuilding& building)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kBuildingExemplarTypeProperty, kBuildingExemplarType, false);
    record.AddProperty(kBuildingExemplarNameProperty, cJXString(building.exemplarName), false);
    record.AddProperty(kBuildingNameProperty, cJXString(building.name), false);
    cKZPropertyHelp::SetPropertyValue(holder, kPurposeProperty, building.purpose);
    cKZPropertyHelp::SetPropertyValue(holder, kWealthProperty, building.wealth);
    cKZPropertyHelp::SetPropertyValue(holder, kCapacityProperty,
                                      std::vector<uint32>{building.developerType, building.capacity});
    cKZPropertyHelp::SetPropertyValue(holder, kFamilyProperty, std::vector<uint32>{kBuildingFamily});
    AddFloats(record, kSizeProperty, building.size);
}

bool WriteFoundationAndWall(cPackageWriter& package)
{
    return package.Exemplar({cIKZResExemplar::kType, kBuildingExemplarGroup, kFoundationType},
                            [](cKZResExemplar& record)
                            {
                                record.AddProperty(kBuildingExemplarTypeProperty, kFoundationExemplarType,
                                                   false);
                                AddFloats(record, kFoundationMaxHeightProperty, {kFoundationMaxHeight});
                            }) &&
           package.Exemplar(
               {cIKZResExemplar::kType, kBuildingExemplarGroup, kRetainingWallType},
               [](cKZResExemplar& record)
               { record.AddProperty(kBuildingExemplarTypeProperty, kRetainingWallExemplarType, false); });
}
} // namespace

bool WriteBuildings(cPackageWriter& package, std::string& error)
{
    for (const GeneratedBuilding& building : kGeneratedBuildings)
        if (!package.Exemplar({cIKZResExemplar::kType, kBuildingExemplarGroup, building.type},
                              [&building](cKZResExemplar& record) { FillBuilding(record, building); }))
            return error = "cannot write a building exemplar", false;
    return WriteFoundationAndWall(package) ||
           (error = "cannot write the foundation and wall exemplars", false);
}
} // namespace GameDataFolder
