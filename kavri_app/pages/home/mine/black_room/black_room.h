#pragma once
// "/mine/black_room" ("小黑屋"): the three rule documents, the way to the newcomer quiz and the
// members under a penalty, with the level of each; "/mine/black_room/qa" ("入舟QA"): the
// server's questions one by one, each answer checked here, and the pass reported after the last.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/widgets/layouts_by_width.h"
#include "kavri_app/models/black_room_model.h"
#include "kavri_app/models/question_answer_model.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class QLabel;
class QTextLayout;

namespace kavri {

class BlackRoomState final : public PagingState<BlackRoomModel> {};

class BlackRoomLogic final : public PagingController<BlackRoomModel, BlackRoomState> {
    Q_OBJECT
public:
    void onInit() override;
    // The label of a penalty level ("State"); empty for a level the board does not name.
    static QString levelLabel(const QString& state);

protected:
    std::unique_ptr<BlackRoomState> getState() override;
    QCoro::Task<std::optional<PagingData<BlackRoomModel>>> loadData() override;
};

// A penalised member's name in bold and the reason with its level in red, wrapped as one
// paragraph. A reason is a paragraph of another's words (of joined emoji, each a search through
// the fallback fonts, as likely as of letters), and a list showing a row asks its height at every
// width it tries: this lays the paragraph out once per width, and its minimum asks for none.
class BlackRoomLine final : public QWidget {
    Q_OBJECT
public:
    explicit BlackRoomLine(QWidget* parent = nullptr);
    ~BlackRoomLine() override;

    void setParts(const QString& name, const QString& reason, const QColor& nameColor,
                  const QColor& reasonColor);
    // What a reader sees: the name, a space and the reason.
    const QString& text() const { return _text; }
    qsizetype nameLength() const { return _nameLength; }
    // The characters handed to layout in all, at every width.
    qint64 charactersLaidOut() const { return _handed; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Laid;
    Laid& laidAt(int width) const;
    void forget();

    QString _text;
    qsizetype _nameLength = 0;
    QColor _nameColor;
    QColor _reasonColor;
    mutable LayoutsByWidth<Laid, 4> _laid;
    mutable qint64 _handed = 0;
};

class BlackRoomView final : public QWidget {
    Q_OBJECT
public:
    explicit BlackRoomView(BlackRoomLogic* logic, QWidget* parent = nullptr);
};

class QuestionAnswerLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    const QList<QuestionAnswerModel>& questions() const { return _questions; }
    const std::optional<QuestionAnswerModel>& current() const { return _current; }
    bool showIntro() const { return _showIntro; }
    double progress() const { return _progress; }
    int number() const { return _number; } // the current question, from 1
    bool singleChoice() const { return _singleChoice; }
    const QStringList& selected() const { return _selected; }

    QCoro::Task<void> loadData();
    void updateProgress();
    // The intro's button: refused when passed, else to the first question once there is one; a
    // press before the questions came moves on when they arrive, and one after a failed or empty
    // load asks for them again.
    void start();
    void toQuestion();
    void updateAnswer(bool chosen, const QString& letter);
    bool isCorrect() const;
    // "提交": only with a selection, one at a time.
    QCoro::Task<void> submit();
    bool submitting() const { return _submitting; }
    bool loading() const { return _loading; }

    // Whether `chosen` is exactly the set of `answers` (an empty set is never right).
    static bool isCorrectChoice(const QStringList& chosen, const QStringList& answers);

private:
    QList<QuestionAnswerModel> _questions;
    std::optional<QuestionAnswerModel> _current;
    bool _showIntro = true;
    double _progress = 0;
    int _number = 1;
    bool _singleChoice = false;
    QStringList _selected;

    void takeQuestion(int index);
    bool _submitting = false;
    bool _loading = false;
    bool _startWanted = false;
};

class QuestionAnswerView final : public QWidget {
    Q_OBJECT
public:
    explicit QuestionAnswerView(QuestionAnswerLogic* logic, QWidget* parent = nullptr);

private:
    void rebuild();
    QPointer<QuestionAnswerLogic> _logic;
    QWidget* _body = nullptr;
    QWidget* _content = nullptr;
};

} // namespace kavri
