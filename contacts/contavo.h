#pragma once

#include "contacts/addresscollection.h"
#include "contacts/contactdraft.h"
#include "contacts/contactfields.h"

#include <QObject>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
class RowCursor;
} // namespace platform::db

namespace contavos {

class ContavoWindows;

// The address book: contacts, their further addresses, groups, merged sets,
// name resolution for the message window, and the export. Every object of a
// process shares the one connection handed in last.
//
// The properties are plain stored values that carry the current entry
// between the windows and the members; the contact's texts come from
// `ContactFields`. No member raises an error: a failure is shown in the
// suite's message box ("Quorvel Says"), logged, and the member answers its
// failure value (false, 0, no cursor, no collection).
class Contavo : public QObject, public ContactFields
{
    Q_OBJECT

public:
    explicit Contavo(QObject *parent = nullptr);
    ~Contavo() override;

    qint32 customerid = 0;
    qint32 custrefid = 0;
    qint32 Entrytype = 0;
    QString createtype;
    QString displaytype;
    QString Custmergedefault;
    bool customdefault = false;
    QString Email;
    qint32 groupId = 0;
    QString Groupname;
    QString Groupmembers;
    QString Officemobile;

    bool Connect(std::shared_ptr<platform::db::Database> Connectionobject);
    bool Disconnect();

    // The address book's main window, modal. (`Contavo.Contavo`: a C++ class
    // cannot have a member of its own name.)
    void showMain();

    // Look-ups, each an open cursor the caller reads; null after a failure.
    // Names compare trimmed (GetGroupid: as passed) and in any letter case.
    std::unique_ptr<platform::db::RowCursor> GetDisplayname();
    std::unique_ptr<platform::db::RowCursor> GetDisplaynameType(qint32 Dtype);
    // The same a slice at a time, in id order: at most `limit` contacts after `afterId`.
    std::unique_ptr<platform::db::RowCursor> GetDisplaynameTypeAfter(qint32 Dtype, qint32 afterId,
                                                                     int limit);
    std::unique_ptr<platform::db::RowCursor> GetCustomerid(const QString &sName);
    std::unique_ptr<platform::db::RowCursor> GetCustomdetails(qint32 ncstid);
    std::unique_ptr<platform::db::RowCursor> GetGroupCid(qint32 nid);
    std::unique_ptr<platform::db::RowCursor> GetGroupCustId(qint32 nid);
    std::unique_ptr<platform::db::RowCursor> GetGroup();
    std::unique_ptr<platform::db::RowCursor> GetGroupType(qint32 nGtype);
    std::unique_ptr<platform::db::RowCursor> GetGroupid(const QString &sgrpname);
    std::unique_ptr<platform::db::RowCursor> Getselectedtext(const QString &sStr);
    std::unique_ptr<platform::db::RowCursor> GetNewContact(const QString &sdisplay);
    std::unique_ptr<platform::db::RowCursor> GetAddRefaddress(qint32 custId);
    std::unique_ptr<platform::db::RowCursor> Groupmembersetmodify(qint32 ncid);
    std::unique_ptr<platform::db::RowCursor> GetGroupmemberlist(qint32 ngid);
    std::unique_ptr<platform::db::RowCursor> GetMergeCustomdetails(qint32 nentry);
    std::unique_ptr<platform::db::RowCursor> Getmergelist(qint32 ncustdefid);
    // True when the name is a group's (Getselectedtext finds a row).
    bool isGroupName(const QString &sName);

    // Contacts.
    bool ContactNew();
    bool ContactModify();
    // The sheet of the contact with this id (a row of a list holds it; a
    // contact without a display name has no name to be found by).
    void openContact(qint32 custId);
    // The sheet's OK: shows its own refusals and says where the focus goes.
    SaveResult ContactSave(const QString &sMode, const ContactDraft &draft);

    // Groups.
    void GroupNew();
    bool Groupmodify();
    // The editor of the group with this id.
    void openGroup(qint32 groupId);
    SaveResult GroupSave(const QString &sMode, const GroupDraft &draft);
    // 1 when the membership went, 2 when the group went too, 0 after a failure.
    qint32 fundelfromgroup(qint32 ncid, qint32 ngid);
    // The group's name and members (with their addresses) and the contacts
    // of `Entrytype` that are not members; sets `groupId`.
    std::pair<GroupDraft, QList<ContactLine>> groupEditorLines(qint32 groupId);

    // The main window's rename in place; shows its refusal and answers false.
    bool renameEntry(const EntryRef &entry, const QString &newName);
    // Every member row of the groups of one entry type (group id and member
    // name), for the main window's tips.
    std::unique_ptr<platform::db::RowCursor> GetGroupMembersOfType(qint32 nGtype);

    // "Contact" deletes `customerid`, anything else the group `groupId`.
    bool funDelUserGroup(const QString &sMode);

    // Merging.
    void Mergecustomer();
    bool MergeSave(const QList<ContactLine> &lines);
    void viewmerge();

    // Recipients of the message window.
    bool Recipients(contavos::Recipients &ToCcBcc, qint32 etype);
    contavos::Recipients &AddintoCollection(const QString &sName, const QString &sPrefix,
                                            bool skipcheck);
    void ClearCollection();
    std::optional<contavos::Recipients> DispProperties(const QString &sName);
    void ShowProperties(const QString &sSelected);
    void Entrytypeshow();
    bool Refresh();

    // The contact export (`export` is a C++ keyword).
    bool Export();

    // The windows this object opens; made by the installed maker unless set.
    void setWindows(std::shared_ptr<ContavoWindows> windows);

signals:
    // A deletion took the group away, so windows drop its node and line.
    void groupRemoved(qint32 groupId);

private:
    ContavoWindows &windows();
    void appendResolved(platform::db::Database &db, contavos::Recipients &into,
                        const QString &sName, const QString &sPrefix, bool skipcheck,
                        qint32 custId = 0);
    std::unique_ptr<platform::db::RowCursor> cursor(const QString &what, const QString &sql,
                                                    const QVariantList &params);
    // The sheet of the contact that `where` (a condition on tCustomer) finds.
    void modifyContact(const QString &where, const QVariant &value, const QString &shown);
    void modifyGroup(qint32 groupId);

    std::shared_ptr<ContavoWindows> m_windows;
    contavos::Recipients m_own;
    contavos::Recipients *m_current = &m_own;
};

} // namespace contavos
