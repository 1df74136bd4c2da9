/*
 * Adapts a simulator to the serializable interface so that a save can write its record in a chosen
 * layout. Reading is refused. The reference counts are constant, so an instance can be a
 * temporary, but it must not outlive the simulator it refers to.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

// Writes the simulator's record in the layout of an older version.
class cTrafficRecordOfVersion : public cIHBSerializable
{
public:
    cTrafficRecordOfVersion(const cVQMTrafficSimulator& simulator, uint16 version)
        : mSimulator(simulator), mVersion(version)
    {
    }
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Write(cIHBOStream& stream) const override { return mSimulator.WriteRecordVersion(stream, mVersion); }
    bool Read(cIHBIStream&) override { return false; }
    uint32 GetHBCLSID() const override { return cVQMTrafficSimulator::kCLSID; }

private:
    const cVQMTrafficSimulator& mSimulator;
    uint16 mVersion;
};
