#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

namespace nVQMNetworks
{
// A cell of a junction's picture that must already hold a network.
struct cIntCheckCell
{
    int32 mX = 0;
    int32 mZ = 0;
    char mTag = 0;
};
} // namespace nVQMNetworks
