#include "game/frame/GameSettings.h"

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Json.h"

namespace snack {

namespace {

// `out` is written only on success, and `error` only on failure.
bool ReadAddress(const Json& doc, const char* key, const std::string& file, std::string& out, std::string& error) {
  const Json* v = doc.Find(key);
  if (!v) {
    error = file + ": \"" + key + "\" is missing";
    return false;
  }
  if (!v->IsString()) {
    error = file + ": \"" + key + "\" must be an address in quotes, got " + v->Dump();
    return false;
  }
  // Only secure web addresses are handed to the browser.
  if (v->AsString().rfind("https://", 0) != 0 || v->AsString().size() <= 8) {
    // The bare prefix ends up here too: it is 8 characters long, so at least one more must follow.
    error = file + ": \"" + key + "\" must be an https:// address, got \"" + v->AsString() + "\"";
    return false;
  }
  out = v->AsString();
  return true;
}

}  // namespace

std::filesystem::path GameSettings::FileOf(const Engine& engine) { return engine.config().assetsDir / "settings.json"; }

bool ReadSettingsFile(const std::filesystem::path& file, Json& doc, std::string& error, std::vector<JsonKeyAt>* keys) {
  const std::string name = file.string();
  std::ifstream in(file);
  if (!in) {
    error = name + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    doc = ParseJson(text.str(), keys);
  } catch (const JsonError& e) {
    error = name + ": " + e.what();
    return false;
  }
  return true;
}

namespace {

bool ReadDocument(const std::filesystem::path& file, Json& doc, std::string& error) {
  if (!ReadSettingsFile(file, doc, error)) return false;
  if (!doc.IsObject()) {
    error = file.string() + ": expected {\"moreGamesUrl\": ..., \"privacyUrl\": ..., \"storePageUrl\": ...} at the top";
    return false;
  }
  return true;
}

}  // namespace

bool GameSettings::Address(const std::filesystem::path& file, const std::string& key, std::string& url,
                           std::string& error) {
  Json doc;
  // The && stops at the first failure, so no key is looked up in an unread document and the first
  // error message is kept.
  return ReadDocument(file, doc, error) && ReadAddress(doc, key.c_str(), file.string(), url, error);
}

bool GameSettings::Load(const std::filesystem::path& file, GameSettings& out, std::string& error) {
  std::string name = file.string();
  Json doc;
  if (!ReadDocument(file, doc, error)) return false;
  // Filled separately so that a bad third address leaves `out` as it was, not half replaced.
  GameSettings read;
  if (!ReadAddress(doc, "moreGamesUrl", name, read.moreGamesUrl, error)) return false;
  if (!ReadAddress(doc, "privacyUrl", name, read.privacyUrl, error)) return false;
  if (!ReadAddress(doc, "storePageUrl", name, read.storePageUrl, error)) return false;
  out = read;
  return true;
}

}  // namespace snack
