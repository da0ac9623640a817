#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/FileWriter.h"
#include "engine/Log.h"

namespace snack {

// The game's only persistent data: 32-bit integers under text keys.
//
// The file is plain text so a player can read and diff it:
//
//   snackshift-prefs <version>
//   <key>\t<value>          one line per key, sorted by key
//   end <count> <checksum>
//
// Keys are UTF-8 text (a file may hold any bytes, and they load); backslash,
// tab, line breaks and other control bytes are written as \\, \t, \n, \r or
// \xHH. Values are decimal. The checksum, 16 lowercase hex digits, is taken
// over every byte before the "end" line, and the file ends with a newline
// after it, so a truncated or altered file is caught on load. Its two
// versions differ only in that sum:
//
//  - version 1: FNV-1a (64-bit) over those bytes;
//  - version 2: the lines taken in blocks of kBlockLines (the last may be
//    shorter), each block's FNV-1a taken on its own, and the checksum the
//    FNV-1a of the header line carried on over the blocks' sums in order, a
//    64-bit word at a time (xor the sum in, multiply by the FNV prime).
//
// Both load. A file smaller than kLargeFileBytes (every store the game makes
// for itself, by far) is written as version 1, which every build of the game
// reads; a larger one as version 2, so that a save sums again only the
// blocks it changed: FNV-1a goes one byte after the other, and over a large
// file takes longer than writing it.
class PrefStore {
 public:
  using Entries = std::vector<std::pair<std::string, int32_t>>;

  // The largest file Load reads. SetInt refuses what would make the file
  // larger, so whatever is saved loads again.
  static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
  // From this many bytes before its "end" line, the file is written as
  // version 2.
  static constexpr std::size_t kLargeFileBytes = 64 * 1024;
  // The lines of a block in version 2's checksum.
  static constexpr std::size_t kBlockLines = 64;

  // The file calls a flush makes (the writer's), so tests can make any of
  // them fail: a full disk, a failing sync or rename.
  using FileOps = FileWriter::Ops;

  // Does not touch the file until Load.
  PrefStore(std::filesystem::path file, Log& log);

  // Replaces the contents with the file's. A missing file is an empty store.
  // A file that cannot be read or understood is renamed to
  // "<name>.damaged-<YYYYMMDD-HHMMSS>" (with -2, -3 ... when taken) so the
  // player's data is never lost, with one warning naming both paths, and the
  // store starts empty. If it cannot even be renamed, the store starts empty
  // and refuses to flush so the damaged file is never overwritten. Temporary
  // files a killed writer left behind ("<name>.tmp", "<name>.tmp-*") are
  // removed; a folder of that name is left alone. A file that is a symbolic
  // link is neither read nor ever written (the game never writes through a
  // link): the store is refused (see Refusal) and stays empty.
  void Load();
  // Why the store's file cannot be used at all (it is a symbolic link), for
  // the game to stop its start on; empty when it can.
  const std::string& Refusal() const;

  bool HasKey(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  // Only a new key or a changed value makes the store dirty. A key that is
  // not UTF-8, or a key or value that would make the file larger than Load
  // reads back, is refused: nothing changes and the result is false, with
  // the reason in `why` when given, else in the log as an error.
  bool SetInt(std::string_view key, int32_t value, std::string* why = nullptr);

  // Writes the file if anything changed since the last successful flush.
  // The write is atomic (FileWriter: a temporary file of this writer's own,
  // "<file>.tmp-<pid>-<n>", created afresh so it never follows a link; fsync;
  // rename over the file; fsync the folder), so a crash leaves either the old
  // or the new file. A symbolic link in the file's place is refused, never
  // followed. On failure the error names the path and the reason, the data
  // stays in memory, the store stays dirty, and the result is false.
  bool Flush();
  bool Dirty() const;

  // Asks for a flush at the end of the current frame (the engine's Frame
  // calls FlushIfRequested before anything is drawn), so any number of
  // requests in one frame write the file at most once.
  void RequestFlush();
  bool FlushRequested() const;
  // Flushes when a flush was requested since the last call; true when
  // nothing was asked for or the flush succeeded.
  bool FlushIfRequested();

  // Tests: the file calls to use from now on; nullptr for the system's. The
  // store does not own them.
  void UseFileOps(FileOps* ops);

  Entries All() const;
  const std::filesystem::path& File() const;
  // Files written so far by Flush (tests: a clean flush writes nothing).
  int FlushWrites() const;

  // The file text for the given entries, in the given order, in the version
  // a save writes it.
  static std::string Format(const Entries& entries);
  // Reads file text into entries sorted by key. On damage returns nothing
  // and sets `problem` to what is wrong, with the line number.
  static std::optional<Entries> Parse(std::string_view text, std::string& problem);

 private:
  Entries::const_iterator Find(std::string_view key) const;
  void SetAside(const std::string& problem);

  std::filesystem::path file_;
  Log& log_;
  FileWriter writer_;
  Entries entries_;
  // The bytes of the file for entries_ without its closing line.
  std::size_t bodyBytes_ = 0;
  bool dirty_ = false;
  bool flushRequested_ = false;
  // Set when a damaged file could not be moved aside: flushing would destroy it.
  bool keepOffFile_ = false;
  std::string refusal_;
  int flushWrites_ = 0;

  // The file's text (the header and the lines, without the end line) as the
  // last flush made it, in blocks of kBlockLines lines, kept so that the next
  // flush makes again and sums again only the blocks that changed.
  struct Block {
    std::size_t offset;  // where its first line starts in text_
    uint64_t sum;        // FNV-1a of its lines
    bool changed;        // a value on one of its lines changed since
  };
  // Brings text_ and blocks_ up to date with entries_.
  void RemakeText();
  // Writes block `b`'s lines into text_ at its offset, where there is room
  // for them, and takes its sum; where its lines end.
  std::size_t WriteBlock(std::size_t b);
  // Above this many changed blocks a flush makes everything from the first
  // of them again rather than moving the rest of the text once for each.
  static constexpr std::size_t kMostChangedInPlace = 16;
  std::string text_;
  std::vector<Block> blocks_;
  // The first block whose lines have moved (a key was added in it or before
  // it): from there on the text is made again whole. No more than
  // blocks_.size(); blocks from it on in blocks_ are out of date.
  std::size_t remakeFrom_ = 0;
};

}  // namespace snack
