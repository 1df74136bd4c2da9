#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// One render property: its index in its table, its lower-case name without
// the leading "k", its shortcut (the name's capitals, lower-cased), its
// current value and the two further values its registration gives, which no
// operation reads.
template <class T> struct cVQMRenderProperty
{
    uint32 mIndex = 0;
    std::string mName;
    std::string mShortcut;
    T mValue{};
    T mFurther1{};
    T mFurther2{};
};
