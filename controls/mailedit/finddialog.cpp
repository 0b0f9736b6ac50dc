#include "controls/mailedit/finddialog.h"

#include "controls/flatbutton/flatbutton.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace scrivo {

namespace {

namespace style = platform::style;

// The window's inside, in twips as it was drawn.
constexpr int ClientWidth = 5595;
constexpr int ClientHeight = 1335;

pressel::FlatButton *flatButton(const QString &caption, int left, int top, QWidget *parent)
{
    auto *button = new pressel::FlatButton(parent);
    button->setBackColor(style::suiteColour());
    button->setAlign(pressel::acAlignCenter);
    button->setText(caption);
    button->setLeft(float(left));
    button->setTop(float(top));
    button->setWidth(1155);
    button->setHeight(315);
    return button;
}

} // namespace

FindDialog::FindDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Find"));
    style::setBackground(this, style::suiteColour());

    auto *client = new QWidget(this);
    client->setFixedSize(style::toPixels(QSize(ClientWidth, ClientHeight)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client);

    m_lblFindWhat = new QLabel(QStringLiteral("Fi&nd What"), client);
    m_lblFindWhat->move(style::toPixels(QPoint(150, 150)));
    m_lblFindWhat->adjustSize();

    m_txtFindText = new QLineEdit(client);
    m_txtFindText->setGeometry(style::toPixels(QRect(1140, 120, 2925, 300)));
    m_lblFindWhat->setBuddy(m_txtFindText);

    m_chkMatchCase = new QCheckBox(QStringLiteral("Match &case"), client);
    m_chkMatchCase->setGeometry(style::toPixels(QRect(1140, 510, 2925, 255)));
    m_chkMatchWholeWord = new QCheckBox(QStringLiteral("Find &whole words only"), client);
    m_chkMatchWholeWord->setGeometry(style::toPixels(QRect(1140, 840, 2925, 255)));

    m_cmdFind = flatButton(QStringLiteral("Find"), 4260, 90, client);
    m_cmdCancel = flatButton(QStringLiteral("Cancel"), 4260, 510, client);
    m_cmdFind->setEnabled(false);

    setTabOrder(m_txtFindText, m_chkMatchCase);
    setTabOrder(m_chkMatchCase, m_chkMatchWholeWord);
    setTabOrder(m_chkMatchWholeWord, m_cmdFind);
    setTabOrder(m_cmdFind, m_cmdCancel);

    connect(m_txtFindText, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_cmdFind->setEnabled(!text.isEmpty()); });
    connect(m_cmdFind, &pressel::FlatButton::Click, this, &FindDialog::find);
    connect(m_cmdCancel, &pressel::FlatButton::Click, this, &FindDialog::reject);

    // The painter's caption strip and border come on top of the inside.
    setFixedSize(client->size());
    m_gradient.sethWnd(this);
    m_gradient.setSubClass(true);
    const QMargins margins = contentsMargins();
    setFixedSize(client->width() + margins.left() + margins.right(),
                 client->height() + margins.top() + margins.bottom());
}

FindDialog::~FindDialog()
{
    m_gradient.setSubClass(false);
}

bool FindDialog::ask()
{
    m_requested = false;
    m_txtFindText->setFocus();
    m_txtFindText->selectAll();
    exec();
    return m_requested;
}

QString FindDialog::findText() const
{
    return m_txtFindText->text();
}

bool FindDialog::matchCase() const
{
    return m_chkMatchCase->isChecked();
}

bool FindDialog::matchWholeWord() const
{
    return m_chkMatchWholeWord->isChecked();
}

void FindDialog::find()
{
    if (m_txtFindText->text().isEmpty())
        return;
    m_requested = true;
    accept();
}

void FindDialog::reject()
{
    m_requested = false;
    QDialog::reject();
}

void FindDialog::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        m_cmdFind->isEnabled()) {
        find();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace scrivo
