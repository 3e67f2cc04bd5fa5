/*
 * Shows one row of a notification list and turns a tap on it into the page it leads to. bind
 * stores the model and drops what was worked out for the previous one; layoutAt then breaks the
 * texts into lines and records the height and the named tap regions for a width. Size questions,
 * painting and taps all read that one layout, so the paint code has to step down the row by the
 * same distances layoutAt adds up. A tap finds its region by name, a static function maps the
 * model to a NoticeTarget, and open carries it out. The target functions read nothing but their
 * arguments, so they work without a widget.
 */
#include "kavri_app/component/widgets/messages_card.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/theme/brand_palette.h"

#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/config/emoji_map_changes.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

// Shared by layoutAt and paintEvent: both place the text column at 15 + 36 + 10 = 61, and the tap
// regions match the drawing only while they agree.
constexpr int kNoticePad = 15;
constexpr int kNoticeAvatar = 36;
const QColor lookRed{brand::deepRed};

// The query becomes part of the route text here, so the arguments stay empty; named keeps the two
// apart for routes that take a map.
NoticeTarget to(const QString& path, const RouteQuery& query) {
    return {NoticeTarget::page, routeText(path, query), {}, {}, {}};
}

NoticeTarget named(const QString& name, QVariantMap args) {
    return {NoticeTarget::page, name, std::move(args), {}, {}};
}

NoticeTarget oc(const QString& id) {
    return {NoticeTarget::ocDetail, {}, {}, id, {}};
}

} // namespace

// The kind is fixed for the card's life and picks one of three shapes: "newFans", "notemine", and
// the member row for every other value.
MessagesCard::MessagesCard(QString kind, QHash<QString, QString> emojiMap, QWidget* parent)
    : BoundRow<MessageReceivedUpModel>(parent), _kind(std::move(kind)), _emoji(std::move(emojiMap)),
      _pictures(new cards::CardPictures(this)) {
    // The texts wrap, so a narrower row is a taller one, and the layout has to ask for the height
    // by width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Its lines were broken with the custom emoji known then: broken again with the new ones.
    connect(&EmojiMapChanges::instance(), &EmojiMapChanges::changed, this, [this] {
        _emoji = ZorvConfig::localEmojiUrls();
        // The kept layouts have to go before updateGeometry, or the size questions that follow
        // would be answered from lines broken with the old emoji. `this` as the context ends the
        // connection together with the card.
        _layouts.clear();
        updateGeometry();
        update();
    });
}

// `now` is handed in rather than read here, so equal arguments give an equal target. An unlisted
// GroupId gives the default target of kind none, on which open does nothing. Some routes take no
// timeTag, such as the one for "review".
NoticeTarget MessagesCard::memberToPage(const MessageReceivedUpModel& m, const QString& now) {
    const QString g = ValueUtil::orNullWord(m.GroupId), id = ValueUtil::orNullWord(m.ProId);
    if (g == u"mbshop"_s)
        return to(u"/chowk/goods/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
    if (g == u"object"_s)
        return to(u"/dynamic/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
    if (g == u"review"_s)
        return to(u"/comments/detail"_s, {{u"id"_s, id}});
    if (g == u"photo"_s)
        return to(u"/portfolio/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
    if (g == u"games"_s)
        return to(u"/activities/portfolio"_s,
                  {{u"pid"_s, id}, {u"aid"_s, ValueUtil::orNullWord(m.aid)}, {u"timeTag"_s, now}});
    if (g == u"ocAsk"_s)
        return to(u"/oc/ask/detail"_s, {{u"askId"_s, ValueUtil::orNullWord(m.AskId)}, {u"timeTag"_s, now}});
    if (g == u"manga"_s)
        return named(u"/comic/reader"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
    if (g == u"OCStory"_s || g == u"ocStory"_s)
        return to(u"/oc/story/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
    if (g == u"character"_s)
        return oc(id);
    // This route gets index 1, while noticeTarget opens the same route without an index.
    if (g == u"crowds"_s)
        return named(u"/chowk/crowdfunding/projectCommunication"_s,
                     {{u"id"_s, id}, {u"timeTag"_s, now}, {u"index"_s, 1}});
    return {};
}

NoticeTarget MessagesCard::memberRowTarget(const MessageReceivedUpModel& m, const QString& kind,
                                           const QString& now) {
    if (kind == u"remine"_s && ValueUtil::orNullWord(m.GroupId) != u"ocAsk"_s) {
        // A reply inside a thread opens the thread's root: with RId 9 and RootRId 4 the page gets
        // id 4. With an empty RootRId the reply is itself taken as the root, and id is 9.
        const QString thread =
            ValueUtil::isEmptyString(m.RootRId) ? ValueUtil::orNullWord(m.RId) : *m.RootRId;
        return to(u"/comments/detail"_s,
                  {{u"id"_s, thread}, {u"fromType"_s, ValueUtil::orNullWord(m.GroupId)}});
    }
    // Rows of other kinds, and replies on "ocAsk", open the object itself, just as a tap on the
    // quote does.
    return memberToPage(m, now);
}

// Recognises an application to become a topic's collaborator. The name and the topic need at least
// one character each, but the note after "附言：" may be empty. noticeTarget relies on it to send
// such a notice to the team page.
bool MessagesCard::isTopicApplyRefuse(const QString& text) {
    static const QRegularExpression pattern(u"^(.+?) 申请成为【# (.+?)】协作者。附言：(.*)$"_s);
    // "$" may match before a final line break; the whole text must be one line.
    return !text.contains(u'\n') && pattern.match(text).hasMatch();
}

// layoutAt reserves 20 pixels for the link and paintEvent draws it, both on this answer, so the
// two stay in step. It governs the drawing alone: the whole notice can be tapped without the link
// too, as a refused design (upType 2) shows.
bool MessagesCard::showsLookLink(const MessageReceivedUpModel& m) {
    const QString up = ValueUtil::orNullWord(m.upType);
    return (up == u"1"_s || up == u"4"_s || up == u"5"_s) &&
           ValueUtil::orNullWord(m.GroupId) != u"vipdeposit"_s;
}

// Two tables in one: upType 1 is settled completely in the first block, which returns on every
// path, and the groups below see only the other values. The same GroupId may therefore lead
// elsewhere, as "ocDesign" does: its detail page for 1, the refusal for 2.
NoticeTarget MessagesCard::noticeTarget(const MessageReceivedUpModel& m, const QString& now) {
    const QString g = ValueUtil::orNullWord(m.GroupId), id = ValueUtil::orNullWord(m.ProId),
                  up = ValueUtil::orNullWord(m.upType);
    const QString review = ValueUtil::shownText(m.Review);
    if (up == u"1"_s) {
        if (g == u"games"_s)
            return to(u"/activities/portfolio"_s,
                      {{u"pid"_s, id}, {u"aid"_s, ValueUtil::orNullWord(m.aid)}, {u"timeTag"_s, now}});
        if (g == u"photo"_s)
            return to(u"/portfolio/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
        if (g == u"mbshop"_s || g == u"restore"_s)
            return to(u"/chowk/goods/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
        if (g == u"ocDesign"_s)
            return to(u"/oc/designDetail"_s, {{u"id"_s, id}});
        if (g == u"manga"_s)
            return to(u"/comic/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
        if (g == u"OCStory"_s)
            return to(u"/oc/story/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
        if (g == u"character"_s)
            return oc(id);
        // The address in the notice counts only when no group above matched. A web address goes to
        // the browser, a path beginning with "/" to the navigator, and anything else, an empty one
        // included, opens nothing.
        const QString url = ValueUtil::shownText(m.toUrl);
        if (url.startsWith(u"http://"_s) || url.startsWith(u"https://"_s))
            return {NoticeTarget::outside, url, {}, {}, {}};
        if (url.startsWith(u'/'))
            return {NoticeTarget::page, url, {}, {}, {}};
        return {};
    }
    if (g == u"order"_s) {
        if (up == u"4"_s)
            return to(u"/mine/orders/ship"_s, {{u"id"_s, id}});
        if (up == u"5"_s)
            return to(u"/mine/orders/detail"_s, {{u"id"_s, id}});
        return {};
    }
    if (g == u"ocDesign"_s) {
        if (up != u"2"_s)
            return {};
        // The marker is five characters long, its full-width colon included, so "驳回原因：尺寸不符" gives
        // the reason "尺寸不符". Without the marker indexOf gives -1; the test then leaves the reason
        // empty instead of cutting the text at position 4.
        const qsizetype at = review.indexOf(u"驳回原因："_s);
        return {NoticeTarget::refusedDesign, {}, {}, id, at < 0 ? QString() : review.mid(at + 5)};
    }
    // Only the exact title "企划邀请" opens the plan as an invited member; any other title opens it as
    // its publisher.
    if (g == u"mbPlan"_s)
        return named(u"/chowk/plan/detail"_s,
                     {{u"id"_s, id},
                      {u"identity"_s,
                       ValueUtil::orNullWord(m.Name_cn) == u"企划邀请"_s ? u"invited"_s : u"publish"_s}});
    if (g == u"OCStory"_s)
        return to(u"/oc/story/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
    if (g == u"character"_s)
        return oc(id);
    if (g == u"tipping"_s) {
        if (up == u"5"_s)
            return to(u"/creatorDonation/subscribe"_s, {});
        if (up == u"4"_s)
            return to(u"/creatorDonation/received"_s, {});
        return {};
    }
    if (g == u"raffle"_s)
        return to(u"/dynamic/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
    if (g == u"crowds"_s) {
        // The group alone doesn't tell these notices apart, so the wording does. endsWith leaves
        // room for a varying beginning; a text with a different ending goes to the user's own
        // projects, with isComplete set for upType 5.
        if (review.endsWith(u"刚刚发布了项目动态。点击查看详情，第一时间了解项目最新情况。"_s))
            return named(u"/chowk/crowdfunding/projectCommunication"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
        return named(u"/chowk/crowdfunding/mine"_s, {{u"isComplete"_s, up == u"5"_s}});
    }
    if (g == u"talk"_s) {
        // Three cases told apart by the text: a declined application leads to applying again, a
        // new application to the team page, and the rest to the topic. The sentences have to match
        // character for character, so a reworded notice falls through to the topic.
        if (review.endsWith(
                u"的协作者申请暂未通过审核，建议你多发布优质作品、积极参与话题互动，30天后可再次申请。"_s))
            return named(u"/topic/applyCollaborator"_s, {{u"id"_s, id}});
        if (isTopicApplyRefuse(review))
            return named(u"/topic/mangeTeam"_s, {{u"isManage"_s, true}, {u"tid"_s, id}});
        return to(u"/topic/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, now}});
    }
    return {};
}

// The kind decides which fields are read: route and arguments for a page, id for a character, id
// and reason for a refused design, route as the address for outside.
void MessagesCard::open(const NoticeTarget& t) {
    switch (t.kind) {
    case NoticeTarget::none:
        return;
    case NoticeTarget::page:
        // The navigator refuses a route its table does not know.
        navigation().toNamed(t.route, t.arguments);
        return;
    case NoticeTarget::ocDetail:
        // The character page is reached through an asynchronous step, so this returns before the
        // page is open.
        spawn(InterceptPage::toOCDetail(t.id, currentTimeTag()));
        return;
    case NoticeTarget::refusedDesign:
        navigation().toNamed(u"/oc/designRefuse"_s,
                             {{u"designId"_s, t.id}, {u"ocId"_s, QString()}, {u"reason"_s, t.reason}});
        return;
    case NoticeTarget::outside:
        // The scheme isn't tested here. noticeTarget does that before it makes an outside target,
        // and any new maker of such targets has to do the same.
        QDesktopServices::openUrl(QUrl(t.route));
        return;
    }
}

// Also runs when the row is given another model, so the layouts and pictures of the former one are
// dropped before anything asks for the new size.
void MessagesCard::bind(const MessageReceivedUpModel& model, int) {
    _m = model;
    _layouts.clear();
    _pictures->reset();
    // The picture has to be requested under the same field paintEvent looks it up by: mbr_Pic for
    // new followers, mbr_Face for member rows.
    _pictures->request(ValueUtil::shownText(_kind == u"newFans"_s ? model.mbr_Pic : model.mbr_Face), 72);
    updateGeometry();
    update();
}

// The one place where the row is measured. A width asked for before is answered from the kept
// layouts, so whatever changes the model or the emoji has to clear them.
const MessagesCard::Layout& MessagesCard::layoutAt(int width) const {
    if (const Layout* kept = _layouts.find(width))
        return *kept;
    auto made = std::make_unique<Layout>();
    Layout& l = *made;
    l.width = width;
    const auto lines = [this](const QString& text, cards::TextRole role, int w, int maxLines) {
        // Counts the whole text, even where maxLines lets only its first lines through.
        _laidOut += text.size();
        bool cut = false;
        return cards::wrapInlineLines(text, _emoji, cards::roleFont(role), w, maxLines, &cut);
    };
    // At a width of 375 the column is 375 - 61 - 15 = 299. The floor of 40 keeps a positive width
    // to wrap in while the row is still very narrow.
    const int left = kNoticePad + kNoticeAvatar + 10, column = std::max(40, width - left - kNoticePad);
    int y = 12;
    if (_kind == u"newFans"_s) {
        // No text is wrapped here: the avatar with 12 above and below makes the 60, and the whole
        // row is one region.
        l.regions.append({u"row"_s, QRect(0, 0, width, 60)});
        l.height = 60;
    } else if (_kind == u"notemine"_s) {
        l.text = lines(ValueUtil::shownText(_m.Name_cn), cards::TextRole::name, width - 2 * kNoticePad, 0);
        l.quote = lines(ValueUtil::shownText(_m.Review), cards::TextRole::counter, width - 2 * kNoticePad, 0);
        // The line heights 22 and 20 are the ones paintEvent uses. One title line, two text lines
        // and the link give 22 + 4 + 40 + 20 = 86, and the row is 12 + 86 + 30 = 128 high: a gap
        // of 6, the time's 16, another 6 and the divider's 2.
        const int h = int(l.text.size()) * 22 + 4 + int(l.quote.size()) * 20 + (showsLookLink(_m) ? 20 : 0);
        l.regions.append({u"notice"_s, QRect(0, y, width, h)});
        y += h + 6 + 16 + 6 + 2;
        l.height = y;
    } else {
        l.regions.append({u"avatar"_s, QRect(kNoticePad, y, kNoticeAvatar, kNoticeAvatar)});
        // The header is one line: the phrase after the name is cut with an ellipsis.
        const int top = y;
        y += 20 + 5;
        l.text = lines(ValueUtil::shownText(_m.Name_cn), cards::TextRole::counter, column, 0);
        // An empty text still takes one line's height.
        y += std::max(1, int(l.text.size())) * 20;
        if (!ValueUtil::isEmptyString(_m.Review)) {
            y += ValueUtil::orNullWord(_m.GroupId) == u"ocAsk"_s ? 14 : 5;
            l.quote = lines(ValueUtil::shownText(_m.Review), cards::TextRole::small, column - 16, 3);
            // 18 for each line and 6 of padding above and below; the lines were broken at column -
            // 16 for the 8 at either side. Two lines give 48.
            const int h = int(l.quote.size()) * 18 + 12;
            l.regions.append({u"quote"_s, QRect(left, y, column, h)});
            y += h;
        }
        // This region covers the quote's as well, so it has to come after it in the list: tapAt
        // takes the first region that contains the point. With one text line and a two-line quote
        // it reaches from 12 to 110.
        l.regions.append({u"text"_s, QRect(left, top, column, y - top)});
        y += 12 + 1;
        // A short text must not cut the avatar off: the row is at least 12 + 36 + 13 = 61 high.
        l.height = std::max(y, 12 + kNoticeAvatar + 13);
    }
    // The member function is meant here, the widget's present width, not the parameter of the same
    // name, which may be a width a layout is only trying out.
    return _layouts.keep(std::move(made), this->width());
}

// `apply` makes this width's regions the current ones. heightForWidth passes false, because a
// parent may ask about widths the row will not get, and those must not move the tap regions.
int MessagesCard::layoutHeight(int width, bool apply) const {
    const Layout& l = layoutAt(width);
    if (apply)
        const_cast<MessagesCard*>(this)->_regions = l.regions;
    return l.height;
}

int MessagesCard::heightForWidth(int width) const {
    return layoutHeight(width, false);
}

QSize MessagesCard::sizeHint() const {
    const int w = width() > 0 ? width() : 375;
    return {w, heightForWidth(w)};
}

// Works before the row has been shown too: without a width it measures at 375, as sizeHint and
// tapAt do. An absent region gives nullopt, which is how paintEvent learns that there is no quote
// to draw.
std::optional<QRect> MessagesCard::regionRect(const QString& name) const {
    const_cast<MessagesCard*>(this)->layoutHeight(width() > 0 ? width() : 375, true);
    for (const auto& [n, box] : _regions)
        if (n == name)
            return box;
    return std::nullopt;
}

void MessagesCard::tapAt(QPoint at) {
    // The regions may still belong to another width or model, so they are set anew before the
    // point is compared with them.
    layoutHeight(width() > 0 ? width() : 375, true);
    const QString now = currentTimeTag();
    for (const auto& [name, box] : _regions) {
        if (!box.contains(at))
            continue;
        if (name == u"row"_s)
            open(
                to(u"/painter/detail"_s, {{u"id"_s, ValueUtil::orNullWord(_m.mbr_id)}, {u"timeTag"_s, now}}));
        else if (name == u"avatar"_s)
            open(to(u"/painter/detail"_s,
                    {{u"id"_s, ValueUtil::orNullWord(_m.mbr_Uid)}, {u"timeTag"_s, now}}));
        else if (name == u"notice"_s)
            open(noticeTarget(_m, now));
        else if (name == u"quote"_s)
            open(memberToPage(_m, now));
        else if (name == u"text"_s)
            open(memberRowTarget(_m, _kind, now));
        // The first hit ends the search, so a tap on the quote doesn't open the text's target as
        // well.
        return;
    }
}

void MessagesCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        tapAt(event->position().toPoint());
    event->accept();
}

void MessagesCard::paintEvent(QPaintEvent* event) {
    // Sets the regions for the width being painted; the layout fetched next is the one just kept.
    layoutHeight(width(), true);
    const Layout& laid = layoutAt(width());
    // Only the lines the repaint reaches: a long text in a scrolled list shows a strip of itself.
    const QRectF exposed(event->rect());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), controls::containerBackground());
    const int left = kNoticePad + kNoticeAvatar + 10, column = std::max(40, width() - left - kNoticePad);
    // The mark sits in the avatar's lower right corner: for the avatar at 15, 12 it covers 39 to
    // 51 across and 36 to 48 down. It leaves its own pen and brush set, so whatever is drawn next
    // sets the colours it needs.
    auto official = [&p](const QRectF& avatar) {
        const QRectF mark(avatar.right() - 12, avatar.bottom() - 12, 12, 12);
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(cards::linkBlue);
        p.drawEllipse(mark);
    };
    if (_kind == u"newFans"_s) {
        const QRectF avatar(kNoticePad, 12, kNoticeAvatar, kNoticeAvatar);
        cards::paintPicture(p, avatar, _pictures->picture(ValueUtil::shownText(_m.mbr_Pic)),
                            kNoticeAvatar / 2.0);
        if (ValueUtil::orNullWord(_m.mbr_MemberType) == u"3"_s)
            official(avatar);
        p.setFont(cards::roleFont(cards::TextRole::name));
        p.setPen(cards::nameText());
        p.drawText(QRect(left, 12, column - 30, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   ValueUtil::shownText(_m.mbr_FirstName));
        p.setFont(cards::roleFont(cards::TextRole::small));
        p.setPen(cards::timeText());
        p.drawText(QRect(left, 32, column - 30, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   ValueUtil::shownText(_m.AccTime) + u" 关注了我"_s);
        paintIcon(p, LineIcon::arrow, QRectF(width() - kNoticePad - 16, 22, 16, 16), cards::timeText());
        p.fillRect(QRect(left, height() - 1, width() - left, 1), cards::divider());
        return;
    }
    if (_kind == u"notemine"_s) {
        int y = 12;
        // The returned position is where the next part begins, so the steps from here on have to
        // repeat the sums of layoutAt's "notemine" branch.
        y = int(cards::paintInlineLines(p, *_pictures, laid.text, cards::roleFont(cards::TextRole::name),
                                        cards::inkColor(cards::Ink::name),
                                        QRect(kNoticePad, y, width() - 2 * kNoticePad, 22), exposed));
        y += 4;
        y = int(cards::paintInlineLines(p, *_pictures, laid.quote, cards::roleFont(cards::TextRole::counter),
                                        cards::inkColor(cards::Ink::body),
                                        QRect(kNoticePad, y, width() - 2 * kNoticePad, 20), exposed));
        p.setFont(cards::roleFont(cards::TextRole::counter));
        if (showsLookLink(_m)) {
            p.setPen(lookRed);
            p.drawText(QRect(kNoticePad, y, width() - 2 * kNoticePad, 20), Qt::AlignLeft | Qt::AlignVCenter,
                       u">>去看看"_s);
            y += 20;
        }
        y += 6;
        p.setFont(cards::roleFont(cards::TextRole::small));
        p.setPen(cards::timeText());
        p.drawText(QRect(kNoticePad, y, width() - 2 * kNoticePad, 16), Qt::AlignRight | Qt::AlignVCenter,
                   ValueUtil::shownText(_m.AccTime));
        p.fillRect(QRect(0, height() - 2, width(), 2), cards::divider());
        return;
    }
    const QRectF avatar(kNoticePad, 12, kNoticeAvatar, kNoticeAvatar);
    cards::paintPicture(p, avatar, _pictures->picture(ValueUtil::shownText(_m.mbr_Face)),
                        kNoticeAvatar / 2.0);
    if (ValueUtil::orNullWord(_m.mbr_MemberType) == u"3"_s)
        official(avatar);
    // Header: the name in bold, then the phrase, at most two lines; the time at the right.
    QFont bold = cards::roleFont(cards::TextRole::counter);
    bold.setBold(true);
    const QFont plain = cards::roleFont(cards::TextRole::counter);
    const QFont small = cards::roleFont(cards::TextRole::small);
    // The time is measured first, with 8 to spare, and the name and the phrase share what is left
    // of the line.
    const int timeW = QFontMetrics(small).horizontalAdvance(ValueUtil::shownText(_m.AccTime)) + 8;
    p.setFont(small);
    p.setPen(cards::timeText());
    p.drawText(QRect(left, 12, column, 20), Qt::AlignRight | Qt::AlignVCenter,
               ValueUtil::shownText(_m.AccTime));
    // The name goes before the phrase: it may take all the room beside the time, and the phrase
    // gets the remainder. With a column of 299, timeW 68 and nameW 80, the phrase has 299 - 68 -
    // 80 - 4 = 147. A long name leaves it 0, not a negative width.
    const QString name = emoji::elidedText(QFontMetrics(bold), bold, ValueUtil::shownText(_m.mbr_Name),
                                           Qt::ElideRight, column - timeW);
    const int nameW = int(std::ceil(emoji::horizontalAdvance(name, bold)));
    p.setFont(bold);
    p.setPen(cards::nameText());
    emoji::drawText(p, QRect(left, 12, nameW + 2, 20), Qt::AlignLeft | Qt::AlignVCenter, name);
    p.setFont(plain);
    p.setPen(cards::timeText());
    emoji::drawText(p, QRect(left + nameW + 4, 12, std::max(0, column - timeW - nameW - 4), 20),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    emoji::elidedText(QFontMetrics(plain), plain, ValueUtil::shownText(_m.upType),
                                      Qt::ElideRight, std::max(0, column - timeW - nameW - 4)));
    // 12 + 20 + 5 is the top layoutAt gave the text, and 20 its line height; a change to either
    // has to be made in both places.
    cards::paintInlineLines(p, *_pictures, laid.text, cards::roleFont(cards::TextRole::counter),
                            cards::inkColor(cards::Ink::body), QRect(left, 12 + 20 + 5, column, 20), exposed);
    if (const auto quote = regionRect(u"quote"_s)) {
        p.setPen(Qt::NoPen);
        p.setBrush(controls::sheetBackground());
        p.drawRoundedRect(QRectF(*quote), 6, 6);
        // The inset of 8 and 6 and the width column - 16 are those the quote was broken and
        // measured with, so its lines fill the box exactly.
        cards::paintInlineLines(p, *_pictures, laid.quote, cards::roleFont(cards::TextRole::small),
                                cards::inkColor(cards::Ink::time),
                                QRect(left + 8, quote->top() + 6, column - 16, 18), exposed);
    }
    p.fillRect(QRect(left, height() - 1, width() - left, 1), cards::divider());
}

} // namespace kavri

#include "moc_messages_card.cpp"
