#pragma once

#include "contacts/contacttexts.h"
#include "contacts/contavo.h"
#include "contacts/contavowindows.h"
#include "contacts/libraryconnection.h"
#include "dialogs/scriptedanswers.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"

#include <QTest>
#include <functional>

namespace contacttest {

// Windows that record what the library asked of them and answer as scripted.
struct FakeWindows : contavos::ContavoWindows
{
    QStringList opened;
    QString sheetMode;
    contavos::ContactDraft sheetDraft;
    contavos::GroupDraft group;
    QList<contavos::ContactLine> candidates;
    QStringList mergedNames;
    contavos::PickerLists pickerShown;
    std::function<std::optional<contavos::PickerLists>(contavos::Contavo &)> picker;
    QString exportPath;

    void showMain(contavos::Contavo &) override { opened << QStringLiteral("main"); }
    void showEntryType(contavos::Contavo &) override { opened << QStringLiteral("type"); }
    void showContactSheet(contavos::Contavo &, const QString &mode,
                          const contavos::ContactDraft &draft) override
    {
        opened << QStringLiteral("sheet");
        sheetMode = mode;
        sheetDraft = draft;
    }
    void showGroupEditor(contavos::Contavo &, const QString &mode, const contavos::GroupDraft &g,
                         const QList<contavos::ContactLine> &c) override
    {
        opened << QStringLiteral("group ") + mode;
        group = g;
        candidates = c;
    }
    void showMerge(contavos::Contavo &) override { opened << QStringLiteral("merge"); }
    void showMergedList(contavos::Contavo &, const QStringList &names) override
    {
        opened << QStringLiteral("merged");
        mergedNames = names;
    }
    std::optional<contavos::PickerLists> showPicker(contavos::Contavo &book,
                                                    const contavos::PickerLists &lists) override
    {
        opened << QStringLiteral("picker");
        pickerShown = lists;
        return picker ? picker(book) : std::nullopt;
    }
    QString askExportPath(contavos::Contavo &) override
    {
        opened << QStringLiteral("export");
        return exportPath;
    }
};

// A fresh database that the address book works on, with scripted boxes.
struct Fixture
{
    testsupport::TestDatabase t;
    pickwell::ScriptedAnswers answers;
    std::shared_ptr<FakeWindows> windows = std::make_shared<FakeWindows>();
    contavos::Contavo book;

    Fixture()
    {
        book.Connect(t.shared());
        book.setWindows(windows);
        book.Entrytype = contavos::CustomerListType;
    }
    ~Fixture() { contavos::setLibraryConnection(nullptr); }

    platform::db::Database &db() { return t.db(); }
    int count(const QString &sql, const QVariantList &params = {})
    {
        return db().scalar(sql, params).toInt();
    }
    QString text(const QString &sql, const QVariantList &params = {})
    {
        return db().scalar(sql, params).toString();
    }

    // A contact written as the mail server writes one.
    void insertContact(qint32 id, const QString &name, const QString &email, qint32 type = 1)
    {
        db().execute(QStringLiteral("INSERT INTO tCustomer (nCustID, sDisplayname, sEMail, "
                                    "nCustType, nrefCustid) VALUES (?, ?, ?, ?, ?)"),
                     {id, name, email, type, id});
    }

    static contavos::ContactDraft draft(const QString &name, const QStringList &addresses,
                                        int defaultIndex = 0)
    {
        contavos::ContactDraft d;
        d.fields.DisplayName = name;
        for (int i = 0; i < addresses.size(); ++i)
            d.addresses.append({addresses[i], i == defaultIndex});
        return d;
    }

    // A new contact through the library; its id, or 0 when refused.
    qint32 add(const QString &name, const QString &email = QString())
    {
        book.customerid = 0;
        const QString address = email.isEmpty() ? name.toLower() + QStringLiteral("@x.io") : email;
        if (!book.ContactSave(QStringLiteral("ADD"), draft(name, {address})))
            return 0;
        return book.customerid;
    }

    contavos::ContactLine line(qint32 id, bool isDefault = false)
    {
        return {id,
                text(QStringLiteral("SELECT sDisplayname FROM tCustomer WHERE nCustID = ?"), {id}),
                QString(), isDefault};
    }

    // A new group of these contacts; its id, or 0 when refused.
    qint32 addGroup(const QString &name, const QList<qint32> &members)
    {
        contavos::GroupDraft g;
        g.name = name;
        for (qint32 id : members)
            g.members.append(line(id));
        if (!book.GroupSave(QStringLiteral("ADD"), g))
            return 0;
        return book.groupId;
    }

    int counter(const QString &name)
    {
        return count(QStringLiteral("SELECT nLastNumber FROM tAutonumbers WHERE sFieldName = ?"),
                     {name});
    }
};

} // namespace contacttest
