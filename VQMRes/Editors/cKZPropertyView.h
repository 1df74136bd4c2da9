#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/cIKZValueEditView.h"
#include "VQMRes/Editors/cKZPropertyCatalog.h"

#include <map>
#include <vector>

class cIHBFont;
class cIHBVariant;
class cIHBWinBtn;
class cIHBWinText;
class cIKZProperty;

// A developer dialog in which one property of the catalog is picked by name,
// its value edited in that property's editor and the result written into the
// target property. Run modally, it ends with 0 after Done and 1 after Cancel.
//
// Its static members are the property catalog's services, used by every
// editor view: names, types, value texts, value maps, help, creating an
// editor by class ID, and the makers of the controls all editors share.
class cKZPropertyView : public cHBWin
{
public:
    using tPropertyInfo = cKZPropertyCatalog::tPropertyInfo;
    using sResKeyTableInfo = cKZPropertyCatalog::sResKeyTableInfo;

    static constexpr uint32 kDoneID = 0x24C93018;
    static constexpr uint32 kCancelID = 0x24C93019;
    static constexpr uint32 kHelpLabelID = 0x87C30D17;
    static constexpr uint32 kPropertyComboID = 0xFA12B77F;
    static constexpr uint32 kButtonImageGroup = 0x22DEC92D;
    static constexpr uint32 kDoneImage = 0x2001;
    static constexpr uint32 kCancelImage = 0x2007;
    static constexpr uint64 kResultDone = 0;
    static constexpr uint64 kResultCancel = 1;
    static constexpr int32 kDefaultWidth = 400;
    static constexpr int32 kDefaultHeight = 450;

    // The editor classes the catalog treats apart.
    static constexpr uint32 kResKeyTableEditorCLSID = 0xA7847D6A;
    static constexpr uint32 kGeneralCurveEditorCLSID = 0xE8DDA013;

    cKZPropertyView(cIKZProperty& property, uint32 exemplarType);

    // --- The catalog -------------------------------------------------------
    // Reads "Sys/Ingred.ini" of the data folder into the catalog.
    static void processINI();
    // The property's record, or null when the catalog lacks it.
    static const tPropertyInfo* GetPropertyInfo(uint32 propertyID);
    // A new editor of the property holding a copy of the value (the
    // catalog default when null), answered as the interface iid with a
    // reference. False when the property is not in the catalog or its editor
    // cannot be made.
    static bool GetValueEditor(uint32 propertyID, cIHBVariant* value, uint32 iid, void** out);
    // The catalog name, else "0x%08X" of the ID.
    static void GetPropertyNameStr(uint32 propertyID, cJXString& name);
    // The display text of a value of the property.
    static void GetPropertyValueStr(uint32 propertyID, const cIHBVariant& value, cJXString& text);
    // Copies the property's value map into map; false when it has none.
    static bool GetPropertyValueMap(uint32 propertyID, std::map<uint8, cJXString>& map);
    static bool GetPropertyValueMap(uint32 propertyID, std::map<uint32, cJXString>& map);
    // Empty and false for a property the catalog lacks.
    static bool GetHelpText(uint32 propertyID, cJXString& text);
    static bool IsVariableLengthArray(uint32 propertyID);
    // The resource whose key (group, type, instance) the value holds.
    static bool getResource(const cIHBVariant& keyValue, uint32 iid, void** out);
    // A new object of the class (an editor, a formatter) as the interface
    // iid, with a reference; false when the registry cannot make it.
    static bool CreateByClassID(uint32 classID, uint32 iid, void** out);

    // --- The controls every editor shares ----------------------------------
    // A button of style 2 showing the image (imageGroup, imageInstance) of
    // the default image type when it loads, else the caption, which is also
    // its tip. The caller adds and places it.
    static bool createButton(cIHBWinBtn*& out, uint32 imageInstance, uint32 imageGroup, uint32 id,
                             const cJXString& caption);
    // A static text on light grey in the colour (native) and the font, or
    // the system font when none. The caller adds and places it.
    static bool createLabel(cIHBWinText*& out, const cJXString& text, uint32 colour, cIHBFont* font);
    // A one-line text editor from (x, y) to (parent width - 10, y + 18),
    // added to the parent.
    static bool createLineInput(int x, int y, cIHBWin* parent, uint32 id, const cJXString& text,
                                uint32 colour);
    // A 48 by 20 spinner at (x, y) over min to max, added to the parent.
    static bool createSpinner(int x, int y, cIHBWin* parent, uint32 id, int min, int max, int value);

    // --- The view ----------------------------------------------------------
    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnCommand(uint32 message, uint64 data) override;
    bool HBOnKeyDown(uint32 key, uint32 modifiers) override;
    bool HBOnKeyUp(uint32 key, uint32 modifiers) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;

    bool doButtonPress(uint32 id);
    void assignValuesToProperty(uint32 propertyID);
    void KillSelf(uint32 result);
    void mapPropertiesToViews(int left, int top, int right, int bottom);

    // The IDs in the order of the combo box's names.
    const std::vector<uint32>& GetIDList() const { return mIDList; }
    uint32 GetFilterMask() const { return mFilterMask; }

protected:
    ~cKZPropertyView() override;

private:
    void BuildCombo(uint32 black, uint32 darkBlue, uint32 white);
    // The ID of the combo box's selected name; false when none is selected.
    bool SelectedID(uint32& id);
    void ShowEditorOfSelection();

    cIKZProperty& mProperty;
    uint32 mExemplarType;
    uint32 mFilterMask = 0xFFFFFFFF;
    bool mbInitialized = false;
    std::map<uint32, cJXAutoRefCount<cIKZValueEditView>> mEditors;
    std::vector<uint32> mIDList;
    cIKZValueEditView* mpCurrentEditor = nullptr;
};
