#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQMRes/Editors/cIKZValueEditView.h"
#include "VQMRes/Editors/cKZResourceCatalogView.h"

// The resource catalog as the value editor of a property that holds one
// resource key (group, type, instance): the key's type and group narrow the
// categories, and the selected resource becomes the value.
class cKZResCatalogPickerView
    : public cJXAddedFaces<cKZResCatalogPickerView, cKZResourceCatalogView, cIKZValueEditView>
{
public:
    static constexpr uint32 kCLSID = 0x671E9725;

    cIHBWin* AsIHBWin() override { return this; }
    void SetPropertyID(uint32) override {}
    void GetPropertyID(uint32& id) override { id = 0xFFFFFFFF; }
    void SetValue(const cIHBVariant& value) override;
    void GetValue(cIHBVariant& value) override;
    void SetAdditionalViewParameters(const cIHBString&) override {}

protected:
    ~cKZResCatalogPickerView() override = default;

private:
    cJXVariant mValue;
};
