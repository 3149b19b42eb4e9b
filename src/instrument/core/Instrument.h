// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole instrument: every subsystem's state in one object that the subsystems share, as the
// instrument's firmware keeps its state in plain data. A fresh object is a freshly powered instrument
// with all state zero but the two hooks to the screens above; two objects never interfere.
#include "core/CoreState.h"
#include "core/DisplayModeResume.h"
#include "core/MainMenu.h"
#include "io/IoState.h"
#include "io/Panel.h"
#include "measurement/MeasurementState.h"
#include "records/OutsideChanges.h"
#include "settings/SettingsState.h"
#include "storage/StorageState.h"

namespace varek {

struct Instrument : IoState, CoreState, MeasurementState, StorageState, SettingsState {
  Instrument(Panel& shared, bool serviceMode) : panel(shared) {
    ServiceMode = serviceMode;
    OpenMainMenuItem = varek::OpenMainMenuItem;
    ResumeDisplayMode = ResumeRecordedDisplayMode;
    MakeOutsideChanges = varek::MakeOutsideChanges;
  }
  explicit Instrument(Panel& shared) : Instrument(shared, false) {}
  Instrument(const Instrument&) = delete;
  Instrument& operator=(const Instrument&) = delete;

  Panel& panel;
};

}  // namespace varek
