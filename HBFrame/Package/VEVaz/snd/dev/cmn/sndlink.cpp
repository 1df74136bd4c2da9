/*
 * Keeps head, tail and count in step as caller-owned nodes are pushed and popped; nothing is
 * allocated or freed.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlink.h"

void SNDLINKI_push(SNDLINKLIST* list, SNDLINKNODE* node)
{
    node->previous = nullptr;
    node->next = list->head;
    if (list->head != nullptr)
        list->head->previous = node;
    else
        list->tail = node;
    list->head = node;
    ++list->count;
}

SNDLINKNODE* SNDLINKI_pop(SNDLINKLIST* list)
{
    SNDLINKNODE* node = list->head;
    if (node == nullptr)
        return nullptr;
    list->head = node->next;
    if (list->head != nullptr)
        list->head->previous = nullptr;
    else
        list->tail = nullptr;
    --list->count;
    // Clears the remaining link; a head's previous is already null.
    node->next = nullptr;
    return node;
}
