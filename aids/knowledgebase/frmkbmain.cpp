#include "aids/knowledgebase/frmkbmain.h"

#include "aids/knowledgebase/ckb.h"
#include "aids/knowledgebase/kbarticles.h"
#include "aids/knowledgebase/kbmessage.h"
#include "aids/knowledgebase/kbpictures.h"
#include "aids/knowledgebase/kbtexts.h"
#include "controls/commandbar/commandbar.h"
#include "controls/flatbutton/flatbutton.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/style/colours.h"
#include "platform/style/plaintip.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocument>

namespace lorekeep {

namespace style = platform::style;

namespace {

constexpr int SplitterTwips = 75;
constexpr int MarginTwips = 60;

int px(int twips)
{
    return style::toPixels(twips);
}

QTableWidget *makeGrid(QWidget *parent)
{
    auto *grid = new QTableWidget(0, 2, parent);
    grid->setHorizontalHeaderLabels({texts::GridHeader, QStringLiteral("KBID")});
    grid->setColumnHidden(1, true);
    // The title takes the grid's width: a narrower column clips the header
    // and most titles.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    // The selection stays visible when the grid loses the focus.
    QPalette palette = grid->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    grid->setPalette(palette);
    return grid;
}

void whiteBox(QWidget *box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    box->setPalette(palette);
}

} // namespace

// The bar between the pages and the article box; while it is dragged a
// dark bar follows the pointer within the limits, and the release lays out.
class KbSplitter : public QWidget
{
public:
    KbSplitter(frmKBmain &window, QWidget *parent)
        : QWidget(parent), m_window(window), m_bar(new QWidget(parent))
    {
        setCursor(Qt::SplitHCursor);
        style::setBackground(this, style::suiteColour());
        style::setBackground(m_bar, QColor(64, 64, 64));
        m_bar->hide();
    }
    QWidget *bar() const { return m_bar; }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_grab = event->position().toPoint().x();
        m_bar->setGeometry(x(), y(), width(), height() + px(50));
        m_bar->show();
        m_bar->raise();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_bar->isVisible())
            return;
        const int left = mapToParent(event->position().toPoint()).x() - m_grab;
        const int leftTwips = style::toTwips(left);
        if (leftTwips >= frmKBmain::SplitterMinTwips &&
            leftTwips <= style::toTwips(m_window.width()) - frmKBmain::SplitterRightGapTwips)
            m_bar->move(left, m_bar->y());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || !m_bar->isVisible())
            return;
        m_bar->hide();
        m_window.splitterMoved(style::toTwips(m_bar->x()));
    }

private:
    frmKBmain &m_window;
    QWidget *m_bar;
    int m_grab = 0;
};

frmKBmain::frmKBmain(cKB &kb, QWidget *owner)
    : QMainWindow(owner, Qt::Window), m_kb(&kb), m_db(kb.connection())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts::Caption);
    const QColor suite = style::suiteColour();
    style::setBackground(this, suite);

    m_bar = new commandbar::CommandBar(this);
    buildTools();

    m_client = new QWidget;
    style::setBackground(m_client, suite);
    setCentralWidget(m_client);

    m_tabs = new QTabBar(m_client);
    m_tabs->addTab(texts::ContentTab);
    m_tabs->addTab(texts::SearchTab);
    m_tabs->addTab(texts::AddTab);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);

    auto page = [&] {
        auto *frame = new QFrame(m_client);
        frame->setFrameShape(QFrame::NoFrame);
        style::setBackground(frame, suite);
        return frame;
    };
    m_frList = page();
    m_frSearch = page();
    m_frAdd = page();

    m_list = makeGrid(m_frList);

    m_search = new QLineEdit(texts::SearchStart, m_frSearch);
    whiteBox(m_search);
    m_titleText = new QCheckBox(texts::TitleAndText, m_frSearch);
    m_searchButton = pickwell::dialogButton(texts::SearchButton);
    m_searchButton->setParent(m_frSearch);
    m_searchGrid = makeGrid(m_frSearch);

    m_titleLabel = new QLabel(texts::Title, m_frAdd);
    m_title = new QLineEdit(m_frAdd);
    m_authorLabel = new QLabel(texts::CreatedBy, m_frAdd);
    m_createdBy = new QLineEdit(m_frAdd);
    whiteBox(m_title);
    whiteBox(m_createdBy);
    m_titleLabel->setBuddy(m_title);
    m_authorLabel->setBuddy(m_createdBy);
    m_done = pickwell::dialogButton(texts::Done);
    m_done->setParent(m_frAdd);

    m_article = new QPlainTextEdit(m_client);
    whiteBox(m_article);
    m_article->setTabChangesFocus(true);
    m_block.sethWnd(m_article);

    m_splitter = new KbSplitter(*this, m_client);

    connect(m_tabs, &QTabBar::currentChanged, this, &frmKBmain::tabChanged);
    connect(m_bar, &commandbar::CommandBar::toolClick, this, &frmKBmain::toolClick);
    connect(m_bar, &commandbar::CommandBar::beforeBandOpen, this,
            [](commandbar::Band *band, bool *cancel) {
                if (band->name().compare(QLatin1String("SysCustomize"), Qt::CaseInsensitive) == 0)
                    *cancel = true;
            });
    for (QTableWidget *grid : {m_list, m_searchGrid}) {
        connect(grid, &QTableWidget::cellClicked, this, [this, grid] { showArticleOf(grid); });
        connect(grid, &QTableWidget::currentCellChanged, this,
                [this, grid] { showArticleOf(grid); });
    }
    connect(m_searchButton, &pressel::FlatButton::Click, this, [this] {
        trapped(QStringLiteral("Searching the knowledge base"), 0, [this] {
            search();
            return 0;
        });
    });
    connect(m_search, &QLineEdit::returnPressed, m_searchButton, &pressel::FlatButton::Click);
    connect(m_done, &pressel::FlatButton::Click, this, &frmKBmain::addDone);
    // Alt+D, and Enter or Space on a focused button; Enter in the search box searches
    // only, so no button is the default.
    new pickwell::WindowKeys(this, nullptr, {m_done, m_searchButton});
    connect(m_article, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingText)
            m_placeholderShown = false;
    });
    for (QLineEdit *box : {m_title, m_createdBy, m_search})
        box->installEventFilter(this);

    setTabOrder(m_tabs, m_list);
    setTabOrder(m_list, m_search);
    setTabOrder(m_search, m_titleText);
    setTabOrder(m_titleText, m_searchButton);
    setTabOrder(m_searchButton, m_searchGrid);
    setTabOrder(m_searchGrid, m_title);
    setTabOrder(m_title, m_createdBy);
    setTabOrder(m_createdBy, m_done);
    setTabOrder(m_done, m_article);

    m_painters.attach(this);

    showText(texts::Placeholder, true);
    tabChanged(0);
    resize(px(8400), px(6000));

    // The window is shown before the first query runs.
    m_populate.setSingleShot(true);
    m_populate.setInterval(10);
    connect(&m_populate, &QTimer::timeout, this, [this] {
        trapped(QStringLiteral("Listing the knowledge base"), 0, [this] {
            populate();
            return 0;
        });
    });
    m_populate.start();
}

frmKBmain::~frmKBmain() = default;

QWidget *frmKBmain::imgSplitter() const
{
    return m_splitter;
}

QWidget *frmKBmain::dragBar() const
{
    return m_splitter->bar();
}

void frmKBmain::buildTools()
{
    struct Spec
    {
        const char *name;
        QString caption;
        int picture;
    };
    const QList<Spec> specs = {{"tbriRefresh", texts::Refresh, 101},
                               {"tbriPrint", texts::Print, 102},
                               {"tbriInsertArticle", texts::InsertArticle, 103},
                               {"tbriLine1", QString(), 0},
                               {"tbriExit", texts::Exit, 104}};
    commandbar::Band *band =
        m_bar->addBand(QStringLiteral("tbrButtons"), commandbar::BandKind::Toolbar);
    long id = 0;
    for (const Spec &spec : specs) {
        commandbar::Tool *tool = m_bar->addTool(++id, QLatin1String(spec.name));
        if (spec.caption.isEmpty()) {
            tool->setKind(commandbar::ToolKind::Separator);
        } else {
            tool->setCaption(spec.caption);
            tool->setTipText(spec.caption);
            tool->setPicture(kbPicture(spec.picture));
            tool->setDisplayStyle(commandbar::DisplayStyle::PictureAndCaption);
            tool->setCaptionPosition(commandbar::Tool::CaptionBeside);
        }
        band->insertTool(band->count(), tool);
    }
}

void frmKBmain::populate()
{
    if (!m_db)
        throw platform::db::DbError(
            platform::db::ErrorKind::NotConnected,
            QStringLiteral("The knowledge base has no database connection"));
    const QSignalBlocker quiet(m_list);
    fillGrid(m_list, KBArticles(*m_db).titles());
}

void frmKBmain::fillGrid(QTableWidget *grid, const QList<ArticleTitle> &rows)
{
    const QSignalBlocker quiet(grid);
    grid->clearContents();
    grid->setRowCount(0);
    for (const ArticleTitle &row : rows) {
        if (row.title.isEmpty() || row.id == 0)
            continue;
        const int at = grid->rowCount();
        grid->insertRow(at);
        grid->setItem(at, 0, new QTableWidgetItem(row.title));
        grid->setItem(at, 1, new QTableWidgetItem(QString::number(row.id)));
    }
    if (grid->rowCount() == 0) {
        grid->insertRow(0);
        grid->setItem(0, 0, new QTableWidgetItem(texts::NoArticles));
        grid->setItem(0, 1, new QTableWidgetItem(QString()));
        grid->setCurrentCell(0, 0);
        showText(texts::noResultText(), true);
        return;
    }
    grid->setCurrentCell(0, 0);
}

void frmKBmain::showArticleOf(QTableWidget *grid)
{
    trapped(QStringLiteral("Showing an article"), 0, [&] {
        const int row = grid->currentRow();
        if (row < 0 || !grid->item(row, 0))
            return 0;
        const QString title = grid->item(row, 0)->text();
        if (title == texts::NoArticles || title.isEmpty()) {
            showText(texts::Placeholder, true);
            return 0;
        }
        if (!m_db)
            throw platform::db::DbError(
                platform::db::ErrorKind::NotConnected,
                QStringLiteral("The knowledge base has no database connection"));
        const QString text = KBArticles(*m_db).text(grid->item(row, 1)->text().toInt());
        showText(text.isEmpty() ? QStringLiteral(" ") : text, false);
        grid->setToolTip(platform::style::plainTip(title));
        return 0;
    });
}

void frmKBmain::showText(const QString &text, bool placeholder)
{
    m_settingText = true;
    m_article->setPlainText(text);
    m_settingText = false;
    m_placeholderShown = placeholder;
}

void frmKBmain::search()
{
    const QString text = m_search->text();
    if (text.isEmpty() || text == texts::SearchStart) {
        fillGrid(m_searchGrid, {});
        return;
    }
    if (!m_db)
        throw platform::db::DbError(
            platform::db::ErrorKind::NotConnected,
            QStringLiteral("The knowledge base has no database connection"));
    fillGrid(m_searchGrid, KBArticles(*m_db).search(text, m_titleText->isChecked()));
    if (m_searchGrid->item(0, 0)->text() != texts::NoArticles)
        showArticleOf(m_searchGrid);
}

void frmKBmain::SearchKB(const QString &KeyWord, bool SearchText)
{
    m_tabs->setCurrentIndex(1);
    if (SearchText)
        m_titleText->setChecked(true);
    m_search->setText(KeyWord);
    search();
}

void frmKBmain::tabChanged(int index)
{
    m_frList->setVisible(index == 0);
    m_frSearch->setVisible(index == 1);
    m_frAdd->setVisible(index == 2);
    switch (index) {
    case 0:
        showArticleOf(m_list);
        break;
    case 1:
        showArticleOf(m_searchGrid);
        break;
    case 2:
        if (!m_userId.isEmpty())
            m_createdBy->setText(m_userId);
        showText(QString(), false);
        break;
    default:
        m_tabs->setCurrentIndex(0);
        break;
    }
}

void frmKBmain::toolClick(commandbar::Tool *tool)
{
    const QString name = tool->name();
    trapped(QStringLiteral("The knowledge base's command ") + name, 0, [&] {
        if (name == QLatin1String("tbriRefresh")) {
            m_tabs->setCurrentIndex(0);
            populate();
            showArticleOf(m_list);
        } else if (name == QLatin1String("tbriPrint")) {
            print();
        } else if (name == QLatin1String("tbriInsertArticle")) {
            insertArticle();
        } else if (name == QLatin1String("tbriExit")) {
            close();
        }
        return 0;
    });
}

void frmKBmain::print()
{
    const QString text = m_article->toPlainText();
    if (m_placeholderShown || text.trimmed().isEmpty()) {
        ShowKBMessage(texts::SelectToPrint, SaysCaption, pickwell::Pendrelinformation3);
        return;
    }
    pickwell::cdlg &dialog = pickwell::dialogs();
    QPrinter *printer = dialog.showprinter();
    if (!printer || dialog.print_btnclick() == pickwell::AnswerCancel)
        return;
    if (printer->outputFormat() != QPrinter::PdfFormat &&
        QPrinterInfo::availablePrinters().isEmpty())
        return;
    // The printer chosen in the dialog, whatever the system's default is.
    QTextDocument document;
    document.setPlainText(text);
    document.print(printer);
    qCInfo(lcLorekeep).noquote() << "Article printed on"
                                 << (printer->outputFormat() == QPrinter::PdfFormat
                                         ? printer->outputFileName()
                                         : printer->printerName());
}

void frmKBmain::insertArticle()
{
    const QString text = m_article->toPlainText();
    // Only an article: the placeholder and the no-result text are never inserted.
    if (m_placeholderShown || text.trimmed().isEmpty()) {
        ShowKBMessage(texts::EmptyInsert, SaysCaption, pickwell::Pendrelinformation3);
        return;
    }
    if (m_kb)
        m_kb->RaiseArticleFetched(text);
}

bool frmKBmain::Validate(QWidget *control)
{
    return trapped(QStringLiteral("Checking the new article"), false, [&] {
        QString message;
        if (control == m_title && m_title->text().trimmed().isEmpty())
            message = texts::NeedsTitle;
        else if (control == m_createdBy && m_createdBy->text().trimmed().isEmpty())
            message = texts::NeedsAuthor;
        else if (control == m_article && m_article->toPlainText().trimmed().isEmpty())
            message = texts::NeedsText;
        if (message.isEmpty())
            return true;
        ShowKBMessage(message, QString(), pickwell::Pendrelinformation);
        control->setFocus();
        return false;
    });
}

void frmKBmain::addDone()
{
    for (QWidget *box : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_createdBy),
                         static_cast<QWidget *>(m_article)})
        if (!Validate(box))
            return;
    if (m_kb)
        m_kb->AddKBArticle(m_title->text(), m_createdBy->text(), m_article->toPlainText());
}

void frmKBmain::clearAddPage()
{
    m_title->clear();
    m_createdBy->clear();
    if (m_tabs->currentIndex() == 2)
        showText(QString(), false);
}

void frmKBmain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void frmKBmain::FormResize()
{
    if (isMinimized())
        return;
    // Too small a size is put back; the resize that follows lays out.
    if (style::toTwips(width()) < MinWidthTwips) {
        resize(px(MinWidthTwips), height());
        return;
    }
    if (style::toTwips(height()) < MinHeightTwips) {
        resize(width(), px(MinHeightTwips));
        return;
    }
    layoutPages();
}

void frmKBmain::layoutPages()
{
    const int w = m_client->width();
    const int h = m_client->height();
    const int tabW = qMin(px(m_tabTwips), qMax(0, w - px(SplitterRightGapTwips)));
    const int tabH = m_tabs->sizeHint().height();
    m_tabs->setGeometry(0, 0, tabW, tabH);
    m_splitter->setGeometry(tabW, 0, px(SplitterTwips), h);
    const int articleLeft = tabW + px(SplitterTwips);
    m_article->setGeometry(articleLeft, tabH, qMax(0, w - articleLeft - px(MarginTwips)),
                           qMax(0, h - tabH - px(MarginTwips)));
    const QRect pageArea(0, tabH, tabW, qMax(0, h - tabH - px(MarginTwips)));
    for (QFrame *frame : {m_frList, m_frSearch, m_frAdd})
        frame->setGeometry(pageArea);
    const int fw = pageArea.width();
    const int fh = pageArea.height();
    const int m = px(MarginTwips);
    const int button = px(1110);
    m_list->setGeometry(0, 0, fw, fh);

    m_search->setGeometry(m, m, qMax(0, fw - 2 * m), px(315));
    m_titleText->setGeometry(m, px(465), qMax(0, fw - button - 3 * m), px(300));
    m_searchButton->setGeometry(qMax(m, fw - button - m), px(450), button, px(345));
    const int gridTop = px(900);
    m_searchGrid->setGeometry(0, gridTop, fw, qMax(0, fh - gridTop));

    m_titleLabel->setGeometry(m, m, qMax(0, fw - 2 * m), px(255));
    m_title->setGeometry(m, px(330), qMax(0, fw - 2 * m), px(315));
    m_authorLabel->setGeometry(m, px(750), qMax(0, fw - 2 * m), px(255));
    m_createdBy->setGeometry(m, px(1020), qMax(0, fw - 2 * m), px(315));
    m_done->setGeometry(qMax(m, fw - button - m), px(1470), button, px(345));
}

void frmKBmain::splitterMoved(int leftTwips)
{
    trapped(QStringLiteral("Moving the knowledge base's splitter"), 0, [&] {
        m_tabTwips = qMax(0, leftTwips - 3);
        layoutPages();
        return 0;
    });
}

bool frmKBmain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

void frmKBmain::closeEvent(QCloseEvent *event)
{
    m_populate.stop();
    m_painters.detach();
    m_db.reset();
    QMainWindow::closeEvent(event);
}

} // namespace lorekeep
