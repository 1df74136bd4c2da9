#pragma once

class cIHBWin;
struct cHBMessage;

// Passive controls (texts, flat rectangles, bitmaps) hand messages to the
// window behind them, so clicks on a decoration reach their panel.
namespace HBWinPassOn
{
// False without a parent. Mouse and wheel positions are first moved into
// the parent's coordinates.
bool ToParent(cIHBWin& window, cHBMessage& message);
} // namespace HBWinPassOn
