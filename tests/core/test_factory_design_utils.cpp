/*
 * Checks the lookups that turn Chinese craft and product names into image asset paths. A name
 * missing from a table gives that lookup's default path, so a wrong table or a misspelt name shows
 * up as another image and not as an error. The tests go from the single lookups to getCraft, which
 * picks a table by design type, and to DesignCraftExtension, which wraps one name and offers the
 * lookups as methods.
 */
#include "kavri_app/utils/factory_design_utils.h"

#include <gtest/gtest.h>

using namespace kavri;

namespace {

// These are the defaults of the craft, badge flash, acrylic flash, badge film and mask lookups, in
// that order. Some are also the image of a listed name, so a match alone does not prove that a
// name was missing.
const QString kLaserDrawing = QStringLiteral("assets/images/material/factory_badge_laser_drawing.webp");
const QString kWhitePorcelain = QStringLiteral("assets/images/material/factory_badge_white_porcelain.webp");
const QString kWhiteOnions = QStringLiteral("assets/images/material/factory_badge_white_onions.webp");
const QString kLoveCover = QStringLiteral("assets/images/cover/factory_design_cover_love.png");
const QString kCircularMask = QStringLiteral("assets/images/mask/factory_design_circular_mask.png");

} // namespace

TEST(FactoryDesign, UnknownAndEmptyNamesYieldEachDefault) {
    const FactoryDesignUtils u;
    // An unlisted name, a null string and a film name with a leading space are handled alike:
    // names are matched exactly, without trimming.
    for (const QString& name : {QStringLiteral("不存在"), QString(), QStringLiteral(" 亮膜")}) {
        EXPECT_EQ(u.getCraft(name), kLaserDrawing);
        EXPECT_EQ(u.getBadgeFlash(name), kWhitePorcelain);
        EXPECT_EQ(u.getAcrylicFlash(name), kWhiteOnions);
        EXPECT_EQ(u.getBadgeFilmCover(name, QStringLiteral("圆形覆膜吧唧")), kLoveCover);
        EXPECT_EQ(u.getPaperFilmCover(name), "assets/images/edge/factory_design_paper_cover_love.png");
        EXPECT_EQ(u.getStickersFilmCoverList(name),
                  "assets/images/cover/factory_design_stickers_cover_bright_film.png");
        EXPECT_EQ(u.getEdgeCovering(name), "assets/images/edge/factory_design_edge_flowing_sand_black.png");
        EXPECT_EQ(u.getLineMask(name), kCircularMask);
        EXPECT_EQ(u.getPreviewMask(name), kCircularMask);
        EXPECT_EQ(u.getTopLight(name), "assets/images/mask/factory_design_circular_top_light.webp");
        EXPECT_EQ(u.getBase(name), "assets/images/mask/factory_design_square_mask.png");
        EXPECT_EQ(u.getBackground(name), "assets/images/mask/factory_design_preview_background.webp");
        EXPECT_EQ(u.getBleedingLine(name), "assets/images/mask/factory_design_circular_bleeding_line.png");
        EXPECT_EQ(u.getEdgeMask(name), "assets/images/edge/factory_design_square_edge_mask.png");
        EXPECT_EQ(u.getEdgeShadow(name), "assets/images/edge/factory_design_square_edge_shadow.png");
    }
}

TEST(FactoryDesign, MaterialTablesShareImagesButNotNames) {
    const FactoryDesignUtils u;
    // In all three tables, with its own extension.
    EXPECT_EQ(u.getAcrylicFlash(QStringLiteral("亮银")),
              "assets/images/material/factory_badge_bright_silver.png");
    EXPECT_EQ(u.getCraft(QStringLiteral("亮银")), u.getBadgeFlash(QStringLiteral("亮银")));
    // Craft and badge flash only.
    EXPECT_EQ(u.getBadgeFlash(QStringLiteral("珠光蓝")),
              "assets/images/material/factory_badge_pearl_blue.png");
    // Acrylic has no entry for this name and answers with its own default, not with the badge
    // image.
    EXPECT_EQ(u.getAcrylicFlash(QStringLiteral("珠光蓝")), kWhiteOnions);
    // Craft only, borrowing another name's image.
    EXPECT_EQ(u.getCraft(QStringLiteral("镭射樱花")),
              "assets/images/material/factory_badge_laser_snowflakes.webp");
    EXPECT_EQ(u.getBadgeFlash(QStringLiteral("镭射樱花")), kWhitePorcelain);
    // Badge flash only.
    EXPECT_EQ(u.getBadgeFlash(QStringLiteral("哑金")), "assets/images/material/factory_badge_dull_gold.png");
    EXPECT_EQ(u.getCraft(QStringLiteral("哑金")), kLaserDrawing);
}

TEST(FactoryDesign, TopLevelCraftPicksTheTableByDesignType) {
    struct Case {
        const char* type;
        QString craft, kind, expected;
    };
    // Codes 0 and 11 lead to badge flash, 2 and 14 to acrylic, 4 and 12 to badge film, 26 to paper
    // film and 21 to sticker film. In the last row the leading space keeps the code from matching,
    // so the craft table is used; it lacks that name and gives the laser drawing, where 0 would
    // have given dull gold.
    const Case cases[] = {
        {"9", QStringLiteral("镭射拉丝"), QStringLiteral("正方形便利贴"), kLaserDrawing},
        {"0", QStringLiteral("七彩白葱"), QStringLiteral("圆形双闪吧唧"), kWhitePorcelain},
        {"11", QStringLiteral("哑金"), QStringLiteral("爱心双闪吧唧"),
         "assets/images/material/factory_badge_dull_gold.png"},
        {"2", QStringLiteral("白瓷"), QStringLiteral("矩形2_3亚克力色纸"), kWhiteOnions},
        {"4", QStringLiteral("亮膜"), QStringLiteral("圆形覆膜吧唧"),
         "assets/images/cover/factory_design_circular_film.png"},
        {"12", QStringLiteral("星星"), QStringLiteral("椭圆覆膜吧唧"),
         "assets/images/cover/factory_design_cover_star.png"},
        {"26", QStringLiteral("斜光柱"), QStringLiteral("210_140色纸"),
         "assets/images/cover/factory_design_paper_cover_inclined_column_membrane.png"},
        {"21", QStringLiteral("亚膜"), QStringLiteral("50_50不干胶"),
         "assets/images/cover/factory_design_stickers_cover_matt_lamination.png"},
        {"14", QStringLiteral("七彩白葱"), QStringLiteral("镭射亚克力邮票"), kWhiteOnions},
        {"27", QStringLiteral("陨石"), QString(), "assets/images/material/factory_badge_meteorite.webp"},
        {" 0", QStringLiteral("哑金"), QString(), kLaserDrawing}, // codes match exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(getCraft(QString::fromLatin1(c.type), c.craft, c.kind), c.expected) << c.type;
}

TEST(FactoryDesign, BrightFilmFollowsTheBadgeShape) {
    // Bright film is the case where the kind counts: ellipse and heart badges have images of their
    // own, and a badge kind that is not a film one falls back to the love cover.
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("亮膜")).badgeFilmCover(QStringLiteral("椭圆覆膜吧唧")),
              "assets/images/cover/factory_design_cover_ellipse_film.png");
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("亮膜")).badgeFilmCover(QStringLiteral("爱心覆膜吧唧")),
              "assets/images/cover/factory_design_cover_heart_shaped_film.png");
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("亮膜")).badgeFilmCover(QStringLiteral("圆形双闪吧唧")),
              kLoveCover);
    // Other films ignore the kind.
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("磨砂")).badgeFilmCover(QStringLiteral("圆形双闪吧唧")),
              "assets/images/cover/factory_design_cover_matte_without_light.png");
    // The same name gives another image for paper. It lies in the cover folder while the paper
    // default lies in the edge folder, so a real entry was found.
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("亮膜")).paperFilmCover(),
              "assets/images/cover/factory_design_paper_cover_bright_film.png");
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("亮膜")).stickersFilmCoverList(),
              "assets/images/cover/factory_design_stickers_cover_bright_film.png");
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("香槟金")).edgeCovering(),
              "assets/images/edge/factory_design_edge_champagne_gold.png");
}

TEST(FactoryDesign, ProductKindCellsTakeTheirColumnEnding) {
    const QString mask = QStringLiteral("assets/images/mask/factory_design_");
    // The top light equals the default while the preview mask is the kind's own, so a kind with
    // its own image in one column need not have one in another.
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("正方形覆膜小卡")).topLight(),
              "assets/images/mask/factory_design_circular_top_light.webp");
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("正方形覆膜小卡")).previewMask(),
              mask + "square_paper_preview_mask.png");
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("圆形双闪吧唧")).topLight(),
              mask + "circular_top_light.webp");
    // File endings vary within a column: the film badge has a png top light where the other
    // circular badge has a webp, so an ending cannot be derived from the column alone.
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("圆形覆膜吧唧")).topLight(),
              mask + "circular_film_top_light.png");
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("圆形覆膜吧唧")).base(),
              mask + "circular_laminated_base.png");
    // The 5 sticker uses the common circular mask but has a bleeding line of its own, while the 6
    // sticker has its own mask.
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("圆形5不干胶")).lineMask(), kCircularMask);
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("圆形5不干胶")).bleedingLine(),
              mask + "stickers_circular_5_bleeding_line.png");
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("圆形6不干胶")).lineMask(),
              mask + "stickers_circular_6_mask.png");
    // The default edge mask has the same file name in the edge folder, so the mask folder here
    // shows that the entry was found.
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("正方形亚克力色纸")).edgeMask(),
              mask + "square_edge_mask.png");
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("140_100色纸")).edgeShadow(),
              mask + "color_paper_rectangle_140_100_edge_shadow.png");
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("210_140色纸")).background(),
              mask + "preview_paper_background.png");
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("50_50不干胶")).lineMask(), mask + "square_mask.png");
    // The same path that an unknown name gets from the base lookup.
    EXPECT_EQ(DesignCraftExtension(QStringLiteral("A6贴纸")).base(),
              "assets/images/mask/factory_design_square_mask.png");
}
