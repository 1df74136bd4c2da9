#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

class cIHBString;

// The player's data folder: "Quellmark 4/" in the user's documents folder,
// or the game's data folder when the platform names no documents folder.
// With create set the folder is made, parents included, when missing; when
// that fails the game's data folder is given instead.
void VQMGetUserDataDirectory(cIHBString& out, bool create);

// The language the game was installed with. Nothing records one on this
// platform: false, both 0.
bool VQMGetInstalledLanguageAndCountryIDs(uint32& language, uint32& country);

// The number of processor cores the game may use. The game sets no limit on
// this platform, so the number is not used.
void VQMSetCPUUsageCount(int count);
