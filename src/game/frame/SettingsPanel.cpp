#include "game/frame/SettingsPanel.h"

#include <iterator>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/frame/Consent.h"
#include "game/frame/LanguageSetting.h"
#include "game/frame/SceneHelpers.h"
#include "game/frame/SoundManager.h"

namespace snack {

namespace {

// The knob covers one end of a switch's track and its word sits at the other.
constexpr float kWordOffset = 22;

Toggle* ToggleOf(const Ref<SceneObject>& object) { return object ? object->GetComponent<Toggle>() : nullptr; }

}  // namespace

void SettingsPanel::Describe(TypeBuilder<SettingsPanel>& b) {
  b.Base<Component>();
  b.Method("Open", &SettingsPanel::Open);
  b.Method("Close", &SettingsPanel::Close);
  b.Method("StepMusic", &SettingsPanel::StepMusic);
  b.Method("StepEffects", &SettingsPanel::StepEffects);
  b.Method("StepLanguage", &SettingsPanel::StepLanguage);
  b.Method("OnSoundChanged", &SettingsPanel::OnSoundChanged);
  b.Method("OnFullscreenChanged", &SettingsPanel::OnFullscreenChanged);
  b.Method("OnPrivacyChanged", &SettingsPanel::OnPrivacyChanged);
}

std::string SettingsPanel::FindChildren() {
  ChildFinder find;
  Ref<SceneObject> root(&Owner());
  card_ = find.Need(root, "Card");
  auto volume = [&](const char* row) {
    Ref<SceneObject> r = find.Need(card_, row);
    Ref<SceneObject> fill = find.Need(r, "Level/Fill");
    return VolumeRow{ImageOf(fill), find.NeedText(r, "Value")};
  };
  auto toggle = [&](const char* row, const char* control) {
    Ref<SceneObject> t = find.Need(find.Need(card_, row), control);
    return SwitchRow{ToggleOf(t), find.NeedText(t, "Word")};
  };
  music_ = volume("MusicRow");
  effects_ = volume("EffectsRow");
  sound_ = toggle("SoundRow", "Sound");
  fullscreen_ = toggle("FullscreenRow", "Fullscreen");
  privacy_ = toggle("PrivacyRow", "Privacy");
  language_ = find.NeedText(find.Need(card_, "LanguageRow"), "Name");
  std::string problems = find.Problems();
  for (const SwitchRow* row : {&sound_, &fullscreen_, &privacy_})
    if (!row->toggle && problems.empty()) problems = "a settings switch has no Toggle";
  return problems;
}

std::string SettingsPanel::OnSceneBuilt() { return FindChildren(); }

void SettingsPanel::Awake() {
  // A copy of a loaded panel (a screen made from its template) finds its own.
  if (std::string missing = FindChildren(); !missing.empty())
    engine().log.Error(Owner().Path() + ": SettingsPanel: " + missing);
}

bool SettingsPanel::CloseIn(const SceneObject& screen) {
  SettingsPanel* open = screen.GetComponentInChildren<SettingsPanel>();
  if (open) open->Close();
  return open != nullptr;
}

bool SettingsPanel::OpenAnywhere(const Engine& engine) { return !engine.FindObjectsOfType<SettingsPanel>().empty(); }

void SettingsPanel::Click() {
  if (SoundManager* sound = SoundManager::Instance(engine())) sound->PlayClick();
}

void SettingsPanel::Open() {
  if (Owner().ActiveSelf()) return;
  Click();
  Owner().SetActive(true);
  PlayPanelTween(card_);
}

void SettingsPanel::Close() {
  if (!Owner().ActiveSelf()) return;
  Click();
  ResetPanelTween(card_);
  Owner().SetActive(false);
  engine().prefs.RequestFlush();
}

void SettingsPanel::OnEnable() {
  Refresh();
  watch_ = engine().settings.Watch([this](const PlayerSettings&, const std::string&) { Refresh(); });
}

void SettingsPanel::OnDisable() {
  engine().settings.Unwatch(watch_);
  watch_ = 0;
}

void SettingsPanel::OnDestroy() { OnDisable(); }

void SettingsPanel::StepMusic(int steps) {
  Click();
  engine().settings.StepMusicVolume(steps);
}

void SettingsPanel::StepEffects(int steps) {
  Click();
  engine().settings.StepEffectsVolume(steps);
}

void SettingsPanel::StepLanguage(int steps) {
  Click();
  constexpr int kCount = static_cast<int>(std::size(kGameLanguages));
  const GameLanguage* shown = FindGameLanguage(engine().translations.Language());
  const int direction = steps < 0 ? -1 : 1;
  int at = (shown ? static_cast<int>(shown - kGameLanguages) : 0) + steps - direction;
  // A language whose catalogue cannot be read is passed over, so the row never sticks on it.
  for (int tries = 1; tries < kCount; ++tries) {
    at = ((at + direction) % kCount + kCount) % kCount;
    std::string why;
    if (ChangeLanguage(engine(), kGameLanguages[at].code, &why)) break;
    engine().log.Warning("settings: " + why);
  }
  Refresh();
}

bool SettingsPanel::SwitchOn(const SwitchRow& row) const { return row.toggle && row.toggle->isOn; }

void SettingsPanel::OnSoundChanged() {
  Click();
  engine().settings.SetMuted(!SwitchOn(sound_));
}

void SettingsPanel::OnFullscreenChanged() {
  Click();
  engine().settings.SetFullscreen(SwitchOn(fullscreen_));
}

void SettingsPanel::OnPrivacyChanged() {
  Click();
  Consent::Change(engine(), SwitchOn(privacy_));
  Refresh();
}

void SettingsPanel::ShowVolume(const VolumeRow& row, int percent) {
  if (Image* fill = row.fill.get()) fill->SetFillAmount(static_cast<float>(percent) / PlayerSettings::kMaxVolume);
  SetLabel(row.value, std::to_string(percent) + " %");
}

void SettingsPanel::ShowSwitch(const SwitchRow& row, bool on, const char* onWord, const char* offWord) {
  if (Toggle* t = row.toggle.get()) t->SetIsOnWithoutNotify(on);
  if (Text* word = row.word.get()) {
    word->text = on ? onWord : offWord;
    word->Owner().localPosition.x = on ? -kWordOffset : kWordOffset;
  }
}

void SettingsPanel::Refresh() {
  const PlayerSettings& s = engine().settings;
  ShowVolume(music_, s.MusicVolume());
  ShowVolume(effects_, s.EffectsVolume());
  ShowSwitch(sound_, !s.Muted(), N_("On"), N_("Off"));
  ShowSwitch(fullscreen_, s.Fullscreen(), N_("On"), N_("Off"));
  ShowSwitch(privacy_, Consent::Given(engine()), N_("Yes"), N_("No"));
  const GameLanguage* language = FindGameLanguage(engine().translations.Language());
  SetLabel(language_, language ? language->name : engine().translations.Language());
  engine().MarkChanged();
}

}  // namespace snack
