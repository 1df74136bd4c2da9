/*
 * Declares the service through which the application sets the shared look of its controls and has
 * them made. What is stored here is read when a control is created, so fonts, bitmaps and colours
 * should be in place first; later changes do not reach controls already made. Controls can be
 * requested through a typed maker or by kind through CreateCtrl, and only the second way asks the
 * registered creators.
 */
#pragma once
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

#include <unordered_map>
#include <vector>

// Declaring these is enough here: the constructor and destructor are defined in the source file,
// which includes the full service types that the members need to release them.
class cIHBGraphicSystem;
class cIHBSndMgr;
class cIHBWinListBox;
class cIHBWinTextEdit;

// The control manager service. Colours are kept as 0x00RRGGBB so that they
// keep their meaning when the screen's pixel format changes; every object
// table holds one reference per entry. Main thread only.
class cHBWinCtrlMgr : public cJXAddedFaces<cHBWinCtrlMgr, cJXSystemService, cIHBWinCtrlMgr>
{
public:
    static constexpr int32 kServicePriority = 0;
    // Three quarters of a second.
    static constexpr unsigned kDefaultDoubleClickTime = 750;

    cHBWinCtrlMgr();
    ~cHBWinCtrlMgr() override;
    // Not copyable: the tables and the creator list hold counted raw pointers, and a plain copy
    // would release each of them twice.
    cHBWinCtrlMgr(const cHBWinCtrlMgr&) = delete;
    cHBWinCtrlMgr& operator=(const cHBWinCtrlMgr&) = delete;

    // Does its work once until Shutdown is called; further calls just return true.
    bool Init() override;
    bool Shutdown() override;
    // The lookups here and below answer borrowed pointers, null for an unknown ID. They stay good
    // while the entry does, so add a reference to keep one longer.
    cIHBFont* SystemFont(int id) override;
    // Null removes the entry; the same holds for bitmaps, texts and font mappings.
    void SetSystemFont(int id, cIHBFont* font) override;
    cIHBBuffer* SystemBMP(int id) override;
    void SetSystemBMP(int id, cIHBBuffer* buffer) override;

    // Each maker takes the control's class from the class registry when it
    // has one, so a game can replace it, and the built-in class otherwise.
    cIHBWinBtn* CreateButton(unsigned style, unsigned id, const cIHBString& caption, cIHBBuffer* image,
                             const cJXRect* imageArea, unsigned keyEquivalent) override;
    cIHBWinBtn* CreateButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                             const cJXRect* imageArea, unsigned keyEquivalent) override;
    cIHBWinBtn* CreateToggleButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                   const cJXRect* imageArea, unsigned keyEquivalent) override;
    cIHBWinBtn* CreateRadioCheck(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                 const cJXRect* imageArea, unsigned keyEquivalent) override;
    cIHBWinText* CreateLabel(unsigned id, const cIHBString& caption) override;
    cIHBWinOptGrp* CreateOptGrp(unsigned id, const cIHBString& caption, const cJXRect* area) override;
    cIHBWinBMP* CreateWinBMP(unsigned id, cIHBBuffer* image, bool sizeToImage) override;
    cIHBWinSlider* CreateSlider(unsigned id, int direction, int minimum, int maximum, int value) override;
    cIHBWinScrollbar* CreateScrollbar(unsigned id, int direction, int minimum, int maximum,
                                      int value) override;
    cIHBWinSpinner* CreateSpinner(unsigned id, int type, int minimum, int maximum, int step,
                                  int value) override;
    cIHBWinLineInput* CreateLineInput(unsigned id, bool editable) override;
    cIHBWinBtn* CreateFixedButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                  const cJXRect* imageArea, unsigned keyEquivalent) override;
    cIHBWinBtn* CreateFixedToggleButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                        const cJXRect* imageArea, unsigned keyEquivalent) override;
    cIHBWinBtn* CreateCheckBox(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                               const cJXRect* imageArea, unsigned keyEquivalent) override;
    cIHBWinBtn* CreateRadioButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                  const cJXRect* imageArea, unsigned keyEquivalent) override;
    // Returns false for null, for an object without the creator interface and when the creator's
    // Init fails.
    bool RegisterCtrlCreator(cIHBCtrlCreator* creator) override;
    bool RemoveCtrlCreator(cIHBCtrlCreator* creator) override;
    bool CreateCtrl(unsigned kind, unsigned iid, void** out) override;

    void SetSystemSndVol(int volume) override;
    int GetSystemSndVol() override;
    unsigned SystemSndID(int index) override;
    void SetSystemSndID(int index, unsigned soundID) override;

    // Native pixel value for the current screen format; the overload with three references gives
    // the stored bytes instead.
    unsigned DefaultColor(int id) override;
    void SetDefaultColor(int id, unsigned native) override;
    void SetDefaultColor(int id, uint8 red, uint8 green, uint8 blue) override;
    void DefaultColor(int id, uint8& red, uint8& green, uint8& blue) override;

    const cIHBString* DefaultText(int id) override;
    void SetDefaultText(int id, const cIHBString* text) override;
    cIHBString* GetFontMapping(int id) override;
    int GetFontMappingID(const cIHBString* name) override;
    void SetFontMapping(int id, const cIHBString* name) override;

    unsigned GetDoubleClickTimeMilliseconds() override { return mDoubleClickTime; }
    // Only stored, not checked. Neither Init nor Shutdown resets it.
    void SetDoubleClickTimeMilliseconds(unsigned milliseconds) override { mDoubleClickTime = milliseconds; }

    // Public so that a creator can have the standard control made without being asked for the same
    // kind again.
    bool CreateDefaultCtrl(unsigned kind, unsigned iid, void** out) override;

private:
    // The pointers are raw but counted: change an entry through ReplaceTableEntry and empty a
    // table through ReleaseTable, or the counts go wrong.
    template <class T> using Table = std::unordered_map<int, T*>;

    void ApplyOptGrpLook(cIHBWinOptGrp* group);
    void ApplyCheckButtonDefaults(cIHBWinBtn* button, int imageID);
    void ApplyListBoxDefaults(cIHBWinListBox* list);
    void ApplyTextEditDefaults(cIHBWinTextEdit* edit);
    bool CreateSingleLineEdit(unsigned iid, void** out);

    bool mbInitialised = false;
    // Null before Init, after Shutdown or when the framework has no such service. The colour
    // methods then work on bytes only, and native values read as 0.
    cJXAutoRefCount<cIHBGraphicSystem> mpGraphicSystem;
    cJXAutoRefCount<cIHBSndMgr> mpSoundManager;
    // Packed as red, green, blue from the high byte down: 255, 255, 0 is stored as 0x00FFFF00.
    std::unordered_map<int, uint32> mColors;
    Table<cIHBFont> mFonts;
    Table<cIHBBuffer> mBitmaps;
    Table<cIHBString> mTexts;
    // From ID to font name; GetFontMappingID searches it the other way round.
    Table<cIHBString> mFontMappings;
    unsigned mDoubleClickTime = kDefaultDoubleClickTime;
    // Newest first, one reference each.
    std::vector<cIHBCtrlCreator*> mCreators;
};
