#pragma once
// The walk's tables, read at start from the data files in tests/walk/tables, known_faults.txt and
// known_hostile_faults.txt (the hostile walk's own):
// one entry a line, its fields split by '|', the last field the line's reason. A line without a
// reason fails the walk, so every exception it makes says why.
#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

namespace kavri::walk {

// Entries by their key (every field but the reason, joined by '|'), each with its reason.
class WalkTable {
public:
    static WalkTable read(const QString& fileName);
    bool contains(const QString& key) const { return _reasons.contains(key); }
    QString reason(const QString& key) const { return _reasons.value(key); }
    QStringList keys() const { return _order; }
    // The lines that are no entry: a key without its reason.
    QStringList malformed() const { return _malformed; }

private:
    QHash<QString, QString> _reasons;
    QStringList _order;
    QStringList _malformed;
};

struct WalkTables {
    WalkTable openOnly;
    WalkTable notPressed;
    WalkTable endsPageNames;
    WalkTable endsPageWords;
    WalkTable endsPageControls;
    WalkTable quietControls;
    WalkTable rowsTakeNoTap;
    WalkTable rowsWithoutTap;
    WalkTable blockBodies;
    WalkTable rawTexts;
    WalkTable knownFaults;
    WalkTable knownHostileFaults;
    // Every malformed line of every table, "file: line".
    QStringList malformed() const;
};

const WalkTables& tables();

// Whether the walk presses a control showing `text` (it never signs out or deletes the account).
bool pressable(const QString& text);
// Whether `control`, by its name or a parent's, or `label`, by a word of it, may end its page.
bool mayEndPage(const QWidget* control, const QString& label);
bool quietControl(const QString& route, const QString& label, const QString& objectName);
// Whether a list's rows take a tap of their own (by the list's name or its container's).
bool rowsTakeTaps(const QWidget* list);

// Whether a known-fault key ("route|presentation|step", "*" for any presentation) names a result.
bool matches(const QString& line, const QString& key);
bool isKnown(const QString& key);
// The same for a result of the hostile walk ("route|presentation|kind step").
bool isKnownHostile(const QString& key);

// KAVRI_WALK_VERBOSE=1 prints every press and what answered it.
bool verbose();

} // namespace kavri::walk
