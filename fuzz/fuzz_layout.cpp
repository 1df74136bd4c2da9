// Arbitrary bytes run as a window layout through the UI script service under
// a root window, with plain windows and the family controls by class ID and
// custom windows for every class that cannot be made. One image and one text
// load, so that the families' loaded paths run too. A run leaves a bystander window of the main
// window as it was; after each run every window it built is destroyed.
#include "HBFrame/Game/HBScript/cHBScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/HBScriptOptionsWalk.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptService.h"
#include "HBFrame/Game/HBUIScript/cIHBUIScriptServiceResourceFactory.h"
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/cHBWin.h"
#include "HBFrame/HBWin/cHBWinBMP.h"
#include "HBFrame/HBWin/cHBWinBtn.h"
#include "HBFrame/HBWin/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/cHBWinFlatRect.h"
#include "HBFrame/HBWin/cHBWinGen.h"
#include "HBFrame/HBWin/cHBWinMgrBase.h"
#include "HBFrame/HBWin/cHBWinOptGrp.h"
#include "HBFrame/HBWin/cHBWinText.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/HBWin/tests/ManualTimers.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/cJXCountedInterface.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <vector>

namespace fuzz_layout
{
namespace
{
constexpr uint32 kFuzzPlainWinCLSID = 0xE2BA00EE;
constexpr uint32 kFuzzRootID = 0x7E57;
constexpr uint32 kFuzzBystanderID = 0x7E58;
const cHBPersistResourceKey kFuzzLayoutKey(0, cHBUIScriptService::kLayoutGroup, 1);
const cJXRect kFuzzBystanderArea{600, 400, 640, 480};

// A window manager without a platform: posted platform events are dropped
// and modal loops end at once.
class cFuzzLayoutWinMgr : public cHBWinMgrBase
{
public:
    bool HBWinMsgPost(uint32, uint64, uint64) override { return true; }
    bool SetMainWin(cIHBWin*) override { return false; }
    cIHBCanvas* GetCanvas() override { return nullptr; }
    uint64 ModalMessageLoop(cIHBWin*, cIHBFrameWork*, uint64 failed, uint64) override { return failed; }
};

template <class tWin> cIHBUnknown* MakeFuzzWin()
{
    return static_cast<cIHBWin*>(new tWin);
}

class cFuzzLayoutDirector : public cJXCOMDllDirector
{
public:
    cFuzzLayoutDirector()
    {
        AddCls(kFuzzPlainWinCLSID, &MakeFuzzWin<cHBWin>);
        AddCls(cHBWinText::kCLSID, &MakeFuzzWin<cHBWinText>);
        AddCls(cHBWinFlatRect::kCLSID, &MakeFuzzWin<cHBWinFlatRect>);
        AddCls(cHBWinBtn::kCLSID, &MakeFuzzWin<cHBWinBtn>);
        AddCls(cHBWinBMP::kCLSID, &MakeFuzzWin<cHBWinBMP>);
        AddCls(cHBWinGen::kCLSID, &MakeFuzzWin<cHBWinGen>);
        AddCls(cIHBWinOptGrp::kCLSID, &MakeFuzzWin<cHBWinOptGrp>);
    }
    uint32 GetDirectorID() const override { return 0x7E5B1A70; }
};

// The image {1,2} (8 x 8) and the text {10,20}; nothing else loads.
class cFuzzLayoutResources : public cJXCountedInterface<cIHBUIScriptServiceResourceFactory>
{
public:
    cFuzzLayoutResources() { mImage->Init(8, 8, {cHBBufferColorType::kColorType8888, 32}); }
    cIHBBuffer* HBUIScriptLoadBuffer(const cHBPersistResourceKey& key) override
    {
        if (key.group != 1 || key.instance != 2)
            return nullptr;
        mImage->AddRef();
        return mImage;
    }
    cIHBString* HBUIScriptLoadString(const cHBPersistResourceKey&) override { return nullptr; }
    bool HBUIScriptLoadString(const cHBPersistResourceKey& key, cIHBString& out) override
    {
        if (key.group != 0x10 || key.instance != 0x20)
            return false;
        out.FromChar("Loaded");
        return true;
    }

private:
    cJXAutoRefCount<cIHBBuffer> mImage{new cHBBuffer};
};

// The services a layout reaches, made once and kept for the process: the
// registry keeps using its directors and the windows their manager.
struct cFuzzLayoutBed
{
    cFuzzLayoutBed()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        Start(new cTestGraphicSystem);
        Start(mWindows);
        Start(mControls);
        Start(mResources);
        static cJXAutoRefCount<cIHBFont> sFont(new cFixedAdvanceFont(8, 10));
        mControls->SetSystemFont(0x68963C4C, sFont);
        mControls->SetSystemFont(0x68963C54, sFont);
        mResources->RegisterDBSegment(*mSegment);

        JXGetCOMDllDirector()->AddDirector(GetHBScriptCOMDirector());
        JXGetCOMDllDirector()->AddDirector(GetHBUIScriptCOMDllDirector());
        static cFuzzLayoutDirector sDirector;
        JXGetCOMDllDirector()->AddDirector(&sDirector);
        FuzzRequire(mFramework.GetCOMObject()->RealInit());
        cJXAutoRefCount<cIHBSystemService> service;
        FuzzRequire(mFramework.GetCOMObject()->GetClassObject(
            cHBUIScriptService::kCLSID, cIHBSystemService::kIID, service.AsPPVoidParam()));
        Start(service);
        FuzzRequire(service->QueryInterface(cIHBUIScriptService::kIID, reinterpret_cast<void**>(&mpService)));
        mpService->SetResourceFactory(cJXAutoRefCount<cFuzzLayoutResources>(new cFuzzLayoutResources));

        mpMain = mWindows->GetMainWindow();
        FuzzRequire(mpMain != nullptr);
        mpMain->SetArea(0, 0, 640, 480);
        mpRoot = AddToMain(kFuzzRootID, {0, 0, 400, 300});
        mpBystander = AddToMain(kFuzzBystanderID, kFuzzBystanderArea);
    }

    void Start(cIHBSystemService* service)
    {
        FuzzRequire(mFramework.AddSystemService(service));
        FuzzRequire(service->Init());
    }

    cIHBWin* AddToMain(uint32 id, const cJXRect& area)
    {
        auto* window = new cHBWin;
        window->SetID(id);
        window->SetArea(area);
        FuzzRequire(mpMain->ChildAdd(window));
        FuzzRequire(window->Init());
        return window;
    }

    // Windows a layout closed out of the root land on the main window: they
    // go too, leaving the root and the bystander.
    void DestroyRunWindows()
    {
        FuzzRequire(mpRoot->ChildDeleteAll());
        std::vector<cIHBWin*> strays;
        mpMain->EnumChildren(
            cIHBWin::kIID,
            [](cIHBWin*, uint32, void* child, void* data)
            {
                static_cast<std::vector<cIHBWin*>*>(data)->push_back(static_cast<cIHBWin*>(child));
                return true;
            },
            &strays);
        for (cIHBWin* stray : strays)
            if (stray != mpRoot && stray != mpBystander)
                FuzzRequire(mpMain->ChildDelete(stray));
        FuzzRequire(mpRoot->GetChildCount() == 0 && mpMain->GetChildCount() == 2);
    }

    // Controls' timers never run on their own here.
    ManualTimers mTimers;
    cHBFramework mFramework;
    cJXAutoRefCount<cFuzzLayoutWinMgr> mWindows{new cFuzzLayoutWinMgr};
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> mSegment{new cMemorySegment(1)};
    cIHBUIScriptService* mpService = nullptr;
    cIHBWin* mpMain = nullptr;
    cIHBWin* mpRoot = nullptr;
    cIHBWin* mpBystander = nullptr;
};

cFuzzLayoutBed& FuzzLayoutBed()
{
    static cFuzzLayoutBed* const sBed = new cFuzzLayoutBed;
    return *sBed;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzLayoutBed& bed = FuzzLayoutBed();
    bed.mSegment->Put(kFuzzLayoutKey, std::vector<uint8>(data, data + size));
    // The window a run answers stands in the tree, under the root or, when
    // the layout closed more brackets than it opened, the main window.
    if (cIHBWin* window = bed.mpService->CreateWindowFromScript(kFuzzLayoutKey, bed.mpRoot, 1))
    {
        FuzzRequire(bed.mpMain->IsWinInChildChain(window) && window != bed.mpBystander);
        // An option group's options are written back as the layout writer would.
        cJXAutoRefCount<cIHBWinOptGrp> group;
        if (window->QueryInterface(cIHBWinOptGrp::kIID, group.AsPPVoidParam()))
        {
            cJXString written;
            window->EnumChildren(cIHBWinBtn::kIID, &optionswalk, &written);
        }
        window->Release();
    }

    FuzzRequire(bed.mpBystander->GetParentWin() == bed.mpMain && bed.mpBystander->GetChildCount() == 0);
    FuzzRequire(bed.mpBystander->GetArea() == kFuzzBystanderArea);
    bed.DestroyRunWindows();
    return 0;
}
} // namespace fuzz_layout

QM_FUZZ_ENTRY(layout)
