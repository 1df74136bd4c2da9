/*
 * Lets the class registry make the pipe view and learn its class ID.
 */
#include "VQMNetworks/Underground/cVQMPipeCustomView.h"

cIHBUnknown* ZADID_CreatecVQMPipeCustomView()
{
    return static_cast<cIVQMCustomView*>(new cVQMPipeCustomView);
}

uint32 ZADID_cVQMPipeCustomViewCLSID()
{
    return cVQMPipeCustomView::kClassID;
}
