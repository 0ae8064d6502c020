// The Sequences-menu commands that change what the buffer tSeq is taken to
// be: Change Seq. Type, Work on Amino Acid Sequence and back to the codons,
// and keeping single codon positions. Restore Sequences is
// MainCommands::RestoreSequences.
//
// Each command is a menu handler: it takes its answers through Ui::MsgBox /
// Ui::InputBox and the sequence-type dialog of Shell::Current(), shows the
// buffer in the display panel and keeps the codon menus in step with the
// buffer's type. Errors go to the shared error dialog step by step.
//
// Whatever a command does to the sequences, it pushes a saved copy of the
// buffer first; when the work fails or is refused half-way, the buffer is
// put back as it was and the copy taken off again.
#pragma once

#include <cstdint>
#include <string>

namespace SeqTypeCmd {

// SeqChType: asks the type and genetic code (the sequence-type dialog),
// switches the alphabet when the type crosses the line between the types
// that keep the letters they were read with (amino acids, binary
// characters) and nucleotides (T becomes the nucleotides' U, the
// nucleotides get back the letters they were read with: T, or U when read
// as RNA), types the buffer, infers the reading frame of aligned coding
// data (listing sequences with stops in all frames), updates the codon
// menus, the type caption and the type remembered for the current file.
// A closed dialog changes nothing; so does a change to amino acids of
// nucleotides read from both T and U (SeqData::bTAndU), refused with
// kTAndUNotAA.
void ChangeSeqType();

extern const char *const kTAndUNotAA;

// SeqCod: back from the amino-acid view to the codon sequences (pops the
// newest saved copy when there is one), the menus of their type, display.
void WorkOnCodonSeq();

// SeqCodPos1..3 (p = 1..3) and SeqCodPos12: keep codon position p, or
// positions 1 and 2 (aligned data only). Refused for "NonProtein", "AA"
// and "Binary" data. Aligned data whose frame is unknown get their frame
// inferred, or asked for when that fails. The result is typed
// "NonProtein" with frame 0, with the menus of that type (codon items and
// Triplet codon view off); Restore Sequences brings the codons back.
void WorkOnCodonPos(std::int16_t p);
void WorkOnCodonPos12();

// SeqAA: translates the coding sequences under the current code (aligned:
// one frame for all, the buffer's or an inferred one; not aligned: from
// site 1 or each in its best frame, as the user says) and types the buffer
// "AA" with the menus of amino acids but for "Work on Codon Sequence",
// which takes the codons back from the stack (Restore Sequences is off).
// Refused for "NonProtein", "AA" and "Binary" data. When the translation
// fails or the frame question gets no valid answer, the nucleotide data
// stay as they were and no copy is left behind.
void WorkOnAASeq();

// The trailer shown under amino-acid sequences that hold unresolved codons
// ('X').
extern const char *const kUnresolvedTrailer;

} // namespace SeqTypeCmd
