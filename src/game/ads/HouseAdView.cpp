#include "game/ads/HouseAdView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/i18n/Phrase.h"
#include "game/ads/HouseAdService.h"
#include "game/frame/StoredKeys.h"

namespace snack {

namespace {

// A card's text: "{level}" is the highest donut-shop level the player can play.
Phrase CardText(const std::string& text, const Engine& engine) {
  return Phrase(text).With("level", std::max(1, engine.prefs.GetInt(keys::kUnlockedLevels)));
}

void SetText(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void SetText(const Ref<Text>& label, Phrase phrase) {
  if (label) label->Say(std::move(phrase));
}

void Show(const Ref<SceneObject>& o, bool on) {
  // ShowTime calls this every frame, so the object is switched only when its state differs.
  if (o && o->ActiveSelf() != on) o->SetActive(on);
}

}  // namespace

void HouseAdView::Describe(TypeBuilder<HouseAdView>& b) {
  b.Base<Component>();
  b.Field("background", &HouseAdView::background);
  b.Field("headline", &HouseAdView::headline);
  b.Field("line", &HouseAdView::line);
  b.Field("picture", &HouseAdView::picture);
  b.Field("pictureSize", &HouseAdView::pictureSize);
  b.Field("icon", &HouseAdView::icon);
  b.Field("closeButton", &HouseAdView::closeButton);
  b.Field("countdown", &HouseAdView::countdown);
  b.Field("countdownLabel", &HouseAdView::countdownLabel);
  b.Field("rewardBar", &HouseAdView::rewardBar);
  b.Field("rewardFill", &HouseAdView::rewardFill);
  b.Field("rewardLabel", &HouseAdView::rewardLabel);
  b.Method("Close", &HouseAdView::Close);
}

void HouseAdView::Fill(AdFormat format, const HouseAdCard& card, Ticks startedAt, Ticks closableAt) {
  format_ = format;
  startedAt_ = startedAt;
  closableAt_ = closableAt;
  const Engine& e = engine();
  SetText(headline, CardText(card.headline, e));
  SetText(line, CardText(format == AdFormat::Banner ? card.banner : card.line, e));
  if (icon) icon->sprite.asset = e.assets.FindSprite(card.icon);
  if (picture) {
    const SpriteAsset* art = e.assets.FindSprite(card.picture);
    picture->sprite.asset = art;
    // As large as the box allows without changing the picture's shape.
    if (art && art->width > 0 && art->height > 0) {
      float scale = std::min(pictureSize.x / art->width, pictureSize.y / art->height);
      picture->size = {art->width * scale, art->height * scale};
    }
  }
  Show(rewardBar, format == AdFormat::Rewarded);
  ShowTime();
}

void HouseAdView::SetWidth(float width) {
  if (background && width > 0) background->size.x = width;
}

// Real time, since the game's own time may be held still behind a full-screen advert.
bool HouseAdView::Closable() const { return engine().time.RealNow() >= closableAt_; }

void HouseAdView::Update() {
  if (IsFullScreen(format_)) ShowTime();
}

void HouseAdView::ShowTime() {
  if (!IsFullScreen(format_)) {
    Show(closeButton, false);
    Show(countdown, false);
    return;
  }
  const Ticks now = engine().time.RealNow();
  const bool closable = now >= closableAt_;
  Show(closeButton, closable);
  Show(countdown, !closable);
  const double left = TicksToSeconds(std::max<Ticks>(0, closableAt_ - now));
  const int whole = static_cast<int>(std::ceil(left));
  SetText(countdownLabel, std::to_string(whole));
  if (format_ != AdFormat::Rewarded) return;
  const Ticks length = closableAt_ - startedAt_;
  if (rewardFill)
    rewardFill->SetFillAmount(length > 0 ? static_cast<float>(static_cast<double>(now - startedAt_) / length) : 1.0f);
  if (closable)
    SetText(rewardLabel, N_("Reward earned! You can close the video"));
  else
    SetText(rewardLabel, Phrase(NP_("Your reward in {n} second", "Your reward in {n} seconds"), whole));
}

void HouseAdView::Close() {
  // The time is checked here too, so a call that arrives before the button is shown does nothing.
  if (!IsFullScreen(format_) || !Closable()) return;
  if (HouseAdService* service = HouseAdService::Current(engine())) service->Close(format_);
}

}  // namespace snack
