#include "Platform/StarterData/Disasters/GameDataVolcanoTuning.h"

#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMDisasters/cVQMVolcanoTuning.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
// Pairs of the fraction of the lava time gone and the rate in
// hundred-thousandths of a metre per microsecond.
const std::vector<float> kProductionCurve = {0.0f, 0.1f, 0.3f, 0.2f, 1.0f, 0.0f};
const std::vector<float> kSolidificationCurve = {0.0f, 0.01f, 1.0f, 0.2f};

void FillVolcanoTuning(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, cVQMVolcanoTuning::kPropProductionCurve, kProductionCurve);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMVolcanoTuning::kPropSolidificationCurve,
                                      kSolidificationCurve);
    // A tuning that leaves it out makes no lava.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMVolcanoTuning::kPropLavaFlows, true);
}
} // namespace

bool WriteVolcanoTuning(cPackageWriter& package, std::string& error)
{
    if (!package.Exemplar({cIKZResExemplar::kType, kDisasterGroup, kVolcanoTuningInstance},
                          &FillVolcanoTuning))
        return error = "cannot write the volcano's tuning", false;
    return true;
}
} // namespace GameDataFolder
