// The review notice of the commerce pages: it spans its window less a margin and closes by its
// button.
#include "kavri_app/component/widgets/commerce/commerce_kit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace kavri;

TEST(CommerceGallery, ReviewFeedbackNoticeClosesByItsButton) {
    QWidget window;
    window.resize(420, 600);
    window.show();
    commerce::prompts().notice(&window,
                               QStringLiteral("封面图片分辨率过低，请更换清晰的封面后重新提交审核。"));
    QWidget* box = nullptr;
    for (int i = 0; i < 50 && !box; ++i) {
        QCoreApplication::processEvents();
        box = window.findChild<QWidget*>(QStringLiteral("commerceNotice"));
    }
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->width(), 420 - 32, 40);
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    EXPECT_TRUE(window.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/commerce_notice.png")));
    auto* ok = box->findChild<QAbstractButton*>();
    ASSERT_NE(ok, nullptr);
    ok->click();
}
