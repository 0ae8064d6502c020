// Sequences | View Sequences: the buffer redrawn in the display panel as
// plain text, coloured, or coloured in blocks. (The triplet codon view is
// TripletView::SeqCodView1.) None of them changes the buffer.
#pragma once

#include <cstdint>
#include <string>

namespace SeqViews {

// "Plain view": the buffer display within the display limits.
void SeqViewPlain();
// "Colored view": coloured letters, one line per sequence, ruler and (for
// aligned data) the conservation line.
void SeqViewBuffer();
// "Colored and paged (for aligned sequences)": aligned data ask "Number of
// AA per line?" / "Number of nucleotides per line?" (title "Input",
// default 60; 0 means 72) and are shown in blocks; unaligned data are
// shown as the coloured view without a question. A typed answer that is
// no width (not a number, a negative one) is refused in words; Cancel and
// an empty answer end the command.
void SeqViewPretty();

// The answer of the block-width question as a width: the whole text one
// whole number, taken exactly, 0 giving 72; 0 for anything else (no number,
// a negative one, 3.5, "12abc").
std::int32_t PagedWidth(const std::string &sAnswer);

} // namespace SeqViews
