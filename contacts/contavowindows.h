#pragma once

#include "contacts/contactdraft.h"
#include "contacts/contactexport.h"
#include "contacts/recipientresolution.h"
#include "platform/components/pluggable.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace contavos {

class Contavo;

// The address book's windows as the library opens them. Every window is
// modal: a call returns when it has closed, whichever way. The windows do
// their data work only through the `Contavo` they are given. A program
// installs their maker once (`setFactory`); without one, opening a window is a
// reported failure.
class ContavoWindows : public platform::Pluggable<ContavoWindows, std::shared_ptr<ContavoWindows>()>
{
public:
    virtual ~ContavoWindows() = default;

    virtual void showMain(Contavo &book) = 0;
    virtual void showEntryType(Contavo &book) = 0;
    // `mode` "ADD" (an empty draft) or "MOD" (the contact as stored).
    virtual void showContactSheet(Contavo &book, const QString &mode,
                                  const ContactDraft &draft) = 0;
    // The group's name and members ("MOD"), and the contacts that may join.
    virtual void showGroupEditor(Contavo &book, const QString &mode, const GroupDraft &group,
                                 const QList<ContactLine> &candidates) = 0;
    virtual void showMerge(Contavo &book) = 0;
    virtual void showMergedList(Contavo &book, const QStringList &names) = 0;
    // The three lists as OK left them; nothing after Cancel or the close box.
    virtual std::optional<PickerLists> showPicker(Contavo &book, const PickerLists &lists) = 0;
    // The path chosen in the export dialog; empty when it was not confirmed.
    virtual QString askExportPath(Contavo &book) = 0;
    // Runs the export under a progress window with Cancel; `write` gets the
    // progress function. Without a window of its own the export just runs.
    virtual bool runExport(Contavo &book, const std::function<bool(const ExportProgress &)> &write)
    {
        (void)book;
        return write({});
    }

    // Null without a maker.
    static std::shared_ptr<ContavoWindows> create() { return make(); }
};

} // namespace contavos
