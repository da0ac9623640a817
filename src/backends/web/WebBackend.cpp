#include "backends/web/WebBackend.h"

#include <algorithm>
#include <utility>

#include "backends/web/RepaintPlan.h"
#include "engine/i18n/Marks.h"

namespace snack {

namespace {

// TRANSLATORS: the title of the browser's tab, the game's name.
constexpr const char* kTitle = N_("Snack Shift");

// The page's keys as the engine's events.
constexpr std::pair<WebBackend::Key, Key> kKeys[] = {
    {WebBackend::Key::Tab, Key::Tab},       {WebBackend::Key::ShiftTab, Key::ShiftTab},
    {WebBackend::Key::Left, Key::Left},     {WebBackend::Key::Right, Key::Right},
    {WebBackend::Key::Up, Key::Up},         {WebBackend::Key::Down, Key::Down},
    {WebBackend::Key::Enter, Key::Enter},   {WebBackend::Key::Space, Key::Space},
    {WebBackend::Key::Escape, Key::Escape}, {WebBackend::Key::M, Key::M},
    {WebBackend::Key::Minus, Key::Minus},   {WebBackend::Key::Plus, Key::Plus},
    {WebBackend::Key::F11, Key::F11},
};

PaintFrame FrameOf(const std::vector<float>& records, size_t count, const DrawList& list, const DeviceView& view) {
  PaintFrame frame;
  frame.records = records.data();
  frame.count = static_cast<int>(count);
  frame.clear = list.clear;
  frame.view = view;
  return frame;
}

}  // namespace

int WebBackend::StoreFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  int result = PrefStore::FileOps::Rename(from, to);
  // The rename is the save's last step: the new file is whole.
  if (result == 0) page_.Saved();
  return result;
}

WebBackend::WebBackend(Page& page) : page_(page), audio_(page), storeFiles_(page), records_(page) {}

WebBackend::~WebBackend() {
  if (engine_) {
    engine_->log.RemoveSink(logSink_);
    engine_->prefs.UseFileOps(nullptr);
    engine_->SetPlatform(nullptr);
  }
}

bool WebBackend::Open(Engine& engine, std::string* /*error*/) {
  engine_ = &engine;
  engine.SetAudio(&audio_);
  engine.SetPlatform(this);
  engine.prefs.UseFileOps(&storeFiles_);
  logSink_ = engine.log.AddSink([this](LogLevel level, std::string_view text) { page_.Log(level, std::string(text)); });
  // Every picture is named to the page now, so it can decode them all
  // before the first frame asks for them.
  records_.DefineSprites(engine.assets);
  return true;
}

void WebBackend::Resize(int width, int height) {
  DeviceView view(width, height);
  if (view == view_) return;
  view_ = view;
  needRepaint_ = true;
}

void WebBackend::Pointer(PointerTranslator::Kind kind, PointerTranslator::Device device, int id, double x, double y) {
  pointers_.Handle(kind, device, id, view_.ToLogical(x, y));
}

bool WebBackend::KeyAction(int key) {
  if (key == static_cast<int>(Key::Back)) {
    InputEvent back;
    back.type = InputEventType::Back;
    keys_.push_back(back);
    return true;
  }
  for (auto [page, engineKey] : kKeys) {
    if (static_cast<int>(page) != key) continue;
    keys_.push_back(InputEvent::Pressed(engineKey));
    return true;
  }
  return false;
}

void WebBackend::PadPlugged(int pad, const std::string& name) {
  pads_.Forget(pad);
  if (engine_) engine_->log.Info("game controller plugged in: " + (name.empty() ? std::string("unnamed") : name));
}

void WebBackend::PadUnplugged(int pad) {
  pads_.Forget(pad);
  if (engine_) engine_->log.Info("game controller pulled out");
}

void WebBackend::PadState(int pad, uint32_t buttons, float x, float y) {
  pads_.Read(pad, buttons, x, y);
  for (const InputEvent& e : pads_.Take()) keys_.push_back(e);
}

void WebBackend::PageFullscreen(bool on) { pageFullscreen_ = on; }

void WebBackend::SetHidden(bool hidden) {
  pause_ = hidden;
  // What was on the canvas may be gone when the tab comes back.
  if (!hidden) needRepaint_ = true;
}

bool WebBackend::WantsFrame(const Engine& engine, int slots) {
  slots_ += std::max(0, slots);
  if (slots_ == 0) return false;
  std::optional<Ticks> idle = engine.IdleFor();
  bool quiet = idle && !changedLastFrame_ && !needRepaint_ && keys_.empty() && !pause_ && !pageFullscreen_ &&
               engine.input.Queued().empty();
  // The pointer's events wait in the translator until the frame takes them.
  std::vector<InputEvent> waiting = pointers_.Take();
  for (const InputEvent& e : waiting) engine_->input.Push(e);
  if (!waiting.empty()) quiet = false;
  return !(quiet && slots_ * kSlotTicks < *idle);
}

bool WebBackend::PollEvents(Engine& engine) {
  for (const InputEvent& e : pointers_.Take()) engine.input.Push(e);
  for (const InputEvent& e : keys_) engine.input.Push(e);
  keys_.clear();
  if (pageFullscreen_) {
    // The page is already as the setting now says: it need not be told.
    engine.settings.SetFullscreen(*pageFullscreen_);
    fullscreenTold_ = *pageFullscreen_;
    pageFullscreen_.reset();
  }
  if (pause_) {
    engine.ApplicationPause(*pause_);
    pause_.reset();
  }
  return true;
}

Ticks WebBackend::NextFrameDelta() {
  // A frame the driver asks for, or the first, covers one slot.
  Ticks delta = std::max(1, slots_) * kSlotTicks;
  slots_ = 0;
  return delta;
}

void WebBackend::Present(const Engine& engine) {
  // The page follows the player's wish (the settings panel, F11) and the
  // language, from the first frame on.
  if (fullscreenTold_ != engine.settings.Fullscreen()) {
    fullscreenTold_ = engine.settings.Fullscreen();
    page_.SetFullscreen(*fullscreenTold_);
  }
  if (languageTold_ != engine.translations.Version()) {
    languageTold_ = engine.translations.Version();
    const std::string* title = engine.translations.Find("", kTitle);
    page_.ShowLanguage(engine.translations.Language(), title ? *title : kTitle);
  }
  if (havePainted_ && !needRepaint_ && engine.Changes() == paintedChanges_) {
    changedLastFrame_ = false;
    return;
  }
  paintedChanges_ = engine.Changes();
  DrawList list = engine.BuildDrawList();
  records_.Encode(list, view_, scratch_, scratchBounds_);
  PaintFrame frame = FrameOf(scratch_, scratchBounds_.size(), list, view_);
  bool whole = !havePainted_ || needRepaint_;
  if (!whole) {
    RepaintPlan::Result plan =
        RepaintPlan::Plan(painted_, paintedBounds_, scratch_, scratchBounds_, DrawRecords::kFloats, view_.Screen());
    whole = plan.whole;
    frame.rects = std::move(plan.rects);
  }
  frame.whole = whole;
  painted_.swap(scratch_);
  paintedBounds_.swap(scratchBounds_);
  havePainted_ = true;
  needRepaint_ = false;
  changedLastFrame_ = whole || !frame.rects.empty();
  if (!changedLastFrame_) return;
  page_.Paint(frame);
  ++framesPainted_;
  if (!whole) ++partialPaints_;
}

bool WebBackend::WriteScreenshot(const DrawList& list, const std::filesystem::path& file, std::string* error) {
  DeviceView shot(kLogicalWidth, kLogicalHeight);
  std::vector<float> records;
  std::vector<DeviceRect> bounds;
  records_.Encode(list, shot, records, bounds);
  return page_.Screenshot(FrameOf(records, bounds.size(), list, shot), file.string(), error);
}

bool WebBackend::OpenUrl(const std::string& url) {
  // Only web pages: never a script, a file or another program's address.
  if (url.rfind("https://", 0) != 0) {
    if (engine_) engine_->log.Warning("not opening \"" + url + "\": only https:// addresses are opened");
    return false;
  }
  if (page_.OpenUrl(url)) return true;
  if (engine_) engine_->log.Warning("the browser did not open " + url + " (a blocked pop-up?)");
  return false;
}

}  // namespace snack
