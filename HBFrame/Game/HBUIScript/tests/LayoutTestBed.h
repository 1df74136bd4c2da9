#pragma once
#include "HBFrame/Game/HBScript/cHBScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/tests/RecordingControls.h"
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string>
#include <utility>
#include <vector>

// The general window under a test class ID.
class cTestGenericWin : public cHBWinGen
{
public:
    static constexpr uint32 kCLSID = 0x7E57A001;
};

// A plain window under a class ID that no family knows.
class cTestPlainWin : public cHBWin
{
public:
    static constexpr uint32 kCLSID = 0x7E57A010;
};

// A window that refuses to start, as a ticker without a width does.
class cRefusingWin : public cHBWin
{
public:
    static constexpr uint32 kCLSID = 0x7E57A011;
    bool Init() override { return false; }
};

// The classes layouts name in these tests: the plain window, the controls
// of the families (noting their calls) and a generic window.
class cLayoutTestDirector : public cJXCOMDllDirector
{
public:
    cLayoutTestDirector()
    {
        AddCls(0xE2BA00EE, []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWin); });
        AddCls(cHBWinBtn::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cRecordingWinBtn); });
        AddCls(cHBWinText::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cRecordingWinText); });
        AddCls(cHBWinFlatRect::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cRecordingWinFlatRect); });
        AddCls(cHBWinBMP::kCLSID, []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinBMP); });
        AddCls(cIHBWinGen::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cRecordingWinGen); });
        AddCls(cTestPlainWin::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cTestPlainWin); });
        AddCls(cTestGenericWin::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cTestGenericWin); });
        AddCls(cRefusingWin::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cRefusingWin); });
    }
    uint32 GetDirectorID() const override { return 0x7E57D1A0; }
};

// The control test bed with a running class registry that knows the layout
// libraries and the test classes.
struct LayoutTestBed : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        static const bool sDirectorsAdded = []
        {
            static cLayoutTestDirector sTestDirector;
            JXGetCOMDllDirector()->AddDirector(GetHBScriptCOMDirector());
            JXGetCOMDllDirector()->AddDirector(GetHBUIScriptCOMDllDirector());
            JXGetCOMDllDirector()->AddDirector(&sTestDirector);
            return true;
        }();
        (void)sDirectorsAdded;
        registry = framework->GetCOMObject();
        ASSERT_TRUE(registry->RealInit());
    }
    void TearDown() override { registry->RealShutdown(); }

    // A window parameter, as a number or as its raw bytes; 0xDEADBEEF or no
    // bytes when the window has none.
    static cJXAutoRefCount<cIHBVariant> Param(cIHBWin* window, uint32 id)
    {
        cJXAutoRefCount<cIHBVariant> value;
        window->GetParam(id, reinterpret_cast<cIHBVariant**>(value.AsPPVoidParam()));
        return value;
    }
    static uint32 Uint32Param(cIHBWin* window, uint32 id)
    {
        cJXAutoRefCount<cIHBVariant> value = Param(window, id);
        return value ? value->AsUint32() : 0xDEADBEEF;
    }
    static std::vector<uint8> BytesParam(cIHBWin* window, uint32 id)
    {
        cJXAutoRefCount<cIHBVariant> value = Param(window, id);
        if (!value)
            return {};
        std::vector<uint8> bytes(value->GetCount());
        uint32 length = uint32(bytes.size());
        value->GetValVoid(bytes.data(), length);
        return bytes;
    }

    cIHBCOM* registry = nullptr;
};

// A parameter list as the interpreter builds it, holding a reference to
// every value.
class ParameterList
{
public:
    ParameterList() = default;
    ParameterList(const ParameterList&) = delete;
    ParameterList& operator=(const ParameterList&) = delete;
    ~ParameterList()
    {
        for (cHBScriptParameter& parameter : mList)
            if (parameter.mpValue)
                parameter.mpValue->Release();
    }

    ParameterList& Number(uint32 id, uint32 value) { return Add(id, new cJXVariant(value)); }
    ParameterList& Text(uint32 id, const char* value) { return Add(id, new cJXVariant(cJXString(value))); }
    ParameterList& Bare(uint32 id) { return Add(id, nullptr); }

    cHBScriptParameterList& operator*() { return mList; }

private:
    ParameterList& Add(uint32 id, cIHBVariant* value)
    {
        if (value)
            value->AddRef();
        mList.Append({id, value});
        return *this;
    }

    cHBScriptParameterList mList;
};
