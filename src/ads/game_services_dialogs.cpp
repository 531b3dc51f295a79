/*
 * Builds the sign-in question, the achievements screen and the unlock notices, each on a root
 * canvas of its own from MakeRoot. MakeRoot also records every root in a shared State, so the
 * destructor can remove what is still on screen. A sign-in answer travels in two steps: a button
 * stores the choice in State, and Update later hands it to the caller, so no answer arrives unless
 * Update is called. Button handlers of the question hold State weakly and do nothing once it is
 * gone.
 */
#include "ads/game_services_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "ads/achievement_toast.h"
#include "ads/overlay_pop.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/back_action.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "shell/localize.h"
#include "shell/sound_manager.h"
#include "shell/ui_kit/buttons.h"
#include "shell/ui_kit/labels.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/pictures.h"

namespace rr {

namespace {
using platform::GameObject;
using platform::ui::TextAnchor;

constexpr float kSignInBackdropAlpha = 0.55f;
constexpr float kScreenBackdropAlpha = 0.6f;
constexpr float kRowHeight = 124.0f;   // canvas units per achievement
constexpr float kFirstRowY = 270.0f;   // canvas units above the panel's centre
constexpr float kTitleWidth = 600.0f;  // canvas units of an achievement's name
constexpr float kStateWidth = 300.0f;  // canvas units of its state
const platform::Color kUnlockedColor = platform::Color::FromHex("#2f8a1f");
const platform::Color kRowShade{0.24f, 0.16f, 0.08f, 0.07f};

// "37%" for progress under 100.
std::string PercentText(double percent) {
    // Rounding down keeps unfinished progress from reading as complete: 99.9 shows as "99%".
    return std::to_string(static_cast<int>(std::floor(std::clamp(percent, 0.0, 100.0)))) + "%";
}

// The state column of a row: unlocked, the counted progress ("3 of 4 cars"), a percentage, or locked.
std::string StateText(const platform::AchievementStatus& achievement) {
    if (achievement.unlocked) return Localize("GameServicesAchievementUnlocked");
    if (achievement.totalSteps > 0) {
        // Steps are worked back from the percentage: 75 percent of 4 gives 3. Rounding to nearest
        // matters for inexact percentages, as 33.3 of 3 gives 0.999 and must read 1.
        const double steps = std::round(std::clamp(achievement.percent, 0.0, 100.0) / 100.0 * achievement.totalSteps);
        std::string text = Localize("AchievementProgressCars");
        // Each placeholder is searched for by itself, so a translation may put them in either
        // order or leave one out. Only its first occurrence is replaced.
        for (const auto& [placeholder, value] : {std::pair{std::string_view("{0}"), static_cast<int>(steps)},
                                                 std::pair{std::string_view("{1}"), achievement.totalSteps}}) {
            const std::size_t at = text.find(placeholder);
            if (at != std::string::npos) text.replace(at, placeholder.size(), std::to_string(value));
        }
        return text;
    }
    // Reached only by achievements without counted steps; zero progress falls through to the
    // locked text.
    if (achievement.percent > 0.0) return PercentText(achievement.percent);
    return Localize("GameServicesAchievementLocked");
}

// Removes a dialog with the pop-out animation.
void Dismiss(GameObject& root, GameObject& panel, platform::ui::RawImage& backdrop) {
    GameObject* target = &root;
    // The root is destroyed from the callback given to PopOut, not here, because the panel and
    // backdrop must still exist while the animation plays.
    overlay::PopOut(panel, backdrop, [target] { platform::Engine::Current().Destroy(*target); });
}
}  // namespace

// Held by shared_ptr so that click handlers can keep a weak reference and notice when the dialogs
// object has gone.
struct GameServicesDialogs::State {
    struct SignIn {
        std::uint64_t id;
        Answer answer;
        std::weak_ptr<void> dialog;  // the dialog's object
        // Empty until a button is pressed, which keeps "not answered yet" apart from a refusal.
        std::optional<bool> choice;
    };
    struct Open {
        GameObject* object;
        // Expires with the object; the raw pointer beside it may be used only while this is alive.
        std::weak_ptr<void> lifetime;
    };
    std::vector<SignIn> signIns;
    std::uint64_t lastId = 0;
    std::vector<Open> open;  // every dialog made, to remove them if the dialogs go first
    std::vector<std::weak_ptr<void>> toasts;  // unlock notices on screen, top one first
};

GameServicesDialogs::GameServicesDialogs(GameServicesDialogsDef def)
    : _def(def), _state(std::make_shared<State>()) {}

// Questions still pending are dropped without calling their answers, as only Update does that.
// Without an engine there is nothing left to destroy the objects through, so the destructor leaves
// at once.
GameServicesDialogs::~GameServicesDialogs() {
    if (!platform::Engine::Exists()) return;
    for (const State::Open& open : _state->open) {
        // A dismissed dialog may already be destroyed while its entry remains, hence the test
        // before the pointer is followed.
        if (!open.lifetime.expired()) platform::Engine::Current().Destroy(*open.object);
    }
}

std::size_t GameServicesDialogs::PendingSignIns() const {
    // Counts a question until Update delivers it, so one whose button was already pressed is still
    // included.
    return _state->signIns.size();
}

GameObject& GameServicesDialogs::MakeRoot(const char* name) const {
    platform::Engine& engine = platform::Engine::Current();
    GameObject& root = ui::MakeCanvas(engine.CreateObject(name), _def.SortingOrder);
    // Keeps the root through a scene change, which would otherwise remove a question before it is
    // answered.
    engine.DontDestroyOnLoad(root);
    auto& open = _state->open;
    // Entries of destroyed roots are swept on each new one, so the list does not grow with every
    // dialog shown during a run.
    open.erase(
        std::remove_if(open.begin(), open.end(), [](const State::Open& o) { return o.lifetime.expired(); }),
        open.end());
    open.push_back({&root, root.LifetimeToken()});
    return root;
}

// Returns at once; the answer comes from a later Update. Several questions can be pending
// together, each with its own entry and id.
void GameServicesDialogs::AskSignIn(Answer answer) {
    GameObject& root = MakeRoot("SignInDialog");
    platform::ui::RawImage& backdrop = ui::AddBackdrop(root, "SignInBackdrop");
    GameObject& panel = ui::AddPanel(root, "SignInPanel", "Sprites/UI/panel",
                                          ui::Placement::At({0.5f, 0.5f}, {0, 0}, {1000, 580}))
                            .GetGameObject();
    ui::AddPicture(panel, "SignInIcon", "Sprites/UI/button_signin",
                   ui::Placement::At({0.5f, 0.5f}, {-330, 168}, {116, 116}));
    ui::AddPanelText(panel, "SignInTitle", Localize("GameServicesSignInTitle"), 60,
                     ui::Placement::At({0.5f, 0.5f}, {64, 168}, {640, 100}), TextAnchor::MiddleLeft);
    platform::ui::Text& message =
        ui::AddPanelText(panel, "SignInMessage", Localize("GameServicesSignInMessage"), 44,
                         ui::Placement::At({0.5f, 0.5f}, {0, 30}, {820, 120}));
    message.WordWrap = true;
    platform::ui::Button& cancel =
        ui::AddPillButton(panel, "SignInCancel", "Sprites/UI/button_grey",
                          ui::Placement::At({0.5f, 0.5f}, {-210, -150}, {360, 120}),
                          {.text = Localize("GameServicesSignInCancel")});
    platform::ui::Button& confirm =
        ui::AddPillButton(panel, "SignInConfirm", "Sprites/UI/button_green",
                          ui::Placement::At({0.5f, 0.5f}, {210, -150}, {360, 120}),
                          {.text = Localize("GameServicesSignInConfirm")});

    // Handlers find their entry by id because Update erases from the vector and new questions can
    // reallocate it, so a pointer or index would go stale.
    const std::uint64_t id = ++_state->lastId;
    _state->signIns.push_back({id, std::move(answer), root.LifetimeToken(), std::nullopt});
    const std::weak_ptr<State> weakState = _state;
    const auto choose = [weakState, id, root = &root, panel = &panel, backdrop = &backdrop, cancel = &cancel,
                         confirm = &confirm](bool signIn) {
        const std::shared_ptr<State> state = weakState.lock();
        if (!state) return;
        const auto found = std::find_if(state->signIns.begin(), state->signIns.end(),
                                        [id](const State::SignIn& s) { return s.id == id; });
        // The first choice stands: a later press finds choice set, or finds no entry once Update
        // has delivered it.
        if (found == state->signIns.end() || found->choice) return;
        // The answer is not called from the click; storing the choice leaves that to Update,
        // outside the button's event.
        found->choice = signIn;
        // Both buttons stay on screen during the closing animation, so they are switched off to
        // keep them from being pressed again.
        cancel->SetInteractable(false);
        confirm->SetInteractable(false);
        SoundManager::Instance().PlayButtonClick();
        Dismiss(*root, *panel, *backdrop);
    };
    confirm.OnClick.Subscribe([choose] { choose(true); });
    cancel.OnClick.Subscribe([choose] { choose(false); });
    cancel.GetGameObject().AddComponent<platform::ui::BackAction>();  // Escape declines
    overlay::PopIn(panel, backdrop, kSignInBackdropAlpha);
}

void GameServicesDialogs::ShowAchievements(const std::vector<platform::AchievementStatus>& achievements) {
    GameObject& root = MakeRoot("AchievementsScreen");
    platform::ui::RawImage& backdrop = ui::AddBackdrop(root, "AchievementsBackdrop");
    GameObject& panel = ui::AddPanel(root, "AchievementsPanel", "Sprites/UI/panel",
                                          ui::Placement::At({0.5f, 0.5f}, {0, 0}, {1240, 1000}))
                            .GetGameObject();

    const auto unlocked = std::count_if(achievements.begin(), achievements.end(),
                                        [](const platform::AchievementStatus& a) { return a.unlocked; });
    ui::AddPicture(panel, "AchievementsIcon", "Sprites/UI/button_achievements",
                   ui::Placement::At({0.5f, 0.5f}, {-510, 392}, {112, 112}));
    ui::AddPanelText(panel, "AchievementsTitle", Localize("GameServicesAchievementsTitle"), 62,
                     ui::Placement::At({0.5f, 0.5f}, {-110, 392}, {680, 100}), TextAnchor::MiddleLeft);
    ui::AddPicture(panel, "AchievementsCountIcon", "Sprites/UI/cup_gold",
                   ui::Placement::At({0.5f, 0.5f}, {250, 392}, {72, 72}));
    ui::AddPanelText(panel, "AchievementsCount",
                     std::to_string(unlocked) + " / " + std::to_string(achievements.size()), 54,
                     ui::Placement::At({0.5f, 0.5f}, {380, 392}, {180, 90}), TextAnchor::MiddleLeft);

    for (std::size_t i = 0; i < achievements.size(); ++i) {
        const platform::AchievementStatus& achievement = achievements[i];
        // Rows run downwards from the first: row 0 is at 270, row 1 at 146, row 5 at -350. The row
        // is 10 units lower in height than this step, which leaves a gap between neighbours.
        const float y = kFirstRowY - kRowHeight * static_cast<float>(i);
        const std::string name = "Achievement" + std::to_string(i);
        GameObject& row =
            ui::Node(panel, name, ui::Placement::At({0.5f, 0.5f}, {0, y}, {1080, kRowHeight - 10.0f}));
        // Every other row is shaded, starting with the first, to help the eye follow a line. The
        // shade is decoration, so it is kept from catching pointer input.
        if (i % 2 == 0) {
            auto& shade = row.AddComponent<platform::ui::Image>();
            shade.SetColor(kRowShade);
            shade.RaycastTarget = false;
        }
        ui::AddPicture(row, name + "Cup",
                       achievement.unlocked ? "Sprites/UI/cup_gold" : "Sprites/UI/cup_empty",
                       ui::Placement::At({0.0f, 0.5f}, {62, 0}, {92, 92}));
        const platform::Color textColor = achievement.unlocked ? ui::kPanelTextColor : ui::kPanelMutedColor;
        // Positions name a text's centre, so half the width is added: centre 420 with width 600
        // covers 120 to 720. The cup before it ends at 108, and the state column, set from the
        // right edge of the 1080 wide row, begins at 760.
        const float textX = 120 + kTitleWidth * 0.5f;
        platform::ui::Text& title =
            ui::AddPanelText(row, name + "Title", Localize(achievement.titleKey), 42,
                             ui::Placement::At({0.0f, 0.5f}, {textX, 22}, {kTitleWidth, 58}),
                             TextAnchor::MiddleLeft, textColor);
        // Translated names differ in length, so the text is fitted to its column to stay clear of
        // the state beside it.
        ui::FitWidth(title, kTitleWidth);
        // An empty key means no description; the title keeps its raised position either way.
        if (!achievement.descriptionKey.empty()) {
            platform::ui::Text& description =
                ui::AddPanelText(row, name + "Description", Localize(achievement.descriptionKey), 30,
                                 ui::Placement::At({0.0f, 0.5f}, {textX, -28}, {kTitleWidth, 44}),
                                 TextAnchor::MiddleLeft, ui::kPanelMutedColor);
            ui::FitWidth(description, kTitleWidth);
        }
        platform::ui::Text& state = ui::AddPanelText(
            row, name + "State", StateText(achievement), 40,
            ui::Placement::At({1.0f, 0.5f}, {-20 - kStateWidth * 0.5f, 0}, {kStateWidth, 90}),
            TextAnchor::MiddleRight, achievement.unlocked ? kUnlockedColor : ui::kPanelMutedColor);
        ui::FitWidth(state, kStateWidth);
    }

    platform::ui::Button& close = ui::AddRoundButton(panel, "AchievementsClose", "Sprites/UI/button_close",
                                                     ui::Placement::At({1.0f, 1.0f}, {-84, -96}, {112, 112}));
    // The screen reports nothing back, so its handler needs no State, only the objects to close.
    // Switching the button off first prevents a second press from starting another Dismiss on the
    // same root.
    close.OnClick.Subscribe([root = &root, panel = &panel, backdrop = &backdrop, close = &close] {
        close->SetInteractable(false);
        SoundManager::Instance().PlayButtonClick();
        Dismiss(*root, *panel, *backdrop);
    });
    close.GetGameObject().AddComponent<platform::ui::BackAction>();  // Escape closes
    overlay::PopIn(panel, backdrop, kScreenBackdropAlpha);
}

void GameServicesDialogs::ShowUnlocked(const platform::AchievementStatus& achievement) {
    auto& toasts = _state->toasts;
    // Expired notices must go before the count is taken, because the size is passed on as the new
    // notice's place: with one still showing, it gets 1.
    toasts.erase(std::remove_if(toasts.begin(), toasts.end(), [](const auto& t) { return t.expired(); }),
                 toasts.end());
    GameObject& root = MakeRoot("AchievementToast");
    ShowAchievementToast(root, achievement, static_cast<int>(toasts.size()));
    // Added after the count, so a notice does not count itself; the first one gets 0.
    toasts.push_back(root.LifetimeToken());
}

void GameServicesDialogs::Update() {
    // Answers may ask again: take the due ones out first.
    std::vector<State::SignIn> due;
    auto& signIns = _state->signIns;
    for (auto it = signIns.begin(); it != signIns.end();) {
        // A pressed button makes the question due without waiting for the closing animation. An
        // expired dialog was removed with no choice made, and would otherwise stay pending for
        // good.
        if (it->choice || it->dialog.expired()) {
            due.push_back(std::move(*it));
            // erase returns the following element, so the iterator advances only in the other
            // branch.
            it = signIns.erase(it);
        } else {
            ++it;
        }
    }
    for (State::SignIn& signIn : due) {
        // A dialog that vanished without a choice counts as declined. An empty answer is allowed
        // and skipped.
        if (signIn.answer) signIn.answer(signIn.choice.value_or(false));
    }
}

}  // namespace rr
