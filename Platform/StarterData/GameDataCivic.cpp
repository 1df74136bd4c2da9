#include "Platform/StarterData/GameDataCivic.h"

#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "Platform/StarterData/GameDataBuildings.h"
#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/StarterData/GameDataLots.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "Q3DLib/tests/ModelRecordBuilder.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"

#include <array>
#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
using LotObject = cVQMLotConfigurationObject;
using cFireService = cVQMFireProtectionSimulator;

constexpr float kCivicCellMetres = 16.0f;
constexpr int32 kCivicFireStationStrength = 100;
constexpr int32 kCivicFireStationEdgeStrength = 20;
// Object instances are unique within the game data.
constexpr uint32 kCivicFirstObjectInstance = 0x0D47B320;

void FillCivicFireStation(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, kBuildingExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString("Generated civic fire station"), false);
    record.AddProperty(kBuildingNameProperty, cJXString("Fire station"), false);
    AddFloats(record, kSizeProperty, {kCivicFireStationSide, kCivicFireStationHeight, kCivicFireStationSide});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBuildingDevelopmentSimulator::kPropValue64,
                                      kCivicFireStationCost);
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropStrength, kCivicFireStationStrength);
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropEdgeStrength, kCivicFireStationEdgeStrength);
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropRadius, kCivicFireStationRadius);
    cKZPropertyHelp::SetPropertyValue(
        holder, cVQMModelMakerUtility::kModelKeyInstance,
        std::vector<uint32>{kModelType, kCivicModelGroup, kCivicFireStationModelInstance});
}

std::vector<LotObject> CivicFireStationLotObjects()
{
    const float middle = kCivicCellMetres * kCivicFireStationLotSide / 2;
    std::vector<LotObject> objects{LotObject::Square(
        LotObject::kBuilding, middle, middle, kCivicFireStationSide / 2, kCivicFireStationBuildingType)};
    for (uint8 z = 0; z < kCivicFireStationLotSide; ++z)
        for (uint8 x = 0; x < kCivicFireStationLotSide; ++x)
            objects.push_back(LotObject::Square(LotObject::kLotTexture, (x + 0.5f) * kCivicCellMetres,
                                                (z + 0.5f) * kCivicCellMetres, kCivicCellMetres / 2,
                                                kLotTextureID));
    uint32 instance = kCivicFirstObjectInstance;
    for (LotObject& object : objects)
        object.mObjectInstance = instance++;
    return objects;
}

void FillCivicFireStationLot(cKZResExemplar& record)
{
    cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
    configuration->SetID(kCivicFireStationLotID);
    configuration->SetName(cJXString("Generated civic fire station lot"));
    configuration->SetSize(kCivicFireStationLotSide, kCivicFireStationLotSide);
    configuration->GetLotConfigurationObjectArray() = CivicFireStationLotObjects();
    configuration->SaveToPropertyHolder(record.AsIKZPropertyHolder());
}

// A box standing on the ground around the building's middle: its roof and
// four walls, each face drawn from both sides so that no winding hides it.
std::vector<uint8> CivicBoxModel(float side, float height, uint32 texture)
{
    const float s = side / 2, h = height;
    using tCorner = std::array<float, 3>;
    const std::array<std::array<tCorner, 4>, 5> faces{{
        {{{-s, h, -s}, {s, h, -s}, {s, h, s}, {-s, h, s}}},
        {{{-s, 0, -s}, {s, 0, -s}, {s, h, -s}, {-s, h, -s}}},
        {{{s, 0, -s}, {s, 0, s}, {s, h, s}, {s, h, -s}}},
        {{{s, 0, s}, {-s, 0, s}, {-s, h, s}, {s, h, s}}},
        {{{-s, 0, s}, {-s, 0, -s}, {-s, h, -s}, {-s, h, s}}},
    }};
    constexpr float kCornerUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    nModelRecordBuilder::cModel model;
    model.mVersion = cQ3DModelVersion{1, 5};
    nModelRecordBuilder::cVertexBlock vertices{kGDVertexFormatV3F_T2F, 0, {}};
    nModelRecordBuilder::cIndexBlock indices{2, {}};
    for (const auto& face : faces)
    {
        const uint16 first = uint16(vertices.mFloats.size() / 5);
        for (size_t corner = 0; corner < face.size(); ++corner)
            vertices.mFloats.insert(vertices.mFloats.end(),
                                    {face[corner][0], face[corner][1], face[corner][2], kCornerUV[corner][0],
                                     kCornerUV[corner][1]});
        for (const uint16 index : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2})
            indices.mIndices.push_back(uint16(first + index));
    }
    const uint32 indexCount = uint32(indices.mIndices.size());
    model.mVertexBlocks.push_back(std::move(vertices));
    model.mIndexBlocks.push_back(std::move(indices));
    model.mPrimitiveBlocks.push_back({{kGDPrimTriangles, 0, indexCount}});
    model.mMaterials.push_back({nModelRecordBuilder::kTexturedMaterialFlags, 0, 3, 0, 0, 0, {{texture}}});
    model.mMeshes.push_back({});
    return nModelRecordBuilder::Build(model);
}

bool WriteCivicFireStationModel(cPackageWriter& package)
{
    const uint32 texture[] = {kCivicFireStationTexture};
    const std::vector<uint8> model =
        CivicBoxModel(kCivicFireStationSide, kCivicFireStationHeight, kCivicFireStationTexture);
    return WritePlainTextures(package, texture, kCivicFireStationBGRA) &&
           package.Raw({kModelType, kCivicModelGroup, kCivicFireStationModelInstance},
                       std::string_view(reinterpret_cast<const char*>(model.data()), model.size()));
}
} // namespace

bool WriteCivic(cPackageWriter& package, std::string& error)
{
    if (!package.Exemplar({cIKZResExemplar::kType, kCivicExemplarGroup, kCivicFireStationBuildingType},
                          FillCivicFireStation) ||
        !package.Exemplar({cIKZResExemplar::kType, cVQMLotConfigurationManager::kLotConfigurationGroup,
                           kCivicFireStationLotID},
                          FillCivicFireStationLot))
        return error = "cannot write the civic fire station or its lot", false;
    return WriteCivicFireStationModel(package) ||
           (error = "cannot write the civic fire station's model", false);
}
} // namespace GameDataFolder
