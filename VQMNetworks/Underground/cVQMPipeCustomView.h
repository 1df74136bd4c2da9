#pragma once
#include "VQMNetworks/Underground/cVQMUndergroundCustomView.h"

// The pipe data view's custom view.
class cVQMPipeCustomView : public cVQMUndergroundCustomView
{
public:
    static constexpr uint32 kClassID = 0x6A19BDD8;

protected:
    ~cVQMPipeCustomView() override = default;
};

// The class registry's creator: a view with no reference.
cIHBUnknown* ZADID_CreatecVQMPipeCustomView();
uint32 ZADID_cVQMPipeCustomViewCLSID();
