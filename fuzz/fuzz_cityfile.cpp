// Arbitrary bytes opened by the application as a saved city (".vqm"), with
// every city component a small saved stand-in. Whether the file loads or
// not, nothing may stay half-open: after a refused file no city exists and
// no segment is registered; a loaded city closes to the same state, and no
// component outlives its city.
//
// With QM_CITYFILE_SEEDS naming a folder, the first run writes saved cities
// there to seed the corpus.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "VQM000App/cVQMApp.h"
#include "VQM000App/cVQMCity.h"
#include "VQM000App/tests/FakeMessageServer2.h"
#include "VQM000App/tests/RecordingCityComponent.h"
#include "VQMLib/WLAccessors.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// A component that saves one number, so that the city's references lead to
// class records of their own.
class cStubComponent : public cRecordingCityComponent, public cIHBSerializable
{
public:
    explicit cStubComponent(uint32 classID) : cRecordingCityComponent("stub"), mClassID(classID) { ++sLive; }
    ~cStubComponent() override { --sLive; }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBSerializable::kIID)
            return cRecordingCityComponent::QueryInterface(iid, out);
        *out = static_cast<cIHBSerializable*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cRecordingCityComponent::AddRef(); }
    uint32 Release() override { return cRecordingCityComponent::Release(); }
    bool Write(cIHBOStream& stream) const override { return stream.SetUint32(mValue); }
    bool Read(cIHBIStream& stream) override { return stream.GetUint32(mValue); }
    uint32 GetHBCLSID() const override { return mClassID; }

    static inline int sLive = 0;

private:
    uint32 mClassID;
    uint32 mValue = 0x5EED;
};

class cStubDirector : public cJXCOMDllDirector
{
public:
    cStubDirector()
    {
        AddCls(cVQMCity::kCLSID,
               [] { return static_cast<cIHBUnknown*>(static_cast<cIVQMCity*>(new cVQMCity)); });
        AddAll(std::make_index_sequence<kCityComponentCount>());
    }
    uint32 GetDirectorID() const override { return 0x7E5C17D4; }

private:
    template <size_t row> static cIHBUnknown* Make()
    {
        return static_cast<cIVQMSimulator*>(new cStubComponent(VQMCityComponents()[row].classID));
    }
    template <size_t... rows> void AddAll(std::index_sequence<rows...>)
    {
        ((VQMCityComponents()[rows].classID ? AddCls(VQMCityComponents()[rows].classID, &Make<rows>)
                                            : void()),
         ...);
    }
};

struct cHarness
{
    cHarness()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.GetCOMObject()->RealInit();
        JXGetCOMDllDirector()->AddDirector(&mDirector);
        WL::spVQM = &mApp;
        WL::spMS2 = &mServer;
        WL::spRM = mResources;
    }

    // A city of that name, saved at path; false when it could not be.
    bool SaveCity(const std::string& name, const std::string& path)
    {
        if (!mApp.NewCity())
            return false;
        mApp.GetCity()->SetCityName(cJXString(name.c_str()));
        mApp.GetCity()->SetEstablished(true);
        const bool saved = mApp.SaveCity(cJXString(path.c_str()), false);
        mApp.CloseCity();
        return saved;
    }

    void Forget()
    {
        mServer.mPosted.clear();
        mServer.mSent.clear();
        cRecordingCityComponent::sEvents.clear();
    }

    cHBFramework mFramework;
    cStubDirector mDirector;
    cFakeMessageServer2 mServer;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cVQMApp mApp;
    cFuzzTempFolder mFolder;
};

// Nothing of a city is left: no city, no registered file, no component.
void RequireNoCity(cHarness& harness)
{
    FuzzRequire(harness.mApp.GetCity() == nullptr);
    FuzzRequire(WL::spCity == nullptr);
    FuzzRequire(harness.mResources->GetSegmentCount() == 0);
    FuzzRequire(cStubComponent::sLive == 0);
}

void WriteSeeds(cHarness& harness, const char* folder)
{
    for (const char* name : {"Seed", "Second Seed"})
        harness.SaveCity(name, std::string(folder) + "/City - " + name + ".vqm");
    harness.Forget();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cHarness harness;
    static const bool seeded = []
    {
        if (const char* folder = std::getenv("QM_CITYFILE_SEEDS"))
            WriteSeeds(harness, folder);
        return true;
    }();
    (void)seeded;
    harness.mFolder.Write("City - Fuzzed.vqm", data, size);
    const std::string path = harness.mFolder.Path() + "/City - Fuzzed.vqm";
    if (harness.mApp.LoadCity(cJXString(path.c_str()), nullptr))
    {
        FuzzRequire(harness.mApp.GetCity() != nullptr);
        FuzzRequire(harness.mResources->GetSegmentCount() == 1);
        FuzzRequire(harness.mApp.CloseCity());
    }
    // The closed city's last message holds it until delivered.
    harness.Forget();
    RequireNoCity(harness);
    return 0;
}
