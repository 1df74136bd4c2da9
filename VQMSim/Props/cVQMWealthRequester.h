#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMSim/Simulator/cIVQMPropRequester.h"

class cJXRandomSuper;

// The prop developer's own requester: an even share of every tract, filled
// with props of the wealth of the lot's occupants (or of the road's
// neighbourhood). Airports, seaports and plopped buildings count as middle
// wealth. It stores nothing.
class cVQMWealthRequester : public cJXCountedObject<cVQMWealthRequester, eJXLastRelease::kDelete,
                                                    cIVQMPropRequester, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x89C49986;
    static constexpr int32 kShare = 10;
    static constexpr uint32 kSatisfactionId = 0x49A1E995;
    static constexpr uint8 kPortWealth = 2;

    // The generator of the prop choices, shared by every wealth requester
    // and seeded from the local time once per program; tests seed it.
    static cJXRandomSuper& Random();

    int32 GetRequestedShare(const VQMRect<int>&) override { return kShare; }
    uint32 GetRequesterSatisfactionId() override { return kSatisfactionId; }
    bool UsesCustomPropSelector() override { return true; }
    uint32 SelectProp(const std::vector<uint32>& candidates, int x, int z) override;

    bool Write(cIHBOStream&) const override { return true; }
    bool Read(cIHBIStream&) override { return true; }
    uint32 GetHBCLSID() const override { return kCLSID; }

private:
    // The wealth the props of the cell should show.
    static uint32 WealthAt(int x, int z);
};
