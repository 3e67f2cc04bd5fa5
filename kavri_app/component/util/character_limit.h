#pragma once
// Length limits as the user counts: one character is what shows as one (an emoji, a flag, a
// letter with its accents), where QLineEdit::setMaxLength counts UTF-16 units and so cuts an
// emoji in half.
#include <QString>

class QLineEdit;

namespace kavri {

// The characters of the text as they show.
qsizetype characterCount(const QString& text);

// The first `limit` characters of the text, never half of one.
QString firstCharacters(const QString& text, qsizetype limit);

// Caps the field at `limit` characters. An edit that would pass it keeps what it can of what
// was typed or pasted, at the cursor, and the text around it stays as it was.
void limitCharacters(QLineEdit* field, int limit);

} // namespace kavri
