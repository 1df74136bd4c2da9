#pragma once

class cIVQMWinCatalogView;

// Where the build menus' catalog views come from: new, empty catalog views,
// unless a test puts in a maker of views it records. Null puts the default
// back.
namespace VQMWinCatalogViews
{
using tMake = cIVQMWinCatalogView* (*)();

// A new view with one reference for the caller, or null.
cIVQMWinCatalogView* Make();
void Set(tMake make);
} // namespace VQMWinCatalogViews
