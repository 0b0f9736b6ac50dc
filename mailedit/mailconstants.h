#pragma once

namespace scrivo {

// The editor's enumerations, with the values hosts pass by number; the gaps are theirs.
enum ViewConstants : int
{
    cNormalTextView = 0,
    cRichTextView = 2,
};

enum InsertConstants : int
{
    icObject = 0,
    icPicture = 1,
    icHyperLink = 2,
    icHorizontalLine = 3,
};

enum EditConstants : int
{
    ecUndo = 0,
    ecredo = 1,
    eccut = 3,
    ecCopy = 4,
    ecPaste = 5,
    ecSelectAll = 6,
    ecClear = 8,
    ecFind = 10,
};

enum MenuTypeConstants : int
{
    mtEditMenu = 0,
    mtTableMenu = 1,
};

enum ButtonStateConstants : int
{
    bscUnpressed = 0,
    bscPressed = 1,
};

} // namespace scrivo
