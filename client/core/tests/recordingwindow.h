#pragma once

#include "client/core/message.h"
#include "client/core/messagewindow.h"
#include "client/core/shellopenfile.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QUrl>

namespace clienttest {

// Answers the message window interface as a window would, keeping what it was told.
class RecordingWindow : public pendrel::MessageWindow
{
public:
    pendrel::Message *message = nullptr;
    bool shown = false;
    bool hidden = false;
    bool closed = false;
    QString body;
    int editorView = -1;
    QString font;
    QMap<int, QString> address;
    QString subject;
    QString windowCaption = QStringLiteral("Message");
    QString readOnlyButton;
    QString multiReply;
    bool attachmentListVisible = false;
    QStringList listed;
    QStringList deleted;
    // What AddFile answers for a blank name (the user's pick).
    QString pick;
    // Releases the message while the window loads, as a window that sent at once would.
    bool releaseOnOpen = false;

    void open(pendrel::Message &m) override
    {
        message = &m;
        shown = true;
        if (releaseOnOpen)
            m.ReleaseWindow();
    }
    void hideWindow() override { hidden = true; }
    void closeWindow() override { closed = true; }
    QString bodyText() const override { return body; }
    void setBodyText(const QString &text) override { body = text; }
    void setEditorView(EditorView view) override { editorView = view; }
    void setEditorFont(const QString &name) override { font = name; }
    void setAddress(Field field, const QString &text) override { address[field] = text; }
    void setSubject(const QString &text) override { subject = text; }
    QString caption() const override { return windowCaption; }
    void setCaption(const QString &text) override { windowCaption = text; }
    void setReadOnly(const QString &first) override { readOnlyButton = first; }
    void setMultiReply(const QString &to) override { multiReply = to; }
    void setAttachmentListVisible(bool v) override { attachmentListVisible = v; }
    QString AddFile(const QString &FileName) override
    {
        const QString path = FileName.trimmed().isEmpty() ? pick : FileName;
        if (!path.isEmpty())
            listed << path;
        return path;
    }
    void DeleteFile(const QString &FileName) override { deleted << FileName; }
};

// Installs a factory of recording windows for one test and keeps the newest.
class WindowFactory
{
public:
    WindowFactory()
    {
        pendrel::MessageWindow::setFactory([this] {
            windows.append(new RecordingWindow);
            windows.last()->releaseOnOpen = releaseOnOpen;
            windows.last()->pick = pick;
            return windows.last();
        });
    }
    ~WindowFactory()
    {
        pendrel::MessageWindow::setFactory(nullptr);
        qDeleteAll(windows);
    }
    RecordingWindow *last() const { return windows.isEmpty() ? nullptr : windows.last(); }

    QList<RecordingWindow *> windows;
    bool releaseOnOpen = false;
    QString pick;
};

// Records the files the client asked the desktop to open; opens nothing.
class RecordingOpener : public pendrel::FileOpener
{
public:
    RecordingOpener() { pendrel::FileOpener::set(this); }
    ~RecordingOpener() override { pendrel::FileOpener::set(nullptr); }
    bool open(const QUrl &url) override
    {
        opened << url.toLocalFile();
        return answer;
    }
    QStringList opened;
    bool answer = true;
};

} // namespace clienttest
