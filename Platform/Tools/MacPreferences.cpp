/*
 * Turns typed preferences into text entries of the one shared cPreferenceStore and back. The
 * getters all end in GetString, and the setters all end in Store, which puts the value and saves.
 * A rectangle is spread over four number entries, each read and written separately.
 */
#include "Platform/Tools/MacPreferences.h"

#include "Platform/Tools/cPreferenceStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr uint32 kNumberTextSize = 256;
constexpr const char* kRectSuffixes[4] = {".origin.x", ".origin.y", ".size.width", ".size.height"};

void CopyBounded(const char* text, char* buffer, uint32 size)
{
    // Without this test size - 1 would wrap round to the largest uint32, and the copy would
    // overrun the buffer.
    if (size == 0)
        return;
    // One byte is kept for the terminator: with size 4, "abcdef" becomes "abc".
    size_t length = std::min<size_t>(std::strlen(text), size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

void Store(const std::string& key, const std::string& value)
{
    cPreferenceStore& store = cPreferenceStore::Shared();
    store.Put(key, value);
    // Saved at once: the callers do not always synchronise before the
    // process ends, and it ends without running destructors.
    store.Save();
}

std::string Formatted(const char* format, double value)
{
    char text[kNumberTextSize];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
} // namespace

void MacPreferences::GetString(const char* key, char* buffer, uint32 size, const char* defaultValue)
{
    const std::string* value = cPreferenceStore::Shared().Find(key);
    CopyBounded(value ? value->c_str() : (defaultValue ? defaultValue : ""), buffer, size);
}

void MacPreferences::PutString(const char* key, const char* value)
{
    Store(key, value);
}

int MacPreferences::GetInteger(const char* key, int defaultValue)
{
    char text[kNumberTextSize];
    GetString(key, text, sizeof text, "");
    // An absent key and an empty stored text both give the default. Otherwise atoi reads the
    // leading number, so "12px" gives 12 and text without one gives 0.
    return text[0] ? std::atoi(text) : defaultValue;
}

void MacPreferences::PutInteger(const char* key, int value)
{
    Store(key, std::to_string(value));
}

double MacPreferences::GetFloat(const char* key, double defaultValue)
{
    char text[kNumberTextSize];
    GetString(key, text, sizeof text, "");
    return text[0] ? std::atof(text) : defaultValue;
}

bool MacPreferences::GetBoolean(const char* key, bool defaultValue)
{
    // The default passes through as 0 or 1, and a stored number other than 0 counts as true.
    return GetInteger(key, defaultValue) != 0;
}

void MacPreferences::PutBoolean(const char* key, bool value)
{
    PutInteger(key, value ? 1 : 0);
}

void MacPreferences::GetRect(const char* key, Rect& rectangle)
{
    double* members[4] = {&rectangle.x, &rectangle.y, &rectangle.width, &rectangle.height};
    // A missing part becomes 0.0, whatever the rectangle held before.
    for (int i = 0; i < 4; ++i)
        *members[i] = GetFloat((std::string(key) + kRectSuffixes[i]).c_str(), 0.0);
}

void MacPreferences::PutRect(const char* key, const Rect& rectangle)
{
    const double members[4] = {rectangle.x, rectangle.y, rectangle.width, rectangle.height};
    // "%f" keeps six decimals, so 0.1234567 is stored as 0.123457.
    for (int i = 0; i < 4; ++i)
        Store(std::string(key) + kRectSuffixes[i], Formatted("%f", members[i]));
}

bool MacPreferences::Synchronize()
{
    cPreferenceStore& store = cPreferenceStore::Shared();
    // A store with nothing unsaved counts as success without a write.
    return !store.IsDirty() || store.Save();
}
