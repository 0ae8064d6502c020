// The four texts the calculator window shows: the welcome text and the
// help on expressions, variables and functions. Each line ends with CR LF
// except the last line of the function help.
#include "stats/cCalc.h"

namespace {

std::string Lines(std::initializer_list<const char *> lines) {
  std::string s;
  for (const char *l : lines) {
    s += l;
    s += "\r\n";
  }
  return s;
}

} // namespace

void cCalc::BuildHelpTexts() {
  sInitText_ = "Versatile command line calculator:\r\n\r\n"
               "Just type in any sensible mathematical expressions below and the result will be displayed in "
               "this window.\r\n\r\n"
               "Some valid expressions are shown below. If you need more help, click the help menu.\r\n\r\n" +
               Lines({"9*2+2", "5*(1+2)", "2}4    //  the square root of 4", "4}16",
                      "5!     // factorial of 5, or 1x2x3x4x5, or 120.", "5%2    // Modulo, returns 1",
                      "1>2    // returns 0, for false", "5==2     // returns 0, for false", "a:=1;b:=2;a+b",
                      "square[x]:=x^2 // function definition", "square[10] would return 100."});

  sMathHelpText_ = Lines({"9*2+2", "5*(1+2)", "-4` = 4    // The symbol ` returns the ABSOLUTE value of x.",
                          "4.5# = 4   // The symbol # returns the integer part of x.",
                          "2}4    //  the square root of 4", "3}8    // the cube root of 8",
                          "n}x    // returns the nth root of x.", "5!     // factorial of 5, or 1x2x3x4x5, or 120.",
                          "0!     // 1 by definition.", "5%2    // Modulo, returns 1",
                          "5\\2    // integer division, returns 2", "5~7    // 5 XOR 7", "5&7    // 5 AND 7",
                          "5|7    // 5 OR 7", "1>2    // returns 0, for false", "1<>2     // returns -1, for true",
                          "5==2     // returns 0, for false", "(1>3)|=(2==1)  // returns -1, for IMPLIED TRUTH"});

  sAssignHelpText_ = Lines({"Variable name should follow these rules:",
                            "        first character must be either @ or A-Z",
                            "        subsequent characters can be anything but spaces or",
                            "        operators (numbers or commas are legal, as are underscores, but",
                            "        A^TEST would be a to the power of test.", "", "A:=10", "A:=10*2",
                            "A:=sqrt[9] ", "A:=A*2", "a:=1;b:=2;a+b"});

  sFuncHelpText_ = Lines({"square[x]:=x^2", "square[10] would return 100.",
                          "square[n] would return 4 if n were equal to 2", "square[1+5] would return 36 and",
                          "square[square[2]] would return 16, and is an example of the nesting that",
                          "is possible with functions.",
                          "In the definition of the function, one can assign parameter defaults.",
                          "That is, one can supply values for the parameters that are used as a",
                          "default value if that parameter is not supplied in the call.",
                          "area[radius,pi:(22/7)]:=pi*radius^2",
                          "As it stands, suppose someone were to then call the function like this:", "area[10]",
                          "This would return 314.286, using the default of 22/7 for pi, which is a",
                          "rough approximation.  However, if a stickler were to come along and",
                          "demand a more accurate value for pi, he could supply the missing", "parameter:",
                          "area[10,3.14159]", "and the function would use this value for pi rather than the default.",
                          "Note that when the default parameter is at the END of the parameter list",
                          "in the function definition, there is no need for a placeholder.  In",
                          "other locations, one is required:", "area[pi:22/7,radius]:=pi*radius^2",
                          "Now, to call this using the default value for pi, one would have to do", "this:",
                          "area[,10]"}) +
                   "The comma ',' serves as a place holder for the missing parameter.";
}
