#pragma once
#include "VQMRes/Parser/KZResArguments.h"

namespace nKZRes
{
// A list kept from one use to the next, lent out so that its strings'
// storage serves again; a use that starts while another runs (a macro's
// lines, say) finds it empty and takes a new one.
struct cLentArgumentList
{
    explicit cLentArgumentList(tArgumentList& home) : home(home) { list.swap(home); }
    ~cLentArgumentList() { home.swap(list); }
    cLentArgumentList(const cLentArgumentList&) = delete;
    cLentArgumentList& operator=(const cLentArgumentList&) = delete;

    tArgumentList& home;
    tArgumentList list;
};
} // namespace nKZRes
