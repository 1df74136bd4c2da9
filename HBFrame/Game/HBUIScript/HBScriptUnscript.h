#pragma once

class cIHBWin;
class cIHBWinBMP;
class cIHBWinBtn;
class cIHBWinCombo;
class cIHBWinFileBrowser;
class cIHBWinFlatRect;
class cIHBWinFolders;
class cIHBWinGen;
class cIHBWinGrid;
class cIHBWinLineInput;
class cIHBWinListBox;
class cIHBWinOptGrp;
class cIHBWinOutline;
class cIHBWinScrollbar;
class cIHBWinSlider;
class cIHBWinSpinner;
class cIHBWinText;
class cIHBWinTextEdit;
class cIHBWinTextTicker;
class cIHBWinTreeView;
class cJXString;

// The layout writer: turns a live window back into the "<LEGACY ...>" tag
// that builds it, in the reader's words. It only reads the window.

// Appends the whole tag of one window, without its children, ending in a
// line feed.
void unscript_IHBWin(cIHBWin* window, cJXString& text);

// The attributes of one control family, appended after the common ones.
void unscript(cIHBWinFlatRect* control, cJXString& text);
void unscript(cIHBWinText* control, cJXString& text);
void unscript(cIHBWinOutline* control, cJXString& text);
void unscript(cIHBWinTextTicker* control, cJXString& text);
void unscript(cIHBWinBMP* control, cJXString& text);
void unscript(cIHBWinGen* control, cJXString& text);
void unscript(cIHBWinFolders* control, cJXString& text);
void unscript(cIHBWinSlider* control, cJXString& text);
void unscript(cIHBWinScrollbar* control, cJXString& text);
void unscript(cIHBWinSpinner* control, cJXString& text);
void unscript(cIHBWinOptGrp* control, cJXString& text);
void unscript(cIHBWinListBox* control, cJXString& text);
void unscript(cIHBWinCombo* control, cJXString& text);
void unscript(cIHBWinLineInput* control, cJXString& text);
void unscript(cIHBWinTextEdit* control, cJXString& text);
void unscript(cIHBWinTreeView* control, cJXString& text);
void unscript(cIHBWinBtn* control, cJXString& text);
void unscript(cIHBWinFileBrowser* control, cJXString& text);
void unscript(cIHBWinGrid* control, cJXString& text);
