#include "kavri_app/component/util/character_limit.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QValidator>

namespace kavri {

namespace {

// The position after the first `limit` characters (the text's size when it has no more).
qsizetype afterCharacters(const QString& text, qsizetype limit) {
    if (limit <= 0)
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    while (finder.toNextBoundary() >= 0) {
        if (++seen == limit)
            return finder.position();
    }
    return text.size();
}

} // namespace

qsizetype characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

QString firstCharacters(const QString& text, qsizetype limit) {
    return text.left(afterCharacters(text, limit));
}

namespace {

// The limit as the field's validator: the field hands every edit (typed, pasted, committed by an
// input method, set by code with its signals blocked) here before it keeps the text or tells
// anyone, so no slot ever sees more than the limit.
class CharacterLimit final : public QValidator {
public:
    CharacterLimit(int limit, QString accepted, QObject* parent)
        : QValidator(parent), _limit(limit), _accepted(std::move(accepted)) {}

    State validate(QString& now, int& pos) const override {
        if (characterCount(now) <= _limit) {
            _accepted = now;
            return Acceptable;
        }
        const QString& before = _accepted;
        // What changed: the texts share a head and a tail, and the middle of `now` is new.
        qsizetype head = 0;
        while (head < before.size() && head < now.size() && before.at(head) == now.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < before.size() - head && tail < now.size() - head &&
               before.at(before.size() - 1 - tail) == now.at(now.size() - 1 - tail))
            ++tail;
        // A shared unit may belong to a character that the edit changed: widen to whole ones.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, now);
        finder.setPosition(head);
        if (!finder.isAtBoundary())
            head = finder.toPreviousBoundary();
        finder.setPosition(now.size() - tail);
        if (!finder.isAtBoundary())
            tail = now.size() - finder.toNextBoundary();
        const QString kept = now.left(head) + now.right(tail);
        const qsizetype room = qMax<qsizetype>(0, _limit - characterCount(kept));
        const QString typed = firstCharacters(now.mid(head, now.size() - head - tail), room);
        QString result = now.left(head) + typed + now.right(tail);
        if (characterCount(result) > _limit) // an edit the diff cannot tell apart
            result = firstCharacters(result, _limit);
        now = result;
        pos = int(qMin(head + typed.size(), result.size()));
        _accepted = result;
        return Acceptable;
    }

private:
    int _limit;
    mutable QString _accepted;
};

} // namespace

void limitCharacters(QLineEdit* field, int limit) {
    field->setMaxLength(32767); // the count is ours
    field->setValidator(new CharacterLimit(limit, firstCharacters(field->text(), limit), field));
    if (characterCount(field->text()) > limit)
        field->setText(firstCharacters(field->text(), limit));
}

} // namespace kavri
