/*
 * Builds the share sheet and the favourites snackbar from small tap areas. A share target closes
 * the sheet and then spawns a ShareUtils coroutine; the two QQ targets share one handler, and the
 * two WeChat targets share another that differs by a scene number. The share link is made while
 * the sheet is built, for the user signed in at that time. The snackbar is placed by hand as a
 * child of the page, outside any layout, so the page must have its size first.
 */
#include "kavri_app/component/dialogs/share_sheet.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/count_button.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/theme/post_style.h"
#include "kavri_app/utils/share_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kavri::posts {

namespace {

class ShareDisc final : public QWidget {
public:
    ShareDisc(QColor c, QWidget* p) : QWidget(p), _c(c) {
        setFixedSize(46, 46);
        // Presses land on the TapArea behind, so disc and label act as one target.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_c);
        p.drawEllipse(rect());
        // Insetting the 46 pixel square by 11 on each side leaves a centred 24 pixel square for
        // the icon.
        paintIcon(p, LineIcon::comment, QRectF(rect()).adjusted(11, 11, -11, -11), post_style::badgeText);
    }

private:
    QColor _c;
};

// A share target: a round coloured icon above its label.
QWidget* shareTarget(const QString& label, const QColor& color, std::function<void()> act, QWidget* parent) {
    auto* t = new TapArea(std::move(act), parent);
    t->setObjectName(QStringLiteral("share_") + label);
    auto* v = new QVBoxLayout(t);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    v->addWidget(new ShareDisc(color, t), 0, Qt::AlignHCenter);
    QLabel* l = roleLabel(label, cards::TextRole::small, post_style::ink(), t);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(l);
    return t;
}

} // namespace

void showShareSheet(QWidget* context, const ShareContent& content) {
    // The builder keeps its own copy, as the caller's reference may end earlier. pagePath is
    // copied as a bare pointer, so its text must still exist when the link is built.
    const ShareContent c = content;
    showSheetFor(context, [c](PanelClose close) -> QWidget* {
        auto* sheet = fillBackground(new QWidget, post_style::page());
        sheet->setObjectName(QStringLiteral("shareSheet"));
        auto* v = new QVBoxLayout(sheet);
        v->setContentsMargins(16, 14, 16, 10);
        v->setSpacing(14);
        QLabel* heading =
            roleLabel(QStringLiteral("分享至"), cards::TextRole::title, post_style::ink(), sheet, true);
        heading->setAlignment(Qt::AlignCenter);
        v->addWidget(heading);
        auto* row = new QHBoxLayout;
        const QString link = ShareUtils::shareLink(c.pagePath, c.id, cards::signedInUid());
        const auto qq = [close] {
            close();
            spawn(ShareUtils::qqShareUrl());
        };
        // The scene is passed on unchanged: 1 from the friend target, 2 from the moments target.
        // Link and texts are the same for both.
        const auto wx = [close, link, c](int scene) {
            close();
            spawn(ShareUtils::wxShareUrl(link, c.title, c.description, c.image, scene));
        };
        row->addWidget(shareTarget(QStringLiteral("QQ好友"), post_style::shareQQ, qq, sheet));
        row->addWidget(shareTarget(
            QStringLiteral("微信好友"), post_style::shareWeChat, [wx] { wx(1); }, sheet));
        row->addWidget(shareTarget(
            QStringLiteral("朋友圈"), post_style::shareMoments, [wx] { wx(2); }, sheet));
        row->addWidget(shareTarget(QStringLiteral("QQ空间"), post_style::shareQzone, qq, sheet));
        v->addLayout(row);
        // Cancel runs the bare close action and starts nothing after it.
        auto* cancel = new TapArea(close, sheet);
        cancel->setObjectName(QStringLiteral("shareCancel"));
        cancel->setFixedHeight(44);
        auto* cl = new QHBoxLayout(cancel);
        QLabel* cancelText =
            roleLabel(QStringLiteral("取消"), cards::TextRole::sheetEntry, post_style::ink(), cancel);
        cancelText->setAlignment(Qt::AlignCenter);
        cl->addWidget(cancelText);
        v->addWidget(cancel);
        return sheet;
    });
}

// As a child of page the bar is destroyed with it at the latest, even if the caller has not
// removed it before.
QWidget* favouriteSnackbar(QWidget* page, std::function<void()> onChangeFolder) {
    QWidget* bar = fillBackground(new QWidget(page), post_style::page());
    bar->setObjectName(QStringLiteral("favouriteSnackbar"));
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(14, 0, 14, 0);
    l->addWidget(
        roleLabel(QStringLiteral("已加入默认收藏夹"), cards::TextRole::body, post_style::ink(), bar, true));
    l->addStretch();
    auto* link = new TapArea(std::move(onChangeFolder), bar);
    link->setObjectName(QStringLiteral("changeFolder"));
    (new QHBoxLayout(link))
        ->addWidget(roleLabel(QStringLiteral("修改收藏夹"), cards::TextRole::small, cards::accentRed, link));
    link->layout()->setContentsMargins(0, 0, 0, 0);
    l->addWidget(link);
    // On a page 400 wide and 800 high whose comment bar starts at 750, the snackbar sits at x 16,
    // y 694 and is 368 by 44. It ends at 738, leaving a gap of 12.
    const int barTop = page->height() - post_style::commentBar;
    bar->setGeometry(16, barTop - 12 - 44, page->width() - 32, 44);
    // A child added to a page already on screen stays hidden until shown; raise() puts it above
    // its siblings.
    bar->show();
    bar->raise();
    return bar;
}

} // namespace kavri::posts
