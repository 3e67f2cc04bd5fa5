// Every post card form on one page, in the light and the dark theme and at two column widths,
// with the seeded feed of the local service and its pictures, saved to the test output.
#include "support/await.h"
#include "support/local_service_fixture.h"

#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/dynamic_double_row_card.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/theme_controller.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;
using namespace Qt::StringLiterals;

namespace {

// A Feedback that does nothing, so messages raised while the feed is fetched or the cards are
// built are dropped and no toast or loading layer can end up in the saved images.
struct Quiet final : Feedback {
    void toast(const QString&, ToastKind) override {}
    void showLoading(const QString&) override {}
    void dismissLoading() override {}
    void snackbar(const QString&, const QString&) override {}
};

void switchTheme(ThemeMode mode) {
    ThemeController* theme = ThemeController::ensureRegistered();
    theme->themeMode = mode;
    // The mode is set before current() is read, so the theme applied is the new one. The palette
    // event then goes to each existing widget at once, not through the queue; widgets built after
    // this call need no event.
    applyTheme(theme->current());
    QEvent changed(QEvent::ApplicationPaletteChange);
    for (QWidget* w : QApplication::allWidgets())
        QCoreApplication::sendEvent(w, &changed);
}

// The forms the seed does not hold: a locked post, twelve pictures, an own pinned post on the
// creator page, a voice post and an author-only post.
QList<DynamicListModel> extraForms(const DynamicListModel& base) {
    QList<DynamicListModel> out;
    // Each form starts as a full copy of the base post and overrides only the fields that make it
    // differ, so the base stays unchanged.
    DynamicListModel locked = base;
    DynamicTipping tip;
    tip.TipId = u"31"_s;
    tip.Cate = u"monthly"_s;
    tip.Price = u"12"_s;
    tip.IsUnlock = u"0"_s;
    locked.Tippings = QList<DynamicTipping>{tip};
    locked.GroupId = u"object"_s;
    out << locked;
    DynamicListModel many = base;
    many.GroupId = u"object"_s;
    QList<VpicEntity> pics;
    for (int i = 0; i < 12; ++i) {
        VpicEntity v;
        // The remainder repeats four file names over the twelve entries: i = 0, 4 and 8 give
        // pic/20613_0.jpg, i = 7 gives pic/20613_3.jpg.
        v.vpic = u"pic/20613_%1.jpg"_s.arg(i % 4);
        pics << v;
    }
    many.vpic = pics;
    many.BriefDescription_cn = u"一口气更新十二张：冬日主题的练习稿，按时间顺序排好了。"_s;
    many.PollType = u"1"_s;
    out << many;
    DynamicListModel onlyMe = base;
    onlyMe.GroupId = u"object"_s;
    onlyMe.ViewType = u"5"_s;
    onlyMe.ViewNum = u"0"_s;
    onlyMe.mbr_VIPSkinColor = u"FF5555"_s;
    onlyMe.mbr_VIPState = u"1"_s;
    out << onlyMe;
    DynamicListModel voice = base;
    voice.GroupId = u"object"_s;
    voice.isVideo = u"2"_s;
    voice.BriefDescription_cn = u"录了一段配音试听"_s;
    out << voice;
    return out;
}

// The returned widget has no parent, so the caller must put it in a layout. The pointers appended
// to cards are for polling only; the cards belong to the box and die with it.
QWidget* column(const QList<DynamicListModel>& posts, int width, QList<DynamicCard*>* cards,
                const DynamicCardOptions& options) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (const DynamicListModel& p : posts) {
        auto* card = new DynamicCard(options);
        card->bind(p);
        card->setFixedWidth(width);
        // The height is asked for only after bind, so it is worked out from this post, and at the
        // same width the card is fixed to.
        card->setFixedHeight(card->heightForWidth(width));
        layout->addWidget(card);
        *cards << card;
    }
    // Takes up spare height, so a short column keeps its cards together at the top.
    layout->addStretch();
    return box;
}

// Two waterfall columns of tiles at one tile width.
QWidget* tiles(const QList<DynamicListModel>& posts, int width, QList<DynamicDoubleRowCard*>* cards) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (int c = 0; c < 2; ++c) {
        auto* col = new QVBoxLayout;
        col->setSpacing(8);
        // Deals the posts out alternately: with five posts the left column gets 0, 2 and 4, the
        // right one 1 and 3.
        for (int i = c; i < posts.size(); i += 2) {
            auto* tile = new DynamicDoubleRowCard;
            tile->bind(posts[i]);
            tile->setFixedWidth(width);
            tile->setFixedHeight(tile->heightForWidth(width));
            col->addWidget(tile);
            *cards << tile;
        }
        col->addStretch();
        // The column layout was made without a parent; adding it here hands it to the row, and its
        // tiles become children of the box.
        row->addLayout(col);
    }
    return box;
}

} // namespace

TEST(CardGallery, PostCardsInBothThemesAtTwoWidths) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    Quiet quiet;
    di().putRef<Feedback>(&quiet);
    const auto page = await(ApiService::instance().getDynamicList(
        PagingParams::create(u"GETCOMMUNITYSA"_s, 1, {{u"orderby"_s, u"new"_s}}, 20)));
    // Checked from left to right, so a missing page or list fails here before it is dereferenced.
    ASSERT_TRUE(page && page->list && page->list->size() >= 10);
    QList<DynamicListModel> posts = *page->list;
    // The extra forms are built completely before the append, so the reference to the first post
    // is still valid while it is copied.
    posts << extraForms(posts.first());

    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    for (const auto& [mode, name] : {std::pair{ThemeMode::light, "light"}, {ThemeMode::dark, "dark"}}) {
        switchTheme(mode);
        QList<DynamicCard*> cards;
        // Local to one pass: the gallery and all its cards are gone before the next theme is
        // applied, so each theme gets newly built cards.
        QWidget gallery;
        auto* row = new QHBoxLayout(&gallery);
        row->setSpacing(16);
        // Rounds up, so an odd count puts the extra post in the first half: 24 posts split 12 and
        // 12, 25 split 13 and 12.
        const int half = int((posts.size() + 1) / 2);
        DynamicCardOptions feed;
        feed.isFeed = true;
        DynamicCardOptions painter;
        painter.origin = u"painterDetail"_s;
        // Two columns at the wide width, two at the narrow one.
        row->addWidget(column(posts.mid(0, half), 420, &cards, feed), 0, Qt::AlignTop);
        // The halves swap options between widths: the first is drawn as feed at 420 and with
        // default options at 300, the second as painterDetail at 420 and as feed at 300.
        row->addWidget(column(posts.mid(half), 420, &cards, painter), 0, Qt::AlignTop);
        row->addWidget(column(posts.mid(0, half), 300, &cards, {}), 0, Qt::AlignTop);
        row->addWidget(column(posts.mid(half), 300, &cards, feed), 0, Qt::AlignTop);
        QList<DynamicDoubleRowCard*> tileCards;
        row->addWidget(tiles(posts, 180, &tileCards), 0, Qt::AlignTop);
        row->addWidget(tiles(posts, 150, &tileCards), 0, Qt::AlignTop);
        QPalette pal = gallery.palette();
        // Read after switchTheme, so the background matches the theme of this pass.
        pal.setColor(QPalette::Window, controls::containerBackground());
        gallery.setPalette(pal);
        gallery.setAutoFillBackground(true);
        gallery.adjustSize();
        gallery.show();
        // Waits until no card or tile has a picture pending, as an earlier grab would save
        // placeholders. A timeout fails the test without ending it, so the images are still
        // written for inspection.
        EXPECT_TRUE(waitUntil(
            [&] {
                for (DynamicCard* c : cards)
                    if (c->pendingPictures() > 0)
                        return false;
                for (DynamicDoubleRowCard* c : tileCards)
                    if (c->pendingPictures() > 0)
                        return false;
                return true;
            },
            15000));
        const QString path =
            QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/cards_%1.png").arg(QString::fromLatin1(name));
        const QPixmap shot = gallery.grab();
        EXPECT_TRUE(shot.save(path));
        // Pieces small enough to be looked at one by one.
        for (int y = 0, part = 0; y < shot.height(); y += 1400, ++part)
            shot.copy(0, y, 870, 1400)
                .save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/cards_%1_wide_%2.png")
                          .arg(QString::fromLatin1(name))
                          .arg(part));
        // The tiles stand right of the four card columns.
        const int tilesLeft = shot.width() - 2 * 180 - 2 * 150 - 8 * 2 - 16 - 18;
        // The subtracted widths add up to 360 + 300 + 16 + 16 + 18 = 710, so this piece is the
        // rightmost 710 pixels. Changing the tile widths or spacings above means changing that sum
        // too.
        shot.copy(tilesLeft, 0, shot.width() - tilesLeft, 1400)
            .save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/cards_%1_tiles.png").arg(QString::fromLatin1(name)));
    }
    // The loop ends in the dark theme, so light is set again for whatever runs next in this
    // process.
    switchTheme(ThemeMode::light);
    // The container refers to the local quiet object, so the entry is taken out while that object
    // still exists.
    di().remove<Feedback>();
}
