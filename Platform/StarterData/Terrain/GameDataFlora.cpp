#include "Platform/StarterData/Terrain/GameDataFlora.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
using Flora = cVQMFloraSimulator;

// Maturity, first seeding, seeding interval (days); seeds, seeding radius;
// two lifespans (days); slope, least score, seeding success; half width,
// footprint radius, clearance radius, height (metres).
const std::vector<float> kTreeParameters = {730.0f, 730.0f, 365.0f, 2.0f, 64.0f, 3650.0f, 3900.0f,
                                            0.5f,   0.3f,   0.5f,   2.0f, 4.0f,  3.0f,    kTreeHeight};

void FillTree(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, Flora::kFloraExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString("Flora: generated tree"), false);
    cKZPropertyHelp::SetPropertyValue(holder, Flora::kPropExemplarID, kTreeFloraType);
    AddFloats(record, Flora::kPropParameters, kTreeParameters);
    AddFloats(record, Flora::kPropPropagationTable, std::vector<float>(Flora::kTableValueCount, kTreeScore));
    cKZPropertyHelp::SetPropertyValue(holder, Flora::kPropFamilies, std::vector<uint32>{kTreeFamily});
}
} // namespace

bool WriteFlora(cPackageWriter& package, std::string& error)
{
    if (package.Exemplar({cIKZResExemplar::kType, kFloraExemplarGroup, kTreeFloraType}, FillTree))
        return true;
    error = "cannot write the flora exemplar";
    return false;
}
} // namespace GameDataFolder
