#pragma once
// The reader column: a header with the title or the tab strip and the column's buttons, a thin
// divider, and the current reference's page or an empty-state hint. It shows the reader
// controller's state and keeps none of its own.
#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/manager/desktop/content_ref.h"

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QHBoxLayout;

namespace kavri {

class ContentReaderController;

// Holds the reader's current page. A page beneath the top of the active tab stays built, hidden,
// with its state, and shows again when the pages above it go. Any other old page (another tab's,
// one that left the tab, or one reloaded) is detached for one frame before the new one is built,
// so the two never live side by side.
class PanelContentSlot final : public QWidget {
    Q_OBJECT
public:
    explicit PanelContentSlot(QWidget* parent = nullptr);
    void show(const std::optional<ContentRef>& ref, int reloadToken);
    bool attached() const { return _attached; }
    QWidget* content() const { return _content; }

Q_SIGNALS:
    // Another page shows (built, or one kept beneath shown again).
    void contentShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void attach();
    // The references of the active tab, whose pages stay while they are beneath its top.
    QSet<QString> keptKeys() const;
    void retireUnkept();

    QHash<QString, QPointer<QWidget>> _kept;
    std::optional<ContentRef> _ref;
    int _token = -1;
    bool _attached = true;
    QPointer<QWidget> _content;
    int _generation = 0;
};

class ContentReaderPanel final : public QWidget {
    Q_OBJECT
public:
    explicit ContentReaderPanel(QWidget* parent = nullptr);

    // The accent's source: the server's skin colour, "" for the theme's.
    std::function<QString()> skinColor;

    QWidget* backButton() const { return _back; }
    QWidget* refreshButton() const { return _refresh; }
    QWidget* closeButton() const { return _close; }
    QLabel* titleLabel() const { return _title; }
    QScrollArea* tabStrip() const { return _strip; }
    QList<QWidget*> chips() const;
    QWidget* emptyState() const { return _empty; }
    PanelContentSlot* slot() const { return _slot; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    // The header leaves out the back arrow and the title that the shown page's own bar has.
    void yieldToOwnBar();
    void rebuildChips();
    void showActiveChip();
    QColor accent() const;

    QPointer<ContentReaderController> _c;
    DesktopIconButton* _back;
    QLabel* _title;
    QScrollArea* _strip;
    QWidget* _chipRow;
    DesktopIconButton* _refresh;
    DesktopIconButton* _close;
    QWidget* _empty;
    PanelContentSlot* _slot;
    QStringList _chipTitles;
    int _chipActive = -1;
};

} // namespace kavri
