#include "contacts/contavo.h"

#include "contacts/contactexport.h"
#include "contacts/contactfailure.h"
#include "contacts/contactmerge.h"
#include "contacts/contactmessage.h"
#include "contacts/contactsave.h"
#include "contacts/contacttexts.h"
#include "contacts/contavowindows.h"
#include "contacts/entrydeletion.h"
#include "contacts/entryrename.h"
#include "contacts/groupsave.h"
#include "contacts/libraryconnection.h"
#include "contacts/recipientresolution.h"
#include "dialogs/cdlg.h"
#include "platform/db/database.h"
#include "platform/db/sametext.h"

#include <QFileInfo>
#include <QSet>

namespace contavos {

using platform::ComError;
using platform::db::Database;
using platform::db::sameText;

namespace {

ComError gone(const QString &what)
{
    return ComError(5, QStringLiteral("Contavo"),
                    QStringLiteral("%1 no longer exists; another user may have deleted or "
                                   "renamed it")
                        .arg(what));
}

} // namespace

Contavo::Contavo(QObject *parent) : QObject(parent) {}

Contavo::~Contavo() = default;

bool Contavo::Connect(std::shared_ptr<Database> Connectionobject)
{
    if (!Connectionobject)
        return false;
    setLibraryConnection(std::move(Connectionobject));
    return true;
}

bool Contavo::Disconnect()
{
    setLibraryConnection(nullptr);
    return true;
}

void Contavo::setWindows(std::shared_ptr<ContavoWindows> windows)
{
    m_windows = std::move(windows);
}

ContavoWindows &Contavo::windows()
{
    if (!m_windows)
        m_windows = ContavoWindows::create();
    if (!m_windows)
        throw ComError(5, QStringLiteral("Contavo"),
                       QStringLiteral("This program has no address-book windows to show"));
    return *m_windows;
}

void Contavo::showMain()
{
    guardedVoid(QStringLiteral("Opening the address book"), [&] { windows().showMain(*this); });
}

bool Contavo::isGroupName(const QString &sName)
{
    return guarded(QStringLiteral("Looking up a group name"), false,
                   [&] { return groupIdByName(requireConnection(), sName).has_value(); });
}

// ---- Contacts --------------------------------------------------------------

bool Contavo::ContactNew()
{
    guardedVoid(QStringLiteral("Opening a new contact"), [&] {
        static_cast<ContactFields &>(*this) = ContactFields{};
        windows().showContactSheet(*this, QStringLiteral("ADD"), ContactDraft{});
    });
    return false;
}

bool Contavo::ContactModify()
{
    guardedVoid(QStringLiteral("Opening a contact"), [&] {
        modifyContact(sameText(QStringLiteral("sDisplayname")), DisplayName.trimmed(), DisplayName);
    });
    return false;
}

void Contavo::openContact(qint32 custId)
{
    guardedVoid(QStringLiteral("Opening a contact"), [&] {
        modifyContact(QStringLiteral("nCustID = ?"), custId, QString::number(custId));
    });
}

void Contavo::modifyContact(const QString &where, const QVariant &value, const QString &shown)
{
    Database &db = requireConnection();
    const auto row = db.queryFirst(QStringLiteral("SELECT nCustID, %1, sEMail FROM tCustomer "
                                                  "WHERE %2 ORDER BY nCustID")
                                       .arg(contactFieldColumnList(), where),
                                   {value});
    // Opening a stale name would save over whichever contact was current.
    if (!row)
        throw gone(QStringLiteral("The contact ") + shown);
    ContactDraft draft;
    draft.fields = fieldsFromRow(*row);
    static_cast<ContactFields &>(*this) = draft.fields;
    customerid = row->toInt(QStringLiteral("nCustID"));
    Email = row->text(QStringLiteral("sEMail"));
    if (!Email.isEmpty())
        draft.addresses.append({Email, true});
    for (const auto &a : db.query(QStringLiteral("SELECT sAdditionalMailId FROM tRefMailAddr "
                                                 "WHERE nCustId = ?"),
                                  {customerid}))
        draft.addresses.append({a.text(QStringLiteral("sAdditionalMailId")), false});
    windows().showContactSheet(*this, QStringLiteral("MOD"), draft);
}

SaveResult Contavo::ContactSave(const QString &sMode, const ContactDraft &draft)
{
    return guarded(QStringLiteral("Saving a contact"), SaveResult{}, [&] {
        const ContactSaveOutcome out =
            saveContact(requireConnection(), sMode, draft, Entrytype, customerid);
        if (out.refusal) {
            ShowContactMessage(out.refusal->mode, out.refusal->text);
            return SaveResult{false, out.refusal->focus};
        }
        static_cast<ContactFields &>(*this) = out.saved.fields;
        Email = out.saved.email;
        customerid = out.saved.customerId;
        if (sMode == QLatin1String("ADD"))
            custrefid = customerid;
        return SaveResult{true, FocusTarget::None};
    });
}

bool Contavo::Refresh()
{
    guardedVoid(QStringLiteral("Reading a contact"), [&] {
        Database &db = requireConnection();
        const auto row = db.queryFirst(
            QStringLiteral("SELECT nCustID, %1, sEMail FROM tCustomer WHERE nCustID = ?")
                .arg(contactFieldColumnList()),
            {customerid});
        if (!row)
            return;
        const ContactFields f = fieldsFromRow(*row);
        // The business texts other than the address and numbers are not re-read.
        const ContactFields kept = *this;
        static_cast<ContactFields &>(*this) = f;
        Pager = kept.Pager;
        Office = kept.Office;
        JobTitle = kept.JobTitle;
        Department = kept.Department;
        CompanyName = kept.CompanyName;
        Email = row->text(QStringLiteral("sEMail"));
        if (const auto g = db.queryFirst(
                QStringLiteral("SELECT nGroupId, sGroupName FROM tGroup WHERE nGroupId = ?"),
                {groupId}))
            Groupname = g->text(QStringLiteral("sGroupName"));
        if (const auto m = db.queryFirst(
                QStringLiteral("SELECT sgroupmembers FROM tGroupMembers WHERE nGroupId = ?"),
                {groupId}))
            Groupmembers = m->text(QStringLiteral("sgroupmembers"));
    });
    return false;
}

// ---- Groups ----------------------------------------------------------------

namespace {

QList<ContactLine> contactsOfType(Database &db, qint32 type)
{
    QList<ContactLine> lines;
    auto cursor = db.openCursor(QStringLiteral("SELECT nCustID, sDisplayname, sEMail FROM "
                                               "tCustomer WHERE nCustType = ?"),
                                {type});
    platform::db::Row row;
    while (cursor->next(row))
        lines.append({row.toInt(QStringLiteral("nCustID")),
                      row.text(QStringLiteral("sDisplayname")),
                      row.text(QStringLiteral("sEMail"))});
    return lines;
}

} // namespace

void Contavo::GroupNew()
{
    guardedVoid(QStringLiteral("Opening a new group"), [&] {
        const QList<ContactLine> candidates = contactsOfType(requireConnection(), Entrytype);
        windows().showGroupEditor(*this, QStringLiteral("ADD"), GroupDraft{}, candidates);
    });
}

std::pair<GroupDraft, QList<ContactLine>> Contavo::groupEditorLines(qint32 id)
{
    Database &db = requireConnection();
    const auto stored =
        db.queryFirst(QStringLiteral("SELECT sGroupName FROM tGroup WHERE nGroupId = ?"), {id});
    if (!stored)
        throw gone(QStringLiteral("The group ") + QString::number(id));
    groupId = id;
    GroupDraft group;
    group.name = stored->text(QStringLiteral("sGroupName"));
    group.groupId = id;
    QSet<qint32> members;
    for (const auto &row : db.query(QStringLiteral("SELECT m.nCustId, m.sgroupmembers, c.sEMail "
                                                   "FROM tGroupMembers m JOIN tCustomer c "
                                                   "ON c.nCustID = m.nCustId "
                                                   "WHERE m.nGroupId = ?"),
                                    {groupId})) {
        const qint32 member = row.toInt(QStringLiteral("nCustId"));
        members.insert(member);
        group.members.append({member, row.text(QStringLiteral("sgroupmembers")),
                              row.text(QStringLiteral("sEMail"))});
    }
    QList<ContactLine> candidates;
    for (const ContactLine &c : contactsOfType(db, Entrytype))
        if (!members.contains(c.custId))
            candidates.append(c);
    return {group, candidates};
}

void Contavo::modifyGroup(qint32 id)
{
    auto [group, candidates] = groupEditorLines(id);
    Groupname = group.name.trimmed();
    windows().showGroupEditor(*this, QStringLiteral("MOD"), group, candidates);
}

bool Contavo::Groupmodify()
{
    guardedVoid(QStringLiteral("Opening a group"), [&] {
        const auto gid = groupIdByName(requireConnection(), DisplayName);
        if (!gid)
            throw gone(QStringLiteral("The group ") + DisplayName);
        modifyGroup(*gid);
    });
    return false;
}

void Contavo::openGroup(qint32 id)
{
    guardedVoid(QStringLiteral("Opening a group"), [&] { modifyGroup(id); });
}

SaveResult Contavo::GroupSave(const QString &sMode, const GroupDraft &draft)
{
    return guarded(QStringLiteral("Saving a group"), SaveResult{}, [&] {
        const GroupSaveOutcome out =
            saveGroup(requireConnection(), sMode, draft, Entrytype, groupId);
        Groupname = out.name;
        if (out.refusal) {
            ShowContactMessage(out.refusal->mode, out.refusal->text);
            return SaveResult{false, out.refusal->focus};
        }
        groupId = out.groupId;
        return SaveResult{true, FocusTarget::None};
    });
}

qint32 Contavo::fundelfromgroup(qint32 ncid, qint32 ngid)
{
    const qint32 answer = guarded(QStringLiteral("Taking a contact out of a group"), 0,
                                  [&] { return removeFromGroup(requireConnection(), ncid, ngid); });
    if (answer == 2)
        emit groupRemoved(ngid);
    return answer;
}

bool Contavo::funDelUserGroup(const QString &sMode)
{
    QList<qint32> gone;
    const bool done = guarded(QStringLiteral("Deleting an address-book entry"), false, [&] {
        if (sMode == ContactTexts::Contact) {
            gone = deleteContact(requireConnection(), customerid);
        } else {
            deleteGroup(requireConnection(), groupId);
            gone = {groupId};
        }
        return true;
    });
    for (qint32 g : gone)
        emit groupRemoved(g);
    return done;
}

bool Contavo::renameEntry(const EntryRef &entry, const QString &newName)
{
    return guarded(QStringLiteral("Renaming an address-book entry"), false, [&] {
        if (const auto refusal = contavos::renameEntry(requireConnection(), entry, newName)) {
            ShowContactMessage(refusal->mode, refusal->text);
            return false;
        }
        return true;
    });
}

// ---- Merging ---------------------------------------------------------------

void Contavo::Mergecustomer()
{
    guardedVoid(QStringLiteral("Opening the merge window"), [&] { windows().showMerge(*this); });
}

bool Contavo::MergeSave(const QList<ContactLine> &lines)
{
    return guarded(QStringLiteral("Merging contacts"), false, [&] {
        if (const auto def = saveMerge(requireConnection(), lines)) {
            Custmergedefault = def->name;
            customerid = def->custId;
            custrefid = def->custId;
            customdefault = true;
        }
        return true;
    });
}

void Contavo::viewmerge()
{
    guardedVoid(QStringLiteral("Listing merged contacts"), [&] {
        Database &db = requireConnection();
        const auto row = db.queryFirst(QStringLiteral("SELECT nCustID FROM tCustomer WHERE %1 "
                                                      "ORDER BY nCustID")
                                           .arg(sameText(QStringLiteral("sDisplayname"))),
                                       {DisplayName.trimmed()});
        if (!row)
            throw gone(QStringLiteral("The contact ") + DisplayName);
        customerid = row->toInt(QStringLiteral("nCustID"));
        QStringList names;
        for (const auto &m : db.query(QStringLiteral("SELECT sDisplayname FROM tCustomer WHERE "
                                                     "nrefCustid = ? ORDER BY nCustID"),
                                      {customerid}))
            names.append(m.text(QStringLiteral("sDisplayname")));
        windows().showMergedList(*this, names);
    });
}

// ---- Recipients ------------------------------------------------------------

bool Contavo::Recipients(contavos::Recipients &ToCcBcc, qint32 etype)
{
    return guarded(QStringLiteral("Picking recipients"), false, [&] {
        const PickerLists shown = pickerListsFrom(ToCcBcc);
        Entrytype = etype;
        m_current = &ToCcBcc;
        const std::optional<PickerLists> chosen = windows().showPicker(*this, shown);
        if (!chosen)
            return false;
        // Built aside and handed over whole, so a failure part-way leaves the
        // caller's recipients as they were.
        contavos::Recipients rebuilt;
        m_current = &rebuilt;
        Database &db = requireConnection();
        const auto add = [&](const QList<PickerLine> &lines, const QString &prefix) {
            for (const PickerLine &l : lines)
                appendResolved(db, rebuilt, l.text, prefix, l.skipcheck, l.custId);
        };
        try {
            add(chosen->to, QStringLiteral("To"));
            add(chosen->cc, QStringLiteral("Cc"));
            add(chosen->bcc, QStringLiteral("BCc"));
        } catch (...) {
            m_current = &ToCcBcc;
            throw;
        }
        ToCcBcc = rebuilt;
        m_current = &ToCcBcc;
        return true;
    });
}

void Contavo::appendResolved(Database &db, contavos::Recipients &into, const QString &sName,
                             const QString &sPrefix, bool skipcheck, qint32 custId)
{
    if (custId) {
        if (auto c = contactById(db, custId)) {
            c->Prefix = sPrefix;
            into.append(*c);
        }
        return;
    }
    if (const auto gid = groupIdByName(db, sName)) {
        groupId = *gid;
        for (AddressCollection e : groupMembers(db, *gid)) {
            e.Groupname = sName;
            e.Prefix = sPrefix;
            DisplayName = e.DisplayName;
            into.append(e);
        }
        return;
    }
    if (skipcheck) {
        if (!isSafeFreeAddress(sName)) {
            qCWarning(lcContacts) << "A free address with a line break was refused";
            ShowContactMessage(InvalidMode, ContactTexts::EMailId);
            return;
        }
        into.append({true, QString(), sName, sName, sPrefix});
        return;
    }
    if (auto c = contactByName(db, sName)) {
        c->Prefix = sPrefix;
        into.append(*c);
    }
}

contavos::Recipients &Contavo::AddintoCollection(const QString &sName, const QString &sPrefix,
                                                 bool skipcheck)
{
    guardedVoid(QStringLiteral("Adding a recipient"), [&] {
        appendResolved(requireConnection(), *m_current, sName, sPrefix, skipcheck);
    });
    return *m_current;
}

void Contavo::ClearCollection()
{
    while (!m_current->isEmpty())
        m_current->removeLast();
}

std::optional<contavos::Recipients> Contavo::DispProperties(const QString &sName)
{
    // The list is filled in place: an empty optional carried through the trap
    // as its failure value trips GCC 12's maybe-uninitialized analysis.
    contavos::Recipients found;
    if (!guarded(QStringLiteral("Resolving a recipient name"), false, [&] {
            found = resolveName(requireConnection(), sName);
            return true;
        }))
        return std::nullopt;
    return found;
}

void Contavo::ShowProperties(const QString &sSelected)
{
    guardedVoid(QStringLiteral("Opening an entry's properties"), [&] {
        const bool group = groupIdByName(requireConnection(), sSelected).has_value();
        DisplayName = sSelected;
        if (group)
            Groupmodify();
        else
            ContactModify();
    });
}

void Contavo::Entrytypeshow()
{
    guardedVoid(QStringLiteral("Opening the entry-type chooser"),
                [&] { windows().showEntryType(*this); });
}

// ---- Export ----------------------------------------------------------------

bool Contavo::Export()
{
    return guarded(QStringLiteral("Exporting the contacts"), false, [&] {
        Database &db = requireConnection();
        const QString path = windows().askExportPath(*this);
        if (path.trimmed().isEmpty())
            return false;
        if (QFileInfo::exists(path) &&
            pickwell::dialogs().showdialog(ContactTexts::replaceFile(path), ContactTexts::Caption,
                                           pickwell::PendrelYesNo,
                                           pickwell::Pendrelquestion) != pickwell::AnswerYes)
            return false;
        return windows().runExport(
            *this, [&](const ExportProgress &progress) { return writeExport(db, path, progress); });
    });
}

} // namespace contavos
