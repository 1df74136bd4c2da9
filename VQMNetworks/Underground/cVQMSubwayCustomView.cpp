/*
 * Lets the class registry make the subway view and learn its class ID.
 */
#include "VQMNetworks/Underground/cVQMSubwayCustomView.h"

cIHBUnknown* ZADID_CreatecVQMSubwayCustomView()
{
    return static_cast<cIVQMCustomView*>(new cVQMSubwayCustomView);
}

uint32 ZADID_cVQMSubwayCustomViewCLSID()
{
    return cVQMSubwayCustomView::kClassID;
}
