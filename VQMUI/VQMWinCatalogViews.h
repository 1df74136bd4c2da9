#pragma once

class cIVQMWinCatalogView;

// Where the build menus' catalog views come from. Until the panel toolkit
// puts in a maker none is made and catalog menus open nothing; tests put in
// a maker of views they record. Null puts the default back.
namespace VQMWinCatalogViews
{
using tMake = cIVQMWinCatalogView* (*)();

// A new view with one reference for the caller, or null.
cIVQMWinCatalogView* Make();
void Set(tMake make);
} // namespace VQMWinCatalogViews
