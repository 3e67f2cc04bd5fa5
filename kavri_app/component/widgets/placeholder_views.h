#pragma once
// The shared stand-ins of a list: the empty view (a picture and a title), the loading view
// (a wave of five bars) and the view shown for a creator the user has blocked; and of a detail
// page, the view of a record that did not load.
#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace kavri {

struct EmptyViewOptions {
    QString title = QStringLiteral("~内容不存在~");
    double imageWidth = 125;
    double imageHeight = 110;
    double top = 80;
    double bottom = 30;
    // Centred in the view, or from its top: a list as tall as a page's view that lies below a
    // header (a post's comments) would show only the top of a centred picture at first.
    bool centred = true;
    std::optional<QColor> backgroundColor{};
    std::optional<QColor> titleColor{};
    bool useTitleColor = true;
    std::function<void()> onTap{};
};

class EmptyView final : public QWidget {
    Q_OBJECT
public:
    explicit EmptyView(EmptyViewOptions options = {}, QWidget* parent = nullptr);
    const EmptyViewOptions& options() const { return _options; }
    QString title() const { return _options.title; }
    static constexpr const char* kPicture = "assets/2024/closed-eye.png";

    QSize sizeHint() const override;
    // Where the picture and the line under it are drawn.
    QRectF pictureRect() const;
    QRectF titleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EmptyViewOptions _options;
};

// A record that did not load: why (the service's own words, or "加载失败") and "重新加载", which
// runs `retry`. A detail page shows it in place of its body, so no field it would have to make up
// for a missing record ("¥0.0", a seller "null") is ever shown.
class RecordFailureView final : public QWidget {
    Q_OBJECT
public:
    RecordFailureView(const QString& message, std::function<void()> retry, QWidget* parent = nullptr);
    QString message() const;
    QPushButton* retryButton() const { return _retry; }

private:
    QLabel* _message;
    QPushButton* _retry;
};

// Five vertical bars that stretch one after the other, 25 px, one cycle in 800 ms.
class WaveSpinner final : public QWidget {
    Q_OBJECT
public:
    explicit WaveSpinner(double size = 25, std::optional<QColor> color = std::nullopt,
                         QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _size;
    std::optional<QColor> _color;
    QVariantAnimation* _cycle;
};

class LoadingView final : public QWidget {
    Q_OBJECT
public:
    explicit LoadingView(QWidget* parent = nullptr);
};

class BlackEmptyView final : public QWidget {
    Q_OBJECT
public:
    explicit BlackEmptyView(QWidget* parent = nullptr);
    static QString text() { return QStringLiteral("你已将Ta拉黑，无法查看其发布内容"); }
};

} // namespace kavri
