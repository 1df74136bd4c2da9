#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>

// The unknown of a test double that its test owns outright: it counts
// nothing and answers no interface.
template <class I> class cUncounted : public I
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
};

// Distinct addresses for pointers that are only stored and compared.
template <class T> T* StandIn(int which)
{
    alignas(std::max_align_t) static std::max_align_t sStandIns[16];
    return reinterpret_cast<T*>(&sStandIns[which]);
}
