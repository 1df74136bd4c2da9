#include "Platform/Tools/WindowsShims.h"

#include "Platform/Tools/MacDebug.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>

#include <cctype>
#include <cerrno>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
int32 DownIf(bool down)
{
    return down ? kKeyDown : 0;
}

struct ErrnoPair
{
    int linuxNumber;
    int bsdNumber;
};

// Linux and BSD agree on 1..34 but for 11; these are the others.
constexpr ErrnoPair kErrnoPairs[] = {
    {EAGAIN, 35},          {EDEADLK, 11},      {EINPROGRESS, 36},  {EALREADY, 37},     {ENOTSOCK, 38},
    {EDESTADDRREQ, 39},    {EMSGSIZE, 40},     {EPROTOTYPE, 41},   {ENOPROTOOPT, 42},  {EPROTONOSUPPORT, 43},
    {ESOCKTNOSUPPORT, 44}, {EOPNOTSUPP, 45},   {EPFNOSUPPORT, 46}, {EAFNOSUPPORT, 47}, {EADDRINUSE, 48},
    {EADDRNOTAVAIL, 49},   {ENETDOWN, 50},     {ENETUNREACH, 51},  {ENETRESET, 52},    {ECONNABORTED, 53},
    {ECONNRESET, 54},      {ENOBUFS, 55},      {EISCONN, 56},      {ENOTCONN, 57},     {ESHUTDOWN, 58},
    {ETOOMANYREFS, 59},    {ETIMEDOUT, 60},    {ECONNREFUSED, 61}, {ELOOP, 62},        {ENAMETOOLONG, 63},
    {EHOSTDOWN, 64},       {EHOSTUNREACH, 65}, {ENOTEMPTY, 66},    {EUSERS, 68},       {EDQUOT, 69},
    {ESTALE, 70},          {EREMOTE, 71},      {ENOLCK, 77},       {ENOSYS, 78},       {EOVERFLOW, 84},
};
} // namespace

int32 KeyStateFrom(uint32 code, uint32 buttons, uint32 modifiers, bool async)
{
    bool middle = buttons & SDL_BUTTON_MMASK;
    bool right = buttons & SDL_BUTTON_RMASK;
    switch (code)
    {
    case kVKLeftButton:
        return DownIf(buttons & SDL_BUTTON_LMASK);
    case kVKRightButton:
        return DownIf(right);
    case kVKMiddleButton:
        return DownIf(async ? middle : middle && right);
    case kVKShift:
        return DownIf(modifiers & KMOD_SHIFT);
    case kVKControl:
        return DownIf(modifiers & KMOD_CTRL);
    case kVKAlt:
        return DownIf(modifiers & (async ? KMOD_ALT : KMOD_GUI));
    case kVKCapsLock:
        return (modifiers & KMOD_CAPS) ? 1 : 0;
    case kVKNumLock:
        return (modifiers & KMOD_NUM) ? 1 : 0;
    default:
        return 0;
    }
}

int32 GetKeyState(uint32 code)
{
    return KeyStateFrom(code, SDL_GetMouseState(nullptr, nullptr), SDL_GetModState(), false);
}

int32 GetAsyncKeyState(uint32 code)
{
    return KeyStateFrom(code, SDL_GetMouseState(nullptr, nullptr), SDL_GetModState(), true);
}

int SetCursorPos(int x, int y)
{
    SDL_WarpMouseGlobal(static_cast<int16>(x), static_cast<int16>(y));
    // A line in the log, not an alert: windows may move the pointer often.
    MacDebug::MessageToConsole("SetCursorPos(%d, %d)", static_cast<int16>(x), static_cast<int16>(y));
    return 1;
}

int ClientToScreen(HWND, void*)
{
    return 1;
}

int stricmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        auto left = static_cast<signed char>(std::tolower(static_cast<unsigned char>(*a)));
        auto right = static_cast<signed char>(std::tolower(static_cast<unsigned char>(*b)));
        if (left != right)
            return left < right ? -1 : 1;
        if (left == 0)
            return 0;
    }
}

int32 InterlockedIncrement(volatile int32* value)
{
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}

int32 InterlockedDecrement(volatile int32* value)
{
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}

int closesocket(int socket)
{
    return close(socket);
}

int ioctlsocket(int socket, unsigned long request, unsigned long* argument)
{
    return ioctl(socket, request, argument);
}

static bool ToBSD(int linuxErrno, int& bsd)
{
    if (linuxErrno >= 1 && linuxErrno <= 34 && linuxErrno != EAGAIN)
    {
        bsd = linuxErrno;
        return true;
    }
    for (const ErrnoPair& pair : kErrnoPairs)
        if (pair.linuxNumber == linuxErrno)
        {
            bsd = pair.bsdNumber;
            return true;
        }
    return false;
}

int BSDErrorNumber(int linuxErrno)
{
    int bsd = linuxErrno;
    ToBSD(linuxErrno, bsd);
    return bsd;
}

int WSAGetLastError()
{
    int error = errno;
    int bsd;
    // Numbers without a BSD equivalent are passed on as they are.
    if (!ToBSD(error, bsd))
        return error;
    return bsd + 10000;
}
