// Runs receive runs of the mail server against the given database, for
// tests that kill it part way or give it a store of its own.
//   receipt_runner <connection text> <attachments folder> <key file> [leave|delete]
//                  [<polls, 1 unless given> [<log folder, the attachments folder unless given>]]

#include "platform/db/database.h"
#include "server/mailflow/mailflow.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr,
                     "usage: receipt_runner <connection> <attachments> <key file> [leave]\n");
        return 2;
    }
    try {
        auto db = std::make_shared<platform::db::Database>();
        db->setConnectionString(args[1]);
        db->open();
        mailflow::MailFlowContext context;
        context.db = db;
        context.attachmentsPath = args[2];
        context.logPath = args.size() > 6 ? args[6] : args[2];
        context.keyFile = args[3];
        // Several batches in a small mailbox, so that a kill lands between them.
        if (qEnvironmentVariableIsSet("QUORVEL_RECEIPT_BATCH_MAILS"))
            context.batchMails = qEnvironmentVariableIntValue("QUORVEL_RECEIPT_BATCH_MAILS");
        // A short wait of the sweep for a staging commit still pending.
        if (qEnvironmentVariableIsSet("QUORVEL_RECEIPT_SWEEP_WAIT_MS"))
            context.sweepWaitLimit = std::chrono::milliseconds(
                qEnvironmentVariableIntValue("QUORVEL_RECEIPT_SWEEP_WAIT_MS"));
        context.leaveMessages = args.size() > 4 && args[4] == QLatin1String("leave");
        context.showError = [](const QString &text, const QString &) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        };
        mailflow::MailFlow flow(context);
        const int polls = args.size() > 5 ? args[5].toInt() : 1;
        for (int i = 0; i < polls; ++i)
            flow.ReceiveAccounts(QString());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
