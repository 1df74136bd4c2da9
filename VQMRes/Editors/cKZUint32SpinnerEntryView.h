#pragma once
#include "VQMRes/Editors/cKZElementEntryView.h"

// A uint32 editor of one spinner per element, each held to 0 to 255.
class cKZUint32SpinnerEntryView : public cKZElementEntryView
{
public:
    static constexpr uint32 kCLSID = 0x871E9744;
    static constexpr uint32 kIDBase = 0xBA293DA4;
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 255;

    cKZUint32SpinnerEntryView();

protected:
    ~cKZUint32SpinnerEntryView() override = default;

    void BuildElementControl(uint32 index) override;
    void ReadElementControl(uint32 index) override;
};
