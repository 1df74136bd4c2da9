#include "VQM000App/App/VQMAppStart.h"

#include "HBFrame/Halberd/cHBFramework.h"
#include "VQM000App/App/cVQMApp.h"

int32 VQMAppStart(const cJXCmdLine& commandLine, bool flag)
{
    // Never deleted: the process ends straight after the main loop.
    auto* framework = new cHBFramework;
    auto* app = new cVQMApp;
    app->AddRef();
    cHBFramework::sSetFrameWork(framework);
    cHBFramework::sSetApplication(app);
    const int32 result = cHBFramework::Main(commandLine, flag);
    return app->FoundAnotherCopy() ? kVQMAppStartAnotherCopy : result;
}
