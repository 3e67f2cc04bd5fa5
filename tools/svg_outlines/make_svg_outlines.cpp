// Turns the text of a picture into outlines: each <text> element of an SVG file becomes a
// <path> of its glyphs, drawn in the face it names. A picture on a first screen (the launch
// image, the sign-in mark, the introduction) then shows without the font database, which its
// text alone would have built before the first frame. Each path keeps its words in aria-label.
// Run it on a picture whose text changed: make_svg_outlines <in.svg> <out.svg> (the two may be
// the same file). `--check <svg>...` fails on a picture that still has text (CTest runs it on the
// first screens' pictures), and `--self-test` outlines samples and compares them drawn.
//
// It knows the plain form those pictures use: one run of characters in a <text> with x, y,
// font-family, font-size, font-weight and text-anchor. Anything else inside or on a <text>
// (a <tspan>, a transform, letter spacing) stops it with a message rather than draw it wrong.
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

QString number(qreal v) {
    QString text = QString::number(v, 'f', 2);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

// The outline as SVG path data, in absolute commands.
QString pathData(const QPainterPath& path) {
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            parts << QStringLiteral("M") + number(e.x) + u' ' + number(e.y);
            break;
        case QPainterPath::LineToElement:
            parts << QStringLiteral("L") + number(e.x) + u' ' + number(e.y);
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            parts << QStringLiteral("C") + number(e.x) + u' ' + number(e.y) + u' ' + number(c2.x) + u' ' +
                         number(c2.y) + u' ' + number(end.x) + u' ' + number(end.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return parts.join(QString()) + u'Z';
}

QString unescaped(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// The <path> that draws one <text> element, or the reason it cannot.
std::optional<QString> outlined(const QString& attributes, const QString& content, QString* why) {
    static const QRegularExpression attribute(
        QStringLiteral(R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*"([^"]*)")re"));
    static const QStringList textOnly{QStringLiteral("x"),           QStringLiteral("y"),
                                      QStringLiteral("font-family"), QStringLiteral("font-size"),
                                      QStringLiteral("font-weight"), QStringLiteral("text-anchor")};
    static const QStringList kept{QStringLiteral("fill"), QStringLiteral("fill-opacity"),
                                  QStringLiteral("opacity"), QStringLiteral("id")};
    QMap<QString, QString> text;
    QString keptAttributes;
    for (auto it = attribute.globalMatch(attributes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        if (textOnly.contains(name))
            text.insert(name, m.captured(2));
        else if (kept.contains(name))
            keptAttributes += u' ' + name + QStringLiteral("=\"") + m.captured(2) + u'"';
        else {
            *why = QStringLiteral("the attribute %1 is not one this tool draws").arg(name);
            return std::nullopt;
        }
    }
    if (content.contains(u'<')) {
        *why = QStringLiteral("the text holds elements of its own");
        return std::nullopt;
    }
    bool sized = false;
    const qreal size = text.value(QStringLiteral("font-size")).remove(QStringLiteral("px")).toDouble(&sized);
    if (!sized || size <= 0) {
        *why = QStringLiteral("the text has no font size in pixels");
        return std::nullopt;
    }
    QFont font(text.value(QStringLiteral("font-family")));
    font.setPixelSize(qRound(size));
    const QString weight = text.value(QStringLiteral("font-weight"), QStringLiteral("normal"));
    if (weight == QStringLiteral("bold") || weight.toInt() >= 600)
        font.setWeight(QFont::Bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (QFontInfo(font).family() != font.family()) {
        *why = QStringLiteral("the face %1 is not installed (%2 would stand in)")
                   .arg(font.family(), QFontInfo(font).family());
        return std::nullopt;
    }
    const QString characters = unescaped(content).trimmed();
    const qreal advance = QFontMetricsF(font).horizontalAdvance(characters);
    qreal x = text.value(QStringLiteral("x")).toDouble();
    const QString anchor = text.value(QStringLiteral("text-anchor"), QStringLiteral("start"));
    if (anchor == QStringLiteral("middle"))
        x -= advance / 2;
    else if (anchor == QStringLiteral("end"))
        x -= advance;
    QPainterPath path;
    path.addText(QPointF(x, text.value(QStringLiteral("y")).toDouble()), font, characters);
    const QString label = characters.toHtmlEscaped();
    return QStringLiteral("<path") + keptAttributes + QStringLiteral(" aria-label=\"") + label +
           QStringLiteral("\" d=\"") + pathData(path) + QStringLiteral("\"/>");
}

// The picture with every <text> outlined, or the reason one cannot be.
std::optional<QString> outlinedSvg(const QString& svg, int* count, QString* why) {
    static const QRegularExpression element(QStringLiteral(R"re(<text\b([^>]*)>(.*?)</text>)re"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype at = 0;
    *count = 0;
    for (auto it = element.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const std::optional<QString> path = outlined(m.captured(1), m.captured(2), why);
        if (!path) {
            *why = m.captured(0) + QStringLiteral(": ") + *why;
            return std::nullopt;
        }
        out += svg.mid(at, m.capturedStart() - at) + *path;
        at = m.capturedEnd();
        ++*count;
    }
    if (svg.indexOf(QStringLiteral("<text"), at) >= 0) {
        *why = QStringLiteral("a <text> element that does not close");
        return std::nullopt;
    }
    return out + svg.mid(at);
}

bool hasText(const QString& svg) {
    return svg.contains(QStringLiteral("<text")) || svg.contains(QStringLiteral("<tspan"));
}

QImage drawn(const QString& svg) {
    QSvgRenderer renderer(svg.toUtf8());
    QImage image(renderer.defaultSize() * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

// Outlines samples, draws each before and after, and refuses the forms it does not know.
int selfTest() {
    int failures = 0;
    auto fail = [&failures](const char* what, const QString& detail = {}) {
        std::fprintf(stderr, "FAIL %s %s\n", what, qPrintable(detail));
        ++failures;
    };
    const QString family = QStringLiteral("Noto Sans CJK SC");
    const QString plain =
        QStringLiteral(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="220" height="80" viewBox="0 0 220 80">)"
            R"(<text x="110" y="36" font-family="%1" font-size="24" font-weight="bold" )"
            R"(text-anchor="middle" fill="#010204">墨舟 &amp; AB</text>)"
            R"(<text x="8" y="70" font-family="%1" font-size="14" fill="#888888" opacity="0.8">)"
            R"(创作 · 分享</text></svg>)")
            .arg(family);
    int count = 0;
    QString why;
    const std::optional<QString> out = outlinedSvg(plain, &count, &why);
    if (!out)
        fail("a plain picture is outlined", why);
    else {
        if (count != 2 || hasText(*out))
            fail("every text element becomes a path", *out);
        if (!out->contains(QStringLiteral("aria-label=\"墨舟 &amp; AB\"")) ||
            !out->contains(QStringLiteral("opacity=\"0.8\"")))
            fail("the words and the paint stay on the path", *out);
        // Drawn, the outlines cover the same pixels as the text did.
        const QImage before = drawn(plain), after = drawn(*out);
        qint64 differing = 0, inked = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) {
                const int a = qGray(before.pixel(x, y)), b = qGray(after.pixel(x, y));
                inked += a < 128;
                differing += std::abs(a - b) > 96;
            }
        if (inked < 200 || differing * 50 > inked)
            fail("the outlines look as the text did",
                 QStringLiteral("%1 of %2 inked pixels differ").arg(differing).arg(inked));
    }
    const QStringList refused{
        QStringLiteral(
            R"(<svg><text x="1" y="2" font-family="%1" font-size="9"><tspan>a</tspan></text></svg>)"),
        QStringLiteral(
            R"x(<svg><text x="1" y="2" font-family="%1" font-size="9" transform="rotate(9)">a</text></svg>)x"),
        QStringLiteral(R"(<svg><text x="1" y="2" font-family="%1">a</text></svg>)"),
        QStringLiteral(R"(<svg><text x="1" y="2" font-family="No Such Face" font-size="9">a</text></svg>)"),
        QStringLiteral(R"(<svg><text x="1" y="2" font-family="%1" font-size="9">a</svg>)")};
    for (const QString& form : refused)
        if (outlinedSvg(form.contains(u'%') ? form.arg(family) : form, &count, &why))
            fail("a form it does not draw is refused", form);
    if (failures == 0)
        std::printf("make_svg_outlines: self-test passed\n");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Glyph outlines need the fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments == QStringList{QStringLiteral("--self-test")})
        return selfTest();
    if (arguments.size() >= 2 && arguments.first() == QStringLiteral("--check")) {
        int withText = 0;
        for (const QString& name : arguments.mid(1)) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly) || hasText(QString::fromUtf8(file.readAll()))) {
                std::fprintf(stderr, "%s: unreadable, or text not outlined (run make_svg_outlines on it)\n",
                             qPrintable(name));
                ++withText;
            }
        }
        return withText == 0 ? 0 : 1;
    }
    if (arguments.size() != 2) {
        std::fprintf(stderr,
                     "usage: make_svg_outlines <in.svg> <out.svg> | --check <svg>... | --self-test\n");
        return 2;
    }
    QFile in(arguments[0]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments[0]));
        return 1;
    }
    int count = 0;
    QString why;
    const std::optional<QString> out = outlinedSvg(QString::fromUtf8(in.readAll()), &count, &why);
    if (!out) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[0]), qPrintable(why));
        return 1;
    }
    QSaveFile file(arguments[1]);
    if (!file.open(QIODevice::WriteOnly) || file.write(out->toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments[1]));
        return 1;
    }
    std::printf("%s: %d text element(s) outlined\n", qPrintable(arguments[1]), count);
    return 0;
}
