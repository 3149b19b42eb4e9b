// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateJson.h"

#include <type_traits>

#include "core/Instrument.h"
#include "io/Numbers.h"

namespace varek::sim {

// Writes a JSON object straight to a stream, field by field, and uses that to dump the
// instrument's state. The constructor opens the brace and the destructor closes it, so the output
// is complete only when the object has left scope, and the stream must outlive it. Every value is
// preceded by Name, which writes the separator and the key; nothing is held back, so the fields
// appear in the order of the calls.
JsonObject::JsonObject(std::ostream& out) : out_(out) { out_ << '{'; }

JsonObject::~JsonObject() { out_ << "\n}\n"; }

void JsonObject::Name(std::string_view name) {
  // The comma goes before each field but the first, so no field needs to know whether another
  // follows. Names are written unescaped and must hold no quote, backslash or control character.
  out_ << (first_ ? "\n  \"" : ",\n  \"") << name << "\": ";
  first_ = false;
}

void JsonObject::Field(std::string_view name, int64_t value) {
  Name(name);
  out_ << value;
}

void JsonObject::Field(std::string_view name, bool value) {
  Name(name);
  out_ << (value ? "true" : "false");
}

void JsonObject::Field(std::string_view name, double value) {
  Name(name);
  // %g keeps six significant digits: 1240.4567 is written as 1240.46.
  out_ << FormatNumber("%g", value);  // as the stream's default, in no locale
}

void JsonObject::Text(std::string_view name, std::string_view value) {
  Name(name);
  out_ << '"';
  for (const char c : value) {
    if (c == '"' || c == '\\') out_ << '\\' << c;
    else if (static_cast<unsigned char>(c) < 0x20) out_ << "\\u00" << "0123456789abcdef"[c >> 4] << "0123456789abcdef"[c & 15];
    else out_ << c;
  }
  out_ << '"';
}

void JsonObject::Bytes(std::string_view name, const void* data, std::size_t size) {
  Name(name);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out_ << '[';
  // Without the cast to int the stream would print each byte as a character. Two bytes 1 and 200
  // give [1,200]; size 0 gives [].
  for (std::size_t i = 0; i < size; ++i) out_ << (i ? "," : "") << static_cast<int>(bytes[i]);
  out_ << ']';
}

// One line per field; later subsystems add theirs here.
void WriteState(std::ostream& out, Instrument& ins, uint32_t clockMs) {
  JsonObject json(out);
  json.Field("ClockMs", clockMs);
  json.Field("Running", ins.panel.IsRunning());
  // load() yields the plain value by which the right Field overload is chosen. Each one is read on
  // its own, so they need not all belong to the same moment.
  json.Field("StopRequest", ins.panel.StopRequest.load());
  json.Field("BacklightOn", ins.panel.BacklightOn.load());
  json.Field("HelpContext", ins.panel.HelpContext.load());
  json.Field("ServiceMode", ins.ServiceMode);
  json.Field("Language", ins.Language);
  json.Field("MainMenuItem", ins.MainMenuItem);
  json.Field("DisplayMode", ins.DisplayMode);
  json.Field("MeasuringCursor", ins.MeasuringCursor);
  json.Field("ZeroCursor", ins.ZeroCursor);
  json.Field("WindowStart", ins.WindowStart);
  json.Field("Vop", ins.Vop);
  json.Field("PulseWidth", ins.PulseWidth);
  json.Field("Offset", ins.Offset);
  json.Field("Range", ins.Range);
  json.Field("Zoom", ins.Zoom);
  json.Field("AverageRealizations", ins.AverageRealizations);
  json.Field("AverageSamples", ins.AverageSamples);
  json.Field("AverageBits", ins.AverageBits);
  json.Field("Gain", ins.Gain);
  json.Field("ActiveCursor", ins.ActiveCursor);
  json.Field("CompensationOn", ins.CompensationOn);
  json.Field("Input", ins.Input);
  json.Text("Line", ins.Line.Name);
  json.Field("AutoPulse", ins.AutoPulse);
  json.Field("PulseFront", ins.PulseFront);
  json.Field("PulseShift", ins.PulseShift);
  json.Field("PulseCalibration", ins.PulseCalibration);
  json.Field("PulseWidthRatio", ins.PulseWidthRatio);
  json.Field("BaseLevel", ins.BaseLevel);
  json.Bytes("SampleBuffer", ins.SampleBuffer, 128);  // the first 128 samples
  json.Field("MemoryOk", ins.MemoryOk);
  json.Field("ResumeFlag", ins.RootPage.ResumeFlag);
  json.Field("RecordedDisplayMode", ins.RootPage.ShutdownDisplayMode);  // root page byte 21
  json.Field("TraceCount", ins.RootPage.TraceCount);
  json.Field("CableCount", ins.RootPage.CableCount);
  // Written as numbers, so the bytes need not be valid text. sizeof gives the full length only
  // while the member is an array, not a pointer.
  json.Bytes("DisplayedRecordName", ins.DisplayedRecordName, sizeof ins.DisplayedRecordName);
}

}  // namespace varek::sim
