// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one door between the instrument core and whatever shows it (the desktop window, the headless
// simulator, the tests). It holds the state the two sides share: display memory and its lock, the key
// state, the help topic, the backlight and stop flags; the notices a view repaints on; the wake/wait
// pair behind Yield; the frames a view shows, which pace held keys; the clock; and the power switch
// that stops the instrument at its next wait.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Messages.h"
#include "io/Clock.h"

namespace varek {

struct LineData;

// Key indices: bit i of HeldKeys / PressedKeys belongs to key i.
enum Key : uint8_t { KeyLeft = 0, KeyRight = 1, KeyF = 2 };

// Key codes of the shell's event sources (the arrow keys' virtual-key codes).
enum KeyCode : int { KeyCodeLeft = 37, KeyCodeRight = 39, KeyCodeDown = 40 };

// Maps an event code to its key: 37 -> KeyLeft, 40 -> KeyRight, 39 -> KeyF; -1 for any other code.
int KeyOfCode(int code);

// Receives the display notices; the desktop window repaints on them (from the instrument thread,
// so an implementation only queues the repaint).
class PanelView {
 public:
  virtual ~PanelView() = default;
  virtual void ColumnWritten(uint8_t page, uint8_t column) = 0;
  virtual void ScreenCleared() = 0;
  // The memory image took a whole commit (or its settings page): a copy made now is consistent.
  virtual void MemoryCommitted() {}
};

// A change of a stored trace record asked from outside the instrument: the stored-traces window
// deletes or renames a record of the memory the running instrument holds, or adds a cable entry. The instrument makes it
// itself, as one commit of its own, so that a power cut leaves the memory as it was or as changed.
struct RecordChange {
  bool Rename = false;
  bool AddCable = false;  // a new cable entry after the last, named Name, with Vop (Index and Was unused)
  uint16_t Vop = 0;
  uint8_t Index = 0;   // 0-based, in the trace directory as the window read it
  char Was[14] = {};   // the record's stored name as the window read it
  char Name[14] = {};  // Rename: the new stored name, as the name editor writes it
  // Hears the outcome on the instrument thread: null when the change was made, else why not.
  std::function<void(const Reason* refusal)> Ended;
};

// Thrown from the instrument's waits once the power is cut. Only the thread layer catches it: it
// unwinds the instrument from whatever screen it was in without running any more of its logic.
struct PowerCut {};

class Panel {
 public:
  explicit Panel(Clock& clock) : clock_(clock) {}
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // --- Shared state. Display memory, key state and HelpContext change only under DisplayLock.
  std::recursive_mutex DisplayLock;
  std::array<uint8_t, 1024> DisplayRam{};  // index = page * 128 + column; bit 0 = top pixel; set = dark
  uint8_t HeldKeys = 0;
  uint8_t PressedKeys = 0;
  // How many presses of each key wait to be read (while its PressedKeys bit is set): two taps that
  // both land before the instrument reads the key are two steps.
  uint8_t PressCount[3] = {0, 0, 0};
  int16_t HoldTicks[3] = {0, 0, 0};
  bool KeyLeftDown = false;
  bool KeyRightDown = false;
  // Keys whose repeat is held back: the view saw a release it cannot yet tell from the auto-repeat's.
  // They stay held but give no repeat steps until the view knows (a press again, or the real release).
  uint8_t RepeatPaused = 0;
  std::atomic<int32_t> HelpContext{100};
  std::atomic<uint8_t> ShownLanguage{0};  // the language of the screen on display: 0 Russian, 1 English
  std::atomic<bool> BacklightOn{false};
  // The trace on display in words (Russian, English) for screen readers: the measurement screen
  // describes its trace as it draws it, every cleared screen drops the words. Under DisplayLock.
  std::string TraceWords[2];
  std::atomic<bool> StopRequest{false};

  Clock& clock() { return clock_; }

  // --- Display notices (instrument side calls, view receives).
  void SetView(PanelView* view) { view_.store(view); }
  void NotifyColumnWritten(uint8_t page, uint8_t column);
  void NotifyScreenCleared();
  void NotifyMemoryCommitted();

  // --- Frames. A column write only asks the view for a repaint, which takes no time; the view shows
  // what was drawn as a frame at its own pace. A held key acts once per shown frame: a read that would
  // act on it again first waits until the view has shown the previous drawing. Only a panel whose view
  // shows frames (the window, the headless driver) paces; without one nothing waits for a frame.
  void SetFramePacing(bool on) { framePacing_ = on; }
  bool FramePending() { return framePacing_ && displayChanged_; }  // drawn since the last shown frame
  void FrameShown() { displayChanged_ = false; }  // the view calls it with DisplayLock held, then wakes
  bool WaitsForFrame();       // the instrument waits in WaitForFrame with a frame pending
  bool IsIdle();              // the instrument waits with no wake-up pending

  // --- Shell side: the key state's three operations and the wake-ups.
  void KeyDown(int code);     // sets held and pressed bits; always wakes the instrument
  void KeyUp(int code);       // clears held bit and hold ticks; pressed bit stays; wakes the instrument
  void AdvanceHoldTicks();    // one 100 ms timer tick for the held keys
  void PauseRepeat(int code, bool paused);  // holds back (or lets go on) the repeat of a held key
  void Wake();                // ends a Yield; a wake-up while the instrument runs is kept for its next Yield
  void Pause();               // drops a kept wake-up: the instrument waits for the next one
  void CutPower();            // stops the instrument at its next wait; there is no way back

  // --- Instrument side.
  void WaitForWake();         // Yield: waits for Wake; throws PowerCut
  void WaitForFrame();        // the same wait, telling the driver it waits for a frame; throws PowerCut
  void Sleep(uint32_t ms);    // a fixed pause through the clock; throws PowerCut
  void CheckPower();          // throws PowerCut when the power is cut (long loops call it)
  bool PowerIsCut();

  // --- Thread layer and test driver.
  void SetRunning(bool running);  // the instrument thread started / ended
  bool IsRunning();
  // Waits until the instrument waits in Yield with no wake-up pending, or its thread has ended.
  // Returns false if that did not happen within `watchdog` (a hang).
  bool WaitUntilIdle(std::chrono::milliseconds watchdog);

  // The cable plugged into the inputs: the shell connects a line at any time, the instrument takes it
  // before its next acquisition (null when no line was connected since the last take).
  void ConnectLine(std::shared_ptr<const LineData> line);
  std::shared_ptr<const LineData> TakeConnectedLine();

  // Changes of stored records asked from outside (shell side; wakes the instrument), taken in the
  // order asked at the instrument's waits where it holds no record (instrument side).
  void AskRecordChange(RecordChange change);
  bool TakeRecordChange(RecordChange& change);

 private:
  void Wait(bool forFrame);
  void KeyChanged();          // marks the next wake-up as a key's

  Clock& clock_;
  std::atomic<PanelView*> view_{nullptr};
  std::mutex lineMutex_;
  std::shared_ptr<const LineData> connectedLine_;
  std::deque<RecordChange> recordChanges_;  // under lineMutex_
  std::atomic<bool> framePacing_{false};
  std::atomic<bool> displayChanged_{false};
  std::mutex waitMutex_;
  std::condition_variable wakeCv_;   // wakes the instrument
  std::condition_variable idleCv_;   // tells the driver the instrument went idle or ended
  bool wakePending_ = false;
  bool waiting_ = false;
  bool waitingForFrame_ = false;
  // A wait for a frame that a key change ended keeps that wake-up for the screen's next Yield, so the
  // screen reads the key in the same pass (a release, then a press of another key, is never slept on).
  bool keyChanged_ = false;
  bool keyWakeKept_ = false;
  bool running_ = false;
  bool powerCut_ = false;
};

}  // namespace varek
