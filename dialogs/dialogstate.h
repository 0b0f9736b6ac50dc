#pragma once

#include "dialogs/messageboxrequest.h"

#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

namespace platform::db {
class Database;
}

namespace pickwell {

// What the last message box was asked and answered, and the focus choice that
// every later box of the program keeps until `cdlg::buttonfocus` sets another.
struct MessageBoxState
{
    MessageBoxRequest request;
    long result = 0;
    int focusChoice = 0;
};

// The dialog library's state: one copy per program, shared by every `cdlg`
// and kept from one dialog to the next until a window or a setter changes it.
// The library's windows write their outcomes here; `cdlg` reads them back.
struct DialogState
{
    MessageBoxState messageBox;

    // Kept for the colour window's custom colours.
    std::shared_ptr<platform::db::Database> connection;

    // Open and save window.
    QString chosenFolder;
    QString chosenFile;
    QStringList filterList;
    bool filterListSet = false; // never cleared once set
    long chosenFilterIndex = 0;

    long chosenColour = 0;
    QString browsedFolder;

    // Print window: 0 before any, then 1 confirmed or 2 cancelled.
    long printOutcome = 0;
    // The library's current printer, made on the first print dialog.
    std::shared_ptr<QPrinter> printer;
    long firstPage = 0;
    long lastPage = 0;

    QString fontFace;
    short fontSize = 0;
    QString fontStyle; // "", "Italic", "Bold", "Bold Italic", or the font window's own words
};

DialogState &dialogState();

} // namespace pickwell
