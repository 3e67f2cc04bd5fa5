/*
 * Maps the Chinese names of materials, films, edge colours and product kinds to the asset paths of
 * their images. The constant rows hold only the varying part of each file name; on first use they
 * are expanded into hash tables, which every FactoryDesignUtils object then shares read-only. Each
 * getter is one exact-match lookup with its own default image, so an unknown name yields a usable
 * path and not an empty one. DesignCraftExtension offers the same lookups on a text it holds, and
 * the free getCraft() at the end picks the lookup from a design type code.
 */
#include "kavri_app/utils/factory_design_utils.h"

namespace kavri {

namespace {

// One row of a name-to-image table. A stem with its own extension, such as "bright_silver.png",
// belongs only in the lists read by addMaterials(); fixedTable() appends its suffix without
// looking, so its stems must be bare.
struct Material {
    const char16_t* name;
    const char* stem; // ".webp" is added unless the stem carries its own extension
};

// Names held by all three material tables.
constexpr Material kAllMaterials[] = {
    {u"白葱", "white_onions"},
    {u"玻璃碎片", "glass_fragment"},
    {u"雏菊", "daisy"},
    {u"反光白", "reflective_white"},
    {u"反光黑", "reflective_black"},
    {u"反光银", "reflective_silver"},
    {u"粉葱", "scallion_powder"},
    {u"粉泡泡", "pink_bubble"},
    {u"黑葱", "black_onion"},
    {u"幻彩蚕丝", "colorful_silk"},
    {u"幻彩雀翎", "colorful_sparrow_feather"},
    {u"幻彩苏格", "colorful_su_ge"},
    {u"幻彩细格", "colorful_fine_grid"},
    {u"金葱", "glitter_powder"},
    {u"孔雀蓝", "peacock_blue"},
    {u"拉丝红", "brushed_red"},
    {u"拉丝金葱", "brushed_scallion"},
    {u"拉丝银葱", "brushed_silver_onion"},
    {u"拉丝珠光蓝", "brushed_pearl_blue"},
    {u"镭射爱心", "laser_love"},
    {u"镭射光柱", "laser_beam"},
    {u"镭射火焰", "laser_flame"},
    {u"镭射晶格", "laser_lattice"},
    {u"镭射流星", "laser_meteor"},
    {u"镭射流云", "laser_flow_cloud"},
    {u"镭射乱线", "laser_random_line"},
    {u"镭射马赛克", "laser_mosaic"},
    {u"镭射十字", "laser_cross"},
    {u"镭射水波纹", "laser_water_ripple"},
    {u"镭射丝雨", "laser_filament_rain"},
    {u"镭射五角星", "laser_pentagram"},
    {u"镭射细沙", "laser_fine_sand"},
    {u"镭射小碎花", "laser_small_floral_fragments"},
    {u"镭射雪花", "laser_snowflakes"},
    {u"镭射雪原", "laser_snowfield"},
    {u"镭射圆点", "laser_dots"},
    {u"亮金", "bright_gold"},
    {u"亮银", "bright_silver.png"},
    {u"闪电小星星", "lightning_little_star"},
    {u"蛇鳞", "snake_scales"},
    {u"素面镭射", "plain_laser"},
    {u"细闪", "fine_flash"},
    {u"亚银", "matte_silver"},
};

// Names of the craft and badge-flash tables only.
constexpr Material kCraftAndFlashMaterials[] = {
    {u"白瓷", "white_porcelain"},
    {u"彩贝", "caibei"},
    {u"彩瓷", "painted_porcelain"},
    {u"蚕丝白", "silk_white"},
    {u"蚕丝反光白", "silk_reflective_white"},
    {u"蚕丝反光银", "silk_reflective_silver"},
    {u"粉瓷", "powder_porcelain"},
    {u"幻彩拉丝", "colorful_brushed_wire"},
    {u"极光", "aurora"},
    {u"金蚕丝", "golden_silk"},
    {u"金砖蓝", "golden_brick_blue"},
    {u"金砖蓝反光", "golden_brick_blue_reflective"},
    {u"拉丝黄", "brushed_yellow"},
    {u"蓝葱", "blue_onion"},
    {u"镭射拉丝", "laser_drawing"},
    {u"琉璃瓷", "glazed_porcelain"},
    {u"米黄", "cream_colored"},
    {u"浅金葱", "light_golden_onion"},
    {u"浅云", "shallow_cloud"},
    {u"素面蚕丝", "plain_silk"},
    {u"细闪反光", "fine_flash_reflection"},
    {u"星河", "galaxy"},
    {u"星河反光", "star_river_reflection"},
    {u"星空黄", "starry_sky_yellow"},
    {u"星空橘", "starry_orange"},
    {u"星空紫", "starry_sky_purple"},
    {u"夜光绿", "luminous_green"},
    {u"银葱", "silver_onion"},
    {u"樱花粉", "cherry_blossom"},
    {u"玉石粉", "jade_powder"},
    {u"陨石", "meteorite"},
    {u"珠光白", "pearlescent_white"},
    {u"珠光粉", "pearlescent_pigment"},
    {u"珠光蓝", "pearl_blue.png"},
};

// Names of the craft table only; each shares another name's image.
constexpr Material kCraftOnlyMaterials[] = {
    {u"七彩白葱", "white_onions"},
    {u"镭射樱花", "laser_snowflakes"},
    {u"闪点小星星", "lightning_little_star"},
};

// Names of the badge-flash table only.
constexpr Material kFlashOnlyMaterials[] = {
    {u"璀璨银紫", "brilliant_silver_purple.png"},
    {u"拉丝粉", "brushed_pink.png"},
    {u"水银纹", "mercury_streak.png"},
    {u"哑金", "dull_gold.png"},
};

// The last two rows are outlines of the bright film: getBadgeFilmCover() looks them up when it is
// given 亮膜 and a matching product kind. Their round counterpart, 圆形亮膜, is inserted by the Tables
// constructor, because its file name lacks the "cover_" part that this list's prefix adds.
constexpr Material kBadgeFilms[] = {
    {u"爱心", "love"},
    {u"玻璃碎片", "glass_fragment"},
    {u"布纹", "cloth_pattern_without_light"},
    {u"触感膜", "touch_film_without_light"},
    {u"蝴蝶", "butterfly"},
    {u"拉丝星幻", "wire_drawing_star_illusion_without_light"},
    {u"镭射拉丝", "laser_drawing"},
    {u"镭射十字", "laser_cross"},
    {u"磨砂", "matte_without_light"},
    {u"皮纹", "leather_pattern_without_light"},
    {u"闪点", "flash_point"},
    {u"闪点星星", "flash_point_star"},
    {u"圣诞缤纷", "colorful_christmas"},
    {u"素面镭射", "plain_laser"},
    {u"新星幻", "nova_illusion_without_light"},
    {u"星幻", "starry_illusion_without_light"},
    {u"星星", "star"},
    {u"雪花膜", "snowflake_film"},
    {u"亚膜", "matt_lamination_without_light"},
    {u"烟花", "fireworks"},
    {u"樱花", "cherry_blossom"},
    {u"椭圆亮膜", "ellipse_film"},
    {u"爱心亮膜", "heart_shaped_film"},
};

// Names are matched whole, so each spelling needs its own row even when the image is the same: 玻璃碎
// and 玻璃碎片 share one file, as do 斜柱膜 and 斜光柱. The spellings also differ from the badge list, which
// has 爱心 where this one has 爱心膜.
constexpr Material kPaperFilms[] = {
    {u"爱心膜", "love"},
    {u"玻璃碎", "glass_fragment"},
    {u"玻璃碎片", "glass_fragment"},
    {u"彩虹镭射", "rainbow_laser"},
    {u"触感膜", "touch_film"},
    {u"大星镭射膜", "daxing_laser_film"},
    {u"拉丝膜", "brushed_film"},
    {u"亮膜", "bright_film"},
    {u"流沙星膜", "flowing_sand_star_membrane"},
    {u"十字镭射膜", "cross_shaped_laser_film"},
    {u"小星镭射膜", "xiaoxing_laser_film"},
    {u"斜柱膜", "inclined_column_membrane"},
    {u"斜光柱", "inclined_column_membrane"},
    {u"亚膜", "matt_lamination"},
    {u"烟花膜", "fireworks"},
    {u"满天星", "starry_sky_film"},
    {u"素面镭射", "plain_laser"},
    {u"光柱膜", "light_beam"},
    {u"竖光柱", "vertical_light_pillar"},
};

// The bright film is also the default of getStickersFilmCoverList(), so an unknown sticker film
// looks the same as 亮膜.
constexpr Material kStickerFilms[] = {
    {u"亮膜", "bright_film"},
    {u"亚膜", "matt_lamination"},
};

// Some names also occur among the materials but lead to other files: 亮金 is
// "factory_design_edge_bright_gold.png" in the edge folder here, and
// "factory_badge_bright_gold.webp" in the material folder there.
constexpr Material kEdgeColours[] = {
    {u"宝蓝", "sapphire_blue"},
    {u"酒红", "wine_red"},
    {u"亮金", "bright_gold"},
    {u"亮银", "bright_silver"},
    {u"流沙粉", "flowing_sand_powder"},
    {u"流沙黑", "flowing_sand_black"},
    {u"流沙金", "flowing_sand_gold"},
    {u"流沙蓝", "flowing_sand_blue"},
    {u"流沙银", "flowing_sand_silver"},
    {u"浅色亚金", "light_colored_gold"},
    {u"深色亚金", "dark_colored_gold"},
    {u"素面镭射金", "plain_laser_gold"},
    {u"素面镭射银", "plain_laser_silver"},
    {u"网格金", "grid_gold"},
    {u"网格银", "grid_silver"},
    {u"香槟金", "champagne_gold"},
    {u"亚黑", "matte_black"},
    {u"亚银", "matte_silver"},
};

// One row per product kind. A cell is the part of the file name after "factory_design_";
// it takes its column's ending unless it already ends in an extension. Base and
// background cells are whole names. Null: no row in that table.
struct KindRow {
    // The lookup key. A second row with the same kind would replace the cells it fills and leave
    // the first row's others in force, since each column becomes a table of its own.
    const char16_t* kind;
    // Ending "_mask.png": "square" becomes "factory_design_square_mask.png".
    const char* lineMask;
    // Ending "_preview_mask.png". It may name another shape than the line mask: the acrylic stamps
    // have a square line mask but a stamp-shaped preview mask.
    const char* previewMask;
    // Ending "_top_light.png". The round double-flash badge spells out "circular_top_light.webp",
    // because its image is a WebP and the ending would be wrong for it.
    const char* topLight;
    // Null has the same result as kSquareBase here, since getBase() falls back to that very image.
    const char* base;
    // A null cell ends at the same image as kPreview, the default of getBackground().
    const char* background;
    // Ending "_bleeding_line.png".
    const char* bleedingLine;
    // Ending "_edge_mask.png". This cell and the edge shadow are filled or left null together in
    // the rows below.
    const char* edgeMask;
    const char* edgeShadow;
};

// Whole file names for the base and background columns, which get no ending. The 210_140 row
// writes out its background because it uses a PNG where kPaper is a JPG.
constexpr const char* kPreview = "preview_background.webp";
constexpr const char* kPaper = "preview_paper_background.jpg";
constexpr const char* kSquareBase = "square_mask.png";

// Cells are matched to KindRow by position, and all but the first have the same type, so a swapped
// or forgotten cell still compiles and shows up only as a wrong image path. Keep the nulls that
// hold a place.
constexpr KindRow kKinds[] = {
    {u"圆形双闪吧唧", "circular", "circular", "circular_top_light.webp", nullptr, kPreview, "circular",
     nullptr, nullptr},
    {u"正方形亚克力色纸", "square", "square", "square", nullptr, kPreview, "square", "square", "square"},
    {u"矩形2_3亚克力色纸", "rectangle_2_3", "rectangle_2_3", "rectangle_2_3", nullptr, kPreview,
     "rectangle_2_3", "rectangle_2_3", "rectangle_2_3"},
    {u"矩形5_7亚克力色纸", "rectangle_5_7", "rectangle_5_7", "rectangle_5_7", nullptr, kPreview,
     "rectangle_5_7", "rectangle_5_7", "rectangle_5_7"},
    {u"圆形覆膜吧唧", "circular", "circular", "circular_film", "circular_laminated_base.png", kPreview,
     "circular", nullptr, nullptr},
    {u"正方形覆膜小卡", "square", "square_paper", nullptr, kSquareBase, kPaper, "paper_square", nullptr,
     nullptr},
    {u"3寸拍立得", "paper_rectangle_3_inches", "paper_rectangle_3_inches", nullptr, kSquareBase, kPaper,
     "paper_rectangle_3_inches", nullptr, nullptr},
    {u"矩形2_3明信片", "paper_rectangle_2_3", "paper_rectangle_2_3", nullptr, kSquareBase, kPaper,
     "paper_rectangle_2_3", nullptr, nullptr},
    {u"正方形便利贴", "paper_square_sticky_note", "paper_square_sticky_note", "paper_square_sticky_note",
     kSquareBase, kPaper, "paper_square_sticky_note", nullptr, nullptr},
    {u"爱心覆膜吧唧", "heart_shaped", "heart_shaped", "heart_shaped_film", nullptr, kPaper, "heart_shaped",
     nullptr, nullptr},
    {u"爱心双闪吧唧", "heart_shaped", "heart_shaped", "heart_shaped", nullptr, kPaper, "heart_shaped",
     nullptr, nullptr},
    {u"椭圆覆膜吧唧", "badge_ellipse", "badge_ellipse", "badge_ellipse", nullptr, kPaper, "badge_ellipse",
     nullptr, nullptr},
    {u"彩窗亚克力邮票", "square", "acrylic_stamp", "acrylic_stamp", nullptr, kPaper, "acrylic_stamp", nullptr,
     nullptr},
    {u"镭射亚克力邮票", "square", "acrylic_stamp", "acrylic_stamp", "acrylic_stamp_laser_base.png", kPaper,
     "acrylic_stamp", nullptr, nullptr},
    {u"A6贴纸", "stickers_a6", "stickers_a6", "stickers_a6_preview", nullptr, kPaper, "stickers_a6", nullptr,
     nullptr},
    {u"54_85pet透卡", "a54_85_pet", "a54_85_pet", "a54_85_pet", nullptr, kPaper, "a54_85_pet", nullptr,
     nullptr},
    {u"50_150pet透卡", "a50_150_pet", "a50_150_pet", "a50_150_pet", nullptr, kPaper, "a50_150_pet", nullptr,
     nullptr},
    {u"100_150pet透卡", "a100_150_pet", "a100_150_pet", "a100_150_pet", nullptr, kPaper, "a100_150_pet",
     nullptr, nullptr},
    {u"90_54不干胶", "stickers_90_54", "stickers_90_54", "stickers_90_54_preview", kSquareBase, kPaper,
     "stickers_90_54", nullptr, nullptr},
    {u"30_40不干胶", "stickers_30_40", "stickers_30_40", "stickers_30_40_preview", kSquareBase, kPaper,
     "stickers_30_40", nullptr, nullptr},
    {u"50_50不干胶", "square", "stickers_50", "stickers_50_preview", kSquareBase, kPaper, "stickers_50",
     nullptr, nullptr},
    {u"圆形3不干胶", "stickers_circular_3", "stickers_circular_3", "stickers_circular_3_preview",
     "stickers_circular_3_mask.png", kPaper, "stickers_circular_3", nullptr, nullptr},
    {u"圆形4不干胶", "stickers_circular_4", "stickers_circular_4", "stickers_circular_4_preview",
     "stickers_circular_4_mask.png", kPaper, "stickers_circular_4", nullptr, nullptr},
    // The cut line of the 5 cm round sticker keeps the plain circular default, as the
    // catalogue's line-mask table has no row for it.
    {u"圆形5不干胶", nullptr, "stickers_circular_5", "stickers_circular_5_preview",
     "stickers_circular_5_mask.png", kPaper, "stickers_circular_5", nullptr, nullptr},
    {u"140_100色纸", "color_paper_rectangle_140_100", "color_paper_rectangle_140_100", nullptr, kSquareBase,
     kPaper, "color_paper_rectangle_140_100", "color_paper_rectangle_140_100",
     "color_paper_rectangle_140_100"},
    {u"210_140色纸", "color_paper_rectangle_210_140", "color_paper_rectangle_210_140", nullptr, kSquareBase,
     "preview_paper_background.png", "color_paper_rectangle_210_140", "color_paper_rectangle_210_140",
     "color_paper_rectangle_210_140"},
    // Named by no design type, but kept in the line-mask table.
    {u"圆形6不干胶", "stickers_circular_6_mask.png", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr},
};

using Table = QHash<QString, QString>;

// Only these three lower-case endings count. A cell ending in ".jpeg" or ".PNG" would be taken for
// a bare stem and get a second ending.
bool hasExtension(QLatin1StringView cell) {
    return cell.endsWith(QLatin1StringView(".png")) || cell.endsWith(QLatin1StringView(".webp")) ||
           cell.endsWith(QLatin1StringView(".jpg"));
}

// "daisy" gives "assets/images/material/factory_badge_daisy.webp", while "bright_silver.png" keeps
// its own extension and gives "assets/images/material/factory_badge_bright_silver.png".
QString materialPath(const char* stem) {
    const QLatin1StringView s(stem);
    return QLatin1StringView("assets/images/material/factory_badge_") + s +
           (hasExtension(s) ? QString() : QStringLiteral(".webp"));
}

// Adds to what the table already holds, so one table can be put together from several lists.
// Inserting replaces, so if a name stood in two of them, the list added last would win.
template <size_t N> void addMaterials(Table& t, const Material (&rows)[N]) {
    for (const Material& m : rows)
        t.insert(QString::fromUtf16(m.name), materialPath(m.stem));
}

// Builds a whole table with one prefix and one suffix for all rows: 爱心 with the stem "love" and
// the badge cover prefix gives "assets/images/cover/factory_design_cover_love.png".
template <size_t N> Table fixedTable(const Material (&rows)[N], const char* prefix, const char* suffix) {
    Table t;
    for (const Material& m : rows)
        t.insert(QString::fromUtf16(m.name),
                 QLatin1StringView(prefix) + QLatin1StringView(m.stem) + QLatin1StringView(suffix));
    return t;
}

// Turns one column of kKinds into a table; the member pointer says which. For the line mask
// column, the 2_3 colour paper's "rectangle_2_3" plus "_mask.png" gives
// "assets/images/mask/factory_design_rectangle_2_3_mask.png". Pass a null ending for columns whose
// cells are whole file names.
Table kindTable(const char* KindRow::*column, const char* ending) {
    Table t;
    for (const KindRow& row : kKinds) {
        const char* cell = row.*column;
        // Leaving the kind out lets the getter's default apply. That is how 圆形5不干胶 gets the
        // circular line mask: its cell is null, so the lookup misses.
        if (!cell)
            continue;
        const QLatin1StringView c(cell);
        QString path = QStringLiteral("assets/images/mask/factory_design_") + c;
        if (ending && !hasExtension(c))
            path += QLatin1StringView(ending);
        t.insert(QString::fromUtf16(row.kind), path);
    }
    return t;
}

// The match is exact, so stray spaces or another spelling lead to the fallback, as an empty name
// does. Nothing reports the miss; a wrong name can be noticed only by its default image. The
// fallback is read as Latin-1, so keep it to plain ASCII.
QString lookup(const Table& t, const QString& key, const char* fallback) {
    const auto found = t.constFind(key);
    return found != t.cend() ? *found : QString::fromLatin1(fallback);
}

} // namespace

// All lookup tables, built together in one go and not changed afterwards.
struct FactoryDesignUtils::Tables {
    // Keyed by the name of a material, film or edge colour.
    Table craft, badgeFlash, acrylicFlash, badgeFilmCover, paperFilmCover, stickersFilmCover, edgeCovering;
    // Keyed by product kind, one table for each column of KindRow.
    Table lineMask, previewMask, topLight, base, background, bleedingLine, edgeMask, edgeShadow;

    // The three material tables differ only in the lists they are given. 极光 is in the craft and
    // flash list, so craft and badgeFlash know it as "aurora", while acrylicFlash holds just the
    // common names and answers it with its default. A new material therefore goes into the list
    // whose set of tables should know it.
    Tables() {
        addMaterials(craft, kAllMaterials);
        addMaterials(craft, kCraftAndFlashMaterials);
        addMaterials(craft, kCraftOnlyMaterials);
        addMaterials(badgeFlash, kAllMaterials);
        addMaterials(badgeFlash, kCraftAndFlashMaterials);
        addMaterials(badgeFlash, kFlashOnlyMaterials);
        addMaterials(acrylicFlash, kAllMaterials);

        badgeFilmCover = fixedTable(kBadgeFilms, "assets/images/cover/factory_design_cover_", ".png");
        // Added by hand because the file is "factory_design_circular_film.png", without the
        // "cover_" of the prefix above.
        badgeFilmCover.insert(QStringLiteral("圆形亮膜"),
                              QStringLiteral("assets/images/cover/factory_design_circular_film.png"));
        paperFilmCover = fixedTable(kPaperFilms, "assets/images/cover/factory_design_paper_cover_", ".png");
        stickersFilmCover =
            fixedTable(kStickerFilms, "assets/images/cover/factory_design_stickers_cover_", ".png");
        edgeCovering = fixedTable(kEdgeColours, "assets/images/edge/factory_design_edge_", ".png");

        // The endings given here must fit the bare cells of their column; cells that carry an
        // extension ignore them.
        lineMask = kindTable(&KindRow::lineMask, "_mask.png");
        previewMask = kindTable(&KindRow::previewMask, "_preview_mask.png");
        topLight = kindTable(&KindRow::topLight, "_top_light.png");
        base = kindTable(&KindRow::base, nullptr);
        background = kindTable(&KindRow::background, nullptr);
        bleedingLine = kindTable(&KindRow::bleedingLine, "_bleeding_line.png");
        edgeMask = kindTable(&KindRow::edgeMask, "_edge_mask.png");
        edgeShadow = kindTable(&KindRow::edgeShadow, "_edge_shadow.png");
    }
};

// The tables are built by the first object made, and C++ guarantees that this happens once even if
// several threads get here together. Later objects only copy a pointer, which is why the extension
// methods below can afford a new object for each call.
FactoryDesignUtils::FactoryDesignUtils() {
    static const Tables tables;
    _t = &tables;
}

// An unknown craft gets the image of 镭射拉丝.
QString FactoryDesignUtils::getCraft(const QString& m) const {
    return lookup(_t->craft, m, "assets/images/material/factory_badge_laser_drawing.webp");
}
// An unknown badge flash gets the image of 白瓷.
QString FactoryDesignUtils::getBadgeFlash(const QString& m) const {
    return lookup(_t->badgeFlash, m, "assets/images/material/factory_badge_white_porcelain.webp");
}
// Knows only the names common to all material tables; others, such as 星河, get the image of 白葱.
QString FactoryDesignUtils::getAcrylicFlash(const QString& m) const {
    return lookup(_t->acrylicFlash, m, "assets/images/material/factory_badge_white_onions.webp");
}

// The product kind matters only for 亮膜, which has no row under its plain name. With 圆形覆膜吧唧 it
// becomes 圆形亮膜 and gives "factory_design_circular_film.png"; with 椭圆覆膜吧唧 it gives
// "factory_design_cover_ellipse_film.png". Other films are looked up directly, whatever the kind.
QString FactoryDesignUtils::getBadgeFilmCover(const QString& film, const QString& productKind) const {
    static const char* const fallback = "assets/images/cover/factory_design_cover_love.png";
    if (film == u"亮膜") {
        // The bright film's sheen follows the badge's outline.
        if (productKind == u"圆形覆膜吧唧")
            return lookup(_t->badgeFilmCover, QStringLiteral("圆形亮膜"), fallback);
        if (productKind == u"椭圆覆膜吧唧")
            return lookup(_t->badgeFilmCover, QStringLiteral("椭圆亮膜"), fallback);
        if (productKind == u"爱心覆膜吧唧")
            return lookup(_t->badgeFilmCover, QStringLiteral("爱心亮膜"), fallback);
        // The bright film on any other kind gets the heart pattern, just as an unknown film does.
        return QString::fromLatin1(fallback);
    }
    return lookup(_t->badgeFilmCover, film, fallback);
}

QString FactoryDesignUtils::getPaperFilmCover(const QString& f) const {
    return lookup(_t->paperFilmCover, f, "assets/images/edge/factory_design_paper_cover_love.png");
}
QString FactoryDesignUtils::getStickersFilmCoverList(const QString& f) const {
    return lookup(_t->stickersFilmCover, f,
                  "assets/images/cover/factory_design_stickers_cover_bright_film.png");
}
// An unknown edge colour gets the image of 流沙黑.
QString FactoryDesignUtils::getEdgeCovering(const QString& e) const {
    return lookup(_t->edgeCovering, e, "assets/images/edge/factory_design_edge_flowing_sand_black.png");
}
// From here on the argument is a product kind, not a material or film name.
QString FactoryDesignUtils::getLineMask(const QString& k) const {
    return lookup(_t->lineMask, k, "assets/images/mask/factory_design_circular_mask.png");
}
QString FactoryDesignUtils::getPreviewMask(const QString& k) const {
    return lookup(_t->previewMask, k, "assets/images/mask/factory_design_circular_mask.png");
}
QString FactoryDesignUtils::getTopLight(const QString& k) const {
    return lookup(_t->topLight, k, "assets/images/mask/factory_design_circular_top_light.webp");
}
// Kinds with a null base cell, such as 圆形双闪吧唧, get the square mask as well.
QString FactoryDesignUtils::getBase(const QString& k) const {
    return lookup(_t->base, k, "assets/images/mask/factory_design_square_mask.png");
}
QString FactoryDesignUtils::getBackground(const QString& k) const {
    return lookup(_t->background, k, "assets/images/mask/factory_design_preview_background.webp");
}
QString FactoryDesignUtils::getBleedingLine(const QString& k) const {
    return lookup(_t->bleedingLine, k, "assets/images/mask/factory_design_circular_bleeding_line.png");
}
QString FactoryDesignUtils::getEdgeMask(const QString& k) const {
    return lookup(_t->edgeMask, k, "assets/images/edge/factory_design_square_edge_mask.png");
}
QString FactoryDesignUtils::getEdgeShadow(const QString& k) const {
    return lookup(_t->edgeShadow, k, "assets/images/edge/factory_design_square_edge_shadow.png");
}

// These methods all read the same held text, but each takes it for a different sort of name. The
// caller must choose the one that fits: a product kind passed to craft(), for example, quietly
// yields the default material.
QString DesignCraftExtension::craft() const {
    return FactoryDesignUtils().getCraft(_text);
}
QString DesignCraftExtension::badgeFlash() const {
    return FactoryDesignUtils().getBadgeFlash(_text);
}
QString DesignCraftExtension::acrylicFlash() const {
    return FactoryDesignUtils().getAcrylicFlash(_text);
}
// Needs the product kind besides the held film name, because the bright film's image depends on
// it.
QString DesignCraftExtension::badgeFilmCover(const QString& kind) const {
    return FactoryDesignUtils().getBadgeFilmCover(_text, kind);
}
QString DesignCraftExtension::paperFilmCover() const {
    return FactoryDesignUtils().getPaperFilmCover(_text);
}
QString DesignCraftExtension::stickersFilmCoverList() const {
    return FactoryDesignUtils().getStickersFilmCoverList(_text);
}
QString DesignCraftExtension::edgeCovering() const {
    return FactoryDesignUtils().getEdgeCovering(_text);
}
// This method and those after it expect the held text to be a product kind.
QString DesignCraftExtension::lineMask() const {
    return FactoryDesignUtils().getLineMask(_text);
}
QString DesignCraftExtension::previewMask() const {
    return FactoryDesignUtils().getPreviewMask(_text);
}
QString DesignCraftExtension::topLight() const {
    return FactoryDesignUtils().getTopLight(_text);
}
QString DesignCraftExtension::base() const {
    return FactoryDesignUtils().getBase(_text);
}
QString DesignCraftExtension::background() const {
    return FactoryDesignUtils().getBackground(_text);
}
QString DesignCraftExtension::bleedingLine() const {
    return FactoryDesignUtils().getBleedingLine(_text);
}
QString DesignCraftExtension::edgeMask() const {
    return FactoryDesignUtils().getEdgeMask(_text);
}
QString DesignCraftExtension::edgeShadow() const {
    return FactoryDesignUtils().getEdgeShadow(_text);
}

// Picks the table for a craft name by design type. 极光 with type "11" gives the aurora badge flash;
// with type "1" it goes to the acrylic table, which lacks it, and gives the white onion default.
QString getCraft(const QString& designType, const QString& craftName, const QString& productKind) {
    const DesignCraftExtension craft(craftName);
    // Codes are compared as whole text, so "04" does not match "4".
    const auto is = [&](std::initializer_list<const char*> codes) {
        for (const char* c : codes)
            if (designType == QLatin1StringView(c))
                return true;
        return false;
    };
    if (is({"0", "11"}))
        return craft.badgeFlash();
    if (is({"1", "2", "3"}))
        return craft.acrylicFlash();
    // The only group that uses productKind; for the other types its value has no effect.
    if (is({"4", "10", "12"}))
        return craft.badgeFilmCover(productKind);
    if (is({"5", "6", "7", "8", "25", "26"}))
        return craft.paperFilmCover();
    if (is({"15", "19", "20", "21", "22", "23", "24"}))
        return craft.stickersFilmCoverList();
    // Codes in none of the groups above, an empty one included, use the craft table, which has its
    // own default, so the result is a path here too.
    return craft.craft();
}

} // namespace kavri
