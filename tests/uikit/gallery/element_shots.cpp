// The shared elements (bar buttons, icons, tab items, counters, file sizes), the rich text input
// and viewer with their special texts, and the photo viewer with its menu open, each on a page of
// its own in the current theme.
#include "gallery.h"

#include "kavri_app/component/photo_screen_view.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/theme/theme_controller.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

using namespace kavri;

namespace kavri::gallery::element_pages {

// Captures the shared elements, the rich text input, the rich text viewer and the photo viewer,
// each built by its own function and registered under its own name. None of them switches the
// theme: currentMode reads the active one and passes it to the sink along with the page. Pages are
// local objects, so each has to be captured before its function returns. The viewer page first
// writes a picture to a temporary folder and reports a failure if that does not work.
ThemeMode currentMode() {
    const ThemeController* theme = ThemeController::ensureRegistered();
    return theme->themeMode();
}

void sharedElements(Sink& sink) {
    using Icon = UtilsHelper::Icon;
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // A size in pixels keeps the text the same height whatever the screen's resolution setting.
    font.setPixelSize(14);
    QWidget page;
    page.setFont(font);
    page.setAutoFillBackground(true);
    QPalette pal = page.palette();
    // The background is white in every theme, so the icons are always seen against the same
    // colour.
    pal.setColor(QPalette::Window, Qt::white);
    page.setPalette(pal);
    auto* column = new QVBoxLayout(&page);

    auto* header = new QWidget(&page);
    // A child widget paints its own Window colour only with this switched on. Without it the
    // header would show the white page.
    header->setAutoFillBackground(true);
    QPalette hp = header->palette();
    hp.setColor(QPalette::Window, QColor(0x7A, 0x9C, 0xC6));
    header->setPalette(hp);
    header->setFixedHeight(44);
    auto* bar = new QHBoxLayout(header);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(UtilsHelper::customBackBt([] {}));
    bar->addWidget(UtilsHelper::customNavBlackBt(std::nullopt, [] {}));
    bar->addStretch(1);
    bar->addWidget(UtilsHelper::customActMoreBlackBt());
    bar->addWidget(UtilsHelper::customMoreVertBt());
    column->addWidget(header);

    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // Walks the whole enum, which works while its values run from 0 without gaps and Count stays
    // last. Icons fill rows of 12, so number 13 lands in row 1, column 1.
    for (int i = 0; i < int(Icon::Count); ++i) {
        const auto& spec = UtilsHelper::iconSpec(Icon(i));
        // buildIco takes the height before the width.
        grid->addWidget(UtilsHelper::buildIco(QString::fromLatin1(spec.asset), spec.height, spec.width),
                        i / 12, i % 12, Qt::AlignCenter);
    }
    column->addLayout(grid);
    column->addWidget(UtilsHelper::horizontalDrive(8));
    auto* tabs = new QHBoxLayout;
    tabs->addWidget(UtilsHelper::tabBarItem(QStringLiteral("推荐")));
    tabs->addWidget(UtilsHelper::tabBarItem(QStringLiteral("关注")));
    tabs->addWidget(UtilsHelper::tabBarItem(QStringLiteral("最新"), false));
    column->addLayout(tabs);
    column->addWidget(UtilsHelper::horizontalDrive(1, QColor(0xDA, 0x55, 0x56)));
    auto* rows = new QHBoxLayout;
    rows->addWidget(UtilsHelper::iconText(QIcon(QStringLiteral(":/assets/2024/dynamic-view.png")),
                                          QStringLiteral("1.2万"), QColor(0x86, 0x86, 0x86)));
    rows->addWidget(
        UtilsHelper::iconImageText(UtilsHelper::buildDynamicUp(18, 18), QStringLiteral("326"), 13));
    rows->addWidget(UtilsHelper::iconImageText(UtilsHelper::buildDynamicFavFill(18, 18),
                                               QStringLiteral("已收藏"), 13, QColor(0xFF, 0xB3, 0x00)));
    rows->addWidget(UtilsHelper::fileSizeWidget(123456789));
    // A negative size is passed on purpose, next to an ordinary one, to show how the widget
    // presents it.
    rows->addWidget(UtilsHelper::fileSizeWidget(-1));
    column->addLayout(rows);
    // Both sizes lie one byte below a power of 1024: 1048575 is 1024 * 1024 - 1 and 1023 is 1024 -
    // 1. Rounding near a change of unit would show here.
    column->addWidget(
        new QLabel(UtilsHelper::ParseFileSize(1048575) + "  ·  " + UtilsHelper::ParseFileSize(1023)));

    page.resize(720, 480);
    page.show();
    sink.page(page, QStringLiteral("page"), currentMode());
}

// Round faces in place of the emoji and pictures a message names.
QImage roundFace(const QString& source) {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first. Otherwise the corners outside
    // the circle would show leftovers.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The source text picks the colour: "cat.png" gives the orange face, any source without "cat"
    // the yellow one.
    p.setBrush(source.contains("cat") ? QColor(0xFF, 0xB3, 0x47) : QColor(0xFF, 0xD5, 0x4F));
    p.setPen(Qt::NoPen);
    p.drawEllipse(image.rect().adjusted(2, 2, -2, -2));
    return image;
}

void richInput(Sink& sink) {
    RichInput input;
    input.setCustomEmoji({{":cat:", "http://127.0.0.1/cat.png"}});
    // Emoji codes and the provider are set before the text that uses them, and the provider draws
    // its pictures locally.
    input.setImageProvider(roundFace);
    input.resize(420, 140);
    input.show();
    input.setFocus();
    // Mixes the special forms with near misses in one line: a mention, bracketed parts, a price
    // between dollar signs, a known emoji code, a picture with its size, and a time whose colon
    // belongs to no emoji.
    input.setText("hi @amy there [12] price $5$ now :cat: "
                  "<img src=\"http://127.0.0.1/a.png\" width=\"300\" height=\"200\"/> at 10:30 [@x]");
    sink.page(input, QStringLiteral("page"), currentMode());
}

void richTextView(Sink& sink) {
    // Deletes its folder when destroyed. It is declared before the page and so outlives it, which
    // keeps the emoji file in place while the page exists.
    QTemporaryDir folder;
    const QString catFile = folder.filePath("cat.png");
    QImage cat(64, 64, QImage::Format_ARGB32_Premultiplied);
    cat.fill(QColor(0xFF, 0xB3, 0x47));
    if (!cat.save(catFile))
        return sink.failed("the emoji picture could not be written");
    // The file path is turned into a file URL because the map holds addresses and not plain paths.
    const QHash<QString, QString> emoji{{":cat:", QUrl::fromLocalFile(catFile).toString()}};
    QWidget page;
    page.resize(360, 260);
    page.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&page);
    CommChatRichTextHelper::Options message;
    message.fontSize = 15;
    // The map knows :cat: but not :nope:, so one message shows both a replaced code and an unknown
    // one.
    layout->addWidget(CommChatRichTextHelper::getRichText(
        "看看这个 https://kavri.example.com/post/1024?from=chat 很好看 :cat: 还有 :nope:", emoji, message));
    CommChatRichTextHelper::Options preview;
    preview.isMaxLine = true;
    preview.maxLine = 1;
    preview.imageSize = 30;
    // The text before the emoji is 5 + 6 * 9 = 59 characters, too long for the single line
    // allowed. The registration of this page repeats the same expression, so edit both together.
    layout->addWidget(CommChatRichTextHelper::getRichText(
        QString("一行预览：") + QString("很长的最后一条消息").repeated(6) + ":cat:", emoji, preview));
    auto* comment = new DisposableRichText;
    // The colons here enclose no known code, and the long unbroken word tests wrapping where there
    // is no space to break at.
    comment->setDocument(
        CommChatRichTextHelper::getRichTextList("a: b: c — averyveryveryverylongwordthatmustwrapsomewhere",
                                                {{":cat:", "http://127.0.0.1:1/cat.png"}}, {}, {}));
    layout->addWidget(comment);
    layout->addStretch();
    page.show();
    sink.page(page, QStringLiteral("page"), currentMode());
}

void photoScreen(Sink& sink) {
    QVariantList urls;
    for (int i = 0; i < 3; ++i)
        urls << QStringLiteral("http://127.0.0.1:1/p%1.png").arg(i);
    // The index has to stay within the list built above, which holds p0, p1 and p2.
    QVariantMap map{{"imgList", urls}, {"index", 1}, {"openDown", true}};
    PhotoScreen screen(PhotoScreenArgs::fromMap(map));
    screen.resize(400, 700);
    screen.show();
    // The menu is opened after the screen has its size and is visible, so it is part of the
    // captured picture.
    screen.openMenu();
    sink.page(screen, QStringLiteral("page"), currentMode());
}

// The pages in this file all reach the sink with the label "page", so the name given here is what
// tells them apart.
KAVRI_GALLERY({"shared_elements", &sharedElements, {}});
KAVRI_GALLERY({"rich_input", &richInput, {}});
// The preview keeps one line of a long last message.
KAVRI_GALLERY({"rich_text_view",
               &richTextView,
               {QString("一行预览：") + QString("很长的最后一条消息").repeated(6)}});
KAVRI_GALLERY({"photo_screen", &photoScreen, {}});

} // namespace kavri::gallery::element_pages
