/*
 * Keeps one maker function in a static pointer, which Make can call unchecked because Set replaces
 * null with the default.
 */
#include "VQMUI/VQMWinCatalogViews.h"

namespace
{
cIVQMWinCatalogView* MakeNoCatalogView()
{
    return nullptr;
}

VQMWinCatalogViews::tMake sMakeCatalogView = MakeNoCatalogView;
} // namespace

cIVQMWinCatalogView* VQMWinCatalogViews::Make()
{
    return sMakeCatalogView();
}

void VQMWinCatalogViews::Set(tMake make)
{
    sMakeCatalogView = make ? make : MakeNoCatalogView;
}
