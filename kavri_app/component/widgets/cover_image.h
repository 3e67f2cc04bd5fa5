#pragma once
// A picture that covers its box (scaled and cropped), loaded from the image host; the
// stand-in asset shows while it loads and when it cannot be loaded.
#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace kavri {

class CoverImage final : public QWidget {
    Q_OBJECT
public:
    // alignTop: crop from the bottom only (headers); otherwise crop evenly.
    CoverImage(QString fallbackAsset, QWidget* parent = nullptr, bool alignTop = false);
    void setUrl(const QString& url);

private:
    // A named coroutine, not a lambda: g++ 12 mishandles by-value parameters of coroutine lambdas.
    static QCoro::Task<void> load(QPointer<CoverImage> self, QString url);

public:
    bool hasPicture() const { return !_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _fallback;
    QString _url;
    QImage _picture;
    bool _alignTop;
};

} // namespace kavri
