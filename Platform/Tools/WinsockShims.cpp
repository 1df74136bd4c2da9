/*
 * Forwards two socket calls to POSIX and renumbers errno for callers that expect BSD or Winsock
 * values. ToBSD does the lookup for both error functions: BSDErrorNumber returns what it finds,
 * WSAGetLastError adds 10000, and a number it does not know passes through unchanged.
 */
#include "Platform/Tools/WinsockShims.h"

#include <cerrno>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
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

// Leaves bsd untouched on false, so a caller must set it beforehand or not read it.
bool ToBSD(int linuxErrno, int& bsd)
{
    // EAGAIN is 11 on Linux, where BSD has EDEADLK, so it must skip this range and find 35 in the
    // table.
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
} // namespace

int closesocket(int socket)
{
    return close(socket);
}

int ioctlsocket(int socket, unsigned long request, unsigned long* argument)
{
    return ioctl(socket, request, argument);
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
    // An errno of 0 has no pair and returns as 0 without the offset; ECONNRESET, 104 on Linux,
    // becomes 54 and then 10054.
    if (!ToBSD(error, bsd))
        return error;
    return bsd + 10000;
}
