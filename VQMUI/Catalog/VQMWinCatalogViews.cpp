/*
 * Make goes through one replaceable function pointer shared by all callers; its default maker
 * returns a view that already carries the caller's reference.
 */
#include "VQMUI/Catalog/VQMWinCatalogViews.h"

#include "VQMUI/Catalog/cVQMWinCatalogView.h"

namespace
{
cIVQMWinCatalogView* MakeCatalogView()
{
    auto* view = new cVQMWinCatalogView;
    view->AddRef();
    return view;
}

VQMWinCatalogViews::tMake sMakeCatalogView = MakeCatalogView;
} // namespace

cIVQMWinCatalogView* VQMWinCatalogViews::Make()
{
    return sMakeCatalogView();
}

void VQMWinCatalogViews::Set(tMake make)
{
    sMakeCatalogView = make ? make : MakeCatalogView;
}
