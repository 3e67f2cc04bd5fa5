#pragma once
// The toast, loading and snackbar layer that lies above every route of a window.
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/theme/global_theme_data.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

namespace kavri {

class AppOverlay final : public QWidget, public Feedback {
    Q_OBJECT
public:
    // Covers `host` and follows its size.
    explicit AppOverlay(QWidget* host);

    void toast(const QString& text, ToastKind kind = ToastKind::Plain) override;
    void showLoading(const QString& status = {}) override;
    void dismissLoading() override;
    void snackbar(const QString& title, const QString& message) override;

    // Takes the toast, loading and snackbar look of a theme (the light one until told).
    void applyTheme(const OverlayTheme& theme);

    // What is showing now (tests and screenshots).
    QString toastText() const;
    bool isLoading() const;
    QString loadingText() const;
    QString snackbarText() const;

    static constexpr int kToastMs = 2000;
    static constexpr int kSnackbarMs = 3000;

    // Where a toast centres, in the overlay's coordinates, when the window holds columns (the
    // desktop shell): the column the user acts in. None, or no hook: the whole window.
    static inline std::function<std::optional<QRect>(const QWidget* overlay)> toastBand;
    // The toast's place now (tests).
    QRect toastGeometry() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    void updateInputBlocking();

    QLabel* _toast;
    QString _toastSheet;
    QWidget* _loading;
    QLabel* _loadingLabel;
    QWidget* _spinner;
    QWidget* _snackbar;
    QLabel* _snackTitle;
    QLabel* _snackMessage;
    QTimer _toastTimer;
    QTimer _snackTimer;
};

} // namespace kavri
