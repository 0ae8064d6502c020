// The evaluator's names: the symbol table shared by variables and
// functions, assignment and lookup with nesting levels and protected
// entries, user functions with parameter defaults, and their calls.
#include "stats/cCalc.h"

#include "stats/StatsText.h"

using StatsText::Trim;

namespace {

// A name starts with "@" or a letter and holds no blank, operator,
// parenthesis, bracket or colon.
bool IsValidName(const std::string &s) {
  if (s.empty() || !(s[0] == '@' || (s[0] >= 'A' && s[0] <= 'Z')))
    return false;
  for (char c : s)
    if (c == ' ' || c == '\t' || c == '(' || c == ')' || c == '[' || c == ']' || c == ':' || c == ';' ||
        std::string_view("+-*/\\%^}?><!`#&|=~").find(c) != std::string_view::npos)
      return false;
  return true;
}

// Restores the ends of the tables when a call is over (however it ends),
// so that its parameters and every name its body made are gone.
template <class A, class B, class C> struct TableMark {
  TableMark(A &a, B &b, C &c) : a_(a), b_(b), c_(c), na_(a.size()), nb_(b.size()), nc_(c.size()) {}
  ~TableMark() {
    a_.resize(na_);
    b_.resize(nb_);
    c_.resize(nc_);
  }
  A &a_;
  B &b_;
  C &c_;
  std::size_t na_, nb_, nc_;
};

} // namespace

std::optional<double> cCalc::GetVarValue(const std::string &sName) {
  for (auto it = symbols_.rbegin(); it != symbols_.rend(); ++it)
    if (!it->bFunction && it->sName == sName)
      return variables_[it->index];
  return std::nullopt;
}

std::optional<double> cCalc::VariableValue(const std::string &sName) const {
  const std::string sUp = StatsText::ToUpper(Trim(sName));
  for (auto it = symbols_.rbegin(); it != symbols_.rend(); ++it)
    if (!it->bFunction && it->sName == sUp)
      return variables_[it->index];
  return std::nullopt;
}

void cCalc::PushVariable(const std::string &sName, double dValue, int iLevel) {
  if (static_cast<int>(symbols_.size()) >= kMaxSymbols)
    Fail(errSymbolTableFull);
  if (static_cast<int>(variables_.size()) >= kMaxVariables)
    Fail(errVariableTableFull);
  symbols_.push_back(Symbol{sName, false, iLevel, variables_.size()});
  variables_.push_back(dValue);
}

// The first entry of the name decides: a protected one refuses, one of the
// same level takes the value; a name met only at other levels gets a new
// entry at this level (a function body's variables are its own).
void cCalc::AssignVar(const std::string &sName, double dValue, int iLevel) {
  if (!IsValidName(sName))
    Fail(errSyntax);
  for (const Symbol &sym : symbols_) {
    if (sym.bFunction || sym.sName != sName)
      continue;
    if (sym.iLevel == -1)
      Fail(errProtectedVariable);
    if (sym.iLevel == iLevel) {
      variables_[sym.index] = dValue;
      return;
    }
  }
  PushVariable(sName, dValue, iLevel);
}

void cCalc::DefineFunction(const std::string &sHead, const std::string &sBody, int iProtect) {
  const std::size_t b = sHead.find('[');
  if (b == std::string::npos || sHead.back() != ']')
    Fail(errSyntax);
  const std::string sName = Trim(sHead.substr(0, b));
  const std::string sParams = sHead.substr(b + 1, sHead.size() - b - 2);
  if (!IsValidName(sName) || sBody.empty())
    Fail(errSyntax);
  // A built-in name could never reach the definition: built-ins are looked
  // up first.
  if (iProtect != -1 && IsBuiltInName(sName))
    Fail(errProtectedFunction);
  for (const Symbol &sym : symbols_) {
    if (!sym.bFunction || sym.sName != sName)
      continue;
    if (sym.iLevel == -1)
      Fail(errProtectedFunction);
    Function &fn = functions_[sym.index];
    if (!Trim(sParams).empty())
      fn.sParams = sParams;
    fn.sBody = sBody;
    return;
  }
  if (static_cast<int>(symbols_.size()) >= kMaxSymbols)
    Fail(errSymbolTableFull);
  if (static_cast<int>(functions_.size()) >= kMaxFunctions)
    Fail(errFunctionTableFull);
  symbols_.push_back(Symbol{sName, true, iProtect, functions_.size()});
  functions_.push_back(Function{sParams, sBody});
}

// Arguments are evaluated in the caller's scope; a missing or empty one
// takes its parameter's default (0 when the definition gives none). Then
// the parameters become variables one level down, hiding names of the
// caller, and the body is evaluated.
double cCalc::CallFunction(const std::string &sName, const std::string &sArgs) {
  double dOut = 0.0;
  if (EvalBuiltIn(sName, sArgs, dOut))
    return dOut;
  const Symbol *found = nullptr;
  for (const Symbol &sym : symbols_)
    if (sym.bFunction && sym.sName == sName) {
      found = &sym;
      break;
    }
  if (!found)
    Fail(errUndefinedFunction, GetErrText(errUndefinedFunction) + ": " + sName);
  const Function fn = functions_[found->index];

  TableMark mark(symbols_, variables_, functions_);
  std::vector<std::string> params;
  if (!Trim(fn.sParams).empty())
    params = StatsText::SplitTopLevel(fn.sParams, ',');
  std::vector<std::string> args;
  if (!Trim(sArgs).empty())
    args = StatsText::SplitTopLevel(sArgs, ',');

  std::vector<std::pair<std::string, double>> values;
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::size_t c = params[i].find(':');
    const std::string sParam = Trim(params[i].substr(0, c));
    double v = 0.0;
    if (i < args.size() && !Trim(args[i]).empty()) {
      v = EvalNested(args[i]);
    } else {
      if (c != std::string::npos)
        v = EvalNested(params[i].substr(c + 1));
      iWarn_ = warnDefaultAssumed;
    }
    values.emplace_back(sParam, v);
  }
  for (const auto &[sParam, v] : values)
    PushVariable(sParam, v, iNesting_ + 1);
  return EvalNested(fn.sBody);
}

void cCalc::GetPredefined() {
  const char *heads[] = {"SQRT[X]", "CUBE_ROOT[X]", "RAND[HIGH:100,SEED:TIMER]", "EXP[X]", "ABS[X]"};
  const char *bodies[] = {"2}X", "3}X", "HIGH?SEED", "2.718281828459045^X", "X`"};
  for (int i = 0; i < 5; ++i)
    DefineFunction(heads[i], bodies[i], -1);
  const char *names[] = {"TIMER", "STRING_MEM", "FREE_MEM", "STACK", "RND", "PI", "E"};
  const double values[] = {0, 0, 0, 0, 0, 3.14159265358979323846, 2.71828182845904523536};
  for (int i = 0; i < 7; ++i)
    PushVariable(names[i], values[i], -1);
}
