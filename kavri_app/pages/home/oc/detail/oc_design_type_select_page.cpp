/*
 * Leads the user through choosing a design type, agreeing to the terms and moving on to the
 * publish page. Both steps live in one page, and _agreementStep decides which is visible. The
 * categories and the chosen type belong to the detail page's logic, looked up by OC id and time
 * tag, while this page holds the fetched documents and the agreement flag. Taps and arriving
 * documents change that state and then call rebuild(), which redraws everything from it. next()
 * guards both steps and, at the end, closes the panel, opens the publish route and empties the
 * chosen type.
 */
#include "kavri_app/pages/home/oc/detail/oc_design_type_select_page.h"

#include "kavri_app/component/dialogs/general_document_view.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_logic.h"
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/theme/oc_design_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kavri {

namespace ds = oc_design_style;

// Maps a category's name to the id of its notice, such as "贴纸" to "13". A name not in the table
// gives an empty id, which fetchNotice() and shownText() take as "no notice": the type can still
// be chosen, but nothing is requested and the text stays blank.
QString designNoticeId(const QString& type) {
    static const QHash<QString, QString> ids{{QStringLiteral("挂件"), QStringLiteral("10")},
                                             {QStringLiteral("气泡"), QStringLiteral("11")},
                                             {QStringLiteral("主题"), QStringLiteral("12")},
                                             {QStringLiteral("贴纸"), QStringLiteral("13")},
                                             {QStringLiteral("表情包"), QStringLiteral("14")}};
    return ids.value(type);
}

namespace {

QString documentContents(const std::optional<StandardizedDocuments>& d) {
    // A missing document, missing contents and the literal text "null" all come out as an empty
    // string, so that word is not shown as a notice.
    const QString v = d ? d->Contents.value_or(QString()) : QString();
    return v == QLatin1String("null") ? QString() : v;
}

// Sets the whole sheet each time, so a cell that is no longer chosen loses its bold text too.
// QColor::name() writes #RRGGBB, which means an alpha value in a theme colour would have no effect
// here.
void styleTypeCell(QPushButton* cell, bool chosen) {
    const QColor ground = chosen ? ds::chosenCellGround : ds::cellGround;
    const QColor text = chosen ? ds::chosenCellText : ds::cellText;
    cell->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:6px;background:%1;color:%2;%3}")
            .arg(ground.name(), text.name(), chosen ? QStringLiteral("font-weight:bold;") : QString()));
}

// The tick box of the agreement row.
class AgreementTick final : public QWidget {
public:
    // Keeps a pointer to the page's own flag, not a copy, so the flag must outlive the box.
    // Nothing tells the box of a change; rebuild() calls update() on it for that reason.
    explicit AgreementTick(const bool* on) : _on(on) { setFixedSize(16, 16); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One pixel is left free on each side of the 16 by 16 widget, so the outline and its
        // smoothing are not cut off.
        const QRectF box(1, 1, 14, 14);
        if (*_on) {
            p.setPen(Qt::NoPen);
            p.setBrush(ds::tickOn);
            p.drawRoundedRect(box, 2, 2);
            p.setPen(QPen(ds::tickMark, 2));
            p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 5)}));
        } else {
            p.setPen(QPen(ds::tickOff, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, 2, 2);
        }
    }

private:
    const bool* _on;
};

// The agreement row: a tap anywhere but on the title ticks.
class AgreementRow final : public QWidget {
public:
    explicit AgreementRow(std::function<void()> onTap) : _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("agreementRow"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A press that slides off the row before release does not count. Clicks on the title are
        // taken by its own button and do not arrive here, while the plain label and the box let
        // theirs through.
        if (rect().contains(e->position().toPoint()) && _onTap)
            callCopy(_onTap);
    }

private:
    std::function<void()> _onTap;
};

QTextBrowser* markdownView(const QString& name) {
    auto* view = new QTextBrowser;
    view->setObjectName(name);
    view->setFrameShape(QFrame::NoFrame);
    // With links opening by themselves, a tap on one would replace the document being read.
    view->setOpenLinks(false);
    view->setFont(pixelFont(14));
    return view;
}

} // namespace

// Builds both steps at once and lets rebuild() show one of them. The agreement is requested here,
// though it is read in the second step, so it can arrive while a type is being chosen.
OCDesignTypeSelectPage::OCDesignTypeSelectPage(QString ocId, QString timeTag, PanelClose close,
                                               QWidget* parent)
    : QWidget(parent), _ocId(std::move(ocId)), _timeTag(std::move(timeTag)), _close(std::move(close)) {
    setObjectName(QStringLiteral("ocDesignTypeSelectPage"));
    fillBackground(this, oc_style::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PanelClose closing = _close;
    column->addWidget(new TitleBar(QStringLiteral("装扮设计申请"), this, [closing] {
        if (closing)
            closing();
    }));
    // The type step.
    _typeStep = new QWidget;
    auto* t = new QVBoxLayout(_typeStep);
    t->setContentsMargins(oc_style::inset, 12, oc_style::inset, 0);
    t->setSpacing(10);
    t->addWidget(textLabel(QStringLiteral("装扮设计类型"), oc_style::titleFontSize, oc_style::ink(), true));
    _grid = new QGridLayout;
    _grid->setSpacing(10);
    t->addLayout(_grid);
    _noticePart = new QWidget;
    auto* n = new QVBoxLayout(_noticePart);
    n->setContentsMargins(0, 6, 0, 0);
    n->addWidget(formDivider());
    n->addWidget(textLabel(QStringLiteral("设计须知"), oc_style::titleFontSize, oc_style::ink(), true));
    _notice = markdownView(QStringLiteral("designNotice"));
    n->addWidget(_notice, 1);
    t->addWidget(_noticePart, 1);
    column->addWidget(_typeStep, 1);
    // The agreement step.
    _agreementPart = new QWidget;
    auto* a = new QVBoxLayout(_agreementPart);
    a->setContentsMargins(oc_style::inset, 8, oc_style::inset, 0);
    _agreementText = markdownView(QStringLiteral("designAgreement"));
    a->addWidget(_agreementText, 1);
    auto* row = new AgreementRow([this] { tick(); });
    auto* r = new QHBoxLayout(row);
    r->setContentsMargins(0, 6, 0, 6);
    r->setSpacing(6);
    _tick = new AgreementTick(&_agreed);
    r->addWidget(_tick);
    r->addWidget(textLabel(QStringLiteral("我已阅读并同意 "), 13, oc_style::ink()));
    _title = new QPushButton;
    _title->setObjectName(QStringLiteral("agreementTitle"));
    _title->setFlat(true);
    _title->setCursor(Qt::PointingHandCursor);
    _title->setStyleSheet(
        QStringLiteral("QPushButton{border:none;color:%1;font-size:13px;}").arg(ds::agreementLink.name()));
    connect(_title, &QPushButton::clicked, this, [this] {
        // The document opens under the title as the button shows it, with its brackets.
        GeneralDocumentView::open(window(), _title->text(), QString::fromLatin1(kAgreementId));
    });
    r->addWidget(_title);
    r->addStretch(1);
    a->addWidget(row);
    column->addWidget(_agreementPart, 1);
    // "下一步".
    _next = new QPushButton(QStringLiteral("下一步"));
    _next->setObjectName(QStringLiteral("designNext"));
    _next->setMinimumHeight(oc_style::buttonHeight);
    connect(_next, &QPushButton::clicked, this, [this] { next(); });
    auto* bottom = new QVBoxLayout;
    bottom->setContentsMargins(oc_style::inset, 10, oc_style::inset, 20);
    bottom->addWidget(_next);
    column->addLayout(bottom);
    // The categories and the chosen type are the detail page's.
    if (OCDetailLogic* d = detail())
        follow(d, this, [this] { rebuild(); });
    spawn(fetchDocument(QPointer<OCDesignTypeSelectPage>(this), QString::fromLatin1(kAgreementId)));
    rebuild();
}

// Looked up on each use and not kept, because the detail page's logic can go away independently of
// this page. The result may be null, and callers check for that.
OCDetailLogic* OCDesignTypeSelectPage::detail() const {
    return di().find<OCDetailLogic>(OCDetailLogic::tagFor(_ocId, _timeTag));
}

QString OCDesignTypeSelectPage::chosenType() const {
    const OCDetailLogic* d = detail();
    return d ? d->designName() : QString();
}

QString OCDesignTypeSelectPage::shownText() const {
    // A notice that has not arrived, or that failed, is an empty optional in _notices and so gives
    // blank text.
    if (_agreementStep)
        return documentContents(_agreement);
    const QString id = designNoticeId(chosenType());
    return id.isEmpty() ? QString() : documentContents(_notices.value(id));
}

void OCDesignTypeSelectPage::fetchNotice(const QString& type) {
    const QString id = designNoticeId(type);
    // A notice held, or on its way, is not asked again; one that failed is.
    if (id.isEmpty() || _notices.value(id) || _fetching.value(id))
        return;
    // The mark is set before the request starts because fetchDocument() removes it on the answer.
    // Set afterwards, it could outlast a failure answered at once, and that type would not be
    // asked for again.
    _fetching.insert(id, true);
    spawn(fetchDocument(QPointer<OCDesignTypeSelectPage>(this), id));
}

// The page and the id are taken by value, since the coroutine goes on after its caller has
// returned. The page is a guarded pointer because it may be closed while the answer is on its way.
QCoro::Task<void> OCDesignTypeSelectPage::fetchDocument(QPointer<OCDesignTypeSelectPage> self, QString id) {
    auto fetching = accountApi().documentsInfo(id);
    std::optional<StandardizedDocuments> document = co_await std::move(fetching);
    if (!self)
        co_return;
    // Cleared on success and on failure alike. A failure is stored as an empty optional, which
    // fetchNotice() does not count as held, so the next tap on that type asks again. For the
    // agreement, which is never marked, this does nothing.
    self->_fetching.remove(id);
    if (id == QLatin1String(kAgreementId))
        self->_agreement = std::move(document);
    else
        self->_notices.insert(id, std::move(document));
    // Answers are filed by id, so their order does not matter: if "挂件" is tapped and then "气泡", a
    // late notice "10" is stored while shownText() goes on reading "11".
    self->rebuild();
}

// The type is written to the detail logic, where chosenType() reads it back. An empty name asks
// for no notice and leaves no type chosen, so "下一步" goes idle.
void OCDesignTypeSelectPage::choose(const QString& type) {
    fetchNotice(type);
    if (OCDetailLogic* d = detail())
        d->setDesignName(type);
    rebuild();
}

void OCDesignTypeSelectPage::tick() {
    // Sets the flag and does not toggle it: a second tap leaves the box ticked.
    _agreed = true;
    rebuild();
}

// Works as two gates on one button. The first tap with a type chosen switches to the agreement; a
// later one leaves the page, provided the box is ticked. A refused tap shows a toast and changes
// nothing.
void OCDesignTypeSelectPage::next() {
    const QString type = chosenType();
    if (!_agreementStep) {
        if (type.isEmpty()) {
            feedback().toast(QStringLiteral("请先选择要设计的商品分类"));
            return;
        }
        _agreementStep = true;
        rebuild();
        return;
    }
    if (!_agreed) {
        feedback().toast(QStringLiteral("请同意协议"));
        return;
    }
    const QString route = routeText(QStringLiteral("/publish/design"),
                                    {{QStringLiteral("type"), type}, {QStringLiteral("ocId"), _ocId}});
    // Looked up before closing, as the lookup needs this page's members. From closing() on, just
    // locals are used, so the steps below do not depend on the page still existing; the guarded
    // pointer covers the logic going away too.
    QPointer<OCDetailLogic> d = detail();
    PanelClose closing = _close;
    if (closing)
        closing();
    navigation().toNamed(route);
    // The choice is kept outside this page and would still be there at the next opening, so it is
    // emptied. The route was already built from the local copy of the type.
    if (d)
        d->setDesignName(QString());
}

// Can be run at any time and any number of times, since it derives every visible part from the
// current state. A new piece of state needs its redraw here, not in the method that changes it.
void OCDesignTypeSelectPage::rebuild() {
    const QString chosen = chosenType();
    _typeStep->setVisible(!_agreementStep);
    _agreementPart->setVisible(_agreementStep);
    // The cells follow the categories.
    const OCDetailLogic* d = detail();
    QList<DesignCate> cates;
    if (d && d->designCates() && d->designCates()->DesignCates)
        cates = *d->designCates()->DesignCates;
    // Buttons are remade when the number of categories changes; otherwise they are reused, and the
    // loop further down gives them the new names and counts.
    if (_cells.size() != cates.size()) {
        for (QPushButton* cell : _cells)
            cell->deleteLater();
        _cells.clear();
        for (int i = 0; i < cates.size(); ++i) {
            auto* cell = new QPushButton;
            cell->setObjectName(QStringLiteral("designType%1").arg(i));
            cell->setCursor(Qt::PointingHandCursor);
            cell->setMinimumHeight(44);
            cell->setFont(pixelFont(14));
            // The handler keeps the position, not the name, because reused cells may come to stand
            // for other categories. The list is read again at the tap and its size checked, as it
            // may have changed since the cell was made.
            connect(cell, &QPushButton::clicked, this, [this, i] {
                const OCDetailLogic* logic = detail();
                if (logic && logic->designCates() && logic->designCates()->DesignCates &&
                    i < logic->designCates()->DesignCates->size())
                    choose(logic->designCates()->DesignCates->at(i).name.value_or(QString()));
            });
            // Two columns filled row by row: cell 3 goes to row 1, column 1, and a fifth category
            // stands alone at the left of row 2.
            _grid->addWidget(cell, i / 2, i % 2);
            _cells.append(cell);
        }
    }
    for (int i = 0; i < cates.size(); ++i) {
        const QString name = cates.at(i).name.value_or(QString());
        // A count that is absent, empty or the text "null" is shown as zero, for example "挂件 0次".
        QString count = cates.at(i).count.value_or(QString());
        if (count.isEmpty() || count == QLatin1String("null"))
            count = QStringLiteral("0");
        _cells.at(i)->setText(name + QStringLiteral(" ") + count + QStringLiteral("次"));
        // Without the test for an empty choice, a category that has no name would match "nothing
        // chosen" and be drawn as chosen.
        styleTypeCell(_cells.at(i), !chosen.isEmpty() && name == chosen);
    }
    _noticePart->setVisible(!chosen.isEmpty());
    if (!_agreementStep) {
        const QString text = shownText();
        // Setting the text builds the document anew, so it is skipped when the view already holds
        // the same text, as on an update that concerns something else.
        if (_notice->toMarkdown().trimmed() != text.trimmed())
            _notice->setMarkdown(text);
    } else {
        _agreementText->setMarkdown(documentContents(_agreement));
    }
    // Until the agreement arrives the title is empty and the button shows the brackets alone.
    const QString title = _agreement ? _agreement->Title.value_or(QString()) : QString();
    _title->setText(QStringLiteral("《") + title + QStringLiteral("》"));
    _tick->update();
    // Readiness changes the colours and does not disable the button, so that a tap made too early
    // still reaches next() and gets its toast.
    const bool ready = _agreementStep ? _agreed : !chosen.isEmpty();
    _next->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:22px;background:%1;color:%2;font-size:15px;}")
            .arg((ready ? ds::nextReady : ds::nextIdle).name(), oc_style::onAccent.name()));
}

// The ids are captured by value because the builder may run after this call's arguments are gone.
// The page is made without a parent and handed to the covering panel, which supplies the close
// callback.
void showOcDesignTypeSelect(QWidget* context, const QString& ocId, const QString& timeTag) {
    showCoveringPage(context, [ocId, timeTag](PanelClose close) -> QWidget* {
        return new OCDesignTypeSelectPage(ocId, timeTag, std::move(close));
    });
}

} // namespace kavri

#include "moc_oc_design_type_select_page.cpp"
