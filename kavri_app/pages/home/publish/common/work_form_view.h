#pragma once
// The artwork form of publishing and of editing, over a WorkFormLogic: the picture strip, title,
// description, tags with their suggestions, linked goods, visibility, schedule, folder, OCs and
// (publishing only) the download row, with the bottom button. Rows are built once and refreshed
// from the controller, so a rebuild never takes the caret out of a field.
#include "kavri_app/pages/home/publish/common/work_form_logic.h"

#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kavri {

class ChipRow;
class CountedLineEdit;
class CountedTextEdit;
class CustomSwitchIcon;
class DashedAddTile;
class FormRow;
class RoundCheck;
class UploadStrip;

struct WorkFormOptions {
    bool editing = false; // "修改", no download row
    bool member = true;   // may add, remove and reorder pictures and link goods
    QString buttonText = QStringLiteral("发布");
};

class WorkFormView final : public QWidget {
    Q_OBJECT
public:
    WorkFormView(WorkFormLogic* logic, WorkFormOptions options, QWidget* parent = nullptr);

    WorkFormLogic* logic() const { return _logic; }
    UploadStrip* strip() const { return _strip; }
    CountedLineEdit* titleField() const { return _title; }
    CountedTextEdit* descriptionField() const { return _description; }
    FormRow* tagRow() const { return _tagRow; }
    ChipRow* chips() const { return _chips; }
    FormRow* goodsRow() const { return _goodsRow; }
    FormRow* visibilityRow() const { return _visibilityRow; }
    FormRow* scheduleRow() const { return _scheduleRow; }
    QLabel* folderName() const { return _folderName; }
    QWidget* ocRow() const { return _ocRow; }
    QLabel* ocCount() const { return _ocCount; }
    QWidget* ocSection() const { return _ocSection; }
    QList<QWidget*> ocTiles() const { return _ocTiles; }
    DashedAddTile* ocAddTile() const { return _ocAdd; }
    QLabel* downloadText() const { return _downloadText; }
    RoundCheck* downloadCheck() const { return _downloadCheck; }
    QPushButton* submitButton() const { return _submit; }

    // The rows' taps, callable by tests.
    void openTags();
    void openGoods();
    void openVisibility();
    void openSchedule();
    void openFolders();
    void openOcPicker();
    void openEditor(int slotIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPictureStrip(QVBoxLayout* column);
    void buildTitleFields(QVBoxLayout* column);
    void buildTagRows(QVBoxLayout* column);
    void buildSettingRows(QVBoxLayout* column);
    void buildFolderRow(QVBoxLayout* column);
    void buildOcRows(QVBoxLayout* column);
    void buildDownloadRow(QVBoxLayout* column);
    void buildBottomBar(QVBoxLayout* page);
    void refreshAll();
    void refreshTags();
    void refreshGoods();
    void refreshVisibility();
    void refreshSchedule();
    void refreshFolder();
    void refreshOcs();
    void refreshDownload();
    static QCoro::Task<void> pickGoods(QPointer<WorkFormView> self);
    static QCoro::Task<void> pickOcs(QPointer<WorkFormView> self);

    QPointer<WorkFormLogic> _logic;
    WorkFormOptions _options;
    UploadStrip* _strip = nullptr;
    CountedLineEdit* _title = nullptr;
    CountedTextEdit* _description = nullptr;
    FormRow* _tagRow = nullptr;
    ChipRow* _chips = nullptr;
    FormRow* _goodsRow = nullptr;
    FormRow* _visibilityRow = nullptr;
    FormRow* _scheduleRow = nullptr;
    QLabel* _folderName = nullptr;
    QWidget* _ocRow = nullptr;
    QLabel* _ocCount = nullptr;
    CustomSwitchIcon* _ocSwitch = nullptr;
    QWidget* _ocSection = nullptr;
    QGridLayout* _ocGrid = nullptr;
    QList<QWidget*> _ocTiles;
    DashedAddTile* _ocAdd = nullptr;
    QLabel* _downloadText = nullptr;
    RoundCheck* _downloadCheck = nullptr;
    QPushButton* _submit = nullptr;
};

} // namespace kavri
