#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQMRes/Editors/cIKZValueEditView.h"

// The base of the value editors: a window holding the value under edit and
// the property it belongs to. A derived editor builds its controls from the
// value in BuildControls (called once, by Init) and parses them back in
// GetValue, which writes the result into the held value first.
class cKZStandardTypeEntryView : public cJXAddedFaces<cKZStandardTypeEntryView, cHBWin, cIKZValueEditView>
{
public:
    cKZStandardTypeEntryView();

    cIHBWin* AsIHBWin() override { return this; }
    void SetPropertyID(uint32 id) override { mPropertyID = id; }
    void GetPropertyID(uint32& id) override { id = mPropertyID; }
    void SetValue(const cIHBVariant& value) override;
    void SetAdditionalViewParameters(const cIHBString&) override {}

    // Builds the controls once; a second call answers true at once.
    bool Init() override;

    // The held value, as the controls last wrote it.
    const cJXVariant& GetHeldValue() const { return mValue; }

protected:
    ~cKZStandardTypeEntryView() override = default;

    // Makes the controls of the held value.
    virtual void BuildControls() = 0;
    // A flat light grey rectangle over the whole editor, behind its controls.
    void AddBackgroundFillControl();
    // The number of elements the value's shape gives controls: 1 for a
    // single value of the element type, the count for an array of it, 0
    // for anything else.
    uint32 ControlCountFor(uint16 elementType) const;
    static int32 ControlTop(uint32 index) { return kControlTop + int32(index) * kControlPitch; }

    static constexpr int32 kControlLeft = 5;
    static constexpr int32 kControlTop = 5;
    static constexpr int32 kControlPitch = 20;

    cJXVariant mValue;
    uint32 mTextColor = 0;
    uint32 mHighlightColor = 0;
    uint32 mWhite = 0;
    uint32 mPropertyID = 0;

private:
    bool mbBuilt = false;
};
