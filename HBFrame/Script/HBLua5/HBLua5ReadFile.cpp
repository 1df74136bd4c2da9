#include "HBFrame/Script/HBLua5/HBLua5ReadFile.h"

#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Script/HBLua5/HBLua5ScriptLength.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Closes the descriptor when the read ends, however it ends.
class cOpenFile
{
public:
    // Without blocking: opening a pipe or a device must not wait for a peer.
    explicit cOpenFile(const char* path) : mFD(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~cOpenFile()
    {
        if (mFD >= 0)
            close(mFD);
    }
    cOpenFile(const cOpenFile&) = delete;
    cOpenFile& operator=(const cOpenFile&) = delete;

    // Asked of the opened file itself, so the path cannot change under it.
    bool IsRegularFile() const
    {
        struct stat status = {};
        return mFD >= 0 && fstat(mFD, &status) == 0 && S_ISREG(status.st_mode);
    }

    // Up to count bytes; fewer at the end of the file, -1 on an error.
    int64 ReadUpTo(char* into, size_t count) const
    {
        size_t done = 0;
        while (done < count)
        {
            const ssize_t got = read(mFD, into + done, count - done);
            if (got < 0)
                return -1;
            if (got == 0)
                break;
            done += size_t(got);
        }
        return int64(done);
    }

private:
    int mFD;
};
} // namespace

bool ReadFileIntoString(const cIHBString& path, cIHBString& out)
{
    out.Resize(0);
    const std::string name(path.Data(), path.Strlen());
    // A name with a zero byte in it would open a shorter path.
    if (name.empty() || name.find('\0') != std::string::npos)
        return false;
    const cOpenFile file(name.c_str());
    if (!file.IsRegularFile())
        return false;
    // One byte past the limit tells a file over it, whatever its size said.
    std::string text(size_t(kHBLua5MaxScriptBytes) + 1, '\0');
    const int64 count = file.ReadUpTo(text.data(), text.size());
    if (count < 0 || !HBLua5ScriptLengthAllowed(uint64(count), name.c_str()))
        return false;
    out.FromChar(text.data(), uint32(count));
    return true;
}
