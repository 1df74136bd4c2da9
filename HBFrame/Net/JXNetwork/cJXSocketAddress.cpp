#include "HBFrame/Net/JXNetwork/cJXSocketAddress.h"

sockaddr_in cJXSocketAddress::ToSystem() const
{
    sockaddr_in address{};
    address.sin_family = mFamily;
    address.sin_port = mPort;
    address.sin_addr.s_addr = mAddress;
    return address;
}

void cJXSocketAddress::FromSystem(const sockaddr_in& address)
{
    mFamily = address.sin_family;
    mPort = address.sin_port;
    mAddress = address.sin_addr.s_addr;
}
