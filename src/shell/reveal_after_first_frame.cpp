/*
 * Skips its first frame, activates the target on the second, then disables itself so it runs once.
 */
#include "shell/reveal_after_first_frame.h"

#include "platform/objects/game_object.h"

namespace rr {

void RevealAfterFirstFrame::OnFrame() {
    if (!_firstFrameSeen) {
        _firstFrameSeen = true;
        return;
    }
    if (_target != nullptr) _target->SetActive(true);
    SetEnabled(false);
}

}  // namespace rr
