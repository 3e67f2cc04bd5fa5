// The section editor's page: title, description and the picture grid over the one upload-slot
// model, so a picture still uploading, or one that failed, never becomes part of the section.
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/oc/form/add_oc_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The cap on the description, measured with characterCount() when the text is checked and shown
// after the slash in the counter.
constexpr int kDescribeLimit = 1000;

class EditOCInformationPage final : public QWidget {
public:
    // Fills the fields from the controller first and connects the change signals last, so building
    // the page writes nothing back. After that each edit goes to the controller at once, and "确认"
    // only asks it to confirm what it already holds.
    explicit EditOCInformationPage(EditOCInformationLogic* c) {
        setObjectName(QStringLiteral("EditOCInformationView"));
        fillBackground(this, oc_style::page());
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(new TitleBar(QStringLiteral("编辑资料"), this));
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* body = new QWidget;
        fillBackground(body, oc_style::page());
        auto* bl = new QVBoxLayout(body);
        bl->setContentsMargins(0, 12, 0, 12);
        auto* block = new QWidget;
        fillBackground(block, oc_style::card());
        auto* fl = new QVBoxLayout(block);
        fl->setContentsMargins(oc_style::inset, 16, oc_style::inset, 16);
        fl->setSpacing(16);
        auto* title = new QLineEdit(c->title());
        title->setObjectName(QStringLiteral("sectionTitle"));
        title->setPlaceholderText(QStringLiteral("点击添加资料名称"));
        title->setFrame(false);
        title->setFont(pixelFont(oc_style::titleFontSize, true));
        fl->addWidget(title);
        auto* describe = new EmojiPlainEdit(c->describe());
        describe->setObjectName(QStringLiteral("sectionDescribe"));
        describe->setPlaceholderText(QStringLiteral("点击添加资料描述"));
        describe->setFrameShape(QFrame::NoFrame);
        describe->setFont(pixelFont(oc_style::bodyFontSize));
        // Reads the font back from the widget, so it has to follow setFont(). The height is eight
        // text lines plus 12 pixels: a line spacing of 20 gives 20 * 8 + 12 = 172. Because it is
        // fixed, longer text scrolls inside the field instead of pushing the pictures down.
        describe->setFixedHeight(QFontMetrics(describe->font()).lineSpacing() * 8 + 12);
        fl->addWidget(describe);
        auto* counter = textLabel(QString(), oc_style::smallFontSize, oc_style::hint());
        counter->setAlignment(Qt::AlignRight);
        fl->addWidget(counter);
        UploadStripOptions grid;
        grid.columns = 3;
        grid.spacing = 12;
        grid.addTileBelow = EditOCInformationLogic::maxImages;
        auto* strip = new UploadStrip(c->images(), grid);
        strip->setObjectName(QStringLiteral("sectionImages"));
        fl->addWidget(strip);
        bl->addWidget(block);
        bl->addStretch(1);
        scroll->setWidget(body);
        // Only the scroll area has a stretch factor, and the footer is added outside it, so the
        // confirm button stays at the bottom however long the content grows.
        l->addWidget(scroll, 1);
        auto* confirm = oc_widgets::button(QStringLiteral("确认"), oc_style::accent, true);
        confirm->setObjectName(QStringLiteral("confirmSection"));
        auto* foot = new QWidget;
        fillBackground(foot, oc_style::card());
        auto* footLayout = new QVBoxLayout(foot);
        footLayout->setContentsMargins(oc_style::inset, 8, oc_style::inset, 16);
        footLayout->addWidget(confirm);
        l->addWidget(foot);

        // Captures the widget pointers by value, because the copy kept by the signal handler below
        // runs long after the constructor's locals are gone.
        const auto count = [counter, describe] {
            counter->setText(QString::number(describe->text().size()) + QLatin1Char('/') +
                             QString::number(kDescribeLimit));
        };
        // Nothing is connected yet, so the count for the initial text needs this explicit call.
        count();
        QObject::connect(title, &QLineEdit::textChanged, c, [c](const QString& t) { c->setTitle(t); });
        QObject::connect(describe, &QPlainTextEdit::textChanged, c, [c, describe, count] {
            QString text = describe->text();
            // Text over the limit, from a paste for example, is cut rather than refused: 1005
            // characters become the first 1000. The cut is stored in `text` as well, so the
            // controller receives the shortened form.
            if (characterCount(text) > kDescribeLimit) {
                text = firstCharacters(text, kDescribeLimit);
                describe->setText(text);
                // Leaves the cursor behind the kept text, even when the insertion that went over
                // the limit was in the middle.
                describe->moveCursor(QTextCursor::End);
            }
            c->setDescribe(text);
            count();
        });
        // A click handler cannot await, so the picking coroutine is spawned and runs on by itself.
        QObject::connect(strip, &UploadStrip::addRequested, c, [c] { spawn(c->pickMultiImage()); });
        // Bound to the page, since the handler passes it to confirm(); the connections above are
        // bound to the controller they call. Qt drops a connection when its context object is
        // destroyed.
        QObject::connect(confirm, &QPushButton::clicked, this, [this, c] { c->confirm(this); });
        title->setFocus();
    }
};

std::unique_ptr<EditOCInformationLogic> makeInformationLogic(const RouteInfo& route) {
    return std::make_unique<EditOCInformationLogic>(route);
}

// Being a namespace-scope constant, this registers the page together with its controller factory
// during static initialization, without a call from elsewhere.
const PageRegistered kEditOCInformationRegistered =
    registerPage<EditOCInformationPage, EditOCInformationLogic>(
        PageName::EditOCInformationView, BindingName::EditOCInformationBinding, &makeInformationLogic);

} // namespace

} // namespace kavri
