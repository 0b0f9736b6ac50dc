#include "aids/templates/frmtemplate.h"

#include "aids/templates/templatefailure.h"
#include "aids/templates/templateobject.h"
#include "aids/templates/templatepictures.h"
#include "controls/commandbar/commandbar.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogbutton.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace templatelib {

namespace style = platform::style;
using commandbar::BandKind;

namespace {

const QString AskDelete = QStringLiteral(" Are you sure  ? ");
const QString NeedsName = QStringLiteral("Template name cannot be empty");

QString keyOf(qint32 id)
{
    return QStringLiteral("X") + QString::number(id);
}

qint32 idOfKey(const QString &key)
{
    return QString(key).remove(QLatin1Char('X')).toInt();
}

} // namespace

template <typename F> void frmTemplate::command(const QString &what, F &&body)
{
    try {
        body();
    } catch (const std::exception &e) {
        showFailure(what, e);
    }
}

frmTemplate::frmTemplate(TemplateObject &templates, QWidget *owner)
    : QDialog(owner), m_templates(templates)
{
    setWindowTitle(QStringLiteral("Templates"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    const QColor suite = style::suiteColour();
    style::setBackground(this, suite);
    setFixedSize(style::toPixels(QSize(6375, 6315)));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *host = new QMainWindow(this);
    host->setWindowFlags(Qt::Widget); // a main window is made a window of its own
    outer->addWidget(host);
    m_bar = new commandbar::CommandBar(host);
    buildBars();

    m_frame = new QFrame;
    style::setBackground(m_frame, suite);
    host->setCentralWidget(m_frame);
    auto place = [](QWidget *control, const QRect &twips) {
        control->setGeometry(style::toPixels(twips));
    };
    m_searchLabel = new QLabel(QStringLiteral("Search"), m_frame);
    m_search = new QLineEdit(m_frame);
    m_nameLabel = new QLabel(QStringLiteral("Name"), m_frame);
    m_name = new QLineEdit(m_frame);
    m_searchLabel->setBuddy(m_search);
    m_nameLabel->setBuddy(m_name);
    m_list = new rowlane::ListViewCtrl(m_frame);
    m_text = new QTextEdit(m_frame);
    m_text->setAcceptRichText(false);
    m_text->setTabChangesFocus(true);
    for (QWidget *box : {static_cast<QWidget *>(m_search), static_cast<QWidget *>(m_name),
                         static_cast<QWidget *>(m_text)}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, Qt::white);
        box->setPalette(palette);
    }
    place(m_searchLabel, QRect(120, 150, 720, 255));
    place(m_search, QRect(840, 120, 2040, 315));
    place(m_nameLabel, QRect(3030, 150, 600, 255));
    place(m_name, QRect(3630, 120, 2550, 315));
    place(m_list, QRect(120, 570, 2760, 3630));
    place(m_text, QRect(3030, 570, 3150, 3630));
    m_ok = pickwell::dialogButton(QStringLiteral("&OK"));
    m_cancel = pickwell::dialogButton(QStringLiteral("&Cancel"));
    m_ok->setParent(m_frame);
    m_cancel->setParent(m_frame);
    place(m_ok, QRect(3810, 4350, 1110, 345));
    place(m_cancel, QRect(5070, 4350, 1110, 345));

    const int columnTwips = 2760 - 20;
    m_list->ColumnHeaders().Add(QStringLiteral("Name"), QString(), float(columnTwips));
    m_list->setView(rowlane::ListViewCtrl::lvwReport);
    m_list->setHideColumnHeaders(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(m_list, &rowlane::ListViewCtrl::ItemClick, this, [this](const rowlane::ListItem &item) {
        command(QStringLiteral("Showing a template"), [&] { showEntry(item); });
    });
    connect(m_search, &QLineEdit::textChanged, this, &frmTemplate::searchChanged);
    connect(m_ok, &pressel::FlatButton::Click, this, &frmTemplate::Ok);
    connect(m_cancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    connect(m_bar, &commandbar::CommandBar::toolClick, this, &frmTemplate::toolClick);
    m_name->installEventFilter(this);

    setTabOrder(m_search, m_name);
    setTabOrder(m_name, m_list);
    setTabOrder(m_list, m_text);
    setTabOrder(m_text, m_ok);
    setTabOrder(m_ok, m_cancel);

    m_painters.attach(this);

    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    command(QStringLiteral("Loading the templates"), [&] {
        fillList();
        showFirst();
    });
}

frmTemplate::~frmTemplate()
{
    detach();
}

void frmTemplate::buildBars()
{
    struct Spec
    {
        const char *name;
        QString caption;
        int picture;
    };
    auto addTools = [&](commandbar::Band *band, const QList<Spec> &specs) {
        for (const Spec &spec : specs) {
            commandbar::Tool *tool = m_bar->tool(QLatin1String(spec.name));
            band->insertTool(band->count(), tool);
        }
    };
    long id = 0;
    auto make = [&](const Spec &spec) {
        commandbar::Tool *tool = m_bar->addTool(++id, QLatin1String(spec.name));
        if (spec.caption.isEmpty()) {
            tool->setKind(commandbar::ToolKind::Separator);
            return;
        }
        tool->setCaption(spec.caption);
        tool->setTipText(QString(spec.caption).remove(QLatin1Char('&')));
        if (spec.picture)
            tool->setPicture(templatePicture(spec.picture));
    };
    const QList<Spec> menu = {{"mnuFile", QStringLiteral("&File"), 0},
                              {"mnuHelp", QStringLiteral("&Help"), 0}};
    const QList<Spec> file = {
        {"miFNew", QStringLiteral("New"), 101},       {"miSeparator1", QString(), 0},
        {"miFDelete", QStringLiteral("Delete"), 103}, {"miFSave", QStringLiteral("Save"), 102},
        {"miFInsert", QStringLiteral("Insert"), 105}, {"miSeparator2", QString(), 0},
        {"miFExit", QStringLiteral("Exit"), 104}};
    const QList<Spec> tools = {{"tbriNew", QStringLiteral("New"), 101},
                               {"tbriLine1", QString(), 0},
                               {"tbriSave", QStringLiteral("Save"), 102},
                               {"tbriDelete", QStringLiteral("Delete"), 103},
                               {"tbriInsert", QStringLiteral("Insert"), 105},
                               {"tbriLine2", QString(), 0},
                               {"tbriExit", QStringLiteral("Exit"), 104}};
    for (const QList<Spec> *specs : {&menu, &file, &tools})
        for (const Spec &spec : *specs)
            make(spec);
    m_bar->tool(QStringLiteral("mnuFile"))->setSubBand(QStringLiteral("mnuFile"));
    addTools(m_bar->addBand(QStringLiteral("mnuMain"), BandKind::MenuBar), menu);
    addTools(m_bar->addBand(QStringLiteral("mnuFile"), BandKind::Popup), file);
    commandbar::Band *toolbar = m_bar->addBand(QStringLiteral("tbrFile"), BandKind::Toolbar);
    addTools(toolbar, tools);
    for (commandbar::Tool *tool : toolbar->tools())
        if (tool->kind() != commandbar::ToolKind::Separator)
            tool->setDisplayStyle(commandbar::DisplayStyle::PictureOnly);
    for (const Spec &spec : file)
        if (!spec.caption.isEmpty())
            m_bar->tool(QLatin1String(spec.name))
                ->setDisplayStyle(commandbar::DisplayStyle::PictureAndCaption);
    connect(m_bar, &commandbar::CommandBar::beforeBandOpen, this,
            [](commandbar::Band *band, bool *cancel) {
                if (band->name().compare(QLatin1String("SysCustomize"), Qt::CaseInsensitive) == 0)
                    *cancel = true;
            });
}

void frmTemplate::fillList()
{
    m_templates.Refresh();
    m_list->ListItems().Clear();
    for (const TemplateCollection &entry : m_templates.templates())
        m_list->ListItems().Add(keyOf(entry.Id), entry.Name);
}

void frmTemplate::showFirst()
{
    // With no template at all the window stays empty.
    if (m_list->ListItems().Count() == 0) {
        m_shownId = 0;
        m_shownName.clear();
        m_name->clear();
        m_text->clear();
        m_mode = QStringLiteral("ADD");
        return;
    }
    rowlane::ListItem first = m_list->ListItems().Item(1);
    m_list->setSelectedItem(first);
    showEntry(first);
}

void frmTemplate::showEntry(const rowlane::ListItem &item)
{
    if (item.isNull())
        return;
    m_templates.setId(idOfKey(item.Key()));
    m_templates.Fetch();
    m_shownId = m_templates.Id();
    m_shownName = m_templates.Name();
    m_name->setText(m_templates.Name());
    m_text->setPlainText(m_templates.Text());
    m_mode = QStringLiteral("MOD");
}

void frmTemplate::searchChanged(const QString &text)
{
    command(QStringLiteral("Finding a template"), [&] {
        const QString start = text.trimmed();
        if (start.isEmpty())
            return;
        for (int i = 1; i <= m_list->ListItems().Count(); ++i) {
            rowlane::ListItem item = m_list->ListItems().Item(i);
            if (item.Text().startsWith(start, Qt::CaseInsensitive)) {
                m_list->setSelectedItem(item);
                item.EnsureVisible();
                showEntry(item);
                return;
            }
        }
    });
}

void frmTemplate::New()
{
    command(QStringLiteral("Starting a new template"), [&] {
        m_name->clear();
        m_text->clear();
        // No template is shown now: Delete and OK must not reach the one before.
        m_shownId = 0;
        m_shownName.clear();
        m_list->setSelectedItem(rowlane::ListItem());
        if (m_name->isVisible())
            m_name->setFocus();
        m_mode = QStringLiteral("ADD");
    });
}

void frmTemplate::Save()
{
    command(QStringLiteral("Saving the template"), [&] {
        m_templates.setId(m_shownId);
        m_templates.setName(m_name->text().trimmed());
        m_templates.setText(m_text->toPlainText().trimmed());
        const bool added = m_mode == QLatin1String("ADD");
        if (m_templates.Save(m_mode) && added) {
            // The new template is the one Delete and OK now work on; the
            // window stays in "ADD", so a second Save of it stores nothing.
            m_shownId = m_templates.Id();
            m_shownName = m_templates.Name();
        }
        fillList();
        if (!m_list->ListItems().contains(keyOf(m_shownId)))
            return;
        rowlane::ListItem shown = m_list->ListItems().Item(keyOf(m_shownId));
        m_list->setSelectedItem(shown);
    });
}

void frmTemplate::Delete()
{
    command(QStringLiteral("Deleting the template"), [&] {
        // After New with nothing saved no template is shown: nothing to delete.
        if (m_shownId <= 0)
            return;
        if (pickwell::dialogs().showdialog(AskDelete, QStringLiteral("Pendrel"),
                                           pickwell::PendrelYesNo,
                                           pickwell::Pendrelinformation3) != pickwell::AnswerYes)
            return;
        m_templates.setId(m_shownId);
        m_templates.Delete();
        fillList();
        m_list->setFocus();
        showFirst();
    });
}

void frmTemplate::Insert()
{
    command(QStringLiteral("Inserting the template"), [&] { m_templates.InsertText(); });
}

void frmTemplate::Ok()
{
    command(QStringLiteral("Choosing the template"), [&] {
        if (m_name->text().trimmed().isEmpty()) {
            ShowTemplateError(NeedsName);
            m_name->setFocus();
            return;
        }
        // A new template is picked once it is stored; one that cannot be
        // stored (its name is taken, it has no text) keeps the window open.
        if (m_shownId <= 0) {
            Save();
            if (m_shownId <= 0) {
                m_name->setFocus();
                return;
            }
        }
        m_templates.setId(m_shownId);
        // In "MOD" the name as typed; after New the saved template's own.
        m_templates.setName(m_mode == QLatin1String("MOD") ? m_name->text() : m_shownName);
        accept();
    });
}

void frmTemplate::toolClick(commandbar::Tool *tool)
{
    const QString name = tool->name();
    if (name == QLatin1String("miFNew") || name == QLatin1String("tbriNew"))
        New();
    else if (name == QLatin1String("miFSave") || name == QLatin1String("tbriSave"))
        Save();
    else if (name == QLatin1String("miFDelete") || name == QLatin1String("tbriDelete"))
        Delete();
    else if (name == QLatin1String("miFInsert") || name == QLatin1String("tbriInsert"))
        Insert();
    else if (name == QLatin1String("miFExit") || name == QLatin1String("tbriExit"))
        reject();
}

bool frmTemplate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Ok();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmTemplate::detach()
{
    if (m_detached)
        return;
    m_detached = true;
    m_painters.detach();
}

} // namespace templatelib
