#pragma once
// Small stand-ins the widget tests share: a feedback that keeps its toasts, a ready answer
// for confirm callbacks and an encoded picture.
#include "kavri_app/framework/core/feedback.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QSize>
#include <QStringList>

namespace kavri::testing {

struct Toasts final : Feedback {
    void toast(const QString& text, ToastKind) override { texts << text; }
    void showLoading(const QString&) override {}
    void dismissLoading() override {}
    void snackbar(const QString&, const QString&) override {}
    QStringList texts;
};

inline QCoro::Task<bool> answer(bool yes) {
    co_return yes;
}

// A PNG of one colour.
inline QByteArray png(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace kavri::testing
