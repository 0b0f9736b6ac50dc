#pragma once

#include "contacts/contavowindows.h"

namespace contavos {

// The address book's windows as a program installs them
// (`AddressBookWindows::install()`, `uninstall()`), each shown modally over the
// active window.
class AddressBookWindows : public ContavoWindows
{
public:
    static void install();
    static void uninstall();

    void showMain(Contavo &book) override;
    void showEntryType(Contavo &book) override;
    void showContactSheet(Contavo &book, const QString &mode, const ContactDraft &draft) override;
    void showGroupEditor(Contavo &book, const QString &mode, const GroupDraft &group,
                         const QList<ContactLine> &candidates) override;
    void showMerge(Contavo &book) override;
    void showMergedList(Contavo &book, const QStringList &names) override;
    std::optional<PickerLists> showPicker(Contavo &book, const PickerLists &lists) override;
    QString askExportPath(Contavo &book) override;
    bool runExport(Contavo &book,
                   const std::function<bool(const ExportProgress &)> &write) override;
};

} // namespace contavos
