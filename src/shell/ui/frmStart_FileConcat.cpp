// File menu commands for concatenation, de-concatenation and supermatrices.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "formats/Concat.h"
#include "formats/Deconcat.h"
#include "formats/ui/frmConcatenateSeq.h"
#include "formats/ui/frmDeconcatenate.h"
#include "seqdata/SeqData.h"

using namespace frmStartCommon;

// "FileSuperMat" (the supermatrix guide, formats/ui/frmSuperMatrix) stays
// without a handler: the item is disabled by design and nothing enables it.
void frmStart::ConnectFileConcatHandlers() {
  On("FileAppend", [this] {
    RunCommand([this] {
      ConcatSeq::FileAppend(tSeq, [this] { return frmConcatenateSeq::ConcatenateSeq(this); });
    });
  });
  On("FileDeconcatenate", [this] {
    RunCommand([this] {
      Deconcat::FileDeconcatenate(tSeq,
                                  [this](std::string &sOut) { return frmDeconcatenate::DeconcatenateSeq(this, sOut); });
    });
  });
}
