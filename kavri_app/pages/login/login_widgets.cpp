#include "kavri_app/pages/login/login_widgets.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/framework/ui/keyboard_use.h"
#include "kavri_app/theme/start_style.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

// A column that keeps at most its designed width, centred: a wider window widens the empty
// sides, not the form. The sides are plain expanding space, so they never raise the
// column's own minimum width.
QVBoxLayout* centredColumn(QWidget* content, QMargins margins, int designWidth) {
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* form = new QWidget(content);
    form->setObjectName(QStringLiteral("pageColumn"));
    form->setMaximumWidth(designWidth);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addStretch(0);
    row->addWidget(form, 1);
    row->addStretch(0);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(margins);
    return column;
}

} // namespace

QWidget* makeLogo(QWidget* parent) {
    auto* logo = new AssetIcon(QStringLiteral("assets/big-logo.png"), QSize(221, 120), std::nullopt, parent);
    logo->setObjectName(QStringLiteral("logo"));
    return logo;
}

QVBoxLayout* makeScrollingPage(QWidget* page, int topMargin) {
    const StartStyle s = StartStyle::current();
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, s.page);
    page->setPalette(pal);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes from control to control; the scrolling frame around them is none.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("pageContent"));
    content->setAutoFillBackground(true);
    content->setPalette(pal);
    QVBoxLayout* column =
        centredColumn(content, QMargins(s.margin, topMargin, s.margin, s.margin), s.designWidth);
    column->setSpacing(16);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    return column;
}

QWidget* makeBackBar(QWidget* parent) {
    return new TitleBar(QString(), parent);
}

QLineEdit* makeField(const QString& hint, QWidget* parent) {
    const StartStyle s = StartStyle::current();
    auto* f = new QLineEdit(parent);
    f->setPlaceholderText(hint);
    f->setFrame(false);
    f->setFont(StartStyle::font(15));
    // Obscured fields show "•" whatever the style's own mask character is.
    f->setStyleSheet(StartStyle::fieldSheet(s.ink));
    QPalette pal = f->palette();
    pal.setColor(QPalette::PlaceholderText, s.hint);
    f->setPalette(pal);
    return f;
}

void submitOnEnter(const QList<QLineEdit*>& fields, SubmitButton* button) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QLineEdit* field = fields.at(i);
        QLineEdit* next = i + 1 < fields.size() ? fields.at(i + 1) : nullptr;
        QObject::connect(field, &QLineEdit::returnPressed, button, [button, next] {
            if (next) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
            // A field of a page covered by the next one no longer speaks for its form.
            if (!button->isBusy() && button->isEnabled() && button->isVisible())
                button->click();
        });
    }
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QWidget(parent), _text(text), _activeColor(StartStyle::current().primary) {
    setFont(StartStyle::font(14));
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setActive(true);
}

void LinkLabel::setText(const QString& text) {
    if (text == _text)
        return;
    _text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void LinkLabel::setActive(bool active) {
    _active = active;
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A greyed link (a code countdown) is no stop for Tab.
    setFocusPolicy(active ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void LinkLabel::setActiveColor(const QColor& color) {
    _activeColor = color;
    update();
}

QSize LinkLabel::sizeHint() const {
    // Measured as a label measures its one line, so the page lies out as it did.
    const QSize text = QFontMetrics(font())
                           .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextSingleLine, _text)
                           .size();
    const QMargins m = contentsMargins();
    return text + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void LinkLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(_active ? _activeColor : StartStyle::current().hint);
    // The line's own box, in whole pixels, centred: where a label puts its text.
    const QRect area = contentsRect();
    const QMargins m = contentsMargins();
    const int lineHeight = sizeHint().height() - m.top() - m.bottom();
    const QRect line(area.left(), area.top() + (area.height() - lineHeight) / 2, area.width(), lineHeight);
    p.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, _text);
}

void LinkLabel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(e);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
    e->accept();
}

void LinkLabel::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        Q_EMIT clicked();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

InputPanel::InputPanel(QWidget* parent) : QFrame(parent) {
    const StartStyle s = StartStyle::current();
    setObjectName(QStringLiteral("inputPanel"));
    setStyleSheet(StartStyle::roundedBoxSheet(objectName(), s.panel, s.panelRadius));
    _rows = new QVBoxLayout(this);
    _rows->setContentsMargins(16, 0, 16, 0);
    _rows->setSpacing(0);
}

void InputPanel::addRow(const QString& label, QWidget* field, QWidget* trailing) {
    const StartStyle s = StartStyle::current();
    if (_rows->count() > 0) {
        auto* line = new QFrame(this);
        line->setFixedHeight(1);
        line->setStyleSheet(StartStyle::fillSheet(s.divider));
        _rows->addWidget(line);
    }
    auto* row = new QWidget(this);
    row->setFixedHeight(s.rowHeight);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    auto* name = new Label(label, row);
    name->setFont(StartStyle::font(15, true));
    name->setStyleSheet(StartStyle::textSheet(s.ink));
    _labels.append(name);
    setLabelWidth(labelWidth());
    h->addWidget(name);
    field->setParent(row);
    h->addWidget(field, 1);
    if (trailing) {
        trailing->setParent(row);
        h->addWidget(trailing);
    }
    _rows->addWidget(row);
}

int InputPanel::labelWidth() const {
    // The narrowest column still holds four characters, so short labels line up as before.
    int width = QFontMetrics(StartStyle::font(15, true)).horizontalAdvance(QStringLiteral("手机号码"));
    for (const QLabel* label : _labels)
        width = qMax(width, label->fontMetrics().horizontalAdvance(label->text()));
    return width;
}

void InputPanel::setLabelWidth(int width) {
    for (QLabel* label : std::as_const(_labels))
        label->setFixedWidth(width);
}

void InputPanel::alignLabels(const QList<InputPanel*>& panels) {
    int width = 0;
    for (const InputPanel* panel : panels)
        width = qMax(width, panel->labelWidth());
    for (InputPanel* panel : panels)
        panel->setLabelWidth(width);
}

SubmitButton::SubmitButton(const QString& label, const QString& busyLabel, QWidget* parent)
    : QPushButton(label, parent), _label(label), _busyLabel(busyLabel) {
    setFixedHeight(StartStyle::current().buttonHeight);
    setFont(StartStyle::font(17, true));
    setCursor(Qt::PointingHandCursor);
    restyle();
}

void SubmitButton::setBusy(bool busy) {
    _busy = busy;
    setText(busy ? _busyLabel : _label);
    setEnabled(!busy);
    restyle();
}

void SubmitButton::restyle() {
    const StartStyle s = StartStyle::current();
    setStyleSheet(StartStyle::filledButtonSheet(_busy ? s.inactive : s.primary, s.onPrimary, s.buttonRadius));
}

AgreementRow::AgreementRow(const QList<Part>& parts, QWidget* parent) : QWidget(parent) {
    const StartStyle s = StartStyle::current();
    setObjectName(QStringLiteral("agreementRow"));
    setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addStretch();
    // The tick is a stop of its own for Tab, ahead of the links; Space ticks it, as a check box's
    // key does, and Enter submits the form as it does in the fields (the tick keeps the focus
    // after a click on it, and a failed sign-in must not untick it on the next Enter).
    _tick = new QWidget(this);
    _tick->setObjectName(QStringLiteral("agreementTick"));
    _tick->setFocusPolicy(Qt::StrongFocus);
    _tick->setAccessibleName(QStringLiteral("同意协议"));
    _tick->setFixedSize(16, 16);
    _tick->installEventFilter(this);
    auto* tickLayout = new QHBoxLayout(_tick);
    tickLayout->setContentsMargins(0, 0, 0, 0);
    _box =
        new AssetIcon(QStringLiteral("assets/images/icon_uncheck.png"), QSize(16, 16), std::nullopt, _tick);
    _box->setObjectName(QStringLiteral("agreementBox"));
    tickLayout->addWidget(_box);
    h->addWidget(_tick);
    h->addSpacing(4);
    for (const Part& p : parts) {
        if (p.route.isEmpty()) {
            auto* words = new Label(p.text, this);
            words->setFont(StartStyle::font(12));
            words->setStyleSheet(StartStyle::textSheet(s.muted));
            words->setAttribute(Qt::WA_TransparentForMouseEvents);
            h->addWidget(words);
        } else {
            auto* link = new LinkLabel(p.text, this);
            link->setFont(StartStyle::font(12));
            link->setObjectName(p.route);
            connect(link, &LinkLabel::clicked, this,
                    [this, route = p.route] { Q_EMIT linkActivated(route); });
            h->addWidget(link);
        }
    }
    h->addStretch();
}

void AgreementRow::setTicked(bool ticked) {
    if (_ticked == ticked)
        return;
    _ticked = ticked;
    // The box is swapped rather than repainted: the icon widget caches its picture.
    QLayout* layout = _tick->layout();
    auto* next = new AssetIcon(ticked ? QStringLiteral("assets/images/icon_check.png")
                                      : QStringLiteral("assets/images/icon_uncheck.png"),
                               QSize(16, 16), std::nullopt, _tick);
    next->setObjectName(QStringLiteral("agreementBox"));
    layout->replaceWidget(_box, next);
    _box->deleteLater();
    _box = next;
}

void AgreementRow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        Q_EMIT toggled();
    e->accept();
}

bool AgreementRow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == _tick && e->type() == QEvent::KeyPress && isActivationKey(static_cast<QKeyEvent*>(e))) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            Q_EMIT toggled();
        else if (_submit && _submit->isEnabled() && !_submit->isBusy() && _submit->isVisible())
            _submit->click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

BottomSheet::BottomSheet(QWidget* host) : QWidget(host) {
    setObjectName(QStringLiteral("bottomSheet"));
    setGeometry(host->rect());
    host->installEventFilter(this);
}

BottomSheet* BottomSheet::open(QWidget* host, const QList<Entry>& entries, int height) {
    const StartStyle s = StartStyle::current();
    auto* sheet = new BottomSheet(host);
    sheet->_panel = new QFrame(sheet);
    sheet->_panel->setObjectName(QStringLiteral("sheetPanel"));
    sheet->_panel->setStyleSheet(
        StartStyle::roundedBoxSheet(QStringLiteral("sheetPanel"), s.page, s.cardRadius, true));
    auto* v = new QVBoxLayout(sheet->_panel);
    v->setContentsMargins(0, 8, 0, 8);
    v->setSpacing(0);
    for (const Entry& entry : entries) {
        auto* button = new QPushButton(sheet->_panel);
        button->setObjectName(entry.title);
        button->setCursor(Qt::PointingHandCursor);
        button->setFlat(true);
        button->setStyleSheet(StartStyle::flatButtonSheet());
        auto* bv = new QVBoxLayout(button);
        bv->setContentsMargins(0, 6, 0, 6);
        bv->setSpacing(2);
        auto* title = new Label(entry.title, button);
        title->setAlignment(Qt::AlignCenter);
        title->setFont(StartStyle::font(16, !entry.subtitle.isEmpty()));
        title->setStyleSheet(StartStyle::textSheet(s.ink));
        bv->addWidget(title);
        if (!entry.subtitle.isEmpty()) {
            auto* sub = new Label(entry.subtitle, button);
            sub->setAlignment(Qt::AlignCenter);
            sub->setFont(StartStyle::font(12));
            sub->setStyleSheet(StartStyle::textSheet(s.muted));
            bv->addWidget(sub);
        }
        button->setFixedHeight(entry.subtitle.isEmpty() ? 48 : 64);
        QPointer<BottomSheet> guard(sheet);
        connect(button, &QPushButton::clicked, sheet, [guard, action = entry.action] {
            if (guard)
                guard->deleteLater();
            if (action)
                action();
        });
        v->addWidget(button);
    }
    const int h = height > 0 ? height : sheet->_panel->sizeHint().height();
    sheet->_panel->resize(host->width(), h);
    sheet->placePanel();
    sheet->show();
    sheet->raise();
    // Escape closes the sheet before it can close the page below.
    sheet->setFocusPolicy(Qt::StrongFocus);
    sheet->setFocus(Qt::PopupFocusReason);
    return sheet;
}

void BottomSheet::mouseReleaseEvent(QMouseEvent* e) {
    if (!_panel->geometry().contains(e->position().toPoint()))
        deleteLater();
    e->accept();
}

void BottomSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), StartStyle::current().skipBack);
}

void BottomSheet::placePanel() {
    // In a wide window the sheet keeps the width of the form it belongs to.
    const int w = qMin(width(), StartStyle::current().designWidth);
    const int h = _panel->height();
    _panel->setGeometry((width() - w) / 2, height() - h, w, h);
}

void BottomSheet::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape || e->matches(QKeySequence::Back)) {
        hide();
        deleteLater();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool BottomSheet::eventFilter(QObject* o, QEvent* e) {
    if (o == parent() && e->type() == QEvent::Resize) {
        setGeometry(static_cast<QWidget*>(o)->rect());
        placePanel();
    }
    return QWidget::eventFilter(o, e);
}

} // namespace kavri

#include "moc_login_widgets.cpp"
