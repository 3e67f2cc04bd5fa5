/*
 * Lets a backer write a review of a crowdfunding order and shows a written one read-only. The
 * write page collects a star score, a text and local picture paths in its own fields; submitting
 * uploads the pictures one after another, then sends the order id, score, text and the resulting
 * addresses in one request, and leaves the page on success. The read page takes its data from the
 * route arguments, turns the loose map into a CrowdReviews and binds that to a card. Both pages
 * are reached through the registrations below. Uploading and sending are coroutines that can
 * outlive the page, so they hold it through a QPointer and test it after waiting.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/review/crowd_review_page.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/star_rating.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_order_widgets.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/theme/crowd_order_style.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace cas = crowd_order_style;

// Measured with characterCount, and cut with firstCharacters, not with QString::size(). The
// counter's starting text "0/500" spells the same number out, so the two change together.
constexpr int kReviewTextLimit = 500;

const PageRegistered kCrowdReviewPage =
    registerPage(PageName::CrowdReviewPage, [](const RouteInfo& route) -> QWidget* {
        return new CrowdReviewPage(routeParameter(route, QStringLiteral("id")));
    });

// This route hands over its whole argument map, since the view reads nested maps from it and not a
// single id.
const PageRegistered kCrowdReviewWatchPage =
    registerPage(PageName::CrowdReviewWatchView, [](const RouteInfo& route) -> QWidget* {
        return new CrowdReviewWatchView(route.arguments);
    });

// Keeps "not given" apart from "given but empty": a missing key or a null gives nullopt, an empty
// string stays a value. Numbers come back as text, so 5 becomes "5".
std::optional<QString> reviewValue(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

// Square cells three to a row, 13 apart, without a tap action.
class ReviewPictureGrid final : public QWidget {
public:
    explicit ReviewPictureGrid(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("reviewPictures"));
        QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    // Replaces all cells, so it can be called again for another review. It takes a list and hides
    // QWidget::show(); visibility is set inside, and an empty list hides the grid so that it takes
    // no room in the card.
    void show(const QStringList& urls) {
        qDeleteAll(_cells);
        _cells.clear();
        for (const QString& u : urls) {
            QWidget* cell = ImageHelper::loadCirImage(cards::pictureAddress(u), 6, {.targetWidth = 220});
            cell->setParent(this);
            // A child added to a parent that is already on screen stays hidden until it is shown
            // explicitly.
            cell->setVisible(true);
            _cells << cell;
        }
        setVisible(!_cells.isEmpty());
        // The layout must ask for the height again because the row count may have changed. place()
        // still follows, since no resize event arrives when the size stays the same.
        updateGeometry();
        place();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Rounds up to whole rows. Four pictures at width 330: (4 + 2) / 3 = 2 rows, side (330 -
        // 26) / 3 = 101, height 2 * 101 + 13 = 215.
        const int rows = int((_cells.size() + 2) / 3);
        return rows == 0 ? 0 : rows * side(width) + (rows - 1) * 13;
    }
    QSize sizeHint() const override { return {330, heightForWidth(330)}; }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    // The 26 is the two gaps of 13 between three cells. Widths below that would go negative, hence
    // the floor of 0.
    static int side(int width) { return std::max(0, (width - 26) / 3); }
    void place() {
        const int s = side(width());
        for (int i = 0; i < _cells.size(); ++i)
            _cells[i]->setGeometry((i % 3) * (s + 13), (i / 3) * (s + 13), s, s);
    }
    QList<QWidget*> _cells;
};

} // namespace

CrowdReviews crowdReviewFromMap(const QVariantMap& map) {
    CrowdReviews r;
    r.Rid = reviewValue(map, "Rid");
    r.MemberId = reviewValue(map, "MemberId");
    r.FirstName = reviewValue(map, "FirstName");
    r.Face = reviewValue(map, "Face");
    r.Star = reviewValue(map, "Star");
    r.Content = reviewValue(map, "Content");
    r.AccTime = reviewValue(map, "AccTime");
    QStringList images;
    // A missing "Images" yields an empty list here, so Images is set in the result even then,
    // unlike the text fields, which stay nullopt.
    for (const QVariant& v : map.value(QStringLiteral("Images")).toList())
        images << v.toString();
    r.Images = images;
    return r;
}

// Writes a score with up to three significant digits and at least one decimal: 4 becomes "4.0",
// 4.5 stays "4.5".
QString crowdStarText(double score) {
    QString text = QString::number(score, 'g', 3);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

CrowdReviewCard::CrowdReviewCard() {
    setObjectName(QStringLiteral("crowdReviewCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    _avatar = new QWidget(this);
    _avatar->setFixedSize(20, 20);
    // An empty holder of fixed size; bind() puts the avatar into this layout, so the layout has to
    // exist before the first bind.
    new QVBoxLayout(_avatar);
    _avatar->layout()->setContentsMargins(0, 0, 0, 0);
    head->addWidget(_avatar);
    _name = textLabel(QString(), 12, cas::ink(), true, this);
    _name->setObjectName(QStringLiteral("reviewerName"));
    head->addWidget(_name);
    head->addStretch(1);
    _stars = new StarRating(12, 2, this);
    head->addWidget(_stars);
    column->addLayout(head);
    _content = textLabel(QString(), 14, cas::ink(), this);
    _content->setObjectName(QStringLiteral("reviewContent"));
    _content->setWordWrap(true);
    column->addWidget(_content);
    _pictures = new ReviewPictureGrid(this);
    column->addWidget(_pictures);
    _time = textLabel(QString(), 11, cas::muted(), this);
    column->addWidget(_time);
}

// Can be called repeatedly: the old avatar is cleared before the new one goes in, and the other
// parts are overwritten. The second argument is ignored.
void CrowdReviewCard::bind(const CrowdReviews& review, int) {
    QLayout* al = _avatar->layout();
    clearLayout(al);
    al->addWidget(crowdMemberAvatar(ValueUtil::shownText(review.Face), ValueUtil::shownText(review.MemberId),
                                    20, _avatar));
    _name->setText(ValueUtil::shownText(review.FirstName));
    _stars->setScoreText(review.Star);
    _content->setText(ValueUtil::shownText(review.Content));
    // The cast relies on the constructor having stored a ReviewPictureGrid in _pictures. Absent
    // images count as an empty list, which hides the grid.
    static_cast<ReviewPictureGrid*>(_pictures)->show(review.Images.value_or(QStringList()));
    _time->setText(ValueUtil::shownText(review.AccTime));
}

CrowdReviewPage::CrowdReviewPage(QString bookNumber, QWidget* parent)
    : QWidget(parent), _id(std::move(bookNumber)) {
    setObjectName(QStringLiteral("crowdReviewPage"));
    fillBackground(this, cas::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("填写评价"), this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    fillBackground(form, cas::card());
    auto* v = new QVBoxLayout(form);
    v->setContentsMargins(16, 14, 16, 14);
    v->setSpacing(12);
    v->addWidget(textLabel(QStringLiteral("回报评价"), 15, cas::ink(), true, form));
    _stars = new StarRating(18, 6, form);
    _stars->setObjectName(QStringLiteral("reviewStars"));
    _stars->setEditable(true);
    // submit() reads an empty _star as "no rating yet", so the score is stored as text the moment
    // it changes.
    connect(_stars, &StarRating::scoreChanged, this, [this](double score) { _star = crowdStarText(score); });
    v->addWidget(_stars);
    _content = new EmojiPlainEdit(form);
    _content->setObjectName(QStringLiteral("reviewText"));
    _content->setPlaceholderText(QStringLiteral("评价一下本次众筹回报吧~"));
    _content->setFixedHeight(QFontMetrics(_content->font()).lineSpacing() * 10 + 12);
    v->addWidget(_content);
    _counter = textLabel(QStringLiteral("0/500"), 12, cas::muted(), form);
    v->addWidget(_counter, 0, Qt::AlignRight);
    // Cuts typed or pasted text to the limit, then updates the counter: 503 characters become 500
    // and the counter shows 500/500. Setting the text can trigger this handler again, but the text
    // then fits and the branch is skipped. The cursor is moved to the end because replacing the
    // text would otherwise leave it at the start.
    connect(_content, &QPlainTextEdit::textChanged, this, [this] {
        QString text = _content->text();
        if (characterCount(text) > kReviewTextLimit) {
            text = firstCharacters(text, kReviewTextLimit);
            _content->setText(text);
            _content->moveCursor(QTextCursor::End);
        }
        _counter->setText(QStringLiteral("%1/%2").arg(characterCount(text)).arg(kReviewTextLimit));
    });
    _grid = new QWidget(form);
    _grid->setObjectName(QStringLiteral("reviewImageGrid"));
    // refreshImages() casts this layout to QHBoxLayout, so its type must not change alone.
    new QHBoxLayout(_grid);
    _grid->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(_grid);
    v->addStretch(1);
    scroll->setWidget(form);
    column->addWidget(scroll, 1);
    auto* bottom = new QWidget(this);
    auto* bh = new QHBoxLayout(bottom);
    bh->setContentsMargins(16, 8, 16, 8);
    _submit = crowdBarButton(QStringLiteral("提交"), true, bottom);
    _submit->setObjectName(QStringLiteral("reviewSubmit"));
    connect(_submit, &QPushButton::clicked, this, [this] { spawn(submit()); });
    bh->addWidget(_submit);
    column->addWidget(bottom);
    // Comes last because it fills the layout of _grid; with no pictures yet it places just the add
    // tile.
    refreshImages();
}

// New paths go behind the existing ones, and a file picked twice is listed twice. The list order
// is also the upload order.
void CrowdReviewPage::addImages(const QStringList& paths) {
    _images << paths;
    refreshImages();
}

// An index out of range is ignored. The tiles are rebuilt after a removal because each remove
// button carries its position: without that, removing 0 of three would leave the others one too
// high.
void CrowdReviewPage::removeImage(int index) {
    if (index < 0 || index >= _images.size())
        return;
    _images.removeAt(index);
    refreshImages();
}

void CrowdReviewPage::refreshImages() {
    QLayout* layout = _grid->layout();
    clearLayout(layout);
    // The picked files themselves, each with its remove mark, then the add tile, which stays.
    for (int i = 0; i < _images.size(); ++i) {
        auto* tile = new QWidget(_grid);
        tile->setObjectName(QStringLiteral("reviewImage"));
        tile->setFixedSize(80, 80);
        auto* tv = new QVBoxLayout(tile);
        tv->setContentsMargins(0, 0, 0, 0);
        // A file that cannot be decoded gives a null image and a blank tile. It stays in the list
        // and can still be removed.
        QImage picture(_images[i]);
        auto* shown = new Label(tile);
        shown->setPixmap(QPixmap::fromImage(
            picture.isNull()
                ? QImage()
                : picture.scaled(80, 80, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
        shown->setScaledContents(true);
        tv->addWidget(shown);
        auto* remove = new QPushButton(QStringLiteral("×"), tile);
        remove->setObjectName(QStringLiteral("reviewImageRemove"));
        remove->setFixedSize(18, 18);
        // Placed by hand, outside the tile's layout, in the top right corner: 80 - 18 = 62. Being
        // created after the picture, it lies above it.
        remove->move(62, 0);
        remove->setStyleSheet(
            QStringLiteral("QPushButton{border:none;border-radius:9px;color:%1;background:%2;}")
                .arg(cas::onBar.name(), cas::removeMark.name()));
        connect(remove, &QPushButton::clicked, this, [this, i] { removeImage(i); });
        layout->addWidget(tile);
    }
    auto* add = new QPushButton(QStringLiteral("＋"), _grid);
    add->setObjectName(QStringLiteral("reviewImageAdd"));
    add->setFixedSize(80, 80);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:6px;color:%1;background:%2;font-size:24px;}")
            .arg(cas::muted().name(), cas::field().name()));
    connect(add, &QPushButton::clicked, this, [this] { spawn(pickMultiImage()); });
    layout->addWidget(add);
    static_cast<QHBoxLayout*>(layout)->addStretch(1);
}

QCoro::Task<void> CrowdReviewPage::pickMultiImage() {
    const QPointer<CrowdReviewPage> self(this);
    const QStringList picked = co_await DesktopMedia::pickImages(true);
    // The page may have been closed while the picker was open, and an empty result leaves the list
    // untouched.
    if (self && !picked.isEmpty())
        self->addImages(picked);
}

// Checks the rating first, then the text, so one message appears at a time. While a send is
// running, further calls return at once.
QCoro::Task<void> CrowdReviewPage::submit() {
    if (_submitting)
        co_return;
    if (_star.isEmpty()) {
        feedback().toast(QStringLiteral("请设置评分"));
        co_return;
    }
    if (_content->text().isEmpty()) {
        feedback().toast(QStringLiteral("请输入评价"));
        co_return;
    }
    auto sending = send(QPointer<CrowdReviewPage>(this));
    co_await std::move(sending);
}

// Reaches the page through self alone. The use of self up to the first wait relies on submit()
// passing a living page; after a wait it has to be tested again.
QCoro::Task<void> CrowdReviewPage::send(QPointer<CrowdReviewPage> self) {
    self->_submitting = true;
    self->_submit->setEnabled(false);
    // Copies are taken before the first wait, so the uploads need no access to the page and later
    // edits to the form do not alter what is sent.
    const QStringList images = self->_images;
    const QString oid = self->_id;
    const QString star = self->_star;
    const QString content = self->_content->text();
    QVariantList uris;
    QString failure;
    if (!images.isEmpty()) {
        feedback().showLoading(QStringLiteral("图片上传中..."));
        // One picture at a time, which keeps uris in the picked order. The first failure ends the
        // loop, and the message counts from one: i = 1 is reported as picture 2.
        for (int i = 0; i < images.size() && failure.isEmpty(); ++i) {
            SinglePictureOptions options;
            options.fallbackSuffix.clear();
            options.stemTail = QStringLiteral("-%1").arg(i);
            auto upload = uploadPickedPicture(images[i], std::move(options));
            const SingleUpload sent = co_await std::move(upload);
            if (sent.unreadable) {
                qDebug().noquote() << "读取图片失败:" << images[i];
                failure = QStringLiteral("第%1张图片无法读取，请移除后重试").arg(i + 1);
                break;
            }
            const QString uri = sent.stored();
            if (uri.isEmpty()) {
                failure = QStringLiteral("第%1张图片上传失败，请重试").arg(i + 1);
                break;
            }
            uris << uri;
        }
        // Runs before the page is tested, so the loading notice goes away even if the page was
        // closed during the upload.
        feedback().dismissLoading();
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        // Nothing goes out with a picture missing; the form keeps everything for another try.
        self->_submitting = false;
        self->_submit->setEnabled(true);
        feedback().toast(failure, ToastKind::Error);
        co_return;
    }
    auto review = crowdsApi().buyerReviewCrowdsOrder(oid, star, content, uris);
    const std::optional<bool> done = co_await std::move(review);
    if (!self)
        co_return;
    self->_submitting = false;
    self->_submit->setEnabled(true);
    // Both no result and false keep the page open with its contents, and the button is already
    // enabled for another attempt.
    if (done && *done) {
        feedback().toast(QStringLiteral("评价成功"));
        navigation().back();
    }
}

CrowdReviewWatchView::CrowdReviewWatchView(const QVariantMap& arguments, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("crowdReviewWatchView"));
    fillBackground(this, cas::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("查看评价"), this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    fillBackground(body, cas::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 8, 0, 8);
    v->setSpacing(8);
    // Missing "base" or "review" entries turn into empty maps, so the page is still built, with
    // empty texts passed to the header and absent fields in the card.
    const QVariantMap base = arguments.value(QStringLiteral("base")).toMap();
    v->addWidget(crowdCampaignHeader(base.value(QStringLiteral("Banner")).toString(),
                                     base.value(QStringLiteral("Title")).toString(),
                                     base.value(QStringLiteral("id")).toString(), body));
    _card = new CrowdReviewCard;
    fillBackground(_card, cas::card());
    _card->bind(crowdReviewFromMap(arguments.value(QStringLiteral("review")).toMap()), 0);
    v->addWidget(_card);
    v->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

} // namespace kavri

#include "moc_crowd_review_page.cpp"
