/*
 * Starts an endless linear back-and-forth colour tween on the object's graphic when the component
 * starts; an object lacking a rect transform or a graphic is left alone.
 */
#include "menus/ui_flash_tween.h"

#include "platform/objects/game_object.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace rr {

void UIFlashTween::OnStart() {
    if (GetGameObject().GetComponent<platform::ui::RectTransform>() == nullptr) return;
    platform::ui::Graphic* graphic = GetGameObject().GetComponent<platform::ui::Graphic>();
    if (graphic == nullptr) return;
    platform::ui::TweenColor(*graphic, kFlashColor, kDuration).SetEase(platform::Ease::Linear).SetPingPong(-1);
}

}  // namespace rr
