/*
 * Loads the walk's hand-kept text tables and answers the questions the walk asks of them: what may
 * be pressed, what may end a page, which controls are quiet, which rows take no tap and which
 * faults are already known. WalkTable::read turns one file into keys with reasons and collects the
 * lines it cannot use, and tables() holds the parsed set that the query functions share. Bad input
 * never stops a lookup; it shows only through malformed().
 */
#include "walk/walk_tables.h"

#include <QFile>
#include <QWidget>
#include <algorithm>

namespace kavri::walk {

WalkTable WalkTable::read(const QString& fileName) {
    WalkTable table;
    QFile file(QStringLiteral(KAVRI_SOURCE_DIR "/tests/walk/") + fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        table._malformed << fileName + QStringLiteral(": cannot be read");
        return table;
    }
    for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // The last bar splits the line, so a key may hold bars itself but a reason may not:
        // "home|Save|no effect" gives the key "home|Save" and the reason "no effect".
        const qsizetype cut = line.lastIndexOf('|');
        const QString key = cut > 0 ? line.left(cut).trimmed() : QString();
        const QString reason = cut > 0 ? line.mid(cut + 1).trimmed() : QString();
        if (key.isEmpty() || reason.isEmpty()) {
            table._malformed << fileName + QStringLiteral(": ") + line;
            continue;
        }
        // A repeated key keeps its first place in the order but takes the last reason.
        if (!table._reasons.contains(key))
            table._order << key;
        table._reasons.insert(key, reason);
    }
    return table;
}

QStringList WalkTables::malformed() const {
    QStringList all;
    for (const WalkTable* t :
         {&openOnly, &notPressed, &endsPageNames, &endsPageWords, &endsPageControls, &quietControls,
          &rowsTakeNoTap, &rowsWithoutTap, &blockBodies, &rawTexts, &knownFaults, &knownHostileFaults})
        all << t->malformed();
    return all;
}

// The files are read once, at the first call, so later edits to them go unseen by the running
// process. They are matched to the tables by position alone, and a swapped pair would still
// compile.
const WalkTables& tables() {
    static const WalkTables all{
        WalkTable::read("tables/open_only.txt"),
        WalkTable::read("tables/not_pressed.txt"),
        WalkTable::read("tables/ends_page_names.txt"),
        WalkTable::read("tables/ends_page_words.txt"),
        WalkTable::read("tables/ends_page_controls.txt"),
        WalkTable::read("tables/quiet_controls.txt"),
        WalkTable::read("tables/rows_take_no_tap.txt"),
        WalkTable::read("tables/rows_without_tap.txt"),
        WalkTable::read("tables/block_bodies.txt"),
        WalkTable::read("tables/raw_texts.txt"),
        WalkTable::read("known_faults.txt"),
        WalkTable::read("known_hostile_faults.txt"),
    };
    return all;
}

bool pressable(const QString& text) {
    const QStringList words = tables().notPressed.keys();
    return std::none_of(words.cbegin(), words.cend(),
                        [&](const QString& word) { return text.contains(word); });
}

// Names are checked from the control up to and including its window, so a plain button inside a
// closing wrapper counts too; a null control is judged by its label alone.
bool mayEndPage(const QWidget* control, const QString& label) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (tables().endsPageNames.contains(name) || name.endsWith(QStringLiteral("Close")) ||
            name.endsWith(QStringLiteral("close")))
            return true;
        if (w->isWindow())
            break;
    }
    const QStringList words = tables().endsPageWords.keys();
    return std::any_of(words.cbegin(), words.cend(),
                       [&](const QString& word) { return label.contains(word); });
}

bool quietControl(const QString& route, const QString& label, const QString& objectName) {
    // A key ending in a bar comes from an empty label or object name and is skipped, so unnamed
    // controls match nothing by it.
    for (const QString& key :
         {route + '|' + label, route + '|' + objectName, "*|" + label, "*|" + objectName})
        if (!key.endsWith('|') && tables().quietControls.contains(key))
            return true;
    return false;
}

bool rowsTakeTaps(const QWidget* list) {
    const QStringList prefixes = tables().rowsWithoutTap.keys();
    for (const QWidget* w = list; w; w = w->parentWidget())
        for (const QString& prefix : prefixes)
            if (w->objectName().startsWith(prefix))
                return false;
    return true;
}

// A seam fault shows in some presentations or all, depending on timing: "*" stands for every one.
bool matches(const QString& line, const QString& key) {
    if (line == key)
        return true;
    // Only the middle field of the table's line may be the star: "home|*|gap" matches
    // "home|sheet|gap", but not the two-part "home|gap".
    const QStringList a = line.split('|');
    const QStringList b = key.split('|');
    return a.size() == 3 && b.size() == 3 && a[1] == QStringLiteral("*") && a[0] == b[0] && a[2] == b[2];
}

namespace {
bool listed(const WalkTable& table, const QString& key) {
    const QStringList known = table.keys();
    return std::any_of(known.cbegin(), known.cend(), [&](const QString& line) { return matches(line, key); });
}
} // namespace

bool isKnown(const QString& key) {
    return listed(tables().knownFaults, key);
}

bool isKnownHostile(const QString& key) {
    return listed(tables().knownHostileFaults, key);
}

bool verbose() {
    static const bool on = qEnvironmentVariableIsSet("KAVRI_WALK_VERBOSE");
    return on;
}

} // namespace kavri::walk
