#pragma once
#include "HBFrame/Game/HBScript/cHBScriptParameter.h"
#include "HBFrame/Game/HBUIScript/cIHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/cIHBRenderControl.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControl.h"

#include "HBFrame/Jaxell/Text/cJXString.h"

#include <map>
#include <span>
#include <vector>

class cIHBScriptVocab;

// The control behind a layout's "LEGACY" tag: makes one window by class ID,
// hands the tag's parameters to the window's family interpreter and to the
// keywords every window knows, in two passes around the window's Init, and
// adds the window to its parent.
//
// All legacy controls share one keyword vocabulary and two tables: class ID
// to interface ID, and interface ID to family interpreter. They are process
// wide and unguarded: layouts are built on the main thread only.
class cHBLegacyControl : public cIHBScriptableControl, public cIHBRenderControl, public cIHBLegacyControl
{
public:
    static constexpr uint32 kCLSID = cIHBLegacyControl::kCLSID;
    static constexpr uint32 kWinCustomCLSID = 0x478D1E6F;

    // Keywords the control itself reads, and the window parameters it leaves
    // for the layout writer.
    static constexpr uint32 kKeyClassID = 0xFFFFFFFF;
    static constexpr uint32 kKeyInterfaceID = 0xFFFFFFFE;
    static constexpr uint32 kParamClassID = 0xE85EEBDE;
    static constexpr uint32 kParamInterfaceID = 0x08D6E462;
    static constexpr uint32 kParamCaptionKey = 0x0B31771A;
    static constexpr uint32 kParamCaptionGroupInstance = 0x3ACA6906;
    static constexpr uint32 kParamComments = 0xBACA6879;
    // What the comments parameter owns: one text per comment keyword, in
    // keyword order, empty when the tag had none.
    using tCommentRecord = std::vector<cJXString>;
    static constexpr size_t kCommentCount = 8;
    // The resource key of a bitmap's image or a general window's background.
    static constexpr uint32 kParamBackgroundImageKey = 0xAB428C5D;

    // A family's keywords, read in the first pass (before Init) and the
    // second (after the window joined its parent).
    using tFamilyInterpreter = void (*)(cIHBWin* window, cHBScriptParameterList& parameters, bool firstPass);

    cHBLegacyControl();
    cHBLegacyControl(const cHBLegacyControl&) = delete;
    cHBLegacyControl& operator=(const cHBLegacyControl&) = delete;
    static cIHBUnknown* CreateObject();

    // Counts by hand: only the release that takes the count to zero deletes it.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool SetParameters(cHBScriptParameterList& parameters) override;
    cIHBScriptVocab* GetControlVocabulary() override;
    uint32 GetID() override;
    void SetID(uint32 id) override;
    void SetOwnControl(bool own) override;
    bool ImplementInterface(cIHBScriptableControlSet* set, uint32 index, uint32 interfaceID,
                            cIHBVariant* value) override;
    void SetParent(cIHBScriptableControl* parent) override;

    bool Render(cIHBGDriver* driver) override;
    bool SetArea(cJXRect& area) override;
    bool GetArea(cJXRect& area) override;
    bool ControlEvent(cJXPoint& point, uint32 event) override;

    cIHBWin* GetControl() override;
    bool ForceControl(cIHBWin* window) override;
    bool UseWinProc(cIHBWinProc* procedure) override;
    bool GetScriptFragment(cIHBString** out) override;

    // A word of the layout language and the number it stands for.
    struct tWord
    {
        const char* word;
        uint32 value;
    };

    // A family's registration: its class and interface, and the interpreter
    // of its windows. An entry already present stays as it is.
    static void AddFamily(uint32 classID, uint32 interfaceID, tFamilyInterpreter interpreter);
    // A word of the shared vocabulary; the first registration of a word wins.
    static void AddWord(const char* word, uint32 value);
    static void AddWords(std::span<const tWord> words);
    // Words numbered from first in the order given.
    static void AddNumberedWords(uint32 first, std::span<const char* const> words);
    // A family's words (its class and interface words first, then its
    // keywords in table order) and its entries in the two tables.
    static void RegisterFamily(uint32 classID, uint32 interfaceID, tFamilyInterpreter interpreter,
                               std::span<const tWord> words);

    static void ControlVocabularyHBWinCommon();
    static void InterpretPropertiesHBWinCommon(cIHBWin* window, cHBScriptParameterList& parameters,
                                               bool firstPass);

    // The control families, in the order of their registration.
    static void ControlVocabularyHBWinFlatRect();
    static void InterpretPropertiesHBWinFlatRect(cIHBWin* window, cHBScriptParameterList& parameters,
                                                 bool firstPass);
    static void ControlVocabularyHBWinText();
    static void InterpretPropertiesHBWinText(cIHBWin* window, cHBScriptParameterList& parameters,
                                             bool firstPass);
    static void ControlVocabularyHBWinTextEdit();
    static void InterpretPropertiesHBWinTextEdit(cIHBWin* window, cHBScriptParameterList& parameters,
                                                 bool firstPass);
    static void ControlVocabularyHBWinListBox();
    static void InterpretPropertiesHBWinListBox(cIHBWin* window, cHBScriptParameterList& parameters,
                                                bool firstPass);
    static void ControlVocabularyHBWinCombo();
    static void InterpretPropertiesHBWinCombo(cIHBWin* window, cHBScriptParameterList& parameters,
                                              bool firstPass);
    static void ControlVocabularyHBWinBtn();
    static void InterpretPropertiesHBWinBtn(cIHBWin* window, cHBScriptParameterList& parameters,
                                            bool firstPass);
    static void ControlVocabularyHBWinBMP();
    static void InterpretPropertiesHBWinBMP(cIHBWin* window, cHBScriptParameterList& parameters,
                                            bool firstPass);
    static void ControlVocabularyHBWinSlider();
    static void InterpretPropertiesHBWinSlider(cIHBWin* window, cHBScriptParameterList& parameters,
                                               bool firstPass);
    static void ControlVocabularyHBWinScrollbar();
    static void InterpretPropertiesHBWinScrollbar(cIHBWin* window, cHBScriptParameterList& parameters,
                                                  bool firstPass);
    static void ControlVocabularyHBWinLineInput();
    static void InterpretPropertiesHBWinLineInput(cIHBWin* window, cHBScriptParameterList& parameters,
                                                  bool firstPass);
    static void ControlVocabularyHBWinOptGrp();
    static void InterpretPropertiesHBWinOptGrp(cIHBWin* window, cHBScriptParameterList& parameters,
                                               bool firstPass);
    static void ControlVocabularyHBWinSpinner();
    static void InterpretPropertiesHBWinSpinner(cIHBWin* window, cHBScriptParameterList& parameters,
                                                bool firstPass);
    static void ControlVocabularyHBWinOutline();
    static void InterpretPropertiesHBWinOutline(cIHBWin* window, cHBScriptParameterList& parameters,
                                                bool firstPass);
    static void ControlVocabularyHBWinTextTicker();
    static void InterpretPropertiesHBWinTextTicker(cIHBWin* window, cHBScriptParameterList& parameters,
                                                   bool firstPass);
    static void ControlVocabularyHBWinFileBrowser();
    static void InterpretPropertiesHBWinFileBrowser(cIHBWin* window, cHBScriptParameterList& parameters,
                                                    bool firstPass);
    static void ControlVocabularyHBWinTreeView();
    static void InterpretPropertiesHBWinTreeView(cIHBWin* window, cHBScriptParameterList& parameters,
                                                 bool firstPass);
    static void ControlVocabularyHBWinFolders();
    static void InterpretPropertiesHBWinFolders(cIHBWin* window, cHBScriptParameterList& parameters,
                                                bool firstPass);
    static void ControlVocabularyHBWinGrid();
    static void InterpretPropertiesHBWinGrid(cIHBWin* window, cHBScriptParameterList& parameters,
                                             bool firstPass);
    static void ControlVocabularyHBWinCustom();
    static void InterpretPropertiesHBWinCustom(cIHBWin* window, cHBScriptParameterList& parameters,
                                               bool firstPass);
    static void ControlVocabularyVQRWinGen();
    static void InterpretPropertiesVQRWinGen(cIHBWin* window, cHBScriptParameterList& parameters,
                                             bool firstPass);

private:
    ~cHBLegacyControl();

    static void FillVocabulary();
    static uint32 InterfaceOfClass(uint32 classID);
    static tFamilyInterpreter FamilyOf(uint32 interfaceID);
    static cIHBWin* CreateWindowOfClass(uint32 classID, uint32 interfaceID);
    static void RecordClass(cIHBWin* window, uint32 classID, uint32 interfaceID);
    static void InterpretCommonFirstPass(cIHBWin* window, cHBScriptParameterList& parameters);
    static void InterpretCommonSecondPass(cIHBWin* window, cHBScriptParameterList& parameters);
    static void ApplyGeometry(cIHBWin* window, cHBScriptParameterList& parameters);
    static void ApplyCaptions(cIHBWin* window, cHBScriptParameterList& parameters);
    static void ApplyResolutionCaption(cIHBWin* window, uint32 group, uint32 instance);
    static void RecordComments(cIHBWin* window, cHBScriptParameterList& parameters);
    void GiveWinProc(cIHBWin* window);
    void JoinParent(cIHBWin* window);

    // Not counted: each control holds its own reference. The interpreter
    // may hold the vocabulary past the last control, so the pointer is
    // forgotten when the last control goes, not when the count reaches 0.
    static cIHBScriptVocab* spLocalVocab;
    static uint32 sLiveControls;
    static std::map<uint32, tFamilyInterpreter> sInterpretVocab;
    static std::map<uint32, uint32> sCLSIDtoIIDMap;

    uint32 mRefCount = 0;
    cIHBWin* mpWindow = nullptr;
    cIHBWin* mpParentWindow = nullptr;
    cIHBWinProc* mpWinProc = nullptr;
    bool mbOwnControl = false;
    // The window it made refused to start and stands in no tree.
    bool mbStartRefused = false;
    cIHBScriptVocab* mpVocab = nullptr;
};
