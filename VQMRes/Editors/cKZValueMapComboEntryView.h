#pragma once
#include "VQMRes/Editors/cKZElementEntryView.h"

#include <vector>

// An editor of uint8 or uint32 values by name: one combo box per element
// listing the property's value map in ascending value order.
class cKZValueMapComboEntryView : public cKZElementEntryView
{
public:
    struct tKind
    {
        uint32 classID;
        uint16 elementType;
        uint32 idBase;
    };
    static const tKind kUint32Combo;
    static const tKind kUint8Combo;

    explicit cKZValueMapComboEntryView(const tKind& kind);

protected:
    ~cKZValueMapComboEntryView() override = default;

    void BuildControls() override;
    void BuildElementControl(uint32 index) override;
    // No selection, or one outside the map, leaves the element unchanged.
    void ReadElementControl(uint32 index) override;

private:
    void FillValues();

    static constexpr int32 kComboHeight = 18;

    // The map's values, parallel to each combo box's entries.
    std::vector<uint32> mValues;
};
