#pragma once

#include "controls/menublock/block.h"
#include "controls/windowpainters/windowpainters.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;
class QTableWidget;

namespace commandbar {
class CommandBar;
class Tool;
} // namespace commandbar
namespace platform::db {
class Database;
}
namespace pressel {
class FlatButton;
}

namespace lorekeep {

class cKB;
class KbSplitter;
struct ArticleTitle;

// The knowledge-base window: the Content, Search and Add pages beside the
// article box, a splitter between them, and the tools Refresh, Print,
// Insert Article and Exit. It goes when it closes.
class frmKBmain : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int MinWidthTwips = 5500;
    static constexpr int MinHeightTwips = 4000;
    static constexpr int SplitterMinTwips = 2350;
    static constexpr int SplitterRightGapTwips = 1000;

    explicit frmKBmain(cKB &kb, QWidget *owner = nullptr);
    ~frmKBmain() override;

    QString UserId() const { return m_userId; }
    void setUserId(const QString &userId) { m_userId = userId; }

    // Turns to the Search page, puts the keyword in the box, ticks "Title &&
    // Text" when `SearchText` is true and searches.
    void SearchKB(const QString &KeyWord, bool SearchText);
    // False (after saying why) when the control's text is needed and empty.
    bool Validate(QWidget *control);
    void FormResize();
    // Empties the title, author and article boxes of the Add page.
    void clearAddPage();

    // Whether the article box shows an article (or text typed on the Add
    // page), not the placeholder or the no-result text.
    bool articleShown() const { return !m_placeholderShown; }

    commandbar::CommandBar *abrKb() const { return m_bar; }
    QTabBar *ftsOptype() const { return m_tabs; }
    QTableWidget *grdList() const { return m_list; }
    QTableWidget *grdSearch() const { return m_searchGrid; }
    QLineEdit *txtSearch() const { return m_search; }
    QCheckBox *chkTitleText() const { return m_titleText; }
    pressel::FlatButton *cmdSearch() const { return m_searchButton; }
    QLineEdit *txtTitle() const { return m_title; }
    QLineEdit *txtCreatedBy() const { return m_createdBy; }
    pressel::FlatButton *cmdAddDone() const { return m_done; }
    QPlainTextEdit *ftxtArticle() const { return m_article; }
    QWidget *imgSplitter() const;
    QWidget *dragBar() const;
    QFrame *frList() const { return m_frList; }
    QFrame *frSearch() const { return m_frSearch; }
    QFrame *frAdd() const { return m_frAdd; }
    // The width of the left part (the tab strip), in twips.
    int tabStripTwips() const { return m_tabTwips; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class KbSplitter;

    void buildTools();
    void populate();
    void fillGrid(QTableWidget *grid, const QList<ArticleTitle> &rows);
    void showArticleOf(QTableWidget *grid);
    void showText(const QString &text, bool placeholder);
    void search();
    void tabChanged(int index);
    void toolClick(commandbar::Tool *tool);
    void print();
    void insertArticle();
    void addDone();
    void splitterMoved(int leftTwips);
    void layoutPages();

    QPointer<cKB> m_kb;
    std::shared_ptr<platform::db::Database> m_db;
    QString m_userId;
    commandbar::CommandBar *m_bar = nullptr;
    QWidget *m_client = nullptr;
    QTabBar *m_tabs = nullptr;
    QFrame *m_frList = nullptr;
    QFrame *m_frSearch = nullptr;
    QFrame *m_frAdd = nullptr;
    QTableWidget *m_list = nullptr;
    QTableWidget *m_searchGrid = nullptr;
    QLineEdit *m_search = nullptr;
    QCheckBox *m_titleText = nullptr;
    pressel::FlatButton *m_searchButton = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_authorLabel = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_createdBy = nullptr;
    pressel::FlatButton *m_done = nullptr;
    QPlainTextEdit *m_article = nullptr;
    KbSplitter *m_splitter = nullptr;
    QTimer m_populate;
    controls::WindowPainters m_painters;
    hushpoint::Block m_block;
    int m_tabTwips = 3600;
    bool m_placeholderShown = true;
    bool m_settingText = false;
};

} // namespace lorekeep
