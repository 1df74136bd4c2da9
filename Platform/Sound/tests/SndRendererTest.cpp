/*
 * Checks the renderer as a service: what it brings up and takes down, its pause and volume
 * answers, and the director that makes sound objects by class id. Init makes the listener current
 * and starts the shared audio output, and Shutdown undoes both, so the first test looks at the
 * process-wide state on either side of each call.
 */
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSnd3D.h"
#include "HBFrame/Sound/cIHBSnd3DListener.h"
#include "HBFrame/Sound/cIHBSnd3DListenerEx.h"
#include "HBFrame/Sound/cIHBSndRenderer.h"
#include "Platform/Sound/HBSndSysMacCOMDirector.h"
#include "Platform/Sound/cHBSnd3DListener.h"
#include "Platform/Sound/cHBSndSysMac.h"
#include "Platform/Sound/cSndAudioOutput.h"

#include <gtest/gtest.h>

namespace
{
TEST(SndRenderer, OwnsTheListenerAndTheOutputFromInitToShutdown)
{
    cJXAutoRefCount<cHBSndSysMac> renderer(new cHBSndSysMac);
    void* out = nullptr;
    // The listener's interfaces are answered only between Init and Shutdown; the same kind of
    // query is refused again at the end.
    EXPECT_FALSE(renderer->QueryInterface(cIHBSnd3DListener::kIID, &out));
    ASSERT_TRUE(renderer->Init());
    EXPECT_TRUE(cSndAudioOutput::Instance().IsRunning());
    for (uint32 iid :
         {cIHBSnd3DListener::kIID, cIHBSnd3DListenerEx::kIID, cIHBSndRenderer::kIID, cIHBSystemService::kIID})
    {
        // Gives its reference back on each pass, so no face is still held when the renderer shuts
        // down.
        cJXAutoRefCount<cIHBUnknown> face;
        EXPECT_TRUE(renderer->QueryInterface(iid, face.AsPPVoidParam())) << std::hex << iid;
    }
    EXPECT_TRUE(cHBSnd3DListener::Current());
    ASSERT_TRUE(renderer->Shutdown());
    EXPECT_FALSE(cHBSnd3DListener::Current());
    EXPECT_FALSE(cSndAudioOutput::Instance().IsRunning());
    EXPECT_FALSE(renderer->QueryInterface(cIHBSnd3DListenerEx::kIID, &out));
}

TEST(SndRenderer, PausesWhateverItIsToldAndKeepsNoMasterVolume)
{
    cJXAutoRefCount<cHBSndSysMac> renderer(new cHBSndSysMac);
    EXPECT_FALSE(renderer->IsPaused());
    // The argument does not decide the outcome: false pauses as well, and only Unpause resumes.
    EXPECT_TRUE(renderer->Pause(false));
    EXPECT_TRUE(renderer->IsPaused());
    EXPECT_TRUE(renderer->Unpause());
    EXPECT_FALSE(renderer->IsPaused());
    // The renderer refuses a master volume and reports 0, so a caller must not take that 0 for a
    // level it has set.
    EXPECT_FALSE(renderer->SetMasterVolume(512));
    EXPECT_EQ(renderer->GetMasterVolume(), 0);
    EXPECT_EQ(renderer->GetServiceID(), cHBSndSysMac::kServiceID);
    EXPECT_EQ(renderer->GetServicePriority(), 500000);
}

TEST(SndRenderer, TheDirectorMakesTheSoundsAndTheRenderer)
{
    HBSndSysMacCOMDirector* director = GetHBSndSysMacCOMDirector();
    EXPECT_EQ(director->GetDirectorID(), 0xE9D3A016u);
    // Each class id is paired with the interface asked of the new object. Callers find the classes
    // by these numbers, so a changed id has to change on both sides.
    const std::pair<uint32, uint32> classes[] = {
        {0xFDED7F31, cIHBSnd::kIID}, {0xFDED7F34, cIHBSnd3D::kIID}, {0xE9D28415, cIHBSndRenderer::kIID}};
    for (const auto& [classID, iid] : classes)
    {
        // Owns the object made in this pass and releases it before the next class is asked for.
        cJXAutoRefCount<cIHBUnknown> object;
        EXPECT_TRUE(director->GetClassObject(classID, iid, object.AsPPVoidParam())) << std::hex << classID;
    }
}
} // namespace
