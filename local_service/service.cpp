/*
 * Answers the HTTP side of a local service: a command gateway, uploads, pictures and media, a few
 * web pages, and control calls under /_test/. Every request enters through route(), which picks
 * the method that answers it. Command handlers, seed shapers and extra control paths sit in
 * process-wide tables and must be registered before the request or the seed reading that needs
 * them. Control calls queue faults, which later matching requests use up, and read back the log
 * that the other methods write. Seeds are read once and stay unchanged, while state, faults and
 * the log last until a reset.
 */
#include "service.h"

#include "handlers/goods_publishing.h"
#include "poison.h"

#include "kavri_app/json/json.h"

#include <QBuffer>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QUrlQuery>

#include <map>

namespace local {

namespace json = kavri::json;

namespace {

// A static inside a function is built on first use, so registration objects in other source files
// may be constructed in any order and still find the table ready.
QHash<QString, CommandHandler>& handlers() {
    static QHash<QString, CommandHandler> table;
    return table;
}

// The key is the running order: lower numbers come first, and shapers with equal numbers keep the
// order in which they were registered.
std::multimap<int, SeedShaper>& shapers() {
    static std::multimap<int, SeedShaper> table;
    return table;
}

QHash<QByteArray, ControlHandler>& controls() {
    static QHash<QByteArray, ControlHandler> table;
    return table;
}

HttpResponse jsonResponse(const QVariant& value, int status = 200) {
    HttpResponse r;
    r.status = status;
    r.body = json::write(value);
    return r;
}

// Finds one parameter of a header such as: form-data; name="a"; filename="b.png". Asking for
// "name" gives a, since each piece has to begin with the name and an equals sign, which
// "filename=" does not. Names are compared with case, and a missing parameter gives an empty
// array.
QByteArray headerParam(const QByteArray& header, const QByteArray& name) {
    for (QByteArray part : header.split(';')) {
        part = part.trimmed();
        if (part.startsWith(QByteArray(name + '='))) {
            QByteArray v = part.mid(name.size() + 1);
            if (v.startsWith('"') && v.endsWith('"'))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return {};
}

// One section of a form body. An empty filename marks an ordinary field, which is how upload()
// tells fields from files.
struct Part {
    QByteArray name;
    QByteArray filename;
    QByteArray data;
};

// Steps from delimiter to delimiter and gathers what lies between. A part without its blank line
// or its following delimiter ends the walk, and the parts completed before it are still returned.
QList<Part> parseMultipart(const QByteArray& body, const QByteArray& boundary) {
    QList<Part> parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes straight after the delimiter mark the end of the whole body.
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0)
            break;
        Part p;
        // Splitting at the line feed leaves a carriage return on each line, which the trimming
        // below removes before the parameters are read.
        for (const QByteArray& line : body.mid(pos, headEnd - pos).split('\n')) {
            if (line.toLower().startsWith("content-disposition")) {
                p.name = headerParam(line.trimmed(), "name");
                p.filename = headerParam(line.trimmed(), "filename");
            }
        }
        // The line break before a delimiter belongs to the delimiter, so it is part of the search
        // and stays out of the data.
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), headEnd + 4);
        if (next < 0)
            break;
        // With the blank line found at 40 and the next delimiter's line break at 54, the data
        // starts at 44 and is 54 - 40 - 4 = 10 bytes long.
        p.data = body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(p);
        // Steps over the line break, so that the loop starts again exactly on the delimiter.
        pos = next + 2;
    }
    return parts;
}

// Turns a client's file name into one plain path component. "../a b.png" first becomes
// ".._a_b.png", then loses its leading dots and ends as "_a_b.png". Letters outside ASCII become
// underscores too, and a name with nothing left becomes "file".
QString safeName(const QByteArray& raw) {
    QString out;
    for (QChar c : QString::fromUtf8(raw))
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'-' || c == u'_'
                   ? c
                   : QChar(u'_');
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    return out.isEmpty() ? QStringLiteral("file") : out;
}

QByteArray makeImage(int w, int h, QColor from, QColor to, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(img.rect(), g);
    // Painting has to be finished before the image is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

// A two-frame 8x8 GIF (red, then blue).
QByteArray animatedGif() {
    return QByteArray::fromHex(
        "47494638396108000800800000ff00000000ff21ff0b4e45545343415045322e30030100000021f904080a0000002c000000"
        "0008000800000206848fa9cbed5d0021f904080a0000002c00000000080008000002068c8fa9cbed5d003b");
}

// A still picture with one pixel at half opacity.
QByteArray halfTransparentPng() {
    // The format needs an alpha channel, or the half opacity of the one pixel would be lost.
    QImage img(64, 48, QImage::Format_ARGB32);
    img.fill(QColor(0x36, 0xd1, 0xdc));
    img.setPixelColor(10, 10, QColor(0x36, 0xd1, 0xdc, 128));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// RIFF files store their sizes with the lowest byte first: 0x01020304 becomes the bytes 04 03 02
// 01.
QByteArray le32(quint32 v) {
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}

// A RIFF chunk is a four-letter tag, a size and the payload. The size leaves out the padding byte
// that an odd payload gets: 5 bytes of payload are written with size 5 and take 4 + 4 + 5 + 1 = 14
// bytes in all. The tag must have at least four characters.
QByteArray chunk(const char* fourcc, const QByteArray& payload) {
    QByteArray c = QByteArray(fourcc, 4) + le32(quint32(payload.size())) + payload;
    if (payload.size() % 2)
        c.append('\0');
    return c;
}

// An animated WebP of two frames, built from still frames encoded by Qt: the extended header
// (with its animation flag), the loop chunk, then one frame chunk per picture.
QByteArray animatedWebp(int w, int h) {
    QByteArray frames;
    for (const QColor& color : {QColor(0xff, 0x9a, 0x8b), QColor(0x8b, 0x5c, 0xf6)}) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(color);
        QByteArray still;
        QBuffer buf(&still);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "WEBP", 90);
        const QByteArray bitstream = still.mid(12); // the "VP8 " or "VP8L" chunk after the RIFF header
        QByteArray anmf(16, 0);                     // x, y (24 bits each), width-1, height-1 (24 bits each)
        // Sizes are stored less one, so a width of 40 is written as 39. Two of the three bytes of
        // each field are filled, which holds sizes up to 65536; the third stays zero.
        anmf[6] = char((w - 1) & 0xff), anmf[7] = char((w - 1) >> 8);
        anmf[9] = char((h - 1) & 0xff), anmf[10] = char((h - 1) >> 8);
        anmf[12] = char(100); // duration 100 ms
        anmf[15] = 0;
        frames += chunk("ANMF", anmf + bitstream);
    }
    QByteArray vp8x(10, 0);
    vp8x[0] = 0x02; // animation
    vp8x[4] = char((w - 1) & 0xff), vp8x[5] = char((w - 1) >> 8);
    vp8x[7] = char((h - 1) & 0xff), vp8x[8] = char((h - 1) >> 8);
    QByteArray anim(6, 0); // background colour, loop count 0 (for ever)
    const QByteArray body = QByteArray("WEBP") + chunk("VP8X", vp8x) + chunk("ANIM", anim) + frames;
    // The outer size counts from the "WEBP" tag onwards, without the eight bytes of "RIFF" and the
    // size itself.
    return QByteArray("RIFF") + le32(quint32(body.size())) + body;
}

// A built-in picture, drawn once per build like the seeded ones (its type follows its address).
QByteArray builtInPicture(const QString& path, const std::function<QByteArray()>& draw) {
    constexpr quint64 kBuiltInVersion = 1; // raise when a built-in picture changes
    return cachedPicture(path, QStringLiteral("built in"), kBuiltInVersion,
                         [&] {
                             // The content type stays empty here, because image() works it out
                             // from the bytes and the address.
                             return DrawnPicture{draw(), {}};
                         })
        .bytes;
}

} // namespace

// A second registration for the same command replaces the first.
HandlerRegistration::HandlerRegistration(const char* command, CommandHandler handler) {
    handlers().insert(QString::fromUtf8(command), std::move(handler));
}

// Shapers add up instead of replacing each other. One registered after the seeds were read has no
// effect on that reading.
SeedShaping::SeedShaping(int order, SeedShaper shaper) {
    shapers().emplace(order, std::move(shaper));
}

ControlRegistration::ControlRegistration(const char* path, ControlHandler handler) {
    controls().insert(QByteArray(path), std::move(handler));
}

namespace {
// An invalid error code or data value leaves its key out altogether, so a client sees a missing
// key and not a null. Result and Message are present in every envelope.
QVariantMap envelopeOf(const CommandReply& reply) {
    QVariantMap m;
    m.insert(QStringLiteral("Result"), QVariant::fromValue<qint64>(reply.result));
    m.insert(QStringLiteral("Message"), reply.message);
    if (reply.errorCode.isValid())
        m.insert(QStringLiteral("ErrorCode"), reply.errorCode);
    if (reply.data.isValid())
        m.insert(QStringLiteral("Data"), reply.data);
    return m;
}
} // namespace

QByteArray envelopeBytes(const CommandReply& reply) {
    return json::write(envelopeOf(reply));
}

LocalService::LocalService(const QString& dataDir, QObject* parent)
    : QObject(parent), _http([this](const HttpRequest& r) { return route(r); }), _push(this),
      _dataDir(dataDir) {
    // Opening a file for writing does not create its folder, so the upload folder has to exist
    // before the first upload.
    _dataDir.mkpath(QStringLiteral("upload"));
    loadSeeds();
    // Pictures of known sizes and formats for the image host, drawn on their first request: most
    // runs of the service (one per test) never ask for them.
    _builtInPictures = {
        {QStringLiteral("demo/avatar.png"),
         [] { return makeImage(200, 200, QColor(0xff, 0x9a, 0x8b), QColor(0x8b, 0x5c, 0xf6), "PNG"); }},
        {QStringLiteral("demo/cover.jpg"),
         [] { return makeImage(1200, 800, QColor(0x36, 0xd1, 0xdc), QColor(0x5b, 0x86, 0xe5), "JPG"); }},
        {QStringLiteral("demo/tall.jpg"),
         [] { return makeImage(600, 1600, QColor(0xf7, 0x97, 0x1e), QColor(0xff, 0xd2, 0x00), "JPG"); }},
        {QStringLiteral("demo/banner.jpg"),
         [] { return makeImage(1500, 600, QColor(0xee, 0x9c, 0xa7), QColor(0xff, 0xdd, 0xe1), "JPG"); }},
        {QStringLiteral("demo/still.webp"),
         [] { return makeImage(320, 240, QColor(0x36, 0xd1, 0xdc), QColor(0x8b, 0x5c, 0xf6), "WEBP"); }},
        {QStringLiteral("demo/anim.webp"), [] { return animatedWebp(40, 30); }},
        {QStringLiteral("demo/anim.gif"), [] { return animatedGif(); }},
        {QStringLiteral("demo/alpha.png"), [] { return halfTransparentPng(); }},
    };
}

bool LocalService::listen(quint16 httpPort, quint16 pushPort) {
    // The push port is tried once the HTTP port is open. A false result does not tell which of the
    // two failed.
    return _http.listen(httpPort) && _push.listen(pushPort);
}

QString LocalService::imageBase() const {
    return QStringLiteral("http://127.0.0.1:%1/img/").arg(httpPort());
}

// Seed files of an area may carry fixed answers under "answers" (command -> Data); a handler
// of the same command wins over them.
// The seeds are read only, so they are gathered once.
const QVariantMap& LocalService::seededAnswers() {
    if (!_seededAnswers) {
        QVariantMap all;
        // The areas are merged in key order, and a later insert replaces an earlier one: if areas
        // "a" and "b" both answer a command, the answer of "b" stays. The area named "answers" is
        // left out, as gateway() looks there first.
        for (auto it = _seeds.cbegin(); it != _seeds.cend(); ++it)
            if (it.key() != QLatin1String("answers"))
                all.insert(it->toMap().value(QStringLiteral("answers")).toMap());
        _seededAnswers = std::move(all);
    }
    return *_seededAnswers;
}

const QHash<QString, SeedPicture>& LocalService::seedPictures() {
    // Gathered on the first call, since walking all the seeds costs time that a run without
    // pictures need not spend.
    if (!_seedPictures)
        _seedPictures = seededPictures(_seeds);
    return *_seedPictures;
}

// The seeds' own picture of that address wins over what an answer named it with.
const SeedPicture* LocalService::pictureFor(const QString& path) {
    // The pointer returned leads into a hash table. An insertion into that table may move its
    // entries, so use the pointer at once and do not keep it.
    if (const auto seeded = seedPictures().constFind(path); seeded != seedPictures().cend())
        return &seeded.value();
    if (const auto named = _namedPictures.constFind(path); named != _namedPictures.cend())
        return &named.value();
    return nullptr;
}

namespace {
// Seeds read ahead of a fork (the spawner's), shared by every service made in the process.
std::optional<QVariantMap>& seedsReadAhead() {
    static std::optional<QVariantMap> seeds;
    return seeds;
}
} // namespace

void LocalService::readSeedsAhead() {
    // Call this before making the services that should share the result; one made earlier has
    // already read its own. The shapers have to be registered by then as well.
    seedsReadAhead() = readSeeds();
}

void LocalService::loadSeeds() {
    // The seeds are read only, so a copy read ahead is as good as a fresh reading.
    _seeds = seedsReadAhead() ? *seedsReadAhead() : readSeeds();
}

// Builds a map from file name to parsed content: ":/seed/shop.json" ends up under "shop". A file
// that cannot be opened is passed over, and one that does not parse is passed over with a warning,
// so the other areas still load.
QVariantMap LocalService::readSeeds() {
    QVariantMap seeds;
    QDirIterator it(QStringLiteral(":/seed"));
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QString error;
        const auto v = json::parse(f.readAll(), &error);
        if (!v) {
            qWarning().noquote() << "seed file is not JSON:" << path << error;
            continue;
        }
        seeds.insert(QFileInfo(path).completeBaseName(), *v);
    }
    // Shapers run after every file is in, so one may combine several areas. Each sees the changes
    // made by those before it.
    for (const auto& [order, shape] : shapers())
        shape(seeds);
    return seeds;
}

// Puts log, faults, state and push settings back to their starting values. Drawn pictures, picture
// addresses named by answers, the census, open push connections and the count of accepted ones all
// stay as they are.
void LocalService::reset() {
    _requests.clear();
    _faults.clear();
    _state.clear();
    _push.clearReceived();
    _push.setMode(PushServer::Mode::Accept);
    _push.setSendInit(true);
    // The seeds are read only (every handler builds its own state from a copy), so what the
    // constructor parsed is still what the files say: parsing them again made each reset cost
    // as much as a start.
}

// Hands out the oldest queued fault that fits and uses up one of its turns. A fault without a
// command fits any command on its path; one with a command needs an exact match.
std::optional<Fault> LocalService::takeFault(const QByteArray& path, const QString& command) {
    for (qsizetype i = 0; i < _faults.size(); ++i) {
        Fault& f = _faults[i];
        if (f.path != path || (!f.command.isEmpty() && f.command != command))
            continue;
        // Copied before the removal below, which would leave the reference pointing at an entry
        // that is gone. A fault queued with 2 turns is served twice; one with 1, 0 or fewer is
        // served once.
        Fault copy = f;
        if (--f.times <= 0)
            _faults.removeAt(i);
        return copy;
    }
    return std::nullopt;
}

void LocalService::record(const HttpRequest& req, const QString& command, const QVariant& envelope) {
    QVariantMap headers;
    for (auto it = req.headers.cbegin(); it != req.headers.cend(); ++it)
        headers.insert(QString::fromUtf8(it.key()), QString::fromUtf8(it.value()));
    QVariantMap r;
    r.insert(QStringLiteral("path"), QString::fromUtf8(req.path));
    r.insert(QStringLiteral("method"), QString::fromUtf8(req.method));
    r.insert(QStringLiteral("headers"), headers);
    r.insert(QStringLiteral("command"), command);
    // The key is missing when the body was not JSON, so the log shows the difference between no
    // envelope and an empty one.
    if (envelope.isValid())
        r.insert(QStringLiteral("envelope"), envelope);
    r.insert(QStringLiteral("bodySize"), QVariant::fromValue<qint64>(req.body.size()));
    _requests.append(r);
}

HttpResponse LocalService::route(const HttpRequest& req) {
    // The order of the tests matters. Control paths come first and take any method, and pictures
    // come before the general GET, which would otherwise treat their addresses as web pages.
    if (req.path.startsWith("/_test/"))
        return control(req);
    if (req.path == "/gateway" && req.method == "POST")
        return gateway(req);
    if (req.path == "/upload2" && req.method == "POST")
        return upload(req);
    if (req.path.startsWith("/img/") && (req.method == "GET" || req.method == "HEAD"))
        return image(req);
    if (req.method == "GET")
        return webPage(req);
    HttpResponse r;
    r.status = 404;
    r.contentType = "text/plain";
    r.body = "not found";
    return r;
}

// Reads the envelope, logs it, then answers from a fault, a handler or a seeded answer, in that
// order.
HttpResponse LocalService::gateway(const HttpRequest& req) {
    QString error;
    const auto parsed = json::parse(req.body, &error);
    const QVariantMap envelope = parsed ? parsed->toMap() : QVariantMap();
    const QVariantMap commandMap = envelope.value(QStringLiteral("Command")).toMap();
    // The map is sorted by key, so of several commands in one envelope the first in that order is
    // run. An empty map has no first key, hence the test.
    const QString command = commandMap.isEmpty() ? QString() : commandMap.firstKey();
    // Logged before any fault is looked at, so a request whose answer is later dropped or replaced
    // still shows in the log.
    record(req, command, parsed ? *parsed : QVariant());

    HttpResponse response;
    const auto fault = takeFault("/gateway", command);
    // A fault with a body or a status replaces the answer, and the handler does not run. One with
    // neither, such as a mere delay, lets the command run as usual and affects the delivery below.
    if (fault && (!fault->body.isEmpty() || fault->status)) {
        response.status = fault->status ? fault->status : 200;
        response.body = fault->body;
        if (!fault->contentType.isEmpty())
            response.contentType = fault->contentType;
    } else if (!parsed || command.isEmpty()) {
        // A body that is not JSON and an envelope without a command get the same failure.
        response.body = envelopeBytes(CommandReply::fail(-1, QStringLiteral("请求格式错误")));
    } else {
        const QVariant session = envelope.value(QStringLiteral("SessionId"));
        // A null session becomes an empty string, so handlers have one form of "no session" to
        // test for.
        CommandContext ctx{*this, command, commandMap.value(command).toMap(), envelope,
                           json::isNull(session) ? QString() : session.toString()};
        CommandReply reply;
        // A registered handler comes first, then the "answers" seed, then the answers kept inside
        // the areas. A command found in none of them gets a failure that names it.
        if (auto h = handlers().find(command); h != handlers().end())
            reply = (*h)(ctx);
        else if (const QVariantMap answers = seed(QStringLiteral("answers")); answers.contains(command))
            reply = CommandReply::ok(answers.value(command));
        else if (const QVariantMap& answers = seededAnswers(); answers.contains(command))
            reply = CommandReply::ok(answers.value(command));
        else
            reply = CommandReply::fail(-1, QStringLiteral("未知命令: ") + command);
        // A picture a handler names (a member the seeds do not describe, a kit's icon) is served
        // as the seeds' own are, so no answer names an address the image host refuses.
        if (reply.data.isValid())
            addNamedPictures(reply.data, _namedPictures);
        // This comes after the picture addresses were gathered, so the ones kept are those the
        // answer really named. The data is altered and counted first, then the envelope around it.
        if (_poison) {
            if (reply.data.isValid())
                reply.data = poisoned(reply.data, *_poison, &_census);
            QVariantMap envelope = envelopeOf(reply);
            poisonEnvelope(envelope, *_poison);
            response.body = writePoisoned(envelope, *_poison);
        } else {
            response.body = envelopeBytes(reply);
        }
    }
    // Applies to every branch above: a fault with just a delay of 500 sends the ordinary reply
    // with that delay set.
    if (fault) {
        response.delayMs = fault->delayMs;
        response.held = fault->held;
        response.drop = fault->drop;
        response.endless = fault->endless;
    }
    return response;
}

HttpResponse LocalService::upload(const HttpRequest& req) {
    // Logged at once without fields. They are added further down, after the body has been parsed,
    // so an upload answered by a fault keeps this bare entry.
    record(req, QString(), QVariant());
    HttpResponse response;
    const auto fault = takeFault("/upload2", QString());
    if (fault && (!fault->body.isEmpty() || fault->status)) {
        response.status = fault->status ? fault->status : 200;
        response.body = fault->body;
    } else {
        const QByteArray boundary = headerParam(req.headers.value("content-type"), "boundary");
        const QList<Part> parts = parseMultipart(req.body, boundary);
        QVariantMap fields;
        QVariantMap fileInfo;
        for (const Part& p : parts) {
            // A part named "file" counts as a file even when it gives no file name.
            if (!p.filename.isEmpty() || p.name == "file") {
                // The name joins the time in milliseconds and the cleaned file name, as in
                // upload/1700000000000_a.png. This relative path goes into the answer, and image()
                // opens the same path under the data folder.
                const QString stored = QStringLiteral("upload/%1_%2")
                                           .arg(QDateTime::currentMSecsSinceEpoch())
                                           .arg(safeName(p.filename));
                QFile out(_dataDir.filePath(stored));
                if (out.open(QIODevice::WriteOnly))
                    out.write(p.data);
                // When a form holds several files, each is written, while the log and the answer
                // describe the last one.
                fileInfo.insert(QStringLiteral("stored"), stored);
                fileInfo.insert(QStringLiteral("filename"), QString::fromUtf8(p.filename));
                fileInfo.insert(QStringLiteral("size"), QVariant::fromValue<qint64>(p.data.size()));
            } else {
                fields.insert(QString::fromUtf8(p.name), QString::fromUtf8(p.data));
            }
        }
        // The last entry is the one logged at the top of this call. The map comes out of its
        // variant as a copy, so it is changed and then put back.
        QVariantMap last = _requests.last().toMap();
        last.insert(QStringLiteral("fields"), fields);
        last.insert(QStringLiteral("file"), fileInfo);
        _requests.last() = last;
        if (fileInfo.isEmpty()) {
            response.body = envelopeBytes(CommandReply::fail(-1, QStringLiteral("没有文件")));
        } else {
            const QString uri = fileInfo.value(QStringLiteral("stored")).toString();
            // One stored path is given under several keys, so whichever of them a caller reads
            // leads to the same file. CosUrl alone is a full address.
            QVariantMap data;
            data.insert(QStringLiteral("uri"), uri);
            data.insert(QStringLiteral("CosUrl"), QString(imageBase() + uri));
            data.insert(QStringLiteral("faceUri"), uri);
            data.insert(QStringLiteral("coverImg"), uri);
            data.insert(QStringLiteral("thankImg"), uri);
            data.insert(QStringLiteral("games"), uri);
            data.insert(QStringLiteral("Temp"), uri);
            response.body = envelopeBytes(CommandReply::ok(data, QStringLiteral("上传成功")));
        }
    }
    if (fault) {
        response.delayMs = fault->delayMs;
        response.held = fault->held;
        response.drop = fault->drop;
        response.endless = fault->endless;
    }
    return response;
}

// Tries its sources in turn, and the first to give bytes wins: pictures in memory, built-in ones,
// those named by seeds or answers, clips, delivery files, uploads. Empty bytes mean "not found
// yet" at every step.
HttpResponse LocalService::image(const HttpRequest& req) {
    record(req, QString(), QVariant());
    // Cuts off "/img/", so "/img/demo/avatar.png" is looked up as "demo/avatar.png".
    const QString path = QString::fromUtf8(req.path.mid(5));
    HttpResponse r;
    QByteArray bytes = _images.value(path);
    QByteArray contentType;
    if (bytes.isEmpty()) {
        if (const auto draw = _builtInPictures.constFind(path); draw != _builtInPictures.cend()) {
            // Drawn on the first request and kept in memory, so the next one stops at the lookup
            // above.
            bytes = builtInPicture(path, *draw);
            _images.insert(path, bytes);
        }
    }
    if (const SeedPicture* picture = bytes.isEmpty() ? pictureFor(path) : nullptr) {
        DrawnPicture drawn = drawPicture(path, *picture);
        bytes = drawn.bytes;
        contentType = drawn.contentType;
        // The bytes are kept without their content type. A repeated request therefore relies on
        // the signature and extension tests further down.
        _images.insert(path, bytes);
    }
    // Every seeded video and voice address plays the one seeded clip of its kind.
    const bool video = path.startsWith(QLatin1String("video/")) && path.endsWith(QLatin1String(".mp4"));
    const bool voice = path.startsWith(QLatin1String("voice/")) && path.endsWith(QLatin1String(".m4a"));
    if (bytes.isEmpty() && (video || voice)) {
        // Clips are read from disk on each request and are not kept in memory with the pictures.
        QFile f(_mediaDir.filePath(video ? QStringLiteral("clip.mp4") : QStringLiteral("voice.m4a")));
        if (f.open(QIODevice::ReadOnly)) {
            bytes = f.readAll();
            contentType = video ? "video/mp4" : "audio/mp4";
        }
    }
    // A seller's seeded delivery files: bytes of their seeded size, so a size query has its answer.
    if (const qint64 size = goods_publishing::deliveryFileSize(*this, path); bytes.isEmpty() && size >= 0) {
        // The content is all zero bytes, as the length is what counts: a size of 3 gives three of
        // them.
        bytes = QByteArray(size, '\0');
        contentType = "application/octet-stream";
    }
    // A path with two dots in a row is not looked up, since it could lead out of the upload
    // folder.
    if (bytes.isEmpty() && path.startsWith(QLatin1String("upload/")) && !path.contains(QLatin1String(".."))) {
        QFile f(_dataDir.filePath(path));
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    // This returns before any fault is taken, so a fault queued for an address without a picture
    // stays in the queue.
    if (bytes.isEmpty()) {
        r.status = 404;
        r.contentType = "text/plain";
        r.body = "no such image";
        return r;
    }
    // The signature overrules the address: a .webp picture that had to be drawn as PNG is
    // announced as PNG.
    if (bytes.startsWith("\x89PNG"))
        contentType = "image/png"; // a drawn picture of a format Qt does not write
    // Sources that gave no type are judged by their extension, compared with case; an unknown one
    // counts as JPEG.
    if (contentType.isEmpty())
        contentType = path.endsWith(QLatin1String(".png"))    ? "image/png"
                      : path.endsWith(QLatin1String(".gif"))  ? "image/gif"
                      : path.endsWith(QLatin1String(".webp")) ? "image/webp"
                      : path.endsWith(QLatin1String(".mp4"))  ? "video/mp4"
                      : path.endsWith(QLatin1String(".m4a"))  ? "audio/mp4"
                                                              : "image/jpeg";
    r.contentType = contentType;
    r.body = bytes;
    // Faults for pictures are matched by the full request path, "/img/" included, and must name no
    // command. A status alone changes the code and keeps the picture as the body.
    if (const auto fault = takeFault(req.path, QString())) {
        if (fault->status)
            r.status = fault->status;
        // An error page in place of the picture, as a misconfigured host answers.
        if (!fault->body.isEmpty())
            r.body = fault->body;
        if (!fault->contentType.isEmpty())
            r.contentType = fault->contentType;
        r.delayMs = fault->delayMs;
        r.held = fault->held;
        r.drop = fault->drop;
        r.endless = fault->endless;
    }
    return r;
}

// The website's pages: the agreements and the activities' rules, whatever their query ("?time=...").
HttpResponse LocalService::webPage(const HttpRequest& req) {
    static const QHash<QByteArray, QString> pages{
        {"/privacy/user.htm", QStringLiteral(":/web/user.html")},
        {"/privacy/privacy.html", QStringLiteral(":/web/privacy.html")},
        {"/privacy/service.htm", QStringLiteral(":/web/service.html")},
        {"/web/games.html", QStringLiteral(":/web/games.html")},
    };
    HttpResponse r;
    QFile page(pages.value(req.path));
    // An unknown path gives an empty file name, and the first test stops before that is opened.
    if (!pages.contains(req.path) || !page.open(QIODevice::ReadOnly)) {
        r.status = 404;
        r.contentType = "text/plain";
        r.body = "not found";
        return r;
    }
    // Logged once the page is open, so requests answered with 404 above leave no entry.
    record(req, QString(), QVariant());
    r.contentType = "text/html; charset=utf-8";
    r.body = page.readAll();
    // A page takes a fault's status and delivery settings but keeps its own text and content type.
    if (const auto fault = takeFault(req.path, QString())) {
        if (fault->status)
            r.status = fault->status;
        r.delayMs = fault->delayMs;
        r.held = fault->held;
        r.drop = fault->drop;
        r.endless = fault->endless;
    }
    return r;
}

HttpResponse LocalService::control(const HttpRequest& req) {
    // An empty body stands for an empty object, and one that is not JSON is treated alike, so each
    // call below falls back to its defaults. Control calls are not logged, so asking for the log
    // does not change it.
    const auto body = json::parse(req.body.isEmpty() ? QByteArray("{}") : req.body);
    const QVariantMap in = body ? body->toMap() : QVariantMap();
    if (req.path == "/_test/requests")
        return jsonResponse(_requests);
    if (req.path == "/_test/count")
        return jsonResponse(QVariantMap{{QStringLiteral("requests"), int(_requests.size())}});
    if (req.path == "/_test/reset") {
        reset();
        return jsonResponse(QVariantMap{{QStringLiteral("ok"), true}});
    }
    // How many values of each kind the answers carried since the last ask (with --poison only).
    if (req.path == "/_test/census") {
        // Reads and clears in one step, so each answer covers the time since the one before.
        const PoisonCensus c = std::exchange(_census, {});
        return jsonResponse(QVariantMap{{QStringLiteral("answers"), c.answers},
                                        {QStringLiteral("texts"), c.texts},
                                        {QStringLiteral("amounts"), c.amounts},
                                        {QStringLiteral("counts"), c.counts}});
    }
    if (req.path == "/_test/release")
        return jsonResponse(QVariantMap{{QStringLiteral("released"), _http.release()}});
    if (req.path == "/_test/fault") {
        // For example, path "/gateway", times 2 and status 503 make the next two gateway requests
        // fail with an empty body, whatever their command; the third is answered as usual. A
        // missing path keeps the default of the type.
        Fault f;
        if (in.contains(QStringLiteral("path")))
            f.path = in.value(QStringLiteral("path")).toString().toUtf8();
        f.command = in.value(QStringLiteral("command")).toString();
        f.times = in.value(QStringLiteral("times"), 1).toInt();
        f.delayMs = in.value(QStringLiteral("delayMs")).toInt();
        f.held = in.value(QStringLiteral("hold")).toBool();
        f.status = in.value(QStringLiteral("status")).toInt();
        f.body = in.value(QStringLiteral("body")).toString().toUtf8();
        // Bytes a JSON text cannot carry (a picture's signature, a half file).
        if (in.contains(QStringLiteral("bodyBase64")))
            f.body = QByteArray::fromBase64(in.value(QStringLiteral("bodyBase64")).toString().toLatin1());
        f.contentType = in.value(QStringLiteral("contentType")).toString().toUtf8();
        const QString drop = in.value(QStringLiteral("drop")).toString();
        // A word other than these two means no drop, and the fault is queued all the same.
        f.drop = drop == QLatin1String("before") ? HttpResponse::Drop::BeforeAnswer
                 : drop == QLatin1String("mid")  ? HttpResponse::Drop::MidAnswer
                                                 : HttpResponse::Drop::None;
        // "chunked" or "close": an answer that never ends.
        const QString endless = in.value(QStringLiteral("endless")).toString();
        f.endless = endless == QLatin1String("chunked") ? HttpResponse::Endless::Chunked
                    : endless == QLatin1String("close") ? HttpResponse::Endless::UntilClose
                                                        : HttpResponse::Endless::No;
        // Added at the end, so faults queued earlier for the same request are used up first.
        _faults.append(f);
        return jsonResponse(QVariantMap{{QStringLiteral("ok"), true}});
    }
    if (req.path == "/_test/pictures") {
        // Draws every seeded picture not drawn yet and keeps it, as an image host holds its
        // files: a measurement of the client then does not count the drawing, which a real
        // host does elsewhere.
        // {"paths": [...]} draws only those.
        const QStringList only = in.value(QStringLiteral("paths")).toStringList();
        int drawn = 0;
        // The built-in pictures first: seeds name some of them, and they answer as themselves
        // (not counted, as they were there before any request).
        for (auto it = _builtInPictures.cbegin(); it != _builtInPictures.cend(); ++it) {
            // Pictures already in memory are passed over, which makes a repeated call cheap. An
            // empty list of paths means no restriction.
            if (_images.contains(it.key()) || (!only.isEmpty() && !only.contains(it.key())))
                continue;
            _images.insert(it.key(), builtInPicture(it.key(), *it));
        }
        // With `named` set, addresses that the seeds hold too are passed over, in keeping with
        // pictureFor(), where the seeds' picture wins.
        const auto drawAll = [&](const QHash<QString, SeedPicture>& pictures, bool named) {
            for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
                if (_images.contains(it.key()) || (!only.isEmpty() && !only.contains(it.key())) ||
                    (named && seedPictures().contains(it.key())))
                    continue;
                _images.insert(it.key(), drawPicture(it.key(), it.value()).bytes);
                // Counts the pictures newly put in memory, including those read back from the
                // cache folder.
                ++drawn;
            }
        };
        drawAll(seedPictures(), false);
        drawAll(_namedPictures, true);
        return jsonResponse(QVariantMap{{QStringLiteral("drawn"), drawn}});
    }
    if (req.path == "/_test/state") {
        // Merges the given keys into the state and answers with all of it, so an empty body simply
        // reads it. Keys are removed by a reset, not here.
        for (auto it = in.cbegin(); it != in.cend(); ++it)
            _state.insert(it.key(), it.value());
        return jsonResponse(_state);
    }
    if (req.path == "/_test/push") {
        const QString action = in.value(QStringLiteral("action")).toString();
        if (action == QLatin1String("send")) {
            const QVariant frame = in.value(QStringLiteral("frame"));
            // A frame given as text goes out exactly as written, which lets a test push something
            // that is not JSON. Any other value is written as JSON first.
            _push.sendToAll(frame.metaType().id() == QMetaType::QString ? frame.toString().toUtf8()
                                                                        : json::write(frame));
        } else if (action == QLatin1String("close")) {
            _push.closeAll();
        } else if (action == QLatin1String("drop")) {
            _push.dropAll();
        } else if (action == QLatin1String("mode")) {
            const QString mode = in.value(QStringLiteral("mode")).toString();
            // A mode other than "close" or "refuse" returns to ordinary accepting.
            _push.setMode(mode == QLatin1String("close")    ? PushServer::Mode::AcceptThenClose
                          : mode == QLatin1String("refuse") ? PushServer::Mode::Refuse
                                                            : PushServer::Mode::Accept);
        } else if (action == QLatin1String("init")) {
            _push.setSendInit(in.value(QStringLiteral("on")).toBool());
        }
        // The figures are returned whatever the action was, so a call without one serves to ask
        // how the push side stands.
        QVariantMap out;
        out.insert(QStringLiteral("connections"), _push.connectionCount());
        out.insert(QStringLiteral("accepted"), _push.acceptedTotal());
        out.insert(QStringLiteral("received"), _push.received());
        return jsonResponse(out);
    }
    // Registered paths are looked up last, so they cannot take the place of the ones handled
    // above.
    if (const auto c = controls().find(req.path); c != controls().end())
        return jsonResponse((*c)(*this, in));
    HttpResponse r;
    r.status = 404;
    // The body is still valid JSON, so a caller that parses every control answer can parse this
    // one.
    r.body = "{}";
    return r;
}

} // namespace local
