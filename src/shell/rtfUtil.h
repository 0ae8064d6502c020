// Rich text (RTF) for the display panel and the other rich-text boxes: the
// document head with the fixed-pitch font and the nucleotide or amino-acid
// palette, letter colouring by colour switches, the three coloured layouts
// of a data set (aligned with ruler and conservation line, aligned in
// blocks, unaligned), the coloured view of the buffer, marking every
// occurrence of a text, and the run of one colour under the caret.
//
// Every document built here starts with the head and ends with "\par }".
// Names, opening and closing texts are escaped ("\", "{" and "}" get a
// backslash) so that text from data files cannot break the document or
// inject control words; sequence letters pass unchanged except for those
// three characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;
class ShellPort;
class TextBoxPort;

namespace rtfUtil {

// Entries of the nucleotide palette, the colour codes rtfConv takes.
enum Color : std::int32_t { Black = 0, Red = 1, Blue = 2, Green = 3, Magenta = 4 };

// The switch of a colour code (0..4) followed by the text ("\cf2 text").
// Another code goes through ErrHandler::AddErrInfo ("rtfConv", "Color code
// not specified in Enum Color"): error 1, or "" when an error is active.
std::string rtfConv(const std::string &sText, std::int32_t iColor);

// Every A, C, G, T, U (exact case) preceded by its switch: \cf1 A, \cf2 C,
// \cf4 G, \cf3 T and U (one base, shown as T in DNA and as U in RNA).
// Every other character stays as it is.
std::string ColorNucRTF(const std::string &sText);
// Every one of the twenty amino-acid letters (exact case) preceded by the
// switch of its amino-acid palette entry (V is \cf0).
std::string ColorAARTF(const std::string &sText);

// The head with the amino-acid (bAA) or nucleotide palette, 11 points.
std::string GetRTFHeader(bool bAA);
// The same head at iFontSize points, bold and/or italic.
std::string GetRTFHeaderStyled(bool bAA, std::int16_t iFontSize, bool bBold, bool bItalic);

// The position ruler for a length L: the number line (the last digit of
// every multiple of 10 in its column, columns from 1) and the tick line
// ("-" with "|" in every fifth column).
std::string RulerNumberLine(std::int32_t L);
std::string RulerTickLine(std::int32_t L);

// Aligned layout: ruler, one line per sequence (name in W columns, left-
// or right-aligned), conservation line. L is the alignment length, n the
// number of sequences shown, W the name width.
std::string AlignToRTF(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                       bool bLeftAlign, std::int32_t L, std::int32_t n, std::int32_t W, Progress &pb,
                       const std::string &sClosing, bool bAA, const std::string &sOpening);

// Unaligned layout: ruler as long as the longest sequence, one line per
// sequence, no conservation line.
std::string SeqToRTF(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                     bool bLeftAlign, std::int32_t n, std::int32_t W, Progress &pb,
                     const std::string &sClosing, bool bAA, const std::string &sOpening);

// Aligned layout in blocks of P columns (P >= 1; the caller maps an answer
// of 0 to 72). P < 1 raises error 5.
std::string AlignToRTFPaged(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                            bool bLeftAlign, std::int32_t L, std::int32_t n, std::int32_t W, std::int32_t P,
                            Progress &pb, const std::string &sClosing, bool bAA, const std::string &sOpening);

// Sequences | View Sequences | "Colored view": puts the aligned or
// unaligned layout of the data set into the box as rich text. Of a large
// data set the first 1000 sequences are shown, and when the longest of
// them exceeds 3000 letters each is cut to its first 1000 (with a message
// saying so); the buffer itself is not touched. With bShowT every U is
// shown as T (DNA, SeqUtil::ShowsT), else the letters are shown as held.
void DisplaySeqRTF(ShellPort &box, const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                   std::int32_t n, std::int32_t L, bool bAligned, bool bShowT, const std::string &sSeqType,
                   Progress &pb, const std::string &sClosing, const std::string &sOpening);

// Edit | "Find All": marks every occurrence of sFind (exact case, not
// overlapping) at or after the 1-based lStart in red bold, leaves the caret
// at the start of the last one and returns their number; lStart ends just
// after the last occurrence. An empty search text finds nothing.
std::int32_t HighlightAll(TextBoxPort &box, const std::string &sFind, std::int32_t &lStart);

// The text of the run of colour lColor that holds the caret (a line break
// ends a run); the run is left selected. "" and no change when the caret is
// not on that colour.
std::string GetColorRunText(TextBoxPort &box, std::int32_t lColor);

// "\", "{" and "}" escaped with a backslash.
std::string EscapeRtf(const std::string &sText);

} // namespace rtfUtil
