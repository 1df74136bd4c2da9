#include "Platform/StarterData/Disasters/GameDataDisasters.h"

#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"
#include "Platform/StarterData/Disasters/GameDataFireTuning.h"

namespace GameDataFolder
{
bool WriteDisasters(cPackageWriter& package, std::string& error)
{
    return WriteDisasterMenu(package, error) && WriteFireTuning(package, error);
}
} // namespace GameDataFolder
