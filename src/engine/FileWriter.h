#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace snack {

// How every file the game writes is written: the store, the log, the note of
// who holds the data folder, analytics, recordings, screenshots and caches.
// One rule for all of them: nothing is written through a symbolic link, into
// a file that has other names (hard links), or by cutting a file short in
// place.
//
//  - A file that is replaced is written whole to a temporary file of its own
//    beside it ("<file>.tmp-<pid>-<n>", made afresh with O_EXCL | O_NOFOLLOW,
//    so it never follows a link nor meets another writer's file), synced,
//    and renamed over the old one, and then the folder is synced: a crash
//    leaves the old file or the new one. An old file that is a link, or not
//    a regular file, is refused and left as it is. One with other names is
//    replaced by the rename; the other names keep the old contents.
//  - A file that only grows (the log, analytics) is opened with O_NOFOLLOW
//    and refused when it is a link, not a regular file, or has other names.
//
// A refusal or a failing call is an error naming the path and the reason;
// what a refused file means for the game is the caller's to decide.
// Thread-safe: caches are written from the threads that make them.
class FileWriter {
 public:
  // The calls the writer makes, one to one with the system's (-1 with errno
  // set on failure), so tests can make any of them fail: a full disk, a
  // failing sync or rename.
  class Ops {
   public:
    virtual ~Ops() = default;
    virtual int Open(const std::filesystem::path& path, int flags, unsigned mode);
    virtual long Write(int fd, const char* bytes, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int Link(const std::filesystem::path& from, const std::filesystem::path& to);
  };

  // Whether a replacement is synced to the disk before and after its rename.
  // Caches and the log, which the game makes again, need not wait for it.
  enum class Durability { Synced, Unsynced };

  // What a path names, without following a link.
  struct Entry {
    enum class Kind { Missing, Regular, Link, Other } kind = Kind::Missing;
    nlink_t names = 0;  // hard links of a regular file
    int error = 0;      // errno when it could not be looked at (kind Other)
  };
  static Entry Inspect(const std::filesystem::path& path);
  // Why a file of this kind is not written, or empty when it may be:
  // `appending` also refuses a file with other names.
  static std::string Refusal(const std::filesystem::path& path, const Entry& entry, bool appending);

  // A replacement being written: a temporary file beside the file that
  // takes its name at Commit. Dropped uncommitted, the temporary goes.
  class Pending {
   public:
    Pending() = default;
    Pending(Pending&& other) noexcept;
    Pending& operator=(Pending&& other) noexcept;
    ~Pending();

    // Adds bytes; after a failure the rest is not written and Commit reports
    // the first failure.
    bool Write(std::string_view bytes);
    // Syncs (when Synced), renames over the file and syncs the folder. False
    // with the reason; the old file is then in place unless the folder could
    // not be synced, when the new one is there but may not outlive a power cut.
    bool Commit(std::string* error);
    void Abandon();
    bool IsOpen() const { return fd_ >= 0; }
    const std::filesystem::path& Temporary() const { return temporary_; }

   private:
    friend class FileWriter;
    Ops* ops_ = nullptr;
    int fd_ = -1;
    std::filesystem::path file_;
    std::filesystem::path temporary_;
    Durability durability_ = Durability::Synced;
    std::string problem_;  // the first failure of Write
  };

  // nullptr: the system's calls.
  explicit FileWriter(Ops* ops = nullptr);
  // Tests: the calls to use from now on; nullptr for the system's. The
  // writer does not own them.
  void UseOps(Ops* ops);

  // Starts a replacement of `file`. False with the reason when the file is
  // refused or no temporary file can be made.
  bool Begin(const std::filesystem::path& file, Pending& out, std::string* error,
             Durability durability = Durability::Synced) const;
  // Begin, Write and Commit in one.
  bool Replace(const std::filesystem::path& file, std::string_view bytes, std::string* error,
               Durability durability = Durability::Synced) const;
  // Opens `file` for appending, and reading back what it holds (made when
  // missing, `created` then true). -1 with the reason when it is refused or
  // cannot be opened.
  int OpenAppend(const std::filesystem::path& file, bool* created, std::string* error) const;
  // Writes every byte to an open file; false with errno set (ENOSPC for a
  // write that took nothing).
  bool WriteAll(int fd, std::string_view bytes) const;
  // Keeps the file's present contents under `base`, or "<base>-2", "<base>-3"
  // ... the first name not taken, never replacing anything there: a second
  // name of the same file (it is only ever replaced, never written into),
  // else a copy. False with the reason; `kept` is the name used.
  bool KeepAside(const std::filesystem::path& file, const std::filesystem::path& base, std::filesystem::path* kept,
                 std::string* error) const;

  // Removes the temporary files that writers of `file` left behind
  // ("<file>.tmp", "<file>.tmp-*"; never a folder, and a link only as a
  // name). With `onlyOfGoneProcesses`, only those whose process has ended;
  // otherwise all (the caller holds the folder).
  static void RemoveTemporaries(const std::filesystem::path& file, bool onlyOfGoneProcesses);
  // Reads a whole regular file that is no link, up to `limit` bytes. False
  // with `missing` set when nothing is there, else with `problem` set.
  static bool ReadOwn(const std::filesystem::path& file, std::size_t limit, std::string& bytes, bool& missing,
                      std::string& problem);
  // The first `count` bytes (fewer when it is shorter) of a regular file that
  // is no link; false with `problem` set when it is missing, a link or not a
  // regular file, or cannot be read.
  static bool ReadHead(const std::filesystem::path& file, std::size_t count, std::string& head, std::string& problem);
  // The process behind a "<pid>" number has ended.
  static bool ProcessGone(pid_t pid);

 private:
  Ops* ops_;
};

}  // namespace snack
