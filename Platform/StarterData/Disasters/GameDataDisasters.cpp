/*
 * Runs the four disaster writers in turn on the same package, the menu first; the chain stops at
 * the first that fails, leaving that writer's reason in error.
 */
#include "Platform/StarterData/Disasters/GameDataDisasters.h"

#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"
#include "Platform/StarterData/Disasters/GameDataEarthquake.h"
#include "Platform/StarterData/Disasters/GameDataFireTuning.h"
#include "Platform/StarterData/Disasters/GameDataVolcanoTuning.h"

namespace GameDataFolder
{
bool WriteDisasters(cPackageWriter& package, std::string& error)
{
    return WriteDisasterMenu(package, error) && WriteFireTuning(package, error) &&
           WriteVolcanoTuning(package, error) && WriteEarthquake(package, error);
}
} // namespace GameDataFolder
