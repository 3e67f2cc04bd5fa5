#pragma once
// The platform's folders, behind an interface so that tests point them at a scratch folder.
#include <QString>

namespace kavri {

class PlatformFolders {
public:
    virtual ~PlatformFolders() = default;
    // The program's own folder for files it may lose: the per-user cache location, never a
    // shared temporary directory. Everything the program deletes as "temporary" (the picture
    // cache among it) lies in it; no folder outside it is ever emptied.
    virtual QString applicationTemporary() const = 0;
    // Where earlier versions kept that folder (inside the shared temporary directory); read
    // once to move the picture cache over. Empty when there is nothing to move.
    virtual QString legacyTemporary() const { return {}; }
    virtual QString applicationDocuments() const = 0;
    virtual QString applicationSupport() const = 0;
    // The user's Downloads folder; empty when the platform reports none.
    virtual QString downloads() const = 0;
    // The user's Pictures folder, where a picture dialog starts; empty when the platform reports none.
    virtual QString pictures() const { return {}; }
};

// The platform's own answers.
class StandardFolders final : public PlatformFolders {
public:
    QString applicationTemporary() const override;
    QString legacyTemporary() const override;
    QString applicationDocuments() const override;
    QString applicationSupport() const override;
    QString downloads() const override;
    QString pictures() const override;
};

// Folders under one root, for tests and for a platform that has no better answer.
class FixedFolders final : public PlatformFolders {
public:
    explicit FixedFolders(QString root, bool withDownloads = true)
        : _root(std::move(root)), _withDownloads(withDownloads) {}
    QString applicationTemporary() const override { return _root + QStringLiteral("/tmp/kavri"); }
    QString legacyTemporary() const override { return _root + QStringLiteral("/oldtmp/kavri"); }
    QString applicationDocuments() const override { return _root + QStringLiteral("/documents"); }
    QString applicationSupport() const override { return _root + QStringLiteral("/support"); }
    QString downloads() const override {
        return _withDownloads ? _root + QStringLiteral("/Downloads") : QString();
    }
    QString pictures() const override { return _root + QStringLiteral("/Pictures"); }

private:
    QString _root;
    bool _withDownloads;
};

// The registered folders; the standard locations of this user when none is registered.
const PlatformFolders& platformFolders();

} // namespace kavri
