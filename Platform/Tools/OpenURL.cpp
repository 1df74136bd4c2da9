#include "Platform/Tools/OpenURL.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace
{
constexpr const char* kOpener = "xdg-open";

// The opener may run as long as the browser does: the game does not wait
// for it, but its exit is collected so no zombie stays behind.
void ReapInBackground(pid_t child)
{
    std::thread(
        [child]
        {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
}
} // namespace

bool QRT_OpenURL(const char* address)
{
    // The opener would take a leading dash for one of its options, and it
    // knows no end of options: such an address is no address.
    if (!address || !*address || *address == '-')
        return false;
    char* const arguments[] = {const_cast<char*>(kOpener), const_cast<char*>(address), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, kOpener, nullptr, nullptr, arguments, environ) != 0)
        return false;
    ReapInBackground(child);
    return true;
}
