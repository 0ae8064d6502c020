// In-memory content of a NeXML document: OTU sets and character matrices
// with their rows. cNEXMLDataSet turns a matrix into name and sequence
// arrays (sequence matrices) or a PHYLIP-like data text (other matrices).
// The trees of a document (nodes and edges) are in trees/cNEXMLTree.h,
// beside the tree model they are built into. Nothing reads NeXML files yet
// (opening and saving that format is refused), so these classes are filled
// by their users directly.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>


class cNEXMLOTUSet {
public:
  std::string sID;
  std::string sLabel;
  std::map<std::string, std::string> colOTUS; // OTU label by OTU id
};

class cNEXMLRow {
public:
  std::string sOTU; // OTU id of the row
  std::string sID;
  std::string sDataSeq; // the row's characters
};

class cNEXMLDataSet {
public:
  std::string sOTUS; // id of the OTU set used
  std::string sID;
  std::string sXsiType; // "nex:DnaSeqs", "nex:StandardCells", ...
  std::string sLabel;
  std::vector<cNEXMLRow> Matrix; // in row order

  // Builds the data on the first call (later calls return the same results,
  // whatever changed in the fields since). With bIsSeq: the number of rows,
  // the sequences and names (OTU ids), for the sequence types "nex:DnaSeqs"
  // (T becomes U), "nex:RnaSeqs" and "nex:ProteinSeqs", blanks removed.
  // Otherwise the data text of the restriction, standard and continuous
  // types: "rows chars" CR LF, then per row its OTU id padded to 11 and its
  // data. Unknown types give empty outputs. Always true.
  bool GetData(bool bIsSeq, std::int32_t &lNumOTU, std::vector<std::string> &SeqArray,
               std::vector<std::string> &SeqNameArray, std::string &sDataStr);

private:
  void BuildData();
  std::vector<std::string> sName_, sSeq_;
  std::int32_t lNumRow_ = 0;
  std::int32_t lNumChar_ = 0;
  std::string sData_;
  bool bBuilt_ = false;
};
