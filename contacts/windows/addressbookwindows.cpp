#include "contacts/windows/addressbookwindows.h"

#include "contacts/windows/frmaddmain.h"
#include "contacts/windows/frmbrowse.h"
#include "contacts/windows/frmgroup.h"
#include "contacts/windows/frmnewcontact.h"
#include "contacts/windows/frmrecipients.h"
#include "contacts/windows/frmtype.h"
#include "contacts/windows/frmview.h"

#include <QApplication>
#include <QCursor>
#include <QProgressDialog>

namespace contavos {

namespace {

QWidget *owner()
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                             : QApplication::activeWindow();
}

} // namespace

void AddressBookWindows::install()
{
    ContavoWindows::setFactory([] { return std::make_shared<AddressBookWindows>(); });
}

void AddressBookWindows::uninstall()
{
    ContavoWindows::setFactory(nullptr);
}

void AddressBookWindows::showMain(Contavo &book)
{
    frmAddmain window(book, owner());
    window.exec();
}

void AddressBookWindows::showEntryType(Contavo &book)
{
    frmType window(book, owner());
    window.exec();
}

void AddressBookWindows::showContactSheet(Contavo &book, const QString &mode,
                                          const ContactDraft &draft)
{
    frmNewContact window(book, mode, draft, owner());
    window.exec();
}

void AddressBookWindows::showGroupEditor(Contavo &book, const QString &mode,
                                         const GroupDraft &group,
                                         const QList<ContactLine> &candidates)
{
    frmGroup window(book, mode, group, candidates, owner());
    window.exec();
}

void AddressBookWindows::showMerge(Contavo &book)
{
    frmMerge window(book, owner());
    window.exec();
}

void AddressBookWindows::showMergedList(Contavo &, const QStringList &names)
{
    frmView window(names, owner());
    // Beside the pointer, where the row was clicked.
    window.move(QCursor::pos() + QPoint(-20, -40));
    window.exec();
}

std::optional<PickerLists> AddressBookWindows::showPicker(Contavo &book, const PickerLists &lists)
{
    frmRecipients window(book, lists, owner());
    window.exec();
    return window.chosen();
}

QString AddressBookWindows::askExportPath(Contavo &)
{
    frmBrowse window(owner());
    window.exec();
    return window.ExportConfirmed() ? window.ExportPath() : QString();
}

bool AddressBookWindows::runExport(Contavo &,
                                   const std::function<bool(const ExportProgress &)> &write)
{
    QProgressDialog progress(QStringLiteral("Exporting the contacts..."), QStringLiteral("&Cancel"),
                             0, 0, owner());
    progress.setWindowTitle(QStringLiteral("CSV Export"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    return write([&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        QApplication::processEvents();
        return !progress.wasCanceled();
    });
}

} // namespace contavos
