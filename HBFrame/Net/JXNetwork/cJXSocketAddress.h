#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <netinet/in.h>

// A socket address in the Internet (IPv4) layout: a 16-bit family, then the
// port and the address in network byte order, then 8 zero bytes. A new
// record has only its family set, to 0.
class cJXSocketAddress
{
public:
    static constexpr uint16 kFamilyInternet = 2;
    static constexpr uint32 kSize = 16;

    cJXSocketAddress() = default;

    uint16 GetFamily() const { return mFamily; }
    // Both in network byte order.
    uint16 GetPort() const { return mPort; }
    uint32 GetAddress() const { return mAddress; }

    // The system's form, for bind, connect and the other calls.
    sockaddr_in ToSystem() const;
    void FromSystem(const sockaddr_in& address);

protected:
    uint16 mFamily = 0;
    uint16 mPort = 0;
    uint32 mAddress = 0;
};
