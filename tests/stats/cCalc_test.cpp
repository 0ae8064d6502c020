// The calculator's evaluator: one table of lines and their results
// (precedence, signs, operators, functions, user functions with defaults,
// errors), then the history, random numbers and the text entry.
#include "stats/cCalc.h"

#include "platform/Random.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Case {
  const char *sLine;
  const char *sResult; // what the line gives, CR LF line ends
};

// The lines run in order in one evaluator, so later lines see the
// variables and functions of earlier ones.
const Case kCases[] = {
    // precedence and grouping
    {"9*2+2", "9*2+2 = 20\r\n"},
    {"5*(1+2)", "5*(1+2) = 15\r\n"},
    {"2*3^2", "2*3^2 = 18\r\n"},
    {"2^3*4", "2^3*4 = 32\r\n"},
    {"8/2*3", "8/2*3 = 12\r\n"},
    {"7-2-1", "7-2-1 = 4\r\n"},
    {"2^3^2", "2^3^2 = 512\r\n"},
    {"2**3", "2**3 = 8\r\n"},
    {"1+2<4", "1+2<4 = -1\r\n"},
    {"2<3", "2<3 = -1\r\n"},
    {"1/3", "1/3 = 0.333333333333333\r\n"},
    // signs: tighter than the power, under the postfix operators
    {"-2^2", "-2^2 = 4\r\n"},
    {"2^-2", "2^-2 = 0.25\r\n"},
    {"2*-3", "2*-3 = -6\r\n"},
    {"--3", "--3 = 3\r\n"},
    {"-4`", "-4` = 4\r\n"},
    {"4.5#", "4.5# = 4\r\n"},
    {"-4.5#", "-4.5# = -5\r\n"},
    // level-4 and integer operators
    {"5!", "5! = 120\r\n"},
    {"0!", "0! = 1\r\n"},
    {"4.5!", "4.5! = 24\r\n"},
    {"-3!", "-3! = 1\r\n"},
    {"2}4", "2}4 = 2\r\n"},
    {"3}8", "3}8 = 2\r\n"},
    {"3}-8", "3}-8 = -2\r\n"},
    {"2}0", "2}0 = 0\r\n"},
    {"5%2", "5%2 = 1\r\n"},
    {"5\\2", "5\\2 = 2\r\n"},
    {"7\\2", "7\\2 = 3\r\n"},
    {"-7%2", "-7%2 = -1\r\n"},
    {"2.5\\1", "2.5\\1 = 2\r\n"},
    {"5~7", "5~7 = 2\r\n"},
    {"5&7", "5&7 = 5\r\n"},
    {"5|7", "5|7 = 7\r\n"},
    {"1<>2", "1<>2 = -1\r\n"},
    {"5==2", "5==2 = 0\r\n"},
    {"3=3", "3=3 = -1\r\n"},
    {"2=<3", "2=<3 = -1\r\n"},
    {"(1<3)|=(2==1)", "(1<3)|=(2==1) = 0\r\n"},
    {"(1>3)|=(2==1)", "(1>3)|=(2==1) = -1\r\n"},
    {"1<<3", "1<<3 = 8\r\n"},
    {"16>>3", "16>>3 = 2\r\n"},
    {"1.5E3", "1.5E3 = 1500\r\n"},
    {"1.5E+3", "1.5E+3 = 1500\r\n"},
    {"1E20", "1E20 = 1E+20\r\n"},
    {"1E-5", "1E-5 = 1E-05\r\n"},
    {".5*2", ".5*2 = 1\r\n"},
    // built-in and predefined functions and variables, any case
    {"sqrt[16]", "sqrt[16] = 4\r\n"},
    {"SQR[10]", "SQR[10] = 3.16227766016838\r\n"},
    {"cube_root[27]", "cube_root[27] = 3\r\n"},
    {"abs[-2]", "abs[-2] = 2\r\n"},
    {"exp[0]", "exp[0] = 1\r\n"},
    {"lg[1000]", "lg[1000] = 3\r\n"},
    {"acotan[1]", "acotan[1] = 0.785398163397448\r\n"},
    {"arcsec[2]", "arcsec[2] = 1.0471975511966\r\n"},
    {"acosec[2]", "acosec[2] = 0.523598775598299\r\n"},
    {"hsin[0]", "hsin[0] = 0\r\n"},
    {"fix[-2.7]+int[-2.7]", "fix[-2.7]+int[-2.7] = -5\r\n"},
    {"AVERAGE[1,2,3,4]", "AVERAGE[1,2,3,4] = 2.5\r\n"},
    {"average[1+1,3]", "average[1+1,3] = 2.5\r\n"},
    // a mean within the double range whose sum is not (it overflowed)
    {"average[1E308,1.5E308]", "average[1E308,1.5E308] = 1.25E+308\r\n"},
    {"average[-1.7E308,-1.7E308,-1.7E308]", "average[-1.7E308,-1.7E308,-1.7E308] = -1.7E+308\r\n"},
    {"pi", "pi = 3.14159265358979\r\n"},
    {"sin[pi/2]", "sin[pi/2] = 1\r\n"},
    // variables and user functions
    {"a:=1;b:=2;a+b", "A = 1\r\nB = 2\r\na+b = 3\r\n"},
    {"a:=a*10", "A = 10\r\n"},
    {"square[x]:=x^2", "SQUARE[X] = X^2\r\n"},
    {"square[10]", "square[10] = 100\r\n"},
    {"square[1+5]", "square[1+5] = 36\r\n"},
    {"square[square[2]]", "square[square[2]] = 16\r\n"},
    {"n:=2;square[n]", "N = 2\r\nsquare[n] = 4\r\n"},
    {"area[radius, pi:(22/7)]:=pi*radius^2", "AREA[RADIUS, PI:(22/7)] = PI*RADIUS^2\r\n"},
    {"area[10]", "area[10] = 314.285714285714\r\n"},
    {"area[10,]", "area[10,] = 314.285714285714\r\n"},
    {"area[10,3.14159]", "area[10,3.14159] = 314.159\r\n"},
    {"area2[pi:22/7,radius]:=pi*radius^2", "AREA2[PI:22/7,RADIUS] = PI*RADIUS^2\r\n"},
    {"area2[,10]", "area2[,10] = 314.285714285714\r\n"},
    {"f[a,b]:=a+b", "F[A,B] = A+B\r\n"},
    {"f[f[1,2],3]", "f[f[1,2],3] = 6\r\n"},
    {"f[a,10]", "f[a,10] = 20\r\n"},
    {"fact[n]:=n!", "FACT[N] = N!\r\n"},
    {"fact[4]+1", "fact[4]+1 = 25\r\n"},
    {"g[x]:=t:=x*2", "G[X] = T:=X*2\r\n"},
    {"g[3]", "g[3] = 6\r\n"},
    // a function's own variables are gone after the call
    {"t", "t = 0\r\nUndefined variable referenced -- assuming value of 0\r\n"},
    {"x+1", "x+1 = 1\r\nUndefined variable referenced -- assuming value of 0\r\n"},
    {"", ""},
    {"  ", ""},
    {"a", "a = 10\r\n"},
    // errors: the message alone; earlier statements keep their assignments
    {"1/0", "Division by zero\r\n"},
    {"c:=7;d:=1/0", "Division by zero\r\n"},
    {"5\\0", "Division by zero\r\n"},
    {"5%0.4", "Division by zero\r\n"},
    {"0}8", "Division by zero\r\n"},
    {"0^-1", "Division by zero\r\n"},
    {"cosec[0]", "Division by zero\r\n"},
    {"hcotan[0]", "Division by zero\r\n"},
    {"log[-1]", "Invalid argument\r\n"},
    {"ln[0]", "Invalid argument\r\n"},
    {"sqr[-1]", "Invalid argument\r\n"},
    {"acos[2]", "Invalid argument\r\n"},
    {"(-8)^0.5", "Invalid argument\r\n"},
    {"average[]", "Invalid argument\r\n"},
    {"chidist[3]", "Invalid argument\r\n"},
    {"exp[1000]", "Overflow\r\n"},
    {"171!", "Overflow\r\n"},
    {"1E308*10", "Overflow\r\n"},
    {"1E999", "Overflow\r\n"},
    {"2^5000", "Overflow\r\n"},
    {"3e9&1", "Overflow\r\n"},
    {"(2", "Mismatched parenthesis encountered\r\n"},
    {"2)", "Mismatched parenthesis encountered\r\n"},
    {"square[2", "Mismatched parenthesis encountered\r\n"},
    {"2 3", "General syntax error\r\n"},
    {"2+", "General syntax error\r\n"},
    {"2pi", "General syntax error\r\n"},
    {"$5", "General syntax error\r\n"},
    {"9:=2", "General syntax error\r\n"},
    {"pi:=3", "Attempt to overwrite protected variable\r\n"},
    {"cube_root[x]:=x", "Attempt to redefine protected function\r\n"},
    {"sqr[x]:=x^2", "Attempt to redefine protected function\r\n"},
    {"nosuch[2]", "Undefined function referenced: NOSUCH\r\n"},
    {"tdist[2]", "The input parameters should be T, DF, and optionally a number equal to 1 or 2 indicating "
                 "one-tailed or two-tailed.\r\n"},
    // a number of tails other than 1 or 2 (3 was read as two tails)
    {"tdist[2,10,3]", "The input parameters should be T, DF, and optionally a number equal to 1 or 2 indicating "
                      "one-tailed or two-tailed.\r\n"},
    {"tdist[2,10,0]", "The input parameters should be T, DF, and optionally a number equal to 1 or 2 indicating "
                      "one-tailed or two-tailed.\r\n"},
    {"r[n]:=r[n-1]", "R[N] = R[N-1]\r\n"},
    {"r[1]", "Nested Too Deep.\r\n"},
    // the evaluator goes on normally after errors
    {"cube_root[8]+c", "cube_root[8]+c = 9\r\n"},
};

TEST(CalcEvaluator, LinesGiveTheirResults) {
  cCalc calc;
  for (const Case &c : kCases)
    EXPECT_EQ(calc.fqjVALStr(c.sLine), c.sResult) << "line: " << c.sLine;
  EXPECT_EQ(*calc.VariableValue("c"), 7.0);
  EXPECT_FALSE(calc.VariableValue("D"));
  EXPECT_FALSE(calc.VariableValue("RADIUS"));
}

TEST(CalcEvaluator, DeepNestingIsAnErrorNotACrash) {
  cCalc calc;
  const std::string sDeep = std::string(5000, '(') + "1" + std::string(5000, ')');
  EXPECT_EQ(calc.fqjVALStr(sDeep), "Nested Too Deep.\r\n");
  EXPECT_EQ(calc.fqjVALStr(std::string(3000, '-') + "1"), std::string(3000, '-') + "1 = 1\r\n");
  EXPECT_EQ(calc.fqjVALStr("2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2^2"), "Overflow\r\n");
}

TEST(CalcEvaluator, EveryBuiltInFunctionMatchesR) {
  // tests/data/stats/calc_functions.R: each function of one argument under
  // each of its names (the inverse hyperbolic ones at both signs and at
  // both ends of their domains), TDIST and CHIDIST far into their tails.
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/stats/calc_functions.txt");
  ASSERT_TRUE(in.good());
  cCalc calc;
  int n = 0;
  std::string sLine;
  while (std::getline(in, sLine)) {
    if (sLine.empty() || sLine[0] == '#')
      continue;
    std::istringstream ls(sLine);
    std::string sExpr;
    double want = 0;
    ls >> sExpr >> want;
    const std::optional<double> got = calc.fqjVAL(sExpr);
    ASSERT_TRUE(got.has_value()) << sExpr;
    if (want == 0)
      EXPECT_EQ(*got, 0.0) << sExpr;
    else
      EXPECT_NEAR(*got / want, 1.0, 1e-13) << sExpr << " = " << *got << ", R " << want;
    ++n;
  }
  EXPECT_GT(n, 110);
  // The line as shown: 15 digits of which 14 at least are right (R:
  // 0.073388034770740393; the 15th digit is within a few units of the last
  // place of a double from its rounding boundary).
  EXPECT_EQ(calc.fqjVALStr("TDIST[2,10]").substr(0, 30), "TDIST[2,10] = 0.07338803477074");
  // Outside their domains the inverse hyperbolic functions say so.
  for (const char *sBad : {"harcsec[1.5]", "harcsec[-0.5]", "harccotan[0.5]", "acosh[0.9]", "atanh[1]", "atanh[-1]"})
    EXPECT_EQ(calc.fqjVALStr(sBad), "Invalid argument\r\n") << sBad;
  EXPECT_EQ(calc.fqjVALStr("harccosec[0]"), "Division by zero\r\n");
}

TEST(CalcEvaluator, StatisticalFunctionsMatchR) {
  // R: pchisq(3.84, 1, lower.tail = FALSE) 0.05004352;
  //    pt(2, 10, lower.tail = FALSE) 0.03669402
  cCalc calc;
  EXPECT_NEAR(*calc.fqjVAL("chidist[3.84,1]"), 0.05004352, 2e-6);
  EXPECT_NEAR(*calc.fqjVAL("CHIDIST[3.84,1]"), 0.05004352, 2e-6);
  EXPECT_NEAR(*calc.fqjVAL("tdist[2,10]"), 2 * 0.03669402, 2e-6);
  EXPECT_NEAR(*calc.fqjVAL("tdist[2,10,1]"), 0.03669402, 2e-6);
  EXPECT_NEAR(*calc.fqjVAL("tdist[-2,10,2]"), 2 * 0.03669402, 2e-6);
}

TEST(CalcEvaluator, ALineThatStartsTooManyCallsStops) {
  // Each function calls the one before twice: g24[1] would take 2^24 calls.
  // The bound is checked, not its exact value, which is the evaluator's.
  // The nesting limit does not stop it (no call is deep), the bound does.
  cCalc calc;
  calc.fqjVALStr("g1[x]:=x+x");
  for (int i = 2; i <= 24; ++i)
    calc.fqjVALStr("g" + std::to_string(i) + "[x]:=g" + std::to_string(i - 1) + "[x]+g" + std::to_string(i - 1) + "[x]");
  EXPECT_EQ(calc.fqjVALStr("g10[1]"), "g10[1] = 1024\r\n");
  EXPECT_EQ(calc.fqjVALStr("g24[1]"),
            "Too many function calls in one line (more than " + std::to_string(cCalc::kMaxEvaluations) + ")\r\n");
  EXPECT_EQ(calc.ErrorCode(), cCalc::errTooMuchWork);
  // The next line starts with a fresh count.
  EXPECT_EQ(calc.fqjVALStr("g11[1]"), "g11[1] = 2048\r\n");
}

TEST(CalcEvaluator, HistoryWalksBackAndForth) {
  cCalc calc;
  for (const char *s : {"A", "B", "C"})
    calc.fqjVALStr(s);
  EXPECT_EQ(calc.PreviousEntry(), "C");
  EXPECT_EQ(calc.PreviousEntry(), "B");
  EXPECT_EQ(calc.NextEntry(), std::nullopt);
  EXPECT_EQ(calc.NextEntry(), "B");
  EXPECT_EQ(calc.NextEntry(), "C");
  EXPECT_EQ(calc.NextEntry(), "C");
}

TEST(CalcEvaluator, HistoryKeepsTheLast31Lines) {
  cCalc calc;
  for (int i = 1; i <= 40; ++i)
    EXPECT_EQ(calc.fqjVALStr(std::to_string(i)), std::to_string(i) + " = " + std::to_string(i) + "\r\n");
  for (int i = 40; i >= 10; --i)
    EXPECT_EQ(calc.PreviousEntry(), std::to_string(i));
  EXPECT_EQ(calc.PreviousEntry(), std::nullopt);
}

TEST(CalcEvaluator, RandomNumbersComeFromASeedableGenerator) {
  Random::Seed(7);
  cCalc a;
  Random::Seed(7);
  cCalc b;
  const double r1 = *a.fqjVAL("rand[]"), r2 = *a.fqjVAL("rand[]");
  EXPECT_GE(r1, 0.0);
  EXPECT_LT(r1, 100.0);
  EXPECT_NE(r1, r2);
  // the same process seed gives the same numbers
  EXPECT_EQ(*b.fqjVAL("rand[]"), r1);
  // an explicit seed repeats its number
  const double s1 = *a.fqjVAL("rand[10,42]");
  EXPECT_LT(s1, 10.0);
  EXPECT_EQ(*a.fqjVAL("rand[10,42]"), s1);
  EXPECT_EQ(*b.fqjVAL("10?42"), s1);
  // RND: next, the last again, fixed by a negative argument
  const double n1 = *a.fqjVAL("rnd[1]");
  EXPECT_EQ(*a.fqjVAL("rnd[0]"), n1);
  EXPECT_NE(*a.fqjVAL("rnd[1]"), n1);
  EXPECT_EQ(*a.fqjVAL("rnd[-3]"), *b.fqjVAL("rnd[-3]"));
}

TEST(CalcEvaluator, TextEvaluationReportsErrorsInAMessageBox) {
  Ui::ScopedScriptedUi ui;
  cCalc calc;
  EXPECT_EQ(calc.fqjVAL("q:=4;q*2"), 8.0);
  EXPECT_EQ(calc.fqjVAL("1/0"), std::nullopt);
  EXPECT_EQ(calc.ErrorCode(), cCalc::errDivByZero);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Division by zero");
  EXPECT_EQ(calc.fqjVAL(""), std::nullopt);
  EXPECT_EQ(ui->messages.size(), 1u);
}

TEST(CalcEvaluator, HelpTextsAreBuiltAtCreation) {
  cCalc calc;
  EXPECT_EQ(calc.InitText().rfind("Versatile command line calculator:\r\n\r\n", 0), 0u);
  EXPECT_NE(calc.MathHelpText().find("(1>3)|=(2==1)  // returns -1, for IMPLIED TRUTH\r\n"), std::string::npos);
  EXPECT_NE(calc.AssignHelpText().find("A:=sqrt[9] \r\n"), std::string::npos);
  const std::string &f = calc.FuncHelpText();
  EXPECT_EQ(f.substr(f.size() - 18), "missing parameter."); // no line break after the last line
  // what the help promises, the evaluator does
  EXPECT_EQ(calc.fqjVALStr("area[radius,pi:(22/7)]:=pi*radius^2;area[10]"),
            "AREA[RADIUS,PI:(22/7)] = PI*RADIUS^2\r\narea[10] = 314.285714285714\r\n");
  EXPECT_EQ(calc.fqjVALStr("(1>3)|=(2==1)"), "(1>3)|=(2==1) = -1\r\n");
}

TEST(CalcEvaluator, TablesRefuseNewNamesWhenFull) {
  cCalc calc;
  std::string sLine;
  for (int i = 0; i < cCalc::kMaxVariables; ++i)
    sLine += "v" + std::to_string(i) + ":=1;";
  EXPECT_EQ(calc.fqjVALStr(sLine), "Variable table full\r\n");
  // the variables made before the table filled stay
  EXPECT_EQ(calc.VariableValue("V900"), 1.0);
}

} // namespace
