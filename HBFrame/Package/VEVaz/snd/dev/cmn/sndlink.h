#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// An intrusive list used as a stack: nodes are pushed and popped at the head.
struct SNDLINKNODE
{
    SNDLINKNODE* next;
    SNDLINKNODE* previous;
};

struct SNDLINKLIST
{
    SNDLINKNODE* head;
    SNDLINKNODE* tail;
    int32 count;
};

void SNDLINKI_push(SNDLINKLIST* list, SNDLINKNODE* node);
// The head, removed, or null.
SNDLINKNODE* SNDLINKI_pop(SNDLINKLIST* list);
