#pragma once
// The comment input sheet: mention chips, the reply line, the text field (the process-wide
// buffer), the voice clip's preview, the tool row with "发布" and the emoji panel. It hands the
// text, the mentions and the clip to its opener and sends nothing itself; every page opens it
// through DialogUtil::showCommentsEmojiPage (or openCommentSheet, which also posts the result).
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace kavri {

class CenterWave;
class CommentsEmojiController;
class RichInput;

class CommentsEmojiPage final : public QWidget {
    Q_OBJECT
public:
    // `onSend` gets the text, the mentions and the voice path (or nothing), and closes the sheet.
    CommentsEmojiPage(CommentsEmojiController* controller, std::function<void(const QVariantList&)> onSend,
                      QWidget* parent = nullptr);
    ~CommentsEmojiPage() override;

    RichInput* field() const { return _field; }
    QWidget* chips() const { return _chips; }
    QWidget* replyLine() const { return _reply; }
    QWidget* voicePill() const { return _voice; }
    QWidget* voiceClear() const { return _voiceClear; }
    QWidget* mentionButton() const { return _mention; }
    QWidget* emojiToggle() const { return _toggle; }
    QWidget* micButton() const { return _mic; }
    QWidget* publishButton() const { return _publish; }
    QWidget* emojiPanel() const { return _panel; }
    QString voiceText() const;

    // What the tool row's buttons do (tests and keyboard use them too).
    void openMentions();
    void toggleEmoji();
    void startRecording();
    void publish();
    void pickEmoji(const QString& code);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QCoro::Task<void> record(QPointer<CommentsEmojiPage> self);
    void buildMentionChips(QVBoxLayout* column);
    void buildReplyLine(QVBoxLayout* column);
    void buildField(QVBoxLayout* column);
    void buildVoiceRow(QVBoxLayout* column);
    void buildToolRow(QVBoxLayout* column);
    QWidget* buildPublishButton();
    void buildEmojiPanel(QVBoxLayout* outer);
    void rebuild();
    void rebuildPanel();
    void focusField();
    void pullBuffer();

    QPointer<CommentsEmojiController> _c;
    std::function<void(const QVariantList&)> _onSend;
    QWidget* _body;
    QWidget* _chips;
    QWidget* _reply;
    RichInput* _field;
    QWidget* _voice;
    CenterWave* _wave;
    QWidget* _voiceLabel;
    QWidget* _voiceClear;
    QWidget* _mention;
    QWidget* _toggle;
    QWidget* _toggleEmoji;
    QWidget* _toggleKeyboard;
    QWidget* _mic = nullptr;
    QWidget* _publish;
    QWidget* _panel;
    QWidget* _grid = nullptr;
    QWidget* _strip = nullptr;
    int _shownTab = -1;
    const void* _shownPacks = nullptr;
    const void* _mergedPacks = nullptr;
    bool _syncing = false;
    bool _sent = false;
};

} // namespace kavri
