/*
 * Loads the terrain's texture table, special textures and erosion constants from an ini resource,
 * and answers surface-cover lookups from the table. The resource is opened by the public reader
 * and handed to the overload that takes an ini file, which enumerates the table rows through a
 * static callback and then reads the remaining keys one by one. A missing key leaves its setting
 * as it was, so the defaults in the class survive a sparse file. Texture numbers pass a range
 * check before they are stored, and the accepted ones are also gathered in the list of used
 * textures.
 */
#include "VQM000App/Terrain/cTRNTerrainIniSettings.h"

#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMUtility.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr const char* kTerrainTypeName = "Tropical";
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kVertexSpacing = 16.0f;

// Joins the terrain type to the suffix: "MiscTextures" becomes "TropicalMiscTextures". The erosion
// and hydrology sections carry no such prefix.
cJXString Section(const char* suffix)
{
    return cJXString((std::string(kTerrainTypeName) + suffix).c_str());
}

uint32 ToUnsigned(const cJXString& text)
{
    // Works on a copy because the text is const. Trimming matters for lists such as "12, 13",
    // where splitting at the comma leaves a blank before the 13.
    cJXString trimmed(text);
    trimmed.LTrim();
    trimmed.RTrim();
    return static_cast<uint32>(JXConvertToUintPtrA(trimmed.ToChar()));
}

// The height difference over one vertex spacing of a slope at the angle.
float SlopeHeight(float radians)
{
    return kVertexSpacing * std::tan(radians);
}

// Writes value only when the entry exists, so callers can pass a setting that already holds its
// default.
bool ReadUnsigned(cJXIniFile& file, const char* section, const char* key, uint32& value)
{
    cJXString text;
    if (!file.ReadEntry(section, key, text))
        return false;
    value = ToUnsigned(text);
    return true;
}

bool ReadReal(cJXIniFile& file, const char* section, const char* key, float& value)
{
    cJXString text;
    if (!file.ReadEntry(section, key, text))
        return false;
    value = static_cast<float>(JXAtofEnglishA(text.ToChar()));
    return true;
}

// The file gives an angle, but the setting holds a height difference between neighbouring
// vertices: 45 degrees becomes 16 * tan(45) = 16.
void ReadSlopeDegrees(cJXIniFile& file, const char* key, float& value)
{
    float degrees = 0.0f;
    if (ReadReal(file, "Hydrology", key, degrees))
        value = SlopeHeight(degrees * kRadiansPerDegree);
}

void LogIni(const char* note, const cJXString& detail)
{
    VQMAppLogNote(note, detail);
}
} // namespace

bool cTRNTerrainIniSettings::ReadTerrainIniFile()
{
    cIHBFile* file = nullptr;
    if (!VQMGetResourceAsFile(cHBPersistResourceKey{0, 0x8A5971C5, 0xAA597172}, &file, false) || !file)
        return false;
    cJXIniFile ini(file);
    // This reference ends before any entry is read, so file must not be used below this line.
    file->Release();
    ReadTerrainIniFile(ini);
    return true;
}

void cTRNTerrainIniSettings::ReadTerrainIniFile(cJXIniFile& file)
{
    // The callback has no object of its own, so this travels through the void pointer and must
    // come back as the same type. Nothing is cleared beforehand: a second read overlays the first,
    // and textures already listed stay listed.
    file.EnumEntries(Section("TextureMapTable"), AddTemperatureAndMoistureToSurfaceCoverEntry, this);
    ReadMiscTexturesForTerrainTypes(file);
    ReadErosionAndHydrology(file);
}

uint32 cTRNTerrainIniSettings::GetSurfaceCover(uint32 altitudeBand, uint32 moistureType) const
{
    // Out-of-range indices get 0, the same answer as a table cell that was never filled.
    if (altitudeBand >= kAltitudeBands || moistureType >= kMoistureTypes)
        return 0;
    return sSurfaceCoverMap[altitudeBand][moistureType];
}

void cTRNTerrainIniSettings::AddTemperatureAndMoistureToSurfaceCoverEntry(const cJXString& key,
                                                                          const cJXString& value,
                                                                          void* settings)
{
    static_cast<cTRNTerrainIniSettings*>(settings)->ReadSurfaceCoverRow(key, value);
}

void cTRNTerrainIniSettings::ReadSurfaceCoverRow(const cJXString& key, const cJXString& value)
{
    // The key is the altitude band and the value lists one texture per moisture type, separated by
    // commas.
    const uint32 row = ToUnsigned(key);
    if (row >= kAltitudeBands)
    {
        LogIni("Terrain ini: surface-cover row outside 0 to 31 ignored", key);
        return;
    }
    std::vector<uint32> numbers;
    cJXString rest(value);
    cJXString token;
    // Stops at 16 numbers, so anything further in the row is ignored.
    while (numbers.size() < kMoistureTypes && rest.SplitTokenSeparated(',', token))
        numbers.push_back(ToUnsigned(token));
    if (numbers.empty())
        return;
    if (numbers.size() < kMoistureTypes)
    {
        // A short row repeats its last texture rather than leaving texture 0.
        LogIni("Terrain ini: short surface-cover row padded with its last texture", key);
        // A row "7, 8, 9" puts 9 into columns 3 to 15 as well.
        numbers.resize(kMoistureTypes, numbers.back());
    }
    for (uint32 column = 0; column < kMoistureTypes; ++column)
    {
        // Refusal is per column: the cell keeps its former texture and the rest of the row is
        // still taken. In a row "7, 5000", column 0 becomes 7 and the other fifteen stay
        // unchanged, each with its own log note.
        if (!AcceptTexture(numbers[column], "Terrain ini: surface-cover texture past 12 bits ignored"))
            continue;
        sSurfaceCoverMap[row][column] = numbers[column];
        AddToTerrainTypeTextureList(numbers[column]);
    }
}

void cTRNTerrainIniSettings::ReadMiscTexturesForTerrainTypes(cJXIniFile& file)
{
    const cJXString section = Section("MiscTextures");
    const struct
    {
        const char* key;
        // A reference, so that assigning through the table below writes the member itself.
        uint32& texture;
    } specials[] = {
        {"HighCliff", sHighCliffTexResIds}, {"LowCliff", sLowCliffTexResIds}, {"Beach", sBeachTexResIds}};
    for (const auto& special : specials)
    {
        uint32 texture = 0;
        if (!ReadUnsigned(file, section.ToChar(), special.key, texture) ||
            !AcceptTexture(texture, "Terrain ini: special texture past 12 bits ignored"))
            continue;
        special.texture = texture;
        AddToTerrainTypeTextureList(texture);
    }
    // Added whatever the file held, so the list has these even when the special textures are
    // missing or refused.
    for (uint32 texture : kAlwaysUsedTextures)
        AddToTerrainTypeTextureList(texture);
}

void cTRNTerrainIniSettings::ReadErosionAndHydrology(cJXIniFile& file)
{
    ReadUnsigned(file, "WindErosion", "NumIterationsPerUserClick", kNumWindErosionIterationsPerUserClick);
    uint32 talusDegrees = 0;
    if (ReadUnsigned(file, "WindErosion", "TalusAngle", talusDegrees))
        kTalusAngle = static_cast<float>(talusDegrees) * kRadiansPerDegree;
    // Computed on every read, even without a TalusAngle key. The default 0.79 radians then gives
    // about 16.15 in place of the initial 16, while 45 degrees in the file gives 16.
    kCrossHtDiffThreshold = SlopeHeight(kTalusAngle);
    // Diagonal neighbours are farther apart by the square root of two, so the same slope allows
    // that much more height: 16 becomes about 22.63.
    kDiagonalHtDiffThreshold = kCrossHtDiffThreshold * 1.4142135f;
    // At 0, which is also the default, SmoothenMarkedRegion returns without moving anything.
    ReadReal(file, "WindErosion", "ErosionFactor", kWindErosionFactor);

    ReadUnsigned(file, "Hydrology", "NumWaterErosionIterationsPerPlayerClick",
                 kNumWaterErosionIterationsPerPlayerClick);
    ReadUnsigned(file, "Hydrology", "NumFlowStepsForGlobalWaterErosion", kNumFlowStepsForGlobalWaterErosion);
    ReadReal(file, "Hydrology", "RainFallFactor", kRainFallFactor);
    ReadReal(file, "Hydrology", "MaxSedimentPerUnitWater", kMaxSedimentPerUnitWater);
    ReadReal(file, "Hydrology", "MinErosionRate", kMinHydrErosionRate);
    ReadReal(file, "Hydrology", "MaxErosionRate", kMaxHydrErosionRate);
    ReadSlopeDegrees(file, "HydrErosionRateRampBegin", kHydrErosionRateRampBegin);
    ReadSlopeDegrees(file, "HydrErosionRateRampEnd", kHydrErosionRateRampEnd);
    ReadReal(file, "Hydrology", "DepositRate", kHydrDepositRate);
}

bool cTRNTerrainIniSettings::AcceptTexture(uint32 texture, const char* note)
{
    // 4095 is the last number accepted. On false the callers skip the store, so the old value
    // stands.
    if (texture <= kMaxTextureNumber)
        return true;
    LogIni(note, cJXString(std::to_string(texture).c_str()));
    return false;
}
