/*
 * Builds catalogue views out of exemplars: finds the exemplars of a group, keeps those that match
 * a menu value, and turns them into items with name, description, icon and ID. CreateCatalogView
 * makes the view first, because its window settles the icons' see-through colour, then fills an
 * item list and hands it over in list order. A missing name drops an item, while a missing icon,
 * ID or sort property falls back to a default. One detokenizer serves the whole list, and an
 * exemplar answers property tokens only while its own texts are read.
 */
#include "VQMUI/Catalog/VQMCatalogExemplars.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByTypeAndGroup.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZStringDetokenizerDefault.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMUI/Catalog/VQMWinCatalogViews.h"
#include "VQMUI/Catalog/cIVQMWinCatalogView.h"
#include "VQMUI/Catalog/cVQMCatalogItem.h"

namespace
{
constexpr uint32 kExemplarNameProperty = 0x20;
constexpr uint32 kNoItemID = 0xFFFFFFFF;
// A kind letter, a colon and eight characters for the property ID.
constexpr size_t kPropertyTokenLength = 10;

const cIHBVariant* PropertyValue(const cIKZPropertyHolder* holder, uint32 id)
{
    cIKZProperty* property = holder->GetProperty(id);
    return property ? property->GetPropertyValue() : nullptr;
}

// A single value, or an array with at least one element.
bool HasAValue(const cIHBVariant& value)
{
    // The kVoid bit in a type marks an array here, and only arrays can be empty.
    return !(value.GetType() & tagJXVariant::kVoid) || value.GetCount() > 0;
}

uint16 ElementType(const cIHBVariant& value)
{
    return value.GetType() & uint16(~tagJXVariant::kVoid);
}

bool IsNumber(uint16 type)
{
    // Relies on the order of the type values: whatever stands between kBool and kFloat64 passes as
    // a number.
    return (type >= tagJXVariant::kBool && type <= tagJXVariant::kFloat64) || type == tagJXVariant::kUintPtr;
}

// Any numeric property as an int32; false when absent or not a number.
bool GetPropertyAsSint32(const cIKZPropertyHolder* holder, uint32 id, int32& out)
{
    const cIHBVariant* value = PropertyValue(holder, id);
    // Absent and non-numeric properties stop before the read, so out keeps the caller's value;
    // CreateCatalogItemList leans on that for its default sort key.
    return value && HasAValue(*value) && IsNumber(ElementType(*value)) && value->GetValSint32(out);
}

// Only a float or a double counts.
bool GetFloatProperty(const cIKZPropertyHolder* holder, uint32 id, float& out)
{
    const cIHBVariant* value = PropertyValue(holder, id);
    if (!value || !HasAValue(*value))
        return false;
    const uint16 type = ElementType(*value);
    // An integer gives false, which sends PropertyTokenReplacementFunction on to its whole number
    // branch.
    return (type == tagJXVariant::kFloat32 || type == tagJXVariant::kFloat64) && value->GetValFloat32(out);
}

void WriteNumber(int64 value, cIHBString& out)
{
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* language = languages ? languages->GetLanguageUtility(0) : nullptr;
    // Plain digits serve when there is no language utility or it cannot format the value.
    if (!language || !language->MakeNumberString(value, out))
        out.Sprintf("%lld", static_cast<long long>(value));
}

template <class tValue> tValue PropertyOr(const cIKZPropertyHolder* holder, uint32 id, tValue fallback)
{
    tValue value = fallback;
    return cKZPropertyHelp::GetPropertyValue(holder, id, value) ? value : fallback;
}

// The text resource the key property names, else the plain text property.
bool ReadItemText(cIKZPropertyHolder* holder, uint32 keyProperty, uint32 textProperty,
                  cIKZStringDetokenizer* detokenizer, cIHBString& text)
{
    return VQMLoadExemplarString(text, holder, keyProperty, detokenizer) ||
           cKZPropertyHelp::GetPropertyValue(holder, textProperty, text);
}

bool ReadItemName(cIKZPropertyHolder* holder, cIKZStringDetokenizer* detokenizer, cIHBString& name)
{
    // Three sources in turn: the text resource, the plain catalogue name, then the exemplar's own
    // name property.
    return ReadItemText(holder, nVQMUI::kCatalogNameKeyProperty, nVQMUI::kCatalogNameProperty, detokenizer,
                        name) ||
           cKZPropertyHelp::GetPropertyValue(holder, kExemplarNameProperty, name);
}

// The exemplar's own properties answer the tokens the detokenizer does not
// know while its texts are read.
class cPropertyTokens
{
public:
    cPropertyTokens(cIKZStringDetokenizer* detokenizer, cIKZPropertyHolder* holder)
        : mpDetokenizer(detokenizer), mpHolder(holder)
    {
        if (mpDetokenizer)
            mpDetokenizer->AddUnknownTokenReplacementMethod(nVQMUI::PropertyTokenReplacementFunction,
                                                            mpHolder, true);
    }
    ~cPropertyTokens()
    {
        // Runs on the early return for a nameless exemplar too. Left in place, the entry would
        // keep a raw holder pointer in the shared detokenizer and could answer the next exemplar's
        // tokens with this one's numbers.
        if (mpDetokenizer)
            mpDetokenizer->AddUnknownTokenReplacementMethod(nVQMUI::PropertyTokenReplacementFunction,
                                                            mpHolder, false);
    }
    // A copy would take the replacement off twice.
    cPropertyTokens(const cPropertyTokens&) = delete;
    cPropertyTokens& operator=(const cPropertyTokens&) = delete;

private:
    cIKZStringDetokenizer* mpDetokenizer;
    cIKZPropertyHolder* mpHolder;
};

cJXAutoRefCount<cIHBPersistResourceKeyList> ExemplarKeysOfGroup(uint32 group)
{
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
    cIHBPersistResourceManager* resources = WL::spRM;
    // Without a resource manager the list is null, which the caller's loop tests for.
    if (!resources)
        return keys;
    cJXAutoRefCount<cHBPersistResourceKeyFilterByTypeAndGroup> filter(
        new cHBPersistResourceKeyFilterByTypeAndGroup(kVQMExemplarResourceType, group));
    resources->GetAvailableResourceList(reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()),
                                        filter);
    return keys;
}

bool IsListed(const cIKZPropertyHolder* holder, uint32 menuValue, uint32 requiredProperty)
{
    // A missing menu property reads as 0, so menu value 0 also lists exemplars that have none. A
    // requiredProperty of 0 asks for nothing.
    return PropertyOr(holder, nVQMUI::kCatalogMenuProperty, 0u) == menuValue &&
           (requiredProperty == 0 || holder->HasProperty(requiredProperty));
}
} // namespace

namespace nVQMUI
{
bool PropertyTokenReplacementFunction(const cIHBString& token, cIHBString& text, void* propertyHolder)
{
    // The pointer comes through void, so it has to be registered as a cIKZPropertyHolder pointer,
    // as cPropertyTokens does; a pointer to another base of the same object would be misread.
    const auto* holder = static_cast<const cIKZPropertyHolder*>(propertyHolder);
    const char* characters = token.ToChar();
    if (!holder || !characters || token.Strlen() != kPropertyTokenLength || characters[1] != ':')
        return false;
    const char kind = characters[0];
    const bool number = kind == 'D' || kind == 'd';
    const bool money = kind == 'M' || kind == 'm';
    if (!number && !money)
        return false;
    // D:00000020 asks for property 0x20 as a plain number, M:00000020 for the same one as money.
    // If that property holds a text, both reads below fail and the token is refused.
    const uint32 id = JXAtoUint32HexA(characters + 2);
    float fraction = 0;
    int32 whole = 0;
    // Floats must be tried first, as GetPropertyAsSint32 accepts them too and would lose the
    // decimals: 12.5 is written as 12.50 for kind D.
    if (GetFloatProperty(holder, id, fraction))
    {
        if (money)
            VQMMakeFormattedMoneyString(fraction, text, cJXString("%.2f"));
        else
            text.Sprintf("%.2f", double(fraction));
        return true;
    }
    if (!GetPropertyAsSint32(holder, id, whole))
        return false;
    if (money)
        VQMMakeMoneyString(whole, text);
    else
        WriteNumber(whole, text);
    return true;
}

cJXAutoRefCount<cIHBBuffer> LoadCatalogIcon(uint32 instance, cIHBWin* window)
{
    cWLBuffer picture(cWLBuffer::kImageResourceType, kCatalogIconGroup, instance,
                      cHBBufferColorType::kColorTypeScreen, false);
    // An icon is a strip of four small pictures; anything larger is not one.
    if (!picture.Load() || picture.GetBuffer()->Width() > kMaxCatalogIconSide ||
        picture.GetBuffer()->Height() > kMaxCatalogIconSide)
        return nullptr;
    // Takes its own reference, so the buffer outlives the local picture.
    cJXAutoRefCount<cIHBBuffer> icon = picture.GetBuffer();
    icon->SetTransparency(window ? window->MakeFillColor(255, 0, 255)
                                 : icon->ConvertRGBValueToNative(255, 0, 255));
    return icon;
}

// The caller gets the item with one reference and must release it. Null means no exemplar, no
// property holder or no name.
cVQMCatalogItem* CreateCatalogItemFromExemplar(cIKZResExemplar* exemplar, cIHBWin* window, uint32 itemType,
                                               cIKZStringDetokenizer* detokenizer)
{
    cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!holder)
        return nullptr;
    cJXString name;
    cJXString description;
    {
        const cPropertyTokens tokens(detokenizer, holder);
        if (!ReadItemName(holder, detokenizer, name))
            return nullptr;
        // The result is ignored: an item without a description is still made.
        ReadItemText(holder, kCatalogDescriptionKeyProperty, kCatalogDescriptionProperty, detokenizer,
                     description);
    }
    const uint32 iconInstance = PropertyOr(holder, kCatalogIconProperty, kCatalogDefaultIcon);
    const uint32 storedID = PropertyOr(holder, kCatalogItemIDProperty, kNoItemID);
    cHBPersistResourceKey key;
    exemplar->GetKey(key);
    auto* item = new cVQMCatalogItem;
    item->AddRef();
    item->mItemType = itemType;
    // Without a stored ID, or with one of 0xFFFFFFFF, the resource key's instance becomes the item
    // ID.
    item->mItemID = storedID == kNoItemID ? key.instance : storedID;
    item->mName = name;
    item->mDescription = description;
    item->mpIcon = LoadCatalogIcon(iconInstance, window);
    return item;
}

void CreateCatalogItemList(tCatalogItemList& items, cIVQMWinCatalogView* view, uint32 group, uint32 itemType,
                           uint32 menuValue, uint32 requiredProperty)
{
    const cJXAutoRefCount<cIKZStringDetokenizer> detokenizer = cKZStringDetokenizerDefault::Create();
    const cJXAutoRefCount<cIHBPersistResourceKeyList> keys = ExemplarKeysOfGroup(group);
    cIHBWin* window = view ? view->AsIHBWin() : nullptr;
    // A null key list gives no rounds, and an exemplar that fails to load does not stop the rest.
    for (uint32 index = 0; keys && index < keys->Size(); ++index)
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(keys->GetKey(index));
        if (!exemplar)
            continue;
        const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
        if (!holder || !IsListed(holder, menuValue, requiredProperty))
            continue;
        cVQMCatalogItem* item = CreateCatalogItemFromExemplar(exemplar, window, itemType, detokenizer);
        if (!item)
            continue;
        int32 sortKey = kCatalogDefaultSortKey;
        GetPropertyAsSint32(holder, kCatalogSortProperty, sortKey);
        items.emplace(sortKey, static_cast<cIVQMCatalogItem*>(item));
        // Drops the reference from creation, leaving the item to the list.
        item->Release();
    }
}

cIVQMWinCatalogView* CreateCatalogView(uint32 group, uint32 itemType, uint32 menuValue,
                                       uint32 requiredProperty)
{
    cIVQMWinCatalogView* view = VQMWinCatalogViews::Make();
    if (!view)
        return nullptr;
    tCatalogItemList items;
    CreateCatalogItemList(items, view, group, itemType, menuValue, requiredProperty);
    // With no matching exemplar the view is returned without items; null means that no view could
    // be made.
    for (const auto& [key, item] : items)
        view->AddItem(item);
    return view;
}
} // namespace nVQMUI
