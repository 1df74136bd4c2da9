#pragma once
#include "VQMNetworks/Underground/cVQMUndergroundCustomView.h"

// The subway data view's custom view.
class cVQMSubwayCustomView : public cVQMUndergroundCustomView
{
public:
    static constexpr uint32 kClassID = 0x4A19BDE3;

protected:
    ~cVQMSubwayCustomView() override = default;
};

// The class registry's creator: a view with no reference.
cIHBUnknown* ZADID_CreatecVQMSubwayCustomView();
uint32 ZADID_cVQMSubwayCustomViewCLSID();
