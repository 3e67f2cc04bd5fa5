#pragma once
// Hostile answers for the tests that open every page against them: a stage on the way out of the
// gateway that rewrites every answer's "Data" by the kind of its keys (the texts a member wrote,
// the amounts of money, the counts), keeping the answer's shape, so that every page meets the
// same hostile value wherever it reads one. Chosen only by the service's "--poison KIND" option,
// which a test gives when it starts its service; without it (the demo, every other test) no
// answer is touched.
#include <QStringList>
#include <QVariant>
#include <optional>

namespace local {

// The kinds of prose key the texts kinds rewrite, and the character each one's poisoned text is
// made of in the long kinds (texts-5mb, texts-100k): what a page paints then says which kind of
// text it came from, so a page that shows more of a name than a name keeps is seen by its
// painted text alone. The most each kind keeps is the client's (kavri_app/utils/bounded_text.h).
enum class TextKind { name, title, line, remark, body };
struct TextKindMark {
    TextKind kind;
    char16_t unit;
    const char* name;
};
inline constexpr TextKindMark kTextKindMarks[] = {{TextKind::name, u'名', "name"},
                                                  {TextKind::title, u'题', "title"},
                                                  {TextKind::line, u'行', "line"},
                                                  {TextKind::remark, u'注', "remark"},
                                                  {TextKind::body, u'文', "body"}};

struct Poison {
    // census: nothing rewritten, only counted (which pages read which kinds of value).
    enum class Target { texts, amounts, counts, answer, census };
    QString name;
    Target target = Target::texts;
    // texts: the text written in place of each one (an override marks the text it stands before
    // instead); amounts, counts: the value written in place of each one; answer: the extra field.
    QVariant value;
    bool overrides = false;
    // texts: one text for each kind of key (TextKind order) in its kind's character, or none when
    // `value` stands for every kind.
    QList<QVariant> byKind;
    // A large value stands in each answer as a short mark, written out as JSON once: converted
    // and escaped anew in every place of every answer, it cost the service more than the client.
    // One for `value`, or one for each of `byKind`.
    QStringList marks;
    QList<QByteArray> written;
};

// How many values of each kind the answers carried, poisoned or not.
struct PoisonCensus {
    int answers = 0;
    int texts = 0;
    int amounts = 0;
    int counts = 0;
};

// The kinds by their option names: "texts-5mb", "amount-abc", "count-null", "answer-10mb", ...
QStringList poisonNames();
std::optional<Poison> poisonNamed(const QString& name);

// `data` with the poison written into it. Large values go into the first keys only, so that the
// answer stays under the client's bound on an answer's size (which refuses the whole answer).
QVariant poisoned(const QVariant& data, const Poison& poison, PoisonCensus* census = nullptr);
// The envelope's own fields beside "Data", for the poison that adds a field where Data is no map.
void poisonEnvelope(QVariantMap& envelope, const Poison& poison);
// The poisoned envelope as JSON text, each mark of a large value written as that value.
QByteArray writePoisoned(const QVariantMap& envelope, const Poison& poison);

} // namespace local
