#include "client/mainwindow/frmprogress.h"

#include "client/core/progresspercent.h"
#include "client/core/windowyield.h"
#include "controls/flatbutton/flatbutton.h"
#include "platform/style/twips.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace mainwindow {

namespace {

QPointer<frmProgress> g_window;

QWidget *ownerWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("mdiPendrel"))
            return w;
    }
    return nullptr;
}

} // namespace

frmProgress::frmProgress(QWidget *owner)
    : QDialog(owner), m_frame(this, QSize(5340, 930)), m_percent(new QLabel),
      m_bar(new QProgressBar), m_cancel(new pressel::FlatButton)
{
    setObjectName(QStringLiteral("frmProgress"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    m_percent->setObjectName(QStringLiteral("lblPercent"));
    m_frame.place(m_percent, QRect(2505, 30, 900, 195));
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 100);
    m_frame.place(m_bar, QRect(330, 240, 4680, 165));
    m_cancel->setObjectName(QStringLiteral("FlatButton1"));
    m_cancel->setText(QStringLiteral("Cancel"));
    m_cancel->setAlign(2);
    m_frame.place(m_cancel, QRect(2040, 480, 1275, 315));
    connect(m_cancel, &pressel::FlatButton::Click, this, &QWidget::close);
    // Closed, it is deleted soon: the next loop gets a window of its own.
    connect(this, &QDialog::finished, this, [this] {
        if (g_window == this)
            g_window = nullptr;
    });
}

frmProgress::~frmProgress()
{
    m_frame.detach();
}

frmProgress &frmProgress::instance()
{
    if (!g_window)
        g_window = new frmProgress(ownerWindow());
    return *g_window;
}

frmProgress *frmProgress::loaded()
{
    return g_window;
}

void frmProgress::setValue(int value)
{
    m_bar->setValue(value);
    const int span = m_bar->maximum() - m_bar->minimum();
    m_percent->setText(pendrel::progressPercent(value - m_bar->minimum(), span));
    m_percent->adjustSize();
}

void frmProgress::showStep(int value, const QString &percent)
{
    if (value >= m_bar->minimum() && value <= m_bar->maximum())
        m_bar->setValue(value);
    if (!percent.isEmpty() && percent != m_percent->text()) {
        m_percent->setText(percent);
        m_percent->adjustSize();
    }
    emit stepShown(value);
}

int frmProgress::forEachItem(const QString &caption, int count,
                             const std::function<void(int)> &process)
{
    frmProgress &window = instance();
    window.setWindowTitle(caption);
    window.show();
    pendrel::yieldToWindows();
    QPointer<frmProgress> shown = &window;
    if (!shown)
        return 0;
    shown->m_bar->setRange(1, count + 1);
    shown->setValue(1);
    int done = 0;
    for (int item = 1; item <= count; ++item) {
        // Cancel or the close box closed the window: the loop stops here.
        if (!shown || !shown->isVisible())
            break;
        process(item);
        ++done;
        if (shown) {
            shown->setValue(item + 1);
            pendrel::yieldToWindows();
        }
    }
    if (shown)
        shown->close();
    return done;
}

} // namespace mainwindow
