#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The per-user preferences of the application, as text values under text
// keys. Missing keys give the caller's default and write nothing back.
namespace MacPreferences
{
struct Rect
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// Copies at most size bytes, the terminator included; the default (or an
// empty text) when the key is absent.
void GetString(const char* key, char* buffer, uint32 size, const char* defaultValue);
void PutString(const char* key, const char* value);
int GetInteger(const char* key, int defaultValue);
void PutInteger(const char* key, int value);
double GetFloat(const char* key, double defaultValue);
bool GetBoolean(const char* key, bool defaultValue);
void PutBoolean(const char* key, bool value);
// Four values under key + ".origin.x", ".origin.y", ".size.width", ".size.height".
void GetRect(const char* key, Rect& rectangle);
void PutRect(const char* key, const Rect& rectangle);
// Writes what is not yet on disk; false when that fails.
bool Synchronize();
} // namespace MacPreferences
