#pragma once

#include <QPixmap>
#include <QString>

namespace pendrel {
class Message;
}

namespace clientdialogs {

// What the client's small dialogs call of the browser window and of the main
// window's tools. The browser window implements it.
class BrowserWindow
{
public:
    virtual ~BrowserWindow() = default;

    // Assigns every selected message or thread to the user and alerts him.
    virtual void UserMessageAssign(qint32 NewUserId) = 0;
    // The current message, or null; the category dialog takes it when it loads.
    virtual pendrel::Message *MessageObj() = 0;
    // Redraws the reply tree of the selected item of the thread list.
    virtual void ThreadMessagePopulate() = 0;
    // The picture "Close" of the browser window's image list.
    virtual QPixmap closePicture() = 0;
    // Pops the band "RtclkCategory" up at the pointer, its tools
    // "RtclkCategoryEdit" and "RtclkCategoryDelete" enabled or not.
    virtual void popUpCategoryBand(bool editEnabled) = 0;
    // The client's string-table text of that number.
    virtual QString LoadResString(int id) = 0;
};

} // namespace clientdialogs
