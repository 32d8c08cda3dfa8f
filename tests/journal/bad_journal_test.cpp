// Journals from elsewhere: another build's, cut, damaged or hand-made with absurd values end in one clear
// line naming the file and what is wrong, never in a crash or a hang.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game_scenario.h"
#include "platform/journal_format.h"
#include "shell/build_identity.h"

namespace {

namespace fs = std::filesystem;
using platform::journal::Entry;
using platform::journal::Kind;

// status stays -1 when the pipe cannot be opened or the command does not exit normally, so such an
// end fails the comparison with kExitBadJournal.
struct Ran {
  int status = -1;
  std::string said;  // standard error
  std::string output;
};

// popen hands back standard output alone, so standard error goes through a scratch file, named for
// the process to keep concurrent runs apart.
Ran replayProgram(const fs::path& journal) {
  const fs::path said = fs::temp_directory_path() / ("vorlunde_bad_journal_said_" + std::to_string(::getpid()));
  Ran ran;
  const std::string command = std::string(VORLUNDE_REPLAY) + " --journal '" + journal.string() + "' 2>" + said.string();
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    // Drains the pipe before pclose; closing it with output still to come could kill the program
    // by SIGPIPE and falsify its status.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.output.append(buffer, n);
    const int raw = pclose(pipe);
    ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::ifstream in(said);
  ran.said.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(said);
  return ran;
}

// The unspoilt header: this build's identity and two start files without contents. Cases copy it
// and spoil a single thing, so nothing else should explain the refusal.
platform::journal::Header thisBuild() {
  platform::journal::Header h;
  h.build = std::string(shell::buildIdentity());
  h.files = {{"Settings/settings.dat", std::nullopt}, {"Save_Game/save.dat", std::nullopt}};
  return h;
}

// A journal of this build: its header, the seed, and `entries`.
fs::path handMade(const std::string& name, const platform::journal::Header& header, const std::vector<Entry>& entries) {
  const fs::path path = fs::temp_directory_path() / ("vorlunde_bad_journal_" + name);
  platform::journal::Writer writer(path, header);
  writer.add({.kind = Kind::TimeOfDay, .number = 1'767'268'800'000'000});
  for (const Entry& e : entries) writer.add(e);
  // Closed before the path is returned, since another process reads the file next.
  writer.close();
  return path;
}

// The magic, then `plain` compressed as the writer would.
fs::path rawJournal(const std::string& name, const std::string& plain) {
  // compressBound is the most that compress can need for this input, so it cannot run out of room.
  // size goes in as the room and comes out as the bytes used.
  std::vector<unsigned char> packed(compressBound(plain.size()) + 64);
  uLongf size = packed.size();
  compress(packed.data(), &size, reinterpret_cast<const Bytef*>(plain.data()), plain.size());
  const fs::path path = fs::temp_directory_path() / ("vorlunde_bad_journal_" + name);
  std::ofstream out(path, std::ios::binary);
  out << platform::journal::kMagic;
  out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(size));
  return path;
}

TEST(BadJournal, EachEndsInOneLineNamingTheFileAndWhatIsWrong) {
  scenario::GameFolder folder;
  platform::journal::Header otherBuild = thisBuild();
  otherBuild.build = "vorlunde 0.9 0123456789ab GNU 12.2.0 Release";
  platform::journal::Header hostileFile = thisBuild();
  // Counted from the game folder this lands two levels up, which is where the last check looks for
  // it.
  hostileFile.files.push_back({"../../outside.txt", "written outside the game folder"});
  const std::string identity(shell::buildIdentity());
  // Laid out by hand: a length byte, the identity, three zero bytes. The literal needs its
  // explicit 3, or std::string would stop at the first zero and add nothing. The identity's length
  // must fit the one byte.
  const std::string header = char(identity.size()) + identity + std::string("\0\0\0", 3);
  // The journals are made while this array is filled, before the first replay, so each needs a
  // name of its own. The cut header, for example, keeps 5 bytes: the length and four characters of
  // the identity, fewer than the length announces.
  struct Case {
    const char* what;
    fs::path journal;
    const char* says;
  } cases[] = {
      {"missing", fs::temp_directory_path() / "vorlunde_no_such.journal", "cannot be read"},
      {"not a journal", [] {
         const fs::path p = fs::temp_directory_path() / "vorlunde_bad_journal_text";
         std::ofstream(p) << "# an input script, not a journal\n@8000 move 400 400\n";
         return p;
       }(), "is not a journal of this game"},
      {"another build", handMade("other", otherBuild, {}), "was recorded by another build"},
      {"hostile start file", handMade("hostile", hostileFile, {}), "names a start file the game does not have"},
      {"damaged stream", [] {
         fs::path p = handMade("damaged", thisBuild(), {{.kind = Kind::Clock, .number = 5}});
         // Opening for in as well as out keeps the contents; out alone would empty the file before
         // the four bytes are overwritten.
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(std::streamoff(sizeof platform::journal::kMagic + 1));
         f.write("\xff\xff\xff\xff", 4);
         return p;
       }(), "journal"},
      {"header cut", rawJournal("cut", header.substr(0, 5)), "ends inside its header"},
      {"absurd text length", rawJournal("long", "\xff\xff\xff\x7f"), "absurd header"},
      {"unknown entry", rawJournal("kind", header + "\x3f"), "is damaged (an unknown entry"},
      {"pointer far off", handMade("pointer", thisBuild(), {{.kind = Kind::MouseEvent, .x = 1e9f}}), "absurd value"},
      {"clock backwards", handMade("clock", thisBuild(), {{.kind = Kind::Clock, .number = 5000}, {.kind = Kind::Clock, .number = 10}}),
       "the clock going backwards"},
      {"no such timer slot", handMade("slot", thisBuild(), {{.kind = Kind::Handler, .number = 0, .checkPoint = 3}}), "a timer slot"},
  };
  for (const Case& c : cases) {
    const Ran ran = replayProgram(c.journal);
    EXPECT_EQ(ran.status, platform::journal::kExitBadJournal) << c.what << ": " << ran.said;
    EXPECT_EQ(std::count(ran.said.begin(), ran.said.end(), '\n'), 1) << c.what << ": " << ran.said;
    EXPECT_NE(ran.said.find(c.journal.string()), std::string::npos) << c.what << ": " << ran.said;
    EXPECT_NE(ran.said.find(c.says), std::string::npos) << c.what << ": " << ran.said;
    // The missing journal was never made; fs::remove then just returns false.
    fs::remove(c.journal);
  }
  EXPECT_FALSE(fs::exists(folder.path().parent_path().parent_path() / "outside.txt"));
}

}  // namespace
