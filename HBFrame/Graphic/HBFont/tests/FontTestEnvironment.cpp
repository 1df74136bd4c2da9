#include "HBFrame/Graphic/HBFont/tests/FontTestEnvironment.h"

#include "HBFrame/Graphic/HBDraw/cHBDrawCOMDirector.h"
#include "HBFrame/Graphic/HBFont/cFontCOMDirector.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"

#include <gtest/gtest.h>

namespace
{
void AddFontTestDirectorsOnce()
{
    static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(GetHBDrawCOMDllDirector()),
                                JXGetCOMDllDirector()->AddDirector(GetFontComDirector()), true);
    (void)sAdded;
}
} // namespace

FontTestEnvironment::FontTestEnvironment()
{
    EXPECT_TRUE(mFramework->GetCOMObject()->RealInit());
    AddFontTestDirectorsOnce();
    EXPECT_TRUE(mFramework.Start(mGraphics));
    EXPECT_TRUE(mFramework.Start(mDrawSystem));
    EXPECT_TRUE(mFramework.Start(mLanguages));
}

void FontTestEnvironment::SetLanguage(uint32 language)
{
    mLanguages->AddAvailableLanguage(language);
    mLanguages->SetCurrentLanguage(language);
}

FontTestEnvironment::~FontTestEnvironment()
{
    mFramework->GetCOMObject()->RealShutdown();
}
