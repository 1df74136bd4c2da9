#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMSim/Business/cIVQMIndustrialSimulator.h"

// The city's industry (see cIVQMIndustrialSimulator): a component with no
// behaviour of its own that answers its interfaces and saves its version.
class cVQMIndustrialSimulator
    : public cJXCountedObject<cVQMIndustrialSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMIndustrialSimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xA990C022;
    static constexpr uint16 kRecordVersion = 1;

    // cIVQMIndustrialSimulator
    bool Init() override;
    bool Shutdown() override;

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2*) override { return true; }

    // cIHBSerializable: the version alone; Read refuses any other.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

protected:
    virtual ~cVQMIndustrialSimulator() = default;

    bool mbInitialized = false;
};
