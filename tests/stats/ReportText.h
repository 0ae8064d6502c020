// Running the statistics window's methods in tests and reading their
// reports: the data texts of columns and of group blocks, their lines,
// the words of a line, the line that starts with a given text.
#pragma once

#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "stats/StatsProc.h"

#include "FigureText.h"
#include "StatsFixture.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ReportText {

// The lines of a report, CR LF or LF.
inline std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);)
    out.push_back(l.empty() || l.back() != '\r' ? l : l.substr(0, l.size() - 1));
  return out;
}

// The blank-separated words of a line.
inline std::vector<std::string> Words(const std::string &sLine) {
  std::istringstream in(sLine);
  std::vector<std::string> w;
  for (std::string t; in >> t;)
    w.push_back(t);
  return w;
}

// The first line of the report that starts with sPrefix.
inline std::string LineOf(const std::string &sReport, const std::string &sPrefix) {
  for (const std::string &l : Lines(sReport))
    if (l.rfind(sPrefix, 0) == 0)
      return l;
  ADD_FAILURE() << "no line " << sPrefix << " in\n" << sReport;
  return "";
}

// Columns name1 name2 ... with a header line, one observation a line.
inline std::string Table(const std::vector<std::string> &names, const std::vector<std::vector<double>> &cols) {
  std::string s;
  for (std::size_t j = 0; j < names.size(); ++j)
    s += (j ? "\t" : "") + names[j];
  s += "\n";
  for (std::size_t i = 0; i < cols[0].size(); ++i) {
    std::vector<double> row;
    for (const auto &c : cols)
      row.push_back(c[i]);
    s += JoinValues(row, "\t") + "\n";
  }
  return s;
}

// Blocks ">g1" and a line of values, one per group.
inline std::string Blocks(const std::vector<std::vector<double>> &groups) {
  std::string s;
  for (std::size_t g = 0; g < groups.size(); ++g)
    s += ">g" + std::to_string(g + 1) + "\n" + JoinValues(groups[g], " ") + "\n";
  return s;
}

// The settings of a method of the window; sDV its index of DV.
inline StatsProc::StatsSettings Method(int iMajor, int iMinor, const std::string &sDV = "1") {
  StatsProc::StatsSettings s;
  s.iMajor = iMajor;
  s.iMinor = iMinor;
  s.sDVInd = sDV;
  return s;
}

// The report of a run that must succeed without a message; graphs are
// recorded, not drawn.
inline std::string Report(StatsProc::StatsSettings s, const std::string &sData) {
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graphs;
  std::string sReport;
  EXPECT_TRUE(StatsProc::RunMethod(s, sData, sReport, nullptr)) << sData.substr(0, 200);
  EXPECT_TRUE(ui->messages.empty());
  return sReport;
}

using FigureText::ExpectP;
using FigureText::ExpectShows;

} // namespace ReportText
