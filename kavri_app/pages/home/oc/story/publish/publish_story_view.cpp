// The story editor's page: title and body, the OC's tag, who may see the story, and the bottom bar
// with "存草稿" and "发布". Leaving by the close arrow or the back keys asks first.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/oc/story/publish/publish_story_logic.h"
#include "kavri_app/pages/home/publish/select_view_type/select_view_type_launcher.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

// A row of the form with a line icon, a text and, when it leads somewhere, an arrow.
class StoryFormRow final : public QWidget {
public:
    // An empty onTap makes a row that just shows its text, with the ordinary cursor.
    StoryFormRow(const QString& name, bool arrow, std::function<void()> onTap)
        : _arrow(arrow), _onTap(std::move(onTap)) {
        setObjectName(name);
        setFixedHeight(49);
        if (_onTap)
            setCursor(Qt::PointingHandCursor);
    }
    // Hides QWidget::show() for this type: called on a StoryFormRow, show() means setting the
    // row's content, not making the widget visible.
    void show(LineIcon icon, const QString& text, const QColor& colour) {
        _icon = icon;
        _text = text;
        _colour = colour;
        update();
    }
    const QString& text() const { return _text; }
    void tap() { callCopy(_onTap); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, _icon, QRectF(oc_style::inset, (height() - 18) / 2.0, 18, 18), _colour);
        p.setPen(_colour);
        p.setFont(pixelFont(oc_style::bodyFontSize));
        // The text starts 26 past the inset, which is the 18 wide icon and a gap of 8. The 46
        // taken off the width is that 26 plus 20 on the right: the 16 wide arrow and a gap of 4.
        // The room on the right is kept even in a row without an arrow.
        p.drawText(QRectF(oc_style::inset + 26, 0, width() - 2 * oc_style::inset - 46, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, _text);
        if (_arrow)
            paintIcon(p, LineIcon::chevron,
                      QRectF(width() - oc_style::inset - 16, (height() - 16) / 2.0, 16, 16),
                      oc_style::hint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            tap();
    }

private:
    bool _arrow;
    std::function<void()> _onTap;
    LineIcon _icon = LineIcon::tag;
    QString _text;
    QColor _colour;
};

// The draft button: a folder over "存草稿".
class StoryDraftButton final : public QWidget {
public:
    explicit StoryDraftButton(std::function<void()> onTap) : _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("storyDraft"));
        setFixedSize(56, 52);
        setCursor(Qt::PointingHandCursor);
    }
    void tap() {
        // Qt withholds mouse events from a disabled widget, but tap() is public, so a direct call
        // during a save has to be stopped here as well.
        if (_onTap && isEnabled())
            callCopy(_onTap);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(oc_style::fill());
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        // A disabled button is drawn in the hint colour, both folder and text, so that it looks
        // inactive while a save is running.
        const QColor ink = isEnabled() ? oc_style::ink() : oc_style::hint();
        paintIcon(p, LineIcon::folder, QRectF((width() - 20) / 2.0, 7, 20, 20), ink);
        p.setPen(ink);
        p.setFont(pixelFont(11));
        p.drawText(QRectF(0, 30, width(), 16), Qt::AlignCenter, QStringLiteral("存草稿"));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            tap();
    }
    // The paint code picks its ink by the enabled state, so a change of that state asks for a
    // repaint.
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::EnabledChange)
            update();
    }

private:
    std::function<void()> _onTap;
};

// The constructor builds the page once and fills the fields from the controller. After that, edits
// go to the controller through the signal connections, and its state comes back through the two
// follow() calls at the end. The callbacks hold guarded pointers, or are connected with the
// controller as context, because the page and its controller can go away before a callback runs.
class PublishStoryView final : public QWidget {
public:
    explicit PublishStoryView(PublishStoryLogic* c) {
        setObjectName(QStringLiteral("PublishStoryView"));
        fillBackground(this, oc_style::page());
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        QPointer<PublishStoryView> self(this);
        // The arrow asks first, and the navigator's back keys press the same arrow.
        l->addWidget(new TitleBar(QString(), this, [self] {
            if (!self)
                return;
            // The page is checked again inside the answer, since it may have gone while the
            // question was open.
            showConfirmDialog(self, QStringLiteral("退出后你的操作将不会被保存，确认退出吗？"), [self] {
                if (self)
                    closePanelPage(self);
            });
        }));
        auto* form = new QWidget;
        fillBackground(form, oc_style::card());
        auto* fl = new QVBoxLayout(form);
        fl->setContentsMargins(oc_style::inset, 8, oc_style::inset, 8);
        // The starting text goes in before textChanged is connected further down, so filling the
        // field does not count as an edit. The body below is handled the same way.
        auto* title = new QLineEdit(c->title());
        title->setObjectName(QStringLiteral("storyTitle"));
        title->setPlaceholderText(QStringLiteral("文章标题"));
        title->setFont(pixelFont(oc_style::titleFontSize, true));
        title->setFrame(false);
        title->setMinimumHeight(44);
        fl->addWidget(title);
        auto* body = new EmojiPlainEdit(c->contents());
        body->setObjectName(QStringLiteral("storyContents"));
        body->setPlaceholderText(QStringLiteral("正文"));
        body->setFont(pixelFont(oc_style::bodyFontSize));
        body->setFrameShape(QFrame::NoFrame);
        // Fixed at fourteen lines of the body font plus 12 for the margins: a line spacing of 20
        // gives 14 * 20 + 12 = 292. Longer text scrolls inside the field, so the rows below keep
        // their place.
        body->setFixedHeight(QFontMetrics(body->font()).lineSpacing() * 14 + 12);
        fl->addWidget(body);
        auto* counterRow = new QHBoxLayout;
        counterRow->addStretch(1);
        auto* counter = textLabel(QString(), oc_style::smallFontSize, oc_style::hint());
        counter->setObjectName(QStringLiteral("storyCounter"));
        counterRow->addWidget(counter);
        fl->addLayout(counterRow);
        l->addWidget(form);
        // No arrow and no tap handler: the tag comes from the route and is not changed on this
        // page, so it is shown once here and needs no follower.
        auto* tag = new StoryFormRow(QStringLiteral("storyTag"), false, {});
        fillBackground(tag, oc_style::card());
        tag->show(LineIcon::tag, c->tagName(), oc_style::accent);
        l->addSpacing(8);
        l->addWidget(tag);
        QPointer<PublishStoryLogic> logic(c);
        auto* visibility = new StoryFormRow(QStringLiteral("storyVisibility"), true, [self, logic] {
            if (!self || !logic)
                return;
            // The chooser opens on the current visibility. Its answer is passed on unchecked,
            // because applyViewType() itself ignores an empty answer, an unknown value and the
            // value already set.
            SelectViewTypeOptions o;
            o.viewType = logic->viewType();
            showSelectViewType(self, o, [logic](const QVariant& answer) {
                if (logic)
                    logic->applyViewType(answer);
            });
        });
        fillBackground(visibility, oc_style::card());
        l->addWidget(visibility);
        l->addStretch(1);
        auto* bar = new QWidget;
        bar->setObjectName(QStringLiteral("storyBottomBar"));
        bar->setFixedHeight(92);
        fillBackground(bar, oc_style::card());
        auto* bl = new QHBoxLayout(bar);
        // The margins of 12 and 28 leave 92 - 40 = 52 of the bar's height, exactly the height of
        // the draft button. Changing one of these numbers means changing the others.
        bl->setContentsMargins(oc_style::inset, 12, oc_style::inset, 28);
        bl->setSpacing(12);
        auto* draft = new StoryDraftButton([logic] {
            if (logic)
                spawn(logic->draft());
        });
        bl->addWidget(draft);
        auto* publish = oc_widgets::button(QStringLiteral("发布"), oc_style::accent, true);
        publish->setObjectName(QStringLiteral("storyPublish"));
        publish->setMinimumHeight(oc_style::buttonHeight);
        bl->addWidget(publish, 1);
        l->addWidget(bar);

        // With the controller as context, Qt drops the connection when the controller is
        // destroyed, so the plain pointer c is valid whenever this runs.
        QObject::connect(title, &QLineEdit::textChanged, c, [c, title](const QString& text) {
            const QString kept = c->setTitle(text);
            if (kept != text) {
                // setText() would raise textChanged again and re-enter this handler, so the signal
                // is blocked while the cut text is put back. This happens only when the text was
                // over the limit: a title of 35 plain letters is put back with 30, while one of 20
                // is not touched and the cursor stays where it was.
                const QSignalBlocker block(title);
                title->setText(kept);
            }
        });
        QObject::connect(body, &QPlainTextEdit::textChanged, c, [c, body] {
            const QString text = body->text();
            const QString kept = c->setContents(text);
            if (kept != text) {
                const QSignalBlocker block(body);
                body->setText(kept);
                // The whole text has just been replaced, so the cursor is put at the end, where
                // typing can go on.
                body->moveCursor(QTextCursor::End);
            }
        });
        // Called without a state, saveOCStory() uses its default "2", which publishes; the draft
        // button passes "10" through draft().
        QObject::connect(publish, &QPushButton::clicked, c, [logic] {
            if (logic)
                spawn(logic->saveOCStory());
        });
        follow(
            c, this,
            [c, counter] {
                // size() counts UTF-16 units, the same kind of length a QString limit works with,
                // so an emoji outside the basic plane adds two: a body of three such emoji shows
                // "6/5000".
                counter->setText(QString::number(c->contents().size()) + QStringLiteral("/") +
                                 QString::number(PublishStoryLogic::contentsLimit));
            },
            QStringLiteral("count"));
        // Follows the controller's general updates, raised when the visibility changes and when a
        // save starts or ends. Any type other than "1" is shown as private, which in practice
        // means "5", the one other value applyViewType() lets in.
        follow(c, this, [c, visibility, draft, publish] {
            const bool onlyMe = c->viewType() != QLatin1String("1");
            visibility->show(onlyMe ? LineIcon::eyeClosed : LineIcon::eye,
                             onlyMe ? QStringLiteral("仅自己可见") : QStringLiteral("公开可见"),
                             onlyMe ? oc_style::accent : oc_style::ink());
            // Both buttons follow the same flag, so a draft and a publish cannot overlap. After a
            // successful publish the flag is raised again, and they stay disabled until the page
            // closes.
            draft->setEnabled(!c->isSaving());
            publish->setEnabled(!c->isSaving());
        });
    }
};

std::unique_ptr<PublishStoryLogic> makePublishStory(const RouteInfo& route) {
    return std::make_unique<PublishStoryLogic>(route);
}

// Initialising this constant is what registers the page, with makePublishStory() as the factory
// that turns the route into its controller. Nothing else in the file refers to the view.
const PageRegistered kPublishStoryRegistered = registerPage<PublishStoryView, PublishStoryLogic>(
    PageName::PublishStoryView, BindingName::PublishStoryBinding, &makePublishStory);

} // namespace

} // namespace kavri
