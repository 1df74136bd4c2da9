/*
 * Turns the kind in a token definition into a field object of the matching element type.
 */
#include "HBFrame/Persist/cWLTokenFieldBase.h"

#include "HBFrame/Persist/cWLTokenField.h"

std::unique_ptr<cWLTokenFieldBase> cWLTokenFieldBase::Create(const cHBPersistTokenDef& def)
{
    if (def.count == 0)
        return nullptr;
    switch (def.kind)
    {
// Each row of WL_TOKEN_ELEMENT_TYPES becomes one case, so two rows sharing a kind would not
// compile.
#define WL_TOKEN_CREATE(Name, Element, Access, Kind)                                                         \
    case Kind:                                                                                               \
        return std::make_unique<cWLTokenField<Element>>(def);
        WL_TOKEN_ELEMENT_TYPES(WL_TOKEN_CREATE)
#undef WL_TOKEN_CREATE
    }
    return nullptr;
}
