#include "Platform/StarterData/GameDataPackageWriter.h"

#include "HBFrame/Jaxell/cJXVariant.h"

namespace GameDataFolder
{
bool WritePackage(const std::filesystem::path& path, std::string& error,
                  const std::function<bool(cPackageWriter&, std::string&)>& fill)
{
    cPackageWriter package;
    if (!package.Open(path))
        return error = "cannot open " + path.string(), false;
    if (!fill(package, error))
        return false;
    return package.Close() || (error = "cannot finish " + path.string(), false);
}

void AddFloats(cKZResExemplar& record, uint32 id, std::vector<float> values)
{
    cJXVariant value;
    value.RefFloat32(values.data(), uint32(values.size()));
    record.AddProperty(id, &value, false);
}
} // namespace GameDataFolder
