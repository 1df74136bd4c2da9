/*
 * Takes a file's modification time and size from the disk through the overloads that report errors
 * without throwing; if either query fails there is no stamp, so two failed readings compare as
 * unchanged.
 */
#include "VQMRes/Parser/cWatchedFile.h"

#include "VQMRes/Parser/KZResFilePath.h"

#include <filesystem>
#include <system_error>

namespace nKZRes
{
std::optional<cWatchedFile::cStamp> cWatchedFile::Current() const
{
    namespace fs = std::filesystem;
    const fs::path path(SystemFilePath(mPath).ToChar());
    std::error_code error;
    const fs::file_time_type modified = fs::last_write_time(path, error);
    if (error)
        return std::nullopt;
    const uintmax_t size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    return cStamp{int64(modified.time_since_epoch().count()), uint64(size)};
}
} // namespace nKZRes
