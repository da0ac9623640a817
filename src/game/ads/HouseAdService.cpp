#include "game/ads/HouseAdService.h"

#include "engine/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "game/ads/HouseAdView.h"

namespace snack {

namespace {

// Above every screen of the game, its loading cover included.
constexpr int32_t kStageOrder = 1000;

// Banners are 50 logical pixels high; a medium rectangle is 300x250.
constexpr float kBannerHeight = 50;
constexpr float kBannerWidth = 320;
constexpr Vec2 kRectSize{300, 250};

// Kept per engine through Engine::Local, which lets a view find its service without holding a
// pointer to it.
struct Live {
  HouseAdService* service = nullptr;
};

const char* PrefabOf(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "ads/HouseBanner";
    case AdFormat::MRec:
      return "ads/HouseRect";
    default:
      return "ads/HouseFullScreen";
  }
}

// Centre of a banner of `size` at `position`, in the screen canvas's units
// (origin at the screen centre, y up).
Vec3 PlaceAt(AdPosition position, Vec2 size) {
  // A view is placed by its centre, so half its size is taken off the screen edge: a banner 50
  // high has its centre 25 below the top, and the 300x250 rectangle sits 150 in from the right and
  // 125 up from the bottom. Any position other than TopCenter lands at the bottom right.
  const float halfW = kLogicalWidth / 2.0f;
  const float halfH = kLogicalHeight / 2.0f;
  if (position == AdPosition::TopCenter) return {0, halfH - size.y / 2, 0};
  return {halfW - size.x / 2, -halfH + size.y / 2, 0};
}

}  // namespace

HouseAdService::HouseAdService(Engine& engine, HouseAdCatalogue catalogue)
    : engine_(engine), catalogue_(std::move(catalogue)) {
  engine_.Local<Live>().service = this;
}

HouseAdService::~HouseAdService() {
  // Cleared only while it still points here, so a service made later for the same engine keeps its
  // registration.
  if (engine_.Local<Live>().service == this) engine_.Local<Live>().service = nullptr;
  if (SceneObject* stage = stage_.get()) engine_.Destroy(stage);
}

HouseAdService* HouseAdService::Current(Engine& engine) { return engine.Local<Live>().service; }

void HouseAdService::SetConsent(bool granted) {
  std::lock_guard<std::mutex> hold(mutex_);
  consent_ = granted;
}

bool HouseAdService::ConsentGranted() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return consent_;
}

bool HouseAdService::Started() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return started_;
}

void HouseAdService::Start(const AdSettings& account, AdServiceEvents& events) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // starting_ is never reset, so a second Start changes nothing. A missing key returns before
    // the flag is set, which leaves a later Start with a key free to go ahead.
    if (starting_) return;
    if (account.SdkKey.empty()) {
      engine_.log.Warning("house adverts: the account has no key (\"sdkKey\" in " +
                          AdSettings::FileOf(engine_).string() + "), so the service does not start");
      return;
    }
    starting_ = true;
  }
  // Both are set before the job is posted, because the job uses events_ on the service thread. The
  // service does not own the events object, which must outlive the jobs.
  account_ = account;
  events_ = &events;
  jobs_.Post(Now() + SecondsToTicks(catalogue_.startSeconds), [this] {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      started_ = true;
    }
    // Reported after the lock is released: mutex_ is not recursive, so a listener that called
    // IsLoaded or Load from here would otherwise deadlock.
    events_->OnStarted();
  });
}

void HouseAdService::Load(AdFormat format) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    Slot& slot = SlotOf(format);
    // At most one load per format is under way. Showing a banner or medium rectangle does not
    // clear its loaded flag, so after hiding it can come back without another wait.
    if (!started_ || slot.loading || slot.loaded) return;
    slot.loading = true;
  }
  jobs_.Post(Now() + SecondsToTicks(catalogue_.LoadSeconds(format)), [this, format] {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      SlotOf(format).loading = false;
      SlotOf(format).loaded = true;
    }
    events_->OnLoaded(format);
  });
}

bool HouseAdService::IsLoaded(AdFormat format) const {
  std::lock_guard<std::mutex> hold(mutex_);
  return SlotOf(format).loaded;
}

bool HouseAdService::IsShowing(AdFormat format) const { return views_[static_cast<size_t>(format)].get() != nullptr; }

SceneObject* HouseAdService::View(AdFormat format) const { return views_[static_cast<size_t>(format)].get(); }

bool HouseAdService::Show(AdFormat format) {
  if (!IsFullScreen(format) || fullScreen_) return false;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!SlotOf(format).loaded) return false;
    // The advert is used up before its view is built, and given back below if the view cannot be
    // opened.
    SlotOf(format).loaded = false;
  }
  if (!OpenView(format)) {
    std::lock_guard<std::mutex> hold(mutex_);
    SlotOf(format).loaded = true;  // still there for a later try
    return false;
  }
  fullScreen_ = format;
  ReportImpression(format);
  if (format == AdFormat::Rewarded) {
    uint64_t show = 0;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      // Each showing gets its own number, which its reward job carries. The first video gets 1; if
      // it is closed before the job runs, Close raises the counter to 2, the job finds a mismatch
      // and no reward is reported.
      show = ++rewardShow_;
    }
    // The video plays to its end on the service's side; the reward comes
    // from there, not from the screen.
    jobs_.Post(Now() + SecondsToTicks(catalogue_.rewardedSeconds), [this, show] {
      {
        std::lock_guard<std::mutex> hold(mutex_);
        if (rewardShow_ != show) return;
      }
      events_->OnReward();
    });
  }
  return true;
}

void HouseAdService::Close(AdFormat format) {
  // A second close, or one for a format that is not on screen, stops here, so OnClosed is reported
  // once per showing.
  if (fullScreen_ != format) return;
  fullScreen_.reset();
  CloseView(format);
  if (format == AdFormat::Rewarded) {
    std::lock_guard<std::mutex> hold(mutex_);
    ++rewardShow_;
  }
  // Posted rather than called, so that the listener hears of the close from the service thread,
  // like the other events.
  jobs_.Post(Now(), [this, format] { events_->OnClosed(format); });
}

void HouseAdService::ShowBanner(AdFormat format, AdPosition position, float width) {
  if (IsFullScreen(format)) return;
  Placement& p = placements_[static_cast<size_t>(format)];
  Placement wanted{true, position, width};
  // Position and width are applied only when a view opens, so a change closes the old view and the
  // next Update opens a new one. An unchanged request keeps the view and reports no further
  // impression.
  if (IsShowing(format) && (p.position != position || p.width != width)) CloseView(format);
  p = wanted;
  Load(format);
}

void HouseAdService::HideBanner(AdFormat format) {
  if (IsFullScreen(format)) return;
  placements_[static_cast<size_t>(format)].wanted = false;
  CloseView(format);
}

void HouseAdService::Update(Ticks realNow) {
  jobs_.AdvanceTo(realNow);
  // A banner asked for before it had loaded comes up now.
  for (AdFormat f : {AdFormat::Banner, AdFormat::MRec}) {
    Placement& p = placements_[static_cast<size_t>(f)];
    if (!p.wanted || IsShowing(f) || !IsLoaded(f)) continue;
    if (OpenView(f))
      ReportImpression(f);
    else
      p.wanted = false;  // said once in the log; the next request tries again
  }
}

SceneObject* HouseAdService::Stage() {
  if (SceneObject* stage = stage_.get(); stage && !stage->IsDestroyed()) return stage;
  SceneObject* stage = engine_.CreateObject("HouseAdverts");
  auto* canvas = stage->AddComponent<Canvas>();
  canvas->screenSpace = true;
  canvas->sortingOrder = kStageOrder;
  engine_.DontDestroyOnLoad(stage);
  stage_ = stage;
  return stage;
}

SceneObject* HouseAdService::OpenView(AdFormat format) {
  const size_t i = static_cast<size_t>(format);
  SceneObject* view = nullptr;
  try {
    view = engine_.loader().InstantiatePrefab(PrefabOf(format), Stage());
  } catch (const SceneError& e) {
    engine_.log.Error(std::string("house adverts: cannot show the ") + AdFormatName(format) + " advert: " + e.what());
    return nullptr;
  }
  view->name = AdFormatName(format);
  if (IsFullScreen(format)) {
    // A canvas of its own keeps it over a banner that comes up after it.
    auto* over = view->AddComponent<Canvas>();
    over->screenSpace = true;
    over->sortingOrder = kStageOrder + 1;
  }
  auto* ad = view->GetComponent<HouseAdView>();
  if (!ad) {
    engine_.log.Error(std::string("house adverts: prefab ") + PrefabOf(format) + " has no HouseAdView");
    engine_.DestroyImmediately(view);
    return nullptr;
  }
  // Advanced only once the prefab has proved usable, so a failed try does not use up a card. With
  // three cards the order is 0, 1, 2, 0.
  const HouseAdCard& card = catalogue_.cards[nextCard_++ % catalogue_.cards.size()];
  const Ticks now = Now();
  // Formats without a wait, such as app-open, can be closed at once. An interstitial opened at 100
  // s with a 5 s wait can be closed from 105 s.
  Ticks closableAt = now;
  if (format == AdFormat::Interstitial) closableAt += SecondsToTicks(catalogue_.interstitialCloseSeconds);
  if (format == AdFormat::Rewarded) closableAt += SecondsToTicks(catalogue_.rewardedSeconds);
  ad->Fill(format, card, now, closableAt);
  if (!IsFullScreen(format)) {
    const Placement& p = placements_[i];
    // A banner width of zero or less means the standard 320; the medium rectangle ignores the
    // requested width.
    const float width = format == AdFormat::Banner ? (p.width > 0 ? p.width : kBannerWidth) : kRectSize.x;
    if (format == AdFormat::Banner) ad->SetWidth(width);
    view->localPosition = PlaceAt(p.position, format == AdFormat::Banner ? Vec2{width, kBannerHeight} : kRectSize);
  }
  views_[i] = view;
  return view;
}

void HouseAdService::CloseView(AdFormat format) {
  Ref<SceneObject>& view = views_[static_cast<size_t>(format)];
  if (SceneObject* o = view.get()) {
    // Switched off first, so it leaves the screen now whenever Destroy takes effect. Clearing the
    // reference below makes IsShowing false at once.
    o->SetActive(false);
    engine_.Destroy(o);
  }
  view = nullptr;
}

void HouseAdService::ReportImpression(AdFormat format) {
  // Built here and copied into the job, so the service thread does not read account_ or
  // catalogue_.
  AdImpression impression{account_.Unit(format), AdFormatName(format), catalogue_.network, 0.0};
  jobs_.Post(Now(), [this, impression] { events_->OnPaidImpression(impression); });
}

}  // namespace snack
