// The one path a single picture takes to the image host: how it is re-encoded, what it is named
// and which kind it is stored as, against the local service.
#include "command_fixture.h"
#include "kavri_app/utils/upload/single_picture.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

namespace kavri::testing {
namespace {

QByteArray pngBytes() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

QByteArray gifBytes() {
    // The header is what names a GIF; an animation goes up unchanged whatever it is called.
    return QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14);
}

struct SingleCase {
    const char* what;
    QByteArray bytes;
    SinglePictureOptions options;
    const char* name; // the file name sent, as a pattern
    const char* kind;
    bool unchanged; // the bytes go up as given
};

SinglePictureOptions with(const std::function<void(SinglePictureOptions&)>& set) {
    SinglePictureOptions o;
    set(o);
    return o;
}

class SinglePicture : public CommandFixture {};

TEST_F(SinglePicture, IsNamedByTimeTailAndItsOwnFormatAndStoredAsItsKind) {
    const SingleCase cases[] = {
        {"a photo, re-encoded", pngBytes(), {}, R"(^\d{10,}\.(png|jpg)$)", "photo", false},
        {"a cover as picked", pngBytes(), with([](SinglePictureOptions& o) {
             o.kind = QStringLiteral("coverImg");
             o.encode = PictureEncode::asPicked;
         }),
         R"(^\d{10,}\.png$)", "coverImg", true},
        {"the caller's suffix and a tail", pngBytes(), with([](SinglePictureOptions& o) {
             o.encode = PictureEncode::asPicked;
             o.suffix = QStringLiteral("jpeg");
             o.stemTail = QStringLiteral("-2");
         }),
         R"(^\d{10,}-2\.jpeg$)", "photo", true},
        {"a stem of the caller's", pngBytes(), with([](SinglePictureOptions& o) {
             o.encode = PictureEncode::asPicked;
             o.stem = QStringLiteral("1700000000000");
         }),
         R"(^1700000000000\.png$)", "photo", true},
        {"a GIF called a PNG, in a box", gifBytes(), with([](SinglePictureOptions& o) {
             o.kind = QStringLiteral("member");
             o.encode = PictureEncode::box;
             o.boxSide = 200;
             o.suffix = QStringLiteral("png");
         }),
         R"(^\d{10,}\.gif$)", "member", true},
    };
    for (const SingleCase& c : cases) {
        const SingleUpload sent = await(uploadSinglePicture(c.bytes, c.options));
        ASSERT_FALSE(sent.unreadable) << c.what;
        ASSERT_TRUE(sent.answer) << c.what;
        EXPECT_FALSE(sent.stored().isEmpty()) << c.what;
        const QVariantMap recorded = service.requests().last().toMap();
        const QString name = recorded.value("file").toMap().value("filename").toString();
        EXPECT_TRUE(QRegularExpression(c.name).match(name).hasMatch())
            << c.what << ": " << name.toStdString();
        EXPECT_EQ(recorded.value("fields").toMap().value("types").toString(), c.kind) << c.what;
        if (c.unchanged) {
            EXPECT_EQ(recorded.value("file").toMap().value("size").toLongLong(), c.bytes.size()) << c.what;
        }
    }
}

TEST_F(SinglePicture, BytesOfNoPictureFormatAreRefusedBeforeAnyRequest) {
    const int before = service.requests().size();
    SinglePictureOptions strict;
    strict.fallbackSuffix.clear();
    const SingleUpload refused = await(uploadSinglePicture(QByteArray("not a picture"), strict));
    EXPECT_TRUE(refused.unreadable);
    EXPECT_FALSE(refused.answer);
    EXPECT_TRUE(await(uploadSinglePicture(QByteArray(), {})).unreadable);
    const SingleUpload missing = await(uploadPickedPicture(prefsDir.filePath("gone.png"), {}));
    EXPECT_TRUE(missing.unreadable);
    EXPECT_EQ(service.requests().size(), before);
}

} // namespace
} // namespace kavri::testing
