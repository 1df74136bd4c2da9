/*
 * Links filter stages into chains and drives them by pulling: a stage asks the one behind in1 for
 * frames, and in1 leads away from the head towards the source. Chains stay sorted by priority,
 * lowest at the head. Stages live in pool blocks that come cleared from SFILTER_alloc and go back
 * through SFILTER_freechain.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndFilter.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"

#include <cstring>

void SFILTER_add(SFILTER** head, SFILTER* stage)
{
    SFILTER* before = nullptr;
    SFILTER* at = *head;
    // An equal priority stops the walk, so a new stage lands on the head side of its equals.
    while (at != nullptr && at->priority < stage->priority)
    {
        before = at;
        at = at->in1;
    }
    stage->out1 = before;
    stage->in1 = at;
    if (at != nullptr)
        at->out1 = stage;
    if (before != nullptr)
        before->in1 = stage;
    else
        *head = stage;
}

void SFILTER_remove(SFILTER** head, SFILTER* stage)
{
    if (stage->out1 != nullptr)
        stage->out1->in1 = stage->in1;
    else if (*head == stage)
        *head = stage->in1;
    if (stage->in1 != nullptr)
        stage->in1->out1 = stage->out1;
    stage->in1 = stage->out1 = nullptr;
}

int32 SFILTER_connect(SFILTER* source, SFILTER* destination, int32 output, int32 input)
{
    if ((output != 1 && output != 2) || (input != 1 && input != 2))
        return -1;
    SFILTER*& inputLink = input == 1 ? destination->in1 : destination->in2;
    if (inputLink != nullptr)
        return -1;
    inputLink = source;
    (output == 1 ? source->out1 : source->out2) = destination;
    destination->selector = static_cast<uint8>(output);
    return 0;
}

int32 SFILTER_pull(const SFILTER* stage, int32 frames, float* into, float* other)
{
    if (stage->in1 == nullptr)
    {
        std::memset(into, 0, sizeof(float) * static_cast<size_t>(frames));
        return frames;
    }
    // The two buffers swap roles at each pull: upstream writes into and may use other as scratch,
    // so one pair serves a whole chain.
    return stage->in1->process(stage->in1, frames, other, into, stage->selector);
}

void SFILTER_freechain(SFILTER* head)
{
    while (head != nullptr)
    {
        // The link is read first because the stage's memory is gone after the free.
        SFILTER* next = head->in1;
        if (head->release != nullptr)
            head->release(head);
        SNDMEMI_free(head);
        head = next;
    }
}

void* SFILTER_alloc(int32 bytes)
{
    void* block = SNDMEMI_allocz(bytes);
    if (block != nullptr)
        std::memset(block, 0, static_cast<size_t>(bytes));
    return block;
}
