// Every picture the program's code names by its asset path ("assets/...") is one of the program's
// resources: a path that is not would be asked of the image host (and 404 there) or show nothing.
// The program's own source is read for the paths, and the whole program's resources, which this
// test program links, are asked for each.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Paths that stand for pictures the program deliberately draws a stand-in for, by role, when the
// resource is missing (the design tool's product templates and its panel icons), and a placeholder
// value that is compared against, never shown.
bool hasStandIn(const QString& path) {
    static const QStringList prefixes = {
        "assets/images/cover/",    "assets/images/edge/",           "assets/images/mask/",
        "assets/images/material/", "assets/images/factory_design_",
    };
    for (const QString& prefix : prefixes)
        if (path.startsWith(prefix))
            return true;
    return path == "assets/2024/upload.gif";
}

TEST(BundledAssets, EveryAssetPathTheCodeNamesIsAResource) {
    const QRegularExpression literal(
        R"re("(?::/)?(assets/[^"\s]+\.(?:png|svg|gif|jpg|jpeg|webp|ico|json))")re");
    QMap<QString, QString> missing; // path -> the first file that names it
    int seen = 0;
    QDirIterator files(QStringLiteral(KAVRI_SOURCE_DIR "/kavri_app"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = literal.globalMatch(text); it.hasNext();) {
            const QString path = it.next().captured(1);
            ++seen;
            if (!hasStandIn(path) && !QFile::exists(":/" + path) && !missing.contains(path))
                missing.insert(path, file.mid(int(qstrlen(KAVRI_SOURCE_DIR)) + 1));
        }
    }
    EXPECT_GT(seen, 100) << "the source was not found";
    for (auto it = missing.cbegin(); it != missing.cend(); ++it)
        ADD_FAILURE() << it.key().toStdString() << " (named in " << it.value().toStdString()
                      << ") is no resource of the program";
}

} // namespace
