/*
 * Builds what the paged containers show in place of rows: the options of an empty view, the topic
 * picker's first-load column and its row offering to create a missing topic. Both topic widgets
 * are returned without a parent, so the caller has to place them.
 */
#include "kavri_app/component/list/paged_list.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/theme/control_colors.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kavri {

// An absent title or top keeps the default of EmptyViewOptions, while titleColor is handed on as
// it is, set or not.
EmptyViewOptions listEmptyOptions(const std::optional<QString>& title,
                                  const std::optional<QColor>& titleColor, const std::optional<double>& top) {
    EmptyViewOptions e;
    if (title)
        e.title = *title;
    e.titleColor = titleColor;
    if (top)
        e.top = *top;
    return e;
}

QWidget* topicLoadingView() {
    auto* w = new QWidget;
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(60);
    column->addWidget(new AssetIcon(QStringLiteral("assets/images/icon_topic_loading.png"), QSize(102, 102)),
                      0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(textLabel(QStringLiteral("~正在努力加载中~"), 12, controls::textSecondary()), 0,
                      Qt::AlignHCenter);
    column->addWidget(new WaveSpinner(25), 0, Qt::AlignHCenter);
    // Takes up the spare height, so the content stays at the top instead of spreading out.
    column->addStretch();
    return w;
}

QWidget* topicCreateRow(const QString& keyword, std::function<void(const QString&)> onCreate) {
    auto* w = new QWidget;
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addSpacing(40);
    // Captures copies, because a tap comes after the arguments are gone; with an empty onCreate it
    // does nothing.
    auto* row = new TapArea([keyword, onCreate] {
        if (onCreate)
            onCreate(keyword);
    });
    row->setFocusPolicy(Qt::NoFocus);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 0, 16, 30);
    line->setSpacing(0);
    line->addWidget(textLabel(QStringLiteral("标签"), 14, controls::textSecondary()));
    auto* name = textLabel(QStringLiteral("#") + keyword + QStringLiteral("#"), 14, controls::textPrimary());
    name->setObjectName(QStringLiteral("topicKeyword"));
    // The keyword is the part that gives way: elide it rather than the fixed words.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setMinimumWidth(0);
    // The stretch gives the name the width left beside the fixed words, as its own size hint is
    // ignored.
    line->addWidget(name, 1);
    line->addWidget(textLabel(QStringLiteral("不存在"), 14, controls::textSecondary()));
    line->addWidget(textLabel(QStringLiteral("点击创建该标签。"), 14, controls::accent));
    column->addWidget(row);
    column->addStretch();
    return w;
}

} // namespace kavri
