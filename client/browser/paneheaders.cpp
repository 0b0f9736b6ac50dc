// The browser window's pane headers: their arrangement, their buttons' sizes
// and the preview header's focus colouring.
#include "client/browser/paneheaders.h"

#include "client/browser/panebuilder.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/imagelist/imagelist.h"
#include "mailedit/uctlmailedit.h"
#include "platform/style/colours.h"
#include "platform/style/twips.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>

namespace browser {

namespace {

namespace style = platform::style;

int px(int twips)
{
    return style::toPixels(twips);
}

int tw(int pixels)
{
    return style::toTwips(pixels);
}

void place(pressel::FlatButton *b, int left, int top)
{
    b->setLeft(float(left));
    b->setTop(float(top));
}

} // namespace

PaneHeaders::PaneHeaders(const BrowserPanes &panes, controls::ImageList &images, QObject *parent)
    : QObject(parent), m_images(images), m_picFolderList(panes.picFolderList),
      m_fbFolderList(panes.fbFolderList), m_picFolderList1(panes.picFolderList1),
      m_lblFolderList(panes.lblFolderList), m_fbFolderClose(panes.fbFolderClose),
      m_folderBarSlot(panes.folderBarSlot), m_picTabsFolderList(panes.picTabsFolderList),
      m_picPaneHeader(panes.picPaneHeader), m_fbPaneHeader(panes.fbPaneHeader),
      m_picPaneHeader1(panes.picPaneHeader1), m_headerLabels(panes.headerLabels),
      m_fbAttachments(panes.fbAttachments), m_fbPaneHeaderClose(panes.fbPaneHeaderClose),
      m_fbMailOpen(panes.fbMailOpen), m_preview(panes.preview)
{
    for (QWidget *watched : {m_picFolderList, m_folderBarSlot, m_picPaneHeader})
        if (watched)
            watched->installEventFilter(this);
}

void PaneHeaders::sizeButtons()
{
    const struct
    {
        pressel::FlatButton *button;
        int width;
        int height;
    } sizes[] = {{m_fbFolderClose, 250, 235},
                 {m_fbPaneHeaderClose, 250, 250},
                 {m_fbMailOpen, 250, 250},
                 {m_fbAttachments, 500, 500}};
    for (const auto &s : sizes) {
        if (!s.button)
            continue;
        s.button->setAlign(pressel::acAlignCenter);
        s.button->setWidth(float(s.width));
        s.button->setHeight(float(s.height));
    }
}

bool PaneHeaders::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_picFolderList)
            arrangeFolderHeader();
        else if (watched == m_picPaneHeader)
            arrangePreviewHeader();
        else if (watched == m_folderBarSlot)
            m_picTabsFolderList->setGeometry(m_folderBarSlot->rect());
    }
    return QObject::eventFilter(watched, event);
}

void PaneHeaders::arrangeFolderHeader()
{
    if (!m_picFolderList)
        return;
    const int w = tw(m_picFolderList->width());
    const int h = tw(m_picFolderList->height());
    place(m_fbFolderList, 0, 0);
    m_picFolderList1->setGeometry(px(10), px(10), px(w), qMax(0, px(h - 65)));
    m_fbFolderList->setHeight(float(h));
    m_fbFolderList->setWidth(float(w));
    m_fbFolderList->lower();
    place(m_fbFolderClose, w - int(m_fbFolderClose->Width()) - 60, 0);
    m_lblFolderList->move(px(10), 0);
    m_lblFolderList->resize(qMax(0, px(w - 10) - m_fbFolderClose->width() - px(120)),
                            m_picFolderList1->height());
}

void PaneHeaders::arrangePreviewHeader()
{
    if (!m_picPaneHeader)
        return;
    const int outerW = tw(m_picPaneHeader->width());
    const int outerH = tw(m_picPaneHeader->height());
    place(m_fbPaneHeader, 0, 0);
    m_picPaneHeader1->setGeometry(px(10), px(10), qMax(0, px(outerW - 60)),
                                  qMax(0, px(outerH - 65)));
    m_fbPaneHeader->setHeight(float(outerH));
    m_fbPaneHeader->setWidth(float(outerW));
    m_fbPaneHeader->lower();
    const int W = tw(m_picPaneHeader1->width());
    const int H = tw(m_picPaneHeader1->height());
    QLabel *from = m_headerLabels.at(0), *to = m_headerLabels.at(1),
           *subject = m_headerLabels.at(2), *cc = m_headerLabels.at(3);
    QLabel *fromV = m_headerLabels.at(4), *toV = m_headerLabels.at(5),
           *subjectV = m_headerLabels.at(6), *ccV = m_headerLabels.at(7);
    from->move(px(10), px(10));
    to->move(px(W / 2), px(10));
    subject->move(px(10), px(H / 2));
    cc->move(px(W / 2), px(H / 2));
    for (int i = 0; i < 4; ++i) {
        QLabel *caption = m_headerLabels.at(i);
        m_headerLabels.at(i + 4)->move(caption->x() + caption->width(), caption->y());
        m_headerLabels.at(i + 4)->setFixedHeight(caption->height());
    }
    place(m_fbAttachments,
          W - int(m_fbAttachments->Width()) - int(m_fbPaneHeaderClose->Width()) - 40,
          (H - int(m_fbAttachments->Height())) / 2);
    place(m_fbPaneHeaderClose, W - int(m_fbPaneHeaderClose->Width()), 10);
    place(m_fbMailOpen, W - int(m_fbMailOpen->Width()), int(m_fbPaneHeaderClose->Height()));
    const int attachLeft = px(int(m_fbAttachments->Left()));
    // A header too narrow for its labels leaves their widths as they were.
    const struct
    {
        QLabel *value;
        int width;
    } widths[] = {{fromV, to->x() - (from->x() + from->width() + px(100))},
                  {subjectV, cc->x() - (subject->x() + subject->width() + px(100))},
                  {toV, attachLeft - (to->x() + to->width() + px(100))},
                  {ccV, attachLeft - (cc->x() + cc->width() + px(100))}};
    for (const auto &w : widths)
        if (w.width >= 0)
            w.value->setFixedWidth(w.width);
}

void PaneHeaders::setFocusColour(QWidget *control, bool focused)
{
    if (control == m_preview && m_preview) {
        const QColor back =
            focused ? QApplication::palette().color(QPalette::Highlight) : style::paneColour();
        const QColor ink = focused ? QColor(Qt::white) : QColor(Qt::black);
        for (QWidget *w : {m_picPaneHeader, m_picPaneHeader1}) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, back);
            w->setPalette(p);
        }
        const QString suffix = focused ? QStringLiteral("w") : QString();
        const struct
        {
            pressel::FlatButton *button;
            const char *picture;
        } buttons[] = {{m_fbPaneHeaderClose, "Close"},
                       {m_fbMailOpen, "Maximize"},
                       {m_fbAttachments, "Attachment2"}};
        for (const auto &b : buttons) {
            b.button->setBackColor(back);
            // Called from focus changes: a picture the list lacks leaves the one shown.
            if (const auto picture = m_images.ListImages(QLatin1String(b.picture) + suffix))
                b.button->SetPicture(*picture);
        }
        m_fbPaneHeader->setBackColor(back);
        for (QLabel *label : m_headerLabels) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, ink);
            label->setPalette(p);
        }
    }
    sizeButtons();
}

} // namespace browser
