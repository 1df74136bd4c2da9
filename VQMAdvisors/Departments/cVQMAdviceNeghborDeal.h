#pragma once
#include "VQMAdvisors/Advice/cVQMAdvice.h"

class cIHBString;

// An advice that speaks of one deal with a neighbour city: its script entry
// names the deal type ("nd_type") it is for, and its event subject holds
// the deal, whose partner, amount and cost its text's deal tokens show.
class cVQMAdviceNeghborDeal : public cVQMAdvice
{
public:
    static constexpr uint32 kCLSID = 0x6A3848DB;
    // The neighbour-deal advice's own interface: the advice itself.
    static constexpr uint32 kIID = 0xEA3848BA;
    static constexpr uint16 kDealRecordVersion = 2;

    bool QueryInterface(uint32 iid, void** out) override;
    bool Init(int32 tableIndex) override;
    bool Shutdown() override;
    bool Clone(cIVQMAdvice** out) override;
    bool Write(cIHBOStream& stream) const override;
    // Only version 2; a refused record leaves the advice as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    virtual int32 GetDealType();
    virtual void SetDealType(int32 type);

private:
    int32 mDealType = 0;
};

// The string detokenizer's method for the deal tokens "nd_city",
// "nd_amount" and "nd_cost" in any case; the context is the advisor system,
// whose context advice must be a neighbour-deal advice about a deal.
bool gNeighborDealAdviceDetokenizerFunction(const cIHBString& token, cIHBString& out, void* context);

cIHBUnknown* ZADID_CreatecVQMAdviceNeghborDeal();
