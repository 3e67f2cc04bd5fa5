#pragma once
// What the buyer's and the seller's order forms (refund, exchange, review, shipping extension)
// share: the photos they upload and the one send at a time that, once the server said yes,
// tells every order page and leaves; and the frame their views are built in.
//
// A send the server took is announced even when its page was closed while it was out: the
// lists of orders would otherwise go on showing the order as it was.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QMargins>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace kavri {

class UploadSlots;
class UploadStrip;

class OrderFormCore : public Controller {
    Q_OBJECT
public:
    UploadSlots* photos() const { return _photos; }
    // Adds the pictures the user picks; nothing when none was picked.
    QCoro::Task<void> pickMultiImage();
    // The full addresses of the photos as they are sent.
    QStringList sentImages() const;
    bool sending() const { return _sending; }

Q_SIGNALS:
    // The send went through: the page closes.
    void leave();

protected:
    // `photoUpdate`: the update a change of the photos announces (none: every follower).
    explicit OrderFormCore(QStringList photoUpdate = {});

    struct Send {
        QString success;                        // the toast once the server said yes
        bool overlay = false;                   // "保存中..." over the window while it is out
        std::optional<EventbusEntity> alsoTell; // sent after the order refresh
    };
    // Runs `call` unless a send is out; on the server's yes shows the toast, tells every order
    // page and leaves. True when the server said yes.
    QCoro::Task<bool> send(std::function<QCoro::Task<std::optional<bool>>()> call, Send how);
    // "等待图片上传" while a photo is still on its way: what goes out has finished uploads only.
    bool photosUploading() const;
    // The stored paths of the finished photos, as the commands take them.
    QVariantList sentPhotoPaths() const;

private:
    UploadSlots* _photos;
    bool _sending = false;
};

namespace order_form {

struct Frame {
    QVBoxLayout* column = nullptr; // the page's: title bar, scroll area, then what follows
    QScrollArea* scroll = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* fields = nullptr; // the body's
};

struct Look {
    QMargins margins{12, 12, 12, 12};
    std::optional<int> spacing = 10; // none: the style's
    QString bodyName;
};

// The page's background and column, the title bar and a scrolled body of cards.
Frame frame(QWidget* page, const QString& pageName, const QString& title, const Look& look = {});
// The white bar under the body with one filled "提交" across it.
QPushButton* submitBar(QWidget* page, QVBoxLayout* column, const QString& name, std::function<void()> tapped);
// A grey label, the chosen value in bold (`valueName`) and "›"; a tap on the row asks for it.
QLabel* choiceRow(QVBoxLayout* into, const QString& rowName, const QString& label, const QString& valueName,
                  std::function<void()> tapped);
// The one-of-a-list picker over `choices`, at `current`; the one picked goes to `picked`.
void pickOne(QWidget* context, const QStringList& choices, const QString& current,
             std::function<void(const QString&)> picked);
// The same into the form's setter, while the form is there.
template <class Form>
void pickOne(QWidget* context, const QStringList& choices, const QString& current, const QPointer<Form>& form,
             void (Form::*set)(const QString&)) {
    pickOne(context, choices, current, [form, set](const QString& value) {
        if (form)
            (form.data()->*set)(value);
    });
}
// A text field cut at `limit` characters as the user counts them; `typed` gets each text kept.
EmojiPlainEdit* limitedText(QWidget* parent, const QString& name, const QString& placeholder, int height,
                            int limit, std::function<void(const QString&)> typed);
// The form's photos in `columns` square columns; the add tile picks more, a tile opens the
// viewer over `preview` at its place.
UploadStrip* photoStrip(OrderFormCore* form, int columns, QWidget* parent, const QString& name,
                        std::function<QStringList()> preview);

} // namespace order_form

} // namespace kavri
