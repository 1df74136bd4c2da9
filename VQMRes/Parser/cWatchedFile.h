#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <optional>

namespace nKZRes
{
// A command file whose change the file parser notices: its modification
// time and size as they were when it was last read, compared with how they
// are now.
class cWatchedFile
{
public:
    explicit cWatchedFile(const cJXString& path) : mPath(path) {}

    const cJXString& Path() const { return mPath; }
    // Takes the file as it is now as read.
    void Note() { mStamp = Current(); }
    // Since it was last noted: written, resized, removed or created.
    bool Changed() const { return mStamp != Current(); }

private:
    struct cStamp
    {
        int64 mModified = 0;
        uint64 mSize = 0;
        bool operator==(const cStamp&) const = default;
    };
    // None while the file does not exist.
    std::optional<cStamp> Current() const;

    cJXString mPath;
    std::optional<cStamp> mStamp;
};
} // namespace nKZRes
