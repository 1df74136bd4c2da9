#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <vector>

struct VQMPreferences;

// The preferences record as it is stored: VQMPreferences::kSize bytes, every
// field little-endian at its fixed offset and every byte between fields zero.

// The record's bytes.
std::vector<uint8> VQMPreferencesToBytes(const VQMPreferences& preferences);
// Reads a stored record into preferences; false, with preferences untouched,
// when fewer than VQMPreferences::kSize bytes are given.
bool VQMPreferencesFromBytes(const void* bytes, uint64 size, VQMPreferences& preferences);
