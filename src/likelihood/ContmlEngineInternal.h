// The continuous-character likelihood at the scale it is computed at
// (ContmlEngine*.cpp only). Its floors and tolerances are absolute (a
// contrast variance of at least 1e-12, sweeps until no length moves by
// 1e-10, trial lengths of 0.1), sized for characters whose squared
// differences are of order 1; the public functions bring smaller
// characters to that scale first (ContmlEngine_Scale.cpp).
#pragma once

#include "likelihood/ContmlEngine.h"

namespace ContmlEngine {

double LogLikAt(const Tree &t, const Matrix &x, std::vector<double> *lnLChar);
double FitLengthsAt(Tree &t, const Matrix &x, int iMaxSweeps);
double FitLengthsBestAt(Tree &t, const Matrix &x);
double SearchAt(const Matrix &x, const SearchOptions &o, Tree &best);

// The scale of the data, the unit of the lengths: a quarter of the mean
// squared difference per character between species (0 for fewer than two
// species or no character).
double DataScale(const Matrix &x);

} // namespace ContmlEngine
