#pragma once
// Record texts cut to what their kind can show, when the record is read.
//
// A server text has no length limit of its own: a five-megabyte title laid out in a wrapped label
// froze a page for seconds and a few such pages grew the process by gigabytes. So every text field
// of a record has a kind, and the reader cuts it to the most that kind can show (a name to a
// line's worth, a title to a few lines, a description or a body to many screens) before anything
// keeps it. Texts that are no prose (ids, addresses, state words, stored JSON) are not cut, which
// would change what they mean: one longer than any can be is unreadable, and the field holds none.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace kavri::bounded {

// A person's, a tag's or a shop's name.
inline constexpr qsizetype kName = 64;
// One line of text at any width a window has.
inline constexpr qsizetype kLine = 1024;
// A title: the few lines a heading wraps to.
inline constexpr qsizetype kTitle = 200;
// A remark, a reason, a note: a short paragraph.
inline constexpr qsizetype kRemark = 500;
// A description, a body or a message: many screens, and still laid out in milliseconds.
inline constexpr qsizetype kBody = 10000;
// An id, an address, a date, a state word: longer is no such thing.
inline constexpr qsizetype kWord = 4096;
// A value the program reads further (stored JSON, a list of pictures as text).
inline constexpr qsizetype kData = 1 << 20;
// A chat message's text is kept whole in the chat store (its bubble shows it cut); the request
// layer already refuses an answer beyond 32 MB.
inline constexpr qsizetype kMessage = 32 << 20;

// What a record's text field holds, and so how far it is cut when read.
enum class Kind : std::uint8_t {
    Name,    // cut with "…" at kName
    Spec,    // a goods' spec or option name, as a name
    Title,   // cut with "…" at kTitle
    Line,    // cut with "…" at kLine
    Remark,  // cut with "…" at kRemark
    Body,    // cut with "…" at kBody
    Word,    // unreadable beyond kWord
    Data,    // unreadable beyond kData
    Message, // unreadable beyond kMessage
};

// The most characters a kind keeps.
qsizetype most(Kind kind);
// True for the kinds that are prose a member wrote: cut with "…", their direction controls dropped.
bool isProse(Kind kind);

// The text when it has at most `most` characters, else its first `most` (never half of a
// character made of two UTF-16 units) and "…".
QString cut(const QString& text, qsizetype most);
// The same for a record's text; none and "null" are the empty text.
QString cut(const std::optional<QString>& text, qsizetype most);

// A text as a record of this kind keeps it: prose cut with "…" and without the marks that
// override or embed a direction (U+202A–U+202E, U+2066–U+2069), which would reverse the name
// itself or what stands beside it; any other kind whole, or nothing when it is too long.
std::optional<QString> asRead(QString text, Kind kind);
// The same for UTF-8 bytes, of which only what the kind keeps is decoded: a five-megabyte
// title costs the few hundred characters it shows.
std::optional<QString> asRead(QByteArrayView utf8, Kind kind);

// A text without the direction overrides, embeddings and isolates (see asRead).
QString withoutDirectionControls(QString text);

} // namespace kavri::bounded
