#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

#include <vector>

// A component that asks the prop developer for optional props.
class cIVQMPropRequester : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x89C498BE;

    // How many of the props the cells could hold it wants.
    virtual int32 GetRequestedShare(const VQMRect<int>& cells) = 0;
    virtual uint32 GetRequesterSatisfactionId() = 0;
    virtual bool UsesCustomPropSelector() = 0;
    // One of the candidate prop types for the cell, 0 for none.
    virtual uint32 SelectProp(const std::vector<uint32>& candidates, int x, int z) = 0;
};
