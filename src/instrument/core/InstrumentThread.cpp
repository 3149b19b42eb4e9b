// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/InstrumentThread.h"

#include <locale.h>
#include <pthread.h>
#include <sched.h>

namespace varek {

InstrumentThread::InstrumentThread(Panel& panel, std::function<void()> body)
    : panel_(panel), body_(std::move(body)) {}

InstrumentThread::~InstrumentThread() { CutPower(); }

void InstrumentThread::Start() {
  panel_.SetRunning(true);  // before the thread exists, so a driver never sees it "ended" early
  thread_ = std::thread([this] {
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);  // best effort: the lowest priority
    // The instrument prints its numbers with a decimal point whatever locale the process took on (the
    // desktop toolkit adopts the user's, and a Russian one writes a decimal comma).
    const locale_t numbers = newlocale(LC_ALL_MASK, "C", nullptr);
    if (numbers) uselocale(numbers);
    try {
      body_();
    } catch (const PowerCut&) {
      // The power went off at a wait: nothing more of the instrument runs.
    }
    if (numbers) {
      uselocale(LC_GLOBAL_LOCALE);
      freelocale(numbers);
    }
    panel_.SetRunning(false);
  });
}

void InstrumentThread::CutPower() {
  if (!thread_.joinable()) return;
  panel_.CutPower();
  thread_.join();
}

void InstrumentThread::Join() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace varek
