#pragma once
// The pieces forms are made of: text fields with their counters, tappable rows, suggestion chips,
// the round check box, the dashed add tile, the full-width button, and the sheets and covering
// pages a form opens (the image editor and the cropper among them). The publishing pages'
// own side pages (tag manager, visibility chooser) open through publish/common/publish_side_pages.h.
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/theme/theme_carry.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace kavri {

class AssetIcon;
class EmojiPlainEdit;
namespace cards {
class CardPictures;
}

// A one-line field with "n/max" at its right.
class CountedLineEdit final : public QWidget {
    Q_OBJECT
public:
    CountedLineEdit(const QString& hint, int maxLength, int fontSize, bool bold, QWidget* parent = nullptr);
    QLineEdit* edit() const { return _edit; }
    // Sets the text unless it is already shown (keeps the caret while typing).
    void setText(const QString& text);
    QString text() const;

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    void showCount();
    QLineEdit* _edit;
    QLabel* _count;
    int _max;
};

// A multi-line field cut at maxLength, with "n/max" below it at the right.
class CountedTextEdit final : public QWidget {
    Q_OBJECT
public:
    CountedTextEdit(const QString& hint, int maxLength, int visibleLines, QWidget* parent = nullptr);
    QPlainTextEdit* edit() const;
    void setText(const QString& text);
    QString text() const;

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    EmojiPlainEdit* _edit;
    QLabel* _count;
    int _max;
};

// One line of text cut with an ellipsis at the width it gets.
class ElidedText final : public QWidget, public ThemeCarried {
    Q_OBJECT
public:
    void carryTheme(const ThemeCarry& carry) override { _color = carry.text(_color); }
    ElidedText(const QString& text, int pixelSize, const QColor& color, QWidget* parent = nullptr);
    void setText(const QString& text);
    void setColor(const QColor& color);
    // Where the text lies when it is shorter than the widget (left, or right for a row's value).
    void setAlignment(Qt::Alignment alignment);
    QString text() const { return _text; }
    QColor color() const { return _color; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    QColor _color;
    Qt::Alignment _alignment = Qt::AlignLeft;
};

// A whole row that reacts to a tap: an icon, a label, a text at the right, an arrow. In a narrow
// column the label stays whole and the text at the right gives way, ending in an ellipsis.
class FormRow final : public QWidget {
    Q_OBJECT
public:
    FormRow(const QString& iconPath, const QString& label, QWidget* parent = nullptr, int height = 49);
    void setIcon(const QString& iconPath, const QColor& tint);
    void setLabel(const QString& text, const QColor& color);
    void setTrailing(const QString& text, const QColor& color);
    ElidedText* label() const { return _label; }
    ElidedText* trailing() const { return _trailing; }
    AssetIcon* icon() const { return _icon; }

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AssetIcon* _icon = nullptr;
    ElidedText* _label;
    ElidedText* _trailing;
};

// A row of "#name#" chips scrolling sideways; chosen ones drawn selected.
class ChipRow final : public QWidget {
    Q_OBJECT
public:
    explicit ChipRow(QWidget* parent = nullptr);
    void setChips(const QStringList& names, const QStringList& chosen);
    QList<QLabel*> chips() const { return _chips; }

Q_SIGNALS:
    void tapped(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHBoxLayout* _row;
    QList<QLabel*> _chips;
};

// The round check box: red with a white tick when on, a grey ring when off.
class RoundCheck final : public QWidget {
    Q_OBJECT
public:
    explicit RoundCheck(QWidget* parent = nullptr);
    void setChecked(bool on);
    bool isChecked() const { return _on; }

Q_SIGNALS:
    void toggled(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool _on = false;
};

// A dashed square with a plus and a caption ("添加oc展柜", "上传封面", "上传内容").
class DashedAddTile final : public QWidget {
    Q_OBJECT
public:
    DashedAddTile(const QString& caption, QWidget* parent = nullptr);

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString _caption;
};

// Labels side by side with a red mark under the chosen one. Each label keeps its whole text: where
// the strip is narrower than its labels (a narrow column) it scrolls sideways, by the wheel or the
// arrow over a cut end, and brings the chosen label into view.
class TabStrip final : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(const QStringList& labels, QWidget* parent = nullptr);
    void setCurrent(int index);
    // As a tap: chosen and told.
    void select(int index);
    int current() const { return _current; }
    QList<QLabel*> tabs() const { return _tabs; }
    // The arrows over the cut ends, shown while tabs lie beyond them; a tap scrolls those in.
    QWidget* edgeBefore() const { return _before; }
    QWidget* edgeAfter() const { return _after; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void tapped(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCurrent();
    void showEdges();
    void scrollBy(int dx);
    QScrollArea* _scroll = nullptr;
    QWidget* _before = nullptr;
    QWidget* _after = nullptr;
    QWidget* _row = nullptr;
    QList<QLabel*> _tabs;
    int _current = 0;
};

// A page's bar: the back arrow ("backButton", closing the page in its column or the route),
// the centre and an optional widget at the right.
QWidget* publishBar(QWidget* center, QWidget* right = nullptr, std::function<void()> onBack = {});
// The bar with a plain title.
QWidget* publishTitleBar(const QString& title, QWidget* right = nullptr, std::function<void()> onBack = {});
// A small text button of a bar ("创建", "设置封面").
QPushButton* barButton(const QString& text, const QColor& fill, const QColor& textColor);

// A stored picture across the width (a cover): the picture cropped to fill; while empty the
// dashed tile with `caption` (or nothing when the caption is empty); "上传中..." over it while a
// new one is stored.
class CoverBox final : public QWidget {
    Q_OBJECT
public:
    // heightRatio: height over width; the height is then kept within minHeight..maxHeight.
    CoverBox(const QString& caption, double heightRatio, int minHeight = 0, int maxHeight = 100000,
             QWidget* parent = nullptr);
    void setUrl(const QString& url);
    void setBusy(bool busy);
    QString url() const { return _url; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString _caption;
    double _ratio;
    int _min;
    int _max;
    QString _url;
    bool _busy = false;
    cards::CardPictures* _pictures;
};

// The red full-width button of a form's bottom bar.
QPushButton* primaryButton(const QString& text, QWidget* parent = nullptr, int height = 44);
// A scrolling column for a form's rows; the column is the area's widget.
QScrollArea* formScroll(QVBoxLayout** column, QWidget* parent = nullptr);
// A thin line between rows.
QWidget* formDivider();
// The tag row's text: every tag (as "#tag#" when hashed) followed by a space.
QString joinedTags(const QStringList& tags, bool hashed = false);
// Takes focus from a text field when the page is tapped outside one.
void dropFocusOnOutsideTap(QWidget* page);

// ---- side pages -------------------------------------------------------------------------

// In the caller's desktop column when the shell takes it, else as a sheet over the window.
void showFormSheet(QWidget* context, const PanelBuilder& builder);
// Over the whole window until it closes itself through the close action it is given, or, with
// `closesOnBack` (a page whose back arrow only closes it), on the back keys as well.
void showCoveringPage(QWidget* context, const std::function<QWidget*(PanelClose close)>& build,
                      bool closesOnBack = false);
// The image editor on copies of the done pictures, from the done picture `doneIndex`. Refused
// with a toast while anything uploads or a loaded picture's bytes are still coming.
void openImageEditor(QWidget* context, UploadSlots* images, int slotIndex, bool canAdd,
                     std::function<void(int doneIndex)> onDelete,
                     std::function<void(QList<EditedPicture>)> onDone);
// The cropper over picked bytes at a width-to-height ratio; the cut bytes, or nothing.
QCoro::Task<std::optional<QByteArray>> cropImage(QPointer<QWidget> context, QByteArray bytes, double ratio);

} // namespace kavri
