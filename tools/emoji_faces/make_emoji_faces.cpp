// Draws the program's 48 built-in emoji pictures ("[1]" ... "[48]") from our own simple face
// designs: each face is written as SVG (skin, eyes, mouth, one extra), rendered to a PNG, and
// listed in a resource file the build compiles in. Run by the build:
// make_emoji_faces <output folder>  ->  1.png ... 48.png and emoji_faces.qrc
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>
#include <string>

namespace {

// Each picture comes from one table row: two colours and a choice of eyes, mouth and extra.
// faceSvg turns the row into a complete SVG text by drawing the skin disc and then appending the
// pieces from eyesSvg, mouthSvg and extraSvg, which all use the same 96 by 96 coordinates. main
// walks the table in order, parses each text, paints it on a transparent image, saves it under its
// number and adds the file to the resource list. A failure ends the run with a nonzero code, so
// the list is written only after every picture has been saved.
enum class Eyes {
    dots,
    happy,
    closed,
    wink,
    hearts,
    stars,
    crosses,
    wide,
    teary,
    sleepy,
    side,
    spiral,
    angry,
    sad
};
enum class Mouth { smile, grin, laugh, round, flat, frown, wavy, tongue, kiss, smirk, clenched, wail, tiny };
// Extras are appended last and so lie over the eyes and mouth. A new value also needs a case in
// extraSvg; without one the function returns an empty text and the face is drawn without it, with
// no error.
enum class Extra { none, blush, tear, sweat, vein, zzz, sparkle, brows, worried, flame, drop, bandage, note };

// The table fills these fields by position. Both colours are plain text, so swapping them still
// compiles and shows only in the picture.
struct Face {
    // Also printed when the face's SVG does not parse. The output file is named by the row's
    // position, so changing this text changes no picture or path.
    const char* name; // what the face shows, for whoever edits this table
    // Pasted unchanged into an SVG attribute quoted with apostrophes, so it must be a valid SVG
    // colour without an apostrophe.
    const char* skin;
    // Used twice by faceSvg: as the outer colour of the gradient and as the outline of the disc.
    const char* shade;
    Eyes eyes;
    Mouth mouth;
    Extra extra;
};

constexpr const char* kYellow = "#FFD75E";
constexpr const char* kYellowShade = "#F5A623";
constexpr const char* kRed = "#FF8466";
constexpr const char* kRedShade = "#E94B3C";
constexpr const char* kBlue = "#9FD3FF";
constexpr const char* kBlueShade = "#5A9BE6";
constexpr const char* kGreen = "#BDE58B";
constexpr const char* kGreenShade = "#7DBB4A";
constexpr const char* kPink = "#FFB3C7";
constexpr const char* kPinkShade = "#F07895";

// The 48 faces in code order: "[n]" is the n-th line.
const Face kFaces[48] = {
    {"smile", kYellow, kYellowShade, Eyes::dots, Mouth::smile, Extra::none},
    {"grin", kYellow, kYellowShade, Eyes::dots, Mouth::grin, Extra::none},
    {"laugh", kYellow, kYellowShade, Eyes::happy, Mouth::laugh, Extra::none},
    {"tears of joy", kYellow, kYellowShade, Eyes::happy, Mouth::laugh, Extra::tear},
    {"shy", kYellow, kYellowShade, Eyes::happy, Mouth::smile, Extra::blush},
    {"wink", kYellow, kYellowShade, Eyes::wink, Mouth::smile, Extra::none},
    {"in love", kYellow, kYellowShade, Eyes::hearts, Mouth::grin, Extra::none},
    {"star struck", kYellow, kYellowShade, Eyes::stars, Mouth::grin, Extra::sparkle},
    {"kiss", kYellow, kYellowShade, Eyes::closed, Mouth::kiss, Extra::blush},
    {"cheeky", kYellow, kYellowShade, Eyes::wink, Mouth::tongue, Extra::none},
    {"smirk", kYellow, kYellowShade, Eyes::side, Mouth::smirk, Extra::none},
    {"calm", kYellow, kYellowShade, Eyes::closed, Mouth::smile, Extra::none},
    {"speechless", kYellow, kYellowShade, Eyes::dots, Mouth::flat, Extra::none},
    {"awkward", kYellow, kYellowShade, Eyes::dots, Mouth::clenched, Extra::sweat},
    {"surprised", kYellow, kYellowShade, Eyes::wide, Mouth::round, Extra::none},
    {"shocked", kBlue, kBlueShade, Eyes::wide, Mouth::wail, Extra::drop},
    {"sad", kYellow, kYellowShade, Eyes::sad, Mouth::frown, Extra::none},
    {"crying", kYellow, kYellowShade, Eyes::teary, Mouth::wail, Extra::tear},
    {"pleading", kYellow, kYellowShade, Eyes::teary, Mouth::tiny, Extra::worried},
    {"worried", kYellow, kYellowShade, Eyes::dots, Mouth::wavy, Extra::worried},
    {"angry", kRed, kRedShade, Eyes::angry, Mouth::frown, Extra::brows},
    {"furious", kRed, kRedShade, Eyes::angry, Mouth::clenched, Extra::vein},
    {"fired up", kYellow, kYellowShade, Eyes::angry, Mouth::grin, Extra::flame},
    {"sleepy", kYellow, kYellowShade, Eyes::sleepy, Mouth::tiny, Extra::zzz},
    {"asleep", kBlue, kBlueShade, Eyes::closed, Mouth::round, Extra::zzz},
    {"dizzy", kYellow, kYellowShade, Eyes::spiral, Mouth::wavy, Extra::none},
    {"knocked out", kYellow, kYellowShade, Eyes::crosses, Mouth::round, Extra::bandage},
    {"queasy", kGreen, kGreenShade, Eyes::sleepy, Mouth::wavy, Extra::sweat},
    {"cold", kBlue, kBlueShade, Eyes::sad, Mouth::clenched, Extra::none},
    {"blushing smile", kPink, kPinkShade, Eyes::happy, Mouth::smile, Extra::blush},
    {"giggle", kPink, kPinkShade, Eyes::closed, Mouth::grin, Extra::none},
    {"humming", kYellow, kYellowShade, Eyes::closed, Mouth::kiss, Extra::note},
    {"proud", kYellow, kYellowShade, Eyes::closed, Mouth::smirk, Extra::sparkle},
    {"doubtful", kYellow, kYellowShade, Eyes::side, Mouth::flat, Extra::brows},
    {"side eye", kYellow, kYellowShade, Eyes::side, Mouth::frown, Extra::none},
    {"relieved", kYellow, kYellowShade, Eyes::sleepy, Mouth::smile, Extra::drop},
    {"nervous laugh", kYellow, kYellowShade, Eyes::happy, Mouth::grin, Extra::sweat},
    {"tongue out", kYellow, kYellowShade, Eyes::dots, Mouth::tongue, Extra::none},
    {"silly", kYellow, kYellowShade, Eyes::crosses, Mouth::tongue, Extra::none},
    {"amazed", kYellow, kYellowShade, Eyes::stars, Mouth::round, Extra::none},
    {"sulking", kPink, kPinkShade, Eyes::sad, Mouth::tiny, Extra::brows},
    {"heartbroken", kBlue, kBlueShade, Eyes::teary, Mouth::frown, Extra::drop},
    {"grimace", kYellow, kYellowShade, Eyes::closed, Mouth::clenched, Extra::none},
    {"sly", kGreen, kGreenShade, Eyes::side, Mouth::smirk, Extra::brows},
    {"hurt", kYellow, kYellowShade, Eyes::sad, Mouth::wavy, Extra::bandage},
    {"cheer", kYellow, kYellowShade, Eyes::happy, Mouth::laugh, Extra::sparkle},
    {"love struck", kPink, kPinkShade, Eyes::hearts, Mouth::smile, Extra::blush},
    {"determined", kRed, kRedShade, Eyes::angry, Mouth::flat, Extra::flame},
};

// Line colour for eyes and mouths. The brows and worried cases of extraSvg spell out the same
// value themselves, so a change here must be repeated there.
constexpr const char* kInk = "#4A2C16";

// Returns an SVG fragment, not a document. The eyes sit around x 34 and x 62, 14 units either side
// of the middle at 48, so a new design should keep to these centres to line up with the mouths and
// brows.
std::string eyesSvg(Eyes e) {
    // A std::string, because two plain character pointers cannot be joined with +.
    const std::string ink = kInk;
    switch (e) {
    case Eyes::dots:
        return "<ellipse cx='34' cy='40' rx='5' ry='7' fill='" + ink +
               "'/><ellipse cx='62' cy='40' rx='5' ry='7' fill='" + ink + "'/>";
    // SVG's y grows downwards, and a Q curve reaches halfway to its control point. Ends at 43 with
    // the control at 32 give an arch whose top is at 37.5; the closed eyes use a control below the
    // ends and sag instead.
    case Eyes::happy:
        return "<path d='M26 43 Q34 32 42 43 M54 43 Q62 32 70 43' stroke='" + ink +
               "' stroke-width='5' fill='none' stroke-linecap='round'/>";
    case Eyes::closed:
        return "<path d='M26 40 Q34 46 42 40 M54 40 Q62 46 70 40' stroke='" + ink +
               "' stroke-width='5' fill='none' stroke-linecap='round'/>";
    case Eyes::wink:
        return "<ellipse cx='34' cy='40' rx='5' ry='7' fill='" + ink +
               "'/><path d='M54 42 Q62 34 70 42' stroke='" + ink +
               "' stroke-width='5' fill='none' stroke-linecap='round'/>";
    // Each heart starts at its lower tip and goes round over two arcs. The arc ends are about 12.2
    // apart, slightly more than the diameter of 12, so SVG enlarges the radius just enough to join
    // them.
    case Eyes::hearts:
        return "<path d='M34 50 L24 39 A6 6 0 0 1 34 32 A6 6 0 0 1 44 39 Z' fill='#E8334A'/>"
               "<path d='M62 50 L52 39 A6 6 0 0 1 62 32 A6 6 0 0 1 72 39 Z' fill='#E8334A'/>";
    // The second star is the first with 28 added to every x, the distance between the eyes. Change
    // both together to keep them alike.
    case Eyes::stars:
        return "<path d='M34 29 L37 37 L45 37 L39 42 L41 50 L34 45 L27 50 L29 42 L23 37 L31 37 Z' "
               "fill='#FF9F1C' "
               "stroke='#E07A00' stroke-width='1'/>"
               "<path d='M62 29 L65 37 L73 37 L67 42 L69 50 L62 45 L55 50 L57 42 L51 37 L59 37 Z' "
               "fill='#FF9F1C' "
               "stroke='#E07A00' stroke-width='1'/>";
    case Eyes::crosses:
        return "<path d='M28 34 L40 46 M40 34 L28 46 M56 34 L68 46 M68 34 L56 46' stroke='" + ink +
               "' stroke-width='5' stroke-linecap='round'/>";
    case Eyes::wide:
        return "<circle cx='34' cy='40' r='10' fill='#FFFFFF' stroke='" + ink +
               "' stroke-width='2'/><circle cx='34' cy='41' r='4.5' fill='" + ink +
               "'/><circle cx='62' cy='40' r='10' fill='#FFFFFF' stroke='" + ink +
               "' stroke-width='2'/><circle cx='62' cy='41' r='4.5' fill='" + ink + "'/>";
    // The white highlights are drawn after the dark discs, or they would be hidden. The blue line
    // sags from 48 to 50, which is the lower edge of the disc (41 + 9).
    case Eyes::teary:
        return "<circle cx='34' cy='41' r='9' fill='" + ink +
               "'/><circle cx='31' cy='37' r='3.5' fill='#FFFFFF'/>"
               "<circle cx='62' cy='41' r='9' fill='" +
               ink +
               "'/><circle cx='59' cy='37' r='3.5' fill='#FFFFFF'/>"
               "<path d='M26 48 Q34 52 42 48 M54 48 Q62 52 70 48' stroke='#7CC8FF' stroke-width='3' "
               "fill='none'/>";
    case Eyes::sleepy:
        return "<path d='M26 42 L42 42 M54 42 L70 42' stroke='" + ink +
               "' stroke-width='5' stroke-linecap='round'/><path d='M28 44 Q34 48 40 44 M56 44 Q62 48 68 44' "
               "stroke='" +
               ink + "' stroke-width='3' fill='none'/>";
    // The pupil is shifted 5 to the right, so its edge at 39 + 4 = 43 just meets the edge of the
    // white at 34 + 9 = 43.
    case Eyes::side:
        return "<ellipse cx='34' cy='41' rx='9' ry='6' fill='#FFFFFF' stroke='" + ink +
               "' stroke-width='2'/><circle cx='39' cy='41' r='4' fill='" + ink +
               "'/><ellipse cx='62' cy='41' rx='9' ry='6' fill='#FFFFFF' stroke='" + ink +
               "' stroke-width='2'/><circle cx='67' cy='41' r='4' fill='" + ink + "'/>";
    // Four half circles with radii 2, 4, 6 and 8, each starting where the last ended. For the left
    // eye x runs 32, 36, 28, 40, 24; each step must be twice its radius for the arcs to stay half
    // circles.
    case Eyes::spiral:
        return "<path d='M34 40 m-2 0 a2 2 0 1 1 4 0 a4 4 0 1 1 -8 0 a6 6 0 1 1 12 0 a8 8 0 1 1 -16 0' "
               "stroke='" +
               ink +
               "' stroke-width='2.5' fill='none'/><path d='M62 40 m-2 0 a2 2 0 1 1 4 0 a4 4 0 1 1 -8 0 a6 6 "
               "0 1 1 12 0 "
               "a8 8 0 1 1 -16 0' stroke='" +
               ink + "' stroke-width='2.5' fill='none'/>";
    case Eyes::angry:
        return "<path d='M26 36 L42 42 L26 44 Z M70 36 L54 42 L70 44 Z' fill='" + ink + "'/>";
    case Eyes::sad:
        return "<ellipse cx='34' cy='43' rx='5' ry='6' fill='" + ink +
               "'/><ellipse cx='62' cy='43' rx='5' ry='6' fill='" + ink + "'/>";
    }
    // Reached only if the value matches no case. Since the switch has no default, compilers can
    // warn about an enumerator that was left out.
    return {};
}

// For the single-line mouths the control point sets the mood: smile has ends at 60 and control 74,
// so it dips to 67, while frown has ends at 70 and control 56, so it rises to 63.
std::string mouthSvg(Mouth m) {
    const std::string ink = kInk;
    switch (m) {
    case Mouth::smile:
        return "<path d='M32 60 Q48 74 64 60' stroke='" + ink +
               "' stroke-width='5' fill='none' stroke-linecap='round'/>";
    case Mouth::grin:
        return "<path d='M28 57 Q48 82 68 57 Z' fill='" + ink +
               "'/><path d='M33 59 L63 59 Q60 65 48 65 Q36 65 33 59 Z' "
               "fill='#FFFFFF'/>";
    // Painted in three layers: the dark opening, then the tongue, then the teeth. An earlier
    // position in the text would put a layer behind the opening.
    case Mouth::laugh:
        return "<path d='M26 55 Q48 88 70 55 Z' fill='" + ink +
               "'/><path d='M38 71 Q48 64 58 71 Q53 77 48 77 Q43 77 38 71 "
               "Z' fill='#FF6B7D'/><path d='M30 57 L66 57 L63 61 L33 61 Z' fill='#FFFFFF'/>";
    case Mouth::round:
        return "<ellipse cx='48' cy='65' rx='7' ry='9' fill='" + ink + "'/>";
    case Mouth::flat:
        return "<path d='M34 64 L62 64' stroke='" + ink + "' stroke-width='5' stroke-linecap='round'/>";
    case Mouth::frown:
        return "<path d='M32 70 Q48 56 64 70' stroke='" + ink +
               "' stroke-width='5' fill='none' stroke-linecap='round'/>";
    // Each T mirrors the previous control point, so the bends alternate: the controls lie at y 60,
    // 72, 60 and 72.
    case Mouth::wavy:
        return "<path d='M30 66 Q35 60 40 66 T50 66 T60 66 T66 64' stroke='" + ink +
               "' stroke-width='4' fill='none' stroke-linecap='round'/>";
    // The tongue follows the mouth line in order to cover it. It is 14 wide, so the arc of radius
    // 7 closes it with an exact half circle, down to y 79.
    case Mouth::tongue:
        return "<path d='M32 60 Q48 72 64 60' stroke='" + ink +
               "' stroke-width='5' fill='none' stroke-linecap='round'/><path d='M42 65 L56 65 L56 72 A7 7 0 "
               "0 1 42 72 Z' "
               "fill='#FF6B7D' stroke='" +
               ink + "' stroke-width='2'/>";
    case Mouth::kiss:
        return "<path d='M46 58 Q54 61 47 65 Q54 69 46 72' stroke='" + ink +
               "' stroke-width='4' fill='none' stroke-linecap='round'/>";
    case Mouth::smirk:
        return "<path d='M36 65 Q52 68 64 58' stroke='" + ink +
               "' stroke-width='5' fill='none' stroke-linecap='round'/>";
    // Lines at 39, 48 and 57 cut the box, 36 wide from x 30, into four equal teeth of 9.
    case Mouth::clenched:
        return "<rect x='30' y='58' width='36' height='14' rx='6' fill='#FFFFFF' stroke='" + ink +
               "' stroke-width='3'/><path d='M30 65 L66 65 M39 58 L39 72 M48 58 L48 72 M57 58 L57 72' "
               "stroke='" +
               ink + "' stroke-width='2'/>";
    case Mouth::wail:
        return "<path d='M30 76 Q48 50 66 76 Z' fill='" + ink +
               "'/><path d='M38 74 Q48 68 58 74 Z' fill='#FF6B7D'/>";
    case Mouth::tiny:
        return "<path d='M42 66 Q48 62 54 66' stroke='" + ink +
               "' stroke-width='4' fill='none' stroke-linecap='round'/>";
    }
    return {};
}

// Unlike the other two builders, this one may return an empty text for a valid choice: none adds
// nothing to the face.
std::string extraSvg(Extra x) {
    switch (x) {
    case Extra::none:
        return {};
    case Extra::blush:
        return "<ellipse cx='24' cy='56' rx='7' ry='4' fill='#FF6B8A' opacity='0.55'/><ellipse cx='72' "
               "cy='56' rx='7' "
               "ry='4' fill='#FF6B8A' opacity='0.55'/>";
    case Extra::tear:
        return "<path d='M20 48 Q14 60 20 64 Q26 60 20 48 Z' fill='#5FB7FF'/><path d='M76 48 Q70 60 76 64 "
               "Q82 60 76 48 "
               "Z' fill='#5FB7FF'/>";
    case Extra::sweat:
        return "<path d='M76 14 Q68 28 76 32 Q84 28 76 14 Z' fill='#7CC8FF' stroke='#3E8ED8' "
               "stroke-width='1.5'/>";
    case Extra::vein:
        return "<path d='M66 14 L70 20 L76 16 M70 20 L68 26 M70 20 L78 22' stroke='#C0182E' "
               "stroke-width='3.5' "
               "fill='none' stroke-linecap='round'/>";
    case Extra::zzz:
        return "<path d='M62 8 L74 8 L62 20 L74 20 M78 2 L86 2 L78 10 L86 10' stroke='#3E6FD8' "
               "stroke-width='3' "
               "fill='none' stroke-linejoin='round' stroke-linecap='round'/>";
    case Extra::sparkle:
        return "<path d='M80 10 L83 17 L90 20 L83 23 L80 30 L77 23 L70 20 L77 17 Z' fill='#FFF3A0' "
               "stroke='#F5A623' "
               "stroke-width='1.5'/>";
    // The inner ends are lower (31 against 27), which slants the brows down towards the nose. The
    // worried case swaps the two heights.
    case Extra::brows:
        return "<path d='M24 27 L42 31 M72 27 L54 31' stroke='#4A2C16' stroke-width='4' "
               "stroke-linecap='round'/>";
    case Extra::worried:
        return "<path d='M26 31 L42 27 M70 31 L54 27' stroke='#4A2C16' stroke-width='4' "
               "stroke-linecap='round'/>";
    case Extra::flame:
        return "<path d='M82 38 Q72 24 80 8 Q84 20 90 18 Q96 30 88 38 Z' fill='#FF7A1A'/><path d='M84 36 Q80 "
               "28 84 20 Q88 "
               "28 90 30 Q90 36 84 36 Z' fill='#FFD21F'/>";
    case Extra::drop:
        return "<path d='M18 20 L22 38 M26 16 L28 34 M34 14 L34 30' stroke='#3E6FD8' stroke-width='3' "
               "stroke-linecap='round' opacity='0.7'/>";
    // The group turns both rectangles together by 30 degrees anticlockwise about (70, 22), the
    // centre of the strip: 56 + 28 / 2 and 16 + 12 / 2. Moving the strip means moving this point
    // too.
    case Extra::bandage:
        return "<g transform='rotate(-30 70 22)'><rect x='56' y='16' width='28' height='12' rx='4' "
               "fill='#F7D9B5' "
               "stroke='#C89A66' stroke-width='1.5'/><rect x='66' y='16' width='8' height='12' "
               "fill='#EBC393'/></g>";
    case Extra::note:
        return "<path d='M78 34 L78 12 L90 8 L90 28' stroke='#6B4BD8' stroke-width='3' fill='none'/><circle "
               "cx='75' "
               "cy='34' r='4.5' fill='#6B4BD8'/><circle cx='87' cy='29' r='4.5' fill='#6B4BD8'/>";
    }
    return {};
}

// SVG paints in text order, so the disc must come before the features or it would cover them.
std::string faceSvg(const Face& f) {
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 96 96' width='96' height='96'>";
    // The id must match the url(#skin) used by the disc. It can be the same in every face because
    // each is a document of its own.
    s += "<defs><radialGradient id='skin' cx='40%' cy='35%' r='70%'><stop offset='0%' stop-color='#FFFFFF' "
         "stop-opacity='0.35'/><stop offset='45%' stop-color='";
    s += f.skin;
    s += "'/><stop offset='100%' stop-color='";
    s += f.shade;
    s += "'/></radialGradient></defs>";
    // With its outline the disc spans x 5 to 91 and y 7 to 93, so it is not clipped by the 96 unit
    // canvas.
    s += "<circle cx='48' cy='50' r='42' fill='url(#skin)' stroke='";
    s += f.shade;
    s += "' stroke-width='2'/>";
    s += eyesSvg(f.eyes);
    s += mouthSvg(f.mouth);
    s += extraSvg(f.extra);
    s += "</svg>";
    return s;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing into images needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin here, so the variable has to be set before. The constructor
    // also removes the options Qt itself understands from argc, which is why the count is checked
    // afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_emoji_faces <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath creates missing parent folders too and succeeds if the folder already exists, so
    // repeated runs work.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    // Equal to the viewBox size in faceSvg, so one SVG unit is one pixel.
    constexpr int kSide = 96;
    QByteArray qrc = "<RCC><qresource prefix=\"/\">\n";
    // n is the number in the code and the file name, counted from 1, while the table counts from
    // 0: face 48 is kFaces[47].
    for (int n = 1; n <= 48; ++n) {
        const std::string svg = faceSvg(kFaces[n - 1]);
        // Passing a QByteArray makes the renderer parse the content itself; a QString would be
        // taken as a file name.
        QSvgRenderer renderer(QByteArray::fromStdString(svg));
        if (!renderer.isValid()) {
            std::fprintf(stderr, "face %d (%s) does not read\n", n, kFaces[n - 1].name);
            return 1;
        }
        QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so without this the corners around the disc could
        // show garbage.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(0, 0, kSide, kSide));
        // The painter is still in scope at the save below, so it is ended here to finish its work
        // on the image first.
        p.end();
        const QString name = QString::number(n) + QStringLiteral(".png");
        if (!image.save(out.filePath(name), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
        // The file is named relative to the list, which lies in the same folder. For n = 1 the
        // program finds 1.png as :/assets/1.png.
        qrc += "  <file alias=\"assets/" + name.toUtf8() + "\">" + name.toUtf8() + "</file>\n";
    }
    qrc += "</qresource></RCC>\n";
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an earlier list as it was.
    QSaveFile file(out.filePath(QStringLiteral("emoji_faces.qrc")));
    // The checks run left to right and stop at the first failure, so a short write is never
    // committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(qrc) != qrc.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write the resource list\n");
        return 1;
    }
    return 0;
}
