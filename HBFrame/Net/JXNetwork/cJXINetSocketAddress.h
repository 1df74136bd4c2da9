#pragma once
#include "HBFrame/Net/JXNetwork/cJXSocketAddress.h"

// An Internet address; the caller gives port and address in network byte
// order, and they are kept unchanged.
class cJXINetSocketAddress : public cJXSocketAddress
{
public:
    cJXINetSocketAddress(uint16 port, uint32 address)
    {
        mFamily = kFamilyInternet;
        mPort = port;
        mAddress = address;
    }
};
