#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Saving/VQMFileReplacement.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Every umask call of this test program is counted: the mask is the
// process's, and changing it even for a moment changes the files that other
// threads create meanwhile.
namespace
{
int sUmaskCalls = 0;
}

extern "C" mode_t umask(mode_t mask)
{
    ++sUmaskCalls;
    return mode_t(syscall(SYS_umask, mask));
}

namespace
{
using FileReplacement = TempFolder;
} // namespace

TEST_F(FileReplacement, ATemporaryFileGetsTheUsualModeWithoutTouchingTheMask)
{
    const mode_t saved = mode_t(syscall(SYS_umask, 027));
    sUmaskCalls = 0;
    cJXString temporary;
    ASSERT_TRUE(VQMMakeTempFileBeside(JXPath("saved.city"), temporary));
    EXPECT_EQ(sUmaskCalls, 0);
    struct stat status
    {
    };
    ASSERT_EQ(stat(temporary.ToChar(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(mode_t(syscall(SYS_umask, saved)), 027u);
}
