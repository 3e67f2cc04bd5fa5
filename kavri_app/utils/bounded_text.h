#pragma once
// Record texts cut to what a page can show, before they are laid out.
//
// A server text has no length limit of its own: a five-megabyte title laid out in a wrapped label
// froze a page for seconds and a few such pages grew the process by gigabytes. Every record text
// that reaches a label or a painted card is cut first, to the most its place can show: a name or
// a tag to a line's worth, a title to a few lines, a description or a body to many screens. The
// record keeps the text as it came; only what is shown is cut.
#include <QString>
#include <optional>

namespace kavri::bounded {

// A person's, a tag's or a shop's name.
inline constexpr qsizetype kName = 64;
// One line of text at any width a window has.
inline constexpr qsizetype kLine = 1024;
// A title: the few lines a heading wraps to.
inline constexpr qsizetype kTitle = 200;
// A description, a body or a message: many screens, and still laid out in milliseconds.
inline constexpr qsizetype kBody = 10000;

// The text when it has at most `most` characters, else its first `most` (never half of a
// character made of two UTF-16 units) and "…".
QString cut(const QString& text, qsizetype most);
// The same for a record's text; none and "null" are the empty text.
QString cut(const std::optional<QString>& text, qsizetype most);

} // namespace kavri::bounded
