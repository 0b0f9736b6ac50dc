#include "contacts/contactsave.h"

#include "contacts/contactmessage.h"
#include "contacts/contacttexts.h"
#include "contacts/namerules.h"
#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "platform/db/transaction.h"
#include "platform/mail/mailaddress.h"

#include <QStringList>

namespace contavos {

using platform::db::Database;

int defaultAddressIndex(const QList<DraftAddress> &addresses)
{
    for (int i = 0; i < addresses.size(); ++i)
        if (addresses[i].isDefault)
            return i;
    return addresses.isEmpty() ? -1 : 0;
}

namespace {

std::optional<Refusal> checkTexts(const ContactDraft &draft, const QString &name)
{
    if (name.isEmpty())
        return Refusal{CannotBeEmptyMode, ContactTexts::DisplayNameField, FocusTarget::None};
    if (HasInvalidChars(name))
        return Refusal{PlainMode, ContactTexts::SpecialCharacters, FocusTarget::DisplayName};
    if (draft.addresses.isEmpty())
        return Refusal{CannotBeEmptyMode, ContactTexts::EmailAddress, FocusTarget::MailAddress};
    return std::nullopt;
}

std::optional<Refusal> checkName(Database &db, bool adding, const QString &name, qint32 ownId)
{
    if (adding) {
        if (groupHasName(db, name) || contactHasName(db, name))
            return Refusal{AlreadyExistsMode, ContactTexts::DisplayNameLabel,
                           FocusTarget::DisplayName};
        return std::nullopt;
    }
    if (groupHasName(db, name))
        return Refusal{InvalidMode, ContactTexts::DisplayNameLabel, FocusTarget::DisplayName};
    if (contactHasName(db, name, ownId))
        return Refusal{AlreadyExistsMode, ContactTexts::DisplayNameLabel, FocusTarget::DisplayName};
    return std::nullopt;
}

QString emailKey(const QString &email)
{
    const QString key = platform::mail::addressKey(email);
    return key.isNull() ? QStringLiteral("") : key;
}

QVariantList fieldValues(const ContactFields &f)
{
    QVariantList values;
    for (const FieldColumn &c : contactFieldColumns())
        values.append(f.*c.field);
    return values;
}

void writeAddresses(Database &db, qint32 id, const QList<DraftAddress> &addresses, int def)
{
    for (int i = 0; i < addresses.size(); ++i)
        if (i != def)
            db.execute(QStringLiteral("INSERT INTO tRefMailAddr (nCustId, sAdditionalMailId) "
                                      "VALUES (?, ?)"),
                       {id, addresses[i].text});
}

} // namespace

ContactSaveOutcome saveContact(Database &db, const QString &sMode, const ContactDraft &draft,
                               qint32 entryType, qint32 customerId)
{
    const bool adding = sMode == QLatin1String("ADD");
    if (!adding && sMode != QLatin1String("MOD"))
        throw platform::ComError(
            5, QStringLiteral("Contavo"),
            QStringLiteral("The contact was not saved: \"%1\" is no save mode").arg(sMode));
    ContactSaveOutcome out;
    out.saved.fields = trimmedFields(draft.fields);
    const QString name = out.saved.fields.DisplayName;
    if ((out.refusal = checkTexts(draft, name)))
        return out;
    if ((out.refusal = checkName(db, adding, name, customerId)))
        return out;

    const int def = defaultAddressIndex(draft.addresses);
    out.saved.email = draft.addresses[def].text;

    platform::db::Transaction tx(db);
    // Another program may have taken the name since the first look.
    if ((out.refusal = checkName(db, adding, name, customerId))) {
        tx.rollback();
        return out;
    }
    QStringList marks;
    for (int i = 0; i < contactFieldColumns().size(); ++i)
        marks.append(QStringLiteral("?"));
    if (adding) {
        const qint32 id = platform::db::NextAutoNumber(QStringLiteral("Customers"), db);
        db.execute(QStringLiteral("INSERT INTO tCustomer (nCustID, %1, sEMail, sEMailKey, "
                                  "nCustType, nrefCustid, bCustDefault) "
                                  "VALUES (?, %2, ?, ?, ?, ?, 0)")
                       .arg(contactFieldColumnList(), marks.join(QLatin1Char(','))),
                   QVariantList{id} + fieldValues(out.saved.fields) +
                       QVariantList{out.saved.email, emailKey(out.saved.email), entryType, id});
        writeAddresses(db, id, draft.addresses, def);
        out.saved.customerId = id;
    } else {
        QStringList sets;
        for (const FieldColumn &c : contactFieldColumns())
            sets.append(QLatin1String(c.column) + QLatin1String(" = ?"));
        const int changed = db.execute(
            QStringLiteral("UPDATE tCustomer SET %1, sEMail = ?, sEMailKey = ? WHERE nCustID = ?")
                .arg(sets.join(QStringLiteral(", "))),
            fieldValues(out.saved.fields) +
                QVariantList{out.saved.email, emailKey(out.saved.email), customerId});
        if (changed == 0)
            throw platform::ComError(
                5, QStringLiteral("Contavo"),
                QStringLiteral("The contact %1 no longer exists; another user may have deleted it")
                    .arg(name));
        db.execute(QStringLiteral("DELETE FROM tRefMailAddr WHERE nCustId = ?"), {customerId});
        writeAddresses(db, customerId, draft.addresses, def);
        db.execute(QStringLiteral("UPDATE tGroupMembers SET sgroupmembers = ? WHERE nCustId = ?"),
                   {name, customerId});
        out.saved.customerId = customerId;
    }
    tx.commit();
    return out;
}

} // namespace contavos
