#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBString;
class cIKZPropertyHolder;
class VQMPercentage;
struct cHBPersistResourceKey;

// The typed front door to property values. The holder must not be null.
// Reads go through the holder's own lookup (so inherited properties are
// found and resource properties load); no holder or a missing property
// answers false and leaves the output unchanged.
class cKZPropertyHelp
{
public:
    // Converted as the variant converts: an array reads as its first
    // element, an empty one as 0.
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, bool& value);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, uint8& value);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, int16& value);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, uint16& value);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, int32& value);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, uint32& value);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, int64& value);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, float& value);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, double& value);
    // True for a text or a string object; any other value still gives its
    // text form, but answers false.
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, cIHBString& text);
    // The first three elements of an array of 32-bit integers, as type,
    // group and instance. Any other value answers false.
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, cHBPersistResourceKey& key);
    // A number of percent; false for bools, 64-bit unsigned and pointer-sized
    // values, arrays and texts.
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, VQMPercentage& percentage);
    // The elements of an array of the vector's width (a single value gives
    // an empty vector); an array of another width answers false.
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, std::vector<uint8>& values);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, std::vector<uint16>& values);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, std::vector<uint32>& values);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, std::vector<int32>& values);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, std::vector<float>& values);
    // One bool per stored byte.
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, std::vector<bool>& values);
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, std::vector<int64>& values);

    // Sets the value of the property the holder answers with, in place (an
    // inherited property changes for everyone sharing it), or adds a new
    // property holding it.
    static void SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, bool value);
    static void SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, uint8 value);
    static void SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, int32 value);
    static void SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, uint32 value);
    static void SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, int64 value);
    static void SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, float value);
    static void SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, const cIHBString& text);
    static void SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, const std::vector<uint8>& values);
    static void SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, const std::vector<uint16>& values);
    static void SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, const std::vector<uint32>& values);
    static void SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, const std::vector<float>& values);
    static void SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, const std::vector<int64>& values);
};
