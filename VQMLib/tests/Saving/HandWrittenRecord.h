#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"

#include <functional>
#include <utility>

// A record whose bytes the test writes, for records no object of the game
// would write: older versions, damaged ones.
class cHandWrittenRecord : public cIHBSerializable
{
public:
    explicit cHandWrittenRecord(std::function<void(cIHBOStream&)> write) : mWrite(std::move(write)) {}
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Write(cIHBOStream& stream) const override
    {
        mWrite(stream);
        return true;
    }
    bool Read(cIHBIStream&) override { return false; }
    uint32 GetHBCLSID() const override { return 0; }

private:
    std::function<void(cIHBOStream&)> mWrite;
};
