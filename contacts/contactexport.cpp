#include "contacts/contactexport.h"

#include "platform/core/comerror.h"
#include "platform/core/filemodes.h"
#include "platform/db/database.h"

#include <QSaveFile>
#include <QStringList>
#include <cerrno>
#include <cstring>

namespace contavos {

namespace {

const QStringList &exportColumns()
{
    static const QStringList columns{
        "nCustID",        "sFirstName",   "smiddleinitial", "sLastName",      "sSuffix",
        "sTitle",         "sEMail",       "sHomeaddress",   "sHomecity",      "sHomestate",
        "sHomezipcode",   "sHomecountry", "sHomephone",     "sHomefax",       "sHomemobile",
        "sOfficeaddress", "sOfficecity",  "sOfficestate",   "sOfficezipcode", "sOfficecountry",
        "sOfficephone",   "sDisplayname", "sOfficefax",     "sPager",         "sOffice",
        "sJobTitle",      "sDepartment",  "scompanyname"};
    return columns;
}

// How often a long export reports its progress.
constexpr int ProgressEvery = 500;

} // namespace

namespace {

// A number or a telephone number: digits with blanks, brackets, points,
// slashes and hyphens, and no letter or sign a formula could call on.
bool isNumberLike(QStringView rest)
{
    bool digit = false;
    for (const QChar c : rest) {
        if (c.isDigit())
            digit = true;
        else if (!QStringLiteral(" ().-/").contains(c))
            return false;
    }
    return digit;
}

} // namespace

QString exportField(const QString &value)
{
    QString v = value.trimmed();
    // "+44 20 7946 0958" and "-5" stay as they are; "+cmd|..." and "=1+2" do not.
    const bool formula =
        !v.isEmpty() && (v.front() == QLatin1Char('=') || v.front() == QLatin1Char('@') ||
                         ((v.front() == QLatin1Char('+') || v.front() == QLatin1Char('-')) &&
                          !isNumberLike(QStringView(v).mid(1))));
    if (formula)
        v.prepend(QLatin1Char('\''));
    if (v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"')) ||
        v.contains(QLatin1Char('\r')) || v.contains(QLatin1Char('\n'))) {
        v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        v = QLatin1Char('"') + v + QLatin1Char('"');
    }
    return v;
}

QString exportLine(const platform::db::Row &row)
{
    QStringList fields;
    for (int i = 0; i < row.size(); ++i)
        fields.append(exportField(row.value(i).isNull() ? QString() : row.value(i).toString()));
    return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString exportQuery()
{
    return QStringLiteral("SELECT %1 FROM tCustomer ORDER BY nCustID")
        .arg(exportColumns().join(QLatin1Char(',')));
}

bool writeExport(platform::db::Database &db, const QString &path, const ExportProgress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw platform::ComError(
            75, QStringLiteral("Contavo"),
            QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
    // The customers' addresses are the user's to pass on: the file is his
    // alone, made so before a byte is in it.
    if (!platform::filemodes::keepPrivate(file.handle())) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        throw platform::ComError(
            75, QStringLiteral("Contavo"),
            QStringLiteral("The file %1 cannot be made private: %2").arg(path, reason));
    }
    auto cursor = db.openCursor(exportQuery());
    const int total = progress ? cursor->count() : 0;
    platform::db::Row row;
    int done = 0;
    while (cursor->next(row)) {
        file.write(exportLine(row).toUtf8());
        if (progress && ++done % ProgressEvery == 0 && !progress(done, total)) {
            file.cancelWriting();
            return false;
        }
    }
    if (progress && !progress(done, total)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        throw platform::ComError(
            75, QStringLiteral("Contavo"),
            QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
    return true;
}

} // namespace contavos
