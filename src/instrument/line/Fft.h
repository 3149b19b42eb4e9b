// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The discrete Fourier transform the line model needs: radix 2, in place.
#include <complex>
#include <cstdint>

namespace varek {

// data[k] = sum over n of data[n] e^(+2 pi i n k / size), unscaled; size a power of two.
void InverseFft(std::complex<double>* data, uint32_t size);

// The real sequence out[0 .. 2m-1] whose spectrum is the Hermitian one given by its first half,
// half[0 .. m-1] (the bin at m taken as 0): out[k] = sum over n of X[n] e^(2 pi i n k / 2m). `half`
// is overwritten.
void RealFromHalfSpectrum(std::complex<double>* half, uint32_t m, double* out);

}  // namespace varek
