// A source-text tool: rewrites the printf, fprintf and sprintf statements
// of a piece of C source into string-concatenation statements that append
// the printed text to a string variable, for porting C output code into
// report builders.
//
//   printf("n = %d\n", n);      ->  sScreenOut=sScreenOut & " n =  nd\n"
//   fprintf(fp, "x%s", s);      ->   fp=fp & " x ss"
//
// followed by blanks where the argument list and the ";" stood. The target
// is "sScreenOut" for printf and the first argument (blanks kept) for
// fprintf and sprintf, whose leading f or s becomes a blank. Each argument
// text (with the blank after its comma) replaces one "%" of the format, in
// order; the conversion letters stay. The format is not interpreted: the
// tool moves text, it does not compute what printf would print.
//
// Bytes are handled one by one (no code-page conversion).
#pragma once

#include <string>

class clsCPostProcess {
public:
  // Rewrites sFunction in place. A text without "printf" stays exactly as
  // it was; so does an occurrence that is not a statement (no "(" before
  // the next ";", or no ";" at all), and a "printf" inside the span of an
  // earlier statement (in its format text, say) belongs to that statement.
  void DoPrintF(std::string &sFunction);
};
