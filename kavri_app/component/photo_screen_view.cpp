/*
 * Shows a list of pictures in a zoomable gallery and saves the current one. Route arguments arrive
 * as a map, fromMap turns them into typed fields, and the constructor resolves the addresses for
 * display. The gallery holds the current index; the counter follows it through currentChanged, and
 * both save actions read it when they run. Each of them picks an address, asks for permission and
 * then hands over to the replaceable saver. The bar is built by a free function, so that other
 * viewers can use it too.
 */
#include "kavri_app/component/photo_screen_view.h"

#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/viewer_action_sheet.h"
#include "kavri_app/component/zoomable_gallery.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/fills_window.h"
#include "kavri_app/json/json.h"
#include "kavri_app/theme/viewer_theme.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QUrl>

namespace kavri {

namespace {

// A missing value gives an empty list. An entry that is not text still yields a string, so the
// positions stay the same, which matters because the two picture lists are paired by index.
QStringList textList(const QVariant& value) {
    QStringList out;
    for (const QVariant& v : value.toList())
        out << v.toString();
    return out;
}

} // namespace

// Writes the counter label through the second argument, which must not be null. The label belongs
// to the bar and lives as long as it does.
QWidget* buildViewerBar(QWidget* parent, QLabel** counter) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("photoBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(UtilsHelper::customBackBt([] { navigation().back(); }, bar));
    row->addStretch();
    auto* label = new Label(bar);
    label->setObjectName(QStringLiteral("photoCounter"));
    QFont font = label->font();
    font.setPixelSize(viewer::counterFontSize);
    label->setFont(font);
    QPalette counterPal = label->palette();
    counterPal.setColor(QPalette::WindowText, viewer::counterText());
    counterPal.setColor(QPalette::Window, viewer::counterFill());
    label->setPalette(counterPal);
    label->setAutoFillBackground(true);
    label->setContentsMargins(10, 3, 10, 3);
    row->addWidget(label);
    row->addStretch();
    // Without this box the counter would be centred in the space beside the back button instead of
    // in the bar.
    auto* spacer = new QWidget(bar);
    spacer->setFixedSize(28, 28);
    row->addWidget(spacer);
    *counter = label;
    return bar;
}

namespace {

// What the viewer loads for one picture it was handed: a stored path ("upload/…") on the image
// host as every other picture, a local file as that file, a full address as it is.
QString viewerAddress(const QString& given) {
    const QString address = pictureAddress(given);
    if (QDir::isAbsolutePath(address) && !address.startsWith(QLatin1String(":/")))
        return QUrl::fromLocalFile(address).toString();
    return address;
}

// Gives one address per entry in the same order, so the start index and the source images still
// match.
QStringList viewerAddresses(const QStringList& given) {
    QStringList out;
    out.reserve(given.size());
    for (const QString& one : given)
        out.append(viewerAddress(one));
    return out;
}

} // namespace

// Absent keys take the defaults of the struct: index 0, saving allowed, no original download, no
// watermark.
PhotoScreenArgs PhotoScreenArgs::fromMap(const QVariantMap& a) {
    PhotoScreenArgs args;
    args.imgList = textList(a.value(QStringLiteral("imgList")));
    args.index = a.value(QStringLiteral("index")).toInt();
    const QVariant sources = a.value(QStringLiteral("oImgList"));
    // An absent or null list leaves oImgList unset, and downloadOriginal then uses the shown
    // address.
    if (sources.isValid() && !json::isNull(sources))
        args.oImgList = textList(sources);
    args.openDown = a.value(QStringLiteral("openDown"), false).toBool();
    args.isDown = a.value(QStringLiteral("isDown"), true).toBool();
    args.watermark = a.value(QStringLiteral("watermark"), false).toBool();
    const QVariant name = a.value(QStringLiteral("showName"));
    // A value of another type leaves the name unset, which also turns off the stamp in
    // saveToAlbum.
    if (name.typeId() == QMetaType::QString)
        args.showName = name.toString();
    return args;
}

PhotoScreen::PhotoScreen(PhotoScreenArgs args, QWidget* parent) : QWidget(parent), _args(std::move(args)) {
    // The source images stay as given: saving resolves a stored path as the download needs it.
    _args.imgList = viewerAddresses(_args.imgList);
    setObjectName(QStringLiteral("PhotoScreen"));
    setFillsWindow(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, viewer::background());
    setPalette(pal);

    // Both save actions go through this function, so setSaver replaces them together.
    _saver = [](const QString& url, const QString& showName, bool watermark) {
        spawn(ImageUtil::saveOriginal(url, showName, watermark));
    };

    _gallery = new ZoomableGallery(this);
    const QStringList urls = _args.imgList;
    _gallery->setPages(
        int(urls.size()), [urls](int i) { return ImageSource(urls.value(i)); }, _args.index);
    connect(_gallery, &ZoomableGallery::currentChanged, this, &PhotoScreen::refreshCounter);
    connect(_gallery, &ZoomableGallery::longPressed, this, [this] { openMenu(); });

    // Fills _counter, so it has to run before refreshCounter; layoutBar needs both the gallery and
    // the bar.
    _bar = buildViewerBar(this, &_counter);
    refreshCounter();
    layoutBar();
}

QString PhotoScreen::counterText() const {
    return _gallery->counterText();
}

void PhotoScreen::refreshCounter() {
    _counter->setText(_gallery->counterText());
}

void PhotoScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutBar();
}

void PhotoScreen::layoutBar() {
    // The gallery takes the whole window and the bar covers its top edge, hence the raise.
    _gallery->setGeometry(rect());
    _bar->setGeometry(0, 0, width(), viewer::barHeight);
    _bar->raise();
}

ViewerActionSheet* PhotoScreen::openMenu() {
    // Without a picture there is nothing to save.
    if (!_args.isDown || _args.imgList.isEmpty())
        return nullptr;
    QList<ViewerSheetRow> rows;
    // The original comes first when it is offered; the album row is present in every menu that
    // opens.
    if (_args.openDown)
        rows.append({QStringLiteral("下载原图"), [this] { downloadOriginal(); }});
    rows.append({QStringLiteral("保存到相册"), [this] { saveToAlbum(); }});
    return ViewerActionSheet::open(std::move(rows), this);
}

void PhotoScreen::saveToAlbum() {
    const QString url = _args.imgList.value(_gallery->currentIndex());
    if (url.isEmpty())
        return;
    const QString name = _args.showName.value_or(QString());
    // A stamp needs a name to write: with watermark set and no showName, name is empty and the
    // picture is saved unstamped.
    const bool stamp = _args.watermark && !name.isEmpty();
    // The callback holds copies of the saver and its arguments, so a later setSaver or the end of
    // this screen does not affect it.
    ImageUtil::checkPermission({}, [saver = _saver, url, name, stamp] { saver(url, name, stamp); }, {});
}

void PhotoScreen::downloadOriginal() {
    const int i = _gallery->currentIndex();
    QString url = _args.imgList.value(i);
    // The size is checked before at(), because the source list may be shorter. With three pictures
    // and two sources, the third picture falls back to its shown address, as does one whose source
    // is empty.
    if (_args.oImgList && i < _args.oImgList->size() && !_args.oImgList->at(i).isEmpty())
        url = _args.oImgList->at(i);
    if (url.isEmpty())
        return;
    // The original is passed on without a name and without a stamp, whatever the arguments say.
    ImageUtil::checkPermission({}, [saver = _saver, url] { saver(url, QString(), false); }, {});
}

} // namespace kavri

#include "moc_photo_screen_view.cpp"
