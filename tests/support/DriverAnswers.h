#pragma once

#include <string>

#include "engine/Json.h"

namespace snack::test {

// Whether a driver's answer says it carried the command out.
inline bool IsOk(const Json& answer) {
  const Json* ok = answer.Find("ok");
  return ok && ok->IsBool() && ok->AsBool();
}

// The message of an answer that was not ok; empty when it has none.
inline std::string ErrorOf(const Json& answer) {
  const Json* e = answer.Find("error");
  return e && e->IsString() ? e->AsString() : std::string();
}

}  // namespace snack::test
