#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "fuzz/FuzzRequire.h"

// The traffic effects' record, which lives inside the traffic automata
// manager's, saved on its own for the automata target.
class cFuzzTrafficEffects : public cIHBSerializable, public cJXRefCount
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
    bool Write(cIHBOStream& stream) const override { return mEffects.Write(stream); }
    bool Read(cIHBIStream& stream) override { return mEffects.Read(stream); }
    uint32 GetHBCLSID() const override { return 0x7E5A0A73; }

    cVQMTrafficEffectManager mEffects;
};

// The most recent location names the newest loaded effect.
inline void CheckFuzzTrafficEffects(const cFuzzTrafficEffects& record)
{
    const cVQMTrafficEffectManager& effects = record.mEffects;
    VQMPoint<int> newest;
    FuzzRequire(effects.GetMostRecentAccidentLocation(newest) == !effects.GetEffects().empty());
    if (!effects.GetEffects().empty())
        FuzzRequire(newest.x == effects.GetEffects().back().mX && newest.z == effects.GetEffects().back().mZ);
}
