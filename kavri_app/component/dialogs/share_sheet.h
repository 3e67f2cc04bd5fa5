#pragma once
// What the post and artwork details share when acting on their content as a whole: the share
// sheet with its four targets and the "已加入默认收藏夹" snackbar above the comment bar.
#include <QString>
#include <QWidget>
#include <functional>

namespace kavri::posts {

struct ShareContent {
    const char* pagePath = nullptr; // one of ShareUtils' page paths
    QString id;
    QString title;
    QString description;
    QString image;
};

// "分享至" with QQ好友, 微信好友, 朋友圈, QQ空间 and "取消", in the reader slot, else over the window.
void showShareSheet(QWidget* context, const ShareContent& content);

// The favourite snackbar over the bottom of `page`, floating above its comment bar;
// "修改收藏夹" runs `onChangeFolder`. The caller owns the widget and its three seconds.
QWidget* favouriteSnackbar(QWidget* page, std::function<void()> onChangeFolder);

} // namespace kavri::posts
