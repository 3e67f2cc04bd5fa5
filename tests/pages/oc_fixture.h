#pragma once
// What the OC pages' tests share: a signed-in member against the local service, the navigator's
// window shown at a phone's size, a file dialog that hands over the files a test lines up, the
// commands as the service received them, the toasts, picture files and screenshots.
#include "kavri_app/platform/image_file_dialog.h"
#include "post_fixture.h"
#include "support/pictures_settled.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace kavri::testing {

struct OcPickedFiles final : ImageFileDialog {
    QStringList next;
    QStringList openImages(bool) override { return std::exchange(next, {}); }
};

class OcFixture : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        picker = static_cast<OcPickedFiles*>(
            di().put<ImageFileDialog>(std::make_unique<OcPickedFiles>(), {}, true));
        navigator().view()->resize(420, 860);
        navigator().view()->show();
    }
    // The parameters of the command as the service received it: the i-th time, the last by default.
    QVariantMap sent(const QString& command, int i = -1) {
        const QVariantList all = service.requestsFor(command);
        return all.value(i < 0 ? all.size() + i : i)
            .toMap()
            .value("envelope")
            .toMap()
            .value("Command")
            .toMap()
            .value(command)
            .toMap();
    }
    int count(const QString& command) { return int(service.requestsFor(command).size()); }
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }
    static QByteArray pngBytes(QColor color, int side = 120) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(color);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return out;
    }
    // A picture file in the test's folder.
    QString picture(const QString& name, QColor color = Qt::darkMagenta, int side = 120) {
        QFile f(files.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(pngBytes(color, side));
        return f.fileName();
    }
    // Saves what `w` shows once its pictures are there.
    static void shoot(QWidget* w, const QString& name) {
        QCoreApplication::processEvents();
        w->grab();
        waitUntil([&] {
            QCoreApplication::processEvents();
            return picturesSettled(w);
        });
        w->grab().save(outputPath(name));
    }

    OcPickedFiles* picker = nullptr;
    QTemporaryDir files;
};

} // namespace kavri::testing
