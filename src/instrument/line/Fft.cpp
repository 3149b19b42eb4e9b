// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/Fft.h"

#include <cmath>
#include <utility>
#include <vector>

namespace varek {

void InverseFft(std::complex<double>* data, uint32_t size) {
  for (uint32_t i = 1, j = 0; i < size; ++i) {
    uint32_t bit = size >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  // Each twiddle from its own angle: no error builds up along a long transform.
  std::vector<std::complex<double>> twiddle(size / 2);
  for (uint32_t j = 0; j < size / 2; ++j) twiddle[j] = std::polar(1.0, 2 * M_PI * j / size);
  for (uint32_t length = 2; length <= size; length <<= 1) {
    const uint32_t half = length / 2, stride = size / length;
    for (uint32_t start = 0; start < size; start += length) {
      for (uint32_t k = 0; k < half; ++k) {
        const std::complex<double> a = data[start + k], b = data[start + k + half] * twiddle[k * stride];
        data[start + k] = a + b;
        data[start + k + half] = a - b;
      }
    }
  }
}

void RealFromHalfSpectrum(std::complex<double>* half, uint32_t m, double* out) {
  // The even and the odd samples as the real and imaginary parts of one transform of size m.
  const std::complex<double> i(0, 1);
  const uint32_t n = 2 * m;
  for (uint32_t k = 0; k <= m / 2; ++k) {
    const uint32_t l = (m - k) % m;
    const std::complex<double> xk = half[k], xl = half[l];
    const std::complex<double> mirrorK = l ? std::conj(xl) : std::complex<double>(0);  // conj X[m - k]
    const std::complex<double> mirrorL = k ? std::conj(xk) : std::complex<double>(0);  // conj X[m - l]
    const std::complex<double> wk = std::polar(1.0, 2 * M_PI * k / n), wl = std::polar(1.0, 2 * M_PI * l / n);
    const std::complex<double> zk = (xk + mirrorK) + i * wk * (xk - mirrorK);
    const std::complex<double> zl = (xl + mirrorL) + i * wl * (xl - mirrorL);
    half[k] = zk;
    if (l != k) half[l] = zl;
  }
  InverseFft(half, m);
  for (uint32_t k = 0; k < m; ++k) {
    out[2 * k] = half[k].real();
    out[2 * k + 1] = half[k].imag();
  }
}

}  // namespace varek
