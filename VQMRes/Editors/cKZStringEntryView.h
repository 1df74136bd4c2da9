#pragma once
#include "VQMRes/Editors/cKZStandardTypeEntryView.h"

// The text editor: one line showing the held value as text, whatever its
// type; the line's text comes back as a text value.
class cKZStringEntryView : public cKZStandardTypeEntryView
{
public:
    static constexpr uint32 kCLSID = 0x671E972A;
    static constexpr uint32 kLineID = 0xF9E2E9E4;

    void GetValue(cIHBVariant& value) override;

protected:
    ~cKZStringEntryView() override = default;
    void BuildControls() override;
};
