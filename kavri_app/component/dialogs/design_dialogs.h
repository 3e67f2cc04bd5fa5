#pragma once
// The sheets around the merchandise design tool: choosing the craft (and edge) before a design
// starts, the artwork requirements, the offset disclaimer and the upload standard pictures.
// None of them calls the server.
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/models/factory_products_details_entity.h"

#include <QImage>

namespace kavri {

// `picture` kept only where `mask` is opaque (destination-in), both scaled to `size`.
QImage maskedLayer(const QImage& picture, const QImage& mask, QSize size);
// A design picture by its asset path; where the asset is not there a stand-in of the same role
// is drawn: the outline of the shape for a mask, a plain plate for a base, a colour for a craft.
QImage designPicture(const QString& assetPath, const QString& shape, QSize size);

class EdgeItem final : public QAbstractButton {
    Q_OBJECT
public:
    EdgeItem(std::function<void()> onTap, bool selected, QString edgeName, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return _selected; }
    const QString& edgeName() const { return _name; }
    QImage preview(QSize size) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return int(w / 0.8); }
    QSize sizeHint() const override { return {64, 80}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _selected;
    QString _name;
};

struct BottomPlateValues {
    QString title;
    QString initialCraft;
    QStringList crafts;
    QString shape;
    QString productType;
    std::optional<QStringList> edges;
    std::optional<QString> initialEdge;
    std::function<void(const QString& craft)> onCraft;                     // products without an edge
    std::function<void(const QString& edge, const QString& craft)> onEdge; // products with an edge
    bool flashBase = false;
};

class DesignBottomPlateSelectionDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr int sheetHeight = 460;
    DesignBottomPlateSelectionDialog(BottomPlateValues values, PanelClose close, QWidget* parent = nullptr);
    const QString& craft() const { return _craft; }
    const std::optional<QString>& edge() const { return _edge; }
    QList<QAbstractButton*> craftCells() const { return _craftCells; }
    QList<EdgeItem*> edgeCells() const { return _edgeCells; }
    QLabel* craftSectionLabel() const { return _craftLabel; }
    QLabel* edgeSectionLabel() const { return _edgeLabel; }
    QAbstractButton* startButton() const { return _start; }
    // The craft cell's preview: base (unless flash), craft picture cut to the shape's outline.
    QImage craftPreview(const QString& craftName, QSize size) const;
    QSize sizeHint() const override { return {320, sheetHeight}; }

private:
    void refresh();

    BottomPlateValues _values;
    PanelClose _close;
    QString _craft;
    std::optional<QString> _edge;
    QList<QAbstractButton*> _craftCells;
    QList<EdgeItem*> _edgeCells;
    QLabel* _craftLabel = nullptr;
    QLabel* _edgeLabel = nullptr;
    QAbstractButton* _start;
    OnceGate _gate;
};

class DesignDescriptionDialog final : public QWidget {
    Q_OBJECT
public:
    // `standardPictures`: the product's upload standard ("PicPath2"), shown by "查看详细说明".
    DesignDescriptionDialog(std::optional<Makedes> description, QStringList standardPictures,
                            PanelClose close, QWidget* parent = nullptr);
    static QList<std::pair<QString, QString>> cells(const std::optional<Makedes>& description);
    QAbstractButton* detailLink() const { return _detail; }
    QAbstractButton* closeButton() const { return _closeButton; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return 100000; } // fills the height, card at the bottom

private:
    QAbstractButton* _detail;
    QAbstractButton* _closeButton;
};

class DesignDisclaimerDialog final : public QWidget {
    Q_OBJECT
public:
    DesignDisclaimerDialog(QString picture, QStringList standardPictures, PanelClose close,
                           QWidget* parent = nullptr);
    QAbstractButton* detailButton() const { return _detail; }
    QAbstractButton* startButton() const { return _start; }
    QWidget* card() const { return _card; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return 100000; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeButtons();

    QWidget* _card;
    QWidget* _buttons;
    QAbstractButton* _detail;
    QAbstractButton* _start;
    PanelClose _close;
    OnceGate _gate;
};

class DesignImageTransmissionStandardDialog final : public QWidget {
    Q_OBJECT
public:
    DesignImageTransmissionStandardDialog(QString title, QStringList pictures, PanelClose close,
                                          QWidget* parent = nullptr);
    int pictureCount() const { return _count; }
    QAbstractButton* closeButton() const { return _closeButton; }
    QSize sizeHint() const override;

private:
    int _count;
    QAbstractButton* _closeButton;
};

void showDesignBottomPlateSelectionDialog(QWidget* context, const BottomPlateValues& values);
void showDesignDescriptionDialog(QWidget* context, const std::optional<Makedes>& description,
                                 const QStringList& standardPictures);
void showDesignDisclaimerDialog(QWidget* context, const QString& picture,
                                const QStringList& standardPictures);
// "传图规格" with "PicPath2", or "白墨图上传规范" with "PicPath4".
void showDesignImageTransmissionStandardDialog(QWidget* context, const QString& title,
                                               const QStringList& pictures);

} // namespace kavri
