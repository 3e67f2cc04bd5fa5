#pragma once
// The composer's screen, one design for the three variants: the mode tabs, the mention chips,
// the voice block, the text field, the picture strip, the campaign card, the video tile, the
// vote and raffle cards, the tag row with its suggestions, the settings rows, the tool bar, the
// emoji panel and the publish button. A variant leaves out what it does not have. Rows are built
// once and refreshed from the controller, so a rebuild never takes the caret out of the field.
#include "kavri_app/pages/home/publish/composer/composer_logic.h"

#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kavri {

class ChipRow;
class ComposerVideoTile;
class ComposerVoiceBlock;
class CustomSwitchIcon;
class DashedAddTile;
class FormRow;
class PublishEmojiPage;
class RichInput;
class TabStrip;
class UploadStrip;

// The mentioned members as chips that wrap: "@" and the name with a small close mark; a tap
// removes the member.
class ComposerMentionChips final : public QWidget {
    Q_OBJECT
public:
    explicit ComposerMentionChips(QWidget* parent = nullptr);
    void setNames(QStringList names);
    const QStringList& names() const { return _names; }
    QRectF chipRect(int index) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void removeRequested(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<QRectF> boxesAt(int width) const;
    QStringList _names;
};

class ComposerView final : public QWidget {
    Q_OBJECT
public:
    explicit ComposerView(ComposerLogic* logic, QWidget* parent = nullptr);

    ComposerLogic* logic() const { return _logic; }
    QPushButton* closeButton() const { return _close; }
    TabStrip* tabs() const { return _tabs; }
    ComposerMentionChips* mentionChips() const { return _chips; }
    ComposerVoiceBlock* voiceBlock() const { return _voice; }
    RichInput* field() const { return _field; }
    QLabel* counter() const { return _count; }
    UploadStrip* strip() const { return _strip; }
    QScrollArea* stripArea() const { return _stripArea; }
    QWidget* crowdCard() const { return _crowd; }
    ComposerVideoTile* videoTile() const { return _video; }
    QWidget* voteCard() const { return _vote; }
    QWidget* raffleCard() const { return _raffle; }
    QLabel* raffleAttendLine() const { return _raffleAttend; }
    QLabel* raffleTimeLine() const { return _raffleTime; }
    FormRow* tagRow() const { return _tagRow; }
    ChipRow* suggestions() const { return _suggest; }
    FormRow* goodsRow() const { return _goodsRow; }
    FormRow* visibilityRow() const { return _visibilityRow; }
    QWidget* ocRow() const { return _ocRow; }
    QLabel* ocCount() const { return _ocCount; }
    QWidget* ocSection() const { return _ocSection; }
    QList<QWidget*> ocTiles() const { return _ocTiles; }
    DashedAddTile* ocAddTile() const { return _ocAdd; }
    QWidget* downloadRow() const { return _downloadRow; }
    FormRow* scheduleRow() const { return _scheduleRow; }
    // The tool bar's icons by name ("raffle", "vote", "tag", "at", "emoji", "keyboard", "image"),
    // in their order; only those shown now.
    QStringList shownTools() const;
    QWidget* tool(const QString& name) const;
    PublishEmojiPage* emojiPanel() const { return _emojiPage; }
    QPushButton* submitButton() const { return _submit; }

    // The taps, callable by tests.
    void selectMode(int mode);
    void openTags();
    void openMentions();
    void toggleEmoji();
    void pickImages();
    void openVote();
    void openRaffle();
    void openGoods();
    void openVisibility();
    void openSchedule();
    void openOcPicker();
    void openEditor(int slotIndex);
    void openVoiceSource();
    void confirmCoverRemoval();
    void confirmClipRemoval();
    void publish();
    // An emoji chosen on the panel.
    void chooseEmoji(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasSettings() const;
    bool isNewPost() const;
    void buildBar(QVBoxLayout* page);
    void buildMentionChips(QVBoxLayout* column);
    void buildVoiceBlock(QVBoxLayout* column);
    void buildTextField(QVBoxLayout* column);
    void buildPictureStrip(QVBoxLayout* column);
    void buildCrowdCard(QVBoxLayout* column);
    void buildVideoTile(QVBoxLayout* column);
    void buildVoteCard(QVBoxLayout* column);
    void buildRaffleCard(QVBoxLayout* column);
    void buildTagRows(QVBoxLayout* column);
    void buildSettingRows(QVBoxLayout* column);
    void buildBottomBars(QVBoxLayout* page);
    void buildToolBar(QWidget* bar);
    void refreshAll();
    void refreshText();
    void refreshCount();
    void refreshMembers();
    void refreshTags();
    void refreshCrowd();
    void refreshVote();
    void refreshRaffle();
    void refreshGoods();
    void refreshVisibility();
    void refreshOcs();
    void refreshDownload();
    void refreshSchedule();
    void refreshTools();
    void refreshEmoji();
    void refreshVoice();
    void refreshSubmit();
    void takeFieldText(const QString& text);
    static QCoro::Task<void> pickGoods(QPointer<ComposerView> self);
    static QCoro::Task<void> pickOcs(QPointer<ComposerView> self);

    QPointer<ComposerLogic> _logic;
    QPushButton* _close = nullptr;
    TabStrip* _tabs = nullptr;
    ComposerMentionChips* _chips = nullptr;
    ComposerVoiceBlock* _voice = nullptr;
    RichInput* _field = nullptr;
    QLabel* _count = nullptr;
    UploadStrip* _strip = nullptr;
    QScrollArea* _stripArea = nullptr;
    QWidget* _crowd = nullptr;
    QLabel* _crowdTitle = nullptr;
    QLabel* _crowdLine = nullptr;
    QWidget* _crowdPicture = nullptr;
    ComposerVideoTile* _video = nullptr;
    QWidget* _vote = nullptr;
    QLabel* _voteTitle = nullptr;
    QVBoxLayout* _voteOptions = nullptr;
    QWidget* _raffle = nullptr;
    QLabel* _raffleTitle = nullptr;
    QLabel* _raffleBrief = nullptr;
    QLabel* _raffleAttend = nullptr;
    QLabel* _raffleTime = nullptr;
    QLabel* _raffleCount = nullptr;
    FormRow* _tagRow = nullptr;
    ChipRow* _suggest = nullptr;
    FormRow* _goodsRow = nullptr;
    FormRow* _visibilityRow = nullptr;
    QWidget* _ocRow = nullptr;
    QLabel* _ocCount = nullptr;
    CustomSwitchIcon* _ocSwitch = nullptr;
    QWidget* _ocSection = nullptr;
    QGridLayout* _ocGrid = nullptr;
    QList<QWidget*> _ocTiles;
    QWidget* _ocAddCell = nullptr; // the add tile itself, or the square cell holding it
    DashedAddTile* _ocAdd = nullptr;
    QWidget* _downloadRow = nullptr;
    CustomSwitchIcon* _downloadSwitch = nullptr;
    FormRow* _scheduleRow = nullptr;
    QList<std::pair<QString, QWidget*>> _tools;
    QWidget* _emojiHost = nullptr;
    PublishEmojiPage* _emojiPage = nullptr;
    QPushButton* _submit = nullptr;
    bool _syncing = false;
    QString _fieldEmojiPacks; // the packs whose codes the field draws as pictures
};

} // namespace kavri
