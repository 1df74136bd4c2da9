#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResource.h"

// A text resource that is also the program's string; one atomic count
// covers both faces.
class cJXStringResource : public cJXString, public cHBPersistResource
{
public:
    static constexpr uint32 kType = 0x2026960B;

    // Counts by hand: its identity and count build on its base cJXString.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    ~cJXStringResource() override = default;
};
