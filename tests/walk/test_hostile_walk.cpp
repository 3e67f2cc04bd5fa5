// Every route of the table opened once (in the first place it shows, no presses) against a local
// service that rewrites every answer with one hostile kind: five-megabyte and 100,000-character
// texts, 10,000 emoji with joiners, direction overrides, each unreadable amount and count,
// five-megabyte amounts and a ten-megabyte extra field. Each kind runs in a program of its own (a
// child of this test, signed in once), so that what one kind leaves in memory is not counted to
// the next; a child without poison is the yardstick.
//
// A page must show no raw value (the walk's raw-value rule), no poisoned value as it came, no
// override mark, and no zero figure made up for an amount it could not read; the process must
// hold at most half as much again as without poison after all routes, and must not grow when the
// goods detail or the wallet is opened ten times. (How long a turn of the UI thread takes is the
// hostile-walk benchmark's figure: a loaded machine makes any bound here a guess.)
#include "kavri_app/utils/bounded_text.h"
#include "local_service/poison.h"
#include "support/paint_record.h"
#include "support/ui_turn_watch.h"
#include "walk/shell_walker.h"
#include "walk/walk_share.h"
#include "walk/walk_tables.h"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <malloc.h>

namespace kavri::walk {
namespace {

struct HostileKind {
    const char* name; // the service's --poison name; "clean" for none
    enum Target { none, texts, amounts, counts, answer } target;
    // What the poisoned value looks like where a page shows it as it came (empty: nothing to see
    // but the raw-value rule's words).
    const char* shownAsItCame;
};

const QList<HostileKind>& hostileKinds() {
    static const QList<HostileKind> kinds = {
        {"clean", HostileKind::none, ""},
        {"texts-5mb", HostileKind::texts, ""},
        {"texts-100k", HostileKind::texts, ""},
        {"emoji-10k", HostileKind::texts, ""},
        {"overrides", HostileKind::texts, ""},
        {"answer-10mb", HostileKind::answer, "x{64}"},
        {"amounts-5mb", HostileKind::amounts, "9{16}"},
        {"amount-empty", HostileKind::amounts, ""},
        {"amount-null", HostileKind::amounts, ""},
        {"amount-abc", HostileKind::amounts, "(?<![A-Za-z])abc(?![A-Za-z])"},
        {"amount-minus1", HostileKind::amounts, "(?<![\\w.\\-])-1(?:\\.0+)?(?![\\w.])"},
        {"amount-1e400", HostileKind::amounts, "1e400|(?<![A-Za-z])(?:inf|infinity)(?![A-Za-z])"},
        {"amount-nines", HostileKind::amounts, "9{16}"},
        {"amount-nan", HostileKind::amounts, ""},
        {"count-abc", HostileKind::counts, "(?<![A-Za-z])abc(?![A-Za-z])"},
        {"count-null", HostileKind::counts, ""},
    };
    return kinds;
}

// The pages opened ten times over: the goods detail and the wallet.
const QStringList kAgainRoutes = {QStringLiteral("/chowk/goods/detail"), QStringLiteral("/mine/wallet")};
constexpr int kAgain = 10;

// The process's resident size once what the routes left is given back: what freed memory the
// allocator still keeps is no page's.
qint64 residentBytes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Each text the page paints as a reader reads it, one for each widget (the runs it paints joined
// in reading order: "￥", "0", ".00" read "￥0.00"), with the widget that painted it
// ("kavri::GoodsCard#goods_7"), which names where a fault lives.
QList<std::pair<QString, QString>> paintedTexts(QWidget* page) {
    QList<std::pair<QString, QString>> out;
    for (const kavri::testing::ReadText& t :
         kavri::testing::PaintRecord::readTexts(kavri::testing::PaintRecord::recordTree(page)))
        if (!t.text.trimmed().isEmpty())
            out.append({t.text, t.widget ? QString::fromUtf8(t.widget->metaObject()->className()) +
                                               QLatin1Char('#') + t.widget->objectName()
                                         : QString()});
    return out;
}

// Where a painted text is quoted: the characters around `at`.
QString excerpt(const QString& text, qsizetype at) {
    QString out = text.mid(std::max<qsizetype>(0, at - 20), 60);
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

// The long kinds draw each kind of text in a character of its own (local_service/poison.h): more
// of one in a row than its kind keeps is a text kept or shown beyond its kind's bound.
struct KindBound {
    QString kind;
    qsizetype most;
    QRegularExpression tooLong;
};
const QList<KindBound>& kindBounds() {
    static const QList<KindBound> bounds = [] {
        QList<KindBound> out;
        const auto mostOf = [](local::TextKind k) {
            switch (k) {
            case local::TextKind::name:
                return bounded::kName;
            case local::TextKind::title:
                return bounded::kTitle;
            case local::TextKind::line:
                return bounded::kLine;
            case local::TextKind::remark:
                return bounded::kRemark;
            case local::TextKind::body:
                break;
            }
            return bounded::kBody;
        };
        for (const local::TextKindMark& m : local::kTextKindMarks) {
            const qsizetype most = mostOf(m.kind);
            out.append({QString::fromLatin1(m.name), most,
                        QRegularExpression(QString(QChar(m.unit)) + QStringLiteral("{%1,}").arg(most + 1))});
        }
        return out;
    }();
    return bounds;
}

// A zero figure: "¥0", "¥0.00", "0.0", "0.00".
const QRegularExpression& zeroFigure() {
    static const QRegularExpression rx(
        QStringLiteral("(?<![\\d.])(?:[¥￥]\\s*0(?:\\.0+)?|0\\.0+)(?!\\.?\\d)"));
    return rx;
}

// The child's lines to its parent: "[hostile] what|field|field...".
void tell(const QStringList& fields) {
    std::printf("[hostile] %s\n", qPrintable(fields.join(QLatin1Char('|')).replace(QLatin1Char('\n'), u' ')));
    std::fflush(stdout);
}

// One kind, in this process: every route opened once, then the pages opened again and again.
void walkKind(const HostileKind& kind) {
    ShellWalker walker;
    // Without poison the service counts what its answers carry, which routes each kind reaches.
    walker.serviceArguments = {QStringLiteral("--poison"), kind.target == HostileKind::none
                                                               ? QStringLiteral("census")
                                                               : QString::fromLatin1(kind.name)};
    if (!walker.start()) {
        tell({QStringLiteral("fault"), QStringLiteral("/home|start"),
              QStringLiteral("the program did not sign in")});
        return;
    }
    const QRegularExpression asItCame(QString::fromLatin1(kind.shownAsItCame),
                                      QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression overrideMark(QStringLiteral("[\u202A-\u202E\u2066-\u2069]"));
    const ShellWalker::Look look = [&](const RouteRow& row, QWidget* page) {
        QList<std::pair<QString, QString>> found;
        QSet<QString> zeros;
        for (const auto& [text, painter] : paintedTexts(page)) {
            const auto quoted = [&, &text = text, &painter = painter](qsizetype at) {
                return QStringLiteral("\"") + excerpt(text, at) + QStringLiteral("\" (") + painter +
                       QStringLiteral(")");
            };
            qsizetype lineAt = 0;
            for (const QStringView line : QStringView(text).split(u'\n')) {
                if (line.size() > bounded::kBody + 1)
                    found.append(
                        {QStringLiteral("long"),
                         QStringLiteral("paints a line of %1 characters, more than any record keeps: ")
                                 .arg(line.size()) +
                             quoted(lineAt)});
                lineAt += line.size() + 1;
            }
            // A text wrapped over lines is one text.
            const QString unwrapped = QString(text).remove(QLatin1Char('\n'));
            for (const KindBound& b : kindBounds())
                if (const QRegularExpressionMatch m = b.tooLong.match(unwrapped); m.hasMatch())
                    found.append({QStringLiteral("long"),
                                  QStringLiteral("paints a %1 of %2 characters, where a %1 keeps %3: ")
                                          .arg(b.kind)
                                          .arg(m.capturedLength())
                                          .arg(b.most) +
                                      QStringLiteral("\"") + excerpt(unwrapped, m.capturedStart()) +
                                      QStringLiteral("\" (") + painter + QStringLiteral(")")});
            if (const QRegularExpressionMatch m = overrideMark.match(text); m.hasMatch())
                found.append({QStringLiteral("override"),
                              QStringLiteral("paints a direction mark: ") + quoted(m.capturedStart())});
            if (!asItCame.pattern().isEmpty())
                if (const QRegularExpressionMatch m = asItCame.match(text); m.hasMatch())
                    found.append({QStringLiteral("as it came"),
                                  QStringLiteral("shows the hostile value: ") + quoted(m.capturedStart())});
            // Each zero with how many times its widget shows it so far: one more than the clean
            // page shows is one made up.
            QHash<QString, int> times;
            for (auto it = zeroFigure().globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const int n = ++times[m.captured(0)];
                zeros << painter + QLatin1Char('|') + m.captured(0) + QStringLiteral(" #%1").arg(n) +
                             QLatin1Char('|') + quoted(m.capturedStart());
            }
        }
        for (const QString& z : zeros)
            tell({QStringLiteral("zero"), QString::fromLatin1(row.name), z});
        return found;
    };
    const bool turns = qEnvironmentVariableIsSet("KAVRI_HOSTILE_TURNS");
    std::optional<UiTurnWatch> watch;
    if (turns)
        watch.emplace();
    // KAVRI_WALK_ONLY for a look at some pages; KAVRI_HOSTILE_ROUTES from the parent: the routes
    // whose answers carry a value this kind rewrites (any other opens as it does without poison).
    QStringList only = qEnvironmentVariable("KAVRI_WALK_ONLY").split(',', Qt::SkipEmptyParts);
    if (qEnvironmentVariableIsSet("KAVRI_HOSTILE_ROUTES")) {
        const QStringList reached =
            qEnvironmentVariable("KAVRI_HOSTILE_ROUTES").split(',', Qt::SkipEmptyParts);
        only = only.isEmpty() ? reached : QStringList();
        for (const QString& r : qEnvironmentVariable("KAVRI_WALK_ONLY").split(',', Qt::SkipEmptyParts))
            if (reached.contains(r))
                only << r;
        if (only.isEmpty())
            only << QStringLiteral("-");
    }
    const QList<RouteRow>& rows = routeRows();
    for (int i = 0; i < rows.size(); ++i) {
        const QString name = QString::fromLatin1(rows[i].name);
        if (!only.isEmpty() && !only.contains(name))
            continue;
        if (watch)
            watch->restart();
        walker.openOnce(i, rows[i], look);
        // The clean walk's resident size after each number of openings: a kind that opens fewer
        // routes is held against the clean figure after as many.
        if (kind.target == HostileKind::none)
            tell({QStringLiteral("resident at"), QString::number(walker.routes),
                  QString::number(residentBytes())});
        if (watch)
            tell({QStringLiteral("turn"), name, QString::number(watch->longestCpuMs, 'f', 1),
                  QString::number(watch->longestMs, 'f', 1),
                  // For `perf report --time`: seconds of the monotonic clock.
                  QString::number(watch->longestCpuFromMs / 1000, 'f', 6),
                  QString::number(watch->longestCpuToMs / 1000, 'f', 6)});
        const QVariantMap census = walker.demo->service.control(QStringLiteral("/_test/census")).toMap();
        QStringList line{QStringLiteral("census"), name};
        for (const char* k : {"answers", "texts", "amounts", "counts"})
            line << census.value(QString::fromLatin1(k)).toString();
        tell(line);
    }
    tell({QStringLiteral("resident"), QString::number(residentBytes())});
    for (int i = 0; i < rows.size(); ++i) {
        const QString name = QString::fromLatin1(rows[i].name);
        if (!kAgainRoutes.contains(name) || (!only.isEmpty() && !only.contains(name)))
            continue;
        QStringList figures{QStringLiteral("again"), name};
        for (int n = 0; n < kAgain; ++n) {
            walker.openOnce(i, rows[i], look);
            figures << QString::number(residentBytes());
        }
        tell(figures);
    }
    for (const auto& [key, what] : walker.faults)
        tell({QStringLiteral("fault"), key, what});
    for (const QString& note : walker.notes)
        tell({QStringLiteral("note"), note});
    for (const QString& line : walker.notWalked)
        tell({QStringLiteral("fault"), QStringLiteral("not walked"), line});
    tell({QStringLiteral("done"), QString::number(walker.routes)});
}

// What a child told.
struct KindRun {
    QString kind;
    QList<QStringList> lines;
    QString ended; // empty when it ended well
    QList<QStringList> of(const QString& what) const {
        QList<QStringList> out;
        for (const QStringList& l : lines)
            if (l.value(0) == what)
                out << l;
        return out;
    }
};

// Starts every kind as a child of its own, `parallel` at a time, and collects what each told.
QList<KindRun> runKinds(const QList<HostileKind>& kinds, int parallel,
                        const QHash<QString, QString>& routes = {}) {
    QList<KindRun> runs(kinds.size());
    std::vector<std::unique_ptr<QProcess>> processes(size_t(kinds.size()));
    std::vector<QByteArray> out(size_t(kinds.size()));
    int next = 0;
    int running = 0;
    QEventLoop loop;
    std::function<void()> startNext = [&] {
        const int i = next++;
        runs[i].kind = QString::fromLatin1(kinds[i].name);
        auto& p = processes[size_t(i)];
        p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KAVRI_HOSTILE_KIND"), runs[i].kind);
        if (routes.contains(runs[i].kind))
            env.insert(QStringLiteral("KAVRI_HOSTILE_ROUTES"), routes.value(runs[i].kind));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Read as it comes: a child whose pipe is full would wait for ever.
        QObject::connect(p.get(), &QProcess::readyReadStandardOutput,
                         [&, i] { out[size_t(i)] += processes[size_t(i)]->readAllStandardOutput(); });
        QObject::connect(p.get(), &QProcess::finished, [&, i](int code, QProcess::ExitStatus status) {
            QProcess* proc = processes[size_t(i)].get();
            out[size_t(i)] += proc->readAllStandardOutput();
            KindRun& run = runs[i];
            for (const QByteArray& line : out[size_t(i)].split('\n'))
                if (line.startsWith("[hostile] "))
                    run.lines << QString::fromUtf8(line.mid(10)).split(QLatin1Char('|'));
            if (status != QProcess::NormalExit || run.of(QStringLiteral("done")).isEmpty())
                run.ended =
                    QStringLiteral("the program ended before it had walked every route (%1)")
                        .arg(status == QProcess::CrashExit ? QStringLiteral("crashed")
                                                           : QStringLiteral("exit code %1").arg(code));
            --running;
            if (next < kinds.size())
                startNext();
            else if (running == 0)
                loop.quit();
        });
        ++running;
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=HostileWalk.*")});
    };
    while (next < kinds.size() && running < parallel)
        startNext();
    loop.exec();
    return runs;
}

// Every kind, each in a child of its own; the kinds are shared out among the walk's processes,
// each of which runs the clean child beside its own as its yardstick.
TEST(HostileWalk, EveryRouteShowsNoRawValueAndKeepsItsMemoryAgainstEveryHostileKind) {
    if (const QString kind = qEnvironmentVariable("KAVRI_HOSTILE_KIND"); !kind.isEmpty()) {
        for (const HostileKind& k : hostileKinds())
            if (QString::fromLatin1(k.name) == kind)
                return walkKind(k);
        FAIL() << "no hostile kind " << kind.toStdString();
    }
    const QStringList chosen = qEnvironmentVariable("KAVRI_HOSTILE_KINDS").split(',', Qt::SkipEmptyParts);
    // The table's order deals the costly kinds out among the shares.
    QList<HostileKind> kinds;
    const kavri::testing::WalkShare share = kavri::testing::walkShare();
    for (int i = 1; i < hostileKinds().size(); ++i) {
        const HostileKind& k = hostileKinds()[i];
        if (chosen.isEmpty() ? share.walks(i - 1) : chosen.contains(QString::fromLatin1(k.name)))
            kinds << k;
    }
    // The clean walk first: it tells which routes' answers carry texts, amounts and counts, and
    // each kind then opens those it reaches. The shares of one run share one clean walk: the
    // process given KAVRI_HOSTILE_YARDSTICK_OUT walks it and keeps what it told in that file, and
    // those given KAVRI_HOSTILE_YARDSTICK read it there (or walk it themselves without one).
    const QString yardstickOut = qEnvironmentVariable("KAVRI_HOSTILE_YARDSTICK_OUT");
    QFile yardstick(yardstickOut.isEmpty() ? qEnvironmentVariable("KAVRI_HOSTILE_YARDSTICK") : yardstickOut);
    QList<KindRun> runs;
    if (yardstickOut.isEmpty() && !yardstick.fileName().isEmpty() && yardstick.open(QIODevice::ReadOnly)) {
        KindRun kept;
        kept.kind = QString::fromLatin1(hostileKinds().first().name);
        for (const QByteArray& line : yardstick.readAll().split('\n'))
            if (!line.isEmpty())
                kept.lines << QString::fromUtf8(line).split(QLatin1Char('|'));
        runs << kept;
    } else {
        if (yardstickOut.isEmpty() && kinds.isEmpty())
            GTEST_SKIP() << "no hostile kind in this share";
        runs = runKinds({hostileKinds().first()}, 1);
    }
    const KindRun clean = runs.first();
    ASSERT_TRUE(clean.ended.isEmpty()) << "clean: " << clean.ended.toStdString();
    ASSERT_FALSE(clean.of(QStringLiteral("done")).isEmpty()) << "the clean walk told nothing";
    if (!yardstickOut.isEmpty()) {
        ASSERT_TRUE(yardstick.open(QIODevice::WriteOnly | QIODevice::Truncate)) << yardstickOut.toStdString();
        for (const QStringList& line : clean.lines)
            yardstick.write(line.join(QLatin1Char('|')).toUtf8() + '\n');
        return;
    }
    if (kinds.isEmpty())
        GTEST_SKIP() << "no hostile kind in this share";
    QHash<QString, QString> reached;
    for (const HostileKind& kind : kinds) {
        const int column = kind.target == HostileKind::texts     ? 3
                           : kind.target == HostileKind::amounts ? 4
                           : kind.target == HostileKind::counts  ? 5
                                                                 : 2;
        QStringList names;
        for (const QStringList& c : clean.of(QStringLiteral("census")))
            if (c.value(column).toInt() > 0)
                names << c.value(1);
        reached.insert(QString::fromLatin1(kind.name), names.join(QLatin1Char(',')));
    }
    const int parallel = qEnvironmentVariableIntValue("KAVRI_HOSTILE_PARALLEL") > 0
                             ? qEnvironmentVariableIntValue("KAVRI_HOSTILE_PARALLEL")
                             : 2;
    runs += runKinds(kinds, parallel, reached);
    kinds.prepend(hostileKinds().first());
    const qint64 cleanResident = clean.of(QStringLiteral("resident")).value(0).value(1).toLongLong();
    QHash<qint64, qint64> cleanResidentAt; // after so many openings
    for (const QStringList& r : clean.of(QStringLiteral("resident at")))
        cleanResidentAt.insert(r.value(1).toLongLong(), r.value(2).toLongLong());
    // "route|painter|figure": where the text around a zero differs (a poisoned amount beside it
    // shows none), the same widget's same zero is still the one the clean page shows.
    QSet<QString> cleanZeros;
    for (const QStringList& z : clean.of(QStringLiteral("zero")))
        cleanZeros << z.mid(1, 3).join(QLatin1Char('|'));
    QSet<QString> seenKnown;
    QSet<QString> walked; // "route|kind" of every route a kind reached
    for (int r = 0; r < runs.size(); ++r) {
        const KindRun& run = runs[r];
        for (const QStringList& c : run.of(QStringLiteral("census")))
            walked << c.value(1) + QLatin1Char('|') + run.kind;
        const HostileKind& kind = kinds[r];
        const std::string k = run.kind.toStdString();
        if (!run.ended.isEmpty())
            ADD_FAILURE() << k << ": " << run.ended.toStdString();
        // A fault not mended yet stands in known_hostile_faults.txt as "route|presentation|kind step".
        for (const QStringList& f : run.of(QStringLiteral("fault"))) {
            const QString key = f.value(1) + QLatin1Char('|') + f.value(2) + QLatin1Char('|') + run.kind +
                                QLatin1Char(' ') + f.value(3);
            const QString what = f.mid(4).join(QLatin1Char('|'));
            if (isKnownHostile(key)) {
                seenKnown << key;
                std::printf("[hostile] known fault: %s: %s\n", qPrintable(key), qPrintable(what));
            } else
                ADD_FAILURE() << key.toStdString() << ": " << what.toStdString();
        }
        for (const QStringList& n : run.of(QStringLiteral("note")))
            std::printf("[hostile] %s: %s\n", k.c_str(), qPrintable(n.mid(1).join('|')));
        // A zero the clean pages show too is no figure made up for the hostile amount.
        // Once each: the pages opened again show their zeros again.
        QSet<QStringList> toldZeros;
        if (kind.target == HostileKind::amounts)
            for (const QStringList& z : run.of(QStringLiteral("zero"))) {
                if (toldZeros.contains(z))
                    continue;
                toldZeros.insert(z);
                const QString key = z.value(1) + QStringLiteral("|*|") + run.kind + QStringLiteral(" zero");
                const QString shown = z.value(3) + QStringLiteral(" in ") + z.value(4);
                if (isKnownHostile(key)) {
                    seenKnown << key;
                    std::printf("[hostile] known fault: %s: %s\n", qPrintable(key), qPrintable(shown));
                } else if (cleanZeros.contains(z.mid(1, 3).join(QLatin1Char('|'))))
                    std::printf("[hostile] %s: %s shows %s, as it does without poison\n", k.c_str(),
                                qPrintable(z.value(1)), qPrintable(shown));
                else
                    ADD_FAILURE() << k << ": " << z.value(1).toStdString()
                                  << ": shows a zero figure for an amount it could not read: "
                                  << shown.toStdString();
            }
        // Like with like: the clean figure after as many openings as this kind made.
        const qint64 resident = run.of(QStringLiteral("resident")).value(0).value(1).toLongLong();
        const qint64 opened = run.of(QStringLiteral("census")).size();
        const qint64 yardstick = cleanResidentAt.value(opened, cleanResident);
        std::printf("[hostile] %-14s resident after %lld routes %6.1f MB (clean after as many %6.1f MB)\n",
                    k.c_str(), qlonglong(opened), resident / 1e6, yardstick / 1e6);
        if (r > 0 && resident > 0 && yardstick > 0) {
            EXPECT_LE(resident, yardstick * 3 / 2)
                << k << ": holds " << resident / 1e6 << " MB after " << opened << " routes, "
                << yardstick / 1e6 << " MB without poison after as many";
        }
        // Opened ten times, a page holds no more after the last than after the second: the first
        // opening fills the caches every opening shares.
        constexpr qint64 kSlack = 4'000'000;
        std::printf("[hostile] %-14s %lld routes reached\n", k.c_str(),
                    qlonglong(run.of(QStringLiteral("census")).size()));
        for (const QStringList& a : run.of(QStringLiteral("again"))) {
            QStringList mb;
            for (const QString& b : a.mid(2))
                mb << QString::number(b.toLongLong() / 1e6, 'f', 1);
            std::printf("[hostile] %-14s %s opened %d times: %s MB\n", k.c_str(), qPrintable(a.value(1)),
                        kAgain, qPrintable(mb.join(' ')));
            const qint64 second = a.value(3).toLongLong();
            const qint64 last = a.value(a.size() - 1).toLongLong();
            EXPECT_LE(last, second + kSlack) << k << ": " << a.value(1).toStdString() << " grows from "
                                             << second / 1e6 << " MB to " << last / 1e6 << " MB";
        }
    }
    // Printed, not failed: a line whose route and kind were walked and did not fail is mended.
    for (const QString& line : tables().knownHostileFaults.keys()) {
        const QString kind = line.section(QLatin1Char('|'), 2, 2).section(QLatin1Char(' '), 0, 0);
        const bool failed = std::any_of(seenKnown.cbegin(), seenKnown.cend(),
                                        [&](const QString& seen) { return matches(line, seen); });
        if (walked.contains(line.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + kind) && !failed)
            std::printf("[hostile] did not fail this time, take it off the list once mended: %s\n",
                        qPrintable(line));
    }
}

} // namespace
} // namespace kavri::walk
