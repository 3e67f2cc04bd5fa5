/*
 * Gives the order forms their sending logic and the pieces of their views. Photos go from the
 * picker into the upload slots, whose changes update the form; a submit first asks
 * photosUploading(), then takes the stored paths and hands its request to send(), which reports
 * the result and closes the page. The order_form functions build plain widgets that Qt's parents
 * own, and reach the form through guarded pointers, since a picker or request can outlast it.
 */
#include "kavri_app/pages/home/mine/orders/common/order_form.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/upload_recipe.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace kavri {

namespace {

namespace ofs = mine_orders_style;

UploadRecipe orderFormPhotoRecipe() {
    PictureRecipeOptions options;
    options.keepOriginal = false;
    options.shownFromTemp = true;
    return pictureRecipe(options);
}

// A free coroutine with the pointer as its parameter keeps its own copy across the wait; the
// captures of a coroutine lambda would go with the lambda.
QCoro::Task<void> orderFormPick(QPointer<OrderFormCore> form) {
    if (form)
        co_await form->pickMultiImage();
}

} // namespace

// The slots are a child of the form and are destroyed with it, so the raw pointer stays valid for
// the form's whole life.
OrderFormCore::OrderFormCore(QStringList photoUpdate)
    : _photos(new UploadSlots(orderFormPhotoRecipe(), this)) {
    connect(_photos, &UploadSlots::changed, this, [this, photoUpdate] { update(photoUpdate); });
}

QCoro::Task<void> OrderFormCore::pickMultiImage() {
    const QPointer<OrderFormCore> self(this);
    auto picking = ImageUtil::pickMultiImage();
    const std::optional<QStringList> picked = co_await std::move(picking);
    // Covers a form closed while the picker was open, a picker that gave no result and an empty
    // choice; none of them touches the slots.
    if (!self || !picked || picked->isEmpty())
        co_return;
    self->_photos->add(*picked);
}

QStringList OrderFormCore::sentImages() const {
    QStringList out;
    for (const QString& p : _photos->originalPaths())
        out << imageUrl(p);
    return out;
}

// Not a plain query: it also shows the toast when it returns true, so it belongs in the submit
// path and not in code that builds the view.
bool OrderFormCore::photosUploading() const {
    if (!_photos->isBusy())
        return false;
    feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
    return true;
}

// These are the paths as stored, without the image address that sentImages() puts on them.
QVariantList OrderFormCore::sentPhotoPaths() const {
    QVariantList list;
    for (const QString& p : _photos->originalPaths())
        list << p;
    return list;
}

// Takes a function rather than a running task, so a tap during a send returns before any request
// is made.
QCoro::Task<bool> OrderFormCore::send(std::function<QCoro::Task<std::optional<bool>>()> call, Send how) {
    if (_sending)
        co_return false;
    const QPointer<OrderFormCore> self(this);
    _sending = true;
    update();
    if (how.overlay)
        feedback().showLoading(QStringLiteral("保存中..."));
    const std::optional<bool> done = co_await call();
    // Comes before the check on `self`, because the overlay must go even when the form no longer
    // exists.
    if (how.overlay)
        feedback().dismissLoading();
    // Freed on a refusal as well, so the user can correct the form and send it again.
    if (self) {
        self->_sending = false;
        self->update();
    }
    if (!done.value_or(false))
        co_return false;
    feedback().toast(how.success, ToastKind::Success);
    // Uses nothing of the form, so it also runs when the form is gone. The refresh goes out first,
    // then the extra event if there is one.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::orderRefresh, QStringLiteral("1")));
    if (how.alsoTell)
        EventBusUtils::instance().emit(*how.alsoTell);
    // Checked again because the listeners of the events just sent may have closed the form.
    // Leaving comes last, as it can end the form too.
    if (self)
        Q_EMIT self->leave();
    co_return true;
}

namespace order_form {

Frame frame(QWidget* page, const QString& pageName, const QString& title, const Look& look) {
    Frame f;
    page->setObjectName(pageName);
    fillBackground(page, ofs::page());
    f.column = new QVBoxLayout(page);
    f.column->setContentsMargins(0, 0, 0, 0);
    f.column->setSpacing(0);
    f.column->addWidget(publishTitleBar(title));
    f.scroll = new QScrollArea(page);
    f.scroll->setFrameShape(QFrame::NoFrame);
    f.scroll->setWidgetResizable(true);
    f.body = new QWidget;
    if (!look.bodyName.isEmpty())
        f.body->setObjectName(look.bodyName);
    fillBackground(f.body, ofs::page());
    f.fields = new QVBoxLayout(f.body);
    f.fields->setContentsMargins(look.margins);
    // Tests whether a spacing is given, not its value: 0 sets the cards edge to edge, while none
    // leaves the style's own distance.
    if (look.spacing)
        f.fields->setSpacing(*look.spacing);
    // The layout is already installed at this point, which QScrollArea needs to size and show the
    // body. The scroll area owns the body from here on.
    f.scroll->setWidget(f.body);
    f.column->addWidget(f.scroll, 1);
    return f;
}

QPushButton* submitBar(QWidget* page, QVBoxLayout* column, const QString& name,
                       std::function<void()> tapped) {
    auto* bar = new QWidget(page);
    fillBackground(bar, ofs::card());
    auto* bh = new QHBoxLayout(bar);
    bh->setContentsMargins(16, 8, 16, 8);
    QPushButton* submit = order_widgets::pill(QStringLiteral("提交"), true);
    submit->setObjectName(name);
    submit->setFixedHeight(40);
    QObject::connect(submit, &QPushButton::clicked, submit, std::move(tapped));
    bh->addWidget(submit);
    column->addWidget(bar);
    return submit;
}

// The returned value label starts empty; the caller fills it at first and after each choice. The
// row belongs to the widget of `into` once it is added.
QLabel* choiceRow(QVBoxLayout* into, const QString& rowName, const QString& label, const QString& valueName,
                  std::function<void()> tapped) {
    auto* row = new TapArea(std::move(tapped));
    row->setObjectName(rowName);
    row->setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(textLabel(label, 13, ofs::label));
    h->addStretch(1);
    QLabel* value = textLabel(QString(), 13, ofs::ink(), true);
    value->setObjectName(valueName);
    h->addWidget(value);
    h->addWidget(textLabel(QStringLiteral("›"), 16, ofs::muted()));
    into->addWidget(row);
    return value;
}

void pickOne(QWidget* context, const QStringList& choices, const QString& current,
             std::function<void(const QString&)> picked) {
    PanelPickers::showSinglePicker(
        context, choices, [picked = std::move(picked)](const QString& value, int) { picked(value); },
        current);
}

// Cutting re-enters this handler. With a limit of 5 and 7 characters pasted, the outer run sets
// the first 5, the nested run finds 5 within the limit and passes them to `typed`, then the outer
// run passes the same 5 again. So `typed` must bear repeated texts, and the cut must never leave
// more than the limit or the nesting would not end.
EmojiPlainEdit* limitedText(QWidget* parent, const QString& name, const QString& placeholder, int height,
                            int limit, std::function<void(const QString&)> typed) {
    auto* field = new EmojiPlainEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setFixedHeight(height);
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [field, limit, typed = std::move(typed)] {
        QString t = field->text();
        if (characterCount(t) > limit) {
            t = firstCharacters(t, limit);
            // Setting the text types it again; the cursor then goes on after what was kept.
            field->setText(t);
            // The cursor goes to the end even when the surplus was typed in the middle.
            field->moveCursor(QTextCursor::End);
        }
        typed(t);
    });
    return field;
}

// `preview` is called on each tap, not when the strip is built, so photos added later are in the
// viewer. Its list has to follow the order of the tiles, because the index of the tapped tile is
// passed on unchanged.
UploadStrip* photoStrip(OrderFormCore* form, int columns, QWidget* parent, const QString& name,
                        std::function<QStringList()> preview) {
    UploadStripOptions options;
    options.columns = columns;
    options.spacing = ofs::gridGap;
    options.addTileBelow = 1000;
    options.canDrag = false;
    auto* strip = new UploadStrip(form->photos(), options, parent);
    strip->setObjectName(name);
    const QPointer<OrderFormCore> f(form);
    QObject::connect(strip, &UploadStrip::addRequested, strip, [f] { spawn(orderFormPick(f)); });
    QObject::connect(strip, &UploadStrip::tileTapped, strip, [f, preview = std::move(preview)](int index) {
        if (!f)
            return;
        QVariantList all;
        for (const QString& u : preview())
            all << u;
        navigation().toNamed(QStringLiteral("/PhotoScreen"),
                             {{QStringLiteral("imgList"), all}, {QStringLiteral("index"), index}});
    });
    return strip;
}

} // namespace order_form

} // namespace kavri

#include "moc_order_form.cpp"
