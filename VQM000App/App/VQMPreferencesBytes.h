#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

struct VQMPreferences;

// The preferences record as it is stored: VQMPreferences::kSize bytes, every
// field little-endian at its fixed offset and every byte between fields zero.

// The record's bytes.
std::vector<uint8> VQMPreferencesToBytes(const VQMPreferences& preferences);
// Reads a stored record into preferences; false, with preferences untouched,
// when fewer than VQMPreferences::kSize bytes are given.
bool VQMPreferencesFromBytes(const void* bytes, uint64 size, VQMPreferences& preferences);

// The record to store at the end of a run: the live one, except for each
// field that the command line set for this run only and that nothing has
// changed since; such a field keeps the value stored before the run.
VQMPreferences VQMPreferencesToKeep(const VQMPreferences& stored, const VQMPreferences& forThisRun,
                                    const VQMPreferences& live);
