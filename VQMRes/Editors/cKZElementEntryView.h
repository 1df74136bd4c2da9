#pragma once
#include "VQMRes/Editors/cKZStandardTypeEntryView.h"

// A value editor with one control per element: a single value of its
// element type gets control 0, an array of n elements controls 0 to n - 1,
// control i with window ID base + i at (5, 5 + 20 i). A value of another
// shape gets no control and reads back as an empty array.
class cKZElementEntryView : public cKZStandardTypeEntryView
{
public:
    void GetValue(cIHBVariant& value) override;

protected:
    cKZElementEntryView(uint16 elementType, uint32 idBase) : mElementType(elementType), mIDBase(idBase) {}
    ~cKZElementEntryView() override = default;

    void BuildControls() override;
    virtual void BuildElementControl(uint32 index) = 0;
    // Writes element index of the held value from its control; a control
    // that is missing leaves the element as it was.
    virtual void ReadElementControl(uint32 index) = 0;

    uint32 ControlID(uint32 index) const { return mIDBase + index; }
    // A single value holding element index of the held value.
    void ElementValue(uint32 index, cJXVariant& out) const;

    const uint16 mElementType;
    const uint32 mIDBase;
};
