#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <string>

class cJXString;
struct VQMPreferences;

// The preferences package: a package file holding one record, its format
// version followed by the preferences record's stored bytes.
constexpr cHBPersistResourceKey kVQMPreferencesKey{0xA9DD6E06, 0x49DD6E08, 1};
constexpr uint16 kVQMPreferencesVersion = 21;

// Reads the package at path into preferences. False, with preferences
// untouched, for a missing file or record, another version or a short
// record; problem then says what was wrong with a file that is there, and
// stays empty when there is no file.
bool VQMReadPreferencesFile(const cJXString& path, VQMPreferences& preferences,
                            std::string* problem = nullptr);
// Writes the package anew: it is finished beside the old file and then put
// in its place, so that a save that fails half-way keeps the old file. The
// language and the IME, which the command line sets at every start, are
// stored as their defaults. A save that fails logs why.
bool VQMSavePreferencesFile(const cJXString& path, const VQMPreferences& preferences);
