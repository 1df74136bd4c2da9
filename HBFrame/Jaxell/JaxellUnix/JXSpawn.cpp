/*
 * Runs other programs through posix_spawn and turns how they ended into one number. JXSpawnWait
 * gathers its variable arguments into a vector and passes it to spawnv in mode 0, which starts the
 * child and waits for it in WaitForChild.
 */
#include "HBFrame/Jaxell/JaxellUnix/JXSpawn.h"

#include <cerrno>
#include <cstdarg>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
int32 WaitForChild(pid_t child)
{
    int status = 0;
    // A signal handler can interrupt the wait while the child still runs, so EINTR waits again.
    while (waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return -1;
}
} // namespace

int32 spawnv(int32 mode, const char* path, char* const* argv)
{
    if (path == nullptr)
        return -1;
    char* const pathOnly[] = {const_cast<char*>(path), nullptr};
    pid_t child = 0;
    const int error = posix_spawn(&child, path, nullptr, nullptr, argv ? argv : pathOnly, environ);
    if (mode != 0)
        return 0;
    // posix_spawn returns the error number itself: a missing program gives ENOENT, so 2 on Linux.
    if (error != 0)
        return error & 0xFF;
    return WaitForChild(child);
}

int32 JXSpawnWait(const char* path, const char* first, ...)
{
    if (path == nullptr)
        return -1;
    // One slot beyond the limit and zero-filled, so even a full list ends in null.
    char* argv[kJXSpawnMaxArguments + 1] = {};
    uint32 count = 0;
    va_list rest;
    va_start(rest, first);
    for (const char* arg = first; arg != nullptr; arg = va_arg(rest, const char*))
    {
        if (count == kJXSpawnMaxArguments)
        {
            va_end(rest);
            return -1;
        }
        argv[count++] = const_cast<char*>(arg);
    }
    va_end(rest);
    // Programs expect their own name first: an empty list still names it.
    if (count == 0)
        argv[0] = const_cast<char*>(path);
    return spawnv(0, path, argv);
}
