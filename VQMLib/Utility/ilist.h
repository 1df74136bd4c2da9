#pragma once
#include "HBFrame/Jaxell/Memory/cHBAllocatorServiceSTLAllocator.h"

#include <list>

// A doubly linked list whose nodes come from the framework's allocator
// service. Occupant queries fill ilist<cIVQMOccupant*> with a reference to
// each occupant; the occupant manager's ReleaseOccupantList gives them back.
template <class T> using ilist = std::list<T, cHBAllocatorServiceSTLAllocator<T>>;
