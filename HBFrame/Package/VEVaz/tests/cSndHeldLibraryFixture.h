#pragma once
#include "HBFrame/Package/VEVaz/tests/cSndLibraryFixture.h"

// The library started and held in its critical section for the whole
// test, so that the service thread's passes wait while the test changes
// voices, banks or the audio-event engine itself.
class cSndHeldLibraryFixture : public cSndLibraryFixture
{
protected:
    void SetUp() override
    {
        cSndLibraryFixture::SetUp();
        Start();
        SNDSYS_entercritical();
    }

    void TearDown() override
    {
        SNDSYS_leavecritical();
        cSndLibraryFixture::TearDown();
    }
};
