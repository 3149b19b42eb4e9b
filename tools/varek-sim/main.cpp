// SPDX-License-Identifier: GPL-3.0-or-later
// varek-sim: powers the instrument on without a window, plays a key script on a virtual clock and
// prints what the display shows. `varek-sim --help` describes the interface.
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "ExitStatus.h"
#include "Messages.h"
#include "Options.h"
#include "Instructor.h"
#include "Practice.h"
#include "Script.h"
#include "Session.h"
#include "StateJson.h"
#include "io/LcdImage.h"
#include "io/LcdReader.h"
#include "line/LineFile.h"
#include "line/LineFileText.h"
#include "storage/Eeprom.h"
#include "storage/MemoryLock.h"

namespace {

using namespace varek;
using namespace varek::sim;

constexpr int kOk = cli::kDone;
using cli::kBadFile;
using cli::kInterrupted;
using cli::kNotSettled;
constexpr int kBadUse = cli::kBadUsage;

// Ctrl-C or a termination request ends the run between two clicks or ticks, never inside the
// instrument's work: the power is then cut at its next wait. The handler does not restart the
// system call it interrupts, so a script read waiting for input ends too.
std::atomic<bool> gInterrupt{false};
extern "C" void OnSignal(int) { gInterrupt = true; }

void CatchSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

// The instrument's thread, started meanwhile, inherits the blocked signals: they reach this thread.
void BlockSignals(bool block) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(block ? SIG_BLOCK : SIG_UNBLOCK, &signals, nullptr);
}

int Fail(int code, const std::string& message) {
  std::cerr << "varek-sim: " << message << '\n';
  return code;
}

void PrintHex(const DisplayMemory& ram) {
  for (int page = 0; page < 8; ++page) {
    for (int column = 0; column < 128; ++column) std::printf("%02x", ram[page * 128 + column]);
    std::printf("\n");
  }
}

// Only a regular file or a new name takes the picture: a FIFO would wait for a reader, a device
// would act. True, with the reason said, when `path` is neither.
bool RefusePictureFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return false;
    Fail(kBadFile, "cannot write the picture " + path + ": " + SystemErrorText(errno, true));
    return true;
  }
  if (S_ISREG(info.st_mode)) return false;
  Fail(kBadFile, "cannot write the picture " + path + ": it is not a regular file (a directory, FIFO or device)");
  return true;
}

// Prints what the options ask for; true when the picture could not be written.
bool PrintOutputs(const Options& options, HeadlessDriver& driver) {
  const DisplayMemory ram = CopyDisplay(driver.panel());
  if (options.text)
    for (uint8_t page = 0; page < 8; ++page) std::cout << ReadRow(ram, page) << '\n';
  if (options.hex) PrintHex(ram);
  if (options.state) WriteState(std::cout, driver.ins(), driver.clock().Milliseconds());
  std::cout.flush();
  if (!options.png.empty() && WriteLcdPng(ram, driver.panel().BacklightOn, options.png, options.pngScale)) {
    Fail(kBadFile, "cannot write the picture " + options.png + ": " + SystemErrorText(errno, true));
    return true;
  }
  return false;
}

// Cuts the power and gives the instrument a few seconds to reach a wait; true if it did not end.
bool StopHungInstrument(HeadlessDriver& driver) {
  driver.panel().CutPower();
  for (int i = 0; i < 50 && driver.Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return driver.Running();
}

std::string Describe(const Outcome& outcome) {
  return outcome.token.empty() ? "at power-on" : "after token '" + outcome.token + "'";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::optional<int> code = ParseOptions({argv + 1, argv + argc}, options, std::cout, std::cerr))
    return *code;
  std::string error;
  // The instructor's commands read and write files only.
  if (!options.classSummary.empty()) return RunClassSummary(options.classSummary, options.html, std::cout, std::cerr);
  if (!options.scormPackage.empty())
    return RunScormPackage(options.scormPackage, options.site, options.out, std::cerr);
  CatchSignals();
  // The script is read as a stream. A text or a regular file is checked whole before anything is
  // played; a pipe or a device is played as it comes.
  ScriptReader keys(options.keys);
  ScriptReader file;
  ScriptReader& script = options.scriptFile.empty() ? keys : file;
  if (!options.scriptFile.empty() && file.Open(options.scriptFile, error, gInterrupt))
    return gInterrupt ? Fail(kInterrupted, "interrupted") : Fail(kBadFile, error);
  std::optional<std::size_t> tokens;
  if (script.CanRewind()) {
    std::size_t count = 0;
    if (CheckScript(script, count, error, gInterrupt)) return Fail(gInterrupt ? kInterrupted : kBadUse, error);
    if (script.Rewind()) return Fail(kBadFile, "cannot read the script file " + options.scriptFile + " again");
    tokens = count;
  }
  // The line file is read before the directory changes, so a relative name means what it says.
  LineFile line;
  if (!options.line.empty() && !ReadLineFile(options.line, line, error)) return Fail(kBadFile, error);
  if (!options.practice.empty()) {
    PracticeRun run;
    if (!LoadPractice(options.practice, run, line.Line, error)) {
      // A file that was there and refused is a bad file; an argument that names none is bad usage.
      std::error_code absent;
      return Fail(std::filesystem::exists(options.practice, absent) ? kBadFile : kBadUse, error);
    }
    if (options.reveal) PrintLines(std::cout, run);
    std::vector<practice::AnswerRecord> records;
    if (!options.answers.empty() && !PrintVerdicts(std::cout, run, options.answers, options.learner, records, error))
      return Fail(kBadUse, error);
    std::cout.flush();
    if (!options.results.empty() && !AppendResults(options.results, records, error)) return Fail(kBadFile, error);
    // Judging and revealing need no instrument; keys or a screen asked for run it as usual.
    if ((options.reveal || !options.answers.empty()) && !options.screenAsked && options.keys.empty() &&
        options.scriptFile.empty())
      return kOk;
  }
  if (!options.dir.empty()) {
    std::error_code failed;
    std::filesystem::current_path(options.dir, failed);
    if (failed) return Fail(kBadFile, "cannot enter the directory " + options.dir + ": " + failed.message());
  }
  if (!options.png.empty() && RefusePictureFile(options.png)) return kBadFile;
  // One instrument per memory image; the lock is held until the process ends.
  MemoryLock memoryLock;
  if (memoryLock.Acquire(kImageFileName) == MemoryLock::Result::InUse) return Fail(kBadFile, Message(MessageId::MemoryInUse, true));

  int code = kOk;
  HeadlessDriver driver;
  if (!options.line.empty() || !options.practice.empty())
    driver.panel().ConnectLine(std::make_shared<const LineData>(line.Line));
  Outcome outcome;
  BlockSignals(true);
  const bool notSettled = driver.PowerOn(options.service);
  BlockSignals(false);
  if (notSettled) {
    outcome.kind = Outcome::Kind::NotSettled;
  } else {
    outcome = PlayScript(driver, script, tokens, gInterrupt);
  }
  switch (outcome.kind) {
    case Outcome::Kind::Done: break;
    case Outcome::Kind::SwitchedOff:
      std::cerr << "varek-sim: the instrument switched itself off " << Describe(outcome);
      if (outcome.unplayed.value_or(0) != 0) std::cerr << "; " << *outcome.unplayed << " token(s) not played";
      std::cerr << '\n';
      break;
    case Outcome::Kind::NotSettled:
      code = Fail(kNotSettled, "the instrument did not settle " + Describe(outcome));
      break;
    case Outcome::Kind::Interrupted:
      code = Fail(kInterrupted, "interrupted " + Describe(outcome));
      break;
    case Outcome::Kind::BadScript:
      code = Fail(kBadUse, outcome.error);
      break;
  }
  if (outcome.kind == Outcome::Kind::Interrupted || outcome.kind == Outcome::Kind::BadScript) return code;
  if (outcome.kind == Outcome::Kind::NotSettled) {
    // A hung instrument may never reach the wait that ends it: only then is it left behind.
    if (StopHungInstrument(driver)) std::_Exit(code);
    return code;
  }

  if (PrintOutputs(options, driver)) code = kBadFile;
  return code;
}
