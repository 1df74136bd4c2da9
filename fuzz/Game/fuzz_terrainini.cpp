// The terrain's ini file: the surface-cover table, the special textures and
// the erosion and hydrology constants. Whatever the file holds, every
// texture that reaches the table or the used list fits in 12 bits, and the
// textures that are always loaded are listed.
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "VQM000App/Terrain/cTRNTerrainIniSettings.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstddef>
#include <cstdint>

namespace fuzz_terrainini
{
int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    cJXIniFile ini{cJXString(file.Write(data, size).c_str())};
    cTRNTerrainIniSettings settings;
    settings.ReadTerrainIniFile(ini);

    for (uint32 band = 0; band < cTRNTerrainIniSettings::kAltitudeBands; ++band)
        for (uint32 moisture = 0; moisture < cTRNTerrainIniSettings::kMoistureTypes; ++moisture)
            FuzzRequire(settings.GetSurfaceCover(band, moisture) <=
                        cTRNTerrainIniSettings::kMaxTextureNumber);
    const std::set<uint32>& used = settings.GetTexturesUsedInTerrainType();
    FuzzRequire(used.empty() || *used.rbegin() <= cTRNTerrainIniSettings::kMaxTextureNumber);
    for (uint32 texture : cTRNTerrainIniSettings::kAlwaysUsedTextures)
        FuzzRequire(used.count(texture) == 1);
    FuzzRequire(settings.sBeachTexResIds <= cTRNTerrainIniSettings::kMaxTextureNumber);
    return 0;
}
} // namespace fuzz_terrainini

QM_FUZZ_ENTRY(terrainini)
