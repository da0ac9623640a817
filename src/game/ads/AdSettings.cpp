#include "game/ads/AdSettings.h"

#include "engine/Engine.h"
#include "engine/Json.h"
#include "game/frame/GameSettings.h"

namespace snack {

namespace {

// A key outside this list makes Load refuse the file, so a new setting has to be added here as
// well as read below.
const char* const kKeys[] = {"enabled", "platform", "sdkKey", "units", "testDevices"};

// The value is never part of the message: some of these fields are secrets.
bool ReadText(const Json* v, const std::string& where, std::string& out, std::string& error) {
  // A null pointer means the key was not found, which gives the "is missing" message; a number or
  // a list gives "must be text in quotes".
  if (!v || !v->IsString()) {
    error = where + (v ? " must be text in quotes" : " is missing");
    return false;
  }
  out = v->AsString();
  return true;
}

// Where the key of member `index` of the object at `depth` inside the
// top-level member `parent` (-1: the document's own object) is, as "line L,
// column C". A member is named by its place, never by its text: a key or a
// unit id pasted in the wrong place must not reach the log.
std::string KeyPlace(const std::vector<JsonKeyAt>& keys, int parent, size_t index) {
  int top = -1;
  size_t seen = 0;
  for (const JsonKeyAt& key : keys) {
    if (key.depth == 1) ++top;
    const bool inside = parent < 0 ? key.depth == 1 : key.depth == 2 && top == parent;
    if (inside && seen++ == index) return "line " + std::to_string(key.line) + ", column " + std::to_string(key.column);
  }
  return "a member";
}

int MemberIndex(const Json& doc, const char* key) {
  const Json::Object& members = doc.AsObject();
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].first == key) return static_cast<int>(i);
  return -1;
}

}  // namespace

const std::string& AdSettings::Unit(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial:
      return InterID;
    case AdFormat::Rewarded:
      return RewardedID;
    case AdFormat::Banner:
      return BannerID;
    case AdFormat::MRec:
      return RectBannerID;
    case AdFormat::AppOpen:
      return AppOpenID;
  }
  return InterID;
}

std::string& AdSettings::Unit(AdFormat format) {
  // Casting const away is sound because this overload runs only on a non-const object; it keeps
  // the format switch in one place.
  return const_cast<std::string&>(static_cast<const AdSettings&>(*this).Unit(format));
}

std::filesystem::path AdSettings::FileOf(const Engine& engine) { return engine.config().assetsDir / "ads.json"; }

bool AdSettings::Load(const std::filesystem::path& file, AdSettings& out, std::string& error) {
  const std::string name = file.string();
  Json doc;
  std::vector<JsonKeyAt> keys;
  if (!ReadSettingsFile(file, doc, error, &keys)) return false;
  if (!doc.IsObject()) {
    error = name +
            ": expected {\"enabled\": ..., \"platform\": ..., \"sdkKey\": ..., \"units\": {...}, "
            "\"testDevices\": [...]} at the top";
    return false;
  }
  for (size_t i = 0; i < doc.AsObject().size(); ++i) {
    bool known = false;
    for (const char* k : kKeys) known = known || doc.AsObject()[i].first == k;
    if (!known) {
      error = name + ": " + KeyPlace(keys, -1, i) +
              ": unknown setting (the settings are enabled, platform, sdkKey, units and testDevices)";
      return false;
    }
  }

  AdSettings read;
  const Json* enabled = doc.Find("enabled");
  if (!enabled || !enabled->IsBool()) {
    error = name + ": \"enabled\" " + (enabled ? "must be true or false" : "is missing");
    return false;
  }
  read.enabled = enabled->AsBool();
  if (!ReadText(doc.Find("platform"), name + ": \"platform\"", read.platform, error)) return false;
  if (read.platform.empty()) {
    error = name + ": \"platform\" must name the advertising service";
    return false;
  }
  if (!ReadText(doc.Find("sdkKey"), name + ": \"sdkKey\"", read.SdkKey, error)) return false;

  const Json* units = doc.Find("units");
  if (!units || !units->IsObject()) {
    error = name + ": \"units\" " + (units ? "must be an object of unit ids by format" : "is missing");
    return false;
  }
  for (size_t i = 0; i < units->AsObject().size(); ++i) {
    if (!AdFormatNamed(units->AsObject()[i].first)) {
      error = name + ": " + KeyPlace(keys, MemberIndex(doc, "units"), i) +
              ": \"units\" has an unknown format (the formats are Interstitial, Rewarded, Banner, MRec and AppOpen)";
      return false;
    }
  }
  for (AdFormat f : kAdFormats) {
    if (!ReadText(units->Find(AdFormatName(f)), name + ": \"units." + AdFormatName(f) + "\"", read.Unit(f), error))
      return false;
  }

  const Json* devices = doc.Find("testDevices");
  if (!devices || !devices->IsArray()) {
    error = name + ": \"testDevices\" " + (devices ? "must be a list of device ids in quotes" : "is missing");
    return false;
  }
  for (size_t i = 0; i < devices->AsArray().size(); ++i) {
    std::string id;
    if (!ReadText(&devices->AsArray()[i], name + ": \"testDevices\" entry " + std::to_string(i), id, error))
      return false;
    read.TestDevices.push_back(std::move(id));
  }
  out = std::move(read);
  return true;
}

}  // namespace snack
