#pragma once
// "/mine/profile": the avatar with its sheet, the public id with "复制", the nickname (15
// characters at most) and the introduction (500 at most), saved with "保存".
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kavri {

class EmojiPlainEdit;
class MineProfileController;

class MineProfilePage final : public QWidget {
    Q_OBJECT
public:
    explicit MineProfilePage(MineProfileController* controller, QWidget* parent = nullptr);

    QLineEdit* nicknameField() const { return _nickname; }
    QPlainTextEdit* briefField() const;
    // The avatar sheet: "拍照", "相册", "贴纸头像", "取消".
    void openAvatarSheet();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuild();
    // Shows the loaded texts; with `keepTyped` a field the user already typed into keeps its text.
    void fillTexts(const QString& name, const QString& brief, bool keepTyped);

    QPointer<MineProfileController> _c;
    QWidget* _avatarBox = nullptr;
    QWidget* _avatar = nullptr;
    QString _shownFace;
    QLabel* _uuid = nullptr;
    QLineEdit* _nickname = nullptr;
    EmojiPlainEdit* _brief = nullptr;
    bool _filling = false;
    bool _textsArrived = false;
    bool _nicknameTyped = false;
    bool _briefTyped = false;
};

} // namespace kavri
