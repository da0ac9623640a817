#include "game/frame/SettingsNote.h"

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/ui/TweenScale.h"

namespace snack {

namespace {

constexpr const char* kPrefab = "SettingsNote";

// The note of one engine, once made.
struct NoteSlot {
  Ref<SettingsNote> note;
  bool failed = false;  // the prefab did not load: said once, never tried again
};

}  // namespace

void SettingsNote::Describe(TypeBuilder<SettingsNote>& b) {
  b.Base<Component>();
  b.Field("pill", &SettingsNote::pill);
  b.Field("label", &SettingsNote::label);
  b.Field("seconds", &SettingsNote::seconds);
  b.Method("Say", static_cast<void (SettingsNote::*)(const std::string&)>(&SettingsNote::Say));
}

void SettingsNote::Install(Engine& engine) {
  engine.settings.Watch([&engine](const PlayerSettings&, const std::string& note) {
    if (!note.empty()) Show(engine, engine.settings.Note());
  });
}

void SettingsNote::Show(Engine& engine, const Phrase& text) {
  NoteSlot& slot = engine.Local<NoteSlot>();
  if ((!slot.note || slot.note->Owner().IsDestroyed()) && !slot.failed) {
    try {
      SceneObject* made = engine.loader().InstantiatePrefab(kPrefab, nullptr);
      auto* note = made->GetComponent<SettingsNote>();
      if (!note) {
        engine.DestroyImmediately(made);
        throw SceneError(std::string("prefab ") + kPrefab + " has no SettingsNote on its root");
      }
      engine.DontDestroyOnLoad(made);
      slot.note = note;
    } catch (const SceneError& e) {
      slot.failed = true;
      engine.log.Error(std::string("the settings' note cannot be shown: ") + e.what());
    }
  }
  if (SettingsNote* note = slot.note.get()) note->Say(text);
}

void SettingsNote::Say(const std::string& text) { Say(Phrase(text)); }

void SettingsNote::Say(const Phrase& note) {
  if (Text* l = label.get()) l->Say(note);
  if (SceneObject* p = pill.get()) {
    p->SetActive(true);
    if (auto* pop = p->GetComponent<TweenScale>()) {
      pop->ResetToBeginning();
      pop->PlayForward();
    }
  }
  engine().MarkChanged();
  StopAllRoutines();
  StartRoutine(HideLater());
}

Routine SettingsNote::HideLater() {
  co_await WaitRealSeconds(seconds);
  if (SceneObject* p = pill.get()) p->SetActive(false);
}

}  // namespace snack
