#include "engine/PrefStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Utf8.h"
#include "support/TestFiles.h"

namespace snack {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as given, and an existing file is emptied first.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The checksums the file format documents, computed independently of the store.
constexpr uint64_t kPrime = 0x100000001b3ULL;

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= kPrime;
  }
  return hash;
}

std::string Hex(uint64_t value) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
  return buf;
}

// Version 2: the header line's FNV-1a, carried on over the FNV-1a of each
// block of 64 lines.
uint64_t BlockedSum(const std::string& text) {
  const std::size_t headerEnd = text.find('\n') + 1;
  uint64_t sum = Fnv1a(text.substr(0, headerEnd));
  std::string block;
  int lines = 0;
  for (std::size_t i = headerEnd; i < text.size(); ++i) {
    block += text[i];
    if (text[i] == '\n' && ++lines == 64) {
      sum = (sum ^ Fnv1a(block)) * kPrime;
      block.clear();
      lines = 0;
    }
  }
  if (!block.empty()) sum = (sum ^ Fnv1a(block)) * kPrime;
  return sum;
}

// Closes hand-written file text with a correct end line, so a test can show
// that the store rejects the contents themselves and not just the checksum:
// in version 1, or in version 2 when the text's header says so.
std::string Seal(const std::string& body, int count) {
  const uint64_t sum = body.starts_with("snackshift-prefs 2\n") ? BlockedSum(body) : Fnv1a(body);
  return body + "end " + std::to_string(count) + " " + Hex(sum) + "\n";
}

// Tells a rewritten file from an untouched one even when the contents match: replacement by rename
// brings a new inode, and writing in place would change the time.
struct FileId {
  ino_t inode;
  timespec modified;
};

FileId Identify(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return {info.st_ino, info.st_mtim};
}

// Gives each test its own folder and a log whose messages are collected in lines_. Stores made by
// a test share that log, so an empty lines_ means none of them reported anything.
class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the six X characters in place, so it needs a writable string, which then
    // holds the real path.
    std::string pattern = (fs::temp_directory_path() / "snack-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.txt";
    log_.SetStderr(false);
    log_.AddSink([this](LogLevel level, std::string_view msg) { lines_.emplace_back(level, std::string(msg)); });
  }

  // Some tests take permissions away, and then the folder could not be emptied, so the owner's
  // rights come back first. Errors go to ec because a test that has already failed may have left
  // anything behind.
  void TearDown() override {
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(dir_, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  std::vector<std::string> Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& [l, msg] : lines_)
      if (l == level) out.push_back(msg);
    return out;
  }

  // Finds files moved aside from prefs.txt by name: eight digits, six digits, and a counter such
  // as -2 when the plain name was taken. Files that a test put there under such a name are counted
  // too.
  std::vector<fs::path> SetAsideFiles() const {
    static const std::regex name(R"(prefs\.txt\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (std::regex_match(entry.path().filename().string(), name)) out.push_back(entry.path());
    return out;
  }

  fs::path dir_;
  fs::path file_;
  Log log_;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

TEST_F(PrefStoreTest, RoundTripsAwkwardKeysAndExtremeValues) {
  // Keys that could break a line-based format: tabs and line breaks, backslashes, a NUL, the empty
  // key, and keys that look like the version line or the end line. The NUL key needs its length of
  // 8, or the literal would stop after three characters.
  const PrefStore::Entries written = {
      {"", 7},
      {"coins", std::numeric_limits<int32_t>::max()},
      {"debt", std::numeric_limits<int32_t>::min()},
      {"zero", 0},
      {"minus one", -1},
      {"tab\there", 1},
      {"new\nline", 2},
      {"carriage\rreturn", 3},
      {"back\\slash", 4},
      {"\\t is not a tab", 5},
      {"trailing backslash\\", 6},
      {std::string("nul\0byte", 8), 8},
      {"\x01\x1f\x7f controls", 9},
      {"end 0 0000000000000000", 10},
      {"snackshift-prefs 1", 11},
      {" spaced ", 12},
      {"donut \xF0\x9F\x8D\xA9 \xC3\xBC", 13},
  };
  {
    PrefStore first(file_, log_);
    first.Load();
    for (const auto& [key, value] : written) first.SetInt(key, value);
    ASSERT_TRUE(first.Flush());
  }

  PrefStore second(file_, log_);
  second.Load();
  // All() gives the entries in key order, while the list above is not sorted.
  PrefStore::Entries expected = written;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(second.All(), expected);
  for (const auto& [key, value] : written) {
    EXPECT_TRUE(second.HasKey(key)) << key;
    EXPECT_EQ(second.GetInt(key, 99), value) << key;
  }
  // Loading is not a change, so a freshly read store has nothing to save.
  EXPECT_FALSE(second.Dirty());
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PrefStoreTest, WritesHumanReadableVersionedText) {
  PrefStore store(file_, log_);
  store.Load();
  store.SetInt("level.donut.3", -2);
  store.SetInt("coins", 150);
  store.SetInt("odd\tkey\\", 1);
  ASSERT_TRUE(store.Flush());
  // The tab inside the key is written as a backslash and t, and the backslash as two, so the only
  // real tab on a line is the one before the value. Entries come out in key order, not in the
  // order they were set.
  std::string body = "snackshift-prefs 1\ncoins\t150\nlevel.donut.3\t-2\nodd\\tkey\\\\\t1\n";
  EXPECT_EQ(test::ReadFile(file_), Seal(body, 3));
  EXPECT_EQ(PrefStore::Format(store.All()), Seal(body, 3));
}

TEST_F(PrefStoreTest, AcceptsHandWrittenFileWithKeysOutOfOrder) {
  // The order of lines does not matter when reading, and \x41 is read as the letter A, which makes
  // the key hexA.
  WriteBytes(file_, Seal("snackshift-prefs 1\nzeta\t1\nalpha\t2\nhex\\x41\t3\n", 3));
  PrefStore store(file_, log_);
  store.Load();
  EXPECT_EQ(store.All(), (PrefStore::Entries{{"alpha", 2}, {"hexA", 3}, {"zeta", 1}}));
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PrefStoreTest, MissingFileIsAnEmptyStoreSilently) {
  PrefStore store(file_, log_);
  store.Load();
  EXPECT_TRUE(store.All().empty());
  EXPECT_FALSE(store.Dirty());
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_EQ(store.GetInt("coins"), 0);
  EXPECT_EQ(store.GetInt("coins", -5), -5);
  EXPECT_TRUE(lines_.empty());
  // Loading must not create the file or anything beside it.
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PrefStoreTest, OnlyNewKeysAndChangedValuesMakeItDirty) {
  PrefStore store(file_, log_);
  store.Load();
  // GetInt would answer 0 for a missing key anyway, but HasKey would differ, so storing 0 counts
  // as a change.
  store.SetInt("coins", 0);
  EXPECT_TRUE(store.Dirty()) << "a new key is a change even at the default value";
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(store.Dirty());
  store.SetInt("coins", 0);
  EXPECT_FALSE(store.Dirty());
  store.SetInt("coins", 1);
  EXPECT_TRUE(store.Dirty());
  EXPECT_EQ(store.GetInt("coins"), 1);
}

TEST_F(PrefStoreTest, CleanFlushWritesNothing) {
  {
    PrefStore seed(file_, log_);
    seed.Load();
    seed.SetInt("coins", 10);
    ASSERT_TRUE(seed.Flush());
    // FlushWrites counts flushes that really wrote; the second Flush succeeds without adding to
    // it.
    EXPECT_EQ(seed.FlushWrites(), 1);
    EXPECT_TRUE(seed.Flush());
    EXPECT_EQ(seed.FlushWrites(), 1);
  }
  std::string before = test::ReadFile(file_);
  FileId id = Identify(file_);

  PrefStore store(file_, log_);
  store.Load();
  EXPECT_TRUE(store.Flush());
  // Setting the value already stored leaves the store clean, so the next Flush has nothing to
  // write.
  store.SetInt("coins", 10);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.FlushWrites(), 0);

  FileId after = Identify(file_);
  EXPECT_EQ(after.inode, id.inode);
  EXPECT_EQ(after.modified.tv_sec, id.modified.tv_sec);
  EXPECT_EQ(after.modified.tv_nsec, id.modified.tv_nsec);
  EXPECT_EQ(test::ReadFile(file_), before);

  store.SetInt("coins", 11);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.FlushWrites(), 1);
  EXPECT_NE(Identify(file_).inode, id.inode) << "a real write replaces the file by rename";
  EXPECT_FALSE(fs::exists(dir_ / "prefs.txt.tmp"));
}

TEST_F(PrefStoreTest, FlushCreatesMissingFolders) {
  // Neither a nor b exists yet. Load accepts that silently, and Flush makes both.
  fs::path nested = dir_ / "a" / "b" / "prefs.txt";
  PrefStore store(nested, log_);
  store.Load();
  store.SetInt("level", 3);
  ASSERT_TRUE(store.Flush());
  PrefStore reread(nested, log_);
  reread.Load();
  EXPECT_EQ(reread.GetInt("level"), 3);
  EXPECT_EQ(store.File(), nested);
}

// Shared by the failed-write cases: the old file must survive whole, the
// new data must stay in memory and dirty, and the error must say where and why.
class PrefStoreFailedWriteTest : public PrefStoreTest {
 protected:
  void SetUp() override {
    // Leaves a good file with 10 coins on disk and a store that wants to save 20. The store is an
    // optional because its path is known only here, after the base set-up.
    PrefStoreTest::SetUp();
    PrefStore seed(file_, log_);
    seed.Load();
    seed.SetInt("coins", 10);
    ASSERT_TRUE(seed.Flush());
    original_ = test::ReadFile(file_);
    store_.emplace(file_, log_);
    store_->Load();
    store_->SetInt("coins", 20);
  }

  // Expects exactly one error in lines_ and no earlier successful flush of store_, so a caller
  // that loops has to clear lines_ between rounds.
  void ExpectFailedFlushKeptEverything(const std::string& reason) {
    EXPECT_FALSE(store_->Flush());
    EXPECT_EQ(test::ReadFile(file_), original_);
    EXPECT_TRUE(store_->Dirty());
    EXPECT_EQ(store_->GetInt("coins"), 20);
    EXPECT_EQ(store_->FlushWrites(), 0);
    auto errors = Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
  }

  // A failed flush must not leave the store stuck: once the cause is gone, the same unsaved value
  // goes out without being set again.
  void ExpectLaterFlushSucceeds() {
    ASSERT_TRUE(store_->Flush());
    EXPECT_FALSE(store_->Dirty());
    PrefStore reread(file_, log_);
    reread.Load();
    EXPECT_EQ(reread.GetInt("coins"), 20);
  }

  std::string original_;
  std::optional<PrefStore> store_;
};

// What a killed writer or a hostile folder can leave where older versions put
// their temporary file: none of it may block a save or be followed.
TEST_F(PrefStoreFailedWriteTest, StaleTemporaryInTheWayNeitherBlocksSavingNorIsFollowed) {
  const fs::path stale = dir_ / "prefs.txt.tmp";
  const fs::path victim = dir_ / "victim.txt";
  struct Case {
    const char* what;
    std::function<void()> make;
    bool removedAtLoad;
  };
  const std::vector<Case> cases = {
      {"a folder",
       [&] {
         fs::create_directory(stale);
         WriteBytes(stale / "keep", "x");
       },
       false},
      {"a link to another file",
       [&] {
         WriteBytes(victim, "not yours");
         fs::create_symlink(victim, stale);
       },
       true},
      {"a dangling link", [&] { fs::create_symlink(dir_ / "nowhere", stale); }, true},
      {"a half-written file", [&] { WriteBytes(stale, "snackshift-prefs 1\ncoi"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(stale);
    c.make();
    store_->SetInt("coins", store_->GetInt("coins") + 1);
    ASSERT_TRUE(store_->Flush());
    PrefStore reread(file_, log_);
    reread.Load();
    EXPECT_EQ(reread.GetInt("coins"), store_->GetInt("coins"));
    EXPECT_EQ(fs::exists(fs::symlink_status(stale)), !c.removedAtLoad) << "Load clears what a writer left";
    EXPECT_FALSE(fs::exists(dir_ / "nowhere")) << "the link was not followed";
  }
  EXPECT_EQ(test::ReadFile(victim), "not yours");
  EXPECT_TRUE(Messages(LogLevel::Error).empty());
}

// Two copies of the game saving into one folder at once: each has its own
// temporary file, so neither takes the other's away or renames it in half
// written.
TEST_F(PrefStoreFailedWriteTest, AnotherWritersTemporaryFileIsNeverTouched) {
  const fs::path theirs = dir_ / "prefs.txt.tmp";
  // Written after store_ was loaded, because a Load would clear a file of this name; this step
  // tests Flush alone.
  WriteBytes(theirs, "the other copy is half way through");
  ASSERT_TRUE(store_->Flush());
  EXPECT_EQ(test::ReadFile(theirs), "the other copy is half way through");

  // The other copy saves in the middle of this one's write.
  struct SaveMidWrite : PrefStore::FileOps {
    PrefStore* other = nullptr;
    long Write(int fd, const char* bytes, std::size_t size) override {
      // The pointer is cleared before the nested save, so that save happens once, in front of the
      // first bytes this store writes. The other store uses the default operations and does not
      // come back here.
      if (other) std::exchange(other, nullptr)->Flush();
      return PrefStore::FileOps::Write(fd, bytes, size);
    }
  } ops;
  // Not loaded, so it holds only its own key. Its file is renamed into place first and is then
  // replaced by the outer save, which is why its key is missing from the final contents.
  PrefStore other(file_, log_);
  other.SetInt("other", 1);
  ops.other = &other;
  store_->UseFileOps(&ops);
  store_->SetInt("coins", 30);
  ASSERT_TRUE(store_->Flush());
  EXPECT_EQ(other.FlushWrites(), 1);
  PrefStore reread(file_, log_);
  reread.Load();
  EXPECT_EQ(reread.All(), (PrefStore::Entries{{"coins", 30}})) << "the last complete write wins, whole";
  EXPECT_TRUE(Messages(LogLevel::Error).empty());
  EXPECT_TRUE(Messages(LogLevel::Warning).empty());
}

TEST_F(PrefStoreFailedWriteTest, ReadOnlyFolderLeavesOldFileIntact) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  // Reading and entering stay allowed, so the old file can still be compared, but no new file can
  // be made in the folder.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  ExpectFailedFlushKeptEverything(std::strerror(EACCES));
  fs::permissions(dir_, fs::perms::owner_all);
  ExpectLaterFlushSucceeds();
}

TEST_F(PrefStoreTest, FolderBlockedByAFileIsAnErrorNamingThePath) {
  WriteBytes(dir_ / "blocker", "not a folder");
  fs::path blocked = dir_ / "blocker" / "prefs.txt";
  PrefStore store(blocked, log_);
  store.Load();
  store.SetInt("coins", 1);
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.Dirty());
  // The file that stands where a folder is needed must not be removed to make room.
  EXPECT_EQ(test::ReadFile(dir_ / "blocker"), "not a folder");
  auto errors = Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(blocked.string()), std::string::npos) << errors[0];
}

struct DamageCase {
  const char* name;
  std::string bytes;
};

// GoogleTest calls this to show a parameter, so a failure names the case instead of printing its
// raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string ValidFile() { return Seal("snackshift-prefs 1\ncoins\t150\nlevel.burger.2\t3\nsound\t1\n", 3); }

// Turns 150 into 950. The line stays well formed and the length stays the same, so only the
// checksum can give the change away.
std::string WithDigitChanged(std::string text) {
  text[text.find("150")] = '9';
  return text;
}

std::string Line(const std::string& keyAndValue) { return Seal("snackshift-prefs 1\n" + keyAndValue + "\n", 1); }

// The lines of a version 2 file of 200 keys: three whole blocks of 64 lines
// and one of 8.
std::vector<std::string> BlockLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i) lines.push_back("key." + std::to_string(1000 + i) + "\t" + std::to_string(i * 7));
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string Version2File() { return Seal("snackshift-prefs 2\n" + Joined(BlockLines()), 200); }

// Version2File with its lines changed after it was sealed; every change here
// keeps the count of keys, so only the checksum can catch it.
std::string Version2FileWith(const std::function<void(std::vector<std::string>&)>& change) {
  const std::string sealed = Version2File();
  std::vector<std::string> lines = BlockLines();
  change(lines);
  return "snackshift-prefs 2\n" + Joined(lines) + sealed.substr(sealed.rfind("end "));
}

std::string WithVersion(std::string text, char version) {
  text[17] = version;
  return text;
}

class PrefStoreDamageTest : public PrefStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefStoreDamageTest, IsSetAsideWithOneWarningAndTheStoreStartsEmpty) {
  const std::string& bytes = GetParam().bytes;
  WriteBytes(file_, bytes);
  PrefStore store(file_, log_);
  store.Load();

  EXPECT_TRUE(store.All().empty());
  EXPECT_FALSE(store.Dirty());
  EXPECT_FALSE(fs::exists(file_));
  auto aside = SetAsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(test::ReadFile(aside[0]), bytes);

  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].first, LogLevel::Warning);
  // The space after the path matters: the set-aside name begins with the same path, so without it
  // that name alone would satisfy the check.
  EXPECT_NE(lines_[0].second.find(file_.string() + " "), std::string::npos) << lines_[0].second;
  EXPECT_NE(lines_[0].second.find(aside[0].string()), std::string::npos) << lines_[0].second;

  // Having moved the damaged file away, the store may save again, and the new file must leave the
  // kept copy alone.
  store.SetInt("coins", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(test::ReadFile(aside[0]), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefStoreDamageTest,
    ::testing::Values(DamageCase{"Empty", ""}, DamageCase{"NotOurs", "volume=7\nmusic=on\n"},
                      DamageCase{"Binary", std::string("\0\xff\x13garbage\0", 11)},
                      DamageCase{"NewerVersion", Seal("snackshift-prefs 3\ncoins\t1\n", 1)},
                      DamageCase{"CutInTheMiddle", ValidFile().substr(0, ValidFile().size() / 2)},
                      DamageCase{"LastNewlineCut", ValidFile().substr(0, ValidFile().size() - 1)},
                      DamageCase{"ChecksumCut", ValidFile().substr(0, ValidFile().size() - 5)},
                      DamageCase{"EndLineMissing", "snackshift-prefs 1\ncoins\t150\n"},
                      DamageCase{"HeaderOnly", "snackshift-prefs 1\n"},
                      DamageCase{"ChangedValue", WithDigitChanged(ValidFile())},
                      DamageCase{"TrailingGarbage", ValidFile() + "extra\n"},
                      DamageCase{"CountMismatch", Seal("snackshift-prefs 1\ncoins\t150\n", 2)},
                      DamageCase{"LetterInValue", Line("coins\t12x")}, DamageCase{"EmptyValue", Line("coins\t")},
                      DamageCase{"PlusSign", Line("coins\t+5")}, DamageCase{"SpaceBeforeValue", Line("coins\t 5")},
                      DamageCase{"HexValue", Line("coins\t0x10")}, DamageCase{"AboveInt32", Line("coins\t2147483648")},
                      DamageCase{"BelowInt32", Line("coins\t-2147483649")},
                      DamageCase{"HugeValue", Line("coins\t99999999999999999999")},
                      DamageCase{"NoTab", Line("coins 5")}, DamageCase{"BadEscape", Line("co\\qins\t5")},
                      DamageCase{"CutEscape", Line("coins\\x4\t5")},
                      DamageCase{"DuplicateKey", Seal("snackshift-prefs 1\ncoins\t1\nsound\t1\ncoins\t2\n", 3)},
                      DamageCase{"DuplicateAfterUnescape", Seal("snackshift-prefs 1\nA\t1\n\\x41\t2\n", 2)}),
    [](const auto& info) { return std::string(info.param.name); });

// What only the checksum catches in a file of version 2, and a file sealed
// in one version whose header says the other.
INSTANTIATE_TEST_SUITE_P(
    Version2, PrefStoreDamageTest,
    ::testing::Values(DamageCase{"SealedAsVersion1", WithVersion(Version2File(), '1')},
                      DamageCase{"Version1SealedAsVersion2", WithVersion(ValidFile(), '2')},
                      DamageCase{"LineMovedToAnotherBlock", Version2FileWith([](auto& lines) {
                                   std::rotate(lines.begin() + 10, lines.begin() + 11, lines.begin() + 101);
                                 })},
                      DamageCase{"LinesSwappedInABlock",
                                 Version2FileWith([](auto& lines) { std::swap(lines[65], lines[66]); })},
                      DamageCase{"BlocksSwapped", Version2FileWith([](auto& lines) {
                                   std::rotate(lines.begin(), lines.begin() + 64, lines.begin() + 128);
                                 })},
                      DamageCase{"DigitsSwappedBetweenBlocks",
                                 Version2FileWith([](auto& lines) { std::swap(lines[3].back(), lines[190].back()); })}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, WarningSaysWhatIsWrong) {
  WriteBytes(file_, Seal("snackshift-prefs 1\ncoins\t1\nsound\t2147483648\n", 2));
  PrefStore store(file_, log_);
  store.Load();
  auto warnings = Messages(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("line 3"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("out of range"), std::string::npos) << warnings[0];
}

// Whatever single byte of a file is changed, taken out or doubled, and
// wherever the file is cut off, the reader refuses it, in either version.
TEST(PrefStoreReaderTest, EveryByteChangedRemovedOrAddedAndEveryCutIsCaught) {
  for (const std::string& file : {ValidFile(), Version2File()}) {
    SCOPED_TRACE(file.substr(0, 18));
    std::string problem;
    ASSERT_TRUE(PrefStore::Parse(file, problem)) << problem;
    for (std::size_t i = 0; i < file.size(); ++i) {
      SCOPED_TRACE("byte " + std::to_string(i));
      std::vector<std::string> damaged;
      for (char flip : {'\x01', '\x20', '\x80'}) {
        damaged.push_back(file);
        damaged.back()[i] ^= flip;
      }
      damaged.push_back(file.substr(0, i) + file.substr(i + 1));
      damaged.push_back(file.substr(0, i) + file[i] + file.substr(i));
      damaged.push_back(file.substr(0, i));
      for (const std::string& bytes : damaged) {
        EXPECT_FALSE(PrefStore::Parse(bytes, problem));
        EXPECT_FALSE(problem.empty());
      }
    }
  }
}

TEST_F(PrefStoreTest, FolderOnThePathIsSetAsideAsUnreadable) {
  fs::create_directory(file_);
  WriteBytes(file_ / "inside", "kept");
  PrefStore store(file_, log_);
  store.Load();
  EXPECT_TRUE(store.All().empty());
  auto aside = SetAsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  // The folder is moved as a whole, so what it held is found under the new name.
  EXPECT_EQ(test::ReadFile(aside[0] / "inside"), "kept");
  ASSERT_EQ(Messages(LogLevel::Warning).size(), 1u);
  EXPECT_NE(Messages(LogLevel::Warning)[0].find(aside[0].string()), std::string::npos);
}

TEST_F(PrefStoreTest, UnreadableFileIsSetAside) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  WriteBytes(file_, ValidFile());
  // The contents cannot be read, but a rename needs rights on the folder only, so the file can
  // still be moved aside.
  fs::permissions(file_, fs::perms::none);
  PrefStore store(file_, log_);
  store.Load();
  EXPECT_TRUE(store.All().empty());
  ASSERT_EQ(SetAsideFiles().size(), 1u);
  EXPECT_EQ(Messages(LogLevel::Warning).size(), 1u);
}

// Builds the date and time part of a set-aside name in local time, in the eight and six digit form
// that SetAsideFiles looks for.
std::string StampAt(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

TEST_F(PrefStoreTest, EarlierSetAsideFilesAreNeverReplaced) {
  // Cover the next few seconds so the store's clock cannot slip past them.
  std::time_t now = std::time(nullptr);
  std::vector<fs::path> earlier;
  // Four seconds with two names each give eight files. Whichever of these seconds the store picks,
  // the plain name and -2 are taken, so it has to go on to -3.
  for (std::time_t t = now; t <= now + 3; ++t) {
    std::string base = "prefs.txt.damaged-" + StampAt(t);
    earlier.push_back(dir_ / base);
    earlier.push_back(dir_ / (base + "-2"));
  }
  // Each file holds its own name, so a replaced one would show at once.
  for (const auto& path : earlier) WriteBytes(path, path.filename().string());

  WriteBytes(file_, "damaged now");
  PrefStore store(file_, log_);
  store.Load();

  for (const auto& path : earlier) EXPECT_EQ(test::ReadFile(path), path.filename().string());
  auto aside = SetAsideFiles();
  // The eight prepared files match the pattern too, so one more makes nine.
  ASSERT_EQ(aside.size(), earlier.size() + 1);
  std::vector<fs::path> fresh;
  for (const auto& path : aside)
    if (test::ReadFile(path) == "damaged now") fresh.push_back(path);
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_TRUE(fresh[0].string().ends_with("-3")) << fresh[0];
}

TEST_F(PrefStoreTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
  // A name so long that adding the set-aside suffix exceeds the file system's
  // name limit makes the rename fail, even for root.
  fs::path longFile = dir_ / std::string(240, 'p');
  // Damaged because the end line is missing. The set-aside name would need 240 + 9 + 15 = 264
  // bytes, above the usual limit of 255, while the name with .tmp takes 244 and would fit. Its
  // absence below is therefore not caused by the length.
  const std::string damaged = "snackshift-prefs 1\ncoins\t7\n";
  WriteBytes(longFile, damaged);
  PrefStore store(longFile, log_);
  store.Load();

  EXPECT_TRUE(store.All().empty());
  auto warnings = Messages(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(longFile.string()), std::string::npos) << warnings[0];

  store.SetInt("coins", 1);
  // As long as the damaged file is in the way, each attempt is refused and reported, hence two
  // errors.
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.Dirty());
  EXPECT_EQ(store.FlushWrites(), 0);
  EXPECT_EQ(test::ReadFile(longFile), damaged);
  EXPECT_FALSE(fs::exists(dir_ / (std::string(240, 'p') + ".tmp")));
  auto errors = Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find(longFile.string()), std::string::npos) << errors[0];
}

TEST_F(PrefStoreTest, LoadReplacesWhatWasInMemory) {
  WriteBytes(file_, ValidFile());
  PrefStore store(file_, log_);
  // Set before Load, to show that loading drops unsaved values instead of merging them with the
  // file.
  store.SetInt("unsaved", 1);
  store.Load();
  EXPECT_FALSE(store.HasKey("unsaved"));
  EXPECT_FALSE(store.Dirty());
  EXPECT_EQ(store.All(), (PrefStore::Entries{{"coins", 150}, {"level.burger.2", 3}, {"sound", 1}}));
}

// ---- the file layer failing -------------------------------------------------

// Fails one kind of call the way a sick disk does. A write can also go part
// of the way first, as on a disk that fills up.
struct FailingOps : PrefStore::FileOps {
  enum class Call { Write, PartWrite, Sync, Close, Rename, OpenFolder, SyncFolder };
  Call call;
  int error;
  // Counts over the life of the object, so one instance fits one flush; the tests make a new one
  // for each round.
  int syncs = 0;
  FailingOps(Call c, int e) : call(c), error(e) {}

  // Behaves like a failed system call: errno holds the reason and -1 is returned, from which the
  // store builds its message.
  int Fail() {
    errno = error;
    return -1;
  }
  int Open(const fs::path& path, int flags, unsigned mode) override {
    // Only the folder is opened with O_DIRECTORY, so the temporary file still opens normally.
    if (call == Call::OpenFolder && (flags & O_DIRECTORY)) return Fail();
    return PrefStore::FileOps::Open(path, flags, mode);
  }
  long Write(int fd, const char* bytes, std::size_t size) override {
    if (call == Call::Write) return Fail();
    if (call == Call::PartWrite) {
      // Accepts half the bytes now and fails from the next call on. The store must notice the
      // short count and try to write the rest, which is when it meets the error.
      call = Call::Write;
      return PrefStore::FileOps::Write(fd, bytes, size / 2);
    }
    return PrefStore::FileOps::Write(fd, bytes, size);
  }
  int Sync(int fd) override {
    // The file's own sync comes first, the folder's second.
    ++syncs;
    if ((call == Call::Sync && syncs == 1) || (call == Call::SyncFolder && syncs == 2)) return Fail();
    return PrefStore::FileOps::Sync(fd);
  }
  int Close(int fd) override {
    // The descriptor is really closed before the failure is reported, so the test leaks none. Fail
    // comes last so that the real call cannot overwrite errno.
    int result = PrefStore::FileOps::Close(fd);
    return call == Call::Close ? Fail() : result;
  }
  int Rename(const fs::path& from, const fs::path& to) override {
    if (call == Call::Rename) return Fail();
    return PrefStore::FileOps::Rename(from, to);
  }
};

// Matches by prefix, because a writer may add its own suffix to the temporary name.
std::vector<fs::path> Temporaries(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("prefs.txt.tmp")) out.push_back(entry.path());
  return out;
}

TEST_F(PrefStoreFailedWriteTest, AFailingCallBeforeTheRenameKeepsTheOldFileAndIsReported) {
  using Call = FailingOps::Call;
  const struct {
    Call call;
    int error;
    const char* step;
  } cases[] = {
      {Call::Write, EIO, "cannot write"},     {Call::PartWrite, ENOSPC, "cannot write"},
      {Call::Write, EDQUOT, "cannot write"},  {Call::Sync, EIO, "cannot sync"},
      {Call::Close, EIO, "cannot close"},     {Call::Rename, EIO, "cannot rename"},
      {Call::Rename, EXDEV, "cannot rename"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.step) + ": " + std::strerror(c.error));
    lines_.clear();
    FailingOps ops(c.call, c.error);
    store_->UseFileOps(&ops);
    ExpectFailedFlushKeptEverything(std::strerror(c.error));
    EXPECT_NE(Messages(LogLevel::Error)[0].find(c.step), std::string::npos) << Messages(LogLevel::Error)[0];
    EXPECT_TRUE(Temporaries(dir_).empty()) << "the failed temporary file is removed";
  }
  store_->UseFileOps(nullptr);
  ExpectLaterFlushSucceeds();
}

TEST_F(PrefStoreFailedWriteTest, AFolderThatCannotBeSyncedAfterTheRenameIsReportedAndWrittenAgain) {
  using Call = FailingOps::Call;
  for (Call call : {Call::OpenFolder, Call::SyncFolder}) {
    lines_.clear();
    FailingOps ops(call, EIO);
    store_->UseFileOps(&ops);
    // By this point the rename has been done, so the new file is in place although Flush returns
    // false. The store stays dirty, which makes the second round and the final flush write again.
    EXPECT_FALSE(store_->Flush()) << "the new file may not outlive a power cut: not reported as saved";
    EXPECT_TRUE(store_->Dirty());
    ASSERT_EQ(Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(Messages(LogLevel::Error)[0].find(dir_.string()), std::string::npos) << Messages(LogLevel::Error)[0];
    PrefStore reread(file_, log_);
    reread.Load();
    EXPECT_EQ(reread.GetInt("coins"), 20) << "the file in place is the whole new one";
  }
  store_->UseFileOps(nullptr);
  ExpectLaterFlushSucceeds();
}

// ---- what is saved always loads ------------------------------------------------

// A store that is a link is neither written through nor replaced: the link
// may aim anywhere (log.txt or another player's file), and replacing it
// would take the player's store away from where they keep it. The store is
// refused whole, for the game to stop its start on, and nothing changes.
TEST_F(PrefStoreTest, AFileThatIsALinkIsRefusedAndNothingIsWritten) {
  fs::create_directories(dir_ / "real");
  const fs::path target = dir_ / "real" / "prefs.txt";
  WriteBytes(target, ValidFile());
  const struct {
    const char* what;
    fs::path link;
  } cases[] = {
      {"absolute", target},
      {"relative", "real/prefs.txt"},
      {"a chain", "chain-link"},
      {"dangling", "nowhere"},
  };
  fs::create_symlink(target, dir_ / "chain-link");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file_);
    fs::create_symlink(c.link, file_);
    PrefStore store(file_, log_);
    store.Load();
    EXPECT_NE(store.Refusal().find(file_.string() + " is a symbolic link"), std::string::npos) << store.Refusal();
    EXPECT_TRUE(store.All().empty());
    store.SetInt("coins", 5);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(fs::is_symlink(file_)) << "the link stays a link";
    EXPECT_EQ(test::ReadFile(target), ValidFile()) << "the file it points at is as it was";
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  }
  EXPECT_TRUE(Messages(LogLevel::Warning).empty()) << "nothing is set aside";
}

TEST_F(PrefStoreTest, KeysThatWouldOutgrowWhatLoadReadsAreRefusedAndTheRestLoads) {
  PrefStore store(file_, log_);
  store.Load();
  // Each key takes a quarter of the limit plus a tag, so four of them alone would pass it. Three
  // are stored and the fourth is refused.
  const std::string big(PrefStore::kMaxFileBytes / 4, 'k');
  int stored = 0;
  bool refused = false;
  for (char tag = 'a'; tag <= 'z' && !refused; ++tag) {
    std::string why;
    if (store.SetInt(tag + big, 1, &why)) {
      ++stored;
    } else {
      refused = true;
      EXPECT_NE(why.find("would grow past"), std::string::npos) << why;
      EXPECT_FALSE(store.HasKey(tag + big));
    }
  }
  EXPECT_TRUE(refused);
  EXPECT_EQ(stored, 3);
  // The refusal concerns only the entry that would not fit; the room left over stays usable.
  ASSERT_TRUE(store.SetInt("coins", 1)) << "small keys still fit";
  ASSERT_TRUE(store.Flush());
  EXPECT_LE(fs::file_size(file_), PrefStore::kMaxFileBytes);

  PrefStore reread(file_, log_);
  reread.Load();
  EXPECT_EQ(reread.All().size(), 4u);
  EXPECT_TRUE(SetAsideFiles().empty()) << "what was saved loads";
  EXPECT_TRUE(Messages(LogLevel::Warning).empty());
  // Without a place for the reason, it goes to the log.
  EXPECT_FALSE(reread.SetInt("z" + big, 1));
  ASSERT_EQ(Messages(LogLevel::Error).size(), 1u);
  EXPECT_NE(Messages(LogLevel::Error)[0].find("\"zkkk"), std::string::npos) << "the key is named, cut short";
  // The key is several thousand times a log line, so the message may quote only its start.
  EXPECT_LT(Messages(LogLevel::Error)[0].size(), 300u);
}

TEST_F(PrefStoreTest, KeysThatAreNotUtf8AreRefusedButLoadFromAFile) {
  PrefStore store(file_, log_);
  store.Load();
  // In order: a byte UTF-8 does not use, a sequence cut short, the surrogate U+D800, a slash in
  // two bytes instead of one, U+110000, which is one past the last code point, and a continuation
  // byte with no start.
  for (const std::string key : {"bad\xff", "cut \xc3", "\xed\xa0\x80 surrogate", "\xc0\xaf overlong",
                                "\xf4\x90\x80\x80 too high", "\x80 stray"}) {
    std::string why;
    EXPECT_FALSE(store.SetInt(key, 1, &why)) << key;
    EXPECT_NE(why.find("not UTF-8"), std::string::npos) << why;
    EXPECT_TRUE(IsUtf8(why)) << "the reason shows the bytes escaped: " << why;
  }
  EXPECT_TRUE(store.All().empty());
  EXPECT_FALSE(store.Dirty());

  // A file from elsewhere may hold such a key: it loads, and is saved again.
  WriteBytes(file_, Seal("snackshift-prefs 1\ncoins\t4\nold\xff\t9\n", 2));
  // The rule about UTF-8 applies to SetInt only. Refusing such a file here would set aside the
  // player's other values along with the odd key.
  store.Load();
  EXPECT_EQ(store.GetInt("old\xff"), 9);
  // Makes the store dirty, so that the flush really writes the odd key back.
  store.SetInt("coins", 5);
  ASSERT_TRUE(store.Flush());
  PrefStore reread(file_, log_);
  reread.Load();
  EXPECT_EQ(reread.All(), (PrefStore::Entries{{"coins", 5}, {"old\xff", 9}}));
  EXPECT_TRUE(lines_.empty());
}

// A leftover is a plain file with the exact temporary name, with or without a suffix of two
// numbers. A folder, a longer name such as tmpnotes and the temporary file of another preference
// file all stay.
TEST_F(PrefStoreTest, LoadClearsTheTemporaryFilesOfKilledWritersOnly) {
  WriteBytes(file_, ValidFile());
  WriteBytes(dir_ / "prefs.txt.tmp-4242-0", "snackshift-prefs 1\nco");
  WriteBytes(dir_ / "prefs.txt.tmp", "older version's");
  fs::create_directory(dir_ / "prefs.txt.tmp-7-1");
  WriteBytes(dir_ / "prefs.txt.tmpnotes", "the player's");
  WriteBytes(dir_ / "other.txt.tmp-1-1", "another file's");
  PrefStore store(file_, log_);
  store.Load();
  EXPECT_FALSE(fs::exists(dir_ / "prefs.txt.tmp-4242-0"));
  EXPECT_FALSE(fs::exists(dir_ / "prefs.txt.tmp"));
  EXPECT_TRUE(fs::is_directory(dir_ / "prefs.txt.tmp-7-1"));
  EXPECT_TRUE(fs::exists(dir_ / "prefs.txt.tmpnotes"));
  EXPECT_TRUE(fs::exists(dir_ / "other.txt.tmp-1-1"));
  EXPECT_EQ(store.GetInt("coins"), 150);
}

// Entries whose file has exactly `bytes` bytes before its end line: "a" = 0,
// then lines of 17 bytes, then one key padded to make up the rest.
PrefStore::Entries EntriesOfBytes(std::size_t bytes) {
  PrefStore::Entries entries = {{"a", 0}};
  std::size_t size = std::string_view("snackshift-prefs 1\na\t0\n").size();
  for (int i = 0; bytes - size >= 17 + 4; ++i, size += 17) {
    char key[16];
    std::snprintf(key, sizeof key, "key.%05d", i);
    entries.emplace_back(key, 100000);
  }
  entries.emplace_back("z" + std::string(bytes - size - 4, 'p'), 0);
  return entries;
}

// The text of a file without its end line.
std::string Body(const std::string& text) { return text.substr(0, text.rfind("end ")); }

TEST_F(PrefStoreTest, AFileFromItsLimitOnIsVersion2WithItsBlocksSummedAndASmallerOneVersion1) {
  for (std::size_t bytes :
       {PrefStore::kLargeFileBytes - 1, PrefStore::kLargeFileBytes, 3 * PrefStore::kLargeFileBytes}) {
    SCOPED_TRACE(bytes);
    const PrefStore::Entries entries = EntriesOfBytes(bytes);
    const std::string text = PrefStore::Format(entries);
    ASSERT_EQ(Body(text).size(), bytes);
    EXPECT_EQ(text[17], bytes < PrefStore::kLargeFileBytes ? '1' : '2');
    EXPECT_EQ(text.substr(text.rfind("end ")), Seal(Body(text), static_cast<int>(entries.size())).substr(bytes))
        << "the checksum is the documented one";
    fs::remove(file_);
    PrefStore store(file_, log_);
    store.Load();
    for (const auto& [key, value] : entries) store.SetInt(key, value);
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(test::ReadFile(file_) == text);
    store.Load();
    EXPECT_TRUE(store.All() == entries);
  }
  EXPECT_TRUE(lines_.empty());
}

// A store that grows past the limit is written as version 2 from that save
// on, and as version 1 again once it is smaller.
TEST_F(PrefStoreTest, AStoreCrossingTheLimitChangesVersionAtTheSaveThatCrossesIt) {
  PrefStore store(file_, log_);
  store.Load();
  for (const auto& [key, value] : EntriesOfBytes(PrefStore::kLargeFileBytes - 2)) store.SetInt(key, value);
  for (const auto& [value, version] : {std::pair{0, '1'}, {100, '2'}, {-100, '2'}, {7, '1'}, {1000, '2'}, {-1, '1'}}) {
    SCOPED_TRACE(value);
    store.SetInt("a", value);
    ASSERT_TRUE(store.Flush());
    const std::string text = test::ReadFile(file_);
    EXPECT_EQ(text[17], version);
    EXPECT_TRUE(text == PrefStore::Format(store.All()));
  }
}

// A file of either version loads, whatever its size, and the next save
// writes it in the version for its size.
TEST_F(PrefStoreTest, EitherVersionLoadsAndIsSavedInTheVersionForItsSize) {
  const PrefStore::Entries large = EntriesOfBytes(2 * PrefStore::kLargeFileBytes);
  const struct {
    const char* what;
    std::string bytes;
    char savedAs;
  } cases[] = {
      {"a small store in version 2", Version2File(), '1'},
      {"a large store in version 1",
       Seal(WithVersion(Body(PrefStore::Format(large)), '1'), static_cast<int>(large.size())), '2'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    const std::optional<PrefStore::Entries> inFile = PrefStore::Parse(c.bytes, problem);
    ASSERT_TRUE(inFile) << problem;
    WriteBytes(file_, c.bytes);
    PrefStore store(file_, log_);
    store.Load();
    EXPECT_TRUE(store.All() == *inFile);
    store.SetInt("a", 5);
    ASSERT_TRUE(store.Flush());
    const std::string text = test::ReadFile(file_);
    EXPECT_EQ(text[17], c.savedAs);
    EXPECT_TRUE(text == PrefStore::Format(store.All()));
  }
  EXPECT_TRUE(lines_.empty()) << "nothing was set aside";
}

// A save makes again only the blocks of lines that changed, moving the text
// after them, or everything from the first block whose lines moved (a new
// key) or from the first of many changed blocks, and sums again only what it
// made: whatever changes where, in a small store or a large one, the file is
// the whole store's text, and a save that failed leaves nothing out of the
// next.
TEST_F(PrefStoreTest, EverySaveWritesTheWholeStoreWhereverTheChangesAre) {
  for (const int start : {0, 5000}) {
    SCOPED_TRACE(std::to_string(start) + " keys to start with");
    fs::remove(file_);
    std::mt19937 random(77);
    PrefStore store(file_, log_);
    store.Load();
    for (int i = 0; i < start; ++i) store.SetInt("key." + std::to_string(100000 + i * 3), i);
    std::string saved;
    for (int round = 0; round < 80; ++round) {
      const PrefStore::Entries entries = store.All();
      auto changeValues = [&](int count) {
        for (int c = 0; c < count && !entries.empty(); ++c)
          store.SetInt(entries[random() % entries.size()].first, static_cast<int32_t>(random()));
      };
      switch (round % 3) {
        case 0:
          for (int c = 1 + static_cast<int>(random() % 40); c > 0; --c) {
            // New keys anywhere in the order, and changed values of old ones.
            const std::string key = "k" + std::to_string(random() % (40 + 40 * round)) + (random() % 3 ? "" : "\tx");
            store.SetInt(key, static_cast<int32_t>(random()));
          }
          break;
        case 1:
          changeValues(1 + static_cast<int>(random() % 3));
          break;
        default:
          changeValues(40);
      }
      if (round % 7 == 6) {
        FailingOps ops(FailingOps::Call::Rename, EIO);
        store.UseFileOps(&ops);
        EXPECT_FALSE(store.Flush());
        store.UseFileOps(nullptr);
        ASSERT_TRUE(test::ReadFile(file_) == saved) << "round " << round;
        continue;
      }
      ASSERT_TRUE(store.Flush());
      saved = test::ReadFile(file_);
      ASSERT_TRUE(saved == PrefStore::Format(store.All())) << "round " << round;
      ASSERT_EQ(saved[17], start ? '2' : '1');
    }
    PrefStore reread(file_, log_);
    reread.Load();
    EXPECT_TRUE(reread.All() == store.All());
    reread.SetInt("a-first-key", 1);
    ASSERT_TRUE(reread.Flush());
    EXPECT_TRUE(test::ReadFile(file_) == PrefStore::Format(reread.All())) << "the first save after a load";
  }
}

TEST_F(PrefStoreTest, RequestedFlushesWriteOnceWhenTheFrameAsksAndNotAfter) {
  PrefStore store(file_, log_);
  store.Load();
  EXPECT_TRUE(store.FlushIfRequested()) << "nothing asked for, nothing to do";
  store.SetInt("coins", 1);
  EXPECT_TRUE(store.FlushIfRequested());
  EXPECT_EQ(store.FlushWrites(), 0) << "a change alone is not a request";
  // However many requests come in before the frame asks, they add up to a single write.
  for (int i = 0; i < 26; ++i) store.RequestFlush();
  EXPECT_EQ(store.FlushWrites(), 0) << "a request only marks";
  EXPECT_TRUE(store.FlushRequested());
  EXPECT_TRUE(store.FlushIfRequested());
  EXPECT_EQ(store.FlushWrites(), 1);
  EXPECT_FALSE(store.FlushRequested());
  store.SetInt("coins", 2);
  // The earlier request has been used up, so this change waits for a new one.
  EXPECT_TRUE(store.FlushIfRequested());
  EXPECT_EQ(store.FlushWrites(), 1);

  // A failed flush is reported once; the next request tries again.
  FailingOps ops(FailingOps::Call::Rename, EIO);
  store.UseFileOps(&ops);
  store.RequestFlush();
  EXPECT_FALSE(store.FlushIfRequested());
  // The failed attempt also used up its request, so this call has nothing to do and adds no second
  // error.
  EXPECT_TRUE(store.FlushIfRequested());
  EXPECT_EQ(Messages(LogLevel::Error).size(), 1u);
  store.UseFileOps(nullptr);
  store.RequestFlush();
  EXPECT_TRUE(store.FlushIfRequested());
  // One write from the first request and one from this; the failed attempt is not counted.
  EXPECT_EQ(store.FlushWrites(), 2);
}

}  // namespace
}  // namespace snack
