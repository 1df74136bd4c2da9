#pragma once
#include "HBFrame/Game/HBScript/cIHBScriptCompilingTarget.h"
#include "HBFrame/Game/HBScript/cIHBScriptInterpretingTarget.h"
#include "HBFrame/Game/HBScript/cIHBScriptTarget.h"
#include "HBFrame/Game/HBUIScript/cIHBUILegacyScriptService.h"
#include "HBFrame/Game/HBUIScript/cIHBUIScriptService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

#include <vector>

class cIHBScriptVocab;
class cIHBScriptableControl;

// Builds window trees from layouts: runs the layout text through its one
// interpreter, makes a scriptable control per tag, nests the windows along
// the "children" brackets and collects the controls of a run in a set.
// Main thread only; a run started from inside a run is refused.
class cHBUIScriptService : public cJXSystemService,
                           public cIHBUIScriptService,
                           public cIHBUILegacyScriptService,
                           public cIHBScriptTarget,
                           public cIHBScriptInterpretingTarget,
                           public cIHBScriptCompilingTarget
{
public:
    static constexpr uint32 kCLSID = 0xFA3562FB;
    static constexpr int32 kPriority = -3000000;
    static constexpr uint32 kLayoutGroup = 0x96A006B0;

    // Tags the service handles itself.
    static constexpr uint32 kTagChildren = 1;
    static constexpr uint32 kTagEndChildren = 2;
    static constexpr uint32 kTagDefine = 3;
    static constexpr uint32 kParamName = 4;
    static constexpr uint32 kParamVal = 5;
    // The deepest a layout nests its windows. Every level deeper multiplies
    // the work of buffering, moving and destroying the tree, so a layout that
    // nests deeper is refused whole, as a syntax error is.
    static constexpr size_t kMaxNesting = 32;

    cHBUIScriptService();
    cHBUIScriptService(const cHBUIScriptService&) = delete;
    cHBUIScriptService& operator=(const cHBUIScriptService&) = delete;
    static cIHBUnknown* CreateObject();

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;

    cIHBWin* CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id) override;
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override;
    cIHBScriptableControlSet* ExecuteScriptString(const cIHBString& text) override;
    cIHBScriptableControlSet* ExecuteScriptFile(const cIHBString& path) override;
    cIHBScriptableControlSet* ExecuteScriptResource(const cHBPersistResourceKey& key) override;
    cIHBScriptTerp* GetScriptInterpreter() override;
    cIHBUIScriptServiceResourceFactory* GetResourceFactory() override;
    void SetResourceFactory(cIHBUIScriptServiceResourceFactory* factory) override;

    bool SetLegacyParent(cIHBWin* parent) override;
    bool SetLegacyWinProc(cIHBWinProc* procedure) override;

    bool ScriptBegin(cIHBScriptTerp* terp) override;
    bool ScriptEnd(cIHBScriptTerp* terp, bool ok) override;
    bool ScriptLiteral(cIHBScriptTerp* terp, cIHBString* text) override;
    bool BeginExecuteTag(cIHBScriptTerp* terp, uint32 tagID) override;
    bool EndExecuteTag(cIHBScriptTerp* terp, uint32 tagID) override;
    bool ApplyProperty(cIHBScriptTerp* terp, uint32 parameterID, cIHBVariant* value) override;
    bool ScriptTag(cIHBScriptTerp* terp, uint32 tagID, cHBScriptParameterList& parameters) override;

    // The layout's key with its group replaced by the screen-size variant
    // group when the resource manager holds that variant.
    static cHBPersistResourceKey ScreenSizeVariant(const cHBPersistResourceKey& key);

private:
    ~cHBUIScriptService() override;

    template <class tRun> cIHBScriptableControlSet* Run(tRun run);
    bool TestSetup();
    void ReleaseRunState();
    void PushParent(cIHBScriptableControl* control);
    void PopParent();
    void PopAllParents();
    void PopControlVocabulary();
    void Define(cHBScriptParameterList& parameters);

    cIHBScriptTerp* mpTerp = nullptr;
    cIHBScriptVocab* mpRunVocab = nullptr;
    std::vector<cIHBScriptableControl*> mParents;
    // Held: the next tag may let the run's only other reference go before a
    // children bracket makes it a parent.
    cJXAutoRefCount<cIHBScriptableControl> mpLastCreated;
    bool mbControlVocabPushed = false;
    bool mbInRun = false;
    // The run nested too deep: nothing more is built and it fails.
    bool mbTooDeep = false;
    uint32 mTagID = 0;
    cIHBScriptableControlSet* mpControlSet = nullptr;
    cIHBScriptableControl* mpCurrentControl = nullptr;
    cIHBWinProc* mpLegacyWinProc = nullptr;
    cIHBUIScriptServiceResourceFactory* mpResourceFactory = nullptr;
};
