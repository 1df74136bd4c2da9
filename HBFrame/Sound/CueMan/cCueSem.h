#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/CueMan/cICueSem.h"

// The name and ID of a semaphore. The engine's built-in semaphores are
// members of the engine: their count does nothing.
class cCueSem : public cICueSem
{
public:
    cCueSem(uint32 id, const char* name) : mID(id), mName(name) {}

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }

    uint32 GetId() override { return mID; }
    bool GetName(cIHBString& out) override;

private:
    uint32 mID;
    cJXString mName;
};
