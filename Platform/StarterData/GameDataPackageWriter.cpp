/*
 * Holds the steps that the package's content writers share: opening and closing a package around a
 * fill function, writing one-colour textures, and adding a list of floats to an exemplar.
 */
#include "Platform/StarterData/GameDataPackageWriter.h"

#include "HBFrame/Jaxell/cJXVariant.h"
#include "HBFrame/Package/Pictavo/codex/cmn/tests/ShapeFileBuilder.h"
#include "Platform/StarterData/GameDataFolder.h"

namespace GameDataFolder
{
bool WritePackage(const std::filesystem::path& path, std::string& error,
                  const std::function<bool(cPackageWriter&, std::string&)>& fill)
{
    cPackageWriter package;
    if (!package.Open(path))
        return error = "cannot open " + path.string(), false;
    // fill must set the error itself when it fails, as nothing is added here, and the package is
    // then not closed through Close.
    if (!fill(package, error))
        return false;
    return package.Close() || (error = "cannot finish " + path.string(), false);
}

bool WritePlainTextures(cPackageWriter& package, std::span<const uint32> instances, uint32 bgra)
{
    using namespace nShapeFileBuilder;
    constexpr uint16 kSide = 8;
    cBlock texels{0x7D, kSide, kSide, 0, 0, {}};
    // 64 texels of four bytes, low byte first, make 256 bytes.
    for (int i = 0; i < kSide * kSide; ++i)
        for (int shift : {0, 8, 16, 24})
            texels.mData.push_back(uint8(bgra >> shift));
    // The shape file is built once, and the same bytes go under each instance; an empty list
    // writes nothing and succeeds.
    const std::vector<uint8> file = Build({{0x726F6164, texels, {}}});
    for (uint32 instance : instances)
        if (!package.Raw({kTextureType, kBindingTextureGroup, instance},
                         std::string_view(reinterpret_cast<const char*>(file.data()), file.size())))
            return false;
    return true;
}

void AddFloats(cKZResExemplar& record, uint32 id, std::vector<float> values)
{
    cJXVariant value;
    value.RefFloat32(values.data(), uint32(values.size()));
    record.AddProperty(id, &value, false);
}
} // namespace GameDataFolder
