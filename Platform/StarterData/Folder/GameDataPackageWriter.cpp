/*
 * Opens a package, hands it to a callback that adds the records, then closes it. The other
 * functions are helpers such a callback can use to store one-colour textures and to put float
 * lists into an exemplar.
 */
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPlainTexture.h"

namespace GameDataFolder
{
bool WritePackage(const std::filesystem::path& path, std::string& error,
                  const std::function<bool(cPackageWriter&, std::string&)>& fill)
{
    cPackageWriter package;
    if (!package.Open(path))
        return error = "cannot open " + path.string(), false;
    // fill has to set error itself. On this return the package's destructor closes the file.
    if (!fill(package, error))
        return false;
    return package.Close() || (error = "cannot finish " + path.string(), false);
}

bool WritePlainTextures(cPackageWriter& package, std::span<const uint32> instances, uint32 bgra)
{
    return WritePlainTextures(package, kBindingTextureGroup, instances, bgra);
}

bool WritePlainTextures(cPackageWriter& package, uint32 group, std::span<const uint32> instances, uint32 bgra)
{
    // One set of bytes serves all instances. A failed write ends the loop but leaves the earlier
    // records in the package, and an empty list counts as success.
    const std::vector<uint8> file = PlainTextureFile(0x726F6164, bgra);
    for (uint32 instance : instances)
        if (!package.Raw({kTextureType, group, instance},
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
