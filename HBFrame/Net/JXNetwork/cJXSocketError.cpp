#include "HBFrame/Net/JXNetwork/cJXSocketError.h"

namespace
{
struct ErrorRow
{
    int32 platformCode;
    int32 frameworkCode;
    const char* text;
};

constexpr ErrorRow kErrors[] = {
    {10004, 2, "(WSAEINTR): Interrupted system call"},
    {10009, 3, "(WSAEBADF): Bad file number"},
    {10013, 4, "(WSAEACCES): Permission denied"},
    {10014, 5, "(WSAEFAULT): Invalid parameter passed, or address is bad."},
    {10022, 6, "(WSAEINVAL): Invalid parameter passed"},
    {10024, 7, "(WSAEMFILE): Too many open files"},
    {10035, 8, "(WSAEWOULDBLOCK): Operation would block"},
    {10036, 9, "(WSAEINPROGRESS): Operation is now in progress"},
    {10037, 10, "(WSAEALREADY): Operation is already in progress"},
    {10038, 11, "(WSAENOTSOCK): Socket operation on non-socket"},
    {10039, 12, "(WSAEDESTADDRREQ): Destination address required"},
    {10040, 13, "(WSAEMSGSIZE): Message is too long"},
    {10041, 14, "(WSAEPROTOTYPE): The protocol is of the wrong type for the socket"},
    {10042, 15, "(WSAENOPROTOOPT): The requested protocol is not available"},
    {10043, 16, "(WSAEPROTONOSUPPORT): The requested protocol is not supported"},
    {10044, 17, "(WSAESOCKTNOSUPPORT): The specified socket type is not supported"},
    {10045, 18, "(WSAEOPNOTSUPP): The specified operation is not supported"},
    {10046, 19, "(WSAEPFNOSUPPORT): The specified protocol family is not supported"},
    {10047, 20, "(WSAEAFNOSUPPORT): The specified address family is not supported"},
    {10048, 21, "(WSAEADDRINUSE): The specified address is already in use"},
    {10049, 22, "(WSAEADDRNOTAVAIL): The requested address is unassignable"},
    {10050, 23, "(WSAENETDOWN): The network appears to be down"},
    {10051, 24, "(WSAENETUNREACH): The network is unreachable"},
    {10052, 25, "(WSAENETRESET): The network dropped the connection on reset"},
    {10053, 26, "(WSAECONNABORTED): Software caused a connection abort"},
    {10054, 27, "(WSAECONNRESET): Connection was reset by peer"},
    {10055, 28, "(WSAENOBUFS): Out of buffer space"},
    {10056, 29, "(WSAEISCONN): Socket is already connected"},
    {10057, 30, "(WSAENOTCONN): Socket is not presently connected"},
    {10058, 31, "(WSAESHUTDOWN): Can't send data because socket is shut down"},
    {10059, 32, "(WSAETOOMANYREFS): Too many references, unable to splice"},
    {10060, 33, "(WSAETIMEDOUT): The connection timed out"},
    {10061, 34, "(WSAECONNREFUSED): The connection was refused"},
    {10062, 35, "(WSAELOOP): Too many symbolic link levels"},
    {10063, 36, "(WSAENAMETOOLONG): File name is too long"},
    {10064, 37, "(WSAEHOSTDOWN): The host appears to be down"},
    {10065, 38, "(WSAEHOSTUNREACH): The host is unreachable"},
    {10066, 39, "(WSAENOTEMPTY): The directory is not empty"},
    {10067, 40, "(WSAEPROCLIM): There are too many processes"},
    {10068, 41, "(WSAEUSERS): There are too many users"},
    {10069, 42, "(WSAEDQUOT): The disk quota is exceeded"},
    {10070, 43, "(WSAESTALE): Bad NFS file handle"},
    {10071, 44, "(WSAEREMOTE): There are too many levels of remote in the path"},
    {10091, 46, "(WSASYSNOTREADY): Network sub-system is not ready or unusable"},
    {10092, 47, "(WSAVERNOTSUPPORTED): The requested version is not supported"},
    {10093, 48, "(WSANOTINITIALISED): Socket system is not initialized"},
    {10101, 45, "(WSAEDISCO): Disconnect"},
    {11001, 49, "(WSAHOST_NOT_FOUND): The host was not found"},
    {11002, 50, "(WSATRY_AGAIN): Non-authoritative host not found"},
    {11003, 51, "(WSANO_RECOVERY): Non-recoverable error"},
    {11004, 52, "(WSANO_DATA): No information of the requested type was available"},
};

const ErrorRow* FindRow(int32 platformCode)
{
    for (const ErrorRow& row : kErrors)
        if (row.platformCode == platformCode)
            return &row;
    return nullptr;
}
} // namespace

int32 cJXSocketError::Init(int32 platformCode)
{
    mPlatformCode = platformCode;
    mFrameworkCode = GetErrorFromPlatformSpecificError(platformCode);
    return mFrameworkCode;
}

int32 cJXSocketError::GetErrorValue() const
{
    return mFrameworkCode;
}

void cJXSocketError::GetErrorString(cJXString& text) const
{
    text.Sprintf("Winsock error %d %s", mPlatformCode, GetErrorStringCStr());
}

const char* cJXSocketError::GetErrorStringCStr() const
{
    const ErrorRow* row = FindRow(mPlatformCode);
    // Escaped so that the question marks are not taken for a trigraph.
    return row ? row->text : "(?\?\?): Unknown error or no error";
}

int32 cJXSocketError::GetErrorFromPlatformSpecificError(int32 platformCode)
{
    const ErrorRow* row = FindRow(platformCode);
    return row ? row->frameworkCode : kUnknownError;
}
