#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The layouts of the lot editor's settings and selection dialogs: the lot
// size, the lot's compatibilities, and the lists of building, flora and
// prop families and of lot base textures, each with its sort buttons.
namespace GameDataFolder
{
class cPackageWriter;

bool WriteLotSettingsDialogs(cPackageWriter& package, std::string& error);
// The OK and Cancel buttons of the lot editor's dialogs, side by side from
// the point.
std::string LotDialogOKAndCancel(int32 left, int32 top);
} // namespace GameDataFolder
