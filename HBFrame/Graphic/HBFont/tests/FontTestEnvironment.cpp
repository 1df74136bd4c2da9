#include "HBFrame/Graphic/HBFont/tests/FontTestEnvironment.h"

#include "HBFrame/Graphic/HBDraw/cHBDrawCOMDirector.h"
#include "HBFrame/Graphic/HBFont/cHBBufferFontRenderer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"

#include <gtest/gtest.h>

namespace
{
// Stands in for the font library's director, which the font system brings.
class cFontClassesDirector : public cJXCOMDllDirector
{
public:
    cFontClassesDirector() { AddCls(cHBBufferFontRenderer::kCLSID, &ZADID_CreatecHBBufferFontRenderer); }
    uint32 GetDirectorID() const override { return 0x7E57F047; }
};

void AddDirectorsOnce()
{
    static cFontClassesDirector sFonts;
    static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(GetHBDrawCOMDllDirector()),
                                JXGetCOMDllDirector()->AddDirector(&sFonts), true);
    (void)sAdded;
}
} // namespace

FontTestEnvironment::FontTestEnvironment()
{
    EXPECT_TRUE(mFramework->GetCOMObject()->RealInit());
    AddDirectorsOnce();
    EXPECT_TRUE(mFramework.Start(mGraphics));
    EXPECT_TRUE(mFramework.Start(mDrawSystem));
}

FontTestEnvironment::~FontTestEnvironment()
{
    mFramework->GetCOMObject()->RealShutdown();
}
