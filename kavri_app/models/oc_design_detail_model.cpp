#include "kavri_app/models/oc_design_detail_model.h"

#include "kavri_app/models/oc_design_cate_color.h"

namespace kavri {

QString OcDesignDetailModel::cateColor() const {
    return ocDesignCateColor(Cate1);
}

} // namespace kavri
