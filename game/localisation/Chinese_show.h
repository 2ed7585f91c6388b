#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::localisation {

enum class showType { chinese_show = 0, english_show = 1 };

/// Shows its object for players of one language only: on start and each time it is enabled.
class Chinese_show : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Chinese_show>& type);

    showType chinaShow = showType::chinese_show;

    void onFirstUpdate() override;
    void onEnable() override;
    void showorhide();
};

} // namespace game::localisation
