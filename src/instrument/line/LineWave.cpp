// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/LineWave.h"

#include <cmath>

#include "line/Fft.h"
#include "line/LineReflectance.h"
#include "line/Reflections.h"

namespace varek {
namespace {

using Complex = std::complex<double>;

// The grid's own band limit: a Gaussian far narrower than the receiver's response, so that the
// waveform holds nothing near the grid's Nyquist frequency and its samples interpolate smoothly.
constexpr double kBandSigma = kWaveStep;

void Compute(LineWave& wave, const std::vector<Complex>& gamma, double smoothing, int32_t width) {
  const double tau = ReceiverUnits(smoothing);
  std::vector<Complex> spectrum(kWaveBins);
  // Delays of the pulse's end, the probe echo and 0 m, bin by bin: turned on from the bin before,
  // exact again every 1024 bins.
  const double delays[3] = {double(width), double(kProbeEcho.Start), double(kDistanceZeroTime)};
  Complex now[3], turn[3];
  for (int d = 0; d < 3; ++d) turn[d] = std::polar(1.0, -BinOmega(1) * delays[d]);
  for (uint32_t n = 0; n < kWaveBins; ++n) {
    const double w = BinOmega(n);
    if (n % 1024 == 0)
      for (int d = 0; d < 3; ++d) now[d] = std::polar(1.0, -w * delays[d]);
    // The rectangular pulse, as long as the events of every other line: on from 0 to `width`.
    const Complex pulse = n ? (1.0 - now[0]) / Complex(0, w) : Complex(width);
    const Complex receiver = std::exp(-0.5 * w * w * kBandSigma * kBandSigma) / Complex(1, w * tau);
    const Complex echo = double(kProbeEcho.Amplitude) * now[1];
    const Complex line = double(kOpenAtZeroAmplitude) * gamma[n] * now[2];
    spectrum[n] = pulse * receiver * (echo + line) / kWavePeriod;
    for (int d = 0; d < 3; ++d) now[d] *= turn[d];
  }
  std::vector<double> level(kWavePoints);
  RealFromHalfSpectrum(spectrum.data(), kWaveBins, level.data());
  wave.Level.assign(level.begin(), level.end());
  wave.Area.resize(kWavePoints + 1);
  wave.Area[0] = 0;
  for (uint32_t k = 0; k < kWavePoints; ++k) {
    const double next = k + 1 < kWavePoints ? level[k + 1] : 0;
    wave.Area[k + 1] = wave.Area[k] + kWaveStep * 0.5 * (level[k] + next);
  }
  wave.Width = width;
}

float LevelAt(const LineWave& wave, int64_t k) {
  return k >= 0 && k < int64_t{kWavePoints} ? wave.Level[static_cast<size_t>(k)] : 0.0f;
}

// The integral from 0 to x of the waveform taken as straight between grid points.
double AreaTo(const LineWave& wave, double x) {
  if (x <= 0) return 0;
  const double cell = x / kWaveStep;
  if (cell >= kWavePoints) return wave.Area[kWavePoints];
  const auto k = static_cast<int64_t>(cell);
  const double u = x - static_cast<double>(k) * kWaveStep;
  const double y0 = LevelAt(wave, k), y1 = LevelAt(wave, k + 1);
  return wave.Area[static_cast<size_t>(k)] + u * y0 + u * u / (2.0 * kWaveStep) * (y1 - y0);
}

}  // namespace

double ReceiverUnits(double smoothing) { return kDistanceZeroTime * smoothing / 1000; }

const LineWave& WaveFor(LineWaveCache& cache, const InputLine& line, double smoothing, int32_t width) {
  for (const LineWave& wave : cache.Waves)
    if (wave.Width == width) return wave;
  if (!cache.Reflection) {
    auto gamma = std::make_shared<std::vector<Complex>>(kWaveBins);
    LineReflection(line.Sections, gamma->data());
    cache.Reflection = std::move(gamma);
  }
  LineWave& wave = cache.Waves[cache.Next];
  cache.Next = (cache.Next + 1) % LineWaveCache::kWaves;
  Compute(wave, *cache.Reflection, smoothing, width);
  return wave;
}

float WaveMean(const LineWave& wave, double t, double dt) {
  if (dt > kWaveStep) return static_cast<float>((AreaTo(wave, t) - AreaTo(wave, t - dt)) / dt);
  // Within one grid step the waveform is smooth: its cubic through the four nearest points, read at
  // the middle of the step.
  const double at = t - dt / 2;
  const double cell = std::floor(at / kWaveStep);
  const double u = at / kWaveStep - cell;
  const auto k = static_cast<int64_t>(cell);
  const double p0 = LevelAt(wave, k - 1), p1 = LevelAt(wave, k), p2 = LevelAt(wave, k + 1), p3 = LevelAt(wave, k + 2);
  return static_cast<float>(p1 + 0.5 * u * (p2 - p0 + u * (2 * p0 - 5 * p1 + 4 * p2 - p3 + u * (3 * (p1 - p2) + p3 - p0))));
}

void ForgetWaves(LineWaveCache& cache) {
  cache.Reflection.reset();
  for (LineWave& wave : cache.Waves) wave.Width = -1;
  cache.Next = 0;
}

}  // namespace varek
