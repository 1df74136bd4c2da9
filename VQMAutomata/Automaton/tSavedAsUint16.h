#pragma once

// A field that a record keeps narrower than the object holds it; T is const
// for writing.
template <class T> struct tSavedAsUint16
{
    T& value;
};
