#include "reports/viewer/gazettoserver.h"

#include "platform/core/comerror.h"
#include "platform/remoting/channel.h"
#include "platform/remoting/protocol.h"
#include "reports/viewer/cgazetto.h"
#include "reports/viewer/frmmdigazetto.h"
#include "reports/viewer/gazettoclass.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>
#include <functional>
#include <memory>

Q_LOGGING_CATEGORY(lcGazetto, "quorvel.gazetto", QtInfoMsg)

namespace gazetto {

using platform::ComError;
using platform::remoting::Channel;
namespace remoting = platform::remoting;

namespace {

// One client's object. It goes when its connection has closed and no launch
// of it is under way (a launch waits in nested loops: messages, print dialog).
struct Session
{
    std::unique_ptr<cGazetto> object = std::make_unique<cGazetto>();
    int busy = 0;
    bool released = false;
};

struct LaunchArgs
{
    QString path, title, sqlString, formula;
    std::optional<qint64> rows; // the caller's rows object
    bool directPrint = false;
};

std::optional<LaunchArgs> readArgs(const QJsonArray &a, ComError &why)
{
    if (a.size() < 2 || a.size() > 6) {
        why = ComError(remoting::WrongArgumentCount, errorSource(),
                       QStringLiteral("Wrong number of arguments or invalid property assignment"));
        return std::nullopt;
    }
    const auto text = [&a](int i, QString &to) {
        if (i >= a.size() || a.at(i).isNull())
            return true;
        if (!a.at(i).isString())
            return false;
        to = a.at(i).toString();
        return true;
    };
    LaunchArgs l;
    bool ok = text(0, l.path) && text(1, l.title) && text(4, l.sqlString) && text(5, l.formula);
    if (a.size() > 2 && !a.at(2).isNull()) {
        l.rows = remoting::refId(a.at(2));
        ok = ok && l.rows.has_value();
    }
    if (a.size() > 3 && !a.at(3).isNull()) {
        ok = ok && (a.at(3).isBool() || a.at(3).isDouble());
        l.directPrint = a.at(3).isBool() ? a.at(3).toBool() : a.at(3).toDouble() != 0;
    }
    if (!ok) {
        why = ComError(remoting::TypeMismatch, errorSource(), QStringLiteral("Type mismatch"));
        return std::nullopt;
    }
    return l;
}

using RowsDone = std::function<void(std::optional<reports::ReportRows>, const ComError *)>;

// The caller's rows as they come in, piece by piece; each answer comes on the
// event loop, and `done` is called exactly once.
struct Pull
{
    QPointer<Channel> channel;
    qint64 object = 0;
    qint64 size = 0;
    QByteArray bytes;
    RowsDone done;

    void fail(const ComError &e) { done(std::nullopt, &e); }
};

ComError broken(const QString &why)
{
    return ComError(remoting::TypeMismatch, errorSource(), why);
}

void readNext(const std::shared_ptr<Pull> &pull)
{
    if (!pull->channel)
        return pull->fail(ComError(remoting::CallFailed, errorSource(),
                                   QStringLiteral("The caller went before its rows came")));
    const qint64 at = pull->bytes.size();
    if (at == pull->size) {
        std::optional<reports::ReportRows> rows = decodeRows(pull->bytes);
        if (!rows)
            return pull->fail(broken(QStringLiteral("The rows handed over cannot be read")));
        return pull->done(std::move(rows), nullptr);
    }
    const qint64 length = std::min<qint64>(ReadBytes, pull->size - at);
    pull->channel->call(pull->object, QStringLiteral("Read"), {double(at), double(length)},
                        ReadTimeoutMs, [pull, length](const QJsonValue &v, const ComError *error) {
                            if (error)
                                return pull->fail(*error);
                            const QByteArray piece = QByteArray::fromBase64(
                                v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
                            if (!v.isString() || piece.size() != length)
                                return pull->fail(
                                    broken(QStringLiteral("The rows came back broken")));
                            pull->bytes.append(piece);
                            readNext(pull);
                        });
}

void pullRows(QPointer<Channel> channel, qint64 object, RowsDone done)
{
    auto pull = std::make_shared<Pull>();
    pull->channel = channel;
    pull->object = object;
    pull->done = std::move(done);
    channel->call(object, QStringLiteral("Size"), {}, ReadTimeoutMs,
                  [pull](const QJsonValue &v, const ComError *error) {
                      if (error)
                          return pull->fail(*error);
                      const double size = v.toDouble(-1);
                      if (size < 0 || size > double(MaxRowBytes) || size != double(qint64(size)))
                          return pull->fail(
                              broken(QStringLiteral("The rows handed over are too big")));
                      pull->size = qint64(size);
                      pull->bytes.reserve(pull->size);
                      readNext(pull);
                  });
}

} // namespace

GazettoServer::GazettoServer(QObject *parent) : QObject(parent), m_listener(progId())
{
    connect(&m_listener, &remoting::LocalListener::channelOpened, this, &GazettoServer::serve);
}

GazettoServer::~GazettoServer() = default;

void GazettoServer::listen(const QString &socketPath)
{
    m_listener.listen(socketPath);
}

bool GazettoServer::idle() const
{
    return cGazetto::liveObjects() == 0 && !frmMdiGazetto::current();
}

void GazettoServer::serve(Channel *channel)
{
    auto session = std::make_shared<Session>();
    QPointer<Channel> c(channel);
    const auto release = [this, session] {
        if (!session->released || session->busy > 0 || !session->object)
            return;
        session->object.reset();
        if (idle())
            emit becameIdle();
    };
    connect(channel, &Channel::closed, this, [session, release] {
        session->released = true;
        release();
    });
    channel->setCallHandler([this, c, session, release](const Channel::Call &call) {
        if (call.object != 0 ||
            call.member.compare(QLatin1String("LaunchReport"), Qt::CaseInsensitive) != 0) {
            c->replyError(call.id, ComError(remoting::NoSuchMember, errorSource(),
                                            QStringLiteral(
                                                "Object doesn't support this property or method")));
            return;
        }
        ComError why(0, QString(), QString());
        const std::optional<LaunchArgs> args = readArgs(call.args, why);
        if (!args) {
            c->replyError(call.id, why);
            return;
        }
        ++session->busy;
        const qint64 id = call.id;
        const auto launch = [this, c, session, release, id, args](const reports::ReportRows &rows) {
            const long r = session->object->LaunchReport(
                args->path, args->title, rows, args->directPrint, args->sqlString, args->formula);
            if (c)
                c->reply(id, double(r));
            --session->busy;
            release();
        };
        if (!args->rows) {
            launch({});
            return;
        }
        pullRows(c, *args->rows,
                 [c, session, release, id, launch](std::optional<reports::ReportRows> rows,
                                                   const ComError *error) {
                     if (rows) {
                         launch(*rows);
                         return;
                     }
                     qCInfo(lcGazetto).noquote() << "a launch's rows did not come:"
                                                 << (error ? error->description() : QString());
                     if (c && error)
                         c->replyError(id, *error);
                     --session->busy;
                     release();
                 });
    });
}

} // namespace gazetto
