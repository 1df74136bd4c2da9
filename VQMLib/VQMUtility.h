#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

class cIHBString;

// Cuts text to at most maxBytes bytes of whole UTF-8 characters; true when
// anything was cut.
bool VQMLimitStringLength(cIHBString& text, uint32 maxBytes);
// The same from source into out, which may be source itself.
void VQMLimitStringLength(const cIHBString& source, cIHBString& out, uint32 maxBytes);

// A file name made from player text: one entry of a folder, without the
// characters file systems refuse, no two blanks in a row and no blanks or
// tabs at either end.
void VQMSanitizeFileName(const cIHBString& source, cIHBString& out);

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
