// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/LineReflectance.h"

#include <cmath>

namespace varek {
namespace {

using Complex = std::complex<double>;

// A cable at one frequency: its impedance and the two-way propagation factor over a piece,
// e^(-2 gamma l). The loss enters the series impedance, R + j w L = j w L (1 + rho), with
// rho = R / (j w L); over a piece of round-trip time T, 2 gamma l = j w T sqrt(1 + rho), and the
// loss's share, 4 (flat + skin sqrt(f / f0) (1 + j)) / (j w) per unit, is that of a resistance
// flat in frequency and of the skin effect, whose resistance and internal reactance are equal.
struct CableAt {
  Complex Impedance;
  Complex Root;  // sqrt(1 + rho)
};

CableAt CableAtOmega(const LineSection& s, double omega) {
  if (s.SkinNepersPerUnit == 0 && s.FlatNepersPerUnit == 0) return {Complex(s.Ohm), Complex(1)};
  const double hz = omega / (2 * M_PI) * kUnitsPerSecond;
  const double skin = s.SkinNepersPerUnit * std::sqrt(hz / s.ReferenceHz);
  const Complex rho = 4.0 * Complex(s.FlatNepersPerUnit + skin, skin) / Complex(0, omega);
  const Complex root = std::sqrt(1.0 + rho);
  return {s.Ohm * root, root};
}

// e^(-j w T root): the piece's two-way factor.
Complex TwoWay(const CableAt& c, double omega, double units) {
  const Complex exponent = Complex(0, -omega * units) * c.Root;
  return std::exp(exponent);
}

// Voltage and current at a point of the line, looking away from the instrument; only their ratio counts.
struct Wave {
  Complex V, I;
};

void Rescale(Wave& w) {
  const double size = std::abs(w.V.real()) + std::abs(w.V.imag()) + std::abs(w.I.real()) + std::abs(w.I.imag());
  if (size > 1e100 || (size < 1e-100 && size > 0)) w.V /= size, w.I /= size;
}

// A lossless piece's two-way factor at successive bins, by turning the last one on: exact again every
// kAnchorBins bins, so rounding cannot build up.
constexpr uint32_t kAnchorBins = 1024;
struct Phasor {
  Complex Now, Turn;
};

// The loss's share of a cable at one bin, for all its pieces: the last cable's, kept while the next
// piece has the same loss.
struct LossMemo {
  const LineSection* Of = nullptr;
  CableAt At;
  const CableAt& For(const LineSection& s, double omega) {
    if (!Of || Of->SkinNepersPerUnit != s.SkinNepersPerUnit || Of->FlatNepersPerUnit != s.FlatNepersPerUnit ||
        Of->ReferenceHz != s.ReferenceHz) {
      At = CableAtOmega(s, omega);
      Of = &s;
    }
    return At;
  }
};

bool Lossless(const LineSection& s) { return s.SkinNepersPerUnit == 0 && s.FlatNepersPerUnit == 0; }

Complex ReflectionAt(const LineSections& line, double omega, Phasor* phasors) {
  const uint32_t count = line.Count;
  const LineSection& last = line.Sections[count - 1];
  LossMemo memo;
  Wave w{Complex(1), Complex(0)};
  if (last.Kind == SectionKind::Short) {
    w = {Complex(0), Complex(1)};
  } else if (last.Kind != SectionKind::Open) {
    // A line that ends nowhere: terminated in its own impedance.
    w = {CableAtOmega(last, omega).Impedance, Complex(1)};
  }
  for (uint32_t i = count; i-- > 0;) {
    const LineSection& s = line.Sections[i];
    const bool piece = s.Kind == SectionKind::Cable || s.Kind == SectionKind::Tap;
    if (piece && s.Units == 0) continue;
    Complex e, zc(s.Ohm);
    if (piece && Lossless(s)) {
      e = phasors[i].Now;
      phasors[i].Now *= phasors[i].Turn;
    } else if (piece) {
      const CableAt& c = memo.For(s, omega);
      e = TwoWay(c, omega, s.Units);
      zc = s.Ohm * c.Root;
    }
    switch (s.Kind) {
      case SectionKind::Cable:
        w = {0.5 * ((1.0 + e) * w.V + zc * (1.0 - e) * w.I), 0.5 * ((1.0 - e) * w.V / zc + (1.0 + e) * w.I)};
        break;
      case SectionKind::Tap:
        w.I += w.V * (1.0 - e) / ((1.0 + e) * zc);
        break;
      case SectionKind::Shunt:
        w.I += w.V / s.Ohm;
        break;
      case SectionKind::Series:
        w.V += s.Ohm * w.I;
        break;
      case SectionKind::Coil:
        w.V += Complex(0, omega * kUnitsPerSecond * s.Henry) * w.I;
        break;
      case SectionKind::Open:
      case SectionKind::Short:
        break;
    }
    Rescale(w);
  }
  const double z = line.SourceOhm;
  return (w.V - z * w.I) / (w.V + z * w.I);
}

}  // namespace

void LineReflection(const LineSections& line, std::complex<double>* gamma) {
  Phasor phasors[kMaxLineSections];
  const auto anchor = [&](double omega) {
    for (uint32_t i = 0; i < line.Count; ++i)
      phasors[i] = {std::polar(1.0, -omega * line.Sections[i].Units),
                    std::polar(1.0, -BinOmega(1) * line.Sections[i].Units)};
  };
  // At zero frequency a lossy cable's ratio has no value; a frequency far below the first bin's
  // stands for it.
  anchor(BinOmega(1) * 1e-3);
  gamma[0] = ReflectionAt(line, BinOmega(1) * 1e-3, phasors);
  for (uint32_t n = 1; n < kWaveBins; ++n) {
    if (n % kAnchorBins == 1) anchor(BinOmega(n));
    gamma[n] = ReflectionAt(line, BinOmega(n), phasors);
  }
}

}  // namespace varek
