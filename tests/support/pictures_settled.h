#pragma once
// Waiting for what a page shows to have its pictures, in place of a pause before a screenshot.
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/widgets/card_kit.h"

#include <QWidget>

namespace kavri::testing {

// Pictures the painted cards under `root` still wait for; cards hidden from it do not count.
inline int pendingCardPictures(QWidget* root) {
    int pending = 0;
    for (const cards::CardPictures* p : root->findChildren<cards::CardPictures*>())
        if (p->owner() && p->owner()->isVisibleTo(root))
            pending += p->pending();
    return pending;
}

// How long a page's pictures may take on a busy machine: the waits end as soon as they settle,
// so the ceiling costs nothing when they do.
inline constexpr int kPicturesWaitMs = 20000;

// Every picture `page` shows has loaded or failed: picture views and the painted cards' own.
inline bool picturesSettled(QWidget* page) {
    for (const NetworkImageView* v : page->findChildren<NetworkImageView*>())
        if (v->isVisibleTo(page) && v->state() == ImageLoadState::loading)
            return false;
    return pendingCardPictures(page) == 0;
}

} // namespace kavri::testing
