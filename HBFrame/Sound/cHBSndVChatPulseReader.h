#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cHBSndVChatBitReader;

// Reads the excitation pulses of one sub-frame of the speech codec, in one of
// two codes: the simple one (0, -2 or +2 in one or two bits) or the context
// code, whose code words depend on the size of the pulse before, with an
// escape for large pulses and runs of zeros.
class cHBSndVChatPulseReader
{
public:
    static constexpr int kSubFrameLength = 108;

    // Fills every step-th value of destination from position 0 until 108.
    static void Read(cHBSndVChatBitReader& bits, bool contextCode, float* destination, int step);

private:
    static void ReadSimple(cHBSndVChatBitReader& bits, float* destination, int step);
    static void ReadContext(cHBSndVChatBitReader& bits, float* destination, int step);
    // After an escape: 6 and one more for every bit up to a 0, then the sign.
    static float ReadEscape(cHBSndVChatBitReader& bits);
    // After a run code: the number of zeros to write from position, cut where
    // it would pass the end of the sub-frame.
    static int ReadRunLength(cHBSndVChatBitReader& bits, int position, int step);
};
