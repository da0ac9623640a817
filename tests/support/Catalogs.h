#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestEngine.h"
#include "support/TestFiles.h"

namespace snack::test {

// The header of a test catalogue: German's plural rule unless told.
inline std::string PoHeader(const std::string& plural = "nplurals=2; plural=(n != 1);") {
  return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Plural-Forms: " + plural +
         "\\n\"\n\n";
}

// `po` compiled by gettext's msgfmt (with --check) into
// <folder>/<code>/LC_MESSAGES/snackshift.mo, as the build compiles po/; false
// when msgfmt refuses it. `options` go to msgfmt ("--endianness=big").
inline bool CompileCatalog(const std::filesystem::path& folder, const std::string& code, const std::string& po,
                           const std::string& options = std::string()) {
  const std::filesystem::path source = folder / (code + ".po");
  const std::filesystem::path mo = folder / code / "LC_MESSAGES" / "snackshift.mo";
  WriteFile(source, po);
  std::filesystem::create_directories(mo.parent_path());
  const std::string command =
      "msgfmt --check " + options + " -o '" + mo.string() + "' '" + source.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

}  // namespace snack::test
