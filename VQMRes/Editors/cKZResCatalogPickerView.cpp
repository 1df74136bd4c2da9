/*
 * Turns a stored key triple into the catalog's type and group filters, and writes the catalog's
 * selection back over the first three elements of that triple.
 */
#include "VQMRes/Editors/cKZResCatalogPickerView.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr uint32 kPickedKeyElements = 3;
constexpr uint16 kKeyValueType = 0x8000 | 6;
} // namespace

void cKZResCatalogPickerView::SetValue(const cIHBVariant& value)
{
    mValue = value;
    SetReadOnly(false);
    SetStandalone(false);
    // A value of another type leaves elements null and count 0, so both filters get 0. With one
    // element, only the group filter is taken from the value.
    const uint32* elements = mValue.GetType() == kKeyValueType ? mValue.RefUint32() : nullptr;
    const uint32 count = elements ? mValue.GetCount() : 0;
    SetFilterForType(count > 1 ? elements[1] : 0);
    SetFilterForGroup(count > 0 ? elements[0] : 0);
}

void cKZResCatalogPickerView::GetValue(cIHBVariant& value)
{
    cHBPersistResourceKey key;
    GetSelectedKey(key);
    // A value too short to hold a key becomes one; longer ones keep the rest.
    std::vector<uint32> elements(kPickedKeyElements, 0);
    if (mValue.GetType() == kKeyValueType && mValue.RefUint32())
        elements.assign(mValue.RefUint32(), mValue.RefUint32() + mValue.GetCount());
    elements.resize(std::max<size_t>(elements.size(), kPickedKeyElements));
    elements[0] = key.group;
    elements[1] = key.type;
    elements[2] = key.instance;
    // The kept value is updated too, so the next GetValue starts from this key.
    mValue.RefUint32(elements.data(), uint32(elements.size()));
    value.CopyFrom(mValue);
}
