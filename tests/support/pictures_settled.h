#pragma once
// Waiting for what a page shows to have its pictures, in place of a pause before a screenshot.
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/illustration_card.h"
#include "kavri_app/utils/ui/image/network_image_view.h"

#include <QWidget>
#include <algorithm>

namespace kavri::testing {

// No shown card of those kinds still waits for a picture of its own.
template <typename... Cards> bool cardPicturesSettled(QWidget* page) {
    const auto settled = [page](const auto& cards) {
        return std::all_of(cards.begin(), cards.end(), [page](const auto* c) {
            return !c->isVisibleTo(page) || c->pendingPictures() == 0;
        });
    };
    return (settled(page->findChildren<Cards*>()) && ...);
}

// Every picture `page` shows has loaded or failed: picture views and the painted cards' own.
inline bool picturesSettled(QWidget* page) {
    const auto views = page->findChildren<NetworkImageView*>();
    return std::none_of(views.begin(), views.end(),
                        [page](const NetworkImageView* v) {
                            return v->isVisibleTo(page) && v->state() == ImageLoadState::loading;
                        }) &&
           cardPicturesSettled<DynamicCard, IllustrationCard, CommentsCard>(page);
}

} // namespace kavri::testing
