/*
 * Turns a creator's record into ready-made widgets: the page header, the support bar and the title
 * of the folded bar. buildHeader picks one of three layouts, and they draw on the same helpers for
 * avatar, name, ID row, badges, counters, brief and buttons, so a change in a helper reaches
 * several layouts at once. The widgets are a snapshot: nothing here watches the record or the
 * look, so a new follow state or an unfolded brief shows only once the caller builds again. Taps
 * leave through the callbacks in HeaderActions. The three public builders return widgets without a
 * parent, which the caller must place or delete.
 */
#include "kavri_app/pages/home/painter/detail/painter_header.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/custom_border_image.h"
#include "kavri_app/component/widgets/elided_lines.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/models/count.h"
#include "kavri_app/pages/home/painter/detail/painter_detail_controller.h"
#include "kavri_app/theme/painter_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace kavri::painter {

namespace pps = painter_style;

namespace {

// "暂时没有个性签名" only when the record holds no signature at all.
QString headerBriefOf(const PainterDetailModel& m) {
    // The literal text "null" counts as a missing signature. An empty signature passes this test
    // and is returned as it is, so it gives a blank brief and not the placeholder.
    if (!m.mbr_Brief || *m.mbr_Brief == QLatin1String("null"))
        return QStringLiteral("暂时没有个性签名");
    return *m.mbr_Brief;
}

// Red wins over the colour the layout asks for. `otherwise` differs by place: the ink colour on
// the page's own background, the on-accent colour over the top layout's banner.
QColor headerNameColour(const PainterDetailModel& m, const QColor& otherwise) {
    return redName(m) ? pps::vipRed : otherwise;
}

// Gives a widget in either case, a picture or a plain fill, so the default and left layouts need
// no null check. `parent` may be null; PainterBannerBlock then adopts the widget itself.
QWidget* headerBanner(const PainterDetailModel& m, QWidget* parent) {
    const QString banner = ValueUtil::shownText(m.mbr_Banner);
    QWidget* w = nullptr;
    if (banner.isEmpty()) {
        w = fillBackground(new QWidget, pps::container());
    } else {
        w = ImageHelper::loadImage(cards::pictureAddress(banner));
        w->setObjectName(QStringLiteral("painterBannerPicture"));
    }
    w->setParent(parent);
    // Set for the picture and the plain fill alike, while the object name above marks only a real
    // picture.
    w->setProperty("painterBanner", true);
    // The banner is decoration, so mouse events pass it by and go to whatever lies beneath.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

// `size` is used for both sides of the picture, while `box` and `radius` go into the border
// options. The widget is only created here; the block or banner that holds it decides its
// position.
QWidget* headerAvatar(const PainterDetailModel& m, double size, double box, double radius, QWidget* parent) {
    BorderAvatarOptions o;
    o.borderWidth = box;
    o.cir = radius;
    o.isOfficial = ValueUtil::shownText(m.mbr_MemberType) == u"3";
    o.url2 = ValueUtil::shownText(m.mbr_SkinAvatarImage);
    // An empty skin address stays empty and is not run through pictureAddress, so "no skin"
    // remains recognisable as an empty string. The face below is treated the same way.
    if (!o.url2.isEmpty())
        o.url2 = cards::pictureAddress(o.url2);
    const QString face = ValueUtil::shownText(m.mbr_Face);
    QWidget* avatar =
        ImageHelper::borderAvatar(face.isEmpty() ? QString() : cards::pictureAddress(face), size, size, o);
    avatar->setObjectName(QStringLiteral("painterAvatar"));
    avatar->setParent(parent);
    return avatar;
}

// A creator without a ban text still gets the band, as an empty strip in the page colour. The
// block under the banner therefore has the same height with or without a warning, and the avatar
// always has something to overlap.
QWidget* headerBanBand(const PainterDetailModel& m, QWidget* parent) {
    const QString text = banText(m.State);
    auto* band = fillBackground(new QWidget(parent), pps::page());
    band->setObjectName(QStringLiteral("painterBanBand"));
    if (text.isEmpty())
        return band;
    // State "4" is drawn in red with light text; any other state that has a ban text is drawn in
    // yellow with black text.
    const bool red = ValueUtil::shownText(m.State) == u"4";
    auto* warn = new WarnWidget(red ? pps::banRed : pps::banYellow, pps::banStripe, text,
                                red ? pps::onAccent : pps::black, band);
    warn->setObjectName(QStringLiteral("painterBanWarning"));
    warn->setProperty("banText", text);
    auto* l = new QVBoxLayout(band);
    l->setContentsMargins(0, 8, 0, 24);
    l->addWidget(warn);
    return band;
}

// The banner, the ban band under it and the avatar over their seam, placed by hand.
class PainterBannerBlock final : public QWidget {
public:
    // Takes over the four parts by making itself their parent, so they are deleted with it. A part
    // may be null, as `side` is in the default layout. `height` covers banner and band together:
    // whatever exceeds bannerHeight becomes the band.
    PainterBannerBlock(QWidget* banner, QWidget* band, QWidget* avatar, QWidget* side, int height,
                       bool centred, QWidget* parent = nullptr)
        : QWidget(parent), _banner(banner), _band(band), _avatar(avatar), _side(side), _centred(centred) {
        setFixedHeight(height);
        for (QWidget* w : {_banner, _band, _avatar, _side})
            if (w)
                w->setParent(this);
        // The avatar straddles the seam, so it must lie above both banner and band. The side
        // widget is raised after it and so stays on top, reachable by clicks, should the two ever
        // overlap.
        if (_avatar)
            _avatar->raise();
        if (_side)
            _side->raise();
    }

protected:
    // There is no layout in this block, so this is the one place where the parts get their
    // positions. A part whose size changes later is not moved until the block itself is resized.
    void resizeEvent(QResizeEvent*) override {
        const int w = width();
        if (_banner)
            _banner->setGeometry(0, 0, w, pps::bannerHeight);
        if (_band)
            _band->setGeometry(0, pps::bannerHeight, w, height() - pps::bannerHeight);
        // Centred, a 100 px wide avatar in a 360 px block would go to x = (360 - 100) / 2 = 130.
        // Otherwise it starts 20 px left of the side margin.
        if (_avatar)
            _avatar->move(_centred ? (w - _avatar->width()) / 2 : pps::sideMargin - 20, pps::avatarTop);
        // Right-aligned by its size hint: the right edge ends sideMargin short of the block's
        // edge, and the top sits 10 px below the banner, on the band.
        if (_side) {
            const QSize s = _side->sizeHint();
            _side->setGeometry(w - s.width() - pps::sideMargin, pps::bannerHeight + 10, s.width(),
                               s.height());
        }
    }

private:
    QWidget* _banner;
    QWidget* _band;
    QWidget* _avatar;
    QWidget* _side;
    bool _centred;
};

// A `width` of 0 leaves the width to the surrounding layout, which the top layout uses to let both
// buttons share the row. Positive values fix it.
PillButton* headerMessageButton(const HeaderLook& look, const HeaderActions& a, int width, int size) {
    auto* b = new PillButton(QStringLiteral("私信"), a.onMessage);
    b->setObjectName(QStringLiteral("painterMessageButton"));
    // mayMessage changes the fill only. The button stays enabled, and a tap reaches onMessage in
    // both states.
    b->setColors(look.mayMessage ? pps::messageOn : pps::messageOff, pps::onAccent);
    b->setPixelSize(size);
    b->setFixedHeight(pps::buttonHeight);
    if (width > 0)
        b->setFixedWidth(width);
    return b;
}

PillButton* headerFollowButton(const PainterDetailModel& m, const HeaderLook& look, const HeaderActions& a,
                               int width, int size) {
    // The look and the callback are captured by value because `look` and `a` are references that
    // may be gone by the time of the tap. An empty callback makes the tap do nothing. The busy
    // flag is the one from build time, so a button built while busy stays inert until it is
    // replaced.
    auto* b = new PillButton(followLabel(m), [look, on = a.onFollow] {
        if (!look.followBusy && on)
            on();
    });
    b->setObjectName(QStringLiteral("painterFollowButton"));
    if (followFilled(m))
        b->setColors(pps::red, pps::onAccent, pps::red);
    else
        b->setColors(pps::page(), pps::red, pps::red);
    b->setPixelSize(size);
    b->setEnabled(!look.followBusy);
    // The font size doubles as the switch for the compact form: the folded title asks for 12 and
    // gets a 22 px button, while the headers ask for 13 and get buttonHeight.
    b->setFixedHeight(size < 13 ? 22 : pps::buttonHeight);
    if (width > 0)
        b->setFixedWidth(width);
    return b;
}

QLabel* headerNameLabel(const PainterDetailModel& m, const QColor& otherwise, int size) {
    QLabel* name =
        plainTextLabel(ValueUtil::shownText(m.mbr_FirstName), size, headerNameColour(m, otherwise), true);
    name->setObjectName(QStringLiteral("painterName"));
    // Names are the members' own input. As plain text, a name such as "<b>A</b>" shows its
    // characters literally instead of being rendered as markup.
    name->setTextFormat(Qt::PlainText);
    return name;
}

// The "ID " chip with the level and official medals after it.
QWidget* headerIdRow(const PainterDetailModel& m, const HeaderActions& a, bool onDark) {
    // `onDark` changes only the ID chip's colours, for use over the top layout's banner; the
    // medals look the same in both cases. The row has no parent until the caller adds it to a
    // layout.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("painterIdRow"));
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto* chip = new TapArea(a.onCopyId, row);
    chip->setObjectName(QStringLiteral("painterIdChip"));
    chip->setCursor(Qt::PointingHandCursor);
    fillBackground(chip, onDark ? pps::bannerShade : pps::chip());
    auto* cl = new QHBoxLayout(chip);
    cl->setContentsMargins(6, 2, 6, 2);
    QLabel* id = textLabel(QStringLiteral("ID ") + ValueUtil::shownText(m.mbr_UUID), 11,
                           onDark ? pps::onAccent : pps::idGrey, true, chip);
    id->setObjectName(QStringLiteral("painterIdText"));
    // The label covers most of the chip. Without this it would be the widget under the pointer,
    // while the tap handler sits on the chip.
    id->setAttribute(Qt::WA_TransparentForMouseEvents);
    cl->addWidget(id);
    l->addWidget(chip);
    // A level that is no count shows no medal rather than a bare "Lv.".
    if (ValueUtil::shownText(m.mbr_VIPState) == u"1" && m.mbr_VIPGrade.isKnown()) {
        auto* medal = new MemberNedal(QStringLiteral("Lv.") + m.mbr_VIPGrade.text(), memberMedalStrip(), row);
        medal->setObjectName(QStringLiteral("painterVipMedal"));
        // label() is checked before use, so a medal without a label simply keeps its own look.
        if (QLabel* text = medal->label()) {
            text->setFont(pixelFont(10, true));
            setLabelColor(text, pps::medalText);
        }
        l->addWidget(medal);
    }
    // Independent of the level medal above: a member with both shows the level first, then the
    // official one. The same type "3" sets isOfficial on the avatar, so the two tests should
    // change together.
    if (ValueUtil::shownText(m.mbr_MemberType) == u"3") {
        auto* official = new AssetIcon(QStringLiteral("assets/images/icon_official_medal.png"), QSize(50, 20),
                                       std::optional<QColor>(), row);
        official->setObjectName(QStringLiteral("painterOfficialMedal"));
        l->addWidget(official);
    }
    return row;
}

// The domain and real-name badges; null when the member has neither.
QWidget* headerBadgeRow(const PainterDetailModel& m) {
    // Domains and real-name verification are independent, so the row may hold one chip or both,
    // with the domain chip first.
    const QString domains = getAuthentication(m.mbr_MemberSign);
    const bool real = ValueUtil::shownText(m.mbr_IsRealVerification) == u"1";
    // Null instead of an empty row, because an empty widget would still cost the caller's layout
    // its spacing. Callers must therefore test the result before wrapping it.
    if (domains.isEmpty() && !real)
        return nullptr;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("painterBadges"));
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    if (!domains.isEmpty()) {
        auto* chip = fillBackground(new QWidget(row), pps::chip());
        chip->setObjectName(QStringLiteral("painterDomainChip"));
        chip->setFixedHeight(20);
        auto* cl = new QHBoxLayout(chip);
        cl->setContentsMargins(4, 0, 6, 0);
        cl->setSpacing(2);
        cl->addWidget(new AssetIcon(QStringLiteral("assets/images/icon_painter_authentication.png"),
                                    QSize(20, 20), std::optional<QColor>(), chip));
        QLabel* text = textLabel(domains, 12, pps::idGrey, chip);
        text->setObjectName(QStringLiteral("painterDomainText"));
        cl->addWidget(text);
        l->addWidget(chip);
    }
    if (real) {
        auto* chip = fillBackground(new QWidget(row), pps::chip());
        chip->setObjectName(QStringLiteral("painterRealNameChip"));
        chip->setFixedHeight(20);
        auto* cl = new QHBoxLayout(chip);
        cl->setContentsMargins(4, 0, 6, 0);
        cl->setSpacing(3);
        cl->addWidget(new AssetIcon(QStringLiteral("assets/images/icon_real_verification.png"), QSize(14, 14),
                                    std::optional<QColor>(), chip));
        cl->addWidget(textLabel(QStringLiteral("实名认证"), 12, pps::red, chip));
        l->addWidget(chip);
    }
    return row;
}

// The caption is part of the object name, as in "painterCounter_粉丝", so changing or translating a
// label also changes the name by which the counter can be found.
QWidget* headerCounter(const QString& value, const QString& label, const QColor& ink, const QColor& muted) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("painterCounter_") + label);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    QLabel* number = textLabel(value, 15, ink, true, box);
    number->setObjectName(QStringLiteral("painterCounterValue"));
    number->setAlignment(Qt::AlignCenter);
    l->addWidget(number);
    QLabel* caption = textLabel(label, 12, muted, box);
    caption->setAlignment(Qt::AlignCenter);
    l->addWidget(caption);
    return box;
}

// "关注", "粉丝", "获赞": spread evenly, or one after another 30 px apart.
QWidget* headerCounters(const PainterDetailModel& m, bool spread) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("painterCounters"));
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spread ? 0 : 30);
    // A count that came as no count shows its label alone.
    const std::pair<Count, QString> items[] = {{m.FollowNum, QStringLiteral("关注")},
                                               {m.FansNum, QStringLiteral("粉丝")},
                                               {m.UpNum, QStringLiteral("获赞")}};
    // When spread, a stretch before each counter and one after the last make four equal gaps
    // around three counters: 120 px of spare width gives 30 px each. Otherwise only the final
    // stretch exists, and it pushes the counters to the left.
    for (const auto& [value, label] : items) {
        if (spread)
            l->addStretch(1);
        l->addWidget(headerCounter(value.text(), label, pps::ink(), pps::secondary()));
    }
    l->addStretch(1);
    return row;
}

// `folded`: the lines the brief shows before it is unfolded.
ElidedLines* headerBriefText(const PainterDetailModel& m, int lines, int folded, Qt::Alignment align,
                             int size, const HeaderActions& a) {
    // `lines` is the limit for this build and `folded` the limit in the folded state. The default
    // layout passes 2 and 2 when folded, 4 and 2 when expanded; the other two pass 4 and 4, then 8
    // and 4.
    auto* brief = new ElidedLines(headerBriefOf(m), lines, ElidedLines::Flow::RunOn, pps::secondary());
    brief->setFont(pixelFont(size));
    brief->setAlignment(align);
    brief->setObjectName(QStringLiteral("painterBrief"));
    // Without an onExpand callback a tap could not unfold anything, so the folded limit is left
    // unset.
    if (a.onExpand)
        brief->setFoldedLines(folded);
    // The tap changes nothing here. It only reports to the caller, and the new line count arrives
    // with the next build through look.expanded. The callback is copied since `a` may not outlive
    // this call, and the connection ends with the label.
    QObject::connect(brief, &ElidedLines::tapped, brief, [on = a.onExpand] {
        if (on)
            on();
    });
    return brief;
}

// Adding `w` to the layout makes it a child of the box, so the returned box owns it. The content
// fills the full width less `side` at both ends.
QWidget* headerInset(QWidget* w, int side = pps::sideMargin) {
    auto* box = new QWidget;
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(side, 0, side, 0);
    l->addWidget(w);
    return box;
}

// The equal stretches on both sides take up the spare width, so `w` sits in the middle instead of
// being pulled across the whole row.
QWidget* headerCentred(QWidget* w) {
    auto* box = new QWidget;
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->addStretch(1);
    l->addWidget(w);
    l->addStretch(1);
    return box;
}

QWidget* painterDefaultHeader(const PainterDetailModel& m, const HeaderLook& look, const HeaderActions& a) {
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("painterHeader_default"));
    fillBackground(root, pps::page());
    auto* v = new QVBoxLayout(root);
    v->setContentsMargins(0, 0, 0, 12);
    v->setSpacing(8);
    // The block's height is the sum of both constants, so its resizeEvent leaves exactly
    // banBandHeight for the band. The side widget is null because this layout has its buttons at
    // the bottom.
    auto* block = new PainterBannerBlock(headerBanner(m, nullptr), headerBanBand(m, nullptr),
                                         headerAvatar(m, pps::avatarSize, pps::avatarBox, 60, nullptr),
                                         nullptr, pps::bannerHeight + pps::banBandHeight, true, root);
    v->addWidget(block);
    QLabel* name = headerNameLabel(m, pps::ink(), 18);
    name->setAlignment(Qt::AlignCenter);
    v->addWidget(name);
    // The label is left out entirely when there is no job title, since an empty one would still
    // take a line and the column's spacing.
    if (!ValueUtil::shownText(m.JobTitle).isEmpty()) {
        QLabel* job = plainTextLabel(ValueUtil::shownText(m.JobTitle), 11, pps::ink(), true);
        job->setObjectName(QStringLiteral("painterJobTitle"));
        job->setAlignment(Qt::AlignCenter);
        v->addWidget(job);
    }
    v->addWidget(headerCentred(headerIdRow(m, a, false)));
    // Two thirds of the width, centred.
    auto* briefRow = new QWidget;
    auto* bl = new QHBoxLayout(briefRow);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addStretch(1);
    // Stretch factors 1, 4 and 1 give the brief 4/6 of the row: 240 px of 360, with 60 px on each
    // side.
    bl->addWidget(headerBriefText(m, look.expanded ? 4 : 2, 2, Qt::AlignHCenter, 12, a), 4);
    bl->addStretch(1);
    v->addWidget(briefRow);
    if (QWidget* badges = headerBadgeRow(m))
        v->addWidget(headerCentred(badges));
    v->addWidget(headerCounters(m, true));
    auto* buttons = new QWidget;
    auto* btl = new QHBoxLayout(buttons);
    btl->setContentsMargins(0, 4, 0, 0);
    // Three equal stretches around two fixed-width buttons keep the outer gaps and the middle gap
    // the same at any page width.
    btl->addStretch(1);
    btl->addWidget(headerMessageButton(look, a, pps::wideButtonWidth, 13));
    btl->addStretch(1);
    btl->addWidget(headerFollowButton(m, look, a, pps::wideButtonWidth, 13));
    btl->addStretch(1);
    v->addWidget(buttons);
    return root;
}

QWidget* painterLeftHeader(const PainterDetailModel& m, const HeaderLook& look, const HeaderActions& a) {
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("painterHeader_left"));
    fillBackground(root, pps::page());
    auto* v = new QVBoxLayout(root);
    v->setContentsMargins(0, 0, 0, 4);
    v->setSpacing(6);
    // The two buttons travel as one widget, which the block places at the right end of the ban
    // band.
    auto* side = new QWidget;
    auto* sl = new QHBoxLayout(side);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(pps::sideMargin);
    sl->addWidget(headerMessageButton(look, a, pps::narrowButtonWidth, 13));
    sl->addWidget(headerFollowButton(m, look, a, pps::narrowButtonWidth, 13));
    // This has to match what the layout inside asks for: two narrow buttons and one gap. The block
    // computes the left edge from the size hint, but a fixed size overrides the width it sets, so
    // a different value here would shift the right edge off the margin.
    side->setFixedSize(2 * pps::narrowButtonWidth + pps::sideMargin, pps::buttonHeight);
    v->addWidget(new PainterBannerBlock(headerBanner(m, nullptr), headerBanBand(m, nullptr),
                                        headerAvatar(m, pps::avatarSize, pps::avatarBox, 60, nullptr), side,
                                        pps::bannerHeight + pps::banBandHeight, false, root));
    auto* texts = new QWidget;
    auto* tl = new QVBoxLayout(texts);
    tl->setContentsMargins(pps::sideMargin, 24, pps::sideMargin, 0);
    tl->setSpacing(6);
    tl->addWidget(headerNameLabel(m, pps::ink(), 18));
    if (!ValueUtil::shownText(m.JobTitle).isEmpty()) {
        QLabel* job = plainTextLabel(ValueUtil::shownText(m.JobTitle), 11, pps::ink(), true);
        job->setObjectName(QStringLiteral("painterJobTitle"));
        tl->addWidget(job);
    }
    auto* ids = new QWidget;
    auto* il = new QHBoxLayout(ids);
    il->setContentsMargins(0, 0, 0, 0);
    il->addWidget(headerIdRow(m, a, false));
    // The trailing stretch takes the rest of the line, so the row keeps its natural width at the
    // left. The badges below are wrapped for the same reason.
    il->addStretch(1);
    tl->addWidget(ids);
    if (QWidget* badges = headerBadgeRow(m)) {
        auto* row = new QWidget;
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->addWidget(badges);
        rl->addStretch(1);
        tl->addWidget(row);
    }
    tl->addSpacing(6);
    tl->addWidget(headerBriefText(m, look.expanded ? 8 : 4, 4, Qt::AlignLeft, 11, a));
    tl->addWidget(headerCounters(m, false));
    v->addWidget(texts);
    return root;
}

// A vertical gradient from clear to half-transparent black, over the top layout's banner.
class PainterBannerShade final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The end colour is the same bannerShade that fills the ID chip on dark. The gradient spans
    // the current height, so it follows any resize.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, Qt::transparent);
        g.setColorAt(1, pps::bannerShade);
        p.fillRect(rect(), g);
    }
};

// The top layout's banner: a gradient to half-transparent black, the banner picture over it, and
// the avatar with the name, the job title and the medals beside it.
class PainterTopBanner final : public QWidget {
public:
    PainterTopBanner(const PainterDetailModel& m, const HeaderActions& a, QWidget* parent = nullptr)
        : QWidget(parent) {
        setFixedHeight(pps::bannerHeight);
        // The banner is created only for a real picture. headerBanner's plain fill would otherwise
        // cover the colour that paintEvent draws for an empty banner, so `_banner` stays null and
        // is checked before use.
        if (!ValueUtil::shownText(m.mbr_Banner).isEmpty())
            _banner = headerBanner(m, this);
        // The shade is a widget of its own because whatever this class paints in its paintEvent
        // lies beneath its children, the picture included.
        _shade = new PainterBannerShade(this);
        _shade->setAttribute(Qt::WA_TransparentForMouseEvents);
        _avatar = headerAvatar(m, pps::topAvatarSize, pps::topAvatarBox, 40, this);
        _texts = new QWidget(this);
        auto* tl = new QVBoxLayout(_texts);
        tl->setContentsMargins(0, 0, 0, 0);
        tl->setSpacing(4);
        // Together with the stretch at the end, this centres the lines vertically beside the
        // avatar, whether or not there is a job title.
        tl->addStretch(1);
        QLabel* name = headerNameLabel(m, pps::onAccent, 18);
        tl->addWidget(name);
        if (!ValueUtil::shownText(m.JobTitle).isEmpty()) {
            QLabel* job = plainTextLabel(ValueUtil::shownText(m.JobTitle), 11, pps::onAccent, true);
            job->setObjectName(QStringLiteral("painterJobTitle"));
            tl->addWidget(job);
        }
        auto* ids = new QWidget(_texts);
        auto* il = new QHBoxLayout(ids);
        il->setContentsMargins(0, 0, 0, 0);
        il->addWidget(headerIdRow(m, a, true));
        il->addStretch(1);
        tl->addWidget(ids);
        tl->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), pps::bannerEmpty);
    }
    // Besides the geometry, this sets the stacking: picture at the bottom, then shade, avatar and
    // texts. The order of the raise calls matters, since raising the shade last would darken the
    // avatar and the texts.
    void resizeEvent(QResizeEvent*) override {
        if (_banner)
            _banner->setGeometry(rect());
        _shade->setGeometry(rect());
        _shade->raise();
        _avatar->move(pps::sideMargin - 16, pps::topAvatarTop);
        _avatar->raise();
        // The avatar's left edge (sideMargin - 16) plus its box and a 6 px gap. With a margin of
        // 20 and a box of 90, the avatar would start at 4 and the texts at 100; a 360 px banner
        // would then leave them 360 - 100 - 20 = 240 px. The lower bound of 0 keeps a very narrow
        // banner from producing a negative width.
        const int x = pps::sideMargin + pps::topAvatarBox - 16 + 6;
        _texts->setGeometry(x, pps::topAvatarTop + 8, std::max(0, width() - x - pps::sideMargin),
                            pps::topAvatarBox - 16);
        _texts->raise();
    }

private:
    QWidget* _banner = nullptr;
    PainterBannerShade* _shade;
    QWidget* _avatar;
    QWidget* _texts;
};

QWidget* painterTopHeader(const PainterDetailModel& m, const HeaderLook& look, const HeaderActions& a) {
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("painterHeader_top"));
    fillBackground(root, pps::page());
    auto* v = new QVBoxLayout(root);
    v->setContentsMargins(0, 0, 0, 4);
    // Spacing is zero and each gap is added by hand, so the gap that belongs to the badges
    // disappears along with them.
    v->setSpacing(0);
    v->addWidget(new PainterTopBanner(m, a, root));
    v->addSpacing(10);
    if (QWidget* badges = headerBadgeRow(m)) {
        auto* row = new QWidget;
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(pps::sideMargin, 0, pps::sideMargin, 0);
        rl->addWidget(badges);
        rl->addStretch(1);
        v->addWidget(row);
        v->addSpacing(10);
    }
    v->addWidget(headerInset(headerCounters(m, false)));
    v->addSpacing(12);
    v->addWidget(headerInset(headerBriefText(m, look.expanded ? 8 : 4, 4, Qt::AlignLeft, 11, a)));
    v->addSpacing(14);
    auto* buttons = new QWidget;
    auto* bl = new QHBoxLayout(buttons);
    bl->setContentsMargins(pps::sideMargin, 0, pps::sideMargin, 0);
    bl->setSpacing(15);
    // Width 0 leaves both buttons flexible, and the equal stretch factors then split the row
    // between them.
    bl->addWidget(headerMessageButton(look, a, 0, 13), 1);
    bl->addWidget(headerFollowButton(m, look, a, 0, 13), 1);
    v->addWidget(buttons);
    v->addSpacing(14);
    return root;
}

} // namespace

// Only "left" and "top" are matched; whatever else headerLayout returns, an empty text included,
// falls through to the default layout.
QWidget* buildHeader(const PainterDetailModel& m, const HeaderLook& look, const HeaderActions& actions) {
    const QString layout = headerLayout(m);
    if (layout == u"left")
        return painterLeftHeader(m, look, actions);
    if (layout == u"top")
        return painterTopHeader(m, look, actions);
    return painterDefaultHeader(m, look, actions);
}

// Returns null when neither support option is open, so the caller must check before placing the
// bar. Each option counts as open only when its flag reads "1".
QWidget* buildSupportBar(const PainterDetailModel& m, const HeaderActions& a) {
    const bool tipping = ValueUtil::shownText(m.mbr_IsOpenTipping) == u"1";
    const bool crowds = ValueUtil::shownText(m.mbr_IsOpenCrowds) == u"1";
    if (!tipping && !crowds)
        return nullptr;
    auto* bar = fillBackground(new QWidget, pps::page());
    bar->setObjectName(QStringLiteral("painterSupportBar"));
    bar->setFixedHeight(pps::supportBarHeight);
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(pps::sideMargin, 6, pps::sideMargin, 6);
    l->setSpacing(7);
    // Builds one card with a bold title over a small line. It is used only during this call, so
    // capturing the bar's pointer is enough. Both labels ignore the mouse, which leaves the whole
    // card as a single tap target.
    const auto card = [bar](const QString& name, const QString& title, const QString& line,
                            const std::function<void()>& onTap) {
        auto* c = new TapArea(onTap, bar);
        c->setObjectName(name);
        c->setCursor(Qt::PointingHandCursor);
        fillBackground(c, pps::supportFill);
        auto* cl = new QVBoxLayout(c);
        cl->setContentsMargins(12, 4, 12, 4);
        cl->setSpacing(2);
        QLabel* t = textLabel(title, 14, pps::ink(), true, c);
        t->setAttribute(Qt::WA_TransparentForMouseEvents);
        cl->addWidget(t);
        QLabel* s = textLabel(line, 11, pps::secondary(), c);
        s->setObjectName(QStringLiteral("supportLine"));
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        cl->addWidget(s);
        return c;
    };
    // Both cards carry stretch 1: two share the bar equally, and a single one fills it.
    if (tipping)
        l->addWidget(card(QStringLiteral("painterTippingCard"), QStringLiteral("发电"),
                          counts::shownWith(u"本月已有 ", m.mbr_MonthlyTotal, u" 人发电"), a.onTipping),
                     1);
    if (crowds)
        l->addWidget(card(QStringLiteral("painterCrowdsCard"), QStringLiteral("众筹"),
                          QStringLiteral("当前进度 ") + ValueUtil::shownOrZero(m.mbr_PreProgress) +
                              QStringLiteral("%"),
                          a.onCrowds),
                     1);
    return bar;
}

QWidget* buildFoldedTitle(const PainterDetailModel& m, const HeaderLook& look, const HeaderActions& a) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("painterFoldedTitle"));
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(12, 0, 0, 0);
    l->setSpacing(10);
    // A 20 px picture with radius 10, half its side, comes out round.
    l->addWidget(headerAvatar(m, 20, 28, 10, row));
    // One line, elided when the name is longer than the room between the avatar and the button.
    auto* name = new ElidedLines(ValueUtil::shownText(m.mbr_FirstName), 1, ElidedLines::Flow::RunOn,
                                 headerNameColour(m, pps::ink()), row);
    name->setFont(pixelFont(12, true));
    name->setObjectName(QStringLiteral("painterFoldedName"));
    name->setMinimumWidth(1);
    // The Ignored policy, with the minimum width of 1, stops a long name from demanding its full
    // text width. The layout can shrink it to the room that is left, and the stretch below hands
    // it all spare width, keeping the follow button at the right end.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    l->addWidget(name, 1, Qt::AlignVCenter);
    PillButton* follow = headerFollowButton(m, look, a, 64, 12);
    // Replaces the name set by headerFollowButton, so this button can be told apart from the
    // header's own when both exist on the page.
    follow->setObjectName(QStringLiteral("painterFoldedFollow"));
    l->addWidget(follow);
    return row;
}

} // namespace kavri::painter
