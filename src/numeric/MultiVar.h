// Multivariate analysis: principal components of a data table, and the
// correspondence analysis (reciprocal averaging) of a non-negative table
// with its two labelled plots, plus the indicator coding of aligned
// sequences that the main window feeds to both.
//
// Matrices are std::vector<std::vector<double>> indexed [row][col] from 0;
// data tables hold observations in rows and variables in columns. Output
// arrays are resized here. Counts must not exceed their arrays (error 9).
// Numeric faults (a variable without spread, a zero row or column sum) are
// raised to the caller as error 11; eigenvector signs are those of the
// solver, so principal component scores may come back with either sign
// (the correspondence axes of rows and columns are paired, see RA).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace MultiVar {

using Matrix = std::vector<std::vector<double>>;

// Principal component analysis of Data (lNumRow observations x lNumCol
// variables) on the correlation matrix (bCorrelation) or the covariance
// matrix of the variables.
//  - Score becomes lNumRow x lNumPC (first thing done, before any check).
//  - EigenVal: all lNumCol eigenvalues, descending. An eigenvalue within
//    the rounding of the computation (max(lNumRow, lNumCol) eps times the
//    largest, SymEigen::Roundoff) is 0, and so is its proportion: a matrix
//    of rank 17 has 17 eigenvalues that are not 0.
//  - EigenVec: lNumCol x lNumPC; column k the unit eigenvector of
//    EigenVal[k], from LAPACK's symmetric solver (SymEigen). Without
//    bMissing, a covariance matrix is formed on the data scaled by a power
//    of two that brings the largest variance to 1..4; the eigenvalues and
//    the printed matrix are scaled back. A covariance matrix whose
//    variances span more than the solver's rounding allows (a variable in
//    units of 1E-9 beside ones near 1) is decomposed by threshold Jacobi
//    (dTolerance) and relative sweeps instead, which keep its small
//    eigenvalues to their own relative accuracy; there an eigenvalue is 0
//    within the rounding of the variances along its eigenvector.
//  - Correlations within the rounding of their sums of lNumRow products
//    are 0, in the report and in the decomposition of the Columns road
//    (the Rows road never forms them; the eigenvalues differ by rounding).
//  - Components beyond the rank (eigenvalue 0) have as eigenvector a unit
//    vector orthogonal to the earlier ones: the solver's on the Columns
//    road, the first such one built from e_0, e_1, ... on the Rows road.
//  - With bCorrelation the caller's Data holds standardised columns after
//    the call.
//  - bStdScore: score columns standardised to mean 0 and SD 1; otherwise
//    centred to mean 0. The scores of a component whose eigenvalue is 0
//    are 0.
//  - bMissing: cells equal to dMissing are left out of the correlations or
//    covariances and the standardisation; in the scores such a cell counts
//    as its variable's mean, so it adds nothing to the projection.
//  - bReport: sReport is replaced by the report text (CR LF lines).
//  - lNumPC above lNumCol is capped at lNumCol; below 1 is reported through
//    the error chain ("DoPCA").
//  - Fewer than two variables: an information message, and nothing but
//    Score changes.
//  - A variable without spread under the correlation option raises
//    error 11 before Data changes.
// ProgressBar may be null. The long steps (the correlation matrix or the
// rows' cross products, the eigen decomposition, the rows' road
// eigenvectors, the scores, the report's correlation matrix) each run the
// bar over their own range.
// With bStopOnCancel they ask ProgressBar->Cancelled() as they go and the
// analysis stops there: false, with sReport as it was (Data may hold its
// standardised columns, the other outputs are not to be used). True
// otherwise.
// road: how the components of a correlation matrix without missing cells
// are reached (a covariance matrix, or missing cells, always take Columns).
// Columns: the lNumCol x lNumCol matrix is formed and decomposed. Rows:
// through the lNumRow x lNumRow cross products of the columns' deviations
// at unit length, which have the correlation matrix's non-zero
// eigenvalues and give its eigenvectors (Z'u at unit length, signed as the
// solver signs them): memory and time grow with lNumRow^2 lNumCol instead
// of lNumCol^2 (lNumRow + lNumCol), the same components (100 sequences
// coded in 17,980 columns: 0.1 MB instead of 2.6 GB for the matrix). Auto:
// Rows where UsesRowsRoad says so, Columns otherwise, so that the figures
// of smaller tables stay those of the solver of the full matrix.
// lMaxPrintedVar > 0: a correlation matrix of more variables is not
// printed (one line in its place says how many correlations it has), nor
// formed on the Rows road.
enum class PCARoad { Auto, Columns, Rows };
bool DoPCA(Matrix &Data, int32_t lNumRow, int32_t lNumCol, const std::vector<std::string> &sVarName,
           bool bCorrelation, Matrix &Score, int32_t lNumPC, std::vector<double> &EigenVal, Matrix &EigenVec,
           Progress *ProgressBar, bool bStdScore, bool bReport, bool bMissing, double dMissing, std::string &sReport,
           double dTolerance, bool bStopOnCancel = false, PCARoad road = PCARoad::Auto, int32_t lMaxPrintedVar = 0);

// The Auto road of DoPCA: fewer observations than variables, and more than
// 1,000 variables.
bool UsesRowsRoad(int64_t lNumRow, int64_t lNumCol);

// The bytes DoPCA (correlation matrix, no missing cells, report on, Auto
// road) needs beside its data for lNumRow x lNumCol, lNumPC components and
// lMaxPrintedVar, and CA (DoCA) for lNumAxis axes: the working matrices,
// the outputs and the report text with the copies the display panel makes
// of it. Estimates from the sizes alone, before anything is allocated.
// Without bCorrelation the covariance matrix is always formed, decomposed
// and printed whole.
double PCAMemoryNeed(int64_t lNumRow, int64_t lNumCol, int64_t lNumPC, int32_t lMaxPrintedVar,
                     bool bCorrelation = true);
double CAMemoryNeed(int64_t lNumRow, int64_t lNumCol, int64_t lNumAxis);

// Eigenvalues (descending) and eigenvectors (columns) of the lN x lN matrix
// Mat. Without a progress bar the general eigen solver of the linear-
// algebra library runs (Mat unchanged; its failure is raised through the
// error chain under "LAPCAKsgeev"); with one, threshold Jacobi at 1e-6
// diagonalises Mat in place.
void EigenDecompose(Matrix &Mat, int32_t lN, std::vector<double> &EigenVal, Matrix &EigenVec,
                    Progress *ProgressBar);

// Sorts EigenVal[0..lN-1] descending and permutes the columns of EigenVec
// (lN rows) alike. Equal eigenvalues keep no particular order.
void SortEigenDesc(std::vector<double> &EigenVal, Matrix &EigenVec, int32_t lN);

// Correspondence analysis of Mat (lNumRow x lNumCol). A negative cell
// brings a Yes/No question; Yes adds the absolute minimum to every cell
// (the caller keeps the shifted matrix), anything else returns false with
// no report. sReport is replaced by the report of the first lNumAxis
// non-trivial axes (1 <= lNumAxis <= min(lNumRow, lNumCol) - 1, error 9
// otherwise). With bPlot the row and then the column ordination on axes 1
// and 2 are drawn in the graph window (each modal). bShowM adds the scaled
// matrix to the report. Returns true when the analysis ran; false also when
// Cancel of the progress bar stopped it (see RA), with sReport as it was
// and nothing drawn.
bool DoCA(Matrix &Mat, int32_t lNumRow, int32_t lNumCol, const std::vector<std::string> &sRowName,
          const std::vector<std::string> &sColName, int32_t lNumAxis, bool bPlot, std::string &sReport,
          Progress *ProgressBar, bool bShowM);

// The numeric work of the correspondence analysis (all outputs resized):
// ScaledMat(i, j) = Mat(i, j) / sqrt(r(i) c(j)); EigenVal: the lNumCol
// eigenvalues of Q = S'S, descending (the first, 1, is the trivial axis;
// those beyond m = min(lNumRow, lNumCol) are 0); RowEigenVec /
// ColEigenVec: m unit eigenvectors of P = SS' and Q as columns, column k
// of both one singular pair of S (S v_k = s_k u_k, s_k >= 0), so that the
// row and column scores of every axis correlate by +s_k, also on axes
// that share an eigenvalue. They come from the eigen decomposition of the
// smaller of the two cross products of the residuals S - a b' with
// a = sqrt(r / T), b = sqrt(c / T) (the trivial axis, column 0, taken out),
// the other side by v_k = S'u_k / s_k; where s_k is 0 but for rounding,
// each side takes a unit vector orthogonal to its earlier axes.
// RowScore(i, k) = RowEigenVec(i, k) sqrt(T / r(i)), ColScore likewise
// (m columns); RowColCorr: one correlation per non-trivial axis (s_k). A
// row or column sum that is not positive raises error 11 ("RA").
// ProgressBar, if given, runs once over 0 .. 1000 through the cross
// products, the eigen decomposition, the other side's axes and the
// correlations and ends at 0; its Cancelled() is asked as they go: false when it stopped the work
// (the outputs are not to be used). True otherwise.
bool RA(const Matrix &Mat, int32_t lNumRow, int32_t lNumCol, Matrix &ScaledMat, std::vector<double> &EigenVal,
        Matrix &RowEigenVec, Matrix &ColEigenVec, Matrix &RowScore, Matrix &ColScore,
        std::vector<double> &RowColCorr, Progress *ProgressBar);

// RowColCorr[k-1] = sum over i, j of RowScore(i, k) Mat(i, j) ColScore(j, k)
// / dTotal for k = 1 .. min(lNumRow, lNumCol) - 1.
void RowColCorrelations(const Matrix &Mat, int32_t lNumRow, int32_t lNumCol, const Matrix &RowScore,
                        const Matrix &ColScore, std::vector<double> &RowColCorr, double dTotal);

// Indicator coding of the first lSeqLen sites of lNumSeq aligned
// sequences: one 0/1 column per state of every site that holds more than
// one state (byte codes, case-sensitive; gaps are states too), states in
// order of first appearance down the sequences, named state + 1-based site
// ("A12"). BinMat becomes lNumSeq x lNumBinCol. Without a variable site the
// outputs are empty (lNumBinCol = 0). A sequence shorter than lSeqLen
// raises error 9. The progress bar is not used. Returns true.
// The number of columns CharToBinary makes of the same sequences, without
// making them (same checks).
int64_t CountBinaryColumns(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen);

bool CharToBinary(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen, Matrix &BinMat,
                  int32_t &lNumBinCol, std::vector<std::string> &sBinColName, Progress *ProgressBar);

} // namespace MultiVar
