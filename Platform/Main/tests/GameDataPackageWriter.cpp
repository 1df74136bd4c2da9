/*
 * Opens a package, lets the caller's fill write into it, then closes it; when fill fails, its own
 * reason stays in error and Close is not called.
 */
#include "Platform/Main/tests/GameDataPackageWriter.h"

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

} // namespace GameDataFolder
