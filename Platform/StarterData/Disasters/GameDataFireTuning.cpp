#include "Platform/StarterData/Disasters/GameDataFireTuning.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMDisasters/cVQMFireTuning.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
// Flames by area in square metres, as (area, flames) pairs: a house's
// 16 m square roof carries three and its walls three more; a tower's walls
// burn with a dozen.
const std::vector<float> kTopFlames = {0, 1, 256, 3, 1024, 5, 4096, 8};
const std::vector<float> kSideFlames = {0, 0, 576, 3, 2048, 6, 8192, 12};

void FillFireTuning(cKZResExemplar& record)
{
    AddFloats(record, cVQMFireTuning::kPropTopFlameCurve, kTopFlames);
    AddFloats(record, cVQMFireTuning::kPropSideFlameCurve, kSideFlames);
}
} // namespace

bool WriteFireTuning(cPackageWriter& package, std::string& error)
{
    if (!package.Exemplar(cVQMFireTuning::kKey, FillFireTuning))
        return error = "cannot write the fire tuning", false;
    return true;
}
} // namespace GameDataFolder
